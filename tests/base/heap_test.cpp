#include "base/heap.h"

#include <cstring>
#include <vector>

#include "base/app_state.h"
#include "base/arena.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

constexpr std::size_t BlockBytes = 16 << 10;

// Where each block is seen, so that the compiler cannot leave out making it.
char* volatile seen = nullptr;

// Blocks of `bytes` in all, written so that their pages are resident, then freed but for the last,
// which lies above the others and keeps the heap from giving them back on its own.
class FreedBeneath {
public:
    explicit FreedBeneath(std::size_t bytes) {
        std::vector<char*> blocks(bytes / BlockBytes);
        for (char*& block : blocks) {
            block = new char[BlockBytes];
            std::memset(block, 1, BlockBytes);
            seen = block;
        }
        kept_ = blocks.back();
        blocks.pop_back();
        for (char* block : blocks) {
            delete[] block;
        }
    }
    FreedBeneath(const FreedBeneath&) = delete;
    FreedBeneath& operator=(const FreedBeneath&) = delete;
    ~FreedBeneath() { delete[] kept_; }

private:
    char* kept_;
};

bool HeapOfTheCLibrary() { return Arena::Pooled() && Heap::ResidentBytes() > 0; }

TEST(Heap, GivesBackWhatWasFreedBeneathWhatStaysOnceAnIntervalHasPassedAndItHasGrown) {
    if (!HeapOfTheCLibrary()) {
        GTEST_SKIP() << "the sanitizers' allocator keeps a heap of its own";
    }
    EXPECT_FALSE(Heap::AfterFrame(Heap::Interval));
    const FreedBeneath freed(4 * Heap::Growth);
    const std::size_t before = Heap::ResidentBytes();

    EXPECT_FALSE(Heap::AfterFrame(Heap::Interval / 2));
    EXPECT_GE(Heap::ResidentBytes() + Heap::Growth, before);
    EXPECT_TRUE(Heap::AfterFrame(Heap::Interval / 2));
    EXPECT_LT(Heap::ResidentBytes() + 2 * Heap::Growth, before);
}

TEST(Heap, LeavesTheHeapAloneWhileItsResidentMemoryHasGrownByLessThanItsStep) {
    if (!HeapOfTheCLibrary()) {
        GTEST_SKIP() << "the sanitizers' allocator keeps a heap of its own";
    }
    EXPECT_FALSE(Heap::AfterFrame(Heap::Interval));
    const FreedBeneath freed(Heap::Growth / 2);
    const std::size_t before = Heap::ResidentBytes();

    EXPECT_FALSE(Heap::AfterFrame(Heap::Interval));
    EXPECT_GE(Heap::ResidentBytes() + Heap::Growth / 4, before);
}

TEST(Heap, TheEndOfARunGivesBackWhatItFreedBeneathWhatOutlivesIt) {
    if (!HeapOfTheCLibrary()) {
        GTEST_SKIP() << "the sanitizers' allocator keeps a heap of its own";
    }
    const FreedBeneath freed(4 * Heap::Growth);
    const std::size_t before = Heap::ResidentBytes();

    ResetAppState();
    EXPECT_LT(Heap::ResidentBytes() + 2 * Heap::Growth, before);
}

}  // namespace
}  // namespace r47
