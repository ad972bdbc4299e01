/*
 * Draws the lord's view of a running scenario: cells for his armies, the clock with its stars, the
 * targets and the contenders for the seal. What it shows is read from the client's mirror of the
 * fight, and the battle manager's events say when to read it again. Clicks on a cell mostly go the
 * other way, as requests through that manager. Listeners are added on enable and removed on
 * disable, while ShowUI does the first fill, so a window needs both. Mirror and manager may each
 * be null, so they are fetched anew at each use and tested.
 */
#include "game/campaign/map/scenario_battle_main.h"

#include "app/language_manager.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/map/scenario_map_windows.h"
#include "game/campaign/plot_fight_client_data.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/jumps.h"
#include "game/common/soldier.h"
#include "texts/campaign_map.h"
#include "texts/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

// InFightUI is what lets one cell serve two places: it changes the state picture and the buttons,
// and switches off the jump to the city on the head.
R47_COMPONENT(SB_MainTeamItem, Component,
              Fields(img_headback, img_head, img_soldierType, text_level, img_progress, img_state,
                     btn_kuaijie, btn_zhaohuan, btn_dantiao, btn_chakan, btn_zanting),
              Optional(InFightUI),
              Methods(OnClick_Head, OnClick_Kuaijie, OnClick_Zhaohuan, OnClick_Dantiao,
                      OnClick_Chakan, OnClick_Zanting));
R47_COMPONENT(SB_MainYuxiItem, Component,
              Fields(img_headback, img_head, text_name, obj_yuxi, text_time));
R47_RECORD(ScenarioBattleMain::UI,
           Fields(teamItems, img_name, text_time, img_diffituclty, img_stars, obj_target,
                  text_target, text_awards, obj_yuxi, yuxiItems, timeIcons, obj_cancelenable));
R47_COMPONENT(ScenarioBattleMain, WindowBase, Fields(ui), Optional(aniMax, timeCountDownAni),
              Methods(OnClose, ShowPPT));

namespace {

PlotFightClientData* Data() { return ScenarioMapManager::FightData(); }

// Null when there is no army or it carries no hero; SetData passes the result on to HeroHead
// untested.
Ref<HeroDefine> HeroOf(const Ref<wire::PlotFightArmyInfo>& army) {
    return army && army->heroInfo ? TabtoyLoaderExtension::ToHeroDefine.Find(army->heroInfo->heroId)
                                  : nullptr;
}

// The marching picture, which the three-camp war's march queue shows too.
constexpr std::string_view MarchingSprite = "juben_xingjun";

// "itemId:count" as the count and the item's name, or none.
std::optional<std::pair<std::string, std::string>> Price(std::string_view consume) {
    // "1001:50" gives "50" and the name of item 1001, while "1001" alone gives none. The count
    // stays text, since it is only put into a question, and an item missing from the table leaves
    // an empty name rather than no price.
    const List<std::string> parts = Split(consume, ':');
    if (parts.Count() < 2) {
        return std::nullopt;
    }
    const Ref<ItemDefine> item =
        TabtoyLoaderExtension::ToItemDefine.Find(TryParseInt(parts[0]).value_or(0));
    return std::pair{parts[1], item ? LanguageManager::ToLanguage(item->nameId) : std::string()};
}

}  // namespace

ScenarioBattleManager* ScenarioBattleMain::manager() { return ScenarioMapManager::BattleManager(); }

// The team cells.

std::optional<std::string> SB_MainTeamItem::StateSprite(int state, bool inFight) {
    // Outside the fight, states 3 to 6 share one picture; inside it, 4 and the pair 5 and 6 have
    // their own. An unknown state gives none, and SetData then leaves the picture as it was.
    switch (state) {
    case 0:
        return "juben_kongxian";
    case 1:
        return std::string(MarchingSprite);
    case 2:
        return "juben_mubing";
    case 3:
        return "juben_zhandou";
    case 4:
        return inFight ? "juben_dengdai" : "juben_zhandou";
    case 5:
    case 6:
        return inFight ? "juben_dantiao" : "juben_zhandou";
    default:
        return std::nullopt;
    }
}

// The names of the buttons to show, parted by spaces, which SetData matches against its five
// buttons; an empty text hides them all. State 4 depends on both other arguments: in the fight it
// gives "dantiao" for a fightType of 1 but nothing for 0, and outside it gives "chakan" whatever
// the type.
std::string SB_MainTeamItem::StateButtons(int state, bool inFight, int fightType) {
    switch (state) {
    case 0:
        return inFight ? "zhaohuan" : "";
    case 1:
        return inFight ? "" : "zanting";
    case 2:
        return "kuaijie";
    case 3:
    case 5:
        return "chakan";
    case 4:
        return inFight ? (fightType != 0 ? "dantiao" : "") : "chakan";
    default:
        return "";
    }
}

// The listener is registered under this cell, which is the key OnDisable removes it by; without
// that removal the manager would go on calling a disabled cell.
void SB_MainTeamItem::OnEnable() {
    if (ScenarioBattleManager* battle = ScenarioMapManager::BattleManager()) {
        battle->action_MyArmyInfo.Add(this, &SB_MainTeamItem::UpdateArmyInfo);
    }
}

void SB_MainTeamItem::OnDisable() {
    if (ScenarioBattleManager* battle = ScenarioMapManager::BattleManager()) {
        battle->action_MyArmyInfo.RemoveAll(Handle<Object>(this));
    }
}

// Fills the whole cell from one army and then shows it. A null army leaves the old picture
// standing but clears info, and with info empty the click handlers and UpdateArmyInfo do nothing.
void SB_MainTeamItem::SetData(const Ref<wire::PlotFightArmyInfo>& _info) {
    info = _info;
    if (!info) {
        return;
    }
    const Ref<HeroDefine> hero = HeroOf(info);
    HeroHead::Show(img_headback, img_head, hero);
    // Without a hero, or with a soldier not in the table, the picture falls back to that of type
    // 0.
    const Ref<SoldierDefine> soldier =
        info->heroInfo ? TabtoyLoaderExtension::ToSoldierDefine.Find(info->heroInfo->soldId)
                       : nullptr;
    img_soldierType->SetSprite(Soldier::GetSoldierSpriteByType(soldier ? soldier->type : 0));
    text_level->SetText(UIUtils::LevelText(info->heroInfo ? info->heroInfo->level : 0));
    // Both counts are cast first, as a division of integers would give 0 for any army below its
    // full number: 300 of 1200 must fill 0.25. A maximum of 0 gives an empty bar, and the clamp
    // holds a count above the maximum at 1.
    const float fill = info->soldNumMax > 0 ? static_cast<float>(info->soldNum) /
                                                  static_cast<float>(info->soldNumMax)
                                            : 0;
    img_progress->SetFillAmount(Clamp01(fill));
    if (const std::optional<std::string> sprite = StateSprite(info->state, InFightUI)) {
        img_state->SetSprite(
            UIUtils::GetIconByString(LanguageManager::ToLanguageAssetName(*sprite, false)));
    }
    // An army with no fight counts as fight type 0, so in state 4 inside the fight it gets no duel
    // button.
    const std::string buttons =
        StateButtons(info->state, InFightUI, info->fight ? info->fight->type : 0);
    // Compares whole names, not parts of the text, so a new button whose name contains another's
    // would not switch both on.
    const auto shows = [&buttons](std::string_view name) {
        return Split(buttons, ' ').Contains(std::string(name));
    };
    btn_kuaijie->SetActive(shows("kuaijie"));
    btn_zhaohuan->SetActive(shows("zhaohuan"));
    btn_dantiao->SetActive(shows("dantiao"));
    btn_chakan->SetActive(shows("chakan"));
    btn_zanting->SetActive(shows("zanting"));
    // Being active is also how GiveArmyACell tells a cell in use from a free one.
    node()->SetActive(true);
}

// The event carries an index and reaches the listening cells alike; the one showing that army
// reads it from the mirror again and redraws in full.
void SB_MainTeamItem::UpdateArmyInfo(int armyIndex) {
    const PlotFightClientData* data = Data();
    if (!info || armyIndex != info->armyIndex || !data) {
        return;
    }
    // An army that has left the mirror keeps its cell as it last was.
    if (const Ref<wire::PlotFightArmyInfo> army = data->ArmyInfoByIndex(armyIndex)) {
        SetData(army);
    }
}

void SB_MainTeamItem::OnClick_Head() {
    if (InFightUI || !info) {
        return;
    }
    Log::Info("点击头像跳转到指定城池{0}", info->cityId);
    ScenarioMapManager::Instance().ViewGotoCity(info->cityId);
}

void SB_MainTeamItem::OnClick_Kuaijie() {
    Log::Info("OnClick_Kuaijie");
    if (info) {
        Refill(info);
    }
}

// Refills at once while a free refill is left, and otherwise asks the lord to accept the price
// first. The army is passed by its own reference, so the answer still applies to the one he
// clicked if the cell is given another while the question is open.
Task<> SB_MainTeamItem::Refill(Ref<wire::PlotFightArmyInfo> army) {
    ScenarioBattleManager* battle = ScenarioBattleMain::manager();
    const PlotFightClientData* data = Data();
    if (!battle || !data) {
        co_return;
    }
    if (data->AddSoldFree >= 1) {
        battle->Send_CS_PlotFightResetArmy(army->armyIndex);
        co_return;
    }
    // The price rows are numbered by purchase: with AddSoldPay at 2, row 3 is read. When that row
    // is missing or its price has no colon, the lord gets a tip and nothing is sent.
    const Ref<PlotFightTimeDefine> paid =
        TabtoyLoaderExtension::ToPlotFightTimeDefine(data->AddSoldPay + 1);
    const auto price = paid ? Price(paid->addsoldConsume) : std::nullopt;
    if (!price) {
        UIUtils::SimpleTips(Localized(Texts::ScenarioNoMoreRefill));
        co_return;
    }
    const bool yes = co_await UIUtils::MsgWindowAskAwait(
        Format(Localized(Texts::ScenarioRefillAsk), price->first, price->second));
    if (yes) {
        // The manager is fetched again because the scenario may have been left while the question
        // was open; the pointer from before the wait may no longer hold.
        if (ScenarioBattleManager* again = ScenarioBattleMain::manager()) {
            again->Send_CS_PlotFightResetArmy(army->armyIndex);
        }
    }
}

// Sends nothing to the server itself: the army is handed to the listeners of action_zhaohun, who
// decide what follows.
void SB_MainTeamItem::OnClick_Zhaohuan() {
    Log::Info("OnClick_Zhaohuan");
    if (ScenarioBattleManager* battle = ScenarioBattleMain::manager(); battle && info) {
        battle->action_zhaohun.Invoke(info);
    }
}

void SB_MainTeamItem::OnClick_Dantiao() {
    Log::Info("OnClick_Dantiao");
    if (ScenarioBattleManager* battle = ScenarioBattleMain::manager(); battle && info) {
        battle->Send_CS_PlotFightBattleOne(info->armyIndex);
    }
}

void SB_MainTeamItem::OnClick_Chakan() {
    Log::Info("OnClick_Chakan");
    if (info) {
        // State 5 opens the fight as the single pair; the other states that offer this button, 3
        // and 4, open the battle for the whole city.
        OpenScenarioBattleFight(info->cityId, info->state == 5, info->armyIndex);
    }
}

void SB_MainTeamItem::OnClick_Zanting() {
    Log::Info("OnClick_Zanting");
    if (ScenarioBattleManager* battle = ScenarioBattleMain::manager(); battle && info) {
        battle->Send_CS_PlotFightMove({info->armyIndex}, 0, 3);
    }
}

// The seal's contenders.

void SB_MainYuxiItem::OnEnable() {
    if (ScenarioBattleManager* battle = ScenarioMapManager::BattleManager()) {
        battle->action_Yuxi.Add(this, &SB_MainYuxiItem::OnYuxiEvent);
    }
}

// The countdown's callback writes to this cell's label, so it has to stop together with the
// listener.
void SB_MainYuxiItem::OnDisable() {
    if (ScenarioBattleManager* battle = ScenarioMapManager::BattleManager()) {
        battle->action_Yuxi.RemoveAll(Handle<Object>(this));
    }
    TimerExtension::TryKill(timer);
}

// Goes from the lord's row to the army whose face and name stand for him: an armyId of "305:2"
// leads to army 305. If either row is missing, the error is logged and the cell hidden.
void SB_MainYuxiItem::SetData(int npcid) {
    // Kept because OnYuxiEvent compares it with the master of the seal's city.
    npcId = npcid;
    Ref<PlotFightNPCDefine> npc;
    for (const Ref<PlotFightNPCDefine>& row : TabtoyLoader::Config().PlotFightNPC) {
        if (row->id == npcid) {
            npc = row;
            break;
        }
    }
    const List<std::string> parts = npc ? Split(npc->armyId, ':') : List<std::string>();
    const int armyId = parts.Count() > 0 ? TryParseInt(Trim(parts[0])).value_or(0) : 0;
    Ref<PlotFightArmyDefine> army;
    // A blank armyId parses to 0, so without this test it could match an army row whose id is 0.
    if (npc && !Trim(npc->armyId).empty()) {
        for (const Ref<PlotFightArmyDefine>& row : TabtoyLoader::Config().PlotFightArmy) {
            if (row->id == armyId) {
                army = row;
                break;
            }
        }
    }
    if (!army) {
        Log::Error("没有找到对应的配置 {0} {1}",
                   npc ? Format("PlotFightNPC {0}", npc->id) : std::string("null"), armyId);
        node()->SetActive(false);
        return;
    }
    img_head->SetSprite(UIUtils::GetIconByString(army->heroIcon));
    text_name->SetText(LanguageManager::ToLanguage(army->nameID));
    // The mark starts hidden and waits for an event to show it, which is why ShowRight sends the
    // last one again after filling the cells.
    obj_yuxi->SetActive(false);
    node()->SetActive(true);
}

// Minutes are not carried into hours: 125 seconds read "02:05" and 3725 read "62:05".
std::string SB_MainYuxiItem::GetTimeStr(int second) {
    const int minutes = second / 60;
    const int seconds = second % 60;
    return Format("{0:D2}:{1:D2}", minutes, seconds);
}

// The event reaches the listening contenders alike, and each decides for itself: the mark shows
// where this lord is master of the city named, and hides elsewhere. The old countdown is stopped
// first, so that it cannot write over the new text or run on in a cell that has lost the seal.
void SB_MainYuxiItem::OnYuxiEvent(const Ref<wire::SC_PlotFightYuXiInfo>& info) {
    TimerExtension::TryKill(timer);
    const PlotFightClientData* data = Data();
    const Ref<wire::PlotFightCityInfo> city =
        info && data ? data->CityInfos.GetOr(info->cityId) : nullptr;
    if (!city || city->master != npcId) {
        obj_yuxi->SetActive(false);
        return;
    }
    obj_yuxi->SetActive(true);
    // No end time means the seal is held with no countdown: the mark stays and the text is
    // cleared.
    if (info->endTime == 0) {
        text_time->SetText("");
        return;
    }
    // endTime is used here as a number of seconds left, not as a moment. The counter is shared so
    // that it outlives this call and keeps its value between ticks: from 2 the text goes "00:02",
    // "00:01", "00:00", and the third tick stops the timer.
    auto seconds = Share(info->endTime);
    text_time->SetText(GetTimeStr(*seconds));
    timer = Timer::EndlessRepeat(1, Action<>(this, [this, seconds] {
                                     --*seconds;
                                     if (*seconds >= 0) {
                                         text_time->SetText(GetTimeStr(*seconds));
                                     } else {
                                         text_time->SetText("00:00");
                                         TimerExtension::TryKill(timer);
                                     }
                                 }));
}

// The window.

void ScenarioBattleMain::DoEnable() {
    WindowBase::DoEnable();
    if (ScenarioBattleManager* battle = manager()) {
        battle->action_Target.Add(this, &ScenarioBattleMain::UpdateTarget);
        battle->action_MyArmyInfo.Add(this, &ScenarioBattleMain::GiveArmyACell);
    }
}

// The clock's tick writes to the window's labels and stars, so it is stopped here; ShowTopRight
// starts it again.
void ScenarioBattleMain::DoDisable() {
    WindowBase::DoDisable();
    TimerExtension::TryKill(timer);
    if (ScenarioBattleManager* battle = manager()) {
        battle->action_Target.RemoveAll(Handle<Object>(this));
        battle->action_MyArmyInfo.RemoveAll(Handle<Object>(this));
    }
}

// Also puts the window back to its start: numerals left from a count are hidden, and
// obj_cancelenable, if canenable shows it, stays until CanEnable.
void ScenarioBattleMain::ShowUI(bool canenable) {
    for (const Handle<Image>& icon : ui.timeIcons) {
        icon->node()->SetActive(false);
    }
    ui.obj_cancelenable->SetActive(canenable);
    ShowLeft();
    ShowTopRight();
    ShowRight();
}

// Army i goes to cell i. Cells left over are hidden, which makes them free for GiveArmyACell, and
// armies beyond the last cell are not shown.
void ScenarioBattleMain::ShowLeft() {
    const PlotFightClientData* data = Data();
    const List<Ref<wire::PlotFightArmyInfo>> armies =
        data ? data->ArmyListSelf() : List<Ref<wire::PlotFightArmyInfo>>();
    for (int i = 0; i < ui.teamItems.Count(); ++i) {
        if (i < armies.Count()) {
            ui.teamItems[i]->SetData(armies[i]);
        } else {
            ui.teamItems[i]->node()->SetActive(false);
        }
    }
}

// Finds a place for an army that came after ShowLeft. The loop has to run to its end before the
// free cell is used, since a later cell may already show the army; that cell's own listener then
// redraws it. With no free cell the army is left out.
void ScenarioBattleMain::GiveArmyACell(int armyIndex) {
    const PlotFightClientData* data = Data();
    const Ref<wire::PlotFightArmyInfo> army = data ? data->ArmyInfoByIndex(armyIndex) : nullptr;
    if (!army) {
        return;
    }
    Handle<SB_MainTeamItem> free;
    for (const Handle<SB_MainTeamItem>& cell : ui.teamItems) {
        // Activity is tested before info because a hidden cell may still hold the army it last
        // showed, and must count as free all the same.
        if (!cell->node()->ActiveSelf()) {
            free = free ? free : cell;
        } else if (cell->info && cell->info->armyIndex == armyIndex) {
            return;
        }
    }
    if (free) {
        free->SetData(army);
    }
}

void ScenarioBattleMain::ShowTopRight() {
    const PlotFightClientData* data = Data();
    if (!data) {
        return;
    }
    if (data->define) {
        ui.img_name->SetSprite(UIUtils::GetIconByString(
            LanguageManager::ToLanguageAssetName(data->define->nameres, false)));
    }
    ui.img_diffituclty->SetSprite(UIUtils::GetIconByString(data->DifficultIcon()));
    // Looks the mirror up on each tick instead of keeping the pointer, as the timer outlives this
    // call.
    const auto tick = [this] {
        if (const PlotFightClientData* now = Data()) {
            // Until the server starts the clock it holds no end: the whole of the scenario's time
            // is still to come, and reads so, rather than none left.
            ui.text_time->SetText(
                now->EndTime == 0 && now->define
                    ? UIUtils::CurrentTimeStr(UIUtils::ClientTimeMillisecond() +
                                              std::int64_t{now->define->time} * 1000)
                    : UIUtils::CurrentTimeStr(now->EndTime,
                                              Action<>(this, &ScenarioBattleMain::OnTimerEnd)));
        }
        UpdateStars();
    };
    tick();
    // ShowUI may run more than once on the same window; without this each run would add another
    // clock ticking beside the last.
    TimerExtension::TryKill(timer);
    timer = Timer::EndlessRepeat(1, Action<>(this, tick));
}

// Reads "stars:seconds" pairs from the last to the first and takes the first whose limit is still
// ahead, so the shortest limit must stand last. With "1:1800,2:1200,3:600", 500 seconds give 3
// stars, 600 already give 2, as the limit itself is out, and 1800 give 0.
int ScenarioBattleMain::StarsFor(std::string_view starTime, int elapsed) {
    const List<std::string> pairs = Split(starTime, ',');
    for (int i = pairs.Count() - 1; i >= 0; --i) {
        const List<std::string> pair = Split(pairs[i], ':');
        if (pair.Count() < 2 || Trim(pair[0]).empty() || Trim(pair[1]).empty()) {
            continue;
        }
        // An unreadable star count becomes -1 and its pair is skipped; unreadable seconds become
        // 0, a limit that is already over once the clock runs.
        const int stars = TryParseInt(Trim(pair[0])).value_or(-1);
        const int seconds = TryParseInt(Trim(pair[1])).value_or(0);
        if (stars < 0) {
            continue;
        }
        if (seconds > elapsed) {
            return stars;
        }
    }
    return 0;
}

// The time gone by is worked out from the time left: of 1800 seconds with 1200 to go, 600 have
// passed. The mirror's end is in milliseconds and the table's time in seconds, hence the division.
void ScenarioBattleMain::UpdateStars() {
    const PlotFightClientData* data = Data();
    if (!data || !data->define) {
        return;
    }
    // Before the clock starts no time has gone by.
    const int remaining =
        data->EndTime == 0
            ? data->define->time
            : static_cast<int>((data->EndTime - UIUtils::ClientTimeMillisecond()) / 1000);
    const int elapsed = data->define->time - remaining;
    currentStar = StarsFor(data->define->starTime, elapsed);
    for (int i = 0; i < ui.img_stars.Count(); ++i) {
        ui.img_stars[i]->SetSprite(
            UIUtils::GetIconByString(i < currentStar ? "TY020_Star01" : "TY021_Star02"));
    }
}

// Stops the clock once the end has really passed. The end is checked again because it may be unset
// or still to come when this is called, and the clock must then run on.
void ScenarioBattleMain::OnTimerEnd() {
    const PlotFightClientData* data = Data();
    if (!data || data->EndTime == 0 || data->EndTime >= UIUtils::ClientTimeMillisecond()) {
        return;
    }
    Log::Info("这里倒计时结束，判断如果是副本结束状态，停止倒计时，并弹出结算界面");
    TimerExtension::TryKill(timer);
}

void ScenarioBattleMain::ShowRight() {
    const PlotFightClientData* data = Data();
    const Ref<PlotFightDefine> define = data ? data->define : nullptr;
    ui.text_target->SetText(define ? LanguageManager::ToLanguage(define->targetLanguageId)
                                   : std::string());
    UpdateTarget();
    // The panel of the seal belongs to scenarios whose speEvent is 1; for the rest it is hidden
    // and its cells are left unfilled.
    if (!define || define->speEvent != 1) {
        ui.obj_yuxi->SetActive(false);
        return;
    }
    ui.obj_yuxi->SetActive(true);
    const List<std::string> lords = Split(define->npcIds, ',');
    for (int i = 0; i < ui.yuxiItems.Count(); ++i) {
        if (i < lords.Count()) {
            ui.yuxiItems[i]->SetData(TryParseInt(Trim(lords[i])).value_or(0));
        } else {
            ui.yuxiItems[i]->node()->SetActive(false);
        }
    }
    // Must follow the loop above: SetData hides the marks and sets the npcId that the event is
    // matched against. data needs no test of its own, since define was reached through it.
    if (ScenarioBattleManager* battle = manager(); battle && data->YuxiInfo) {
        battle->action_Yuxi.Invoke(data->YuxiInfo);
    }
}

void ScenarioBattleMain::UpdateTarget() {
    const PlotFightClientData* data = Data();
    // The i-th target in the order in which the mirror first stored them.
    const List<Ref<wire::PlotFightTarget>> targets =
        data ? data->TargetInfos.Values() : List<Ref<wire::PlotFightTarget>>();
    for (int i = 0; i < ui.text_awards.Count(); ++i) {
        const Handle<Label>& line = ui.text_awards[i];
        const std::string text = i < targets.Count() ? TargetLine(targets[i]) : std::string();
        line->SetText(text);
        // An empty line takes no room: the panel fits the targets it shows.
        line->node()->SetActive(!text.empty());
    }
}

// Builds one target's line, and also raises the tip when the target is exactly met, so calling it
// is not free of effect. A data of "3:1" puts 3 in the text and "+1S" as the reward, red while cur
// is below max and green from there on. A target with no row or an unknown type gives an empty
// line, which UpdateTarget hides.
std::string ScenarioBattleMain::TargetLine(const Ref<wire::PlotFightTarget>& target) {
    if (!target) {
        return {};
    }
    Ref<PlotFightTargetDefine> row;
    for (const Ref<PlotFightTargetDefine>& candidate : TabtoyLoader::Config().PlotFightTarget) {
        if (candidate->id == target->targetId) {
            row = candidate;
            break;
        }
    }
    const int text = !row             ? 0
                     : row->type == 1 ? Texts::ScenarioTargetCities
                     : row->type == 2 ? Texts::ScenarioTargetArmies
                                      : 0;
    // For a type other than 1 or 2 this picks a text too, but it goes unused, as text is then 0
    // and the method returns first.
    const int done = !row             ? 0
                     : row->type == 1 ? Texts::ScenarioTargetCitiesDone
                                      : Texts::ScenarioTargetArmiesDone;
    if (!text) {
        return {};
    }
    const List<std::string> xy = Split(row->data, ':');
    const std::string x = xy.Count() > 0 ? xy[0] : std::string();
    const std::string y = xy.Count() > 1 ? xy[1] : std::string();
    const std::string reward = target->cur < target->max ? "<color=#ff1717>+" + y + "S</color>"
                                                         : "<color=#00ff00>+" + y + "S</color>";
    if (target->cur == target->max) {
        UIUtils::SimpleTips(Format(LanguageManager::ToLanguage(done), x, y), 0.6F, 1.2F);
    }
    return Format(LanguageManager::ToLanguage(text), x, reward);
}

// Shows the icons from index 3 down to 0, passing over those the window does not have. Each
// shrinks or grows from aniMax to full size in half a second and stands for another half, so four
// icons take about four seconds; the caller can await the end.
Task<> ScenarioBattleMain::ShowTimeCountDown() {
    const Handle<ScenarioBattleMain> self(this);
    for (int i = 3; i >= 0; --i) {
        // The window may close while the count runs: it ends with it.
        if (!self) {
            co_return;
        }
        if (i >= ui.timeIcons.Count()) {
            continue;
        }
        const Handle<Image> icon = ui.timeIcons[i];
        icon->node()->SetLocalScale(aniMax);
        icon->node()->SetActive(true);
        co_await Tweens::Scale(icon->node(), 1.0F, 0.5F)->SetEase(timeCountDownAni);
        co_await Tweens::DelayedCall(0.5F, nullptr, false);
        // The icon's handle is a local of the coroutine, so it can be tested after the waits
        // without touching a window that may be gone.
        if (icon) {
            icon->node()->SetActive(false);
        }
    }
}

void ScenarioBattleMain::CanEnable() { ui.obj_cancelenable->SetActive(false); }

// The screen areas of the parts now visible: the team cells, the top panel, the targets and the
// seal's panel. Parts that are hidden, themselves or through a parent, cover nothing and are left
// out.
List<Rect> ScenarioBattleMain::CoveredRects() const {
    List<Rect> rects;
    const auto add = [&rects](const Handle<Node>& part) {
        if (part && part->ActiveInHierarchy()) {
            rects.Add(Canvases::ScreenRect(part));
        }
    };
    for (const Handle<SB_MainTeamItem>& cell : ui.teamItems) {
        add(cell ? cell->node() : Handle<Node>());
    }
    // The panel of the name and the time, which holds the name's picture.
    Handle<Node> top = ui.img_name ? ui.img_name->node() : Handle<Node>();
    // Climbs from the name's picture to the ancestor directly under the window's node, so the
    // whole panel is counted and not just the picture.
    while (top && top->Parent() && top->Parent() != node()) {
        top = top->Parent();
    }
    add(top);
    add(ui.obj_target);
    add(ui.obj_yuxi);
    return rects;
}

void ScenarioBattleMain::ShowPPT() { Jumps::Open("ShowPPTTutorial", {.texts = {"102"}}); }

// Closing does not shut the window at once: it asks whether to give the scenario up.
void ScenarioBattleMain::OnClose() { AskToQuit(); }

Task<> ScenarioBattleMain::AskToQuit() {
    const bool yes = co_await UIUtils::MsgWindowAskAwait(Localized(Texts::ScenarioQuitAsk));
    if (!yes) {
        co_return;
    }
    ScenarioBattleManager* battle = manager();
    if (!battle) {
        co_return;
    }
    // The answer has three outcomes: true is only logged here, false returns the lord to his city,
    // and an empty one changes nothing, so he stays on the map and can ask again.
    const std::optional<bool> given = co_await battle->GiveUp();
    if (given == true) {
        Log::Info("这里退出场景");
    } else if (given == false) {
        // The server runs no scenario to give up: it has ended, and its end was lost with a link
        // that dropped. The map is left as after an end, where it would hold the lord for good.
        co_await ScenarioBattleManager::ReturnToMainCity();
    }
}

// Opening alone only adds the listeners; ShowUI must follow to fill the window. The handle
// returned may be empty if no window was opened.
Handle<ScenarioBattleMain> OpenScenarioBattleMain(bool canenable) {
    const Handle<ScenarioBattleMain> window =
        UIManager::Instance().OpenWindow<ScenarioBattleMain>(Unmasked);
    if (window) {
        window->ShowUI(canenable);
    }
    return window;
}

}  // namespace r47
