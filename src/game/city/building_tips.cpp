#include "game/city/building_tips.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/language_manager.h"
#include "base/app_state.h"
#include "base/function_ref.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/extent.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout_driver.h"
#include "game/city/city_camera.h"
#include "game/common/army/tip_progress_behavior.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_build_offset_configs.h"
#include "game/common/city/city_building.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/city/tip_ui.h"
#include "game/common/facts.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/utils/clear_shift.h"
#include "ui/utils/icons.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(TipButtonMenu, TipUI, Fields(btnTips),
              Optional(allAngle, offsetAngle, targetdis, covers), Methods(BtnClick));
R47_COMPONENT(TipProgress, TipUI,
              Fields(upgradeHelpBtn, freeUpgradeHelpBtn, image, time, speedUpButton),
              Methods(SpeedUpClick, HelpBtnClick, FreeSpeedUpClick));
R47_COMPONENT(PositionView, Component, Optional(CurveX, CurveY, Duration));
R47_COMPONENT(BuildeText, TipUI,
              Fields(workicon, anim_Workicon, nameText, lvText, gatherIcon, animationIcons,
                     gatherIconBg, gatherObj, gatherTweens, itemObj, itemIcon, itemNum),
              Optional(MarketObj), Methods(IconClick, OnClick_Gather));

namespace {

// How many square pixels more the ring must hide below its building than above it to turn
// upwards: less is the rounding of the areas.
constexpr float UpwardsMargin = 1;

// The steps, in pixels, of the nudges that take a ring clear of the city window's parts, and how
// far they reach at most.
constexpr float ShiftStep = 4;
constexpr float MaxShift = 320;
// How far apart, in pixels, a nudged ring's buttons keep from those parts.
constexpr float ClearGap = 2;

// How far apart, in pixels, a lifted name keeps from the other names: two dark plates that all but
// touch read as one laid over the other.
constexpr float LiftGap = 4;

// Counts the times a work bar has shown, hidden or moved on the screen: the names are laid out
// again when it has, as they keep clear of the bars.
int platesMoved = 0;
// Counts the times a building's label has shown or hidden: the names are laid out again then, as
// a lifted name may take the room of one that went, or meet one that came.
int labelsShownOrHidden = 0;
// Counts the times the names have been laid out, or one has hidden or shown: what keeps clear of
// the names is placed again only once this has changed.
int namesMoved = 0;

// What the names are laid out against, besides the labels themselves, as it stands on the screen:
// the city window's parts, the races' medallions that show, and the buildings' pictures. Measured
// once a frame; `count` changes whenever any of it has, and the names are then laid out again.
struct NamesGround {
    struct Picture {
        const SpriteRenderer* renderer = nullptr;
        const Sprite* sprite = nullptr;
        Matrix4 at{1};
        bool operator==(const Picture&) const = default;
    };
    struct State {
        Vector2 screen{0};
        int bars = 0;
        List<Matrix4> medallions;
        List<Picture> pictures;
        Matrix4 sceneCamera{1};
        int labels = 0;
        bool operator==(const State&) const = default;
    };
    int frame = -1;
    int count = 0;
    State last;
    State now;
    // The layer of the city's labels, and its races' medallions, found once for the layer.
    Handle<MyCityUIInterface> layer;
    Handle<Node> races;
};

// The races' medallions on the roads of the city's layer of labels, or null.
Handle<Node> RacesOf(const Handle<MyCityUIInterface>& layer) {
    NamesGround& ground = AppState<NamesGround>();
    if (ground.layer != layer || (layer && !ground.races)) {
        ground.layer = layer;
        ground.races = layer ? layer->node()->FindDescendant("horseEvents") : nullptr;
    }
    return ground.races;
}

// Each medallion of the races on the roads that shows.
void ForEachMedallionShown(FunctionRef<void(const Handle<Node>&)> each) {
    const Handle<Node> races = RacesOf(MyCityUIInterface::Instance());
    if (!races) {
        return;
    }
    for (const Ref<Node>& race : races->Children()) {
        const Handle<CanvasGroup> group = race->GetComponent<CanvasGroup>();
        if (group && group->Alpha() <= 0) {
            continue;
        }
        for (const Ref<Node>& medallion : race->Children()) {
            if (medallion->ActiveInHierarchy()) {
                each(medallion);
            }
        }
    }
}

int NamesGroundCount(const Handle<Camera>& sceneCamera) {
    NamesGround& ground = AppState<NamesGround>();
    if (ground.frame == Time::FrameCount()) {
        return ground.count;
    }
    ground.frame = Time::FrameCount();
    NamesGround::State& now = ground.now;
    now.screen = Vector2(Screen::Size());
    now.bars = CityWindowMoves();
    now.medallions.Clear();
    now.pictures.Clear();
    now.sceneCamera = sceneCamera ? sceneCamera->node()->LocalToWorld() : Matrix4(1);
    now.labels = labelsShownOrHidden;
    ForEachMedallionShown(
        [&](const Handle<Node>& medallion) { now.medallions.Add(medallion->LocalToWorld()); });
    if (const Handle<CitySceneManager> scene = CitySceneManager::Instance()) {
        for (const auto& [land, building] : scene->cityBuildDic) {
            const Handle<SpriteRenderer> picture = building ? building->spriteRenderer : nullptr;
            if (picture && picture->IsActiveAndEnabled() && picture->color.a > 0) {
                now.pictures.Add(
                    {picture.Get(), picture->sprite.Get(), picture->node()->LocalToWorld()});
            }
        }
    }
    if (!(now == ground.last)) {
        std::swap(now, ground.last);
        ++ground.count;
    }
    return ground.count;
}

// Where the open ring's buttons with their names stand on the screen; none while it is closed.
struct RingOverTheNames {
    List<Rect> boxes;
};

bool UnderTheRing(const Rect& box) {
    return AppState<RingOverTheNames>().boxes.Exists(
        [&](const Rect& button) { return button.Overlaps(box); });
}

// What a button of the ring shows on the screen: the button, and each of its parts, the plate of
// its name among them, which reaches below it. A name that meets the box spanning them all, only
// where none of them stands, is in the way of nothing.
void AddWhatItShows(List<Rect>& boxes, const Handle<Node>& slot) {
    boxes.Add(Canvases::ScreenRect(slot));
    for (const Ref<Node>& part : slot->Children()) {
        if (part->ActiveSelf()) {
            boxes.Add(Canvases::ScreenRect(part));
        }
    }
}

// A button of the ring with the plate of its name, which reaches below it, on the screen.
Rect WithItsName(const Handle<Node>& slot) {
    Rect box = Canvases::ScreenRect(slot);
    for (const Ref<Node>& part : slot->Children()) {
        if (part->ActiveSelf()) {
            const Rect rect = Canvases::ScreenRect(part);
            box =
                Rect::FromCorners(glm::min(box.Min(), rect.Min()), glm::max(box.Max(), rect.Max()));
        }
    }
    return box;
}

Rect Widened(const Rect& box, float by) {
    return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

// Where a building's work icon or harvest bubble shows this frame, as one more thing a lifted name
// keeps clear of. It hides under the bars, and is judged here as it will be after the names have
// moved, not as the last frame left it.
void AddWhereItShows(List<Rect>& boxes, const Handle<Node>& part) {
    if (!part || !part->ActiveInHierarchy()) {
        return;
    }
    const Rect box = Canvases::ScreenRect(part);
    if (!UnderCityWindow(box)) {
        boxes.Add(box);
    }
}

// The part of a sprite that a player reads as what it shows: the box of its pixels that are more
// than half opaque, as a share of the sprite's area. A building's sprite leaves a clear rim around
// the building, widest under its foot, where a name below it stands on nothing of it. Found once
// for each sprite; a picture whose pixels had been let go lets them go again.
Rect OpaqueShare(const Ref<Sprite>& sprite) {
    static List<std::pair<Handle<Sprite>, Rect>> found;
    const int known = found.FindIndex(
        [&](const std::pair<Handle<Sprite>, Rect>& one) { return one.first == sprite.Get(); });
    if (known >= 0) {
        return found[known].second;
    }
    found.RemoveAll([](const std::pair<Handle<Sprite>, Rect>& one) { return !one.first; });
    Rect share{0, 0, 1, 1};
    const Ref<Texture>& texture = sprite->texture;
    const int width = static_cast<int>(sprite->area.width);
    const int height = static_cast<int>(sprite->area.height);
    if (texture && texture->PixelFormat() == TextureFormat::Rgba && width > 0 && height > 0) {
        const bool held = texture->HoldsPixels();
        const std::span<const std::uint8_t> bytes = texture->Bytes();
        const int left = static_cast<int>(sprite->area.x);
        const int bottom = static_cast<int>(sprite->area.y);
        Extent opaque;
        for (int y = std::max(bottom, 0); y < std::min(bottom + height, texture->Height()); ++y) {
            const std::uint8_t* row = bytes.data() + std::size_t(y) * texture->Width() * 4;
            int first = -1;
            int last = -1;
            for (int x = std::max(left, 0); x < std::min(left + width, texture->Width()); ++x) {
                if (row[std::size_t(x) * 4 + 3] > 127) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            if (first >= 0) {
                opaque.Add(Vector2(first - left, y - bottom));
                opaque.Add(Vector2(last + 1 - left, y + 1 - bottom));
            }
        }
        if (!held && texture->CanReadAgain()) {
            texture->ReleasePixels();
        }
        const Rect box = opaque.ToRect();
        if (!box.IsEmpty()) {
            share = {box.x / width, box.y / height, box.width / width, box.height / height};
        }
    }
    found.Add({Handle<Sprite>(sprite), share});
    return share;
}

// Where a share of a sprite, as OpaqueShare gives it, stands on the screen through the camera,
// mirrored as it is drawn.
Rect ShareOnTheScreen(const Camera& camera, const SpriteRenderer& picture, const Rect& share) {
    Rect bounds = picture.LocalBounds();
    if (picture.drawMode == SpriteDrawMode::Simple) {
        bounds = {bounds.x + share.x * bounds.width, bounds.y + share.y * bounds.height,
                  share.width * bounds.width, share.height * bounds.height};
    }
    if (picture.flipX) {
        bounds.x = -(bounds.x + bounds.width);
    }
    if (picture.flipY) {
        bounds.y = -(bounds.y + bounds.height);
    }
    const Matrix4& world = picture.node()->LocalToWorld();
    std::array<Vector3, 4> corners = {
        MultiplyPoint(world, {bounds.x, bounds.y, 0}),
        MultiplyPoint(world, {bounds.x + bounds.width, bounds.y, 0}),
        MultiplyPoint(world, {bounds.x, bounds.y + bounds.height, 0}),
        MultiplyPoint(world, {bounds.x + bounds.width, bounds.y + bounds.height, 0})};
    camera.WorldToScreenPoints(corners);
    Extent box;
    for (const Vector3& corner : corners) {
        box.Add(Vector2(corner));
    }
    return box.ToRect();
}

// A building's picture on the screen: its sprite's whole box, and, once a name's place meets that,
// the part of it that reads as the building, whose pixels are read only then.
struct BuildingPicture {
    Handle<CityBuildBase> building;
    Rect whole;
    std::optional<Rect> seen;

    bool Meets(const Camera& camera, const Rect& box) {
        if (!whole.Overlaps(box)) {
            return false;
        }
        if (!seen) {
            const SpriteRenderer& picture = *building->spriteRenderer;
            seen = ShareOnTheScreen(camera, picture, OpaqueShare(picture.sprite));
        }
        return seen->Overlaps(box);
    }
};

int FreeSeconds() {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    return buffs ? buffs->GetBuffPairByType(AdditiveTypeDefine::BuildFreeTime).Value : 0;
}

Ref<CityBuilding> BuildingOf(const Handle<CityBuildBase>& view) {
    return view ? view->cityBuilding : nullptr;
}

int BuildingId(const Handle<CityBuildBase>& view) {
    const Ref<CityBuilding> building = BuildingOf(view);
    return building ? building->buildingData->id : 0;
}

}  // namespace

// The ring of buttons.

List<float> TipButtonMenu::SlotAngles(int count, float angle, float extra) {
    List<float> angles;
    if (count <= 0) {
        return angles;
    }
    for (int i = 0; i < count; ++i) {
        angles.Add(0);
    }
    if (count == 1) {
        return angles;
    }
    const int m = count / 2;
    float step = angle / static_cast<float>(count - 1) + extra;
    if (count == 2) {
        step /= 2;
    }
    const float first = step / 1.5F;
    if (count % 2 == 1) {
        angles[m] = 0;
        for (int j = 0; j <= count - m - 2; ++j) {
            angles[m + 1 + j] = step * static_cast<float>(j + 1);
        }
        for (int k = 1; k <= m; ++k) {
            angles[m - k] = -step * static_cast<float>(k);
        }
    } else {
        for (int j = 0; j < m; ++j) {
            const float theta = j == 0 ? first : step * static_cast<float>(j + 1);
            angles[m + j] = theta;
            angles[m - 1 - j] = -theta;
        }
    }
    return angles;
}

void TipButtonMenu::Show(const Handle<CityBuildBase>& target) {
    if (target == targetBuild && node()->ActiveInHierarchy()) {
        return;
    }
    targetBuild = target;
    laid_.reset();
    Init(target->node());
    SetOffset();
    for (const Handle<Node>& cover : covers) {
        if (cover) {
            cover->SetActive(false);
        }
    }
    for (const Handle<Image>& tip : btnTips) {
        tip->node()->Parent()->SetActive(false);
    }
    const Ref<CityBuilding> building = BuildingOf(target);
    const int count = building ? building->functions.Count() : 0;
    allAngle = count > 4 ? 150 : 100;
    BtnCount = std::min(count, btnTips.Count());
    int index = 0;
    if (building) {
        for (const auto& [id, row] : building->functions) {
            if (index >= btnTips.Count()) {
                break;
            }
            const Handle<Image> tip = btnTips[index];
            tip->node()->Parent()->SetActive(true);
            tip->SetSprite(UIUtils::GetIconByString(row->iconName));
            if (const Handle<Label> text = tip->node()->Parent()->GetComponentInChildren<Label>()) {
                text->SetText(LanguageManager::ToLanguage(row->nameID));
            }
            ++index;
        }
        if (building->buildingData) {
            signals::buildingMenuShown.Raise(building->buildingData->buildingType);
        }
    }
}

void TipButtonMenu::Hide() {
    if (!node()) {
        return;
    }
    targetBuild = nullptr;
    node()->SetActive(false);
    for (const Handle<Node>& cover : covers) {
        if (cover) {
            cover->SetActive(true);
        }
    }
}

void TipButtonMenu::BtnClick(int index) {
    if (const Handle<CityBuildBase> build = targetBuild) {
        build->ClickTipMenuBtn(index);
    }
}

void TipButtonMenu::SetOffset() {
    offSet =
        CityBuildOffsetConfigs::GetCityBuildOffsetByUniqueId(BuildingId(targetBuild))->FunBtnOffset;
}

Vector3 TipButtonMenu::CentreOnceArrived() const {
    const Handle<CameraTranslation> glide =
        sceneCamera ? sceneCamera->node()->GetComponent<CameraTranslation>() : nullptr;
    const Vector2 screen{Screen::Size()};
    if (!target || !glide || !sceneCamera->orthographic || screen.y <= 0 || !UICamera) {
        return node()->Position();
    }
    // The city moves against the camera, by what a pixel covers.
    const Vector3 to = glide->CheckRange(glide->target);
    const Vector2 ahead = Vector2(to) - Vector2(sceneCamera->node()->LocalPosition());
    const Vector2 pixels = -ahead * screen.y / (2 * sceneCamera->orthographicSize);
    const Vector3 now = sceneCamera->WorldToScreenPoint(target->Position());
    Vector3 then = UICamera->ScreenToWorldPoint({now.x + pixels.x, now.y + pixels.y, 1});
    then.z = 0;
    then += offSet;
    then.z = node()->Position().z;
    return then;
}

std::optional<TipButtonMenu::RingShapes> TipButtonMenu::Measure() const {
    const Handle<WindowBase> city = UIManager::Instance().FindWindow("MainCityWindow");
    if (!city || !UICamera || btnTips.IsEmpty()) {
        return std::nullopt;
    }
    RingShapes ring;
    // The parts of the city's window that a button of the ring must not lie under: the bars at
    // the bottom and the top, the world's button, the chat's preview, whose taps open the chat,
    // the building queues and the letters' count; nor may it leave the screen.
    for (const std::string_view name :
         {"DownUpdate", "chatPreview", "enterWroldBtn", "TopUpdate", "left", "quickMail"}) {
        if (const Handle<Node> part = city->node()->FindDescendant(name);
            part && part->ActiveInHierarchy()) {
            ring.parts.Add(Canvases::ScreenRect(part));
        }
    }
    // Where the ring is nudged, it keeps clear of every part of the window over the city: the
    // quests' line over the chat and the buttons down the right edge as well.
    // They are held a little apart, so that the ring's own rounding never leaves a sliver under.
    for (const List<Rect>& boxes : {ring.parts, CityWindowBoxes()}) {
        for (const Rect& box : boxes) {
            ring.bars.Add(
                Rect::FromCorners(box.Min() - Vector2(ClearGap), box.Max() + Vector2(ClearGap)));
        }
    }
    ring.centre = CentreOnceArrived();
    ring.angles = SlotAngles(BtnCount, allAngle, offsetAngle);
    // Each button with the plate of its name, which reaches below it, as corners about its middle.
    for (int i = 0; i < ring.angles.Count() && i < btnTips.Count(); ++i) {
        const Handle<Node> slot = btnTips[i]->node()->Parent();
        const Rect box = WithItsName(slot);
        const Vector2 middle(UICamera->WorldToScreenPoint(slot->Position()));
        ring.shapes.Add({box.Min() - middle, box.Max() - middle});
    }
    return ring;
}

float TipButtonMenu::Covered(const RingShapes& ring, const List<Rect>& parts, float down,
                             Vector2 shift) const {
    const Vector2 screen{Screen::Size()};
    const auto overlap = [](Vector2 low, Vector2 high, const Rect& part) {
        return std::max(std::min(high.x, part.x + part.width) - std::max(low.x, part.x), 0.0F) *
               std::max(std::min(high.y, part.y + part.height) - std::max(low.y, part.y), 0.0F);
    };
    float area = 0;
    for (int i = 0; i < ring.shapes.Count(); ++i) {
        const float radians = ring.angles[i] * DegToRad;
        const Vector2 at =
            Vector2(UICamera->WorldToScreenPoint(
                ring.centre + Vector3{-down * std::sin(radians), down * std::cos(radians), 0})) +
            shift;
        const Vector2 low = at + ring.shapes[i].first;
        const Vector2 high = at + ring.shapes[i].second;
        // What lies off the screen counts as covered too.
        area +=
            (high.x - low.x) * (high.y - low.y) - overlap(low, high, Rect::FromCorners({}, screen));
        for (const Rect& part : parts) {
            area += overlap(low, high, part);
        }
    }
    return area;
}

bool TipButtonMenu::OpensUpwards() const {
    const std::optional<RingShapes> ring = Measure();
    return ring && OpensUpwards(*ring);
}

bool TipButtonMenu::OpensUpwards(const RingShapes& ring) const {
    // Below, as a ring opens, unless that hides more of it: where both ways are as clear, the
    // rounding of the areas must not turn it from one frame to the next.
    return Covered(ring, ring.parts, -targetdis, {}) - Covered(ring, ring.parts, targetdis, {}) >
           UpwardsMargin;
}

Vector2 TipButtonMenu::ClearingShift(const RingShapes& ring, float down) {
    if (lastFit_ && lastFit_->ring == ring && lastFit_->down == down) {
        return lastFit_->shift;
    }
    lastFit_ = Fit{.ring = ring, .down = down, .shift = {}};
    if (Covered(ring, ring.bars, down, {}) <= 0) {
        return {};
    }
    // The least nudge that clears them all; none where even the farthest leaves a button covered.
    lastFit_->shift = UIUtils::NearestClearShift(ShiftStep, MaxShift, [&](const Vector2& shift) {
        return Covered(ring, ring.bars, down, shift) <= 0;
    });
    return lastFit_->shift;
}

bool TipButtonMenu::AButtonHeld() const {
    for (int i = 0; i < BtnCount && i < btnTips.Count(); ++i) {
        const Handle<Button> button = btnTips[i]->node()->Parent()->GetComponent<Button>();
        if (button && button->Held()) {
            return true;
        }
    }
    return false;
}

void TipButtonMenu::AdjustBtn(int count, float angle) {
    // While a finger is held on one of the buttons, the ring keeps the way and the nudge that it
    // had as the finger went down. The press stops the camera's glide short of the building, and
    // the ring judged again from there may turn or step aside under the finger, which would then
    // lift off another button, or none.
    if (!laid_ || !AButtonHeld()) {
        const std::optional<RingShapes> ring = Measure();
        const bool upwards = ring && OpensUpwards(*ring);
        laid_ = Laid{
            .upwards = upwards,
            .shift = ring ? ClearingShift(*ring, upwards ? targetdis : -targetdis) : Vector2{}};
    }
    const List<float> angles = SlotAngles(count, angle, offsetAngle);
    // Turned the other way, the ring mirrors across its building.
    const Vector3 down{0, laid_->upwards ? targetdis : -targetdis, 0};
    Vector3 centre = node()->Position();
    // Where that still leaves a button under the city's window, the whole ring steps aside.
    if (const Vector2 shift = laid_->shift; shift != Vector2{}) {
        const Vector3 from = UICamera->WorldToScreenPoint(centre);
        const Vector3 a = UICamera->ScreenToWorldPoint({from.x, from.y, 1});
        const Vector3 b = UICamera->ScreenToWorldPoint({from.x + shift.x, from.y + shift.y, 1});
        centre.x += b.x - a.x;
        centre.y += b.y - a.y;
    }
    for (int i = 0; i < angles.Count() && i < btnTips.Count(); ++i) {
        const float radians = angles[i] * DegToRad;
        // A positive angle turns the down vector towards +x.
        const Vector3 turned{-down.y * std::sin(radians), down.y * std::cos(radians), 0};
        btnTips[i]->node()->Parent()->SetPosition(centre + turned);
    }
}

void TipButtonMenu::LateUpdate() {
    TipUI::LateUpdate();
    AdjustBtn(BtnCount, allAngle);
    TellTheNames();
}

void TipButtonMenu::TellTheNames() {
    List<Rect> boxes;
    for (int i = 0; i < BtnCount && i < btnTips.Count(); ++i) {
        AddWhatItShows(boxes, btnTips[i]->node()->Parent());
    }
    if (boxes != toldAt_) {
        toldAt_ = std::move(boxes);
        BuildeText::GiveWayToTheRing(toldAt_);
    }
}

void TipButtonMenu::OnDisable() {
    // Closed, or taken away with the city: the names it stood over show again.
    if (!toldAt_.IsEmpty()) {
        toldAt_.Clear();
        BuildeText::GiveWayToTheRing(toldAt_);
    }
}

// The progress bar.

void TipProgress::Show(const Handle<CityBuildBase>& city,
                       const Ref<ITipProgressBehavior>& behavior) {
    cityBuildBase = city;
    tipProgressBehavior = behavior;
    Init(city->node());
    if (const Ref<BuildingFunctionDefine> row =
            TabtoyLoaderExtension::ToBuildingFunctionDefine.Find(behavior->FunctionId())) {
        image->SetSprite(UIUtils::GetIconByString(row->iconName));
    }
    node()->SetActive(true);
    isBuildingLevelUp = behavior->FunctionId() == 2;
    barLaidOut_ = false;
    SetOffset();
    HideHelpBtn();
    HideFreeSpeedUpBtn();
}

void TipProgress::SetOffset() {
    offSet = CityBuildOffsetConfigs::GetCityBuildOffsetByUniqueId(BuildingId(cityBuildBase))
                 ->UITextNameOffset;
}

void TipProgress::ShowHelpBtn() {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> lord = player ? player->mPlayerData() : nullptr;
    upgradeHelpBtn->SetActive(building && building->buildingData->help == 0 && lord &&
                              lord->gangId >= 1 && !isFreeBtnActive);
}

void TipProgress::HideHelpBtn() { upgradeHelpBtn->SetActive(false); }

void TipProgress::ShowFreeSpeedUpBtn() {
    if (!isBuildingLevelUp) {
        return;
    }
    isFreeBtnActive = true;
    freeUpgradeHelpBtn->SetActive(true);
    HideHelpBtn();
}

void TipProgress::HideFreeSpeedUpBtn() {
    isFreeBtnActive = false;
    freeUpgradeHelpBtn->SetActive(false);
    HideHelpBtn();
}

void TipProgress::SpeedUpClick() {
    if (tipProgressBehavior) {
        tipProgressBehavior->SpeedUpBtnClick();
    }
}

void TipProgress::HelpBtnClick() { AskHelp(); }

Task<> TipProgress::AskHelp() {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    if (building && co_await Manager<BuildingManager>().BuildGangHelp(building->buildingData->id)) {
        HideHelpBtn();
    }
}

void TipProgress::FreeSpeedUpClick() { FreeSpeedUp(); }

Task<> TipProgress::FreeSpeedUp() {
    const int id = BuildingId(cityBuildBase);
    if (co_await BuildingManager::FreeSpeedUp(id, this)) {
        HideHelpBtn();
    }
}

void TipProgress::LateUpdate() {
    SetPos();
    if (!tipProgressBehavior) {
        return;
    }
    currTime = tipProgressBehavior->DataSource();
    if (currTime < 1) {
        tipProgressBehavior->OnTimeOver();
        KeepClearOfTheBars();
        return;
    }
    TipUI::LateUpdate();
    time->SetText(UIUtils::ToTimespanFormatStrInShort(currTime));
    if (isBuildingLevelUp && FreeSeconds() >= currTime) {
        ShowFreeSpeedUpBtn();
    }
    KeepClearOfTheBars();
}

void TipProgress::KeepClearOfTheBars() {
    if (!UICamera || !node()->ActiveInHierarchy()) {
        return;
    }
    // A bar shown this frame is sized by the layout only after the late updates.
    if (!std::exchange(barLaidOut_, true)) {
        Layout::SettleDownTo(*node());
        Layout::SettleSubtree(*node());
    }
    const Vector3 home = node()->Position();
    const Rect box = Canvases::ScreenRect(node());
    const auto cut = [](const Rect& at) {
        return at.x < -0.5F || at.x + at.width > static_cast<float>(Screen::Size().x) + 0.5F;
    };
    bool under = UnderCityWindow(box) || cut(box);
    if (under) {
        const Vector3 from = UICamera->ScreenToWorldPoint({box.x, box.y, 1});
        for (const float heights : {0.5F, 1.0F, 1.5F, 2.0F}) {
            const Vector3 to =
                UICamera->ScreenToWorldPoint({box.x, box.y + heights * box.height, 1});
            const Rect lifted{box.x, box.y + heights * box.height, box.width, box.height};
            if (UnderCityWindow(lifted) || cut(lifted)) {
                continue;
            }
            node()->SetPosition({home.x, home.y + (to.y - from.y), home.z});
            under = false;
            break;
        }
    }
    const Rect shown = under ? Rect{} : Canvases::ScreenRect(node());
    if (!(shown == shownAt_)) {
        shownAt_ = shown;
        ++platesMoved;
    }
    if (under != underBars_) {
        underBars_ = under;
        const Handle<CanvasGroup> group = node()->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(under ? 0 : 1);
        group->blocksRaycasts = !under;
    }
}

// The flying icons.

void PositionView::SetPos(float x, float y) {
    PosX = x;
    PosY = y;
    ResetState();
}

void PositionView::ResetState() {
    node()->SetLocalPosition({0, 0, 0});
    time_ = 0;
    isPlayAnimation_ = false;
    node()->SetActive(false);
}

void PositionView::SetAnimationEnable(bool isEnable) {
    initPostion_ = node()->Position();
    isPlayAnimation_ = isEnable;
}

void PositionView::Update() {
    if (!isPlayAnimation_) {
        return;
    }
    time_ += Time::DeltaTime();
    if (time_ > Duration) {
        if (OnAnimationComplete) {
            OnAnimationComplete();
        }
        ResetState();
        return;
    }
    const float t = Duration > 0 ? time_ / Duration : 1;
    node()->SetPosition(initPostion_ + Vector3(CurveX.Evaluate(t) * (PosX - initPostion_.x),
                                               CurveY.Evaluate(t) * (PosY - initPostion_.y), 0));
}

// The label.

int BuildeText::ResTypeOf(int buildingType) {
    switch (buildingType) {
    case 1006:
    case 1022:
    case 1023:
        return 12;
    case 1016:
        return 13;
    case 1017:
        return 14;
    case 1018:
        return 15;
    case 1019:
        return 16;
    default:
        return 0;
    }
}

bool BuildeText::ShouldHideLevel(int id) {
    return id == 1011 || id == 1012 || id == 1013 || id == 1020 || id == 1026;
}

void BuildeText::Awake() {
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>()) {
        buildings->OnGatherInfoChange.Add(this, &BuildeText::UpdateGatherInfo);
    }
}

void BuildeText::Show(const Handle<CityBuildBase>& view) {
    cityBuildBase = view;
    Init(view->node());
    const Ref<CityBuilding> building = view->cityBuilding;
    const int type = building->buildingData->buildingType;
    node()->name = ToString(type);
    const Ref<BuildingConfigDefine> row = building->StaticData();
    nameText->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    nameLaidOut_ = false;
    lvText->SetText(ShouldHideLevel(type) ? "" : Format("Lv.{0}", building->buildingData->level));
    SetOffset();
    if (!view->ShowWorkIcon()) {
        anim_Workicon->SetActive(false);
    } else if (row && !row->animWorkIcon.empty()) {
        anim_Workicon->SetActive(true);
        const Ref<Sprite> localized = UIUtils::GetIconByString(
            LanguageManager::ToLanguageAssetName(row->animWorkIcon, false));
        workicon->SetSprite(localized ? localized : UIUtils::GetIconByString(row->animWorkIcon));
    }
    RefreshGatherUI();
}

void BuildeText::SetOffset() {
    offSet = CityBuildOffsetConfigs::GetCityBuildOffsetByUniqueId(BuildingId(cityBuildBase))
                 ->UITextNameOffset;
}

void BuildeText::UpdateGatherInfo() {
    const int land = BuildingId(cityBuildBase);
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    data = buildings && land != 0 ? buildings->GetHandResDataByPos(land) : nullptr;
}

void BuildeText::RefreshGatherUI() {
    UpdateGatherInfo();
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    const int produce = building ? ResTypeOf(building->buildingData->buildingType) : 0;
    if (produce == 0) {
        gatherObj->SetActive(false);
        for (const Handle<Image>& copy : animationIcons) {
            copy->node()->SetActive(false);
        }
        return;
    }
    resType = produce;
    const Ref<Sprite> icon = UIUtils::GetItemIconByConfigID(resType);
    gatherIcon->SetSprite(icon);
    itemIcon->SetSprite(icon);
    for (const Handle<Image>& copy : animationIcons) {
        copy->SetSprite(icon);
        copy->node()->SetActive(false);
    }
    itemObj->SetActive(false);
    ShowResAnimation();
}

Handle<MyCityResView> BuildeText::FindResView() const { return facts::mainCityResView(resType); }

void BuildeText::ShowResAnimation() {
    if (const Handle<MyCityResView> view = FindResView()) {
        view->RemoveBlockAndShow();
    }
}

void BuildeText::SetGatherState(GatherState state) {
    if (state == gatherState) {
        return;
    }
    gatherState = state;
    gatherIconBg->SetSprite(UIUtils::GetIconByString(
        state == GatherState::End ? "TY175_IconFrame04_02" : "TY175_IconFrame05"));
}

void BuildeText::IconClick() {
    if (cityBuildBase) {
        cityBuildBase->WorkIconClick();
    }
}

void BuildeText::OnClick_Gather() { Gather(); }

Task<> BuildeText::Gather() {
    resView = FindResView();
    if (resView) {
        resView->Block();
    }
    if (co_await BuildingManager::Harvest(resType, this)) {
        Log::Info("播放收取动画");
        co_return;
    }
    Log::Info("收取失败，弹个失败提示");
    if (resView) {
        resView->RemoveBlockAndShow();
    }
}

bool BuildeText::IsMarket() const {
    const Ref<CityBuilding> building = BuildingOf(cityBuildBase);
    return building && building->buildingData->buildingType == MarketID;
}

void BuildeText::ShowMarketObj(bool active) {
    if (MarketObj) {
        MarketObj->SetActive(active);
    }
}

void BuildeText::UpdateMarketTime() {
    if (!IsMarket()) {
        if (MarketObj && MarketObj->ActiveSelf()) {
            MarketObj->SetActive(false);
        }
        return;
    }
    currentTime += Time::UnscaledDeltaTime();
    if (currentTime <= 1) {
        return;
    }
    currentTime = 0;
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    if (!buildings || !buildings->marketData) {
        return;
    }
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    for (const Ref<wire::MarketNotice>& notice : buildings->marketData->notice) {
        if (notice->time > 0 && notice->time <= now && notice->state == 0) {
            notice->state = 1;
        }
        if (notice->state == 1) {
            ShowMarketObj(true);
            return;
        }
    }
    ShowMarketObj(false);
}

void BuildeText::LateUpdate() {
    UpdateMarketTime();
    if (data) {
        const std::int64_t now = UIUtils::ClientTimeMillisecond();
        gatherObj->SetActive((now - data->pretime) / 1000 >
                             TabtoyLoader::GlobalConfig()->handResWaitTime);
        SetGatherState(now >= data->endtime ? GatherState::End : GatherState::Start);
        if (data->playState) {
            if (!animationInit) {
                resView = FindResView();
                if (resView) {
                    const Vector3 target = resView->Icon->node()->Position();
                    for (const Handle<PositionView>& tween : gatherTweens) {
                        tween->SetPos(target.x, target.y);
                    }
                    if (!gatherTweens.IsEmpty()) {
                        gatherTweens[0]->OnAnimationComplete = {
                            this, [this] {
                                itemObj->SetActive(false);
                                if (resView) {
                                    resView->RemoveBlockAndShow();
                                }
                            }};
                    }
                    animationInit = true;
                }
            }
            for (int i = 0; i < gatherTweens.Count() && i < animationIcons.Count(); ++i) {
                animationIcons[i]->node()->SetActive(true);
                gatherTweens[i]->node()->SetActive(true);
                gatherTweens[i]->SetAnimationEnable(true);
            }
            const Ref<wire::HandResGetInfo> got =
                Manager<BuildingManager>().GetHandRes(BuildingId(cityBuildBase));
            if (got && got->num > 0) {
                itemObj->SetActive(true);
                itemNum->SetText(Format("x{0}", got->num));
            }
            data->playState = false;
        }
    }
    TipUI::LateUpdate();
    KeepNameClearOfTheBars();
}

void BuildeText::OnEnable() {
    ++labelsShownOrHidden;
    ++namesMoved;
}

void BuildeText::OnDisable() {
    ++labelsShownOrHidden;
    ++namesMoved;
}

int BuildeText::NamesMoved() { return namesMoved; }

BuildeText::Seen BuildeText::SeenNow(const Handle<Node>& plate) const {
    const auto shows = [](const Handle<Node>& part) { return part && part->ActiveInHierarchy(); };
    return {node()->LocalToWorld(), plate->LocalPosition() - lift_, plate->Size(),
            shows(plate),           shows(anim_Workicon),           shows(gatherObj)};
}

void BuildeText::KeepNameClearOfTheBars() {
    const Handle<Node> plate = PlateOf(*this);
    if (!plate) {
        return;
    }
    // A name that a bar or the screen's side would cover is lifted clear where it can be, as the
    // harem's over the count of unread letters, and hides only where no place near its building
    // is clear, as the quarry's at the left edge of 16:10. The names are laid out together, the
    // first time a frame meets a label that has moved, grown or shrunk, or shown or hidden one of
    // its parts, or finds the city window's bars, a work bar, a race's medallion or a building's
    // picture moved since, so that none takes its place by the order in which they come. Where
    // nothing has moved, each stays where it was laid out, shown or hidden as it was.
    const int ground = NamesGroundCount(sceneCamera);
    if ((nameLaidOut_ || !plate->ActiveInHierarchy()) && seen_ == SeenNow(plate) &&
        groundSeen_ == ground && platesSeen_ == platesMoved) {
        return;
    }
    if (plate->ActiveInHierarchy()) {
        LayOutTheNames();
    } else {
        seen_ = SeenNow(plate);
        groundSeen_ = ground;
        platesSeen_ = platesMoved;
        KeepPartsClearOfTheBars();
    }
}

void BuildeText::KeepPartsClearOfTheBars() {
    const Handle<Node> plate = PlateOf(*this);
    KeepClearOfTheBars(plate, nameUnderBars_, false, NameCutByTheScreen(plate) || nameUnderRing_);
    // So do the work icon and the harvest bubble above it, which a tap under a bar never reaches.
    KeepClearOfTheBars(anim_Workicon, workUnderBars_, true);
    KeepClearOfTheBars(gatherObj, gatherUnderBars_, true);
}

void BuildeText::GiveWayToTheRing(const List<Rect>& ring) {
    AppState<RingOverTheNames>().boxes = ring;
    const Handle<MyCityUIInterface> layer = MyCityUIInterface::Instance();
    if (!layer) {
        return;
    }
    for (const Handle<BuildeText>& label : layer->node()->GetComponentsInChildren<BuildeText>()) {
        const Handle<Node> plate = PlateOf(*label);
        if (!plate || !plate->ActiveInHierarchy() || !label->nameHome_) {
            continue;
        }
        // Measured where it stands this frame, and hidden or shown at once: its own late update
        // may have come before the ring's.
        label->Follow();
        label->nameUnderRing_ = UnderTheRing(Canvases::ScreenRect(plate));
        KeepClearOfTheBars(plate, label->nameUnderBars_, false,
                           NameCutByTheScreen(plate) || label->nameUnderRing_);
    }
}

Handle<Node> BuildeText::PlateOf(const BuildeText& label) {
    return label.nameText ? label.nameText->node()->Parent() : nullptr;
}

void BuildeText::LayOutTheNames() {
    List<Handle<BuildeText>> labels;
    if (const Handle<MyCityUIInterface> layer = MyCityUIInterface::Instance()) {
        labels = layer->node()->GetComponentsInChildren<BuildeText>();
    }
    if (!labels.Contains(Handle<BuildeText>(this))) {
        labels.Add(Handle<BuildeText>(this));
    }
    struct Name {
        Handle<BuildeText> label;
        Handle<Node> plate;
        Rect home;
    };
    List<Name> names;
    // What a lifted name keeps clear of: the names that show, the own place of every other
    // building's name, the work icons and harvest bubbles, its own among them, and the work bars.
    List<Rect> taken;
    // The work bars come first: each is placed clear of the bars as it will stand this frame, and
    // a name that meets one that shows, even at its own place, takes another place or hides.
    List<Rect> bars;
    if (const Handle<MyCityUIInterface> layer = MyCityUIInterface::Instance()) {
        for (const auto& [land, bar] : layer->UpGradingDic) {
            if (!bar || !bar->node()->ActiveInHierarchy()) {
                continue;
            }
            bar->Follow();
            bar->KeepClearOfTheBars();
            if (bar->ShowsClearOfTheBars()) {
                bars.Add(Widened(Canvases::ScreenRect(bar->node()), LiftGap));
            }
        }
    }
    taken.AddRange(bars);
    for (const Handle<BuildeText>& label : labels) {
        // Measured where it stands this frame: a name whose late update comes after this one's
        // would else be met at the place the camera has just moved it from.
        label->Follow();
        AddWhereItShows(taken, label->anim_Workicon);
        AddWhereItShows(taken, label->gatherObj);
        const Handle<Node> plate = PlateOf(*label);
        if (!plate || !plate->ActiveInHierarchy()) {
            continue;
        }
        // A name given since it was last laid out is sized by the layout only after the late
        // updates: it is laid out here, so that the frame that first shows it already places it.
        if (!std::exchange(label->nameLaidOut_, true)) {
            Layout::SettleDownTo(*plate);
            Layout::SettleSubtree(*plate);
        }
        if (!label->nameHome_) {
            label->nameHome_ = plate->LocalPosition();
        }
        plate->SetLocalPosition(*label->nameHome_);
        label->lift_ = Vector3(0);
        const Rect home = Canvases::ScreenRect(plate);
        names.Add({label, plate, home});
        taken.Add(Widened(home, LiftGap));
    }
    // The race's medallions on the roads are drawn over the names: a name is not lifted under one
    // that shows.
    ForEachMedallionShown(
        [&](const Handle<Node>& medallion) { taken.Add(Canvases::ScreenRect(medallion)); });
    // The buildings' pictures, each with its building: a name lifted from its own place stands over
    // no other building, as the spear barracks' would over the infirmary's roof on a wide screen.
    // They are measured only where a name is lifted, and the pixels of one only where a place
    // meets its sprite's box.
    std::optional<List<BuildingPicture>> pictures;
    const auto overAnotherBuilding = [&](const Handle<CityBuildBase>& own, const Rect& box) {
        if (!pictures) {
            pictures.emplace();
            const Handle<CitySceneManager> scene = CitySceneManager::Instance();
            if (scene && sceneCamera) {
                for (const auto& [land, building] : scene->cityBuildDic) {
                    const Handle<SpriteRenderer> picture =
                        building ? building->spriteRenderer : nullptr;
                    if (!picture || !picture->IsActiveAndEnabled() || picture->color.a <= 0 ||
                        picture->LocalBounds().IsEmpty()) {
                        continue;
                    }
                    pictures->Add(
                        {building, ShareOnTheScreen(*sceneCamera, *picture, {0, 0, 1, 1}), {}});
                }
            }
        }
        for (BuildingPicture& picture : *pictures) {
            if (picture.building != own && picture.Meets(*sceneCamera, box)) {
                return true;
            }
        }
        return false;
    };
    // Every name that its own place suits keeps it. The others are lifted in order down the
    // screen, then by building, as a lifted name rises towards the names above it: the infirmary's
    // from under the chat's preview before the granary's from under the bottom bar.
    List<Name> lifted;
    for (const Name& name : names) {
        if (UnderCityWindow(name.home) || NameCutByTheScreen(name.plate) ||
            bars.Exists([&](const Rect& bar) { return bar.Overlaps(name.home); })) {
            lifted.Add(name);
        }
    }
    lifted.Sort([](const Name& one, const Name& other) {
        if (one.home.y != other.home.y) {
            return one.home.y > other.home.y;
        }
        return BuildingId(one.label->cityBuildBase) < BuildingId(other.label->cityBuildBase);
    });
    // One, two and three of its heights higher, then half its width to either side, then one of
    // its heights lower, then half its height higher, then half and one of its heights higher and
    // half its width to either side, as the granary's between the bottom bar, the infirmary's and
    // the smithy's at the opening view.
    static constexpr Vector2 Places[] = {{0, 1},       {0, 2},     {0, 3},    {0.5F, 0},
                                         {-0.5F, 0},   {0, -1},    {0, 0.5F}, {-0.5F, 0.5F},
                                         {0.5F, 0.5F}, {-0.5F, 1}, {0.5F, 1}};
    for (const Name& name : lifted) {
        const Rect own = Widened(name.home, LiftGap);
        const Vector2 size = name.plate->Size();
        const auto fits = [&](const Vector3& lift) {
            name.plate->SetLocalPosition(*name.label->nameHome_ + lift);
            const Rect box = Canvases::ScreenRect(name.plate);
            if (UnderCityWindow(box) || NameCutByTheScreen(name.plate) ||
                taken.Exists(
                    [&](const Rect& other) { return !(other == own) && other.Overlaps(box); }) ||
                overAnotherBuilding(name.label->cityBuildBase, box)) {
                return false;
            }
            name.label->lift_ = lift;
            taken.Add(Widened(box, LiftGap));
            return true;
        };
        bool placed = std::ranges::any_of(
            Places, [&](const Vector2& place) { return fits(Vector3(place * size, 0)); });
        // Raised by `rise` pixels, the name where it stands, or else the least step aside that
        // takes it clear of the bars, the screen's sides and what else it meets there, within
        // `within` pixels.
        const auto raisedClear = [&](float rise, float within) {
            const float up = rise * size.y / name.home.height;
            if (fits(Vector3(0, up, 0))) {
                return true;
            }
            Rect raised = name.home;
            raised.y += rise;
            List<float> asides;
            const auto besides = [&](const Rect& part, float gap) {
                if (part.Overlaps(raised)) {
                    asides.Add(part.x + part.width + gap - raised.x);
                    asides.Add(part.x - gap - (raised.x + raised.width));
                }
            };
            for (const Rect& part : CityWindowBoxes()) {
                besides(part, ClearGap);
            }
            for (const Rect& other : taken) {
                if (!(other == own)) {
                    besides(other, 0);
                }
            }
            const float right = static_cast<float>(Screen::Size().x);
            if (raised.x < 0) {
                asides.Add(-raised.x);
            }
            if (raised.x + raised.width > right) {
                asides.Add(right - (raised.x + raised.width));
            }
            asides.Sort([](float one, float other) { return std::abs(one) < std::abs(other); });
            return std::ranges::any_of(asides, [&](float aside) {
                return std::abs(aside) <= within &&
                       fits(Vector3(aside * size.x / name.home.width, up, 0));
            });
        };
        // Where none of those fits, the least rise that takes it above one of the bars that cover
        // it, the city window's or the work bars, within the three heights tried: the room
        // between a bar and the name above can be taller than the name and yet hold none of the
        // steps. Where the name meets something there, it steps aside by as little as clears
        // that, within its width, so that it still stands by a part of its own place:
        // the infirmary's over the granary's bar, beside a race's medallion.
        if (!placed && name.home.height > 0) {
            List<float> rises;
            for (const Rect& part : CityWindowBoxes()) {
                if (part.Overlaps(name.home)) {
                    rises.Add(part.y + part.height - name.home.y + ClearGap);
                }
            }
            // The work bars stand widened by the gap already: half a pixel more keeps the name
            // clear of one through the rounding of the camera.
            for (const Rect& bar : bars) {
                if (bar.Overlaps(name.home)) {
                    rises.Add(bar.y + bar.height - name.home.y + 0.5F);
                }
            }
            rises.Sort([](float one, float other) { return one < other; });
            placed = std::ranges::any_of(rises, [&](float rise) {
                return rise > 0 && rise <= 3 * name.home.height &&
                       raisedClear(rise, name.home.width);
            });
        }
        // Else one of its heights higher, stepped aside by as little as clears what it meets
        // there, within half its width: a name that a side of the screen cuts at its own place
        // comes in beside its building, as the infantry barracks' at the left edge of 4:3.
        if (!placed && name.home.height > 0) {
            raisedClear(name.home.height, name.home.width / 2);
        }
        name.plate->SetLocalPosition(*name.label->nameHome_ + name.label->lift_);
    }
    // The open ring hides the names that it stands over where they have been placed.
    const bool ringOpen = !AppState<RingOverTheNames>().boxes.IsEmpty();
    for (const Name& name : names) {
        name.label->nameUnderRing_ = ringOpen && UnderTheRing(Canvases::ScreenRect(name.plate));
    }
    // Each label, the names placed, hides or shows its parts where they now stand, and keeps what
    // it was laid out against until that moves.
    ++namesMoved;
    const int ground = NamesGroundCount(sceneCamera);
    for (const Handle<BuildeText>& label : labels) {
        const Handle<Node> plate = PlateOf(*label);
        if (!plate) {
            continue;
        }
        label->seen_ = label->SeenNow(plate);
        label->groundSeen_ = ground;
        label->platesSeen_ = platesMoved;
        label->KeepPartsClearOfTheBars();
    }
}

bool BuildeText::NameCutByTheScreen(const Handle<Node>& plate) {
    const Rect box = Canvases::ScreenRect(plate);
    // Within half a pixel of a side it counts as inside.
    return box.x < -0.5F || box.x + box.width > static_cast<float>(Screen::Size().x) + 0.5F;
}

void BuildeText::KeepClearOfTheBars(const Handle<Node>& part, bool& under, bool tapped,
                                    bool hidden) {
    if (!part || !part->ActiveSelf()) {
        return;
    }
    const bool now = hidden || UnderCityWindow(Canvases::ScreenRect(part));
    if (now != under) {
        under = now;
        ++namesMoved;
        const Handle<CanvasGroup> group = part->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(now ? 0 : 1);
        if (tapped) {
            group->blocksRaycasts = !now;
        }
    }
}

}  // namespace r47
