/*
 * Keeps the descriptions of registered classes and enums, and answers lookups by name or by C++
 * type. Register fills the tables; what Find returns are plain pointers to entries that the tables
 * hold by Ref. Searches for members climb from a class to its bases, each base being another
 * lookup in the registry. Fields and methods are then reached through the function pointers in
 * their descriptions, with values passed as Any.
 */
#include "base/type_registry.h"

#include <typeindex>

#include "base/dict.h"
#include "base/numbers.h"
#include "base/reflect.h"
#include "base/strings.h"

namespace r47 {
namespace {

struct Registry {
    Dict<std::string, Ref<TypeInfo>> byName;
    Dict<std::type_index, Ref<TypeInfo>> byType;
    Dict<std::type_index, Ref<EnumInfo>> enums;
};

// Made at the first call, so static initialisers can register from any source file, whatever order
// those files are initialised in.
Registry& TheRegistry() {
    // Never freed: it is filled by static initialisers and read by destructors.
    static auto* registry = new Registry;
    return *registry;
}

// The nearest class wins: a field declared in a derived class hides one of the same name in its
// base. The result points into the type's own list, so that list must not change while the pointer
// is in use.
template <class Member>
const Member* FindMember(const TypeInfo* type, List<Member> TypeInfo::* members,
                         std::string_view name) {
    for (; type; type = type->Base()) {
        for (const Member& member : (type->*members).Span()) {
            if (member.name == name) {
                return &member;
            }
        }
    }
    return nullptr;
}

}  // namespace

Any FieldInfo::Get(Object& object) const {
    // A getter goes before the offset. Without one the value lies `offset` bytes past what `self`
    // returns, which need not be the address of the Object.
    return getter ? getter(self(object)) : type->get(static_cast<char*>(self(object)) + offset);
}

void FieldInfo::Set(Object& object, const Any& value) const {
    if (setter) {
        setter(self(object), value);
    } else {
        type->set(static_cast<char*>(self(object)) + offset, value);
    }
}

Any MethodInfo::Invoke(Object& object, const List<Any>& arguments) const {
    if (arguments.Count() != parameters.Count()) {
        throw CastError(Format("{0} takes {1} arguments, but {2} were given", name,
                               parameters.Count(), arguments.Count()));
    }
    // Keeps the object alive through the call, even if the method drops the last other reference
    // to it.
    const Ref<Object> pin = &object;
    return call(object, arguments);
}

// Looked up when asked for and not at Register, so a derived class may be registered before its
// base.
const TypeInfo* TypeInfo::Base() const {
    return baseType ? TypeRegistry::Find(*baseType) : nullptr;
}

// Compares addresses, so `other` must be the registry's own entry and not a copy. A type counts as
// its own ancestor.
bool TypeInfo::IsA(const TypeInfo& other) const {
    const TypeInfo* ancestor = this;
    while (ancestor && ancestor != &other) {
        ancestor = ancestor->Base();
    }
    return ancestor != nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    return FindMember(this, &TypeInfo::fields, fieldName);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    return FindMember(this, &TypeInfo::methods, methodName);
}

// Recursion puts the root's fields first. A name used in both base and derived class is listed
// twice here, where FindField gives the derived one alone.
List<const FieldInfo*> TypeInfo::AllFields() const {
    const TypeInfo* base = Base();
    List<const FieldInfo*> all = base ? base->AllFields() : List<const FieldInfo*>();
    all.AddRange(fields.Select([](const FieldInfo& field) { return &field; }));
    return all;
}

Ref<Object> TypeInfo::Create() const {
    if (!create) {
        throw Error(Format("a {0} cannot be made without arguments", name));
    }
    return create();
}

std::string_view EnumInfo::NameOf(std::int64_t value) const {
    return entries.Find([&](const Entry& entry) { return entry.value == value; }).name;
}

// The first match in the list wins, which matters with ignoreCase when two names differ in case
// alone.
std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view valueName, bool ignoreCase) const {
    for (const Entry& entry : entries) {
        if (ignoreCase ? EqualsIgnoreCase(entry.name, valueName) : entry.name == valueName) {
            return entry.value;
        }
    }
    return std::nullopt;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Ref<TypeInfo>* found = TheRegistry().byName.Find(name);
    return found ? found->Get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    const Ref<TypeInfo>* found = TheRegistry().byType.Find(type);
    return found ? found->Get() : nullptr;
}

// typeid gives the dynamic type, so an object of an unregistered class yields null even if its
// base is registered.
const TypeInfo* TypeRegistry::Of(const Object& object) { return Find(typeid(object)); }

const EnumInfo* TypeRegistry::FindEnum(const std::type_info& type) {
    return TheRegistry().enums.GetOr(type).Get();
}

List<const TypeInfo*> TypeRegistry::All() {
    return TheRegistry().byName.Values().Select(
        [](const Ref<TypeInfo>& type) -> const TypeInfo* { return type.Get(); });
}

bool TypeRegistry::Register(TypeInfo type) {
    const Ref<TypeInfo> shared = Share(std::move(type));
    TheRegistry().byName.Add(shared->name, shared);
    // Both keys lead to the same TypeInfo, so a record is found by its own type and also by the
    // Box that Of sees.
    TheRegistry().byType.Set(*shared->type, shared);
    TheRegistry().byType.Set(*shared->storedType, shared);
    return true;
}

bool TypeRegistry::Register(EnumInfo enumeration) {
    const std::type_index type = *enumeration.type;
    TheRegistry().enums.Add(type, Share(std::move(enumeration)));
    return true;
}

namespace detail {

// A double counts as an integer when it is whole: 3.0 gives 3, while 3.5 is not rounded but goes
// on to As<std::int64_t>.
std::int64_t IntegerFrom(const Any& value) {
    if (value.Is<double>() && value.As<double>() == RoundHalfAway(value.As<double>())) {
        return ToLong(value.As<double>());
    }
    return value.Is<int>() ? value.As<int>() : value.As<std::int64_t>();
}

double RealFrom(const Any& value) {
    if (value.Is<int>() || value.Is<std::int64_t>()) {
        // Beyond 2^53 a double cannot hold every integer: 9007199254740993 arrives as
        // 9007199254740992.
        return static_cast<double>(IntegerFrom(value));
    }
    return value.Is<float>() ? value.As<float>() : value.As<double>();
}

std::int64_t ParseEnumValue(const std::type_info& type, std::string_view text) {
    const EnumInfo* info = TypeRegistry::FindEnum(type);
    std::optional<std::int64_t> value = info ? info->ValueOf(text, true) : std::nullopt;
    // Names come first, in any case; then a number is taken as it stands, even if no entry has
    // that value or the enum is not registered.
    if (!value && !(value = TryParseLong(text))) {
        throw FormatError(Format("\"{0}\" is no value of {1}", text, TypeName(type)));
    }
    return *value;
}

void AddField(TypeInfo& type, FieldInfo field, bool optional) {
    // Looks one level into a list: a list of handles is judged like a handle, but a list of lists
    // of handles is never required.
    const ValueType* pointed = field.type->element ? field.type->element : field.type;
    field.required = !optional && pointed->kind == ValueType::Kind::Handle;
    if (field.getter) {
        // A getter registered as "Speed" becomes the field "speed". The name must not be empty, as
        // substr(1) would throw.
        field.name = ToLower(field.name.substr(0, 1)) + field.name.substr(1);
    }
    type.fields.Add(std::move(field));
}

}  // namespace detail
}  // namespace r47
