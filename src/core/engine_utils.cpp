#include "core/engine_utils.h"

#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

struct Parking {
    Handle<Node> node;
};

int MaskOf(int layer) { return 1 << (layer & (Layers::Count - 1)); }

}  // namespace

namespace EngineUtils {

Handle<Node> TempNode() {
    Handle<Node>& node = AppState<Parking>().node;
    if (!node) {
        node = Node::Create("[TempNode]");
        node->SetPosition({-1000, 0, 0});
        Scenes::KeepAcrossLoads(node);
    }
    return node;
}

float FrameDeltaTime() {
    const int rate = Time::TargetFrameRate();
    return rate > 0 ? 1 / static_cast<float>(rate) : Time::UnscaledDeltaTime();
}

Handle<Node> ShowIndex(const List<Handle<Node>>& list, int index) {
    for (int i = 0; i < list.Count(); ++i) {
        if (const Handle<Node> node = list[i]) {
            node->SetActive(i == index);
        }
    }
    return list[index];
}

void DetachAndDestroy(const Handle<Node>& node) {
    node->SetParent(TempNode(), true);
    Destroy(node);
}

void DestroyAll(const Handle<Node>& node, bool immediate) {
    for (const Handle<Node> child : node->Children()) {
        immediate ? DestroyImmediate(child) : Destroy(child);
    }
}

Handle<Node> InstantiateEnsureAwake(const Handle<Node>& original, const Handle<Node>& parent,
                                    const Action<Handle<Node>>& callback) {
    const Handle<Node> copy = Instantiate(original, TempNode());
    const bool storedInactive = !original->ActiveSelf();
    if (storedInactive) {
        copy->SetActive(true);
    }
    callback(copy);
    if (storedInactive) {
        copy->SetActive(false);
    }
    copy->SetParent(parent);
    return copy;
}

void EnableCameraCullMask(const Handle<Camera>& camera, int layer) {
    camera->cullingMask |= MaskOf(layer);
}

void DisableCameraCullMask(const Handle<Camera>& camera, int layer) {
    camera->cullingMask &= ~MaskOf(layer);
}

void SetSpriteAndColor(const Handle<Image>& image, const Ref<Sprite>& sprite) {
    image->SetSprite(sprite);
    image->SetColor(sprite ? Colors::White : Colors::Black);
}

void SetLayerRecursively(const Handle<Node>& node, int layer) {
    for (const Handle<Node>& each : node->Subtree()) {
        each->SetLayer(layer);
    }
}

void SetLayerRecursively(const Handle<Node>& node, std::string_view layerName) {
    if (const std::optional<int> layer = Layers::Find(layerName)) {
        SetLayerRecursively(node, *layer);
    } else {
        Log::Error("there is no layer named {0}", layerName);
    }
}

void Reset(const Handle<Node>& node, float scale) {
    node->SetLocalPosition(Vector3(0));
    node->SetLocalRotation(Quaternion());
    node->SetLocalScale(scale);
}

Vector3 ToScreenRatio(Vector3 point) { return {Vector2(point) / Vector2(Screen::Size()), 0}; }

void ResetShader(const Ref<Material>& material) {
    if (const Ref<Shader> builtIn = material ? Shader::Find(material->shader()->name) : nullptr) {
        material->SetShader(builtIn);
    }
}

void ResetShader(const Handle<Node>& node) {
    for (const Handle<Renderer>& renderer : node->GetComponentsInChildren<Renderer>()) {
        ResetShader(renderer->SharedMaterial());
    }
}

}  // namespace EngineUtils

void ComponentUtil::NormalizeRectTransform(const Handle<Node>& node) {
    node->SetAnchoredPosition(Vector2(0));
    node->SetLocalScale(1);
    node->SetLocalRotation(Quaternion());
}

}  // namespace r47
