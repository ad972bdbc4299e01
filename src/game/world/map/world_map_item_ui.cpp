/*
 * Turns the server's state of a map object into plain label values, writes these to the label's
 * widgets and keeps the label over its object. The layer lends labels from a pool: Instantiation
 * takes or makes one, ShowItem refreshes it in place, and Recycle hides it for the next object.
 * Within a label, ShowItem sets target and dyData first, since InitUI reads the values made from
 * them and InitCityDefPower and RefreshPosition read them directly. The layer itself is held in
 * the application's state, which Create fills and Destroy empties.
 */
#include "game/world/map/world_map_item_ui.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/officials.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/player/windows/title_module.h"
#include "game/world/map/map_item_data.h"
#include "game/world/map/world_map_manager.h"
#include "game/world/windows/world_map_ui_window.h"
#include "game/world/world_map_control.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/icons.h"

namespace r47 {
namespace {

constexpr int OwnCityText = 10477;
constexpr const char* OwnCityColour = "#F0B450";
constexpr const char* PlainColour = "#FFFFFF";
// Imperial cities and prefecture seats show their defence while they are fought for.
constexpr int ImperialCity = 11001;
constexpr int PrefectureSeat = 11002;

struct LabelLayer {
    Handle<WorldMapDynamicUI> layer;
};

LabelLayer& Layer() { return AppState<LabelLayer>(); }

}  // namespace

R47_RECORD(WorldMapItemUI::UI,
           Fields(name, lv, occupation, occupationBG, occupationName, hp, hp_value, govIcon,
                  govText, banner, bannerName),
           Optional(titleModule));
R47_COMPONENT(WorldMapItemUI, Component, Fields(ui), Optional(cityDefPower));
R47_COMPONENT(WorldMapDynamicUI, Component);

// A label.

void WorldMapItemUI::ShowItem(WorldMapItem& item) {
    target = &item;
    dyData = item.data ? item.data->dynamicData : nullptr;
    // The default values matter for a pooled label, which would otherwise keep the guild, health
    // or title of the object it was lent to before.
    data = dyData ? InitData(*dyData) : Data{};
    // An object that the server sends unnamed, as monsters and spots come, is called by its kind.
    if (data.name.empty() && item.data) {
        data.name = item.data->staticData.name;
    }
    InitUI();
    InitCityDefPower();
    // Placed at once, so that a reused label does not wait for the next LateUpdate at its former
    // object's place.
    RefreshPosition();
}

// Needs no label or widget. The blocks run in a fixed order and later ones overwrite earlier ones:
// a guild name from the city replaces the player's, which replaces the castle's, and a colour from
// the monster table replaces the one set at the top.
WorldMapItemUI::Data WorldMapItemUI::InitData(const wire::SC_ViewMoveOne& object) {
    Data values{.name = object.name, .color = PlainColour, .level = object.level};
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    if (profile && object.id == profile->id) {
        values.name = Localized(OwnCityText);
        values.color = OwnCityColour;
    }
    // With 150 of 600 health the share is 0.25, which fills a quarter of the bar and reads 25.00%.
    // The clamp keeps health above the maximum at a full bar.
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
        // A spot held by a guild fellow counts as one's own. The test for a guild id of 0 keeps
        // two players without a guild from passing as fellows.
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
    // The fill image's parent is switched, so the bar goes as a whole. A share of 0 stands both
    // for a monster without health and for an object that is no monster.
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
                // The native size is that of the sprite just set, so it has to be taken after
                // SetSprite.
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

// Reads dyData, as the city's fight is not part of Data. The bar is switched off explicitly in all
// other cases, because a pooled label may come from a contested city.
void WorldMapItemUI::InitCityDefPower() {
    if (!cityDefPower) {
        return;
    }
    const bool shown =
        dyData && dyData->city &&
        (dyData->sceneTypeSub == ImperialCity || dyData->sceneTypeSub == PrefectureSeat) &&
        dyData->city->isAtt == 1;
    cityDefPower->node()->SetActive(shown);
    if (shown) {
        cityDefPower->InitSlider(static_cast<float>(dyData->city->armyCurr), 0,
                                 static_cast<float>(dyData->city->armyMax));
    }
}

void WorldMapItemUI::LateUpdate() { RefreshPosition(); }

// The map and the labels are seen by different cameras, so the object's place goes through the
// screen: the map's camera projects it to a screen point, and the UI camera turns that point into
// a place among the windows. A recycled label has no target and stops at the first test.
void WorldMapItemUI::RefreshPosition() {
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!target || !map || !map->_camera || !root || !root->UICamera) {
        return;
    }
    const Handle<Camera> camera = map->_camera->GetComponent<Camera>();
    if (!camera) {
        return;
    }
    // The object's position is relative to the map's node, whose own position is added before
    // projecting.
    const Vector3 plane = target->LocalPosition() + target->dynamicLayer.offset;
    const Vector3 screen = camera->WorldToScreenPoint(map->node()->Position() + plane);
    Vector3 world = root->UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
    // Only x and y follow the object; the label keeps its own depth in the UI.
    world.z = node()->Position().z;
    node()->SetPosition(world);
}

// The layer.

Handle<WorldMapDynamicUI> WorldMapDynamicUI::Create(Handle<Node> parent) {
    LabelLayer& kept = Layer();
    // A second call returns the layer already there and ignores its parent argument.
    if (kept.layer || !parent) {
        return kept.layer;
    }
    const Handle<Node> node = Node::Create("WorldMapDynamicUI", parent);
    node->SetAsFirstSibling();
    const Handle<WorldMapDynamicUI> layer = node->AddComponent<WorldMapDynamicUI>();
    layer->root_ = Node::Create("Root", node);
    kept.layer = layer;
    // The map manager has to exist by now, since the labels are lent to it here and a later call
    // returns early.
    if (const Handle<WorldMapManager> map = WorldMapControl::MapManager()) {
        map->Grid().SetLabels(Handle<Object>(layer), *layer);
    }
    return layer;
}

void WorldMapDynamicUI::Destroy() {
    LabelLayer& kept = Layer();
    if (kept.layer) {
        // The qualified name is needed because this method hides the free function of the same
        // name.
        r47::Destroy(kept.layer->node());
    }
    kept = {};
}

Handle<Object> WorldMapDynamicUI::Instantiation(WorldMapItem& item) {
    Handle<WorldMapItemUI> label;
    // The last label is taken, which spares moving the rest of the list. New ones are made under
    // root_ when the pool is empty.
    if (!pool_.IsEmpty()) {
        label = pool_.Last();
        pool_.RemoveAt(pool_.Count() - 1);
    } else {
        const Handle<Node> made = AC_UI::GetAsset<Node>(AC_UI::Items::MapWorldItemUI, root_);
        label = made ? made->GetComponent<WorldMapItemUI>() : nullptr;
    }
    // Nothing is counted when no label could be made, so shown_ matches the labels lent out.
    if (!label) {
        return nullptr;
    }
    label->node()->SetActive(true);
    ++shown_;
    label->ShowItem(item);
    return label;
}

void WorldMapDynamicUI::ShowItem(Object& label, WorldMapItem& item) {
    if (auto* shown = dynamic_cast<WorldMapItemUI*>(&label)) {
        shown->ShowItem(item);
    }
}

void WorldMapDynamicUI::Recycle(Object& label) {
    auto* shown = dynamic_cast<WorldMapItemUI*>(&label);
    if (!shown) {
        return;
    }
    // The object may go away while the label waits in the pool, so both references are dropped.
    // Each label must be handed back once: a second time would pool it twice and lend it to two
    // objects.
    shown->target = nullptr;
    shown->dyData = nullptr;
    shown->node()->SetActive(false);
    pool_.Add(shown);
    --shown_;
}

}  // namespace r47
