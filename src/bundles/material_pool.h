// Lets objects that look alike share one material.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/render/renderer.h"

namespace r47 {

// Describes a look.
class IMaterialProperties : public Object {
public:
    // Whether one material can serve both.
    virtual bool CheckMaterial(const IMaterialProperties& other) const = 0;
    virtual Ref<Material> MakeMaterial(const std::string& matName) const = 0;
    // Takes on the material's look, and gives itself.
    virtual Ref<IMaterialProperties> FillWithMaterial(const Ref<Material>& material) = 0;

    // The part of the look that differs from renderer to renderer.
    virtual bool UsePropertyBlock() const = 0;
    virtual void UpdatePropertyBlock(PropertyBlock& block) const = 0;
};

// It keeps the first description of each look, which the caller must then leave unchanged.
class MaterialPool {
public:
    void Apply(const Handle<Renderer>& renderer, const Ref<IMaterialProperties>& properties);
    // A graphic has no property block, so this throws for a look that needs one.
    void Apply(const Handle<Graphic>& graphic, const Ref<IMaterialProperties>& properties);

    int Count() const { return materials_.Count(); }
    // A material that is still in use lasts as long as its users.
    void Clear() { materials_.Clear(); }

private:
    Ref<Material> MaterialFor(const Ref<IMaterialProperties>& properties);

    Dict<Ref<IMaterialProperties>, Ref<Material>> materials_;
    PropertyBlock block_;
};

}  // namespace r47
