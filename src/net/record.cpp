/*
 * Collects the record types that static initialisers register, and finds them again by the C++
 * type of the box around a record. It also looks up fields by name and takes new boxes into
 * references.
 */
#include "net/record.h"

#include <typeindex>

#include "base/dict.h"
#include "base/type_registry.h"

namespace r47 {
namespace {

List<const RecordType*>& RegisteredTypes() {
    // Never freed, like the type registry: it is filled by static initialisers.
    static auto* types = new List<const RecordType*>;
    return *types;
}

Dict<std::type_index, const RecordType*> IndexByBox() {
    Dict<std::type_index, const RecordType*> index;
    for (const RecordType* type : RecordType::All()) {
        index.Add(*type->boxType, type);
    }
    return index;
}

// Sets the pointer of Ref directly, without adding to the count, so the count that the new box
// starts with becomes this reference's own.
class AdoptedBox : public Ref<Object> {
public:
    explicit AdoptedBox(Object* box) { object_ = box; }
};

}  // namespace

const List<const RecordType*>& RecordType::All() { return RegisteredTypes(); }

const RecordType* RecordType::Of(const Object& object) {
    // Built on the first call and then kept, so a type registered after that call would not be
    // found.
    static const auto index = IndexByBox();
    return index.GetOr(typeid(object));
}

const RecordField* RecordType::FindField(std::string_view fieldName) const {
    for (const RecordField& field : Fields()) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

const RecordType& AnyMessage::Type() const {
    // The box decides, not type_: a message made from a null Ref has a type but no record.
    if (!box_) {
        throw NullError("there is no message");
    }
    return *type_;
}

std::string AnyMessage::ToString() const { return box_ ? Dump(*this) : "null"; }

bool detail::RegisterEnum(const char* name, const std::type_info& type,
                          std::span<const EnumValue> values) {
    EnumInfo info{name, &type, {}};
    for (const EnumValue& value : values) {
        info.entries.Add({value.name, value.value});
    }
    return TypeRegistry::Register(std::move(info));
}

bool detail::RegisterRecords(std::span<const RecordType* const> types) {
    RegisteredTypes().AddRange(List<const RecordType*>(types));
    return true;
}

Ref<Object> detail::AdoptBox(Object* box) { return AdoptedBox(box); }

}  // namespace r47
