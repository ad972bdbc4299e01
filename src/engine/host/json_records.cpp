#include "engine/host/json_records.h"

#include "engine/assets/asset.h"

namespace r47 {
namespace {

using Kind = ValueType::Kind;

const TypeInfo& RecordType(const ValueType& type) {
    const TypeInfo* record = TypeRegistry::Find(type.type);
    if (!record || (type.kind != Kind::Value && type.kind != Kind::Ref)) {
        throw CastError(Format("{0} is no record, and has no JSON form", TypeName(type.type)));
    }
    return *record;
}

Json JsonFromRecord(const TypeInfo& type, Object& record) {
    Json json = Json::Object();
    for (const FieldInfo* field : type.AllFields()) {
        json.Set(field->name, detail::JsonFromValue(*field->type, field->Get(record)));
    }
    return json;
}

Any CompoundFromJson(const ValueType& type, const Json& json, AssetSource* assets) {
    if (type.kind == Kind::Ref && json.IsNull()) {
        return {};
    }
    if (type.kind == Kind::Ref && json.IsString() && assets) {
        return assets->LoadAsset(json.AsString(), {type.type, type.accepts});
    }
    if (json.IsString() && type.parse) {
        return type.parse(json.AsString());
    }
    return RecordFromJson(RecordType(type), json, assets);
}

}  // namespace

Ref<Object> RecordFromJson(const TypeInfo& type, const Json& json, AssetSource* assets) {
    Ref<Object> record = type.Create();
    for (const auto& [name, member] : json.Members()) {
        const FieldInfo* field = type.FindField(name);
        if (!field || member.IsNull()) {
            continue;
        }
        try {
            field->Set(*record, detail::ValueFromJson(*field->type, member, assets));
        } catch (const Error& error) {
            throw FormatError(Format("{0}: {1}", name, error.what()));
        }
    }
    return record;
}

Json detail::JsonFromValue(const ValueType& type, const Any& value) {
    switch (type.kind) {
    case Kind::Bool:
        return value.As<bool>();
    case Kind::Integer:
    case Kind::Enum:
        return value.As<std::int64_t>();
    case Kind::Real:
        return type.type == typeid(float) ? Json(static_cast<float>(value.As<double>()))
                                          : Json(value.As<double>());
    case Kind::Text:
        return value.As<std::string>();
    case Kind::List:
        return value.As<List<Any>>().Select(
            [&](const Any& item) { return JsonFromValue(*type.element, item); });
    default:
        return value ? JsonFromRecord(RecordType(type), *value.GetObject()) : Json();
    }
}

Any detail::ValueFromJson(const ValueType& type, const Json& json, AssetSource* assets) {
    switch (type.kind) {
    case Kind::Bool:
        return json.AsBool();
    case Kind::Integer:
        return type.type == typeid(int) ? std::int64_t{json.AsInt()} : json.AsLong();
    case Kind::Enum:
        return json.IsString() ? type.parse(json.AsString()) : Any(json.AsLong());
    case Kind::Real:
        return json.AsDouble();
    case Kind::Text:
        return json.AsString();
    case Kind::List:
        return json.Items().Select(
            [&](const Json& item) { return ValueFromJson(*type.element, item, assets); });
    default:
        return CompoundFromJson(type, json, assets);
    }
}

}  // namespace r47
