// The tutorial's own log lines, which reach the engine's log only while the console asks for them.
#pragma once

#include "net/message_processor.h"

namespace r47::UIUtils {

// The debug console's logging switch, which it sets with the network's.
inline bool GuideLogEnabled() { return MessageProcessor::Hooks().NeedToLog; }

template <class... Args>
void GuideLog(std::string_view format, const Args&... args) {
    if (GuideLogEnabled()) {
        Log::Info("{0}", Format(format, args...));
    }
}

template <class... Args>
void GuideLogWarning(std::string_view format, const Args&... args) {
    if (GuideLogEnabled()) {
        Log::Warning("{0}", Format(format, args...));
    }
}

template <class... Args>
void GuideLogError(std::string_view format, const Args&... args) {
    if (GuideLogEnabled()) {
        Log::Error("{0}", Format(format, args...));
    }
}

// A truth as the tutorial's lines write it.
inline std::string_view GuideTruthText(bool value) { return value ? "True" : "False"; }

}  // namespace r47::UIUtils
