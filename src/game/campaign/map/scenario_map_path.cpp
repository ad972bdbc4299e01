#include "game/campaign/map/scenario_map_path.h"

#include <array>
#include <bit>
#include <limits>

#include "app/language_manager.h"
#include "base/log.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "config/tables/scenario.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/extent.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/campaign/map/scenario_map_city.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/plot_fight_client_data.h"
#include "game/common/vantor/activity_soldier_group.h"
#include "game/common/vantor/vantor_paths_data.h"

namespace r47 {

R47_COMPONENT(ScenarioArrowTrail, Image, Optional(turn));
R47_COMPONENT(ScenarioMapPath, Component, Fields(soldierController));
R47_COMPONENT(ScenarioMapPathCtrl, Component, Fields(pathMod, arrowObj), Optional(heads));
R47_COMPONENT(ScenarioArmyUI, Component, Fields(playerName, autoSize), Optional(campIcon, plate));
R47_COMPONENT(ScenarioArmyUICtrl, Component, Fields(uiMod));

namespace {

// Where the drawn point (960, 540) lies: at the container's origin.
constexpr Vector3 DrawnOrigin{-960, -540, 0};
// The render layer of the soldiers.
constexpr int SoldierLayer = 15;

std::string HeroName(const Ref<wire::PlotFightArmyInfo>& info) {
    const Ref<HeroDefine> hero =
        info && info->heroInfo ? TabtoyLoaderExtension::ToHeroDefine.Find(info->heroInfo->heroId)
                               : nullptr;
    return hero ? LanguageManager::ToLanguage(hero->nameId) : std::string();
}

// Where the segment `low` of a route, from its point `low` to the next, puts the distance `along`
// from the route's start.
template <class Leg>
Vector3 OnSegment(std::span<const Leg> legs, int low, float along) {
    const Leg& from = legs[low];
    const Leg& to = legs[low + 1];
    const float length = to.distance - from.distance;
    const float part = length > 0 ? (along - from.distance) / length : 0;
    return from.at + (to.at - from.at) * part;
}

Handle<Node> MakeChild(const Handle<Node>& parent, std::string name, Vector3 at) {
    const Handle<Node> child = Node::Create(std::move(name), parent);
    child->SetLocalScale(1);
    child->SetLocalPosition(at);
    return child;
}

}  // namespace

// The arrows of the marches.

std::vector<ScenarioArrowTrail::Arrow>& ScenarioArrowTrail::ChangeArrows() {
    SetMeshDirty();
    shown_.reset();
    return arrows_;
}

void ScenarioArrowTrail::ShowArrows(std::span<const Arrow> arrows) {
    SetMeshDirty();
    arrows_.clear();
    shown_ = arrows;
}

std::optional<Rect> ScenarioArrowTrail::ScreenAround(float margin) const {
    const Handle<Canvas> canvas = Canvas::RootOf(node());
    if (!canvas || canvas->Mode() != CanvasMode::Screen) {
        return std::nullopt;
    }
    const Rect rect = canvas->node()->LocalRect();
    const Matrix4 toLocal = node()->WorldToLocal() * canvas->node()->LocalToWorld();
    Vector2 least(std::numeric_limits<float>::infinity());
    Vector2 most(-std::numeric_limits<float>::infinity());
    for (const Vector2& corner : {rect.Min(), Vector2(rect.x, rect.y + rect.height), rect.Max(),
                                  Vector2(rect.x + rect.width, rect.y)}) {
        const Vector2 at(toLocal * Vector4(corner, 0, 1));
        least = glm::min(least, at);
        most = glm::max(most, at);
    }
    if (!std::isfinite(least.x) || !std::isfinite(least.y) || !std::isfinite(most.x) ||
        !std::isfinite(most.y)) {
        return std::nullopt;
    }
    return Rect::FromCorners(least - Vector2(margin), most + Vector2(margin));
}

ScenarioArrowTrail::Quad ScenarioArrowTrail::SpriteQuad() const {
    const Vector2 half = node()->LocalRect().Size() * 0.5F;
    const Ref<Sprite>& sprite = ShownSprite();
    const Rect uv = sprite ? sprite->Uv() : Rect{0, 0, 1, 1};
    const Paint paint = sprite ? Paint::Texture : Paint::Plain;
    const Color shade = color();
    // Lower left, upper left, upper right, lower right, as a rectangle's corners go.
    const std::array<Vector2, 4> corners = {Vector2(-half.x, -half.y), Vector2(-half.x, half.y),
                                            Vector2(half.x, half.y), Vector2(half.x, -half.y)};
    const std::array<Vector2, 4> uvs = {uv.Min(), Vector2(uv.x, uv.y + uv.height), uv.Max(),
                                        Vector2(uv.x + uv.width, uv.y)};
    Quad quad;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        quad[i] = {.position = corners[i], .color = shade, .uv = uvs[i], .paint = paint};
    }
    return quad;
}

bool ScenarioArrowTrail::PopulateCopies(Copies& copies) {
    if (!this->copies) {
        return false;
    }
    const Vector2 half = node()->LocalRect().Size() * 0.5F;
    copies.copies = {};
    if (half.x <= 0 || half.y <= 0) {
        return true;
    }
    copies.quad = SpriteQuad();
    copies.turn = turn;
    copies.copies = Arrows();
    return true;
}

void ScenarioArrowTrail::PopulateMesh(GraphicMesh& mesh) {
    MakeQuads([&](const Quad& quad) { mesh.AddQuad(quad); });
}

bool ScenarioArrowTrail::PopulateQuads(FunctionRef<void(const Quad&)> add) {
    MakeQuads(add);
    return true;
}

void ScenarioArrowTrail::MakeQuads(FunctionRef<void(const Quad&)> add) {
    const Vector2 half = node()->LocalRect().Size() * 0.5F;
    if (half.x <= 0 || half.y <= 0) {
        return;
    }
    const Quad sprite = SpriteQuad();
    // Most arrows of a long road lie beyond the screen: only those that reach onto it are drawn.
    const std::optional<Rect> screen = ScreenAround(glm::length(half));
    // The arrows on one segment of the route face one way, and the heads of the marches on a
    // road one of a few: each way is turned into its sine and cosine once.
    struct Turned {
        bool set = false;
        float angle = 0;
        float cos = 1;
        float sin = 0;
    };
    std::array<Turned, 64> turns;
    for (const Arrow& arrow : Arrows()) {
        if (screen && !screen->Contains(arrow.at)) {
            continue;
        }
        Turned& turned = turns[(std::bit_cast<std::uint32_t>(arrow.angle) * 2654435761U) >> 26];
        if (!turned.set || turned.angle != arrow.angle) {
            const float radians = glm::radians(arrow.angle + turn);
            turned = {.set = true,
                      .angle = arrow.angle,
                      .cos = std::cos(radians),
                      .sin = std::sin(radians)};
        }
        const float cos = turned.cos;
        const float sin = turned.sin;
        Quad quad = sprite;
        for (GraphicVertex& corner : quad) {
            const Vector2 at = corner.position;
            corner.position = arrow.at + Vector2(at.x * cos - at.y * sin, at.x * sin + at.y * cos);
        }
        add(quad);
    }
}

// One march.

void ScenarioMapPath::InitPath(int npc, std::int64_t Id, List<Vector3> path, float time) {
    npcId = npc;
    armyId = Id;
    listPath = std::move(path);
    allTime = time;
    legs_.Clear();
    float distance = 0;
    for (int i = 0; i < listPath.Count(); ++i) {
        distance += i > 0 ? glm::distance(listPath[i - 1], listPath[i]) : 0;
        legs_.Add({.at = listPath[i], .distance = distance});
        if (i > 0) {
            const Vector3 from = listPath[i - 1];
            const Vector3 to = listPath[i];
            legs_[i - 1].heading =
                to == from
                    ? std::nullopt
                    : std::optional<float>(glm::degrees(std::atan2(to.y - from.y, to.x - from.x)));
            if (const std::optional<float> heading = legs_[i - 1].heading) {
                const float radians = glm::radians(*heading);
                legs_[i - 1].ahead = Vector2(std::cos(radians), std::sin(radians)) * HeadAhead;
            }
        }
    }
    node()->SetLocalPosition(listPath.First());
    // It waits at the start until it is played; its container moves it from then on.
    running_ = true;
    playing_ = false;
    heldAt_ = 0;
    facing_.reset();
    stood_.reset();
    if (soldierController) {
        soldier = soldierController->SoldierGroopPool().Get();
        soldier->SetAnimation(ActivitySoldierAnimation::Run);
        soldier->node()->SetParent(node());
        soldier->node()->SetLocalPosition({});
        soldier->node()->SetLocalScale(0.5F);
        soldier->node()->SetLocalEulerAngles({-180, -90, 90});
        soldier->node()->SetLayer(SoldierLayer);
        if (soldier->node()->ChildCount() > 0) {
            soldier->node()->Child(0)->SetLayer(SoldierLayer);
        }
    }
}

void ScenarioMapPath::SetPercent(float time) {
    percentTime = time;
    if (running_) {
        heldAt_ = Clamp(time, 0.0F, allTime);
        playing_ = false;
        Place(node(), heldAt_);
        facing_.reset();
        Play();
    }
    ShowArrowPath();
    PlayAudio();
}

void ScenarioMapPath::ShowArrowPath() {
    StopArrows();
    if (!owner_) {
        return;
    }
    // The container lays them out with the others' before the frame is drawn.
    for (float t = percentTime + 1; t < allTime; t += 1) {
        arrowTimes.Add(t);
    }
}

std::span<const ScenarioArrowTrail::Arrow> ScenarioMapPath::Arrows() const {
    const Handle<ScenarioMapPathCtrl> ctrl = owner_;
    if (!ctrl || arrowsCount_ == 0) {
        return {};
    }
    const std::span<const ScenarioArrowTrail::Arrow> all = ctrl->Arrows();
    if (static_cast<std::size_t>(arrowsFrom_ + arrowsCount_) > all.size()) {
        return {};
    }
    return all.subspan(arrowsFrom_, arrowsCount_);
}

std::optional<float> ScenarioMapPath::Where(float time, Vector3& at, int* leg) const {
    const std::span<const Leg> legs = legs_.Span();
    if (legs.empty()) {
        return std::nullopt;
    }
    const float total = legs.back().distance;
    if (total <= 0 || allTime <= 0 || legs.size() == 1) {
        at = legs.front().at;
        return std::nullopt;
    }
    const float along = Clamp01(time / allTime) * total;
    int low = 0;
    int high = static_cast<int>(legs.size()) - 1;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (legs[middle].distance <= along ? low : high) = middle;
    }
    at = OnSegment(legs, low, along);
    if (leg) {
        *leg = low;
    }
    return legs[low].heading;
}

void ScenarioMapPath::Place(const Handle<Node>& marcher, float time) const {
    Vector3 at = marcher->LocalPosition();
    const std::optional<float> angle = Where(time, at);
    marcher->SetLocalPosition(at);
    // It turns only where the route does.
    if (angle && std::abs(marcher->LocalEulerAngles().z - *angle) > 0.01F) {
        marcher->SetLocalEulerAngles({0, 0, *angle});
    }
}

void ScenarioMapPath::LayArrows(std::vector<ScenarioArrowTrail::Arrow>& into) {
    arrowsFrom_ = static_cast<int>(into.size());
    arrowsCount_ = 0;
    if (arrowTimes.IsEmpty() || !running_) {
        return;
    }
    const float now = Elapsed();
    // An arrow leaves the map at the route's end: the last ones first.
    while (!arrowTimes.IsEmpty() && arrowTimes.Last() - percentTime + now >= allTime) {
        arrowTimes.RemoveAt(arrowTimes.Count() - 1);
    }
    if (arrowTimes.IsEmpty()) {
        return;
    }
    // Laid out in place, in the container's list, which keeps its storage from frame to frame.
    into.resize(static_cast<std::size_t>(arrowsFrom_ + arrowTimes.Count()));
    const std::span<ScenarioArrowTrail::Arrow> laid = std::span(into).subspan(arrowsFrom_);
    const std::span<const Leg> legs = legs_.Span();
    const float total = legs.empty() ? 0 : legs.back().distance;
    const bool runs = total > 0 && allTime > 0 && legs.size() > 1;
    float facing = 0;
    if (!runs) {
        for (int i = 0; i < arrowTimes.Count(); ++i) {
            Vector3 at;
            facing = Where(arrowTimes[i] - percentTime + now, at).value_or(facing);
            laid[i] = {.at = Vector2(at), .angle = facing};
        }
        arrowsCount_ = arrowTimes.Count();
        return;
    }
    // The arrows come in the order of the route, so the segment of each is sought on from the
    // one before. The route is read from its list as it stands, and the march's own numbers
    // once: an arrow's store could reach them, and each would be read again for every arrow.
    // What each arrow of a segment needs of it is read as the segment is entered: an arrow costs
    // its own sums and no more, the very sums of `OnSegment`.
    const float* times = arrowTimes.Span().data();
    const int count = arrowTimes.Count();
    ScenarioArrowTrail::Arrow* out = laid.data();
    const float from = percentTime;
    const float span = allTime;
    const int last = static_cast<int>(legs.size()) - 1;
    int segment = -1;
    float next = -std::numeric_limits<float>::infinity();
    Vector2 start;
    Vector2 across;
    float startsAt = 0;
    float length = 0;
    const auto enter = [&](int to) {
        segment = to;
        const Leg& low = legs[segment];
        const Leg& high = legs[segment + 1];
        start = Vector2(low.at);
        across = Vector2(high.at) - start;
        startsAt = low.distance;
        length = high.distance - low.distance;
        facing = low.heading.value_or(facing);
        next = segment + 1 < last ? high.distance : std::numeric_limits<float>::infinity();
    };
    enter(0);
    for (int i = 0; i < count; ++i) {
        const float along = Clamp01((times[i] - from + now) / span) * total;
        if (next <= along) {
            int to = segment + 1;
            while (to + 1 < last && legs[to + 1].distance <= along) {
                ++to;
            }
            enter(to);
        }
        const float part = length > 0 ? (along - startsAt) / length : 0;
        out[i] = {.at = {start.x + across.x * part, start.y + across.y * part}, .angle = facing};
    }
    arrowsCount_ = count;
}

void ScenarioMapPath::LayHead(std::vector<ScenarioArrowTrail::Arrow>& into) {
    if (!running_) {
        return;
    }
    const float now = Elapsed();
    Vector3 at;
    std::optional<float> heading;
    int leg = 0;
    if (stood_ && stood_->time == now) {
        // Where the march was put this frame.
        at = stood_->at;
        heading = stood_->heading;
        leg = stood_->leg;
    } else {
        heading = Where(now, at, &leg);
    }
    if (heading) {
        headAngle_ = *heading;
        headAhead_ = legs_[leg].ahead;
    }
    into.push_back({.at = Vector2(at) + headAhead_, .angle = headAngle_});
}

void ScenarioMapPath::PlayAudio() {
    StopAudio();
    audio = AudioManagerExtension::PlaySound(AC_Audio::Items::heroes_war_matisheng, true);
}

void ScenarioMapPath::SetSoldierColor() {
    if (soldier) {
        soldier->SetColor(ActivitySoldierColor::Blue);
    }
}

void ScenarioMapPath::StopPath() {
    if (running_) {
        Place(node(), allTime);
    }
    Arrive();
}

void ScenarioMapPath::Play() {
    if (running_ && !playing_) {
        // It runs from this frame on: played as the frame begins, it is a frame on at its end.
        startedAt_ = Time::Now() - Time::DeltaTime() - heldAt_;
        playing_ = true;
    }
}

void ScenarioMapPath::Pause() {
    if (IsPlaying()) {
        heldAt_ = Elapsed();
        playing_ = false;
    }
}

float ScenarioMapPath::Elapsed() const {
    if (!IsPlaying()) {
        return heldAt_;
    }
    return Clamp(static_cast<float>(Time::Now() - startedAt_), 0.0F, allTime);
}

bool ScenarioMapPath::Step() {
    if (!IsPlaying()) {
        return false;
    }
    const float now = Elapsed();
    Vector3 at = node()->LocalPosition();
    int leg = 0;
    const std::optional<float> angle = Where(now, at, &leg);
    stood_ = Stood{.time = now, .at = at, .heading = angle, .leg = leg};
    node()->SetLocalPosition(at);
    // It turns only where the route does.
    if (angle && angle != facing_) {
        facing_ = angle;
        node()->SetLocalEulerAngles({0, 0, *angle});
    }
    return now >= allTime;
}

void ScenarioMapPath::Kill() {
    running_ = playing_ = false;
    // A march that leaves without arriving takes its sound and arrows along, so that neither
    // outlives it on the map or after the map.
    StopArrows();
    StopAudio();
    ReleaseSoldiers();
}

void ScenarioMapPath::Arrive() {
    running_ = playing_ = false;
    StopArrows();
    StopAudio();
    if (const Handle<ScenarioMapPathCtrl> ctrl = owner_) {
        ctrl->RecylePath(npcId, armyId, Handle<ScenarioMapPath>(this));
    }
    ReleaseSoldiers();
}

void ScenarioMapPath::StopArrows() {
    // They leave the trail as it is next laid out, before the frame is drawn.
    arrowTimes.Clear();
    arrowsCount_ = 0;
}

void ScenarioMapPath::StopAudio() {
    if (audio) {
        audio->Stop();
    }
    audio = nullptr;
}

void ScenarioMapPath::ReleaseSoldiers() {
    if (soldier && soldierController) {
        soldierController->SoldierGroopPool().Recycle(soldier);
    }
    soldier = nullptr;
    if (armyUI) {
        if (const Handle<ScenarioArmyUICtrl> labels =
                armyUI->node()->GetComponentInParent<ScenarioArmyUICtrl>()) {
            labels->Recycle(armyUI);
        }
    }
    armyUI = nullptr;
}

// The container.

const VantorPathsData& ScenarioMapPathCtrl::Config() {
    static const Ref<VantorPathsData> roads = [] {
        try {
            if (const Ref<TextAsset> file =
                    AC_UI::GetAsset<TextAsset>(AC_UI::Items::ScenarioMapPath)) {
                return VantorPathsData::Parse(file->Text());
            }
            Log::Error("The scenario map's roads are missing");
        } catch (const std::exception& error) {
            Log::Error(Format("The scenario map's roads cannot be read: {0}", error.what()));
        }
        return New<VantorPathsData>();
    }();
    return *roads;
}

void ScenarioMapPathCtrl::Init() {
    if (root) {
        RecyleAllPath();
    }
    root = MakeChild(node(), "Root", DrawnOrigin);
    // Marches, arrows and labels rest switched off rather than shrunk: a map full of marches
    // returns thousands of them, and a shrunk one still counts where the canvas places the others.
    pool = SceneObjectPool::CreateSetActivePool("Pool", root, true);
    pathDic.Clear();
}

void ScenarioMapPathCtrl::InitPathArrow() {
    arrowRoot = MakeChild(node(), "ArrowRoot", DrawnOrigin);
    // The arrows rest where they run, switched off: a full map's thousands of them would each be
    // taken out of and put back into a long list of children on every trip to a pool of its own.
    arrowPool = SceneObjectPool::CreateSetActivePool("ArrowPool", arrowRoot, false);
    if (heads) {
        // One for each march, larger than the arrows and few of them.
        heads->copies = false;
        // Below the arrows, as the marches are.
        heads->node()->SetParent(arrowRoot);
        heads->node()->SetAsFirstSibling();
        heads->node()->SetLocalPosition({});
        heads->node()->SetLocalScale(1);
        heads->node()->SetActive(true);
    }
}

Handle<ScenarioMapPath> ScenarioMapPathCtrl::CreatePath(int npcId, std::int64_t id,
                                                        const List<int>& listCityId, float time) {
    List<Vector3> points = GetPathPoint(listCityId);
    if (points.Count() == 0 || !pool || !pathMod) {
        return nullptr;
    }
    // One march for each army: the one that still runs leaves before the new one starts, so that
    // its arrival cannot take the new one with it.
    if (const Handle<ScenarioMapPath> running = GetPathForId(npcId, id)) {
        running->Kill();
        RecylePath(npcId, id, running);
    }
    const Handle<ScenarioMapPath> march =
        pool->Get(pathMod->node(), root)->GetComponent<ScenarioMapPath>();
    march->node()->SetActive(true);
    march->owner_ = Handle<ScenarioMapPathCtrl>(this);
    march->InitPath(npcId, id, std::move(points), time);
    march->Play();
    pathDic.GetOrAdd(npcId).Set(id, march);
    march->SetSoldierColor();
    return march;
}

void ScenarioMapPathCtrl::StopPath(int npcId, std::int64_t id) {
    if (const Handle<ScenarioMapPath> march = GetPathForId(npcId, id)) {
        march->StopPath();
    }
}

void ScenarioMapPathCtrl::RecylePath(int npcId, std::int64_t id,
                                     const Handle<ScenarioMapPath>& march) {
    Dict<std::int64_t, Handle<ScenarioMapPath>>* marches = pathDic.Find(npcId);
    const Handle<ScenarioMapPath>* registered = marches ? marches->Find(id) : nullptr;
    if (!registered || (march && *registered != march)) {
        // Not the army's march any more: only the march itself goes back.
        if (march && pool) {
            pool->Release(march->node());
        }
        return;
    }
    const Handle<ScenarioMapPath> found = *registered;
    marches->Remove(id);
    if (found && pool) {
        pool->Release(found->node());
    }
}

Handle<ScenarioMapPath> ScenarioMapPathCtrl::GetPathForId(int npcId, std::int64_t id) const {
    const Dict<std::int64_t, Handle<ScenarioMapPath>>* marches = pathDic.Find(npcId);
    const Handle<ScenarioMapPath>* march = marches ? marches->Find(id) : nullptr;
    return march ? *march : nullptr;
}

void ScenarioMapPathCtrl::RecyleAllPath() {
    for (const auto& [npc, marches] : pathDic) {
        for (const auto& [id, march] : marches) {
            if (march) {
                march->Kill();
                if (pool) {
                    pool->Release(march->node());
                }
            }
        }
    }
    pathDic.Clear();
}

Handle<Node> ScenarioMapPathCtrl::CreateArrow() {
    if (!arrowPool || !arrowObj) {
        return nullptr;
    }
    // The template is hidden; what the pool makes of it shows.
    const Handle<Node> arrow = arrowPool->Get(arrowObj, arrowRoot);
    arrow->SetActive(true);
    return arrow;
}

void ScenarioMapPathCtrl::RecyleArrow(const Handle<Node>& arrow) {
    if (arrow && arrowPool) {
        arrowPool->Release(arrow);
    }
}

List<Vector3> ScenarioMapPathCtrl::GetPathPoint(const List<int>& listCityId) {
    List<Vector3> points;
    for (int i = 0; i + 1 < listCityId.Count(); ++i) {
        const int from = listCityId[i];
        const int to = listCityId[i + 1];
        if (from == to) {
            continue;
        }
        // The server names the route's cities.
        const Ref<PlotFightCityRoadDefine> road =
            TabtoyLoaderExtension::ToPlotFightCityRoadDefine.FromServer("a route's road", from, to);
        if (!road) {
            continue;
        }
        const Ref<VantorPath> drawn = Config().GetPath(road->road);
        if (!drawn) {
            Log::Warning(Format("The scenario map has no drawn road {0}", road->road));
            continue;
        }
        points.AddRange(drawn->Points(road->forward == 1));
    }
    return points;
}

int ScenarioMapPathCtrl::Count() const {
    int count = 0;
    for (const auto& [npc, marches] : pathDic) {
        count += marches.Count();
    }
    return count;
}

void ScenarioMapPathCtrl::Update() {
    // One pass over the marches' own state, rather than an animation each to step: a map full of
    // marches would otherwise reach hundreds of them all over memory every frame.
    arrived_.Clear();
    for (const auto& [npc, marches] : pathDic) {
        for (const auto& [id, march] : marches) {
            if (march && march->Step()) {
                arrived_.Add(march);
            }
        }
    }
    // They leave the list of marches once it has been walked.
    for (const Handle<ScenarioMapPath>& march : arrived_.Span()) {
        if (march && march->running_) {
            march->Arrive();
        }
    }
    arrived_.Clear();
}

void ScenarioMapPathCtrl::LateUpdate() {
    if (arrows_.empty() && trails_.IsEmpty() && pathDic.IsEmpty() &&
        (!heads || heads->Arrows().empty())) {
        return;
    }
    arrows_.clear();
    std::vector<ScenarioArrowTrail::Arrow>* laidHeads = heads ? &heads->ChangeArrows() : nullptr;
    if (laidHeads) {
        laidHeads->clear();
    }
    for (const auto& [npc, marches] : pathDic) {
        for (const auto& [id, march] : marches) {
            if (march) {
                march->LayArrows(arrows_);
                if (laidHeads) {
                    march->LayHead(*laidHeads);
                }
            }
        }
    }
    const std::size_t most = ScenarioArrowTrail::Most;
    const int needed = static_cast<int>((arrows_.size() + most - 1) / most);
    while (trails_.Count() < needed) {
        const Handle<Node> made = CreateArrow();
        const Handle<ScenarioArrowTrail> trail =
            made ? made->GetComponent<ScenarioArrowTrail>() : nullptr;
        if (!trail) {
            // Without a trail to draw them, the arrows run undrawn.
            RecyleArrow(made);
            break;
        }
        made->SetLocalScale(1);
        trails_.Add(trail);
    }
    while (trails_.Count() > needed) {
        const Handle<ScenarioArrowTrail> spare = trails_.RemoveLast();
        if (spare) {
            spare->ShowArrows({});
            RecyleArrow(spare->node());
        }
    }
    // Each trail shows its part of the list where they were laid out.
    const std::span<const ScenarioArrowTrail::Arrow> all = arrows_;
    for (int i = 0; i < trails_.Count(); ++i) {
        const std::size_t from = std::min(all.size(), static_cast<std::size_t>(i) * most);
        if (trails_[i]) {
            trails_[i]->ShowArrows(all.subspan(from, std::min(most, all.size() - from)));
        }
    }
}

void ScenarioMapPathCtrl::OnDestroy() {
    for (const Handle<ScenarioArrowTrail>& trail : trails_.Span()) {
        if (trail) {
            trail->ShowArrows({});
        }
    }
    trails_.Clear();
}

// The labels.

void ScenarioArmyUI::InitUI(const Ref<wire::PlotFightArmyInfo>& info, const Handle<Node>& to) {
    node()->SetActive(true);
    const std::string name = HeroName(info);
    playerName->SetText(name);
    autoSize->SetText(name);
    if (campIcon) {
        campIcon->node()->SetActive(false);
    }
    target = to;
    const PlotFightClientData* data = ScenarioMapManager::FightData();
    own = info && data && info->npcId == data->playerNpcId;
}

void ScenarioArmyUICtrl::Init() {
    root = MakeChild(node(), "Root", {});
    // The labels' graphics are drawn by their layers, each layer of every label together.
    root->AddComponent<DrawLayers>();
    pool = SceneObjectPool::CreateSetActivePool("Pool", root, true);
}

Handle<ScenarioArmyUI> ScenarioArmyUICtrl::CreateArmyUI(
    const Ref<wire::PlotFightArmyInfo>& armyInfo, const Handle<Node>& target) {
    if (!pool || !uiMod) {
        return nullptr;
    }
    const Handle<ScenarioArmyUI> label =
        pool->Get(uiMod->node(), root)->GetComponent<ScenarioArmyUI>();
    label->InitUI(armyInfo, target);
    if (!shown_.Contains(label)) {
        shown_.Add(label);
    }
    return label;
}

void ScenarioArmyUICtrl::Recycle(const Handle<ScenarioArmyUI>& armyUI) {
    if (armyUI && pool) {
        armyUI->target = nullptr;
        shown_.Remove(armyUI);
        pool->Release(armyUI->node());
    }
}

void ScenarioArmyUICtrl::LateUpdate() {
    // The labels share a parent, as their marches do: the way into the one and the way out of the
    // other are found once, not walked up for each.
    const Node* parent = nullptr;
    Matrix4 toParent(1);
    const Node* marches = nullptr;
    Matrix4 fromMarches(1);
    for (const Handle<ScenarioArmyUI>& label : shown_.Span()) {
        if (!label || !label->target) {
            continue;
        }
        const Handle<Node>& node = label->node();
        if (node->Parent().Get() != parent) {
            parent = node->Parent().Get();
            toParent = parent ? parent->WorldToLocal() : Matrix4(1);
        }
        const Node& target = *label->target;
        if (target.Parent().Get() != marches) {
            marches = target.Parent().Get();
            fromMarches = marches ? marches->LocalToWorld() : Matrix4(1);
        }
        // Where the march stands in the world, just as its world matrix would put it, without
        // making that matrix, which nothing else reads: a march whose matrix stays out of date is
        // moved again without a walk of what lies below it.
        const Vector3 local = target.LocalPosition();
        const Vector3 world(fromMarches[0] * local.x + fromMarches[1] * local.y +
                            fromMarches[2] * local.z + fromMarches[3] * 1.0F);
        // On whole units, as its text stands on whole pixels: a label whose march has moved less
        // than that since stays, and is neither moved nor placed anew.
        const Vector3 at(toParent * Vector4(world, 1));
        node->SetLocalPosition({std::round(at.x), std::round(at.y), at.z});
    }
    Stack();
}

void ScenarioArmyUICtrl::Stack() {
    const Handle<Node> rest = uiMod ? uiMod->plate : nullptr;
    if (!rest) {
        return;
    }
    // Kept between two plates, in the labels' units.
    constexpr float Gap = 2;
    const Vector2 restAt = rest->AnchoredPosition();
    const Vector2 restOffset(rest->LocalPosition());
    // Columns as wide as the widest plate, across the labels' span.
    float widest = 0;
    float from = std::numeric_limits<float>::max();
    float to = std::numeric_limits<float>::lowest();
    for (const Handle<ScenarioArmyUI>& label : shown_.Span()) {
        if (label && label->target && label->plate) {
            widest = std::max(widest, label->plate->Size().x);
            from = std::min(from, label->node()->LocalPosition().x);
            to = std::max(to, label->node()->LocalPosition().x);
        }
    }
    if (widest <= 0) {
        return;
    }
    stacked_.Clear(widest + Gap, Gap, from - widest, to + widest);
    MeasureCityNames();
    // The player's own marches first, then the others, each in the order the labels came: each
    // plate goes past the cities' names and up past the plates before it that stand in its way,
    // from where it stands over its own march, in "Root". A crowd piles the others' plates some
    // high: those of a greater one wait out of sight until it thins; the player's own always show.
    constexpr int MostUnder = 5;
    for (const bool owned : {true, false}) {
        for (const Handle<ScenarioArmyUI>& label : shown_.Span()) {
            if (!label || !label->target || !label->plate || label->own != owned) {
                continue;
            }
            const Vector3 at = label->node()->LocalPosition();
            Rect box = label->plate->LocalRect();
            box.x += at.x + restOffset.x;
            box.y += at.y + restOffset.y;
            const float low = box.y;
            const bool room = StepClear(box, cityNames_.Span(), Gap, &stacked_, 1,
                                        owned ? std::numeric_limits<int>::max() : MostUnder) >= 0;
            label->plate->SetLocalScale(room ? 1.0F : 0.0F);
            if (room) {
                stacked_.Add(box);
                label->plate->SetAnchoredPosition({restAt.x, restAt.y + (box.y - low)});
            }
        }
    }
}

void ScenarioArmyUICtrl::MeasureCityNames() {
    cityNames_.Clear();
    const Matrix4 toRoot = root->WorldToLocal();
    for (const Handle<ScenarioMapCity>& city : ScenarioMapManager::Instance().MapCities) {
        const Handle<Node> plate =
            city && city->cityName ? city->cityName->node()->Parent() : nullptr;
        if (!plate || !plate->ActiveInHierarchy()) {
            continue;
        }
        Extent box;
        for (const Vector3& corner : plate->WorldCorners()) {
            box.Add(Vector2(MultiplyPoint(toRoot, corner)));
        }
        cityNames_.Add(box.ToRect());
    }
}

}  // namespace r47
