// List<T> is the client's sequence: a value, checked on every access, and safe to change in a loop.
#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "base/error.h"
#include "base/function_ref.h"

namespace r47 {

template <class T>
class List;

namespace detail {

// Stands before a list's elements. Running loops hold it too, which is how a change notices them.
struct alignas(16) ListBuffer {
    std::atomic<int> holds = 1;
    int count = 0;
    int capacity = 0;
    // What it takes from the arena of the scene's objects, where it lies there; else 0.
    int arenaBytes = 0;

    // From the arena, where `inArena` and that hands out so many bytes; else from the heap.
    static ListBuffer* Allocate(int capacity, std::size_t elementSize, bool inArena = false);
    static void Free(ListBuffer* buffer);
};

// The indices 0 to count - 1 in stable order. It ends, with each index once, whatever `less` says.
List<int> StableOrder(int count, FunctionRef<bool(int, int)> less);

[[noreturn]] void ThrowBadRange(int start, int length, int count);
[[noreturn]] void ThrowChangedInLoop();

}  // namespace detail

// A loop sees the elements that the list had when the loop began: a change made meanwhile moves the
// list to new storage and leaves the old to the loop.
template <class T>
class List {
    using Buffer = detail::ListBuffer;

public:
    template <class Element>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        Iterator(Buffer* held, Element* at) : held_(held), at_(at) {
            if (held_) {
                held_->holds.fetch_add(1, std::memory_order_relaxed);
            }
        }
        Iterator(const Iterator& other) : Iterator(other.held_, other.at_) {}
        Iterator& operator=(Iterator other) {
            std::swap(held_, other.held_);
            at_ = other.at_;
            return *this;
        }
        ~Iterator() { Release(held_); }

        Element& operator*() const { return *at_; }
        Element* operator->() const { return at_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(held_, at_++); }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        Buffer* held_ = nullptr;
        Element* at_ = nullptr;
    };

    using value_type = T;

    List() = default;
    List(std::initializer_list<T> items) { Append(items.begin(), static_cast<int>(items.size())); }
    explicit List(std::span<const T> items) {
        Append(items.data(), static_cast<int>(items.size()));
    }
    List(const List& other) { Append(other.Data(), other.Count()); }
    List(List&& other) noexcept : buffer_(std::exchange(other.buffer_, nullptr)) {}
    List& operator=(const List& other) { return *this = List(other); }
    List& operator=(List&& other) noexcept {
        Release(std::exchange(buffer_, std::exchange(other.buffer_, nullptr)));
        return *this;
    }
    ~List() { Release(buffer_); }

    static List Repeat(const T& item, int count) {
        List list;
        list.Resize(count, item);
        return list;
    }

    int Count() const { return buffer_ ? buffer_->count : 0; }
    bool IsEmpty() const { return Count() == 0; }
    bool HasIndex(long long index) const { return index >= 0 && index < Count(); }

    T& operator[](long long index) { return Data()[Checked(index)]; }
    const T& operator[](long long index) const { return Data()[Checked(index)]; }
    T& First() { return (*this)[0]; }
    const T& First() const { return (*this)[0]; }
    T& Last() { return (*this)[Count() - 1]; }
    const T& Last() const { return (*this)[Count() - 1]; }
    T GetOr(long long index, T fallback = T()) const {
        return HasIndex(index) ? Data()[index] : fallback;
    }

    Iterator<T> begin() { return {buffer_, Data()}; }
    Iterator<T> end() { return {nullptr, Data() + Count()}; }
    Iterator<const T> begin() const { return {buffer_, Data()}; }
    Iterator<const T> end() const { return {nullptr, Data() + Count()}; }
    // From the element at `index`, at most `Count()`, on.
    Iterator<T> From(int index) { return {buffer_, Data() + index}; }
    Iterator<const T> From(int index) const { return {buffer_, Data() + index}; }

    // Unchecked, and valid until the next change: for hot loops and for libraries.
    std::span<T> Span() { return {Data(), static_cast<std::size_t>(Count())}; }
    std::span<const T> Span() const { return {Data(), static_cast<std::size_t>(Count())}; }

    T& Add(T item) {
        MakeRoom(Count() + 1);
        T* added = new (Data() + buffer_->count) T(std::move(item));
        ++buffer_->count;
        return *added;
    }

    void AddRange(List items) {
        MakeRoom(Count() + items.Count());
        for (T& item : items.Span()) {
            Add(std::move(item));
        }
    }

    void Insert(int index, T item) {
        if (index != Count()) {
            Checked(index);
        }
        Add(std::move(item));
        for (int i = Count() - 1; i > index; --i) {
            std::swap(Data()[i], Data()[i - 1]);
        }
    }

    // Gives the removed element.
    T RemoveAt(int index) {
        Checked(index);
        MakeRoom(0);
        T removed = std::move(Data()[index]);
        for (int i = index + 1; i < buffer_->count; ++i) {
            Data()[i - 1] = std::move(Data()[i]);
        }
        Data()[--buffer_->count].~T();
        return removed;
    }
    T RemoveFirst() { return RemoveAt(0); }
    T RemoveLast() { return RemoveAt(Count() - 1); }

    // Removes the first occurrence; false when there is none.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    void RemoveRange(int start, int length) {
        CheckRange(start, length);
        int index = -1;
        RemoveAll([&](const T&) { return ++index >= start && index - start < length; });
    }

    // Gives how many were removed.
    template <class Predicate>
    int RemoveAll(Predicate matches) {
        List kept;
        int removed = 0;
        const Iterator<T> first = begin();
        const int count = Count();
        for (int i = 0; i < count; ++i) {
            const T* items = first.operator->();
            if (matches(items[i])) {
                if (removed++ == 0) {
                    kept.Append(items, i);
                }
            } else if (removed > 0) {
                kept.Add(items[i]);
            }
        }
        if (removed > 0) {
            *this = std::move(kept);
        }
        return removed;
    }

    void Clear() { Release(std::exchange(buffer_, nullptr)); }

    void Resize(int count, T filler = T()) {
        if (count < 0) {
            detail::ThrowBadIndex(count, Count());
        }
        MakeRoom(count);
        while (Count() > count) {
            RemoveLast();
        }
        while (Count() < count) {
            Add(filler);
        }
    }

    void Reserve(int capacity) { MakeRoom(capacity); }
    // Moves the elements into the arena of the scene's objects, beside what was made last, with
    // room for `capacity`; they stay there as the list grows, while they fit its slots. For the
    // small lists of a node, which the frame's walks read with it.
    void ReserveInArena(int capacity) {
        if (!IsInArena()) {
            Reallocate(capacity > Count() ? capacity : Count(), true);
        }
    }
    bool IsInArena() const { return buffer_ && buffer_->arenaBytes > 0; }

    // The searches give -1, or an empty T, when nothing matches.
    int IndexOf(const T& item) const {
        for (int i = 0; i < Count(); ++i) {
            if (Data()[i] == item) {
                return i;
            }
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    template <class Predicate>
    int FindIndex(Predicate matches) const {
        int index = 0;
        for (const T& item : *this) {
            if (matches(item)) {
                return index;
            }
            ++index;
        }
        return -1;
    }

    template <class Predicate>
    int FindLastIndex(Predicate matches) const {
        const Iterator<const T> first = begin();
        int index = Count() - 1;
        while (index >= 0 && !matches(first.operator->()[index])) {
            --index;
        }
        return index;
    }

    template <class Predicate>
    T Find(Predicate matches) const {
        return GetOr(FindIndex(matches));
    }

    template <class Predicate>
    T FindLast(Predicate matches) const {
        return GetOr(FindLastIndex(matches));
    }

    template <class Predicate>
    bool Exists(Predicate matches) const {
        return FindIndex(matches) >= 0;
    }

    template <class Predicate>
    bool All(Predicate matches) const {
        return !Exists([&](const T& item) { return !matches(item); });
    }

    template <class Predicate>
    int Count(Predicate matches) const {
        return Sum([&](const T& item) { return matches(item) ? 1 : 0; });
    }

    template <class Predicate>
    List Where(Predicate matches) const {
        List found;
        for (const T& item : *this) {
            if (matches(item)) {
                found.Add(item);
            }
        }
        return found;
    }

    template <class Function>
    auto Select(Function convert) const {
        List<std::decay_t<std::invoke_result_t<Function&, const T&>>> converted;
        converted.Reserve(Count());
        for (const T& item : *this) {
            converted.Add(convert(item));
        }
        return converted;
    }

    template <class Function>
    auto Sum(Function amount) const {
        std::decay_t<std::invoke_result_t<Function&, const T&>> sum{};
        for (const T& item : *this) {
            sum += amount(item);
        }
        return sum;
    }

    List GetRange(int start, int length) const {
        CheckRange(start, length);
        return List(Span().subspan(start, length));
    }

    void Reverse() {
        MakeRoom(0);
        for (int low = 0, high = Count() - 1; low < high; ++low, --high) {
            std::swap(Data()[low], Data()[high]);
        }
    }

    // Stable. `compare` answers "a goes before b" as a bool, or as a number or ordering below zero.
    // One that contradicts itself gives some order; one that throws leaves the list as it was.
    template <class Comparison>
    void Sort(Comparison compare) {
        const Iterator<T> first = begin();
        const T* items = first.operator->();
        const List<int> order = detail::StableOrder(Count(), [&](int a, int b) {
            const auto answer = compare(items[a], items[b]);
            if constexpr (std::is_same_v<decltype(answer), const bool>) {
                return answer;
            } else {
                return answer < 0;
            }
        });
        *this = order.Select([&](int index) { return items[index]; });
    }
    void Sort() {
        Sort([](const T& a, const T& b) { return a < b; });
    }

    // Ascending by a key; a std::tuple makes a key of several parts.
    template <class Function>
    void SortBy(Function key) {
        Sort([&](const T& a, const T& b) { return key(a) < key(b); });
    }

    bool operator==(const List& other) const {
        if (Count() != other.Count()) {
            return false;
        }
        for (int i = 0; i < Count(); ++i) {
            if (!(Data()[i] == other.Data()[i])) {
                return false;
            }
        }
        return true;
    }

private:
    static T* ItemsOf(Buffer* buffer) { return reinterpret_cast<T*>(buffer + 1); }
    T* Data() const { return buffer_ ? ItemsOf(buffer_) : nullptr; }

    static void Release(Buffer* buffer) {
        if (!buffer || buffer->holds.fetch_sub(1, std::memory_order_acq_rel) != 1) {
            return;
        }
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (int i = 0; i < buffer->count; ++i) {
                ItemsOf(buffer)[i].~T();
            }
        }
        Buffer::Free(buffer);
    }

    long long Checked(long long index) const {
        if (!HasIndex(index)) {
            detail::ThrowBadIndex(index, Count());
        }
        return index;
    }

    void CheckRange(int start, int length) const {
        if (start < 0 || length < 0 || length > Count() - start) {
            detail::ThrowBadRange(start, length, Count());
        }
    }

    void Append(const T* items, int count) {
        MakeRoom(Count() + count);
        for (int i = 0; i < count; ++i) {
            Add(items[i]);
        }
    }

    // Every change of shape starts here: afterwards no loop shares the storage.
    void MakeRoom(int needed) {
        if (!buffer_ ? needed > 0 : needed > buffer_->capacity || IsInLoop()) {
            Reallocate(needed);
        }
    }

    bool IsInLoop() const { return buffer_->holds.load(std::memory_order_acquire) > 1; }

    void Reallocate(int needed, bool inArena = false) {
        static_assert(alignof(T) <= alignof(Buffer));
        const int count = Count();
        int capacity = buffer_ ? buffer_->capacity : 0;
        if (needed > capacity) {
            capacity = needed > capacity * 2 ? needed : capacity * 2;
        }
        List moved;
        moved.buffer_ = Buffer::Allocate(capacity, sizeof(T), inArena || IsInArena());
        const bool shared = buffer_ && IsInLoop();
        for (int& i = moved.buffer_->count; i < count; ++i) {
            if (!shared) {
                new (moved.Data() + i) T(std::move(Data()[i]));
            } else if constexpr (std::is_copy_constructible_v<T>) {
                new (moved.Data() + i) T(Data()[i]);
            } else {
                detail::ThrowChangedInLoop();
            }
        }
        std::swap(buffer_, moved.buffer_);
    }

    Buffer* buffer_ = nullptr;
};

template <class T>
inline constexpr bool IsList = false;
template <class T>
inline constexpr bool IsList<List<T>> = true;

}  // namespace r47
