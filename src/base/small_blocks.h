// Memory for small boxed values, such as the records that a message decodes into, kept on each
// thread for the next of its size. A message of hundreds of records takes and frees hundreds of
// blocks of a few sizes at once, more than the C library keeps at hand on a thread, and its heap
// then sorts every one of them into its bins and takes it out again.
#pragma once

#include <cstddef>

namespace r47::SmallBlocks {

// Whether blocks are kept at all: the sanitizers see a freed block only when the heap gets it back,
// so their builds give every one back at once.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool Kept = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr bool Kept = false;
#else
inline constexpr bool Kept = true;
#endif
#else
inline constexpr bool Kept = true;
#endif

// Sizes up to this are kept, in steps of Step bytes; larger ones go to the heap.
inline constexpr std::size_t Largest = 256;
inline constexpr std::size_t Step = 16;
// What a thread keeps of one size at most; the rest goes back to the heap.
inline constexpr std::size_t KeptBytes = std::size_t{64} << 10;

// A block of at least `size` bytes, aligned as operator new aligns.
void* Take(std::size_t size);
// Gives back a block that Take gave for the same size, on any thread.
void Give(void* block, std::size_t size);

// How many blocks this thread keeps of the size's step, for tests.
std::size_t KeptOf(std::size_t size);

}  // namespace r47::SmallBlocks
