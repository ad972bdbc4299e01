#include "game/common/faces/city/tip_ui.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/officials.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/widgets/layout_driver.h"
#include "game/city/building_tips.h"
#include "game/city/city_camera.h"
#include "game/city/city_space.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/player/player_manager.h"
#include "texts/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

R47_COMPONENT(TipUI, Component, Fields(pinchZoomval), Optional(offSet));
R47_COMPONENT(TipLockBuildingSpace, TipUI, Fields(lockText));
R47_COMPONENT(TipUnlockSpace, TipUI, Fields(lockText));

namespace {

struct CityWindowShown {
    Handle<WindowBase> window;
    bool laidOut = false;
};

// The parts of the city's window over the city, found once for the window of the moment and
// measured once a frame for all that follows the city.
struct CityBars {
    Handle<WindowBase> window;
    List<Handle<Node>> parts;
    // The column of buttons down the right edge.
    Handle<Node> events;
    // Its tiles come and go with the functions still to open: each is measured while it shows.
    Handle<Node> tiles;
    // The bottom bar and the world's button beside it, which own the strip beneath them down to
    // the screen's edge, the button's name among it.
    Handle<Node> bottom;
    Handle<Node> world;
    int frame = -1;
    List<Rect> boxes;
    // The frame before's, and the times the boxes have changed from one frame to the next.
    List<Rect> before;
    int moves = 0;
};

// The parts of the city's window while it shows; none while it does not.
CityBars& ShownCityBars() {
    CityBars& bars = AppState<CityBars>();
    const Handle<WindowBase> window = ShownCityWindow();
    if (window == bars.window && !bars.parts.IsEmpty()) {
        return bars;
    }
    bars.window = window;
    bars.parts.Clear();
    bars.events = nullptr;
    bars.tiles = nullptr;
    bars.bottom = nullptr;
    bars.world = nullptr;
    if (!window) {
        return bars;
    }
    for (const std::string_view name :
         {"TopUpdate", "lord", "vip", "left", "quickMailIcon", "questPanel", "chatPreview",
          "DownUpdate", "enterWroldBtn"}) {
        bars.parts.Add(window->node()->FindDescendant(name));
    }
    bars.events = window->node()->FindDescendant("events");
    if (bars.events) {
        for (const Ref<Node>& button : bars.events->Children()) {
            bars.parts.Add(button);
        }
    }
    bars.tiles = window->node()->FindDescendant("lockStrip");
    bars.bottom = window->node()->FindDescendant("DownUpdate");
    bars.world = window->node()->FindDescendant("enterWroldBtn");
    return bars;
}

}  // namespace

namespace {

void MeasureCityBars(CityBars& bars) {
    for (const Handle<Node>& part : bars.parts) {
        if (!part || !part->ActiveInHierarchy()) {
            continue;
        }
        Rect box = Canvases::ScreenRect(part);
        // What stands between the bottom bar or the world's button and the screen's edge, among
        // their buttons and below them, would read as part of them.
        if (part == bars.bottom || part == bars.world) {
            box = Rect::FromCorners({box.x, 0}, box.Max());
        }
        bars.boxes.Add(box);
    }
    if (bars.tiles && bars.tiles->ActiveInHierarchy()) {
        for (const Ref<Node>& tile : bars.tiles->Children()) {
            if (tile->ActiveSelf()) {
                bars.boxes.Add(Canvases::ScreenRect(tile));
            }
        }
    }
}

}  // namespace

const List<Rect>& CityWindowBoxes() {
    CityBars& bars = AppState<CityBars>();
    if (bars.frame == Time::FrameCount()) {
        return bars.boxes;
    }
    bars.frame = Time::FrameCount();
    ShownCityBars();
    std::swap(bars.boxes, bars.before);
    bars.boxes.Clear();
    if (bars.window) {
        MeasureCityBars(bars);
    }
    if (!(bars.boxes == bars.before)) {
        ++bars.moves;
    }
    return bars.boxes;
}

int CityWindowMoves() {
    CityWindowBoxes();
    return AppState<CityBars>().moves;
}

namespace {

// A button of the city's column with the plate of its name beneath, which is wider than the
// button; the plate is measured only where the box `near` comes down to it, less than the
// button's height below the button.
Rect ButtonWithItsName(const Handle<Node>& button, const Rect& near) {
    const Rect rect = Canvases::ScreenRect(button);
    if (near.y >= rect.y + rect.height || rect.y - rect.height >= near.y + near.height) {
        return rect;
    }
    const Handle<Node> plate = button->FindDescendant("plate");
    if (!plate || !plate->ActiveInHierarchy()) {
        return rect;
    }
    const Rect name = Canvases::ScreenRect(plate);
    return Rect::FromCorners(glm::min(rect.Min(), name.Min()), glm::max(rect.Max(), name.Max()));
}

std::string RankName(int rank) {
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(rank);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

}  // namespace

Handle<WindowBase> ShownCityWindow() {
    CityWindowShown& shown = AppState<CityWindowShown>();
    const Handle<WindowBase> window = UIManager::Instance().FindWindow("MainCityWindow");
    if (window != shown.window || !window || !window->node()->ActiveInHierarchy()) {
        shown.window = window;
        shown.laidOut = false;
    }
    if (!window || !window->node()->ActiveInHierarchy()) {
        return nullptr;
    }
    if (!std::exchange(shown.laidOut, true)) {
        Layout::SettleDownTo(*window->node());
        Layout::SettleSubtree(*window->node());
    }
    return window;
}

bool UnderCityWindow(const Rect& box) {
    return CityWindowBoxes().Exists([&](const Rect& part) { return box.Overlaps(part); });
}

void TipUI::Init(const Handle<Node>& followed) {
    if (!node()) {
        return;
    }
    target = followed;
    if (!UICamera) {
        if (const Handle<Node> camera = Scenes::FindWithTag("UICamera")) {
            UICamera = camera->GetComponent<Camera>();
        }
    }
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    if (!sceneCamera && scene) {
        sceneCamera = scene->mCityCamera;
    }
    cameraPinchZoom = sceneCamera ? sceneCamera->node()->GetComponent<CameraPinchZoom>() : nullptr;
    node()->SetActive(true);
    laidOut_ = false;
}

Vector3 TipUI::TargetScreenPos() const {
    if (!target || !sceneCamera || !UICamera) {
        return Vector3(0);
    }
    const Vector3 screen = sceneCamera->WorldToScreenPoint(target->Position());
    Vector3 world = UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
    world.z = 0;
    return world;
}

void TipUI::LateUpdate() { Follow(); }

void TipUI::Follow() {
    if (cameraPinchZoom) {
        node()->SetLocalScale(1 + cameraPinchZoom->DetalHeightSize * pinchZoomval);
    }
    SetPos();
}

void TipUI::SetPos() {
    if (target) {
        Vector3 place = TargetScreenPos() + offSet;
        place.z = node()->Position().z;
        node()->SetPosition(place);
    }
}

void TipUI::KeepInsideScreen() {
    if (!target || !sceneCamera || !UICamera) {
        return;
    }
    // A tip shown this frame is sized by the layout only after the late updates.
    if (!std::exchange(laidOut_, true)) {
        Layout::SettleDownTo(*node());
        Layout::SettleSubtree(*node());
    }
    const Handle<Node> column = ShownCityBars().events;
    const Rect box = Canvases::ScreenRect(node());
    const float width = static_cast<float>(Screen::Size().x);
    float shift = 0;
    if (box.x + box.width > width) {
        shift = width - (box.x + box.width);
    }
    if (box.x + shift < 0) {
        shift = -box.x;
    }
    // Over its target where the target is in sight, else over the screen's edge nearest it: a
    // cloud whose middle lies past the edge keeps its tip on the screen.
    const float point =
        std::clamp(sceneCamera->WorldToScreenPoint(target->Position()).x, 0.0F, width);
    shift = std::clamp(shift, point - (box.x + box.width), point - box.x);
    // The main window's buttons down the right edge beside it push it further, clear of them and
    // of their names, even where its target lies under them.
    if (column && column->ActiveInHierarchy()) {
        for (const Ref<Node>& button : column->Children()) {
            if (!button->ActiveSelf()) {
                continue;
            }
            const Rect rect = ButtonWithItsName(button, box);
            if (rect.y < box.y + box.height && box.y < rect.y + rect.height) {
                shift = std::min(shift, std::max(rect.x - (box.x + box.width), -box.x));
            }
        }
    }
    if (shift == 0) {
        return;
    }
    const Vector3 from = UICamera->ScreenToWorldPoint({box.x, box.y, 1});
    const Vector3 to = UICamera->ScreenToWorldPoint({box.x + shift, box.y, 1});
    Vector3 place = node()->Position();
    place.x += to.x - from.x;
    node()->SetPosition(place);
}

namespace {

// Whether a box of the screen meets the name of a building that shows.
bool OverBuildingName(const Rect& box) {
    const Handle<MyCityUIInterface> names = MyCityUIInterface::Instance();
    if (!names) {
        return false;
    }
    return names->node()->GetComponentsInChildren<BuildeText>().Exists(
        [&](const Handle<BuildeText>& label) {
            const Handle<Node> plate =
                label->nameText ? label->nameText->node()->Parent() : nullptr;
            if (!plate || !plate->ActiveInHierarchy()) {
                return false;
            }
            const Handle<CanvasGroup> group = plate->GetComponent<CanvasGroup>();
            return (!group || group->Alpha() > 0) && Canvases::ScreenRect(plate).Overlaps(box);
        });
}

}  // namespace

void TipLockBuildingSpace::SetPos() {
    // Placed again only once its cloud, its size, the city window's bars or the buildings' names
    // have moved: else it stays where it stands, shown or hidden as it is.
    Placing placing{TargetScreenPos() + offSet, node()->LocalScale(), node()->Size(),
                    Vector2(Screen::Size()),    CityWindowMoves(),    BuildeText::NamesMoved()};
    if (std::exchange(placing_, placing) == placing) {
        return;
    }
    TipUI::SetPos();
    KeepInsideScreen();
    const Rect box = Canvases::ScreenRect(node());
    const bool under = UnderCityWindow(box) || OverBuildingName(box);
    if (under != underBars_) {
        underBars_ = under;
        const Handle<CanvasGroup> group = node()->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(under ? 0 : 1);
        group->blocksRaycasts = !under;
    }
}

void TipLockBuildingSpace::Show(const Handle<BuildingLock>& lock) {
    Init(lock->node());
    placing_.reset();
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    if (lock->spaceId == 2) {
        lockText->SetText(Localized(Texts::CloudNeedsRank, RankName(global->unlockSpaceLimit2)));
    } else if (lock->spaceId == 1) {
        lockText->SetText(Localized(Texts::CloudNeedsLevel, global->unlockSpaceLimit1));
    }
}

void TipUnlockSpace::Show(const Handle<CitySpace>& land) {
    _citySpace = land;
    Init(land->node());
    lockText->SetText(Localized(Texts::LandLocked));
    const Ref<BuildingSpaceConfigDefine> row = land->congfig;
    if (!row) {
        return;
    }
    if (row->unlockConditionType == 1) {
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        const int level = player && player->mPlayerData() ? player->mPlayerData()->playerLevel : 0;
        if (level < row->unlockValue) {
            lockText->SetText(Localized(Texts::LandNeedsLevel, row->unlockValue));
        }
    } else if (row->unlockConditionType == 2) {
        const Ref<CityBuilding> needed =
            Manager<BuildingManager>().GetBuildingDataById(row->unlockNeedBuildingID);
        if ((needed ? needed->buildingData->level : 0) < row->unlockValue) {
            const Ref<BuildingConfigDefine> type =
                TabtoyLoaderExtension::ToBuildingConfigDefine(row->unlockNeedBuildingID);
            lockText->SetText(Localized(Texts::LandNeedsBuilding,
                                        type ? LanguageManager::ToLanguage(type->nameId) : "",
                                        row->unlockValue));
        }
    }
}

}  // namespace r47
