// The log: three levels, usable from any thread.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "base/format.h"
#include "base/function_ref.h"

namespace r47 {

enum class LogLevel { Info, Warning, Error };

namespace Log {

// Handlers are called one at a time, on the thread that logs.
using Handler = std::function<void(LogLevel, std::string_view)>;

// Gives the handler it replaces. An empty one stands for the default, WriteToConsole.
Handler SetHandler(Handler handler);

void Write(LogLevel level, std::string_view text);

// Writes to standard error, without the colour mark-up.
void WriteToConsole(LogLevel level, std::string_view text);
// The line that WriteToConsole writes, its end of line with it.
std::string PlainLine(LogLevel level, std::string_view text);

// With arguments the text is a Format pattern; alone it is written as it stands.
template <class... Args>
void Info(std::string_view text, const Args&... args) {
    Write(LogLevel::Info, sizeof...(args) ? Format(text, args...) : std::string(text));
}

template <class... Args>
void Warning(std::string_view text, const Args&... args) {
    Write(LogLevel::Warning, sizeof...(args) ? Format(text, args...) : std::string(text));
}

template <class... Args>
void Error(std::string_view text, const Args&... args) {
    Write(LogLevel::Error, sizeof...(args) ? Format(text, args...) : std::string(text));
}

// What a clock on the wall measured, such as a slow task's time: it differs from one run to the
// next, so whoever compares two runs' logs leaves out the lines that begin with this mark.
inline constexpr std::string_view WallTimeMark = "[wall time] ";

template <class... Args>
void WallTime(std::string_view text, const Args&... args) {
    Write(LogLevel::Info, std::string(WallTimeMark) + Format(text, args...));
}

// Logs an error that was caught in `where`.
void Exception(std::string_view where, const std::exception_ptr& error);

}  // namespace Log

// A boundary: runs `work`, logs what it throws, and tells whether it went through.
bool Guard(std::string_view where, FunctionRef<void()> work);

}  // namespace r47
