// A canvas draws the graphics below it in tree order, and finds those that lie under a point.
#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/render/drawable.h"

namespace r47 {

class Camera;
class CanvasBatches;
class DrawList;
class Graphic;

// A Screen canvas sizes and places itself to fill its camera's view; a camera that hangs below it
// is moved instead. A World canvas stays where it is put, like any other node.
enum class CanvasMode { Screen, World };

// Only a root canvas's mode, camera and scale count. A nested one is drawn as part of the canvas
// above it unless it overrides the sorting; then it is batched apart, and masks above it end there.
// Disabling a canvas hides everything below it.
// Final, so that its own type tells a canvas among a node's components (`Canvas::On`).
class Canvas final : public Drawable {
public:
    Canvas();
    ~Canvas() override;

    // The outermost canvas at or above a node; null when there is none.
    static Handle<Canvas> RootOf(const Handle<Node>& node);
    Handle<Canvas> RootCanvas() const { return RootOf(node()); }

    CanvasMode Mode() const { return mode_; }
    void SetMode(CanvasMode mode);

    // A Screen canvas without a camera is not drawn, and its world units are the screen's pixels.
    // A World canvas is drawn by all cameras that see its layer, and hit through this or the main.
    const Handle<Camera>& camera() const { return camera_; }
    void SetCamera(Handle<Camera> camera);
    // The camera through which points on the screen reach this canvas, nested or not.
    Handle<Camera> EventCamera() const;

    // How far in front of its camera a Screen canvas lies.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);

    // Pixels to a canvas unit. On a World canvas it only says how finely text is drawn.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrides);
    // Higher orders are drawn later, among canvases and renderers alike.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Moves what a canvas batched on its own draws, and where it is hit, by so many units of the
    // root canvas (whole pixels on a Screen canvas), with the canvases batched below it, without
    // moving a node or placing a graphic anew: for the many graphics that follow something
    // together, such as labels over a map that pans.
    Vector2 DrawOffset() const { return drawOffset_; }
    void SetDrawOffset(Vector2 offset) { drawOffset_ = offset; }
    // Its batches are drawn by calls of their own, never copied into those of the graphics drawn
    // next to them: for batches that stay while their offset moves them every frame.
    bool DrawnApart() const { return drawnApart_; }
    void SetDrawnApart(bool apart) { drawnApart_ = apart; }
    // An offset as this root canvas draws it.
    Vector2 SnappedOffset(Vector2 offset) const;

    bool IsSeenBy(const Camera& camera) const override;
    // A canvas on the screen is seen by its own camera, whatever its layer.
    bool SeenOnItsLayerOnly() const override { return false; }
    void Submit(RenderQueue& queue) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Regroup(); }
    void OnParentChanged() override { Regroup(); }
    void OnOrderChanged() override { Regroup(); }

private:
    friend class CanvasElement;
    friend class CanvasScaler;
    friend class CanvasSystem;
    friend class DrawList;

    // Has the canvas that lists what is on this node list anew.
    static void Relist(const Handle<Node>& node);
    // The node's first canvas, as GetComponent<Canvas> finds it, for a fraction of its cost: the
    // walks up the tree that every element coming or going makes ask this of each node above.
    static Canvas* On(const Node& node);

    bool IsRoot() const;
    void Regroup();
    void Fit();
    void FaceCamera(Vector2 size);

    CanvasMode mode_ = CanvasMode::Screen;
    Handle<Camera> camera_;
    float planeDistance_ = 100;
    float scaleFactor_ = 1;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    Vector2 drawOffset_{0};
    bool drawnApart_ = false;
    // The canvas above that last came upon this one.
    Handle<Canvas> listedBy_;
    Ref<DrawList> list_;
    Ref<CanvasBatches> batches_;
};

// Scales the root canvas on its node so that it measures the reference resolution along one axis.
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    // 0 matches the width and 1 the height. Left negative, it takes whichever keeps the whole
    // reference area on the screen.
    float matchWidthOrHeight = -1;

    float FactorFor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
};

// Draws the graphics below its node by their draw layers first and by the tree second, and hits
// them in that order too. For copies of a template that overlap one another, such as bars over
// heads: each layer of all of them can then share a draw call. Below a mask the tree's order holds.
class DrawLayers : public CanvasElement {};

// Fades, disables or makes untouchable everything at and below its node.
class CanvasGroup : public CanvasElement {
public:
    // False when a group at or above the node has switched its controls off.
    static bool AllowsInteraction(const Handle<Node>& node);

    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);

private:
    friend class DrawList;

    float alpha_ = 1;
    // Its place among the scopes of the draw list that last listed it.
    int scopeIndex_ = -1;
};

struct GraphicHit {
    Handle<Graphic> graphic;
    // Null on a canvas without one.
    Handle<Camera> camera;
    int sortingOrder = 0;
    Vector3 worldPosition;
};

// Running totals, for tests and benchmarks.
struct CanvasStats {
    int meshesBuilt = 0;
    int graphicsPlaced = 0;
    int canvasesBatched = 0;
    // Where only some graphics had changed, and their batches could be patched.
    int canvasesPatched = 0;
};

namespace Canvases {

// The raycast targets under a point of the screen, the topmost first.
List<GraphicHit> HitTest(Vector2 screenPoint);

// Between the screen and the plane of a node on a canvas, through that canvas's camera.
std::optional<Vector2> ScreenToLocal(const Handle<Node>& node, Vector2 screenPoint);
Vector2 LocalToScreen(const Handle<Node>& node, Vector2 localPoint);
// The box around the node's rectangle, in pixels.
Rect ScreenRect(const Handle<Node>& node);

// Brings the batches of all canvases up to date and counts them. Drawing does this by itself.
int Prepare();
const CanvasStats& Stats();

}  // namespace Canvases
}  // namespace r47
