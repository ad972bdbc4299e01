/*
 * Turns names into numbers and keeps the values set under them. The number of a name comes from
 * one table shared by all callers and guarded by a mutex, and a block keeps its values sorted by
 * that number. Setters go through Set and lookups through Find, which both rely on PlaceOf, so the
 * list must stay sorted and the bits must cover what it holds.
 */
#include "engine/render/shader_values.h"

#include <algorithm>
#include <mutex>

namespace r47 {
namespace {

// It only grows, and is the same for every run: constants hold its numbers.
struct Names {
    std::mutex mutex;
    Dict<std::string, int> ids;
    List<std::string> texts;
};

// Built on the first call, so a PropertyId constant in another file can be made during static
// initialisation, whatever the order.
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
    // The new number is the index that the text takes on the next line, so both must grow under
    // one lock: the first name gets 0, the second 1.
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

int PropertyBlock::PlaceOf(PropertyId id) const {
    const std::span<const ShaderValue> values = values_.Span();
    const auto at = std::lower_bound(
        values.begin(), values.end(), id,
        [](const ShaderValue& value, const PropertyId& name) { return value.id < name; });
    return static_cast<int>(at - values.begin());
}

const ShaderValue* PropertyBlock::Find(PropertyId id) const {
    // A clear bit proves that the name is absent, but a set one proves nothing: 3 and 67 share a
    // bit, as 67 & 63 is 3.
    if ((bits_ & id.Bit()) == 0) {
        return nullptr;
    }
    const int place = PlaceOf(id);
    return place < values_.Count() && values_[place].id == id ? &values_[place] : nullptr;
}

// Replaces the whole value, so setting a texture zeroes the numbers under that name, and setting
// numbers drops its texture.
void PropertyBlock::Set(ShaderValue value) {
    const int place = PlaceOf(value.id);
    bits_ |= value.id.Bit();
    if (place < values_.Count() && values_[place].id == value.id) {
        values_[place] = std::move(value);
    } else {
        values_.Insert(place, std::move(value));
    }
}

const ShaderValue* PropertyBlock::FindOrDefault(PropertyId id) const {
    const ShaderValue* value = Find(id);
    return value ? value : FindDefault(id);
}

void ShaderSettings::SetKeyword(PropertyId keyword, bool enabled) {
    // Removing first keeps a keyword that is enabled twice from standing in the list twice.
    keywords_.Remove(keyword);
    if (enabled) {
        keywords_.Add(keyword);
    }
}

ShaderSettings& ShaderGlobals() { return AppState<Globals>().settings; }

}  // namespace r47
