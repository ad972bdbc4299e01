/*
 * Provides a disk cache that runs a maker only when no file exists for the key, and a loop that
 * shares its indices among threads.
 */
#include "devtools/pack/work.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace r47::pack {

Path Cache::DefaultFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) {
        return Path(cache) / "r47/pack";
    }
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".cache/r47/pack";
}

std::string Cache::GetOrMake(const std::string& key, FunctionRef<std::string()> make) const {
    const Path file = folder_ / key;
    // A stored result has no expiry, so the key must change whenever the result would.
    if (Files::Exists(file)) {
        return Files::Read(file);
    }
    std::string bytes = make();
    try {
        Files::Write(file, bytes);
    } catch (const std::exception& failure) {
        Log::Warning("not cached: {0}", failure.what());
    }
    return bytes;
}

void ParallelFor(int count, FunctionRef<void(int)> work) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<int> next = 0;
    const auto run = [&] {
        for (int index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (...) {
                errors[index] = std::current_exception();
            }
        }
    };
    {
        // Leaving this block joins the threads, so every error is stored before the loop below
        // reads them.
        std::vector<std::jthread> others;
        // The calling thread works too: 8 items on 4 cores start 3 others. An unknown core count,
        // reported as 0, starts none.
        for (int i = std::min<int>(count, std::thread::hardware_concurrency()); i > 1; --i) {
            others.emplace_back(run);
        }
        run();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

}  // namespace r47::pack
