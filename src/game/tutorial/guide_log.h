// The tutorial's own log lines, which reach the engine's log only while the console asks for them.
#pragma once

#include "net/message_processor.h"

namespace r47::GuideLogs {

// The debug console's logging switch, which it sets with the network's.
inline bool Enabled() { return MessageProcessor::Hooks().NeedToLog; }

template <class... Args>
void Line(std::string_view format, const Args&... args) {
    if (Enabled()) {
        Log::Info("{0}", Format(format, args...));
    }
}

template <class... Args>
void Warning(std::string_view format, const Args&... args) {
    if (Enabled()) {
        Log::Warning("{0}", Format(format, args...));
    }
}

template <class... Args>
void Error(std::string_view format, const Args&... args) {
    if (Enabled()) {
        Log::Error("{0}", Format(format, args...));
    }
}

inline std::string_view TruthText(bool value) { return value ? "True" : "False"; }

}  // namespace r47::GuideLogs
