// A model is a template that comes from a glTF file. An instance is a root with an Animator, whose
// states are the model's clips, above one node for each of the file's, so bones are found by name.
#pragma once

#include "engine/animation/clip.h"
#include "engine/models/skinned_mesh_renderer.h"
#include "engine/templates/template.h"

namespace r47 {

class Model : public Template {
public:
    struct Surface {
        // A SkinnedMesh if there are bones.
        Ref<Mesh> mesh;
        Ref<Material> material;
    };

    struct Part {
        // Unique among its siblings.
        std::string name;
        // Comes before it in the list; -1 for the root.
        int parent = -1;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1};
        List<Surface> surfaces;
        // Indices of parts.
        List<int> bones;
    };

    // All skinned surfaces as one mesh in the root's space, with the first one's material.
    const Surface& BakedSurface();
    // A clip as the positions of that mesh's vertices, for the shader Shaders::AnimMap. Null for an
    // unknown clip; made on first use.
    Ref<Texture> BakedClip(std::string_view clipName);

    // Null when there is none.
    Ref<AnimationClip> FindClip(std::string_view clipName) const;

    List<Part> parts;
    Ref<AnimatorController> controller = New<AnimatorController>();
    // The classes that the root gets besides.
    List<std::string> components;
    // For crowds: an instance is one node with a MeshRenderer of the baked surface, and no bones.
    bool baked = false;

private:
    Ref<Node> Build() override;
    Ref<Node> BuildTree() const;
    // The positions of the baked surface's vertices in so many frames of the clip, one after
    // another.
    std::vector<Vector4> Bake(std::string_view clipName, int frames) const;

    Surface bakedSurface_;
    Dict<std::string, Ref<Texture>> bakedClips_;
};

// On the root of every instance: leads back to the model and its clips.
class ModelRoot : public Component {
public:
    // Held by the instances only; the prototype belongs to the model and must not hold it in turn.
    Handle<Model> model;

private:
    void Awake() override { held_ = model.Lock(); }

    Ref<Model> held_;
};

// Puts a model into an XML template, as a child of its node: `<ModelHolder model="tent"/>`.
class ModelHolder : public Component {
public:
    const Ref<Model>& model() const { return model_; }
    void SetModel(Ref<Model> model);

    Handle<Node> instance;

private:
    Ref<Model> model_;
};

}  // namespace r47
