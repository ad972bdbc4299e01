/*
 * Wraps text in colour tags and turns hex codes into colours. Codes for qualities come from a
 * callback in the application state, which SetQualityLookup must supply first.
 */
#include "core/color_utils.h"

namespace r47::ColorUtils {
namespace {

struct Qualities {
    Callback<std::string(int)> codeOf;
};

std::string CodeOfQuality(int grade) {
    const Callback<std::string(int)>& codeOf = AppState<Qualities>().codeOf;
    if (!codeOf) {
        throw NullError("the colours of qualities are not loaded");
    }
    return codeOf(grade);
}

}  // namespace

void SetQualityLookup(Callback<std::string(int)> codeOfQuality) {
    AppState<Qualities>().codeOf = std::move(codeOfQuality);
}

std::string withColor(std::string_view msg, Color color) {
    // Scales 0 to 1 up to 0 to 255: 0.5 gives 127.5, which rounds to the even 128 and is written
    // as 80.
    const auto byte = [](float component) { return RoundHalfEvenToInt(component * 255); };
    return Format("<color=#{0:X2}{1:X2}{2:X2}{3:X2}>{4}</color>", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a), msg);
}

std::string withColor(std::string_view msg, std::string_view hexColor) {
    return Format("<color=#{0}>{1}</color>", hexColor, msg);
}

// A bad quality costs only the colour: the failure is logged and the plain text returned.
// GetColorByQuality lets the same failure through to its caller.
std::string withColor(std::string_view msg, int grade) {
    try {
        return withColor(msg, CodeOfQuality(grade));
    } catch (const Error&) {
        Log::Info(Describe(std::current_exception()));
        Log::Error("品质为{0}的ItemQuatity配置错误", grade);
        return std::string(msg);
    }
}

Color GetColorByQuality(int grade) { return HexToColor(CodeOfQuality(grade)); }

Color HexToColor(std::string_view hex) {
    // Expects a code without the leading #. Only six digits are read, so FF8000CC gives the colour
    // FF8000 and its alpha is dropped.
    const std::optional<Color> color = Color::TryParse("#" + Substring(hex, 0, 6));
    if (!color) {
        throw FormatError(Format("\"{0}\" is no colour code", hex));
    }
    return *color;
}

}  // namespace r47::ColorUtils
