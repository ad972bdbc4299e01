// Small conversions of texts for the screen and the log.
#pragma once

#include "base/base.h"

namespace r47::StringUtils {

// "1.5 KB". A value whose text is no whole number counts as 0.
std::string ToSizeSuffix(FormatArgument value, int decimalPlaces = 1);

// The first number written in the text, without any sign; 0 when there is none.
float FindFloat(std::string_view content);

std::string Colored(std::string_view content, std::string_view color = "cyan");

// These two throw a RangeError for a negative count.
std::string ToRepeatStr(std::string_view text, int count);
// At most the last `count` characters.
std::string LastStr(std::string_view text, int count);

}  // namespace r47::StringUtils
