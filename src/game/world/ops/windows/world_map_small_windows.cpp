/*
 * Drives the map's dialogs for scouting, recalling a march and jumping to a cell. Their Show
 * methods fill them and keep what the confirm button needs: the scouting reply, the army's id, or
 * the text of the two inputs. Confirming passes that on to WorldMapControl. Recall and jump close
 * right after, while scouting leaves the closing to a callback.
 */
#include "game/world/ops/windows/world_map_small_windows.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map_sprites.h"
#include "game/world/world_map_control.h"
#include "net/wire/items.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"

namespace r47 {
namespace {

// An influenceName with this text stands for none, and Show then writes a text of its own in place
// of the bracketed name.
constexpr const char* NoInfluence = "XXX";
// The last cell of the map on either axis.
constexpr int LastCell = 511;

}  // namespace

R47_RECORD(WorldMapScoutWindow::UI,
           Fields(targetName, gangName, position, needTime, cost1, cost2, icon));
R47_COMPONENT(WorldMapScoutWindow, WindowBase, Fields(ui),
              Methods(OnClick_SendConfirm, OnClick_BuyRes, OnClick_Close));
R47_RECORD(WorldMapRecallWindow::UI, Fields(item, itemNum, confirm));
R47_COMPONENT(WorldMapRecallWindow, WindowBase, Fields(ui), Methods(OnClick_OK, OnClick_Close));
R47_COMPONENT(WorldMapGotoWindow, WindowBase, Fields(_inputX, _inputY),
              Methods(OnChange_PosX, OnChange_PosY, OnClick_OK, OnClick_Cancel));
R47_COMPONENT(WorldMapResDesWindow, WindowBase, Methods(OnClick_Close));

// Scouting.

Handle<WorldMapScoutWindow> WorldMapScoutWindow::Open(const Ref<wire::SC_SpyOn>& reply) {
    const Handle<WorldMapScoutWindow> window =
        UIManager::Instance().OpenWindow<WorldMapScoutWindow>();
    if (window) {
        window->Show(reply);
    }
    return window;
}

// Hours wrap at 24 because whole days are split off first. 93784 seconds give 1 day, 26 % 24 = 2
// hours, 1563 % 60 = 3 minutes and 4 seconds, so "1.02:03:04". A negative time counts as 0.
std::string WorldMapScoutWindow::Duration(int seconds) {
    seconds = std::max(seconds, 0);
    const int days = seconds / 86400;
    const std::string clock =
        Format("{0:00}:{1:00}:{2:00}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return days > 0 ? Format("{0}.{1}", days, clock) : clock;
}

// Holding exactly the cost is enough: cost 500 with 500 held is green, with 499 red.
std::string WorldMapScoutWindow::CostLine(int cost, int held) {
    return Format("<color={0}>{1}/{2}</color>", held < cost ? "#FF5050" : "#50FF50",
                  UIUtils::ResourceFormat(cost), UIUtils::ResourceFormat(held));
}

// Covers a missing reply, an index outside the list and an empty entry, so callers may pass an
// index unchecked.
int WorldMapScoutWindow::Cost(int index) const {
    if (!data || index < 0 || index >= data->xiaohao.Count() || !data->xiaohao[index]) {
        return 0;
    }
    return data->xiaohao[index]->itemNum;
}

void WorldMapScoutWindow::Show(const Ref<wire::SC_SpyOn>& reply) {
    data = reply;
    if (!data) {
        return;
    }
    // Kinds of 13000 to 13999 take their picture from the atlas, all others from the icons by
    // name. If none is found, the old picture stays.
    const bool spot = data->sceneType >= 13000 && data->sceneType <= 13999;
    if (const Ref<Sprite> sprite = spot ? GetSpriteInAtlas::Named(data->iconName)
                                        : UIUtils::GetIconByString(data->iconName)) {
        ui.icon->SetSprite(sprite);
    }
    ui.gangName->SetText(data->influenceName != NoInfluence ? "[" + data->influenceName + "]"
                                                            : Localized(Texts::OpsNoInfluence));
    ui.targetName->SetText(data->targetName);
    ui.position->SetText(Format(" ( {0},{1} ) ", data->posX, data->posY));
    ui.needTime->SetText(Duration(data->time));
    // Entry 0 is paired with food and entry 1 with copper. OnClick_BuyRes relies on the same
    // pairing, so the two must change together.
    ui.cost1->SetText(CostLine(Cost(0), PlayerResourceNum(wire::ItemResType::Food)));
    ui.cost2->SetText(CostLine(Cost(1), PlayerResourceNum(wire::ItemResType::Copper)));
}

// The window is closed by the callback handed to SendSpyConfirm, not by the click itself.
void WorldMapScoutWindow::OnClick_SendConfirm() {
    WorldMapControl::Instance().SendSpyConfirm({this, [this] { FinishWindow(); }});
}

void WorldMapScoutWindow::OnClick_BuyRes(int index) {
    // Taken before FinishWindow, so nothing of the reply is read after closing. The supply window
    // gets the whole cost, not the part that is lacking.
    const int cost = Cost(index);
    FinishWindow();
    UIUtils::OpenResourceSupplyWindow(
        cost, index == 0 ? wire::ItemResType::Food : wire::ItemResType::Copper);
}

// Recall.

void WorldMapRecallWindow::Show(int army) {
    armyId = army;
    RefreshCostItem();
}

void WorldMapRecallWindow::RefreshCostItem() {
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    // Without the global table the item id is 0, and the rest of the method runs with that.
    const int itemId = global ? global->recallId : 0;
    ui.item->SetConfigId(itemId, 0, true);
    const int held = UIUtils::GetItemNumByConfigId(itemId);
    ui.itemNum->SetText(Localized(Texts::OpsRecallItemsHeld, held));
    // Both flags follow the count: true with none held, false from one item on.
    ui.confirm->SetStatus(held <= 0, held <= 0);
}

void WorldMapRecallWindow::OnClick_OK() {
    WorldMapControl::Instance().SendArmyRecall({.armyId = armyId});
    FinishWindow();
}

// Go to.

void WorldMapGotoWindow::OnAwake() {
    _inputX->onValueChanged.Add(this, &WorldMapGotoWindow::OnChange_PosX);
    _inputY->onValueChanged.Add(this, &WorldMapGotoWindow::OnChange_PosY);
}

// Set silently, so these numbers do not pass through Confine until the player edits them or
// confirms.
void WorldMapGotoWindow::Show(int x, int y) {
    _inputX->SetTextWithoutNotify(std::to_string(x));
    _inputY->SetTextWithoutNotify(std::to_string(y));
}

// "600" becomes 511, and text that does not parse as a whole number becomes 0.
int WorldMapGotoWindow::Confine(std::string_view text) {
    const std::optional<int> value = TryParseInt(text);
    return value ? std::clamp(*value, 0, LastCell) : 0;
}

// The confined number replaces the text while the player types. Writing it with a notification
// would call this handler again from within itself.
void WorldMapGotoWindow::OnChange_PosX(std::string text) {
    _inputX->SetTextWithoutNotify(std::to_string(Confine(text)));
}

void WorldMapGotoWindow::OnChange_PosY(std::string text) {
    _inputY->SetTextWithoutNotify(std::to_string(Confine(text)));
}

void WorldMapGotoWindow::OnClick_OK() {
    // Confined once more, because text put in by Show and never edited has not been through the
    // change handlers.
    WorldMapControl::GotoTarget(Confine(_inputX->Text()), Confine(_inputY->Text()));
    FinishWindow();
}

}  // namespace r47
