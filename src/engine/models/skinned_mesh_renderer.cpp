/*
 * Turns the current pose of the bone nodes into one matrix per bind pose and submits them with the
 * mesh.
 */
#include "engine/models/skinned_mesh_renderer.h"

namespace r47 {

R47_COMPONENT(SkinnedMeshRenderer, Renderer, Optional(mesh, bones));

List<Matrix4> SkinnedMeshRenderer::BoneMatrices() const {
    const Matrix4 toLocal = node()->WorldToLocal();
    List<Matrix4> matrices;
    matrices.Reserve(mesh->bindPoses.Count());
    for (const Matrix4& bindPose : mesh->bindPoses) {
        const Handle<Node> bone = bones.GetOr(matrices.Count());
        // Read from the right: mesh to bone, bone to world, world to this node. A missing bone
        // leaves its vertices where they are.
        matrices.Add(bone ? toLocal * bone->LocalToWorld() * bindPose : Matrix4(1));
    }
    return matrices;
}

void SkinnedMeshRenderer::Submit(RenderQueue& queue) {
    if (!mesh || node()->IsCollapsed()) {
        return;
    }
    // No pose is expected to reach further from the bind pose than the mesh is long.
    const float reach = glm::length(mesh->Bounds().Size());
    if (!queue.Sees({mesh->Bounds().min - reach, mesh->Bounds().max + reach},
                    node()->LocalToWorld())) {
        return;
    }
    // The item holds only a span, so the matrices stay in a member that outlives this call.
    submitted_ = BoneMatrices();
    DrawItem item = NewItem();
    item.mesh = mesh.Get();
    item.bones = submitted_.Span();
    queue.Add(item);
}

}  // namespace r47
