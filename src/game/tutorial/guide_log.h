// The tutorial's own log lines, which reach the engine's log only while the console asks for them.
#pragma once

#include "net/message_processor.h"

namespace r47::UIUtils {

// The debug console's logging switch, which it sets with the network's.
inline bool GuideLogEnabled() { return MessageProcessor::Hooks().NeedToLog; }

// A line without values stands as it is written.
template <class... Args>
void GuideLog(std::string_view format, const Args&... args) {
    if (GuideLogEnabled()) {
        Log::Info("{0}", sizeof...(args) ? Format(format, args...) : std::string(format));
    }
}

template <class... Args>
void GuideLogWarning(std::string_view format, const Args&... args) {
    if (GuideLogEnabled()) {
        Log::Warning("{0}", sizeof...(args) ? Format(format, args...) : std::string(format));
    }
}

template <class... Args>
void GuideLogError(std::string_view format, const Args&... args) {
    if (GuideLogEnabled()) {
        Log::Error("{0}", sizeof...(args) ? Format(format, args...) : std::string(format));
    }
}

// A truth as the tutorial's lines write it.
inline std::string_view GuideTruthText(bool value) { return value ? "True" : "False"; }

}  // namespace r47::UIUtils
