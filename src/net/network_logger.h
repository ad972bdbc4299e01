// The log lines of connections, each under its connection's tag.
#pragma once

#include "base/base.h"

namespace r47::NetworkLogger {

// Gives a colour name for a tag; unset, the lines are plain.
Callback<std::string(std::string)>& GetColorFromTag();

void Log(const std::string& tag, std::string_view content);
std::string ColoredText(std::string_view color, std::string_view message);

}  // namespace r47::NetworkLogger
