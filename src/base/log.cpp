#include "base/log.h"

#include <algorithm>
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

bool IsPlain(char byte) { return (byte >= ' ' && byte <= '~') || byte == '\n' || byte == '\t'; }

void AppendEscaped(std::string& text, unsigned char byte) {
    constexpr char Digits[] = "0123456789ABCDEF";
    text += "\\x";
    text += Digits[byte >> 4];
    text += Digits[byte & 0xF];
}

// The text as a log holds it: bytes that are not UTF-8, and control characters other than line
// breaks and tabs, are written as \xNN, so that a log stays text whatever a server sent.
std::string Printable(std::string_view text) {
    if (std::ranges::all_of(text, IsPlain)) {
        return std::string(text);
    }
    std::string printable;
    printable.reserve(text.size() + 16);
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view before = rest;
        const char32_t character = Utf8::Next(rest);
        const std::size_t size = before.size() - rest.size();
        const bool bad = character == Utf8::Replacement && size == 1;
        if (bad || (character < 0x80 && !IsPlain(static_cast<char>(character)))) {
            AppendEscaped(printable, static_cast<unsigned char>(before[0]));
        } else {
            printable.append(before.substr(0, size));
        }
    }
    return printable;
}

}  // namespace

Log::Handler Log::SetHandler(Handler handler) {
    const std::scoped_lock lock(TheSink().mutex);
    return std::exchange(TheSink().handler, std::move(handler));
}

// Every handler is given the text as the log holds it.
void Log::Write(LogLevel level, std::string_view text) {
    const std::string line = Printable(text);
    const std::scoped_lock lock(TheSink().mutex);
    if (const Handler handler = TheSink().handler) {
        handler(level, line);
    } else {
        WriteToConsole(level, line);
    }
}

std::string Log::PlainLine(LogLevel level, std::string_view text) {
    constexpr const char* Prefixes[] = {"", "warning: ", "error: "};
    return Prefixes[static_cast<int>(level)] + WithoutColours(text) + "\n";
}

void Log::WriteToConsole(LogLevel level, std::string_view text) {
    const std::string line = PlainLine(level, text);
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
