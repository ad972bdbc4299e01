/*
 * Turns a node's transform, material and sorting fields into a draw item, to which the mesh
 * renderer adds its mesh before queueing it if it may be in view.
 */
#include "engine/render/renderer.h"

#include "engine/scene/node.h"

namespace r47 {

R47_COMPONENT(Renderer, Drawable, Fields(sortingLayer, sortingOrder), Properties(SharedMaterial));
R47_COMPONENT(MeshRenderer, Renderer, Fields(mesh));

void Renderer::SetSharedMaterial(Ref<Material> material) {
    material_ = std::move(material);
    // Even after OwnMaterial made a copy, a material set here counts as shared, so the next
    // OwnMaterial copies again.
    ownsMaterial_ = false;
}

Ref<Material> Renderer::OwnMaterial() {
    if (!ownsMaterial_) {
        material_ = New<Material>(material_ ? *material_ : *Material::Default(defaultShader_));
        ownsMaterial_ = true;
    }
    return material_;
}

DrawItem Renderer::NewItem() {
    // Kept in a member because the item holds only a raw pointer to it.
    if (!material_ && !default_) {
        default_ = Material::Default(defaultShader_);
    }
    const Matrix4& world = node()->LocalToWorld();
    return {.transform = world,
            .material = material_ ? material_.Get() : default_.Get(),
            .block = propertyBlock.IsEmpty() ? nullptr : &propertyBlock,
            .sort = {sortingLayer, sortingOrder, world[3]}};
}

void MeshRenderer::Submit(RenderQueue& queue) {
    if (!mesh || node()->IsCollapsed()) {
        return;
    }
    // Baked animation and the shadow reach beyond the mesh's own box.
    const MeshBounds& bounds = mesh->Bounds();
    // The box's diagonal, added on every side: a box of 3 by 4 by 0 grows by 5 each way.
    const float margin = glm::length(bounds.Size());
    DrawItem item = NewItem();
    if (queue.Sees({bounds.min - margin, bounds.max + margin}, item.transform)) {
        item.mesh = mesh.Get();
        queue.Add(item);
    }
}

}  // namespace r47
