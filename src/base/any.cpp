/*
 * Compares, unwraps and reports on the object inside an Any, which for a weak one is a boxed
 * Handle that GetObject looks through.
 */
#include "base/any.h"

#include <cstdint>

#include "base/format.h"

namespace r47 {
namespace {

template <class... T>
bool SameValue(const Any& a, const Any& b) {
    // Both sides must hold the same type: an int 1 and an int64 1 differ.
    return ((a.Is<T>() && b.Is<T>() && a.As<T>() == b.As<T>()) || ...);
}

}  // namespace

bool Any::operator==(const Any& other) const {
    // Two empty values are equal here, both being null.
    return GetObject() == other.GetObject() ||
           SameValue<int, std::int64_t, std::string, bool, float, double>(*this, other);
}

Object* Any::GetObject() const {
    Object* held = object_.GetObject();
    return weak_ && held ? Unbox<Handle<Object>>(held)->GetObject() : held;
}

void Any::ThrowWrongType(const std::type_info& wanted) const {
    const Object* object = GetObject();
    std::string held = object ? TypeName(typeid(*object)) : "nothing";
    // Shows the value's type without its box: "Box<int>" becomes "int", and "Box<List<int> >"
    // loses the inner space too.
    if (held.starts_with("Box<")) {
        held = held.substr(4, held.find_last_not_of(' ', held.size() - 2) - 3);
    }
    throw CastError(Format("{0} was wanted, but {1} was given", TypeName(wanted), held));
}

Any Any::Watch(Object* object) {
    Any any;
    if (object) {
        any.object_ = New<Handle<Object>>(object);
        any.weak_ = true;
    }
    return any;
}

}  // namespace r47
