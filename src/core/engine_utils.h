// Small operations on nodes, cameras and images.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Camera;
class Image;
class Material;
class Sprite;

namespace EngineUtils {

// A place out of sight for nodes that are being made or destroyed; it survives scene loads.
Handle<Node> TempNode();

// One frame at the target rate; without a limit, the last frame's real length.
float FrameDeltaTime();

// Activates the node at `index` alone, and gives it.
Handle<Node> ShowIndex(const List<Handle<Node>>& list, int index);

// Unlike Destroy, it takes the node from its parent at once.
void DetachAndDestroy(const Handle<Node>& node);
// All children.
void DestroyAll(const Handle<Node>& node, bool immediate = false);

// A copy whose components have woken even if the original, and so the copy, is inactive. `callback`
// sees it active and not yet under `parent`.
Handle<Node> InstantiateEnsureAwake(const Handle<Node>& original, const Handle<Node>& parent,
                                    const Action<Handle<Node>>& callback = nullptr);

void EnableCameraCullMask(const Handle<Camera>& camera, int layer);
void DisableCameraCullMask(const Handle<Camera>& camera, int layer);

// The image turns white with a sprite, and black without.
void SetSpriteAndColor(const Handle<Image>& image, const Ref<Sprite>& sprite);

void SetLayerRecursively(const Handle<Node>& node, int layer);
// An unknown name is logged and changes nothing.
void SetLayerRecursively(const Handle<Node>& node, std::string_view layerName);

// To the parent's pivot, unturned.
void Reset(const Handle<Node>& node, float scale = 1);

// From pixels to fractions of the screen.
Vector3 ToScreenRatio(Vector3 point);

// Replaces a shader that came in a bundle with the built-in one of the same name, if there is one:
// in a material, or in those of the active renderers at and below a node.
void ResetShader(const Ref<Material>& material);
void ResetShader(const Handle<Node>& node);

}  // namespace EngineUtils

namespace ComponentUtil {

// As EngineUtils::Reset, but to the anchors. These, the pivot and the size stay.
void NormalizeRectTransform(const Handle<Node>& node);

}  // namespace ComponentUtil
}  // namespace r47
