/*
 * Edits a field deep inside a component, and lists the handles left unbound, by way of the type
 * registry. EditField and Edited take turns going down a path: each takes one name or index off
 * the front, and on the way back the changed value is stored in the level above. UnboundFields and
 * CollectUnbound descend in the same way through records and lists of records.
 */
#include "engine/templates/field_path.h"

namespace r47 {
namespace {

using Kind = ValueType::Kind;

constexpr int MaxIndex = 4096;

std::string_view Head(std::string_view path) { return path.substr(0, path.find('.')); }

std::string_view Tail(std::string_view path) {
    // The last name has no dot after it: for "button" the start would be 7 of 6 characters, which
    // substr refuses, so it is held at the end.
    return path.substr(std::min(Head(path).size() + 1, path.size()));
}

const TypeInfo* RecordOf(const ValueType& type) {
    return type.kind == Kind::Value ? TypeRegistry::Find(type.type) : nullptr;
}

Any Edited(const Any& value, const ValueType& type, std::string_view path, FieldEdit edit) {
    if (path.empty()) {
        return edit(type, value);
    }
    if (RecordOf(type)) {
        EditField(*value.GetObject(), path, edit);
        return value;
    }
    const std::optional<int> index = TryParseInt(Head(path));
    if (type.kind != Kind::List || !index || *index < 0 || *index > MaxIndex) {
        throw KeyError(Format("a {0} has no \"{1}\"", TypeName(type.type), Head(path)));
    }
    List<Any> items = value.AsOr<List<Any>>();
    // Naming index 2 of an empty list adds three items. Records are created at once, so that the
    // rest of the path has an object to go into; other items start null.
    while (!items.HasIndex(*index)) {
        const TypeInfo* record = RecordOf(*type.element);
        items.Add(record ? record->Create() : nullptr);
    }
    items[*index] = Edited(items[*index], *type.element, Tail(path), edit);
    return items;
}

void CollectUnbound(const Any& value, const ValueType& type, const std::string& path,
                    List<std::string>& unbound) {
    if (RecordOf(type)) {
        for (const std::string& inner : UnboundFields(*value.GetObject())) {
            unbound.Add(path + "." + inner);
        }
    } else if (type.kind == Kind::List && RecordOf(*type.element)) {
        const auto items = value.As<List<Any>>();
        for (int i = 0; i < items.Count(); ++i) {
            CollectUnbound(items[i], *type.element, Format("{0}.{1}", path, i), unbound);
        }
    }
}

}  // namespace

const FieldInfo* FirstField(const Object& object, std::string_view path) {
    const TypeInfo* type = TypeRegistry::Of(object);
    return type ? type->FindField(Head(path)) : nullptr;
}

void EditField(Object& object, std::string_view path, FieldEdit edit) {
    const FieldInfo* field = FirstField(object, path);
    if (!field) {
        throw KeyError(Format("{0} has no field {1}", TypeName(typeid(object)), Head(path)));
    }
    field->Set(object, Edited(field->Get(object), *field->type, Tail(path), edit));
}

List<std::string> UnboundFields(Object& object) {
    List<std::string> unbound;
    for (const FieldInfo* field : TypeRegistry::Of(object)->AllFields()) {
        const Any value = field->Get(object);
        // An optional field is still searched, since a record in it may have required handles of
        // its own.
        if (!field->required) {
            CollectUnbound(value, *field->type, field->name, unbound);
        } else if (field->type->kind == Kind::List ? value.As<List<Any>>().IsEmpty() : !value) {
            unbound.Add(field->name);
        }
    }
    return unbound;
}

}  // namespace r47
