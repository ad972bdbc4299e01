#include "base/log.h"

#include <cstdio>
#include <mutex>

#include "base/strings.h"

namespace r47 {
namespace {

struct Sink {
    std::recursive_mutex mutex;
    Log::Handler handler;
};

Sink& TheSink() {
    // Never freed, so that destructors may log until the very end.
    static auto* sink = new Sink;
    return *sink;
}

std::string WithoutColours(std::string_view text) {
    std::string plain = Replace(text, "</color>", "");
    for (std::size_t start = 0; (start = plain.find("<color=", start)) != std::string::npos;) {
        const std::size_t end = plain.find('>', start);
        if (end == std::string::npos) {
            break;
        }
        plain.erase(start, end - start + 1);
    }
    return plain;
}

}  // namespace

Log::Handler Log::SetHandler(Handler handler) {
    const std::scoped_lock lock(TheSink().mutex);
    return std::exchange(TheSink().handler, std::move(handler));
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::scoped_lock lock(TheSink().mutex);
    if (const Handler handler = TheSink().handler) {
        handler(level, text);
    } else {
        WriteToConsole(level, text);
    }
}

void Log::WriteToConsole(LogLevel level, std::string_view text) {
    constexpr const char* Prefixes[] = {"", "warning: ", "error: "};
    const std::string line = Prefixes[static_cast<int>(level)] + WithoutColours(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Exception(std::string_view where, const std::exception_ptr& error) {
    Error("{0}: {1}", where, Describe(error));
}

bool Guard(std::string_view where, FunctionRef<void()> work) {
    try {
        work();
        return true;
    } catch (...) {
        Log::Exception(where, std::current_exception());
        return false;
    }
}

}  // namespace r47
