// Dict<K, V> and HashSet<T>: checked hash containers that keep the order of insertion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "base/format.h"
#include "base/handle.h"
#include "base/list.h"

namespace r47 {

// Numbers, texts, pointers, refs, handles and tuples of them can be keys. A type of ours becomes
// one with a `std::size_t Hash() const`, a type of a library by specialising this.
template <class K>
struct KeyHash {
    std::size_t operator()(const K& key) const {
        if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
            return static_cast<std::size_t>(key);
        } else if constexpr (IsRef<K>) {
            return reinterpret_cast<std::size_t>(key.GetObject());
        } else if constexpr (IsHandle<K>) {
            return reinterpret_cast<std::size_t>(key.Identity());
        } else if constexpr (requires { key.Hash(); }) {
            return key.Hash();
        } else if constexpr (requires { std::tuple_size<K>::value; }) {
            return std::apply(
                []<class... Parts>(const Parts&... parts) {
                    std::size_t hash = 0;
                    ((hash = hash * 1000003 + KeyHash<Parts>()(parts)), ...);
                    return hash;
                },
                key);
        } else {
            return std::hash<K>()(key);
        }
    }
};

namespace detail {

// Maps hashes to positions in a dictionary's entry list.
class HashIndex {
public:
    // The position with this hash that `matches` accepts, or -1.
    int Find(std::size_t hash, FunctionRef<bool(int)> matches) const;
    void Add(std::size_t hash, int position);
    void Remove(std::size_t hash, int position);

private:
    struct Cell {
        std::uint32_t hash = 0;
        int position = -1;
    };

    void Place(Cell cell);

    List<Cell> cells_;
    int used_ = 0;
};

[[noreturn]] void ThrowMissingKey(const std::string& key);
[[noreturn]] void ThrowDuplicateKey(const std::string& key);

template <class K>
std::string DescribeKey(const K& key) {
    if constexpr (std::is_constructible_v<FormatArgument, const K&>) {
        return ToString(key);
    } else {
        return "of type " + TypeName(typeid(K));
    }
}

}  // namespace detail

// As with List, a loop sees the entries that were there when it began.
template <class K, class V>
class Dict {
public:
    struct Entry {
        K key;
        V value;
    };

    // Text keys are looked up without building a std::string.
    using Key = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

    template <class Inner, class Element>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        Iterator(Inner at, Inner end) : at_(at), end_(end) { SkipRemoved(); }

        Element& operator*() const { return **at_; }
        Element* operator->() const { return &**at_; }
        Iterator& operator++() {
            ++at_;
            SkipRemoved();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipRemoved() {
            while (at_ != end_ && !*at_) {
                ++at_;
            }
        }

        Inner at_;
        Inner end_;
    };

    using value_type = Entry;

    Dict() = default;
    Dict(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            Add(entry.key, entry.value);
        }
    }

    int Count() const { return slots_.IsEmpty() ? 0 : slots_.Count() - removed_; }
    bool IsEmpty() const { return Count() == 0; }
    bool ContainsKey(const Key& key) const { return PositionOf(key) >= 0; }

    // Throws for a missing key; Set and GetOrAdd make entries.
    V& operator[](const Key& key) { return slots_[Required(key)]->value; }
    const V& operator[](const Key& key) const { return slots_[Required(key)]->value; }

    // Null for a missing key; valid until the next change.
    V* Find(const Key& key) {
        const int position = PositionOf(key);
        return position < 0 ? nullptr : &slots_[position]->value;
    }
    const V* Find(const Key& key) const { return const_cast<Dict*>(this)->Find(key); }

    V GetOr(const Key& key, V fallback = V()) const {
        const V* value = Find(key);
        return value ? *value : fallback;
    }

    V& GetOrAdd(const Key& key) {
        V* value = Find(key);
        return value ? *value : Append(K(key), V());
    }

    // Throws for a key that is already there.
    V& Add(const Key& key, V value) {
        if (ContainsKey(key)) {
            detail::ThrowDuplicateKey(detail::DescribeKey(key));
        }
        return Append(K(key), std::move(value));
    }

    bool TryAdd(const Key& key, V value) {
        if (ContainsKey(key)) {
            return false;
        }
        Append(K(key), std::move(value));
        return true;
    }

    // Adds, or replaces the value and keeps the entry's place.
    void Set(const Key& key, V value) {
        if (V* old = Find(key)) {
            std::swap(*old, value);
        } else {
            Append(K(key), std::move(value));
        }
    }

    bool Remove(const Key& key) {
        const int position = PositionOf(key);
        if (position < 0) {
            return false;
        }
        index_.Remove(KeyHash<Key>()(key), position);
        slots_.Reserve(0);  // Leaves the old entries to any running loop.
        [[maybe_unused]] const Slot removed = std::exchange(slots_[position], std::nullopt);
        // Taking the first entry again and again costs no walk over those taken before.
        while (first_ < slots_.Count() && !slots_[first_]) {
            ++first_;
        }
        if (++removed_ * 2 > slots_.Count()) {
            Compact();
        }
        return true;
    }

    void Clear() { [[maybe_unused]] const Dict old = std::exchange(*this, Dict()); }

    List<K> Keys() const {
        List<K> keys;
        for (const Entry& entry : *this) {
            keys.Add(entry.key);
        }
        return keys;
    }

    List<V> Values() const {
        List<V> values;
        for (const Entry& entry : *this) {
            values.Add(entry.value);
        }
        return values;
    }

    auto begin() { return Mutable(slots_.From(std::min(first_, slots_.Count())), slots_.end()); }
    auto end() { return Mutable(slots_.end(), slots_.end()); }
    auto begin() const {
        return Constant(slots_.From(std::min(first_, slots_.Count())), slots_.end());
    }
    auto end() const { return Constant(slots_.end(), slots_.end()); }

private:
    using Slot = std::optional<Entry>;
    using Mutable = Iterator<typename List<Slot>::template Iterator<Slot>, Entry>;
    using Constant = Iterator<typename List<Slot>::template Iterator<const Slot>, const Entry>;

    int PositionOf(const Key& key) const {
        return index_.Find(KeyHash<Key>()(key),
                           [&](int position) { return slots_[position]->key == key; });
    }

    int Required(const Key& key) const {
        const int position = PositionOf(key);
        if (position < 0) {
            detail::ThrowMissingKey(detail::DescribeKey(key));
        }
        return position;
    }

    V& Append(K key, V value) {
        if (slots_.IsEmpty()) {
            removed_ = 0;  // It may have been moved from.
            first_ = 0;
        }
        Entry& entry = *slots_.Add(Entry{std::move(key), std::move(value)});
        index_.Add(KeyHash<Key>()(entry.key), slots_.Count() - 1);
        return entry.value;
    }

    void Compact() {
        Dict old = std::exchange(*this, Dict());
        for (Entry& entry : old) {
            Append(std::move(entry.key), std::move(entry.value));
        }
    }

    List<Slot> slots_;
    detail::HashIndex index_;
    int removed_ = 0;
    // Every slot before it is empty.
    int first_ = 0;
};

template <class T>
class HashSet {
    using Items = Dict<T, bool>;

public:
    class Iterator {
    public:
        using Inner = decltype(std::declval<const Items&>().begin());

        explicit Iterator(Inner at) : at_(at) {}

        const T& operator*() const { return at_->key; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        Inner at_;
    };

    HashSet() = default;
    HashSet(std::initializer_list<T> items) {
        for (const T& item : items) {
            Add(item);
        }
    }

    int Count() const { return items_.Count(); }
    bool IsEmpty() const { return items_.IsEmpty(); }
    bool Contains(const typename Items::Key& item) const { return items_.ContainsKey(item); }
    // False when it was there already.
    bool Add(const typename Items::Key& item) { return items_.TryAdd(item, true); }
    bool Remove(const typename Items::Key& item) { return items_.Remove(item); }
    void Clear() { items_.Clear(); }
    List<T> ToList() const { return items_.Keys(); }

    Iterator begin() const { return Iterator(items_.begin()); }
    Iterator end() const { return Iterator(items_.end()); }

private:
    Items items_;
};

}  // namespace r47
