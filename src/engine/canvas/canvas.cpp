/*
 * Sizes canvases to the view they fill and hands their batches to the render queue. Changes of
 * mode, camera, distance or scale lead to Fit, which works out the scale factor first, then the
 * size, and then places the node or its camera. Changes in the tree or the sorting lead to
 * Regroup, which only marks draw lists as stale. Submit later gets the sheets from the
 * CanvasSystem and adds one draw item for each batch.
 */
#include "engine/canvas/canvas.h"

#include <typeinfo>

#include "engine/canvas/canvas_batches.h"
#include "engine/canvas/canvas_system.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"

namespace r47 {

R47_ENUM(CanvasMode, Screen, World);
R47_COMPONENT(Canvas, Component,
              Properties(Mode, PlaneDistance, ScaleFactor, OverrideSorting, SortingOrder),
              Property(camera, SetCamera));
R47_COMPONENT(CanvasScaler, Component, Fields(referenceResolution, matchWidthOrHeight));
R47_COMPONENT(CanvasGroup, Component, Fields(interactable, blocksRaycasts), Properties(Alpha));
R47_COMPONENT(DrawLayers, Component);

namespace {

constexpr float MinScaleFactor = 0.001F;

// The height seen at a distance; an orthographic size is half of it already. At distance 100 with
// a field of view of 60 degrees it is 2 * 100 * tan(30°), about 115.5.
float ViewHeight(const Camera& camera, float distance) {
    return 2 * (camera.orthographic ? camera.orthographicSize
                                    : distance * std::tan(camera.fieldOfView * DegToRad / 2));
}

}  // namespace

Canvas::Canvas() : list_(New<DrawList>()), batches_(New<CanvasBatches>()) {}
Canvas::~Canvas() = default;

Handle<Canvas> Canvas::RootOf(const Handle<Node>& node) {
    // Climbs to the top without stopping at the first canvas, so the last one found is the
    // outermost.
    Canvas* root = nullptr;
    for (Handle<Node> at = node; at; at = at->Parent()) {
        if (Canvas* canvas = On(*at)) {
            root = canvas;
        }
    }
    return root;
}

// By the type's own record, of which the program holds one, Canvas having its virtual functions
// here: comparing records by value compares their names whenever the types differ, which is for
// nearly every component on the way to the root.
Canvas* Canvas::On(const Node& node) {
    const std::type_info& canvas = typeid(Canvas);
    for (const Ref<Component>& component : node.Components().Span()) {
        Component& held = *component;
        if (&typeid(held) == &canvas) {
            return static_cast<Canvas*>(&held);
        }
    }
    return nullptr;
}

// One that is meant to be nested must not take over the screen while it waits outside any canvas.
bool Canvas::IsRoot() const {
    const bool meantNested = overrideSorting_ && !camera_ && mode_ == CanvasMode::Screen;
    return !meantNested && !RootOf(node()->Parent());
}

void Canvas::SetMode(CanvasMode mode) {
    mode_ = mode;
    Fit();
}

void Canvas::SetCamera(Handle<Camera> camera) {
    camera_ = std::move(camera);
    Fit();
}

Handle<Camera> Canvas::EventCamera() const {
    const Handle<Canvas> root = RootCanvas();
    // Null for a Screen canvas without a camera, whose points are pixels already; a World canvas
    // falls back to the main camera.
    return root->camera_ || root->mode_ == CanvasMode::Screen ? root->camera_ : Camera::Main();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    Fit();
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = std::max(MinScaleFactor, factor);
    Fit();
}

void Canvas::SetOverrideSorting(bool overrides) {
    if (std::exchange(overrideSorting_, overrides) != overrides && node()) {
        Regroup();
    }
}

bool Canvas::IsSeenBy(const Camera& camera) const {
    const bool seen = mode_ == CanvasMode::Screen ? camera_ == &camera : Drawable::IsSeenBy(camera);
    return seen && IsRoot();
}

void Canvas::Submit(RenderQueue& queue) {
    const Ref<Material> plain = Material::Default(Shaders::UI);
    const Matrix4 transform = node()->LocalToWorld();
    DrawItem item{.transform = transform, .sort = {.position = node()->Position()}};
    for (const CanvasSystem::Sheet& sheet : CanvasSystem::BatchedSheetsOf(*this)) {
        item.sort.order = sheet.canvas->sortingOrder_;
        item.alone = sheet.canvas->drawnApart_;
        const Vector2 offset = SnappedOffset(sheet.offset);
        // The offset is in canvas units, so it goes along the canvas's own axes: at a scale of 2,
        // an offset of 3 moves the sheet 6 world units, and a turned canvas moves it within its
        // plane.
        item.transform[3] = transform[3] + transform[0] * offset.x + transform[1] * offset.y;
        for (const CanvasBatches::Batch& batch : sheet.batches->Batches()) {
            item.vertices = batch.vertices;
            item.indices = batch.indices;
            item.copies = batch.copies;
            item.material = (batch.material ? batch.material : plain).Get();
            item.texture = batch.texture.Get();
            item.stencil = batch.stencil;
            queue.Add(item);
        }
    }
}

// Glyphs are placed on whole pixels, and stay there.
Vector2 Canvas::SnappedOffset(Vector2 offset) const {
    if (mode_ != CanvasMode::Screen || offset == Vector2(0)) {
        return offset;
    }
    // Rounded in pixels and turned back into units: at a scale factor of 1.5, an offset of 3.2 is
    // 4.8 pixels, drawn as 5, or 3.33 units.
    return glm::round(offset * scaleFactor_) / scaleFactor_;
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    AppState<CanvasSystem>().Add(*this);
    Regroup();
    Fit();
}

void Canvas::OnDisable() {
    Drawable::OnDisable();
    AppState<CanvasSystem>().Remove(*this);
    Regroup();
    // Its batches hold the textures that it drew, a hidden window's model views among them: it
    // batches anew when it is enabled again, as the regrouping asks anyway.
    batches_ = New<CanvasBatches>();
}

void Canvas::Relist(const Handle<Node>& node) {
    Canvas* owner = nullptr;
    // Stops at the first canvas that overrides the sorting, as that one keeps a list of its own.
    // Others are passed over, for their graphics are listed by a canvas further up; without any
    // override the outermost is the owner.
    for (Handle<Node> at = node; at && !(owner && owner->overrideSorting_); at = at->Parent()) {
        if (Canvas* canvas = On(*at)) {
            owner = canvas;
        }
    }
    if (owner) {
        owner->list_->Invalidate();
    }
}

// After a move the canvas that listed this one may no longer be above it, so that one is told as
// well as the new owner.
void Canvas::Regroup() {
    list_->Invalidate();
    if (listedBy_) {
        listedBy_->list_->Invalidate();
    }
    Relist(node()->Parent());
}

void Canvas::Fit() {
    if (mode_ != CanvasMode::Screen || !IsActiveAndEnabled() || !IsRoot()) {
        return;
    }
    // At least one pixel each way, so that a minimised window cannot lead to a size of zero and a
    // division by it in FaceCamera.
    const Vector2 pixels = glm::max(camera_ ? camera_->PixelSize() : Vector2(Screen::Size()), 1.0F);
    // An enabled scaler replaces any factor set by hand. For a reference of 1280 by 720, a screen
    // of 1920 by 1080 gives 1.5, and the size below comes out as 1280 by 720.
    if (const auto scaler = node()->GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        scaleFactor_ = std::max(MinScaleFactor, scaler->FactorFor(pixels));
    }
    const Vector2 size = pixels / scaleFactor_;
    node()->SetPivot(Vector2(0.5F));
    node()->SetSize(size);
    if (camera_) {
        FaceCamera(size);
        return;
    }
    node()->SetLocalScale(scaleFactor_);
    // The pivot is the centre, so half the pixels puts the lower corner at the origin.
    node()->SetPosition({pixels / 2.0F, 0});
}

void Canvas::FaceCamera(Vector2 size) {
    const Handle<Node>& eye = camera_->node();
    // Scales the canvas's height to the view's height at the plane: 115.5 over 720 units is about
    // 0.16.
    const float scale = ViewHeight(*camera_, planeDistance_) / size.y;
    node()->SetLocalScale(scale);
    // Moving the canvas would carry a camera below it along and never close the gap, so there the
    // camera moves. When both share one node neither can be placed against the other.
    if (!eye->IsChildOf(node())) {
        node()->SetRotation(eye->Rotation());
        node()->SetPosition(eye->Position() + eye->Forward() * planeDistance_);
    } else if (eye != node()) {
        eye->SetPosition(node()->Position() - node()->Forward() * planeDistance_);
    }
}

float CanvasScaler::FactorFor(Vector2 screenSize) const {
    const Vector2 ratio = screenSize / glm::max(referenceResolution, 1.0F);
    // The smaller ratio keeps both axes in view: ratios of 1.5 and 2 give 1.5.
    if (matchWidthOrHeight < 0) {
        return std::min(ratio.x, ratio.y);
    }
    const float match = Clamp01(matchWidthOrHeight);
    // Blends by powers, so that doubling one axis and halving the other cancel out at 0.5: ratios
    // of 2 and 0.5 give 1.
    return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
}

void CanvasScaler::OnEnable() {
    if (const Handle<Canvas> canvas = node()->GetComponent<Canvas>()) {
        canvas->Fit();
    }
}

bool CanvasGroup::AllowsInteraction(const Handle<Node>& node) {
    for (Handle<Node> at = node; at; at = at->Parent()) {
        const Handle<CanvasGroup> group = at->GetComponent<CanvasGroup>();
        // One enabled group that is switched off decides, at whatever height; a group further down
        // cannot allow it again.
        if (group && group->Enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

void CanvasGroup::SetAlpha(float alpha) {
    if (Change(alpha_, Clamp01(alpha))) {
        NotifyLooks(*this);
    }
}

}  // namespace r47
