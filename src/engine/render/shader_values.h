// The named values that shaders read. A shader takes each from the renderer's property block, else
// from the material, else from the globals, else from its own default.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/list.h"
#include "engine/render/texture.h"

namespace r47 {

// The name of a shader property or keyword, as a number. A text converts to it; keep a constant
// where one is used every frame.
class PropertyId {
public:
    PropertyId(const std::convertible_to<std::string_view> auto& name) : id_(Intern(name)) {}

    std::string Name() const;
    // The order in which the names were first met.
    auto operator<=>(const PropertyId&) const = default;
    // One of 64, for a quick test of whether a set holds it.
    std::uint64_t Bit() const { return std::uint64_t{1} << (id_ & 63); }

private:
    static int Intern(std::string_view name);

    int id_;
};

// A float, a vector and a colour are all stored as four numbers.
struct ShaderValue {
    bool operator==(const ShaderValue&) const = default;

    PropertyId id;
    Vector4 numbers;
    Ref<Texture> texture;
};

class PropertyBlock {
public:
    PropertyBlock() = default;
    PropertyBlock(const PropertyBlock&) = default;
    PropertyBlock& operator=(const PropertyBlock&) = default;
    virtual ~PropertyBlock() = default;

    void SetFloat(PropertyId id, float value);
    void SetVector(PropertyId id, const Vector4& value);
    void SetColor(PropertyId id, const Color& value);
    void SetTexture(PropertyId id, Ref<Texture> value);

    // These give zero or nothing for a value that is not there.
    float GetFloat(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Ref<Texture> GetTexture(PropertyId id) const;

    // Only what was set here, without defaults; null for anything else. A search by halves, after
    // a test of one bit that most names that are not here fail.
    const ShaderValue* Find(PropertyId id) const;
    // In the order of their names.
    const List<ShaderValue>& Values() const { return values_; }
    bool IsEmpty() const { return values_.IsEmpty(); }
    void Clear() {
        values_.Clear();
        bits_ = 0;
    }

protected:
    virtual const ShaderValue* FindDefault(PropertyId) const { return nullptr; }

private:
    void Set(ShaderValue value);
    const ShaderValue* FindOrDefault(PropertyId id) const;
    // Where the name stands or would stand in the values.
    int PlaceOf(PropertyId id) const;

    List<ShaderValue> values_;
    // The bits of the names that stand here.
    std::uint64_t bits_ = 0;
};

// Values together with keywords, which choose between the variants of a shader.
class ShaderSettings : public PropertyBlock {
public:
    void SetKeyword(PropertyId keyword, bool enabled);
    void EnableKeyword(PropertyId keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(PropertyId keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(PropertyId keyword) const { return keywords_.Contains(keyword); }

private:
    List<PropertyId> keywords_;
};

// What every shader sees: `ShaderGlobals().SetFloat("_AnimGlobalTime", now)`.
ShaderSettings& ShaderGlobals();

}  // namespace r47
