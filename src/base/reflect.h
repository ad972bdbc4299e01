// The macros that enter a class, record or enumeration in the type registry. Each stands in the
// source file of what it describes, inside namespace r47:
//
//     R47_CLASS(Shop, Object, Fields(title, goods), Optional(banner), Methods(Open));
//     R47_RECORD(PricePoint, Fields(amount, label));
//     R47_ENUM(ShopKind, Gold, Guild);
//
// Fields(a, b)          public data members; a template must bind the handles among them
// Optional(a, b)        the same, but they may stay unbound
// Properties(Size)      Size() with SetSize(), known as "size"
// Property(color, SetColor)   one pair whose names do not follow that rule
// Methods(A, B)         public methods that are not overloaded
#pragma once

#include "base/event.h"
#include "base/numbers.h"
#include "base/task.h"
#include "base/type_registry.h"

namespace r47::detail {

// Both parsers return the registry's wide forms, so FromAny casts their result to the member's own
// type.
std::int64_t IntegerFrom(const Any& value);
double RealFrom(const Any& value);
std::int64_t ParseEnumValue(const std::type_info& type, std::string_view text);
void AddField(TypeInfo& type, FieldInfo field, bool optional);

}  // namespace r47::detail

namespace r47 {

// A value in the registry's form (see ValueType::Kind).
template <class T>
Any ToAny(const T& value) {
    // Type traits count bool as integral, so it is tested first; otherwise true would be stored as
    // the 64-bit integer 1.
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (IsList<T>) {
        return value.Select([](const auto& item) { return ToAny(item); });
    } else if constexpr (IsEvent<T>) {
        return {};
    } else {
        return value;
    }
}

// And back; throws a CastError for a value that does not fit.
template <class T>
T FromAny(const Any& value) {
    if constexpr (std::is_same_v<T, Any>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.As<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(detail::IntegerFrom(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(detail::RealFrom(value));
    } else if constexpr (std::is_enum_v<T>) {
        if (value.Is<std::string>()) {
            return static_cast<T>(detail::ParseEnumValue(typeid(T), value.As<std::string>()));
        }
        return value.Is<T>() ? value.As<T>() : static_cast<T>(detail::IntegerFrom(value));
    } else if constexpr (IsList<T>) {
        return value.Is<T>() ? value.As<T>()
                             : value.As<List<Any>>().Select(&FromAny<typename T::value_type>);
    } else {
        return value.As<T>();
    }
}

namespace detail {

// Declared ahead because the two need each other: DescribeValue points a list at its element's
// Reflected, and Reflected gets its Type from DescribeValue.
template <class T>
struct Reflected;

// Adapts a listener that takes one List<Any> to the event's typed arguments. An Event<int, bool>
// raised with 3 and true calls hear with a list of the 64-bit integer 3 and true. hear is captured
// by copy, since the binding ends with this function.
template <class... Args>
void Listen(Event<Args...>& event, const Any& listener) {
    const auto [hear, permanent] = listener.As<Listener>();
    const Action<Args...> handler =
        Unowned([hear](const Args&... args) { hear(List<Any>{ToAny(args)...}); });
    permanent ? event.AddPermanent(handler) : event.Add(handler);
}

// An event is not overwritten: the value given is a Listener, which is added to it. `value` must
// point to a T, which the erased pointer cannot confirm.
template <class T>
void SetValue(void* value, const Any& from) {
    if constexpr (IsEvent<T>) {
        Listen(*static_cast<T*>(value), from);
    } else {
        *static_cast<T*>(value) = FromAny<T>(from);
    }
}

// Takes the first branch that fits, so their order matters; a type that fits none becomes a Value
// without a parser. The functions stored capture nothing, which lets Reflected keep the result as
// a constant.
template <class T>
constexpr ValueType DescribeValue() {
    using Kind = ValueType::Kind;
    const auto get = [](const void* value) { return ToAny(*static_cast<const T*>(value)); };
    const auto plain = [&](Kind kind, Any (*parse)(std::string_view) = nullptr) {
        return ValueType{typeid(T), kind, nullptr, get, &SetValue<T>, parse, nullptr};
    };
    if constexpr (std::is_same_v<T, bool>) {
        return plain(Kind::Bool, [](std::string_view text) { return Any(ParseBool(text)); });
    } else if constexpr (std::is_integral_v<T>) {
        return plain(Kind::Integer, [](std::string_view text) { return Any(ParseLong(text)); });
    } else if constexpr (std::is_floating_point_v<T>) {
        return plain(Kind::Real, [](std::string_view text) { return Any(ParseDouble(text)); });
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return plain(Kind::Text, [](std::string_view text) { return Any(text); });
    } else if constexpr (std::is_enum_v<T>) {
        return plain(Kind::Enum,
                     [](std::string_view text) { return Any(ParseEnumValue(typeid(T), text)); });
    } else if constexpr (IsHandle<T> || IsRef<T>) {
        // Asks whether the object could be read back as this T, by wrapping it in a Ref<Object>
        // and letting Any decide. The temporary Ref counts the object up and down again, so
        // somebody must already hold it.
        const auto accepts = [](Object& object) { return Any(Ref(&object)).Is<T>(); };
        constexpr Kind kind = IsRef<T> ? Kind::Ref : Kind::Handle;
        return {typeid(typename T::Element), kind, nullptr, get, &SetValue<T>, nullptr, accepts};
    } else if constexpr (IsList<T>) {
        // Nested lists form a chain: List<List<int>> points to the description of List<int>, which
        // points to that of int. The descriptions are static, so these pointers stay valid.
        const ValueType* element = &Reflected<typename T::value_type>::Type;
        return {typeid(T), Kind::List, element, get, &SetValue<T>, nullptr, nullptr};
    } else if constexpr (requires { TextForm<T>::Parse(""); }) {
        return plain(Kind::Value,
                     [](std::string_view text) { return Any(TextForm<T>::Parse(text)); });
    } else {
        return plain(IsEvent<T> ? Kind::Event : std::is_same_v<T, Any> ? Kind::Any : Kind::Value);
    }
}

template <class T>
struct Reflected {
    static constexpr ValueType Type = DescribeValue<T>();
};

// What a parameter is kept as while its call is made.
template <class T>
using Held = std::conditional_t<std::is_same_v<std::decay_t<T>, std::string_view>, std::string,
                                std::decay_t<T>>;

// Left undefined, so that a method of a form not matched below, such as a noexcept one, fails to
// compile.
template <class Method>
struct MethodTraits;

template <class R, class Class, class... Args>
struct MethodTraits<R (Class::*)(Args...)> {
    static List<const ValueType*> Parameters() { return {&Reflected<Held<Args>>::Type...}; }

    // T is the registered class and may derive from Class, where an inherited method is declared.
    // `arguments` must hold a value for each parameter, in order. A std::string_view parameter is
    // kept as a std::string until the call has returned.
    template <class T, auto method>
    static Any Call(Object& object, const List<Any>& arguments) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) -> Any {
            // A task is not handed on, so the caller gets the same empty Any as from a void
            // method.
            if constexpr (std::is_void_v<R> || IsTask<R>) {
                (Unbox<T>(&object)->*method)(FromAny<Held<Args>>(arguments[I])...);
                return {};
            } else {
                return ToAny((Unbox<T>(&object)->*method)(FromAny<Held<Args>>(arguments[I])...));
            }
        }(std::index_sequence_for<Args...>());
    }
};

template <class R, class Class, class... Args>
struct MethodTraits<R (Class::*)(Args...) const> : MethodTraits<R (Class::*)(Args...)> {};

// Gathers what is known of T into one TypeInfo, through the calls that the macros write, and hands
// it over in Register.
template <class T, class Base>
class TypeBuilder {
public:
    explicit TypeBuilder(const char* name) {
        info_.name = name;
        info_.type = &typeid(T);
        // For a plain struct this is Box<T>, the class really allocated; for a class derived from
        // Object it equals `type`.
        info_.storedType = &typeid(Stored<T>);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            info_.baseType = &typeid(Base);
        }
        if constexpr (std::is_default_constructible_v<T>) {
            info_.create = []() -> Ref<Object> { return New<T>(); };
        }
    }

    // The offset counts from the T that Self returns, not from the Object: a record on the heap
    // sits inside a Box, whose own part is not included.
    template <class V>
    void AddField(const char* name, std::ptrdiff_t offset, bool optional) {
        detail::AddField(
            info_, {.name = name, .type = &Reflected<V>::Type, .self = &Self, .offset = offset},
            optional);
    }

    // Both are lambdas without captures, so that setters may have overloads and default arguments.
    template <class Getter, class Setter>
    void AddProperty(const char* name, Getter, Setter) {
        using V = Held<std::invoke_result_t<Getter, T&>>;
        const auto get = [](void* self) { return ToAny(Getter()(*static_cast<T*>(self))); };
        const auto set = [](void* self, const Any& value) {
            Setter()(*static_cast<T*>(self), FromAny<V>(value));
        };
        detail::AddField(info_,
                         {.name = name,
                          .type = &Reflected<V>::Type,
                          .self = &Self,
                          .getter = get,
                          .setter = set},
                         true);
    }

    template <auto method>
    void AddMethod(const char* name) {
        using Traits = MethodTraits<decltype(method)>;
        info_.methods.Add({name, Traits::Parameters(), &Traits::template Call<T, method>});
    }

    // Moves the gathered information away, so it must be the last call on the builder.
    bool Register() { return TypeRegistry::Register(std::move(info_)); }

private:
    static void* Self(Object& object) { return Unbox<T>(&object); }

    TypeInfo info_;
};

}  // namespace detail
}  // namespace r47

// clang-format off
#define R47_JOIN_(a, b) a##b
#define R47_JOIN(a, b) R47_JOIN_(a, b)

// Applies a macro to each of up to about 340 arguments.
#define R47_PARENS ()
// Each level scans its text four times through the next and once more itself, which gives 1, 5,
// 21, 85 and at last 341 scans. Each scan lets R47_EACH_STEP advance by one argument.
#define R47_RESCAN(...) R47_RESCAN3(R47_RESCAN3(R47_RESCAN3(R47_RESCAN3(__VA_ARGS__))))
#define R47_RESCAN3(...) R47_RESCAN2(R47_RESCAN2(R47_RESCAN2(R47_RESCAN2(__VA_ARGS__))))
#define R47_RESCAN2(...) R47_RESCAN1(R47_RESCAN1(R47_RESCAN1(R47_RESCAN1(__VA_ARGS__))))
#define R47_RESCAN1(...) R47_RESCAN0(R47_RESCAN0(R47_RESCAN0(R47_RESCAN0(__VA_ARGS__))))
#define R47_RESCAN0(...) __VA_ARGS__
#define R47_EACH(macro, ...) __VA_OPT__(R47_RESCAN(R47_EACH_STEP(macro, __VA_ARGS__)))
// A macro does not expand within its own expansion, so the step leaves R47_EACH_AGAIN () (macro,
// rest) behind for the next scan to turn into another step. For F with a and b: F(a)
// R47_EACH_AGAIN () (F, b), then F(a) F(b), where the empty rest ends it.
#define R47_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(R47_EACH_AGAIN R47_PARENS(macro, __VA_ARGS__))
#define R47_EACH_AGAIN() R47_EACH_STEP

#define R47_FIELD_(name, optional) \
    builder.AddField<decltype(Self::name)>(#name, offsetof(Self, name), optional);
#define R47_FIELD(name) R47_FIELD_(name, false)
#define R47_OPTIONAL_FIELD(name) R47_FIELD_(name, true)
#define R47_PROPERTY(name) R47_SECTION_Property(name, Set##name)
// Nothing here could choose among overloads, which is why the method must have just one.
#define R47_METHOD(name) builder.AddMethod<&Self::name>(#name);
#define R47_ENUM_VALUE(name) {#name, static_cast<std::int64_t>(Self::name)},

#define R47_SECTION_
#define R47_SECTION_Fields(...) R47_EACH(R47_FIELD, __VA_ARGS__)
#define R47_SECTION_Optional(...) R47_EACH(R47_OPTIONAL_FIELD, __VA_ARGS__)
#define R47_SECTION_Properties(...) R47_EACH(R47_PROPERTY, __VA_ARGS__)
#define R47_SECTION_Methods(...) R47_EACH(R47_METHOD, __VA_ARGS__)
#define R47_SECTION_Property(getter, setter)                              \
    builder.AddProperty(#getter, [](Self& self) { return self.getter(); }, \
                        [](Self& self, const auto& value) { self.setter(value); });
// Each section is pasted to its prefix, so Fields(a) runs R47_SECTION_Fields(a), and an unused
// place becomes R47_SECTION_, which is empty. An eleventh section falls into tooMany without a
// prefix and stays in the code as written, which stops the compilation.
#define R47_SECTIONS(a, b, c, d, e, f, g, h, i, j, tooMany, ...)                             \
    R47_SECTION_##a R47_SECTION_##b R47_SECTION_##c R47_SECTION_##d R47_SECTION_##e         \
    R47_SECTION_##f R47_SECTION_##g R47_SECTION_##h R47_SECTION_##i R47_SECTION_##j tooMany

// The lambda runs while static variables are initialised. The order between source files is not
// fixed, so another initialiser cannot count on finding the type. Self and builder are the names
// that the section macros refer to.
#define R47_CLASS(Class, Base, ...)                                                   \
    [[maybe_unused]] static const bool R47_JOIN(registeredOnLine, __LINE__) = [] {    \
        using Self = Class;                                                           \
        ::r47::detail::TypeBuilder<Self, Base> builder(#Class);                       \
        R47_SECTIONS(__VA_ARGS__, , , , , , , , , , , )                               \
        return builder.Register();                                                    \
    }()

#define R47_RECORD(Record, ...) R47_CLASS(Record, void, __VA_ARGS__)

#define R47_ENUM(Enum, ...)                                                           \
    [[maybe_unused]] static const bool R47_JOIN(registeredOnLine, __LINE__) = [] {    \
        using Self = Enum;                                                            \
        return ::r47::TypeRegistry::Register(                                         \
            ::r47::EnumInfo{#Enum, &typeid(Self), {R47_EACH(R47_ENUM_VALUE, __VA_ARGS__)}}); \
    }()
// clang-format on
