/*
 * Holds the parts of List that do not depend on its element type: storage, sorting and errors.
 * Allocate makes one block of header and elements, whose elements the list constructs and must
 * destroy before it calls Free. StableOrder sorts indices rather than elements, so that List can
 * build the sorted list from them afterwards.
 */
#include "base/list.h"

#include <algorithm>

#include "base/arena.h"
#include "base/format.h"

namespace r47::detail {

ListBuffer* ListBuffer::Allocate(int capacity, std::size_t elementSize, bool inArena) {
    // A count that a peer made up should fail as an error, not exhaust the machine.
    constexpr std::size_t MaxBytes = std::size_t{1} << 30;
    const std::size_t bytes = static_cast<std::size_t>(capacity) * elementSize;
    if (bytes >= MaxBytes) {
        throw RangeError(Format("a list of {0} elements is too long", capacity));
    }
    const std::size_t whole = sizeof(ListBuffer) + bytes;
    // A block too big for the arena comes from the heap, and its arenaBytes stays 0.
    if (inArena && whole <= Arena::MostBytes) {
        auto* buffer = new (Arena::Take(whole)) ListBuffer;
        buffer->capacity = capacity;
        buffer->arenaBytes = static_cast<int>(whole);
        return buffer;
    }
    auto* buffer = new (::operator new(whole)) ListBuffer;
    buffer->capacity = capacity;
    return buffer;
}

void ListBuffer::Free(ListBuffer* buffer) {
    // Read before the destructor ends the header, as it tells which allocator gets the block back.
    if (const int bytes = buffer->arenaBytes) {
        buffer->~ListBuffer();
        Arena::Give(buffer, static_cast<std::size_t>(bytes));
    } else {
        buffer->~ListBuffer();
        ::operator delete(buffer);
    }
}

List<int> StableOrder(int count, FunctionRef<bool(int, int)> less) {
    List<int> order = List<int>::Repeat(0, count);
    for (int i = 0; i < count; ++i) {
        order[i] = i;
    }
    List<int> merged = order;
    // Merges sorted runs of 1, 2, 4 and so on; five elements take three passes.
    for (int width = 1; width < count; width *= 2) {
        const std::span<const int> from = order.Span();
        const std::span<int> to = merged.Span();
        for (int start = 0; start < count; start += 2 * width) {
            const int middle = std::min(start + width, count);
            const int end = std::min(middle + width, count);
            for (int left = start, right = middle, out = start; out < end; ++out) {
                // The right run wins only when strictly less, so equal elements keep their order.
                const bool takeRight =
                    left == middle || (right < end && less(from[right], from[left]));
                to[out] = from[takeRight ? right++ : left++];
            }
        }
        // The next pass reads what this one wrote, hence the spans are taken anew each time.
        std::swap(order, merged);
    }
    return order;
}

void ThrowBadRange(int start, int length, int count) {
    throw RangeError(
        Format("{1} elements from index {0} are outside a list of {2}", start, length, count));
}

void ThrowChangedInLoop() {
    throw Error("a list whose elements cannot be copied was changed in its own loop");
}

}  // namespace r47::detail
