#include <protozero/varint.hpp>

#include <algorithm>
#include <cstring>

#include "base/strings.h"
#include "net/codec.h"
#include "net/field_access.h"
#include "net/message_pool.h"
#include "net/wire_format.h"

namespace r47 {
namespace {

using detail::WireType;

// Old wire types, which no schema of ours has but which can be skipped.
constexpr auto StartGroup = static_cast<WireType>(3);
constexpr auto EndGroup = static_cast<WireType>(4);

[[noreturn]] void Malformed(const char* problem) { throw DecodeError(problem); }

struct Tag {
    int number;
    WireType wireType;
};

// The unread rest of a message, a sub-message or a packed list.
class Input {
public:
    explicit Input(std::string_view bytes) : at_(bytes.data()), end_(at_ + bytes.size()) {}

    bool AtEnd() const { return at_ == end_; }

    std::uint64_t Varint() { return protozero::decode_varint(&at_, end_); }

    std::string_view Take(std::uint64_t length) {
        if (length > static_cast<std::uint64_t>(end_ - at_)) {
            Malformed("a value runs past the end");
        }
        return {std::exchange(at_, at_ + length), length};
    }

    std::string_view Delimited() { return Take(Varint()); }

    Tag NextTag() {
        const auto tag = static_cast<std::uint32_t>(Varint());
        const auto number = static_cast<int>(tag >> detail::WireTypeBits);
        if (number == 0) {
            Malformed("a tag has no field number");
        }
        return {number, static_cast<WireType>(tag & ((1 << detail::WireTypeBits) - 1))};
    }

private:
    const char* at_;
    const char* end_;
};

int Deeper(int depth) {
    if (depth == MaxRecordDepth) {
        Malformed("the nesting is too deep");
    }
    return depth + 1;
}

void Skip(Input& input, Tag tag, int depth);

void SkipGroup(Input& input, int number, int depth) {
    Tag tag = input.NextTag();
    for (; tag.wireType != EndGroup; tag = input.NextTag()) {
        Skip(input, tag, depth);
    }
    if (tag.number != number) {
        Malformed("a group ends under another number");
    }
}

void Skip(Input& input, Tag tag, int depth) {
    if (tag.wireType == WireType::varint) {
        input.Varint();
    } else if (tag.wireType == WireType::fixed64) {
        input.Take(sizeof(std::uint64_t));
    } else if (tag.wireType == WireType::fixed32) {
        input.Take(sizeof(std::uint32_t));
    } else if (tag.wireType == WireType::length_delimited) {
        input.Delimited();
    } else if (tag.wireType == StartGroup) {
        SkipGroup(input, tag.number, Deeper(depth));
    } else {
        Malformed("a tag has an impossible wire type");
    }
}

template <class V>
void ResetField(const RecordField& field, void* record) {
    if (field.repeated) {
        field.In<List<V>>(record).Clear();
    } else {
        field.In<V>(record) = V();
    }
}

template <>
void ResetField<Ref<Object>>(const RecordField& field, void* record) {
    if (!field.repeated) {
        MessagePool::Recycle(*field.recordType, std::move(field.In<Ref<Object>>(record)));
        return;
    }
    // A copy, since a running loop may still hold the list's own storage.
    List<Ref<Object>> old = field.In<List<Ref<Object>>>(record);
    field.In<List<Ref<Object>>>(record).Clear();
    for (Ref<Object>& box : old) {
        MessagePool::Recycle(*field.recordType, std::move(box));
    }
}

void Reset(const RecordType& type, void* record) {
    for (const RecordField& field : type.Fields()) {
        VisitKind(field.kind, [&]<class V>() { ResetField<V>(field, record); });
    }
}

Ref<Object> BlankRecord(const RecordType& type) {
    Ref<Object> box = MessagePool::TakeIdle(type);
    if (!box) {
        return type.Create();
    }
    Reset(type, RecordType::DataOf(box.Get()));
    return box;
}

// A bad byte becomes the replacement character, so that the rest of the client can trust its texts.
std::string ValidText(std::string_view bytes) {
    const bool plain = std::ranges::all_of(bytes, [](unsigned char byte) { return byte < 0x80; });
    return plain || Utf8::IsValid(bytes) ? std::string(bytes) : Utf8::Encode(Utf8::Decode(bytes));
}

void ReadFields(const RecordType& type, void* record, Input input, int depth);

template <class V>
V ReadValue(const RecordField& field, Input& input, int depth) {
    if constexpr (std::is_integral_v<V>) {
        return static_cast<V>(input.Varint());
    } else if constexpr (std::is_same_v<V, float>) {
        float value = 0;
        std::memcpy(&value, input.Take(sizeof value).data(), sizeof value);
        return value;
    } else if constexpr (std::is_same_v<V, std::string>) {
        const std::string_view bytes = input.Delimited();
        return field.kind == FieldKind::Text ? ValidText(bytes) : std::string(bytes);
    } else {
        const Input nested(input.Delimited());
        Ref<Object> box = BlankRecord(*field.recordType);
        ReadFields(*field.recordType, RecordType::DataOf(box.Get()), nested, Deeper(depth));
        return box;
    }
}

// False, with nothing read, when the field cannot come in this wire type.
template <class V>
bool ReadField(const RecordField& field, void* record, WireType wireType, Input& input, int depth) {
    if (wireType == detail::WireTypeOf<V>) {
        if (field.repeated) {
            field.In<List<V>>(record).Add(ReadValue<V>(field, input, depth));
        } else {
            field.In<V>(record) = ReadValue<V>(field, input, depth);
        }
        return true;
    }
    if (!field.repeated || wireType != WireType::length_delimited) {
        return false;
    }
    for (Input packed(input.Delimited()); !packed.AtEnd();) {
        field.In<List<V>>(record).Add(ReadValue<V>(field, packed, depth));
    }
    return true;
}

const RecordField* FieldNumbered(const RecordType& type, int number) {
    // Most records count their fields from one without a gap.
    const std::size_t usual = number - 1;
    if (usual < type.fieldCount && type.fields[usual].number == number) {
        return &type.fields[usual];
    }
    const std::span<const RecordField> fields = type.Fields();
    const auto found = std::ranges::lower_bound(fields, number, {}, &RecordField::number);
    return found != fields.end() && found->number == number ? &*found : nullptr;
}

void ReadFields(const RecordType& type, void* record, Input input, int depth) {
    while (!input.AtEnd()) {
        const Tag tag = input.NextTag();
        const RecordField* field = FieldNumbered(type, tag.number);
        const auto read = [&]<class V>() {
            return ReadField<V>(*field, record, tag.wireType, input, depth);
        };
        if (!field || !VisitKind(field->kind, read)) {
            Skip(input, tag, depth);
        }
    }
}

void ReadRecord(const RecordType& type, void* record, std::string_view bytes) {
    try {
        ReadFields(type, record, Input(bytes), 0);
    } catch (const protozero::exception&) {
        throw DecodeError(Format("malformed {0}: a number is cut off or too long", type.name));
    } catch (const DecodeError& error) {
        throw DecodeError(Format("malformed {0}: {1}", type.name, error.what()));
    }
}

}  // namespace

void MergeFrom(const RecordType& type, void* record, std::string_view bytes) {
    Reset(type, record);
    ReadRecord(type, record, bytes);
}

AnyMessage Decode(const RecordType& type, std::string_view bytes) {
    AnyMessage message(type, BlankRecord(type));
    ReadRecord(type, message.Data(), bytes);
    return message;
}

List<Ref<Object>> DecodeRows(const RecordType& rowType, std::string_view bytes) {
    const RecordField field{
        .number = 1, .kind = FieldKind::Record, .repeated = true, .recordType = &rowType};
    List<Ref<Object>> rows;
    ReadRecord({.name = rowType.name, .fields = &field, .fieldCount = 1}, &rows, bytes);
    return rows;
}

}  // namespace r47
