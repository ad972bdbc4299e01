/*
 * Writes log lines with the tag and the content each wrapped in the colour that an app-wide
 * callback picks for the tag, or plain while no callback is set.
 */
#include "net/network_logger.h"

namespace r47 {
namespace {

struct Colouring {
    Callback<std::string(std::string)> colorFromTag;
};

}  // namespace

// Returned by reference, so that the same call serves to set the callback.
Callback<std::string(std::string)>& NetworkLogger::GetColorFromTag() {
    return AppState<Colouring>().colorFromTag;
}

void NetworkLogger::Log(const std::string& tag, std::string_view content) {
    if (!GetColorFromTag()) {
        r47::Log::Info("{0} {1}", tag, content);
        return;
    }
    const std::string color = GetColorFromTag()(tag);
    r47::Log::Info("{0} {1}", ColoredText(color, tag), ColoredText(color, content));
}

std::string NetworkLogger::ColoredText(std::string_view color, std::string_view message) {
    return Format("<color={0}>{1}</color>", color, message);
}

}  // namespace r47
