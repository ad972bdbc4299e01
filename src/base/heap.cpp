#include "base/heap.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>

#include "base/app_state.h"

namespace r47 {
namespace {

struct Watch {
    float sinceLook = 0;
    // Resident after the last time the heap gave back, or when first looked at.
    std::size_t resident = 0;
};

}  // namespace

std::size_t Heap::ResidentBytes() {
    // Read without the heap, so that looking does not change what it looks at.
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return 0;
    }
    char text[128];
    const ssize_t length = read(file, text, sizeof text - 1);
    close(file);
    if (length <= 0) {
        return 0;
    }
    text[length] = '\0';
    // The total size, then the resident pages.
    char* at = nullptr;
    std::strtoull(text, &at, 10);
    const unsigned long long pages = std::strtoull(at, nullptr, 10);
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void Heap::GiveBack() {
#ifdef M_TRIM_THRESHOLD
    malloc_trim(0);
#endif
}

bool Heap::AfterFrame(float seconds) {
    Watch& watch = AppState<Watch>();
    watch.sinceLook += seconds;
    if (watch.sinceLook < Interval) {
        return false;
    }
    watch.sinceLook = 0;
    const std::size_t resident = ResidentBytes();
    if (watch.resident == 0 || resident < watch.resident) {
        watch.resident = resident;
        return false;
    }
    if (resident - watch.resident < Growth) {
        return false;
    }
    GiveBack();
    watch.resident = ResidentBytes();
    return true;
}

}  // namespace r47
