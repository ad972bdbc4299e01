#include "game/common/world/map/world_map_item_ui.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/officials.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/placed_mesh.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/common/player/title_module.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_manager.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/icons.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

constexpr const char* OwnCityColour = "#F0B450";
constexpr const char* PlainColour = "#FFFFFF";
// Imperial cities and prefecture seats show their defence while they are fought for.
constexpr int ImperialCity = 11001;
constexpr int PrefectureSeat = 11002;

// Labels stray no further than this from where their objects are while the camera moves, in
// pixels, and by no more than a fraction of a pixel once it stops.
constexpr float MostStray = 2;
constexpr float StrayAtRest = 0.25F;
// Moving towards the map or away changes what the labels cover, not only where.
constexpr float MostNearing = 1e-4F;
// Below the windows over the map, which are on the canvas of the interface's root.
constexpr int LabelsOrder = -1;
// A label whose box lies this far or farther beyond the screen's edge, in the root canvas's
// units, draws nothing there: more than its outlines and glyphs reach past its box.
constexpr float OffScreenMargin = 32;
// How far a label may reach into a part of the heads-up display and still show, in the root
// canvas's pixels: one that touches a part, sharing the pixels of its edge, is clear of it; one
// that reaches further is covered.
constexpr float TouchingDepth = 1;
// With room for the rounding of the sums that place the boxes.
constexpr float TouchingInset = TouchingDepth + 0.01F;

struct LabelLayer {
    Handle<WorldMapDynamicUI> layer;
    // The map whose cells the labels follow.
    Handle<WorldMapManager> map;
};

LabelLayer& Layer() { return AppState<LabelLayer>(); }

Handle<Camera> MapCamera() {
    const Handle<WorldMapManager> map = Layer().map;
    return map && map->_camera ? map->_camera->GetComponent<Camera>() : nullptr;
}

Handle<Camera> InterfaceCamera() {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    return root ? root->UICamera : nullptr;
}

}  // namespace

R47_RECORD(WorldMapItemUI::UI,
           Fields(name, lv, occupation, occupationBG, occupationName, hp, hp_value, govIcon,
                  govText, banner, bannerName),
           Optional(titleModule));
R47_COMPONENT(CityDefPower, Component, Fields(ui));

void CityDefPower::InitSlider(float value, float min, float max) {
    if (ui) {
        ui->Init(value, min, max);
    }
}

// Tells the layer when a label's block moves or changes its size, whoever moved it, so that the
// sorting out measures again only those labels.
class WorldMapLabelBlock : public Component {
public:
    Handle<WorldMapItemUI> label;

private:
    void OnEnable() override { Tell(); }
    void OnTransformChanged() override { Tell(); }
    void OnRectChanged() override { Tell(); }

    void Tell() const {
        const Handle<WorldMapDynamicUI> layer = Layer().layer;
        if (layer && label) {
            layer->Moved(*label);
        }
    }
};

R47_COMPONENT(WorldMapItemUI, Component, Fields(ui), Optional(cityDefPower));
R47_COMPONENT(WorldMapDynamicUI, Component);
R47_COMPONENT(WorldMapLabelBlock, Component);

// A label.

void WorldMapItemUI::ShowItem(WorldMapItem& item) {
    target = &item;
    dyData = item.data ? item.data->dynamicData : nullptr;
    data = DataOf(item);
    InitUI();
    InitCityDefPower();
    shape = ShapeOf(data, dyData.Get());
    RefreshPosition();
}

WorldMapItemUI::Data WorldMapItemUI::DataOf(const WorldMapItem& item) {
    const Ref<wire::SC_ViewMoveOne> object = item.data ? item.data->dynamicData : nullptr;
    Data values = object ? InitData(*object) : Data{};
    // An object that the server sends unnamed, as monsters and spots come, is called by its kind.
    if (values.name.empty() && item.data) {
        values.name = item.data->staticData.name;
    }
    return values;
}

int WorldMapItemUI::ShapeOf(const Data& data, const wire::SC_ViewMoveOne* object) {
    const bool defence =
        object && object->city &&
        (object->sceneTypeSub == ImperialCity || object->sceneTypeSub == PrefectureSeat) &&
        object->city->isAtt == 1;
    return (data.gangName.empty() ? 0 : 1) | (data.percent != 0 ? 2 : 0) |
           (data.occupation ? 4 : 0) | (data.govId > 0 ? 8 : 0) | (data.titleId > 0 ? 16 : 0) |
           (defence ? 32 : 0);
}

WorldMapItemUI::Data WorldMapItemUI::InitData(const wire::SC_ViewMoveOne& object) {
    Data values{.name = object.name, .color = PlainColour, .level = object.level};
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    if (profile && object.id == profile->id) {
        values.name = Localized(Texts::OpsOwnCityLabel);
        values.color = OwnCityColour;
    }
    if (object.monster) {
        // A monster of no health, as the server may send, shows none rather than no number.
        values.percent = object.monster->maxHp > 0
                             ? std::clamp(static_cast<float>(object.monster->currHp) /
                                              static_cast<float>(object.monster->maxHp),
                                          0.0F, 1.0F)
                             : 0;
        if (const Ref<MonsterModelDefine> row =
                TabtoyLoaderExtension::ToMonsterDefine.Find(object.modelId);
            row && !row->color.empty()) {
            values.color = row->color;
        }
    }
    if (object.gather) {
        values.occupation = object.gather->playerId != 0;
        values.ocName = object.gather->playerName;
        values.isSelf =
            (object.gather->gangId != 0 && profile && object.gather->gangId == profile->gangId) ||
            (profile && object.gather->playerId == profile->id);
    }
    if (object.castle) {
        values.gangName = object.castle->gangNameSimple;
    }
    if (object.player) {
        values.govId = object.player->govId;
        values.titleId = object.player->chenghao;
        values.gangName = object.player->gangName;
    }
    if (object.city) {
        values.gangName = object.city->gangName;
    }
    return values;
}

std::string WorldMapItemUI::Percent(float share) { return Format("{0:0.00%}", share); }

void WorldMapItemUI::InitUI() {
    ui.name->SetText("<color=" + data.color + ">" + data.name + "</color>");
    ui.banner->SetActive(!data.gangName.empty());
    ui.bannerName->SetText(data.gangName);
    ui.lv->SetText(std::to_string(data.level));
    ui.hp->SetFillAmount(data.percent);
    ui.hp_value->SetText(Percent(data.percent));
    if (const Handle<Node> bar = ui.hp->node()->Parent()) {
        bar->SetActive(data.percent != 0);
    }
    ui.occupation->SetActive(data.occupation);
    if (data.occupation) {
        ui.occupationBG->SetSprite(AC_UI::GetAsset<Sprite>(
            data.isSelf ? AC_UI::Items::TY200_Wofangzhanling : AC_UI::Items::TY199_Difangzhanling));
        ui.occupationName->SetText(data.ocName);
    }
    const Handle<Node> plate = ui.govIcon->node()->Parent();
    if (data.govId > 0) {
        const Ref<GuanZhiDefine> post = TabtoyLoaderExtension::ToGuanZhiDefine.Find(data.govId);
        if (post) {
            if (const Ref<Sprite> sprite = UIUtils::GetIconByString(
                    LanguageManager::ToLanguageAssetName(post->nameImage))) {
                ui.govText->SetSprite(sprite);
                ui.govText->SetNativeSize();
            }
        }
    }
    if (plate) {
        plate->SetActive(data.govId > 0);
    }
    if (ui.titleModule) {
        ui.titleModule->node()->SetActive(data.titleId > 0);
        if (data.titleId > 0) {
            ui.titleModule->SetTitle(data.titleId);
        }
    }
    node()->SetLocalScale(Vector3(Scale, Scale, 1));
}

void WorldMapItemUI::InitCityDefPower() {
    if (!cityDefPower) {
        return;
    }
    const bool shown = (ShapeOf(data, dyData.Get()) & 32) != 0;
    cityDefPower->node()->SetActive(shown);
    if (shown) {
        cityDefPower->InitSlider(static_cast<float>(dyData->city->armyCurr), 0,
                                 static_cast<float>(dyData->city->armyMax));
    }
}

void WorldMapItemUI::RefreshPosition() {
    if (const Handle<WorldMapDynamicUI> layer = Layer().layer) {
        layer->Place(*this);
    }
}

std::optional<Vector3> WorldMapItemUI::ScreenPlace() const {
    const Handle<Camera> camera = MapCamera();
    const Handle<WorldMapManager> map = Layer().map;
    if (!target || !camera) {
        return std::nullopt;
    }
    const Vector3 plane = target->LocalPosition() + target->dynamicLayer().offset;
    return camera->WorldToScreenPoint(map->node()->Position() + plane);
}

// The layer.

Handle<WorldMapDynamicUI> WorldMapDynamicUI::Create(Handle<Node> parent,
                                                    Handle<WorldMapManager> map) {
    LabelLayer& kept = Layer();
    if (kept.layer || !parent) {
        return kept.layer;
    }
    const Handle<Node> node = Node::Create("WorldMapDynamicUI", parent);
    node->SetAsFirstSibling();
    const Handle<WorldMapDynamicUI> layer = node->AddComponent<WorldMapDynamicUI>();
    layer->canvas_ = node->AddComponent<Canvas>();
    layer->canvas_->SetOverrideSorting(true);
    layer->canvas_->SetSortingOrder(LabelsOrder);
    // Its one batch holds all the labels, and moves with the map every frame of a pan.
    layer->canvas_->SetDrawnApart(true);
    layer->root_ = Node::Create("Root", node);
    kept.layer = layer;
    kept.map = map;
    if (map) {
        map->Grid().SetLabels(Handle<Object>(layer), *layer);
    }
    return layer;
}

void WorldMapDynamicUI::Destroy() {
    LabelLayer& kept = Layer();
    if (kept.layer) {
        r47::Destroy(kept.layer->node());
    }
    kept = {};
}

// A label that goes stays in the tree, hidden, and one that comes takes a hidden one of its shape
// where there is one, and else a new one: the labels' canvas then lists its graphics anew only
// for a label of a shape that is new to it, and the first time, where a hidden label of another
// shape, its parts shown or hidden, had it list all its labels' graphics anew. One that showed the
// same values keeps its texts as they were laid out, so that only its place is new.
Handle<Object> WorldMapDynamicUI::Instantiation(WorldMapItem& item) {
    Handle<WorldMapItemUI> label;
    const Ref<wire::SC_ViewMoveOne> object = item.data ? item.data->dynamicData : nullptr;
    const WorldMapItemUI::Data wanted = WorldMapItemUI::DataOf(item);
    const int shape = WorldMapItemUI::ShapeOf(wanted, object.Get());
    int pick = -1;
    for (int at = pool_.Count() - 1; at >= 0; --at) {
        const WorldMapItemUI& hidden = *pool_[at];
        if (hidden.shape != shape) {
            continue;
        }
        if (pick < 0) {
            pick = at;
        }
        if (hidden.data == wanted) {
            pick = at;
            break;
        }
    }
    if (pick >= 0) {
        label = pool_[pick];
        pool_.RemoveAt(pick);
    } else {
        const Handle<Node> made = AC_UI::GetAsset<Node>(AC_UI::Items::MapWorldItemUI, root_);
        label = made ? made->GetComponent<WorldMapItemUI>() : nullptr;
        if (label) {
            label->made = made_++;
            label->group = made->GetOrAddComponent<CanvasGroup>();
            label->block = made->ChildCount() > 0 ? Handle<Node>(made->Child(0)) : nullptr;
            if (label->block) {
                label->block->AddComponent<WorldMapLabelBlock>()->label = label;
            }
        }
    }
    if (!label) {
        return nullptr;
    }
    label->node()->SetActive(true);
    label->group->SetAlpha(1);
    label->behindLabel = false;
    label->underHud = false;
    label->offScreen = false;
    hudStale_ = true;
    shown_.Add(label);
    rooms_.push_back(
        {.box = label->box, .made = label->made, .checked = label->group && label->block});
    // Measured where it now shows, at the next sorting.
    Moved(*label);
    label->ShowItem(item);
    declutters_ = 2;
    sorted_ = false;
    return label;
}

void WorldMapDynamicUI::ShowItem(Object& label, WorldMapItem& item) {
    if (auto* shown = dynamic_cast<WorldMapItemUI*>(&label)) {
        shown->ShowItem(item);
        declutters_ = 2;
    }
}

void WorldMapDynamicUI::Recycle(Object& label) {
    auto* shown = dynamic_cast<WorldMapItemUI*>(&label);
    if (!shown) {
        return;
    }
    shown->target = nullptr;
    shown->dyData = nullptr;
    shown->group->SetAlpha(0);
    pool_.Add(shown);
    if (const int at = shown_.IndexOf(shown); at >= 0) {
        shown_.RemoveAt(at);
        rooms_.erase(rooms_.begin() + at);
    }
    declutters_ = 2;
    sorted_ = false;
}

void WorldMapDynamicUI::Moved(WorldMapItemUI& label) {
    if (!std::exchange(label.moved, true)) {
        moved_.Add(&label);
    }
}

}  // namespace r47

namespace r47 {

std::optional<WorldMapDynamicUI::View> WorldMapDynamicUI::ViewNow() const {
    const Handle<Camera> camera = MapCamera();
    if (!camera || !InterfaceCamera() || !canvas_ || !canvas_->RootCanvas()) {
        return std::nullopt;
    }
    return View{.eye = camera->node()->Position(),
                .turn = camera->node()->Rotation(),
                .pixels = camera->PixelSize(),
                .orthographic = camera->orthographic,
                .zoom = camera->orthographic ? camera->orthographicSize : camera->fieldOfView};
}

void WorldMapDynamicUI::LateUpdate() {
    const std::optional<View> view = ViewNow();
    if (!view) {
        return;
    }
    const ScopeExit declutter([this] {
        if (declutters_ > 0) {
            --declutters_;
            Declutter();
        }
        KeepClearOfHud();
    });
    if (anchor_) {
        const View& then = anchor_->view;
        const Vector3 moved = view->eye - then.eye;
        const float along = std::abs(glm::dot(moved, then.turn * Axis::Forward));
        const bool sameLook = view->turn == then.turn && view->pixels == then.pixels &&
                              view->orthographic == then.orthographic && view->zoom == then.zoom;
        const float stray = glm::length(moved) * anchor_->stray;
        const bool resting = view->eye == std::exchange(lastEye_, view->eye);
        if (sameLook && along <= MostNearing && stray <= (resting ? StrayAtRest : MostStray)) {
            const Handle<Canvas> root = canvas_->RootCanvas();
            canvas_->SetDrawOffset(Vector2(root->node()->WorldToLocal() * Vector4(OffsetNow(), 0)));
            return;
        }
    }
    PlaceAll(*view);
}

Vector3 WorldMapDynamicUI::OffsetNow() const {
    const Handle<Camera> camera = MapCamera();
    const Handle<Camera> ui = InterfaceCamera();
    if (!anchor_ || !camera || !ui) {
        return Vector3(0);
    }
    const Vector3 screen = camera->WorldToScreenPoint(anchor_->point);
    return ui->ScreenToWorldPoint({Vector2(screen), 1}) -
           ui->ScreenToWorldPoint({Vector2(anchor_->screen), 1});
}

// The reference point lies at the middle of the labels' nearness, so that the nearest and the
// farthest stray alike.
void WorldMapDynamicUI::PlaceAll(const View& view) {
    ++placings_;
    anchor_.reset();
    const List<Handle<WorldMapItemUI>>& labels = shown_;
    float nearest = 0;
    float farthest = 0;
    places_.clear();
    for (const Handle<WorldMapItemUI>& label : labels) {
        const std::optional<Vector3> place = label->ScreenPlace();
        if (place && place->z > 0) {
            nearest = nearest > 0 ? std::min(nearest, place->z) : place->z;
            farthest = std::max(farthest, place->z);
        }
        places_.push_back(place);
    }
    AnchorAt(view, nearest > 0 ? 2 / (1 / nearest + 1 / farthest) : 0);
    // The anchor has its depth, or no label has one to give it: none places it anew, and the
    // offset stays as it is through the labels.
    const Handle<Camera> ui = InterfaceCamera();
    if (ui) {
        const Vector3 offset = OffsetNow();
        for (int i = 0; i < labels.Count(); ++i) {
            if (places_[static_cast<std::size_t>(i)]) {
                PlaceAt(*labels[i], *places_[static_cast<std::size_t>(i)], *ui, offset);
            }
        }
    }
    declutters_ = 2;
}

// The labels move together, so their boxes in the root canvas overlap as they do on the screen.
void WorldMapDynamicUI::Declutter() {
    const Handle<Canvas> root = canvas_ ? canvas_->RootCanvas() : nullptr;
    if (!root) {
        return;
    }
    const Matrix4 toRoot = root->node()->WorldToLocal();
    bool measured = std::exchange(toRoot_, toRoot) != toRoot;
    // In another space every label is measured again.
    if (measured) {
        for (const Handle<WorldMapItemUI>& label : shown_) {
            Moved(*label);
        }
    }
    // While the camera pans the labels stay where they were placed: only those whose blocks moved
    // or changed size, as those that came, were placed or were laid out anew, are measured again.
    for (const Handle<WorldMapItemUI>& moved : moved_) {
        if (!moved) {
            continue;
        }
        WorldMapItemUI& label = *moved;
        label.moved = false;
        const int at = shown_.IndexOf(moved);
        if (at < 0 || !rooms_[static_cast<std::size_t>(at)].checked) {
            continue;
        }
        Room& room = rooms_[static_cast<std::size_t>(at)];
        const Rect box = BoxAround(label.block->LocalRect(), toRoot * label.block->LocalToWorld());
        if (box != room.box) {
            measured = true;
            label.box = box;
            room.box = box;
            // Checked against the heads-up display again where it now lies.
            room.Recheck();
            hudStale_ = true;
        }
    }
    moved_.Clear();
    // The same labels in the same boxes: the last sorting holds.
    if (!measured && std::exchange(sorted_, true)) {
        return;
    }
    sorted_ = true;
    // From the front: the lowest on the screen first, and of a row in the tree's order. A box of
    // no place on the screen meets none, and comes last.
    order_.clear();
    for (std::size_t at = 0; at < rooms_.size(); ++at) {
        if (rooms_[at].checked) {
            order_.push_back(static_cast<int>(at));
        }
    }
    const auto placed = std::ranges::partition(
        order_, [&](int at) { return !std::isnan(rooms_[static_cast<std::size_t>(at)].box.y); });
    std::ranges::sort(order_.begin(), placed.begin(), [&](int one, int other) {
        const Room& a = rooms_[static_cast<std::size_t>(one)];
        const Room& b = rooms_[static_cast<std::size_t>(other)];
        return a.box.y != b.box.y ? a.box.y < b.box.y : a.made < b.made;
    });
    // The labels kept lie in the same order, so only those whose bottom is within the tallest
    // one's height below a box can reach up into it. Boxes of no place on the screen are tested
    // one by one.
    kept_.clear();
    unplaced_.clear();
    float tallest = 0;
    const auto overlap = [](const Rect& one, const Rect& other) {
        return other.x < one.x + one.width && one.x < other.x + other.width &&
               other.y < one.y + one.height && one.y < other.y + other.height;
    };
    for (const int at : order_) {
        Room& room = rooms_[static_cast<std::size_t>(at)];
        const Rect& box = room.box;
        bool covered = false;
        if (box.width > 0) {
            for (auto below = kept_.rbegin(); below != kept_.rend() && !covered; ++below) {
                if (!(box.y < below->y + tallest)) {
                    break;
                }
                covered = overlap(*below, box);
            }
            covered = covered || std::ranges::any_of(unplaced_, [&](const Rect& other) {
                          return overlap(other, box);
                      });
        }
        // A shown label's group holds what its flags say: only one whose answer changed is read
        // and told.
        if (std::exchange(room.behind, covered) != covered) {
            WorldMapItemUI& label = *shown_[at];
            label.behindLabel = covered;
            ShowOrHide(label);
        }
        if (!covered) {
            if (std::isfinite(box.y) && std::isfinite(box.height)) {
                kept_.push_back(box);
                tallest = std::max(tallest, box.height);
            } else {
                unplaced_.push_back(box);
            }
        }
    }
}

void WorldMapDynamicUI::ShowOrHide(WorldMapItemUI& label) const {
    label.group->SetAlpha(label.behindLabel || label.underHud || label.offScreen ? 0 : 1);
}

// The labels move by the canvas's offset between two sortings, so each is drawn at its box moved
// by it; the parts lie in the same root canvas. While the map pans only the offset changes, so a
// label is checked again only once the offset has gone as far as the nearest edge of a part that
// could change its answer.
void WorldMapDynamicUI::KeepClearOfHud() {
    hudParts_.Clear();
    const Handle<Canvas> root = canvas_ ? canvas_->RootCanvas() : nullptr;
    if (!root) {
        return;
    }
    // What shows of the labels: the screen, with room for what they draw past their boxes.
    const Rect screen = root->node()->LocalRect();
    view_ = {screen.x - OffScreenMargin, screen.y - OffScreenMargin,
             screen.width + 2 * OffScreenMargin, screen.height + 2 * OffScreenMargin};
    hudNodes_.Clear();
    if (hud_) {
        hud_(hudNodes_);
        const Matrix4 toRoot = root->node()->WorldToLocal();
        for (const Handle<Node>& part : hudNodes_) {
            if (!part || !part->ActiveInHierarchy()) {
                continue;
            }
            // Checked as its box less the depth of a touch on every side: a label meets that
            // only where it reaches further into the part along both axes.
            const Rect box = BoxAround(part->LocalRect(), toRoot * part->LocalToWorld());
            const Rect covering{box.x + TouchingInset, box.y + TouchingInset,
                                box.width - 2 * TouchingInset, box.height - 2 * TouchingInset};
            if (covering.width > 0 && covering.height > 0) {
                hudParts_.Add(covering);
            }
        }
    }
    const Vector2 offset = canvas_->DrawOffset();
    const bool all = hudParts_ != checkedParts_ || view_ != checkedView_;
    // Within every shown label's room at once, which a pan stays in for most frames, no label is
    // read: a label that goes leaves the others' rooms as they were.
    const bool withinAll =
        glm::all(glm::lessThan(clearLow_, offset)) && glm::all(glm::lessThan(offset, clearHigh_));
    if (!all && !hudStale_ && (offset == checkedOffset_ || withinAll)) {
        return;
    }
    hudStale_ = false;
    checkedOffset_ = offset;
    if (all) {
        checkedParts_ = hudParts_;
        checkedView_ = view_;
    }
    Vector2 low(-std::numeric_limits<float>::infinity());
    Vector2 high(std::numeric_limits<float>::infinity());
    // One that is checked at every move leaves no room.
    const auto bound = [&](const Room& room) {
        low = glm::max(low, room.low);
        high = glm::min(high, room.high);
    };
    const auto outside = [&](const Room& room) {
        return !(glm::all(glm::lessThan(room.low, offset)) &&
                 glm::all(glm::lessThan(offset, room.high)));
    };
    // Only the labels that the offset has left the room of, or that were measured anew, are read;
    // every one after the parts or the screen changed.
    for (std::size_t at = 0; at < rooms_.size(); ++at) {
        Room& room = rooms_[at];
        if (!room.checked) {
            continue;
        }
        if (all || outside(room)) {
            CheckAgainstHud(*shown_[static_cast<int>(at)], room, offset);
        }
        bound(room);
    }
    clearLow_ = low;
    clearHigh_ = high;
}

void WorldMapDynamicUI::CheckAgainstHud(WorldMapItemUI& label, Room& room, Vector2 offset) const {
    // Kept off the edges by this much, in the root canvas's units, for the rounding of the sums.
    constexpr float Margin = 0.01F;
    constexpr float Far = std::numeric_limits<float>::infinity();
    const Rect& box = room.box;
    const float x = box.x + offset.x;
    const float y = box.y + offset.y;
    // The moves of the offset from here with which the box meets `other`, along each axis: from
    // its far edge reaching the other's near one to its near edge passing the other's far one.
    struct Moves {
        Vector2 from;
        Vector2 to;
    };
    const auto meeting = [&](const Rect& other) {
        return Moves{{other.x - (x + box.width), other.y - (y + box.height)},
                     {other.x + other.width - x, other.y + other.height - y}};
    };
    // Narrows `moves` to those that stay clear of `other`, which the box does not meet: short of
    // it along the axis of the larger gap, which a move along the other axis does not close.
    // False where neither axis has a gap.
    const auto keepClear = [](Moves& moves, const Moves& other) {
        const Vector2 gap = glm::max(other.from, -other.to);
        if (std::isnan(gap.x) || std::isnan(gap.y) || (gap.x < 0 && gap.y < 0)) {
            return false;
        }
        const int axis = gap.x >= 0 && !(gap.y > gap.x) ? 0 : 1;
        if (other.from[axis] >= 0) {
            moves.to[axis] = std::min(moves.to[axis], other.from[axis]);
        } else {
            moves.from[axis] = std::max(moves.from[axis], other.to[axis]);
        }
        return true;
    };
    const auto narrow = [](Moves& moves, const Moves& other) {
        moves.from = glm::max(moves.from, other.from);
        moves.to = glm::min(moves.to, other.to);
    };
    bool placeable = true;
    // A label wholly beyond the screen is hidden, and drawn by nothing, until the map brings it
    // near. One without a box stays as it is.
    bool off = false;
    Moves view{Vector2(-Far), Vector2(Far)};
    if (box.width > 0) {
        const Rect& screen = view_;
        const float inX = std::min(x + box.width, screen.x + screen.width) - std::max(x, screen.x);
        const float inY =
            std::min(y + box.height, screen.y + screen.height) - std::max(y, screen.y);
        off = !(inX > 0 && inY > 0);
        // In view: until it has gone wholly beyond an edge. Beyond: until it may reach one.
        if (off) {
            placeable = keepClear(view, meeting(screen));
        } else {
            narrow(view, meeting(screen));
        }
    }
    bool under = false;
    // Clear of every part: short of each. Under some: until the label comes clear of the one that
    // it meets longest either way.
    Moves clear{Vector2(-Far), Vector2(Far)};
    Moves meets{Vector2(0), Vector2(0)};
    if (box.width > 0) {
        for (const Rect& part : hudParts_) {
            if (x < part.x + part.width && part.x < x + box.width && y < part.y + part.height &&
                part.y < y + box.height) {
                under = true;
                const Moves moves = meeting(part);
                const auto longest = [](const Moves& one) {
                    return std::min({-one.from.x, -one.from.y, one.to.x, one.to.y});
                };
                if (longest(moves) > longest(meets)) {
                    meets = moves;
                }
            } else {
                placeable = keepClear(clear, meeting(part)) && placeable;
            }
        }
    }
    Moves moves = under ? meets : clear;
    narrow(moves, view);
    moves.from += Margin;
    moves.to -= Margin;
    // A box or a part that cannot be placed checks again at every move.
    if (placeable && glm::all(glm::lessThan(moves.from, Vector2(0))) &&
        glm::all(glm::lessThan(Vector2(0), moves.to))) {
        room.low = offset + moves.from;
        room.high = offset + moves.to;
    } else {
        room.Recheck();
    }
    if (under != label.underHud || off != label.offScreen) {
        label.underHud = under;
        label.offScreen = off;
        ShowOrHide(label);
    }
}

void WorldMapDynamicUI::AnchorAt(const View& view, float depth) {
    const Handle<Camera> camera = MapCamera();
    const Vector3 forward = view.turn * Axis::Forward;
    // Nearness as the camera counts it, for a unit of the world along its axis.
    const float unit = camera->WorldToScreenPoint(view.eye + forward).z;
    const Vector3 point = view.eye + forward * (unit > 0 && depth > 0 ? depth / unit : 1.0F);
    const Vector3 screen = camera->WorldToScreenPoint(point);
    const Vector3 beside = camera->WorldToScreenPoint(point + view.turn * Axis::Right);
    anchor_ = Anchor{.view = view,
                     .point = point,
                     .screen = screen,
                     .perUnit = glm::distance(Vector2(beside), Vector2(screen)),
                     .empty = depth <= 0};
    lastEye_ = view.eye;
    canvas_->SetDrawOffset(Vector2(0));
}

void WorldMapDynamicUI::Reach(float depth) {
    if (!anchor_ || anchor_->view.orthographic || depth <= 0) {
        return;
    }
    // A point at another depth than the reference shifts in inverse proportion to it.
    anchor_->stray =
        std::max(anchor_->stray, anchor_->perUnit * std::abs(anchor_->screen.z / depth - 1));
}

void WorldMapDynamicUI::Place(WorldMapItemUI& label) {
    const Handle<Camera> ui = InterfaceCamera();
    const std::optional<Vector3> screen = label.ScreenPlace();
    if (!ui || !screen) {
        return;
    }
    // The first label of an anchor that had none gives it its depth.
    if (anchor_ && anchor_->empty && screen->z > 0) {
        if (const std::optional<View> view = ViewNow()) {
            AnchorAt(*view, screen->z);
        }
    }
    PlaceAt(label, *screen, *ui, OffsetNow());
}

void WorldMapDynamicUI::PlaceAt(WorldMapItemUI& label, const Vector3& screen, const Camera& ui,
                                Vector3 offset) {
    Vector3 world = ui.ScreenToWorldPoint({screen.x, screen.y, 1}) - offset;
    world.z = label.node()->Position().z;
    label.node()->SetPosition(world);
    Reach(screen.z);
}

}  // namespace r47
