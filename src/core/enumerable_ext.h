// Two walks over a sequence that a plain loop does not give.
#pragma once

#include <utility>

namespace r47::EnumerableExt {

// Calls `fn(element, position)`.
template <class Source, class Function>
void Each(const Source& source, Function fn) {
    int position = 0;
    for (const auto& element : source) {
        fn(element, position++);
    }
}

// `for (int id : LazyEach(ids, Prefetch))` calls the function on each element as a loop reaches it.
template <class Source, class Function>
class LazyEach {
    using Inner = decltype(std::declval<const Source&>().begin());

public:
    struct Iterator {
        decltype(auto) operator*() const {
            owner->fn_(*at);
            return *at;
        }
        void operator++() { ++at; }
        bool operator==(const Iterator&) const = default;

        const LazyEach* owner;
        Inner at;
    };

    LazyEach(Source source, Function fn) : source_(std::move(source)), fn_(std::move(fn)) {}

    Iterator begin() const { return {this, source_.begin()}; }
    Iterator end() const { return {this, source_.end()}; }

private:
    Source source_;
    Function fn_;
};

}  // namespace r47::EnumerableExt
