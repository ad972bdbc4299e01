#include "core/debug_utils.h"

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <memory>

namespace r47 {

std::int64_t DebugUtils::TimeMeasure(FunctionRef<void()> doSomething) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    doSomething();
    return duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string DebugUtils::ThreadingInfo() {
    return Format("Managed:{0}, Native:{1}", pthread_self(), gettid());
}

std::string DebugUtils::StackTrace() {
    std::array<void*, 64> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const std::unique_ptr<char*, decltype(&std::free)> lines(
        backtrace_symbols(frames.data(), count), std::free);
    return lines ? Join("\n", std::span(lines.get(), count)) : "";
}

}  // namespace r47
