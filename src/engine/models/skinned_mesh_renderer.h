// Draws a mesh that bends with the nodes that are its bones.
#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace r47 {

class SkinnedMesh : public Mesh {
public:
    using Mesh::Mesh;

    // For each bone, from the mesh's space to the bone's in the pose that the mesh was made in.
    List<Matrix4> bindPoses;
};

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() : Renderer(Shaders::Lit) {}

    // For each bone, where it now takes the mesh's vertices in this node's space.
    List<Matrix4> BoneMatrices() const;

    void Submit(RenderQueue& queue) override;

    Ref<SkinnedMesh> mesh;
    List<Handle<Node>> bones;

private:
    List<Matrix4> submitted_;
};

}  // namespace r47
