/*
 * Draws the tutorial's pointer at a target and waits for the touch that answers it. GuideMask
 * takes a centre in canvas space, puts the hands there and passes a hole to GuideMaskImage, whose
 * mesh is the dimming round that hole with a rim on top. GuideTrail moves its light from Update
 * once a Draw call has set the path, until Hide. GuideOnPointDown polls the input while armed, and
 * HandPointShow joins it to a mask, so that one tap runs the caller's action and puts the hand
 * away. GuideView is loaded on demand and kept in AppState.
 */
#include "game/tutorial/guide_mask.h"

#include <numbers>

#include "catalog/ac_ui.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/tutorial/guide_event.h"
#include "game/tutorial/guide_utils.h"

namespace r47 {

R47_COMPONENT(GuideMaskImage, Graphic, Fields(rimColor, rimWidth));
R47_COMPONENT(GuideMask, Component, Fields(image, handObj), Optional(handObj_1, trail));
R47_COMPONENT(GuideOnPointDown, Component);
R47_COMPONENT(HandPointShow, Component, Fields(mask, point));
R47_COMPONENT(GuideTrail, Component, Fields(trail, speed));
R47_COMPONENT(GuideView, Component, Fields(mask, guideEvent, guidePointDown, handPoint));

namespace {

// Shared by the corner fans and the ring, so that their vertices fall on the same angles and the
// rim meets the dimming without gaps.
constexpr int CircleSegmentsPerQuarter = 16;

// From the root canvas's space to a node's own.
Vector2 CanvasToLocal(const Handle<Node>& node, Vector2 canvasPoint) {
    // Goes by way of world space, which takes in the offset and scale of the nodes between.
    // Without a canvas the point comes back unchanged.
    const Handle<Node> canvas = GuideUtils::CanvasNode();
    if (!canvas) {
        return canvasPoint;
    }
    const Vector3 local = node->InverseTransformPoint(canvas->TransformPoint({canvasPoint, 0}));
    return {local.x, local.y};
}

void AddBand(GraphicMesh& mesh, Vector2 min, Vector2 max, Color color) {
    // An empty or inverted band adds nothing, so callers need not check whether a hole touches an
    // edge.
    if (max.x > min.x && max.y > min.y) {
        mesh.AddRect(Rect::FromCorners(min, max), color);
    }
}

// Everything of `outer` outside the rectangle `hole`.
void AddAround(GraphicMesh& mesh, const Rect& outer, Vector2 holeMin, Vector2 holeMax,
               Color color) {
    const Vector2 lo = outer.Min();
    const Vector2 hi = outer.Max();
    // Two full-width bands lie below and above the hole, and two shorter ones fill its left and
    // right. Clamping keeps them inside `outer`: with x from -100 to 100 and a hole from 80 to
    // 120, the left band ends at 80 and the right one would start at 100, so it is dropped.
    const float bottom = std::clamp(holeMin.y, lo.y, hi.y);
    const float top = std::clamp(holeMax.y, lo.y, hi.y);
    AddBand(mesh, lo, {hi.x, bottom}, color);
    AddBand(mesh, {lo.x, top}, hi, color);
    AddBand(mesh, {lo.x, bottom}, {std::clamp(holeMin.x, lo.x, hi.x), top}, color);
    AddBand(mesh, {std::clamp(holeMax.x, lo.x, hi.x), bottom}, {hi.x, top}, color);
}

int AddVertex(GraphicMesh& mesh, Vector2 at, Color color) {
    mesh.vertices.Add({.position = at, .color = color});
    return mesh.vertices.Count() - 1;
}

// Between a circle and its bounding square: a fan from each corner of the square.
void AddCircleCorners(GraphicMesh& mesh, Vector2 centre, float radius, Color color) {
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float from = static_cast<float>(quarter) * std::numbers::pi_v<float> / 2;
        // The corner lies in the same quadrant as the arc that starts at `from`: quarters 0 to 3
        // give (+,+), (-,+), (-,-) and (+,-).
        const Vector2 corner = centre + Vector2(quarter == 0 || quarter == 3 ? radius : -radius,
                                                quarter < 2 ? radius : -radius);
        const int apex = AddVertex(mesh, corner, color);
        int previous = -1;
        for (int i = 0; i <= CircleSegmentsPerQuarter; ++i) {
            const float angle = from + static_cast<float>(i) * std::numbers::pi_v<float> / 2 /
                                           CircleSegmentsPerQuarter;
            const int next =
                AddVertex(mesh, centre + Vector2(std::cos(angle), std::sin(angle)) * radius, color);
            // The first rim vertex has no predecessor, so 17 vertices make 16 triangles in a
            // quarter.
            if (previous >= 0) {
                mesh.AddTriangle(apex, previous, next);
            }
            previous = next;
        }
    }
}

void AddRing(GraphicMesh& mesh, Vector2 centre, float inner, float outer, Color color) {
    constexpr int Segments = CircleSegmentsPerQuarter * 4;
    int firstIn = -1;
    int lastIn = -1;
    int lastOut = -1;
    int firstOut = -1;
    for (int i = 0; i < Segments; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / Segments;
        const Vector2 way{std::cos(angle), std::sin(angle)};
        const int in = AddVertex(mesh, centre + way * inner, color);
        const int out = AddVertex(mesh, centre + way * outer, color);
        if (lastIn >= 0) {
            mesh.AddTriangle(lastIn, lastOut, out);
            mesh.AddTriangle(lastIn, out, in);
        } else {
            firstIn = in;
            firstOut = out;
        }
        lastIn = in;
        lastOut = out;
    }
    // The loop stops one step short of the full turn, so the last pair of vertices is joined to
    // the first here to close the ring.
    mesh.AddTriangle(lastIn, lastOut, firstOut);
    mesh.AddTriangle(lastIn, firstOut, firstIn);
}

}  // namespace

void GuideMaskImage::PopulateMesh(GraphicMesh& mesh) {
    const Rect outer = node()->LocalRect();
    const Color dim = color();
    if (hole_.isCircle && hole_.radius > 0) {
        const Vector2 r(hole_.radius);
        AddAround(mesh, outer, hole_.center - r, hole_.center + r, dim);
        AddCircleCorners(mesh, hole_.center, hole_.radius, dim);
        AddRing(mesh, hole_.center, hole_.radius, hole_.radius + rimWidth, rimColor);
    } else if (!hole_.isCircle && hole_.width > 0 && hole_.height > 0) {
        const Vector2 half(hole_.width / 2, hole_.height / 2);
        AddAround(mesh, outer, hole_.center - half, hole_.center + half, dim);
        const Vector2 w(rimWidth);
        const Vector2 lo = hole_.center - half;
        const Vector2 hi = hole_.center + half;
        // The lower and upper rim bands reach past the hole by the rim's width and so cover the
        // corners, while the side bands span just the hole's height. Nothing overlaps, which would
        // show with a translucent rim colour.
        AddBand(mesh, lo - w, {hi.x + w.x, lo.y}, rimColor);
        AddBand(mesh, {lo.x - w.x, hi.y}, hi + w, rimColor);
        AddBand(mesh, {lo.x - w.x, lo.y}, {lo.x, hi.y}, rimColor);
        AddBand(mesh, {hi.x, lo.y}, {hi.x + w.x, hi.y}, rimColor);
    } else {
        // A circle of radius 0 and a rectangle without width or height both end here, as does a
        // default Hole: all is dimmed and no rim is drawn.
        mesh.AddRect(outer, dim);
    }
}

void GuideMask::ShowHand(Vector2 centre, bool slide) {
    const Handle<Node> shown = slide && handObj_1 ? handObj_1 : handObj;
    for (const Handle<Node>& hand : {handObj, handObj_1}) {
        if (!hand) {
            continue;
        }
        // Without a sliding hand only the pointing one goes.
        hand->SetActive(hand == shown && !(slide && !handObj_1));
        // The hands may hang under different parents, so the point is converted for each one
        // separately. The hidden hand is moved as well.
        const Vector2 local = CanvasToLocal(hand->Parent(), centre);
        hand->SetLocalPosition({local, 0});
    }
}

void GuideMask::DrawCircle(Vector2 centre, float radius, bool slide) {
    ShowHand(centre, slide);
    if (image) {
        // Only the centre is converted. The radius goes over as it is and counts in the image's
        // own units.
        image->SetHole(
            {.center = CanvasToLocal(image->node(), centre), .radius = radius, .isCircle = true});
    }
}

void GuideMask::DrawRectangle(Vector2 centre, float width, float height, bool slide) {
    ShowHand(centre, slide);
    if (image) {
        image->SetHole({.center = CanvasToLocal(image->node(), centre),
                        .isCircle = false,
                        .width = width,
                        .height = height});
    }
}

void GuideMask::DoStart() {
    // After DoStop this does nothing until Resume clears the flag.
    if (!stop) {
        SetActive(true);
    }
}

void GuideMask::DoEnd() {
    SetActive(false);
    if (trail) {
        trail->Hide();
    }
}

void GuideMask::ResetMask() {
    if (trail) {
        trail->Hide();
    }
    for (const Handle<Node>& hand : {handObj, handObj_1}) {
        if (hand) {
            hand->SetActive(false);
        }
    }
    if (image) {
        // An empty hole means full dimming, not a hidden mask; taking the mask off the screen is
        // DoEnd's work.
        image->SetHole({});
    }
}

void GuideMask::DoStop() {
    stop = true;
    ResetMask();
}

void GuideOnPointDown::SetClick(Action<> action) {
    SetActive(true);
    // A later call replaces an action that has not fired yet.
    OnClick = std::move(action);
    canClick = true;
}

void GuideOnPointDown::StopClick() {
    OnClick = nullptr;
    canClick = false;
    SetActive(false);
}

void GuideOnPointDown::ClickEvent() {
    // The action is taken out and the catcher disarmed before the call, so that the action may
    // itself call SetClick for the next touch. Clearing afterwards would wipe out that new action.
    const Action<> action = std::move(OnClick);
    OnClick = nullptr;
    canClick = false;
    SetActive(false);
    if (action) {
        action();
    }
}

void GuideOnPointDown::Update() {
    if (canClick) {
        MobileDeviceOperation();
    }
}

// The mouse with its left button held is finger 0, so this serves the desktop too.
void GuideOnPointDown::MobileDeviceOperation() {
    // Two or more fingers do not count as a tap. Since Moved is accepted beside Began, a finger
    // that was already down when the catcher was armed fires it as soon as it moves.
    if (Input::TouchCount() != 1) {
        return;
    }
    const TouchPhase phase = Input::GetTouch(0).phase;
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
        ClickEvent();
    }
}

void GuideOnPointDown::PCOperation() {
    if (Input::GetMouseButtonDown() || Input::GetMouseButton()) {
        ClickEvent();
    }
}

void HandPointShow::Show(Vector2 centre, Action<> action) {
    SetActive(true);
    if (mask) {
        mask->DoStart();
        // Radius 0 leaves no hole: the whole mask is dimmed and the pointing hand alone marks the
        // place.
        mask->DrawCircle(centre, 0, false);
    }
    if (point) {
        point->SetClick({this, [this, action] {
                             if (action) {
                                 action();
                             }
                             Hide();
                         }});
    }
}

void HandPointShow::ShowUI(const Handle<Node>& target, Action<> action) {
    Show(GuideUtils::GetCenterInCanvas(target), std::move(action));
}

void HandPointShow::ShowWorld(const Handle<Node>& target, Action<> action) {
    const Handle<Camera> camera = Camera::Main();
    // Without a target or a main camera nothing is shown and the action is not called.
    if (!target || !camera) {
        return;
    }
    // The target is projected once, so the hand stays put if the camera or the target moves
    // afterwards.
    const Vector3 screen = camera->WorldToScreenPoint(target->Position());
    Show(GuideUtils::ScreenToCanvasPos({screen.x, screen.y}), std::move(action));
}

void HandPointShow::Hide() {
    if (mask) {
        mask->ResetMask();
        mask->DoEnd();
    }
    SetActive(false);
}

void GuideTrail::DrawCircle(Vector2 centre, float circleRadius) {
    isEffectOn = true;
    isCircle = true;
    const Vector3 own = node()->LocalPosition();
    // The light is placed by local position, so this node's own offset is taken off: a centre of
    // (100, 50) with the node at (20, 10) becomes (80, 40).
    center = centre - Vector2(own.x, own.y);
    radius = circleRadius;
    currentAngle = 0;
    Begin(GetPosByAngle(0));
}

void GuideTrail::DrawRectangle(Vector2 centre, float rectWidth, float rectHeight) {
    isEffectOn = true;
    isCircle = false;
    const Vector3 own = node()->LocalPosition();
    center = centre - Vector2(own.x, own.y);
    width = rectWidth;
    height = rectHeight;
    length = 2 * width + 2 * height;
    leftTop = centre + Vector2(-width / 2, height / 2);
    leftBottom = centre + Vector2(-width / 2, -height / 2);
    rightTop = centre + Vector2(width / 2, height / 2);
    rightBottom = centre + Vector2(width / 2, -height / 2);
    direct = RectDirect::Right;
    Begin(leftTop);
}

void GuideTrail::Begin(Vector2 start) {
    if (trail) {
        trail->SetActive(false);
    }
    SetTrailPos(start);
    // The light is off while it jumps to its start and comes on a frame later, so the jump is not
    // seen.
    ShowAfterAFrame(++begun_);
}

Task<> GuideTrail::ShowAfterAFrame(int begun) {
    co_await Wait::NextFrame(node());
    // The number tells a stale wait from the current one. If the path is drawn again within the
    // frame, `begun_` has moved on and the earlier wait does nothing; after Hide, `isEffectOn`
    // stops it.
    if (trail && isEffectOn && begun == begun_) {
        trail->SetActive(true);
    }
}

void GuideTrail::Hide() {
    if (trail) {
        trail->SetActive(false);
    }
    isEffectOn = false;
}

Vector2 GuideTrail::GetPosByAngle(float angle) const {
    const float turn = angle * std::numbers::pi_v<float> / 180;
    // (0, 1) turned counterclockwise.
    return Vector2(-std::sin(turn), std::cos(turn)) * radius + center;
}

Vector2 GuideTrail::Position() const {
    const Vector3 at = trail ? trail->LocalPosition() : Vector3(0);
    return {at.x, at.y};
}

void GuideTrail::SetTrailPos(Vector2 position) {
    if (trail) {
        trail->SetLocalPosition({position, 0});
    }
}

void GuideTrail::Update() {
    if (isEffectOn) {
        Advance(Time::DeltaTime());
    }
}

void GuideTrail::Advance(float seconds) {
    // A speed of zero or less holds the light still and keeps the divisions below from dividing by
    // zero.
    if (speed <= 0) {
        return;
    }
    if (isCircle) {
        // Falling angles run clockwise from the top. With `speed` 3, half a second adds -60
        // degrees, which puts the light up and to the right of the centre.
        currentAngle += -360 / speed * seconds;
        SetTrailPos(GetPosByAngle(currentAngle));
        return;
    }
    // The perimeter is spread over `speed` seconds: 200 by 100 gives a length of 600, so at
    // `speed` 3 the light covers 200 units a second.
    const float step = length / speed * seconds;
    switch (direct) {
    case RectDirect::Right:
        MoveRight(step);
        break;
    case RectDirect::Down:
        MoveDown(step);
        break;
    case RectDirect::Left:
        MoveLeft(step);
        break;
    case RectDirect::Up:
        MoveUp(step);
        break;
    }
}

void GuideTrail::MoveAlong(int axis, float sign, float end, RectDirect next, float step) {
    Vector2 at = Position();
    at[axis] += sign * step;
    if (sign > 0 ? at[axis] >= end : at[axis] <= end) {
        // What is left of the step is dropped at the corner: from 95 with a step of 10 and an end
        // of 100, the light stands at 100 and turns on the next frame. It thus keeps to the edges,
        // though a lap can take slightly longer than `speed`.
        at[axis] = end;
        direct = next;
    }
    SetTrailPos(at);
}

// The four moves chain Right, Down, Left, Up and back to Right, each ending at the coordinate of
// the corner ahead.
void GuideTrail::MoveRight(float step) { MoveAlong(0, 1, rightTop.x, RectDirect::Down, step); }

void GuideTrail::MoveDown(float step) { MoveAlong(1, -1, rightBottom.y, RectDirect::Left, step); }

void GuideTrail::MoveLeft(float step) { MoveAlong(0, -1, leftBottom.x, RectDirect::Up, step); }

void GuideTrail::MoveUp(float step) { MoveAlong(1, 1, leftTop.y, RectDirect::Right, step); }

Handle<GuideView> GuideView::Instance() {
    // This is a reference into AppState, so the assignment below stores the view for later calls.
    // If the canvas or the template is missing it stays null, and the next call tries again.
    Handle<GuideView>& view = AppState<Handle<GuideView>>();
    if (!view) {
        const Handle<Node> canvas = GuideUtils::CanvasNode();
        if (!canvas) {
            return nullptr;
        }
        const Handle<Node> made = AC_UI::GetAssetFromUI<Node>("GuideView", canvas);
        view = made ? made->GetComponent<GuideView>() : nullptr;
    }
    return view;
}

}  // namespace r47
