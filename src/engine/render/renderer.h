// Renderers show one thing at their node, with a material and a place in the order of drawing.
#pragma once

#include "engine/render/drawable.h"

namespace r47 {

class Renderer : public Drawable {
public:
    // The material it draws with, which others may use too; empty for the renderer's default.
    Ref<Material> SharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<Material> material);
    // A material of its own: the first call replaces the shared one with a copy.
    Ref<Material> OwnMaterial();

    int sortingLayer = 0;
    int sortingOrder = 0;
    // Values for this renderer alone, over those of its material.
    PropertyBlock propertyBlock;

protected:
    // The built-in shader that serves while no material is set.
    explicit Renderer(std::string_view defaultShader) : defaultShader_(defaultShader) {}

    // An item with all but its geometry and texture, placed and sorted at the node.
    DrawItem NewItem();

private:
    std::string_view defaultShader_;
    Ref<Material> default_;
    Ref<Material> material_;
    bool ownsMaterial_ = false;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(Shaders::Lit) {}

    void Submit(RenderQueue& queue) override;

    Ref<Mesh> mesh;
};

}  // namespace r47
