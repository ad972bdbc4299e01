/*
 * Turns a model's flat list of parts into node trees and, for crowds, flattens its skinned meshes
 * into one mesh plus a texture of vertex positions per clip. Build makes either the hierarchy from
 * BuildTree or, when `baked` is set, a single node that shows BakedSurface. Baking poses a
 * temporary tree frame by frame and records its skinned vertices. The merged mesh and the recorded
 * positions must list vertices in the same order, so both walk a tree from BuildTree with the same
 * renderer search.
 */
#include "engine/models/model.h"

#include <cstring>

#include "engine/animation/animator.h"

namespace r47 {
namespace {

constexpr float BakedFramesPerSecond = 30;
// Clips longer than 256 / 30, about 8.5 seconds, still get this many steps, so their samples lie
// further apart than 1/30 of a second.
constexpr int MostBakedFrames = 256;

void AddRenderer(const Handle<Node>& node, const Model::Surface& surface,
                 const List<Handle<Node>>& bones) {
    if (bones.IsEmpty()) {
        const Handle<MeshRenderer> renderer = node->AddComponent<MeshRenderer>();
        renderer->mesh = surface.mesh;
        renderer->SetSharedMaterial(surface.material);
        return;
    }
    const Handle<SkinnedMeshRenderer> renderer = node->AddComponent<SkinnedMeshRenderer>();
    renderer->mesh = surface.mesh.As<SkinnedMesh>();
    renderer->bones = bones;
    renderer->SetSharedMaterial(surface.material);
}

// The vertices of all skinned meshes of a tree as it is posed, in the space of its root.
void AppendPositions(Node& root, std::vector<Vector4>& positions) {
    for (const auto& renderer : root.GetComponentsInChildren<SkinnedMeshRenderer>(Search::All)) {
        const List<Matrix4> bones = renderer->BoneMatrices();
        for (const MeshVertex& vertex : renderer->mesh->Vertices()) {
            Vector3 skinned;
            for (int i = 0; i < 4; ++i) {
                // The weights are not normalised here, so four that add up to less than 1 pull the
                // vertex towards the node's origin.
                skinned +=
                    MultiplyPoint(bones[vertex.joints[i]], vertex.position) * vertex.weights[i];
            }
            positions.emplace_back(renderer->node()->TransformPoint(skinned), 1);
        }
    }
}

}  // namespace

R47_COMPONENT(ModelRoot, Component, Optional(model));
R47_COMPONENT(ModelHolder, Component, Optional(instance), Property(model, SetModel));

const Model::Surface& Model::BakedSurface() {
    if (bakedSurface_.mesh) {
        return bakedSurface_;
    }
    const Surface surface{New<Mesh>(), New<Material>(Shader::Find(Shaders::AnimMap))};
    const Ref<Node> tree = BuildTree();
    for (const auto& renderer : tree->GetComponentsInChildren<SkinnedMeshRenderer>(Search::All)) {
        // An empty mesh means that nothing has been appended yet, so the first skinned renderer
        // supplies the texture.
        if (surface.mesh->Vertices().empty()) {
            surface.material->SetMainTexture(renderer->SharedMaterial()->MainTexture());
        }
        surface.mesh->Append(*renderer->mesh, renderer->node()->LocalToWorld());
    }
    if (!controller->states.IsEmpty()) {
        const AnimatorController::State& first = controller->states.First();
        surface.material->SetTexture("_AnimMap", BakedClip(first.name));
        surface.material->SetFloat("_AnimLen", first.clip->length);
    }
    // Stored only now, so that an exception while baking the clip leaves no half-made surface to
    // be returned next time.
    return bakedSurface_ = surface;
}

Ref<Texture> Model::BakedClip(std::string_view clipName) {
    const Ref<AnimationClip> clip = FindClip(clipName);
    if (!clip || bakedClips_.ContainsKey(clipName)) {
        return bakedClips_.GetOr(clipName);
    }
    // A clip of 2.05 seconds needs 61.5 steps, rounded up to 62, and one more row for the end pose
    // makes 63. The lower bound gives at least two rows, so Bake never divides by zero.
    const int frames =
        Clamp(CeilToInt(clip->length * BakedFramesPerSecond), 1, MostBakedFrames) + 1;
    const std::vector<Vector4> positions = Bake(clipName, frames);
    const int vertices = static_cast<int>(positions.size()) / frames;
    if (vertices < 1 || vertices > Bitmap::MaxSide) {
        throw AssetError(
            Format("the model {0} cannot be baked: it has {1} skinned vertices", name, vertices));
    }
    const Ref<Texture> map = New<Texture>(vertices, frames, TextureFormat::Float);
    std::memcpy(map->EditBytes().data(), positions.data(), map->Bytes().size());
    // Once the graphics card has the clip, main memory lets it go, and bakes it again should the
    // card's copy be needed anew.
    map->SetRemake(
        {this, [this, clip = std::string(clipName), frames](std::span<std::uint8_t> bytes) {
             // The same frame count keeps the rows as they were. The clip's name was copied
             // because the caller's view may be gone by the time this runs.
             const std::vector<Vector4> again = Bake(clip, frames);
             std::memcpy(bytes.data(), again.data(),
                         std::min(bytes.size(), again.size() * sizeof(Vector4)));
         }});
    return bakedClips_.Add(clipName, map);
}

std::vector<Vector4> Model::Bake(std::string_view clipName, int frames) const {
    const Ref<Node> tree = BuildTree();
    std::vector<Vector4> positions;
    for (int frame = 0; frame < frames; ++frame) {
        // The times run from 0 to 1 inclusive: of 31 frames, frame 15 is at 0.5 and frame 30 at
        // the end.
        tree->GetComponent<Animator>()->Play(clipName, static_cast<float>(frame) / (frames - 1));
        AppendPositions(*tree, positions);
    }
    return positions;
}

Ref<AnimationClip> Model::FindClip(std::string_view clipName) const {
    const AnimatorController::State* state = controller->FindState(clipName);
    return state ? state->clip : nullptr;
}

Ref<Node> Model::Build() {
    const Ref<Node> root = baked ? Node::CreateDetached(name) : BuildTree();
    if (baked) {
        AddRenderer(root, BakedSurface(), {});
    }
    root->AddComponent<ModelRoot>()->model = this;
    for (const std::string& className : components) {
        if (!TypeRegistry::Find(className)) {
            throw AssetError(
                Format("the model {0} asks for {1}, which is no component", name, className));
        }
        root->AddComponent(className);
    }
    return root;
}

Ref<Node> Model::BuildTree() const {
    const Ref<Node> root = Node::CreateDetached(name);
    List<Handle<Node>> nodes;
    for (const Part& part : parts) {
        // A parent of -1 has no entry in the list, so the node goes under the root. Other parents
        // must already have been made.
        const Handle<Node> node = Node::Create(part.name, nodes.GetOr(part.parent, root));
        node->SetLocalPosition(part.position);
        node->SetLocalRotation(part.rotation);
        node->SetLocalScale(part.scale);
        nodes.Add(node);
    }
    // A second pass, because the bones of a surface may be parts that come later in the list than
    // the part it belongs to.
    for (int i = 0; i < parts.Count(); ++i) {
        for (const Surface& surface : parts[i].surfaces) {
            AddRenderer(nodes[i], surface,
                        parts[i].bones.Select([&](int bone) { return nodes[bone]; }));
        }
    }
    if (!controller->states.IsEmpty()) {
        root->AddComponent<Animator>()->controller = controller;
    }
    return root;
}

void ModelHolder::SetModel(Ref<Model> model) {
    model_ = std::move(model);
    // A clone arrives with its instance in place.
    if (instance && model_ && instance->name == model_->name) {
        return;
    }
    DestroyImmediate(instance);
    if (!model_) {
        return;
    }
    const Ref<Node> made = CloneDetached(model_->Prototype());
    // The check at the top compares names, so the clone must carry exactly the model's name to be
    // recognised.
    made->name = model_->name;
    for (const Handle<Node>& part : made->Subtree()) {
        part->SetLayer(node()->Layer());
    }
    instance = made;
    made->SetParent(node());
}

}  // namespace r47
