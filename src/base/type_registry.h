// What templates, cloning and scripts know of our classes: names, bases, fields and methods.
// Classes enter it through the macros of reflect.h, before main runs; afterwards it is only read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/any.h"
#include "base/callback.h"
#include "base/list.h"

namespace r47 {

// The type of a field, an argument or a result. Values cross the registry as an Any, in one form
// for each kind.
struct ValueType {
    enum class Kind {
        Bool,     // bool
        Integer,  // std::int64_t
        Real,     // double
        Text,     // std::string
        Enum,     // std::int64_t; its name is accepted too
        Handle,   // a Handle
        Ref,      // a Ref
        List,     // List<Any>
        Event,    // set only: a Listener, which is added to the event
        Value,    // a copy of the value itself: a vector, a colour, a registered record
        Any,      // as it is
    };

    // For a Handle or Ref the class pointed at; otherwise the type itself.
    const std::type_info& type;
    Kind kind;
    // The elements of a List.
    const ValueType* element;

    Any (*get)(const void* value);
    // Throws a CastError for a value that does not fit.
    void (*set)(void* value, const Any& from);
    // Reads the form written in templates; null for types that have none.
    Any (*parse)(std::string_view text);
    // For a Handle or Ref: whether it could point at this object.
    bool (*accepts)(Object& object);
};

// Hears an event through the registry; it is given the event's arguments.
struct Listener {
    Callback<void(List<Any>)> hear;
    // Outlasts Event::Clear, as what a template binds must.
    bool permanent = false;
};

// A data member, or a getter with its setter.
struct FieldInfo {
    Any Get(Object& object) const;
    void Set(Object& object, const Any& value) const;

    std::string name;
    const ValueType* type = nullptr;
    // A template must bind it: true for handles, and lists of them, that are not marked Optional.
    bool required = false;

    void* (*self)(Object&) = nullptr;
    std::ptrdiff_t offset = 0;
    Any (*getter)(void* self) = nullptr;
    void (*setter)(void* self, const Any& value) = nullptr;
};

struct MethodInfo {
    // Throws a CastError when the arguments do not fit. The object must be of the method's class.
    Any Invoke(Object& object, const List<Any>& arguments = {}) const;

    std::string name;
    List<const ValueType*> parameters;
    Any (*call)(Object&, const List<Any>&) = nullptr;
};

struct TypeInfo {
    // Null at the root, and where the base is not registered.
    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;

    // These search the bases too, and give null for an unknown name.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // Those of the bases first.
    List<const FieldInfo*> AllFields() const;

    bool CanCreate() const { return create != nullptr; }
    // Throws for a class that is abstract or needs arguments.
    Ref<Object> Create() const;

    std::string name;
    const std::type_info* type = nullptr;
    // What typeid gives for its objects: for a record that is its Box.
    const std::type_info* storedType = nullptr;
    const std::type_info* baseType = nullptr;
    Ref<Object> (*create)() = nullptr;
    List<FieldInfo> fields;
    List<MethodInfo> methods;
};

struct EnumInfo {
    struct Entry {
        std::string_view name;
        std::int64_t value;
    };

    // Empty for a value without a name.
    std::string_view NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view valueName, bool ignoreCase = false) const;

    std::string_view name;
    const std::type_info* type = nullptr;
    List<Entry> entries;
};

namespace TypeRegistry {

// All of these give null for what is not registered.
const TypeInfo* Find(std::string_view name);
const TypeInfo* Find(const std::type_info& type);
const TypeInfo* Of(const Object& object);
const EnumInfo* FindEnum(const std::type_info& type);

// In the order of registration.
List<const TypeInfo*> All();

bool Register(TypeInfo type);
bool Register(EnumInfo enumeration);

}  // namespace TypeRegistry

template <class E>
    requires std::is_enum_v<E>
std::optional<E> TryParseEnum(std::string_view name, bool ignoreCase = false) {
    const EnumInfo* info = TypeRegistry::FindEnum(typeid(E));
    const std::optional<std::int64_t> value = info ? info->ValueOf(name, ignoreCase) : std::nullopt;
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Specialise it with `static T Parse(std::string_view)` to let templates write a T as text.
template <class T>
struct TextForm {};

}  // namespace r47
