/*
 * Turns the buttons of the map's menus into scouting, marches, recalls and windows. The
 * constructor numbers the click handlers and then joins those numbers with the configured menu
 * rows, which gives each menu its list of buttons. A handler reads the selected cell or march from
 * WorldMapControl at the tap, and many pass that snapshot by value through the shield and unlock
 * checks. What is left then sends a request, opens a window or lets the player choose an army,
 * whose callback sends the march. The selection is shared with the rest of the map, so it can
 * change while a question or the chooser is open.
 */
#include "game/world/ops/map_menu_operation.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tables/officials.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "game/common/faces/army.h"
#include "game/common/faces/player.h"
#include "game/common/faces/shop.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_table.h"
#include "game/world/contest/city_bet_window.h"
#include "game/world/contest/city_own_windows.h"
#include "game/world/county/county_manager.h"
#include "game/world/ops/army_speed_up_menu.h"
#include "game/world/ops/windows/world_deployment_window.h"
#include "game/world/relic/relic_manager.h"
#include "game/world/windows/migrate.h"
#include "game/world/windows/monster_detail.h"
#include "game/world/world_map_control.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "texts/drill_ground.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/edition.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// The army chooser's confirm label.
// Tip rows: the target is shielded; going on loses the own shield.
constexpr int TargetShieldedTip = 1000001;
constexpr int OwnShieldTip = 1000002;
// The lord's own protective shield.
constexpr int OwnShieldBuff = 1013;
// Unlock rules of attacking small cities, entering relics, attacking county towns.
constexpr int SmallCityUnlock = 19;
constexpr int RelicUnlock = 20;
constexpr int CountyUnlock = 32;

// The scene type under which the two sub types below count; AtkCityUnlockCheck lets objects of
// other scene types through.
constexpr int CitySceneType = 11;
constexpr int CountyTown = 11003;
constexpr int SmallCity = 11004;

// May be null, so the handlers that compare the lord's id, post or guild test it first.
Ref<wire::PlayerData> Profile() { return MapItemData::playerData(); }

// Clearing the selection also calls off a march whose army is still being chosen, since the
// callback in GotoTarget asks for a selected item.
void ClearSelection() { WorldMapControl::Instance().SetOldSelectItem(nullptr); }

}  // namespace

WorldMapMenuOperation::WorldMapMenuOperation() {
    // The order matters: InitMenu looks each row's operation up in dicOperation, and with that
    // still empty it would drop every row with a warning.
    InitOperation();
    InitMenu();
}

WorldMapMenuOperation& WorldMapMenuOperation::Instance() {
    return AppState<WorldMapMenuOperation>();
}

void WorldMapMenuOperation::InitOperation() {
    using Entry = void (WorldMapMenuOperation::*)();
    // A handler's place here is its operation number in the menu table: 0 is OnClick_Removal, 3 is
    // OnClick_Check, 18 is OnClick_Gather. A new handler goes at the end; one put in the middle
    // would move all those after it to other numbers, and the configured buttons would do the
    // wrong things.
    static constexpr Entry Entries[] = {
        &WorldMapMenuOperation::OnClick_Removal,
        &WorldMapMenuOperation::OnClick_Scout,
        &WorldMapMenuOperation::OnClick_Expedition,
        &WorldMapMenuOperation::OnClick_Check,
        &WorldMapMenuOperation::OnClick_Recall,
        &WorldMapMenuOperation::OnClick_CheckInfo,
        &WorldMapMenuOperation::OnClick_MassArmy,
        &WorldMapMenuOperation::OnClick_ArmySpeedUp,
        &WorldMapMenuOperation::OnClick_ArmyRecall,
        &WorldMapMenuOperation::OnClick_GoToAllies,
        &WorldMapMenuOperation::OnClick_EscortRob,
        &WorldMapMenuOperation::OnClick_EscortInfo,
        &WorldMapMenuOperation::OnClick_NpcEvent,
        &WorldMapMenuOperation::OnClick_EnterMyCity,
        &WorldMapMenuOperation::OnClick_OpenCityInfo,
        &WorldMapMenuOperation::OnClick_GotoDefend,
        &WorldMapMenuOperation::OnClick_Contend,
        &WorldMapMenuOperation::OnClick_GangEscortRob,
        &WorldMapMenuOperation::OnClick_Gather,
        &WorldMapMenuOperation::OnClick_OpenBlackMarket,
        &WorldMapMenuOperation::OnClick_GangEscortInfo,
        &WorldMapMenuOperation::OnClick_GangCastleInfo,
        &WorldMapMenuOperation::OnClick_GangBossAttack,
        &WorldMapMenuOperation::OnClick_EnterRelic,
        &WorldMapMenuOperation::OnClick_DefenceGangCastle,
        &WorldMapMenuOperation::OnClick_RelicInfo,
        &WorldMapMenuOperation::OnClick_ChangeSkin,
        &WorldMapMenuOperation::OnClick_Signature,
        &WorldMapMenuOperation::OnClick_AtkPlayer,
        &WorldMapMenuOperation::OnClick_OpenDeployment,
        &WorldMapMenuOperation::OnClick_Tactics,
        &WorldMapMenuOperation::OnClick_CountyDeployment,
        &WorldMapMenuOperation::OnClick_EnterCounty,
        &WorldMapMenuOperation::OnClick_OpenBeautyUI,
        &WorldMapMenuOperation::OnClick_OpenGangSysteamCar,
    };
    for (int number = 0; number < static_cast<int>(std::size(Entries)); ++number) {
        dicOperation.Set(number, Action<>(this, Entries[number]));
    }
}

void WorldMapMenuOperation::InitMenu() {
    for (const auto& [menuId, menu] : WorldMapTable::GetMenuConfig()) {
        List<MenuData> buttons;
        // The buttons keep the order in which the table gives the menu's rows.
        for (const Ref<MapOperationDefine>& row : WorldMapTable::GetMenuOperationById(menuId)) {
            const Action<> action = Operation(row->operation);
            // A number outside the table gives a null action. Only that row is left out, with a
            // warning, and the menu keeps its other buttons.
            if (!action) {
                Log::Warning(Format("The map operation {0} does {1}, which is no operation",
                                    row->id, row->operation));
                continue;
            }
            buttons.Add({.buttonNameId = row->nameId, .iconName = row->icon, .onClick = action});
        }
        // A menu whose rows were all left out is still stored, as an empty list, so that it
        // differs from a menu id that is not known at all.
        dicMenu.Set(menuId, std::move(buttons));
    }
}

Action<> WorldMapMenuOperation::Operation(int number) const {
    const Action<>* found = dicOperation.Find(number);
    return found ? *found : nullptr;
}

// The pointer leads into the shared instance's dicMenu, so callers read the list there and do not
// own it. It is null for an id that has no menu.
const List<WorldMapMenuOperation::MenuData>* WorldMapMenuOperation::GetMenuOperationById(
    int menuId) {
    return Instance().dicMenu.Find(menuId);
}

// Takes the cell, its object and its index together, so that later steps agree on one target even
// if the selection moves. With nothing selected all of it is empty. A cell may also come without
// an object, which is why the handlers test object rather than cell before they read from it.
WorldMapMenuOperation::Target WorldMapMenuOperation::SelectedTarget() {
    const Handle<WorldMapItem> item = WorldMapControl::Instance().OldSelectItem();
    if (!item || !item->data) {
        return {};
    }
    return {.cell = item->data, .object = item->data->dynamicData, .index = item->data->Index()};
}

// Null when no march is selected; a march is selected apart from the cells, through SelectArmy.
Ref<wire::SC_PushArmyOne> WorldMapMenuOperation::SelectedMarch() {
    const Handle<ArmyItinerary> march = WorldMapControl::Instance().SelectArmy;
    return march ? march->armyData : nullptr;
}

// Checks.

bool WorldMapMenuOperation::EnemyShieldCheck(const Target& target) {
    // True here means that the attack is blocked, the reverse of AtkCityUnlockCheck, where true
    // lets it go on. A target without an object counts as unshielded.
    if (!target.object || target.object->proState != 1) {
        return false;
    }
    UIUtils::SimpleTips(UIUtils::GetTipsById(TargetShieldedTip));
    return true;
}

bool WorldMapMenuOperation::AtkCityUnlockCheck(const Target& target) {
    if (!target.object || target.object->sceneType != CitySceneType) {
        return true;
    }
    // Each sub type has its own rule: a small city, 11004, needs rule 19 and a county town, 11003,
    // needs rule 32. If the rule is still locked, its description is shown and the attack stops.
    // Cities of other sub types match neither pair and pass.
    for (const auto [sub, rule] :
         {std::pair(CountyTown, CountyUnlock), {SmallCity, SmallCityUnlock}}) {
        if (target.object->sceneTypeSub == sub && !UIBtnUnlockUtils::IsUnlockId(rule)) {
            UIUtils::SimpleTips(UIBtnUnlockUtils::GetDesc(rule));
            return false;
        }
    }
    return true;
}

bool WorldMapMenuOperation::EnterRelicCheck() {
    if (UIBtnUnlockUtils::IsUnlockId(RelicUnlock)) {
        return true;
    }
    UIUtils::SimpleTips(UIBtnUnlockUtils::GetDesc(RelicUnlock));
    return false;
}

// With the shield up, the action goes to the question window instead of running here; otherwise,
// also when there is no player manager, it runs at once. As it may run long after the tap, an
// action should hold its target or march by value and not read the selection again.
Task<> WorldMapMenuOperation::SelfShieldCheck(Action<> action) {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    if (player && player->GetBuffLastTime(OwnShieldBuff).active) {
        co_await UIUtils::MsgWindowAsk(UIUtils::GetTipsById(OwnShieldTip), std::move(action));
        co_return;
    }
    if (action) {
        action();
    }
}

// The march.

void WorldMapMenuOperation::GotoTarget(wire::GotoType gotoType) {
    // An empty target is not refused here: the chooser opens all the same, and its callback finds
    // that the target has gone.
    GotoTarget(SelectedTarget(), gotoType);
}

void WorldMapMenuOperation::GotoTarget(Target target, wire::GotoType gotoType) {
    // This only opens the chooser. The march is sent from the callback, once an army is picked, so
    // code after a call of GotoTarget runs before anything is sent.
    UIUtils::OpenArmyChooser(
        {this,
         [target, gotoType](int armyId) {
             // The target is the one chosen when the chooser opened, whatever the selection
             // became since; a selection that has gone calls the march off.
             if (!WorldMapControl::Instance().OldSelectItem() || !target.object) {
                 UIUtils::SimpleTips(Texts::OpsTargetGone);
                 UIUtils::CloseArmyChooser();
                 return;
             }
             // A fresh item carries only the index and the object of the snapshot, so the request
             // does not depend on what the map's own cell holds by now.
             MapItemData sent;
             sent.SetIndex(WorldMapIndex(target.index.x, target.index.y, true));
             sent.dynamicData = target.object;
             WorldMapControl::Instance().SendGotoBattle(sent, armyId, gotoType);
             AudioManagerExtension::PlaySound(AC_Audio::Items::xingjun_kaishi);
         }},
        {}, true, true);
}

// The operations.

void WorldMapMenuOperation::OnClick_Removal() {
    // The target is read before ClearSelection below, which would leave nothing to go to. The
    // marker for moving the city opens even when no cell was selected.
    const Target target = SelectedTarget();
    if (target.cell) {
        WorldMapControl::GotoTarget(target.index.x, target.index.y);
    }
    if (const Handle<Migrate> marker = UIManager::Instance().OpenWindow<Migrate>(Unmasked)) {
        marker->Init(Migrate::MigrateType::City);
    }
    ClearSelection();
}

// The operation table holds methods that return nothing, so the handler starts the coroutine
// without waiting for it. The selection is read here, at the tap, before any question can open.
void WorldMapMenuOperation::OnClick_Scout() { Scout(SelectedTarget()); }

// The target comes by value because a coroutine keeps its parameters in its frame; a reference to
// the caller's temporary would dangle after the first wait. The enemy's shield is tested before
// the lord's own, so that nobody is asked to give up a shield for a scouting that is refused
// anyway.
Task<> WorldMapMenuOperation::Scout(Target target) {
    if (EnemyShieldCheck(target)) {
        co_return;
    }
    co_await SelfShieldCheck({this, [] { WorldMapControl::Instance().SendSpyon(); }});
}

void WorldMapMenuOperation::OnClick_Expedition() {
    const Target target = SelectedTarget();
    if (!target.object) {
        // Without an object there is nothing to show, so the selection is dropped and no panel
        // opens.
        ClearSelection();
        return;
    }
    OpenMonsterDetail(*target.object);
}

void WorldMapMenuOperation::OpenMonsterDetail(const wire::SC_ViewMoveOne& monster) {
    if (const Handle<MonsterDetail> panel = UIManager::Instance().OpenWindow<MonsterDetail>()) {
        // The panel chooses the kind of march and hands it back. The callback does not keep the
        // monster, which is only read during this call; the cell is taken from the selection when
        // the callback runs.
        panel->Init(monster.modelId,
                    {this, [this](wire::GotoType gotoType) { GotoTarget(gotoType); }},
                    monster.power);
    }
}

void WorldMapMenuOperation::OnClick_Check() {
    UIManager::Instance().OpenWindowReturnWin("WorldMapResDesWindow");
}

void WorldMapMenuOperation::OnClick_Recall() {
    const Target target = SelectedTarget();
    const Ref<wire::PlayerData> profile = Profile();
    if (!target.object || !profile) {
        return;
    }
    // Stays empty until an army is found, so that no army id has to stand for "none".
    std::optional<int> armyId;
    if (target.object->gather) {
        armyId = target.object->gather->armyId;
    } else if (target.object->city) {
        // Armies of several players can stand in one city, so the first one owned by the lord is
        // taken. With owners 7, 9 and 9 and the lord's id 9, it is the second entry, and the third
        // stays where it is.
        for (const Ref<wire::ViewCityArmys>& army : target.object->city->armys) {
            if (army && army->playerId == profile->id) {
                armyId = army->armyId;
                break;
            }
        }
    }
    // With no army to recall, nothing is sent and the cell stays selected.
    if (!armyId) {
        return;
    }
    WorldMapControl::Instance().SendArmyRecall({.armyId = *armyId});
    ClearSelection();
}

void WorldMapMenuOperation::OnClick_CheckInfo() {
    WorldMapControl::Instance().SendCheckPlayerInfo(0, 0);
}

void WorldMapMenuOperation::OnClick_MassArmy() { MassArmy(SelectedTarget()); }

Task<> WorldMapMenuOperation::MassArmy(Target target) {
    if (EnemyShieldCheck(target)) {
        co_return;
    }
    co_await SelfShieldCheck(
        {this, [target] {
             if (const Ref<wire::SC_ViewMoveOne> object = target.object) {
                 // The guild that holds a map city, or a lord's; the lord's name and power go
                 // with his city, which no table names.
                 std::string gangName;
                 // The city's guild goes before the player's. An object with neither, or one whose
                 // guild name is empty, shows the "none yet" text instead of a blank.
                 if (object->city) {
                     gangName = object->city->gangName;
                 } else if (object->player) {
                     gangName = object->player->gangName;
                 }
                 if (gangName.empty()) {
                     gangName = Localized(Texts::NoneYet);
                 }
                 // The window gets nine texts known only by their places, from the model id to the
                 // power. One added or left out in the middle would shift all those after it.
                 Jumps::Open(
                     "OpenMassWindow",
                     {.texts = {std::to_string(object->modelId), std::to_string(object->id),
                                std::to_string(object->sceneType),
                                std::to_string(object->sceneTypeSub),
                                std::to_string(target.index.x), std::to_string(target.index.y),
                                gangName, object->name, std::to_string(object->power)}});
             }
             // The selection is cleared even if the target had no object and no window opened, but
             // only once the action runs, after the shield question if there is one.
             ClearSelection();
         }});
}

void WorldMapMenuOperation::OnClick_ArmySpeedUp() {
    if (const Ref<wire::SC_PushArmyOne> march = SelectedMarch()) {
        ArmySpeedUpMenu::Open(march);
    }
}

void WorldMapMenuOperation::OnClick_ArmyRecall() { ArmyRecall(SelectedMarch()); }

Task<> WorldMapMenuOperation::ArmyRecall(Ref<wire::SC_PushArmyOne> march) {
    if (!march) {
        co_return;
    }
    // The id is kept from before the question, so the answer recalls the march that was tapped,
    // even if another is selected by then.
    const int armyId = march->armyId;
    co_await UIUtils::MsgWindowAsk(
        Localized(Texts::OpsRecallAsk),
        {this, [armyId] { WorldMapControl::Instance().SendArmyRecall({.armyId = armyId}); }});
}

void WorldMapMenuOperation::OnClick_GoToAllies() { GotoTarget(wire::GotoType::GotoPy); }

void WorldMapMenuOperation::OnClick_EscortRob() { Robbery(SelectedMarch(), false); }

void WorldMapMenuOperation::OnClick_GangEscortRob() { Robbery(SelectedMarch(), true); }

// Both kinds of convoy take this path and differ only in the request that is sent at the end. The
// question about the lord's own shield comes before the chooser, so an army is picked only after
// it.
Task<> WorldMapMenuOperation::Robbery(Ref<wire::SC_PushArmyOne> march, bool guild) {
    if (!march) {
        co_return;
    }
    // The march and the kind of convoy are those of the tap.
    co_await SelfShieldCheck(
        {this, [this, march, guild] {
             UIUtils::OpenArmyChooser(
                 {this,
                  [march, guild](int armyId) {
                      if (guild) {
                          WorldMapControl::Instance().SendGangEscortRob(march, armyId);
                      } else {
                          WorldMapControl::Instance().SendEscortRob(march, armyId);
                      }
                  }},
                 {}, true, true);
         }});
}

void WorldMapMenuOperation::OnClick_EscortInfo() {
    WorldMapControl::Instance().SendEscortInfo(SelectedMarch());
}

void WorldMapMenuOperation::OnClick_GangEscortInfo() {
    WorldMapControl::Instance().SendGangEscortInfo(SelectedMarch());
}

// The invasion's window of the event, by the WokouNpcDefine row that the NPC names.
void WorldMapMenuOperation::OnClick_NpcEvent() {
    const Target target = SelectedTarget();
    if (target.object && target.object->npc) {
        Jumps::Open("NpcEvent", {.texts = {std::to_string(target.object->npc->eventId)}});
    }
}

void WorldMapMenuOperation::OnClick_EnterMyCity() { WorldMapControl::ExitWorldMap(); }

void WorldMapMenuOperation::OnClick_OpenCityInfo() {
    const Target target = SelectedTarget();
    if (target.object) {
        UIUtils::ShowCityInfo(target.object->modelId);
    }
}

void WorldMapMenuOperation::OnClick_GotoDefend() { GotoTarget(wire::GotoType::GotoDef); }

void WorldMapMenuOperation::OnClick_Contend() {
    const Target target = SelectedTarget();
    if (!target.object) {
        return;
    }
    if (const Handle<CityBetWindow> window = UIManager::Instance().OpenWindow<CityBetWindow>()) {
        window->SetDataById(target.object->modelId);
    }
}

void WorldMapMenuOperation::OnClick_Gather() {
    const Target target = SelectedTarget();
    const Ref<wire::PlayerData> profile = Profile();
    if (target.object && profile) {
        const Ref<ResourcesModelDefine> row = ToResourceDefine.Find(target.object->modelId);
        // The lord's post must reach the row's condition: post 3 with condition 5 is refused with
        // the name of post 5, while post 5 may gather. Without a row or a profile there is nothing
        // to compare, and the march goes on.
        if (row && profile->guanzhi < row->condition) {
            const Ref<GuanZhiDefine> post = ToGuanZhiDefine.Find(row->condition);
            // A post that is not in the table leaves the name in the tip empty.
            const std::string postName =
                post ? ColorUtils::withColor(Localized(post->nameId), post->grade) : "";
            UIUtils::SimpleTips(Localized(Texts::OpsPostTooLow, postName));
            return;
        }
    }
    GotoTarget(target, wire::GotoType::GotoAtt);
    UIUtils::UnlockAchievement(LeaderboardEventEnum::FirstGather);
}

void WorldMapMenuOperation::OnClick_OpenBlackMarket() {
    const Target target = SelectedTarget();
    if (target.object && target.object->npc) {
        const int shopType = target.object->npc->shopType;
        // The market opens on the NPC's shop type, and the list offers that type alone.
        UIUtils::OpenMarket(shopType, List<int>{shopType});
    }
}

void WorldMapMenuOperation::OnClick_GangCastleInfo() {
    const Target target = SelectedTarget();
    if (target.object && target.object->castle) {
        Jumps::Open("OpenGangFlagWindow",
                    {.texts = {ToString(target.object->castle->gangId), "1"}});
    }
}

void WorldMapMenuOperation::OnClick_GangBossAttack() { GangBossAttack(SelectedTarget()); }

Task<> WorldMapMenuOperation::GangBossAttack(Target target) {
    const Ref<wire::PlayerData> profile = Profile();
    // Zero stands for no guild, when the target has no object or is not a monster.
    const std::int64_t bossGang =
        target.object && target.object->monster ? target.object->monster->gangId : 0;
    // A boss of the lord's own guild is attacked without the question about his shield. With guild
    // 42 on both sides the chooser opens at once; against a boss of guild 57, or with no profile,
    // SelfShieldCheck comes first.
    if (profile && bossGang == profile->gangId) {
        GotoTarget(target, wire::GotoType::GotoGangboss);
        co_return;
    }
    co_await SelfShieldCheck(
        {this, [this, target] { GotoTarget(target, wire::GotoType::GotoGangboss); }});
}

void WorldMapMenuOperation::OnClick_EnterRelic() {
    if (!EnterRelicCheck()) {
        return;
    }
    if (const Handle<RelicManager> relics = FindManager<RelicManager>()) {
        relics->EnterRelicAsync();
    }
}

void WorldMapMenuOperation::OnClick_DefenceGangCastle() {
    const Target target = SelectedTarget();
    // Here another window picks the army, so the march is handed to it as an action that takes the
    // army's id. It holds the target of the tap and sends a defence there, without going through
    // GotoTarget and its chooser.
    const Action<int> march = {
        this, [target](int armyId) {
            MapItemData sent;
            sent.SetIndex(WorldMapIndex(target.index.x, target.index.y, true));
            sent.dynamicData = target.object;
            WorldMapControl::Instance().SendGotoBattle(sent, armyId, wire::GotoType::GotoDef);
        }};
    Jumps::Open("OpenGangFlagTeamWindow", {.record = march});
}

void WorldMapMenuOperation::OnClick_RelicInfo() { OnClick_Check(); }

void WorldMapMenuOperation::OnClick_ChangeSkin() {
    UIManager::Instance().OpenWindowReturnWin("HotCitySkinWindow");
}

void WorldMapMenuOperation::OnClick_Signature() { UIUtils::OpenSignatureWindow(); }

void WorldMapMenuOperation::OnClick_AtkPlayer() { AtkPlayer(SelectedTarget()); }

Task<> WorldMapMenuOperation::AtkPlayer(Target target) {
    // The checks run from left to right and stop at the first refusal, so the player sees one tip
    // at most. The lord's own shield is asked about last, when nothing else stands in the way.
    if (EnemyShieldCheck(target) || !AtkCityUnlockCheck(target)) {
        co_return;
    }
    co_await SelfShieldCheck(
        {this, [this, target] { GotoTarget(target, wire::GotoType::GotoAtt); }});
}

void WorldMapMenuOperation::OnClick_OpenDeployment() {
    const Target target = SelectedTarget();
    if (target.object) {
        // Only the city's id is passed on, so the task needs nothing from the selection while the
        // window loads.
        OpenDeployment(target.object->modelId);
    }
}

Task<> WorldMapMenuOperation::OpenDeployment(int cityId) {
    co_await WorldDeploymentWindow::OpenForCity(cityId);
}

// The texts are the object's id and name; the record is the object, whose player part the
// strategy reads.
void WorldMapMenuOperation::OnClick_Tactics() {
    const Target target = SelectedTarget();
    if (target.object) {
        Jumps::Open("OpenStategyWindow",
                    {.texts = {std::to_string(target.object->id), target.object->name},
                     .record = target.object});
    }
}

void WorldMapMenuOperation::OnClick_CountyDeployment() {
    const Target target = SelectedTarget();
    const Handle<CountyManager> county = FindManager<CountyManager>();
    if (target.object && county) {
        county->OpenCityDef(target.object->modelId);
    }
}

void WorldMapMenuOperation::OnClick_EnterCounty() {
    const Target target = SelectedTarget();
    if (target.object) {
        Jumps::Open("OpenSmallCity", {.texts = {ToString(target.object->modelId)}});
    }
}

// The beauties that the city may give: each of its haremDrop items names one by its data.
void WorldMapMenuOperation::OnClick_OpenBeautyUI() {
    const Target target = SelectedTarget();
    const Ref<MapCityDefine> city =
        target.object ? TabtoyLoaderExtension::ToMapCityDefine.Find(target.object->modelId)
                      : nullptr;
    if (!city) {
        return;
    }
    JumpArgs beauties;
    // Only x of each pair, the item's id, is used. An item missing from the table is skipped, but
    // one whose data is no number still adds "0": data of " 17 " and "abc" gives the texts "17"
    // and "0".
    for (const IntPair& drop : ParseExcelStringTool::GetIntVec2(city->haremDrop)) {
        if (const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(drop.x)) {
            beauties.texts.Add(std::to_string(TryParseInt(Trim(item->data)).value_or(0)));
        }
    }
    // The list opens even when it is empty, as for a city without drops; only a target that is no
    // known city stops earlier.
    Jumps::Open("ShowBeautyList", std::move(beauties));
}

void WorldMapMenuOperation::OnClick_OpenGangSysteamCar() { Jumps::Open("OpenBreadcarActive"); }

}  // namespace r47
