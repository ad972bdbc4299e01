/*
 * Draws the aim of a hero's skill on the field and turns the released aim into a request to the
 * server. HeroSkillExecutor picks a shape from the skill's range and has GameSplatController
 * configure and show it; the shape then follows its origin, the aim's direction or the pointer on
 * each update. OnHolding watches for the release and ends the aim through Do, which hands the
 * shape to the waiting handler. Execute builds the request from that shape and sends it. The
 * controller holds one current shape and one handler at a time, so a new aim replaces the previous
 * one.
 */
#include "game/battle/view/skill_splats.h"

#include <cmath>

#include "app/language_manager.h"
#include "core/common_utils.h"
#include "core/transf_utils.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/time.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/battle_pushes.h"
#include "game/battle/view/gameplay_controller.h"
#include "ui/utils/tips.h"

namespace r47::battle {

R47_COMPONENT(XZRegionDefine, Component, Fields(StartPoint, EndPoint),
              Optional(PlaceHolders, DebugColor));
R47_COMPONENT(Splat, Component);
R47_COMPONENT(Ray, Splat, Fields(Body, Head));
R47_COMPONENT(Circle, Splat, Fields(Content));
R47_COMPONENT(Sector, Splat, Fields(Content, ContentBorder, ContentBorder2),
              Optional(ScaleOffset, Speed, StandDistance));
R47_COMPONENT(FixedCircle, Splat, Fields(Content), Optional(Speed, StandDistance));
R47_COMPONENT(GameSplatController, Component, Fields(FixedCircle, Circle, Ray, Sector));

namespace {

constexpr float MouseRayLength = 300;

float YawOf(const Ref<IIconOperationProvider>& provider) {
    return provider ? TransfUtils::DirToAngle(provider->GetDir()) : 0;
}

// A missing provider counts as out of range, so a shape without one is never valid.
bool ProviderValid(const Ref<IIconOperationProvider>& provider) {
    return provider && !provider->IsOutRange();
}

}  // namespace

// --- the region ---

void XZRegionDefine::Awake() {
    if (!StartPoint || !EndPoint) {
        throw Error("startPoint == null || endPoint == null");
    }
    // The markers keep their places; the region itself is not seen.
    node()->SetActive(false);
}

// Height is ignored and the borders are outside. StartPoint must have the smaller x and z, since
// swapped markers would contain nothing. Between (0, 0) and (10, 20) the point x 5, z 19 is
// inside, and x 10, z 5 is not.
bool XZRegionDefine::Contains(Vector3 pos) const {
    const Vector3 start = StartPoint->Position();
    const Vector3 end = EndPoint->Position();
    return start.x < pos.x && pos.x < end.x && start.z < pos.z && pos.z < end.z;
}

// The corners run around the rectangle, so neighbours in the list share an edge. The two derived
// corners lie at height 0, while the markers' own keep their height.
List<Vector3> XZRegionDefine::GetRegionPoints() const {
    const Vector3 start = StartPoint->Position();
    const Vector3 end = EndPoint->Position();
    return {start, {end.x, 0, start.z}, end, {start.x, 0, end.z}};
}

// --- shapes ---

Vector3 Splat::ResultDir() const { throw Error("ResultDir is not implemented by this shape"); }

Vector3 Splat::ResultPos() const { throw Error("ResultPos is not implemented by this shape"); }

void Splat::ShowOrClose(bool isShow) { node()->SetActive(isShow); }

// The renderers are gathered on first use and kept, so one added under the shape later is not
// coloured or given shader values.
const List<Handle<Renderer>>& Splat::Renderers() {
    if (!renderers_) {
        renderers_ = node()->GetComponentsInChildren<Renderer>(Search::All);
    }
    return *renderers_;
}

// The last colour is remembered, so asking for the same one again leaves the materials alone.
// Changing a material's colour elsewhere would go unnoticed here.
void Splat::SetShaderColor(const Color& color) {
    if (color == curColor_) {
        return;
    }
    curColor_ = color;
    for (const Handle<Renderer>& renderer : Renderers()) {
        if (renderer) {
            renderer->OwnMaterial()->SetColor(MainColor, color);
        }
    }
}

// Parts of a shape may use different shaders, so materials without the property are passed over.
void Splat::SetShaderFloat(const char* property, float value) {
    for (const Handle<Renderer>& renderer : Renderers()) {
        if (renderer && renderer->OwnMaterial()->HasProperty(property)) {
            renderer->OwnMaterial()->SetFloat(property, value);
        }
    }
}

// Casts from the main camera through the pointer and accepts only terrain, so units or buildings
// under the pointer do not catch the aim. Without a camera or a hit the result is the zero vector.
Vector3 Splat::Get3DMousePosition() {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) {
        return Vector3(0);
    }
    // The engine's ray has to be qualified, because in this namespace the plain name means the
    // shape.
    const r47::Ray ray = camera->ScreenPointToRay(Input::MousePosition());
    const std::optional<RaycastHit> hit =
        Physics::Raycast(ray, 1 << Layers::Terrain, MouseRayLength);
    return hit ? GetFlattenPosition(hit->point) : Vector3(0);
}

// Adds to the present rotation, in proportion to the time passed, so the spin does not depend on
// the frame rate. It suits only shapes that don't also set their yaw outright through
// PlaceAtOrigin.
void Splat::Rotate(float deltaTime) {
    node()->SetLocalRotation(node()->LocalRotation() *
                             AngleAxis(RotateSpeed * deltaTime, Axis::Up));
}

void Splat::Update() { Step(Time::DeltaTime()); }

// Without an origin the shape stays where it is. The rotation is replaced, not added to, so it
// follows the provider's direction exactly, and a missing provider gives a yaw of 0.
void Splat::PlaceAtOrigin(const Handle<Node>& origin, const Ref<IIconOperationProvider>& provider) {
    if (origin) {
        node()->SetPosition(origin->Position());
    }
    node()->SetLocalRotation(AngleAxis(YawOf(provider), Axis::Up));
}

// The head takes the last `width` of the length and the body the rest. Length 10 and width 2 give
// a body scale of 2 by 16 and a head of scale 2 set at 9, the middle of the stretch from 8 to 10.
// Length must exceed width, or the body's scale falls to zero or below.
void Ray::Config(float length, float width, Handle<Node> origin,
                 Ref<IIconOperationProvider> provider) {
    origin_ = std::move(origin);
    iconOperation_ = std::move(provider);
    Body->SetLocalScale(Vector3(width, 2 * (length - width), 0));
    Head->SetLocalScale(width);
    Head->SetLocalPosition(Vector3(0, 0, length - width + width * 0.5F));
    // A step of no time places and colours the shape at once, so it does not appear for a frame
    // with the state of the last aim. The other shapes' Config methods end the same way.
    Step(0);
}

bool Ray::IsValid() const { return ProviderValid(iconOperation_); }

Vector3 Ray::ResultDir() const { return iconOperation_ ? iconOperation_->GetDir() : Vector3(0); }

void Ray::Step(float) {
    PlaceAtOrigin(origin_, iconOperation_);
    ColourBy(IsValid());
}

// The scale is the diameter, so radius 3 gives 6. With `track` the circle follows the pointer from
// the first step; without it the caller moves it through SetPos.
void Circle::Config(float radius, Handle<XZRegionDefine> region, bool track) {
    region_ = std::move(region);
    track_ = track;
    Content->SetLocalScale(2 * radius);
    Step(0);
}

void Circle::SetPos(Vector3 pos) {
    pos_ = pos;
    node()->SetPosition(pos);
}

// Without a region no position is valid.
bool Circle::IsValid() const { return region_ && region_->Contains(pos_); }

void Circle::Step(float deltaTime) {
    // The position is taken before the colour, because validity is judged by the position just
    // stored.
    if (track_) {
        SetPos(Get3DMousePosition());
    }
    ColourBy(IsValid());
    Rotate(deltaTime);
}

// The sector opens like a fan: an angle of 60 starts at 12, a fifth of it, and Step widens it to
// the target. The content and both borders share one scale so that their edges meet.
void Sector::Config(float length, float angle, Handle<Node> origin,
                    Ref<IIconOperationProvider> provider) {
    origin_ = std::move(origin);
    iconOperation_ = std::move(provider);
    const float scale = 2 * length * ScaleOffset;
    Content->SetLocalScale(scale);
    ContentBorder->SetLocalScale(scale);
    ContentBorder2->SetLocalScale(scale);
    targetAngle_ = angle;
    currentAngle_ = 0.2F * angle;
    ApplyDegree(currentAngle_);
    Step(0);
}

// Starts the opening anew from a fifth of the new angle, whatever angle was showing.
void Sector::SetDegree(float degree) {
    targetAngle_ = degree;
    currentAngle_ = 0.2F * degree;
    ApplyDegree(currentAngle_);
}

bool Sector::IsValid() const { return ProviderValid(iconOperation_); }

Vector3 Sector::ResultDir() const { return iconOperation_ ? iconOperation_->GetDir() : Vector3(0); }

// The shader takes the whole angle, while each border turns by half of it to its own side: 60 puts
// them at 30 and -30.
void Sector::ApplyDegree(float degree) {
    SetShaderFloat(Degree, degree);
    ContentBorder->SetLocalRotation(AngleAxis(degree / 2, Axis::Up));
    ContentBorder2->SetLocalRotation(AngleAxis(-degree / 2, Axis::Up));
}

void Sector::Step(float deltaTime) {
    PlaceAtOrigin(origin_, iconOperation_);
    ColourBy(IsValid());
    // Once the angle is within tolerance of its target, the shader and the borders are left alone
    // until a new angle is set.
    if (std::abs(currentAngle_ - targetAngle_) > CommonUtils::ToleranceFloat) {
        currentAngle_ = TransfUtils::SmoothStep(currentAngle_, targetAngle_, Speed * deltaTime,
                                                StandDistance, 0.01F);
        ApplyDegree(currentAngle_);
    }
}

// The circle grows from nothing to its radius over the following steps. The provider has to be
// stored before the first step, which colours the circle by its validity.
void FixedCircle::Config(Handle<Node> origin, float radius, Ref<IIconOperationProvider> provider) {
    iconOperation_ = std::move(provider);
    origin_ = std::move(origin);
    targetRadius_ = radius;
    currentRadius_ = 0;
    SetRadius(0);
    Step(0);
}

void FixedCircle::SetRadius(float radius) { Content->SetLocalScale(2 * radius); }

bool FixedCircle::IsValid() const { return ProviderValid(iconOperation_); }

// Only the position follows the origin. PlaceAtOrigin would also reset the yaw and so undo the
// spin that Rotate adds up.
void FixedCircle::Step(float deltaTime) {
    if (origin_) {
        node()->SetPosition(origin_->Position());
    }
    ColourBy(IsValid());
    Rotate(deltaTime);
    if (std::abs(currentRadius_ - targetRadius_) > CommonUtils::ToleranceFloat) {
        currentRadius_ = TransfUtils::SmoothStep(currentRadius_, targetRadius_, Speed * deltaTime,
                                                 StandDistance, 0.01F);
        SetRadius(currentRadius_);
    }
}

// --- the controller ---

void GameSplatController::Awake() { SetCurSplat(nullptr); }

List<Splat*> GameSplatController::Shapes() const {
    return {FixedCircle.Get(), Circle.Get(), Ray.Get(), Sector.Get()};
}

// Shows the given shape and hides the others; a null pointer hides them all and ends the holding
// state.
void GameSplatController::SetCurSplat(Splat* splat) {
    curSplat_ = Handle<Splat>(splat);
    for (Splat* shape : Shapes()) {
        if (shape) {
            shape->ShowOrClose(shape == splat);
        }
    }
}

// The shape is configured before it is shown, and the same order holds for the other shapes. The
// handler of an aim still running is replaced without its Done being called. The return type is
// qualified because the member of the same name hides the type within this class.
Handle<battle::Ray> GameSplatController::ShowRay(Handle<Node> origin,
                                                 Ref<IIconOperationProvider> iconOperation,
                                                 float length, float width,
                                                 Ref<ISplatHandler> handler) {
    handler_ = std::move(handler);
    Ray->Config(length, width, std::move(origin), std::move(iconOperation));
    SetCurSplat(Ray.Get());
    return Ray;
}

Handle<battle::FixedCircle> GameSplatController::ShowFixedCircle(
    Handle<Node> origin, float radius, Ref<IIconOperationProvider> iconOperation,
    Ref<ISplatHandler> handler) {
    handler_ = std::move(handler);
    FixedCircle->Config(std::move(origin), radius, std::move(iconOperation));
    SetCurSplat(FixedCircle.Get());
    return FixedCircle;
}

Handle<battle::Circle> GameSplatController::ShowCircle(float radius, Ref<ISplatHandler> handler,
                                                       bool track) {
    handler_ = std::move(handler);
    const Handle<GameplayController> controller = GameplayController::Instance();
    // The battle's region limits where the circle may be placed. Without a controller there is
    // none, and the circle then stays invalid everywhere.
    Circle->Config(radius, controller ? controller->BattleRegion : nullptr, track);
    SetCurSplat(Circle.Get());
    return Circle;
}

Handle<battle::Sector> GameSplatController::ShowSector(Handle<Node> origin,
                                                       Ref<IIconOperationProvider> iconOperation,
                                                       float length, float angle,
                                                       Ref<ISplatHandler> handler) {
    handler_ = std::move(handler);
    Sector->Config(length, angle, std::move(origin), std::move(iconOperation));
    SetCurSplat(Sector.Get());
    return Sector;
}

// Ends the aim and reports it once; a second call finds no current shape and returns.
void GameSplatController::Do(bool isValid) {
    if (!curSplat_) {
        return;
    }
    Splat* shown = curSplat_.Get();
    // The shape and the handler are both cleared before Done runs, so a handler that starts
    // another aim from there does not have it wiped afterwards. The shape is only hidden, so the
    // handler can still read its result.
    SetCurSplat(nullptr);
    const Ref<ISplatHandler> handler = std::exchange(handler_, nullptr);
    if (handler) {
        handler->Done(isValid, shown);
    }
}

// Cancels the aim: the handler is dropped first and never hears of it.
void GameSplatController::Reset() {
    handler_ = nullptr;
    SetCurSplat(nullptr);
}

// --- the executor ---

HeroSkillExecutor::HeroSkillExecutor(Ref<tables::SkillConifgDefine> skillConfig, int actorId,
                                     Handle<Node> origin, Ref<IIconOperationProvider> iconOperation)
    : skillConfig_(std::move(skillConfig)),
      actorId_(actorId),
      origin_(std::move(origin)),
      iconOperation_(std::move(iconOperation)) {}

// Rejects numbers outside 1 to 11 before the cast. A missing config counts as 0 and so throws too,
// which lets Ready read the parameters afterwards without testing the config again.
HeroSkillExecutor::SkillRangeType HeroSkillExecutor::RangeType() const {
    const int range = skillConfig_ ? skillConfig_->range : 0;
    if (range < 1 || range > 11) {
        throw Error(Format("Unknown skill config range:{0} in {1}", range,
                           skillConfig_ ? Localized(skillConfig_->skillnameId) : ""));
    }
    return static_cast<SkillRangeType>(range);
}

// The values are read before the controller's Show method is entered, so a config row that is too
// short throws while the running aim is still untouched.
float HeroSkillExecutor::Param(int index) const {
    if (!skillConfig_->rangeparam.HasIndex(index)) {
        throw Error(Format("The skill {0} lacks its aim's value {1}", skillConfig_->id, index));
    }
    return skillConfig_->rangeparam[index];
}

// Returns true when the skill needs no aim, in which case Done has already run with a null shape.
// False means a shape is now shown and Done follows on release, unless the aim is reset or
// replaced.
bool HeroSkillExecutor::Ready(Ref<ISplatHandler> handler) {
    const SkillRangeType range = RangeType();
    const Handle<GameplayController> controller = GameplayController::Instance();
    GameSplatController* splats = controller && controller->GameSplatController
                                      ? controller->GameSplatController.Get()
                                      : nullptr;
    // The shapes are demanded only by the ranges that draw one, so a skill without an aim also
    // works where the scene has none.
    const auto needSplats = [&] {
        if (!splats) {
            throw Error("The battle scene has no skill shapes");
        }
        return splats;
    };
    switch (range) {
    case SkillRangeType::Ray:
        needSplats()->ShowRay(origin_, iconOperation_, Param(0), Param(1), std::move(handler));
        return false;
    case SkillRangeType::FixedCircle:
        needSplats()->ShowFixedCircle(origin_, Param(0), iconOperation_, std::move(handler));
        return false;
    case SkillRangeType::Circle:
        needSplats()->ShowCircle(Param(0), std::move(handler), true);
        return false;
    case SkillRangeType::Sector:
        needSplats()->ShowSector(origin_, iconOperation_, Param(0), Param(1), std::move(handler));
        return false;
    default:
        if (handler) {
            handler->Done(true, nullptr);
        }
        return true;
    }
}

// Meant to be called repeatedly while the player aims, since it sees a release only in the input
// state of the moment.
void HeroSkillExecutor::OnHolding() {
    const Handle<GameplayController> controller = GameplayController::Instance();
    if (!controller || !controller->GameSplatController) {
        return;
    }
    GameSplatController& splats = *controller->GameSplatController;
    // While there is a touch, the first one decides; the mouse button counts only when there are
    // none.
    const bool released = Input::TouchCount() > 0 ? Input::GetTouch(0).phase == TouchPhase::Ended
                                                  : Input::GetMouseButtonUp();
    if (splats.IsHolding() && released) {
        // Validity is read from the shape before Do clears it, and is passed on, so a release in a
        // bad place still ends the aim.
        splats.Do(splats.CurSplat()->IsValid());
    }
}

// Ray and sector send a direction, the circle a position, and the other ranges only the actor. The
// field is flat, so the world's z travels as y: a corrected (3, 0, 4) is sent as x 3, y 4. A null
// result stands for the zero vector.
Ref<wire::CS_HeroSkillRequest> HeroSkillExecutor::RequestOf(Splat* result) const {
    const auto request = Share(wire::CS_HeroSkillRequest{.actorId = actorId_});
    switch (RangeType()) {
    case SkillRangeType::Ray:
    case SkillRangeType::Sector: {
        const Vector3 d = result ? result->ResultDir() : Vector3(0);
        const Vector3 corrected = GameplayContext::GetCorrectedDir(d.x, d.y, d.z);
        request->vector = Share(wire::ActorVector{.x = corrected.x, .y = corrected.z});
        break;
    }
    case SkillRangeType::Circle: {
        const Vector3 p = result ? result->ResultPos() : Vector3(0);
        const Vector3 corrected = GameplayContext::GetCorrectedPosition(p.x, p.y, p.z);
        request->vector = Share(wire::ActorVector{.x = corrected.x, .y = corrected.z});
        break;
    }
    default:
        break;
    }
    // A value that is not a number is logged and gives no request, which keeps it from reaching
    // the server.
    if (request->vector && (std::isnan(request->vector->x) || std::isnan(request->vector->y))) {
        Log::Error("SkillExecuteInfo IsNaN: {0} {1} {2}", skillConfig_->id,
                   LogText(skillConfig_->skillnameId),
                   Format("({0}, {1})", request->vector->x, request->vector->y));
        return nullptr;
    }
    return request;
}

// Without a request nothing happens at all, so the skill's name is shown only for a cast that is
// really sent.
void HeroSkillExecutor::Execute(Splat* result) {
    const Ref<wire::CS_HeroSkillRequest> request = RequestOf(result);
    if (!request) {
        return;
    }
    const std::string name = Localized(skillConfig_->skillnameId);
    UIUtils::SimpleTips(name, 0.6F, 1.2F);
    const std::string vector =
        request->vector ? Format("({0}, {1})", request->vector->x, request->vector->y) : "";
    Log::Info("Skill Request {0} {1} {2} {3} ", skillConfig_->id, name, vector,
              GameplayContext::CurrentTimeInfo());
    BattlePushManager::CastSkill(*request);
}

void HeroSkillExecutor::Reset() {
    const Handle<GameplayController> controller = GameplayController::Instance();
    if (controller && controller->GameSplatController) {
        controller->GameSplatController->Reset();
    }
}

}  // namespace r47::battle
