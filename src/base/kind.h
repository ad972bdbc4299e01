// Whether an object is a T, by its class: a scene asks it of the same few classes over and over,
// as each search for a component asks it of every component it passes, so each thread keeps the
// answer for each class it has seen, where the language's cast walks the class's bases each time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace r47 {

namespace detail {

// Kept by the address of the class's type information: a class that has two (across libraries)
// has two places, each with the same answer. A class whose place another took is worked out again.
struct KindAnswers {
    struct Answer {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static constexpr std::size_t Size = 64;
    std::array<Answer, Size> answers{};

    static std::size_t PlaceOf(const std::type_info& type) {
        const auto bits = reinterpret_cast<std::uintptr_t>(&type);
        return static_cast<std::size_t>((bits >> 4) ^ (bits >> 10)) % Size;
    }
};

}  // namespace detail

// Each thread's answers for T are made when that thread first asks: kept in the thread's own
// block, they would be laid out and cleared for every thread started, for each class ever asked
// of, where most threads never search a scene.
template <class T, class From>
bool IsKind(From& object) {
    static thread_local std::unique_ptr<detail::KindAnswers> kept;
    if (!kept) {
        kept = std::make_unique<detail::KindAnswers>();
    }
    const std::type_info& type = typeid(object);
    detail::KindAnswers::Answer& answer = kept->answers[detail::KindAnswers::PlaceOf(type)];
    if (answer.type != &type) {
        answer = {&type, dynamic_cast<const T*>(&object) != nullptr};
    }
    return answer.is;
}

}  // namespace r47
