// Records are the plain structs generated from schema/: messages, table rows and their parts. Each
// has a RecordType, a table of its fields, so that one piece of code serves them all.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/list.h"
#include "base/ref.h"

namespace r47 {

using MsgId = std::int16_t;
constexpr MsgId NoMsgId = -1;

// What a field, or each element of a repeated one, is kept as.
enum class FieldKind : std::uint8_t {
    Int32,   // int
    Int64,   // std::int64_t
    Float,   // float
    Bool,    // bool
    Enum,    // an enumeration over int
    Text,    // std::string, valid UTF-8
    Bytes,   // std::string
    Record,  // a Ref, which may be read as a Ref<Object>
};

struct RecordType;

struct RecordField {
    // The member within a record. V is the kind's type, or a List of it for a repeated field.
    template <class V>
    V& In(void* record) const {
        return *reinterpret_cast<V*>(static_cast<char*>(record) + offset);
    }
    template <class V>
    const V& In(const void* record) const {
        return In<V>(const_cast<void*>(record));
    }

    // As the schema spells it, so without the underscore that a keyword gets.
    const char* name;
    int number;
    int offset;
    FieldKind kind;
    bool repeated;
    bool secret;
    const RecordType* recordType;
    const std::type_info* enumType;
};

struct RecordType {
    // Those of both packages, as far as the program links them.
    static const List<const RecordType*>& All();
    // Null for an object that holds no record.
    static const RecordType* Of(const Object& object);

    // The record within an object that holds one.
    static void* DataOf(Object* box) { return Unbox<std::int64_t>(box); }

    // By ascending number.
    std::span<const RecordField> Fields() const { return {fields, fieldCount}; }
    // Null for an unknown name.
    const RecordField* FindField(std::string_view fieldName) const;

    Ref<Object> Create() const { return create(); }

    const char* name;
    const char* package;
    // NoMsgId for a record that does not travel by itself.
    MsgId msgId;
    const RecordField* fields;
    std::size_t fieldCount;
    const std::type_info* boxType;
    Ref<Object> (*create)();
};

template <class T>
concept Record = std::same_as<decltype(T::Type), const RecordType>;

// A record of any type, or none. It converts from a Ref, which it shares, and from a value.
class AnyMessage {
public:
    AnyMessage() = default;
    AnyMessage(std::nullptr_t) {}

    template <Record T>
    AnyMessage(Ref<T> record) : AnyMessage(T::Type, std::move(record)) {}

    template <Record T>
    AnyMessage(T record) : AnyMessage(New<T>(std::move(record))) {}

    // The object must hold a record of this type.
    AnyMessage(const RecordType& type, Ref<Object> box) : type_(&type), box_(std::move(box)) {}

    explicit operator bool() const { return box_ != nullptr; }

    // These throw when there is no record.
    const RecordType& Type() const;
    void* Data() const { return RecordType::DataOf(&*box_); }

    template <Record T>
    bool Is() const {
        return box_ && type_ == &T::Type;
    }

    // Null when it is no T.
    template <Record T>
    Ref<T> As() const {
        return Ref<T>::FromObject(Is<T>() ? box_.Get() : nullptr);
    }

    const Ref<Object>& Boxed() const { return box_; }

    // The dump, or "null".
    std::string ToString() const;

private:
    const RecordType* type_ = nullptr;
    Ref<Object> box_;
};

// Borrows a record of any type for the length of a call: a value, a Ref or an AnyMessage.
class MessageView {
public:
    template <Record T>
    MessageView(const T& record) : type_(&T::Type), data_(&record) {}

    template <Record T>
    MessageView(const Ref<T>& record) : MessageView(*record) {}

    MessageView(const AnyMessage& message) : type_(&message.Type()), data_(message.Data()) {}
    MessageView(const RecordType& type, const void* data) : type_(&type), data_(data) {}

    const RecordType& Type() const { return *type_; }
    const void* Data() const { return data_; }

private:
    const RecordType* type_;
    const void* data_;
};

// One line for the log, `SC_OperState {msgId: 3044, state: 1}`. Fields that hold their default are
// left out, and secret ones are blanked.
std::string Dump(MessageView record);

namespace detail {

struct EnumValue {
    const char* name;
    int value;
};

bool RegisterEnum(const char* name, const std::type_info& type, std::span<const EnumValue> values);
bool RegisterRecords(std::span<const RecordType* const> types);

// Takes over the count that a new object starts with.
Ref<Object> AdoptBox(Object* box);

template <class T>
Ref<Object> NewBox() {
    // DataOf relies on every record lying at the same place in its box.
    static_assert(offsetof(Box<T>, value) == offsetof(Box<std::int64_t>, value));
    return AdoptBox(new Box<T>(std::in_place));
}

}  // namespace detail
}  // namespace r47
