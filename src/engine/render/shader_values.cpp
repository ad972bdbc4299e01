#include "engine/render/shader_values.h"

#include <mutex>

namespace r47 {
namespace {

// It only grows, and is the same for every run: constants hold its numbers.
struct Names {
    std::mutex mutex;
    Dict<std::string, int> ids;
    List<std::string> texts;
};

Names& TheNames() {
    static Names names;
    return names;
}

struct Globals {
    ShaderSettings settings;
};

}  // namespace

int PropertyId::Intern(std::string_view name) {
    Names& names = TheNames();
    const std::scoped_lock lock(names.mutex);
    if (names.ids.TryAdd(name, names.texts.Count())) {
        names.texts.Add(std::string(name));
    }
    return names.ids[name];
}

std::string PropertyId::Name() const {
    const std::scoped_lock lock(TheNames().mutex);
    return TheNames().texts[id_];
}

void PropertyBlock::SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }

void PropertyBlock::SetVector(PropertyId id, const Vector4& value) { Set({id, value, nullptr}); }

void PropertyBlock::SetColor(PropertyId id, const Color& value) {
    SetVector(id, {value.r, value.g, value.b, value.a});
}

void PropertyBlock::SetTexture(PropertyId id, Ref<Texture> value) {
    Set({id, {}, std::move(value)});
}

float PropertyBlock::GetFloat(PropertyId id) const { return GetVector(id).x; }

Vector4 PropertyBlock::GetVector(PropertyId id) const {
    const ShaderValue* value = FindOrDefault(id);
    return value ? value->numbers : Vector4();
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vector4 numbers = GetVector(id);
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

Ref<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const ShaderValue* value = Find(id);
    return value ? value->texture : nullptr;
}

const ShaderValue* PropertyBlock::Find(PropertyId id) const {
    for (const ShaderValue& value : values_.Span()) {
        if (value.id == id) {
            return &value;
        }
    }
    return nullptr;
}

void PropertyBlock::Set(ShaderValue value) {
    const int index = values_.FindIndex([&](const ShaderValue& old) { return old.id == value.id; });
    if (index < 0) {
        values_.Add(std::move(value));
    } else {
        values_[index] = std::move(value);
    }
}

const ShaderValue* PropertyBlock::FindOrDefault(PropertyId id) const {
    const ShaderValue* value = Find(id);
    return value ? value : FindDefault(id);
}

void ShaderSettings::SetKeyword(PropertyId keyword, bool enabled) {
    keywords_.Remove(keyword);
    if (enabled) {
        keywords_.Add(keyword);
    }
}

ShaderSettings& ShaderGlobals() { return AppState<Globals>().settings; }

}  // namespace r47
