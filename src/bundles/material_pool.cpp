/*
 * Finds or makes the material for a look and sets it on a renderer or graphic; what differs
 * between renderers goes into a property block.
 */
#include "bundles/material_pool.h"

#include "engine/render/material.h"

namespace r47 {

void MaterialPool::Apply(const Handle<Renderer>& renderer,
                         const Ref<IMaterialProperties>& properties) {
    renderer->SetSharedMaterial(MaterialFor(properties));
    if (properties->UsePropertyBlock()) {
        properties->UpdatePropertyBlock(block_);
        renderer->propertyBlock = block_;
    }
}

void MaterialPool::Apply(const Handle<Graphic>& graphic,
                         const Ref<IMaterialProperties>& properties) {
    graphic->SetMaterial(MaterialFor(properties));
    if (properties->UsePropertyBlock()) {
        throw Error("property blocks are not implemented for graphics");
    }
}

Ref<Material> MaterialPool::MaterialFor(const Ref<IMaterialProperties>& properties) {
    // Searched one by one, because CheckMaterial decides what matches, not equality of the keys.
    for (const auto& [look, material] : materials_) {
        if (look->CheckMaterial(*properties)) {
            return material;
        }
    }
    // Numbered by the count before insertion: the first is MatPool_0, and numbering restarts after
    // Clear.
    Ref<Material> material = properties->MakeMaterial(Format("MatPool_{0}", Count()));
    materials_.Set(properties, material);
    return material;
}

}  // namespace r47
