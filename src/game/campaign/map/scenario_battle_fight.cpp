/*
 * Shows the fight over one city: the two armies at the front, with bars that follow their blood
 * samples, and the queues behind them. ShowUI stores the city and the mode, then UpdateUI_Right
 * splits the city's armies into own side and enemy and redraws cards, queues and borrowing price.
 * Events of the battle manager lead back to that redraw or close the window. In the one-by-one
 * mode only one duel is shown and the queues stay empty. Handlers compare against currentCityId,
 * which OnClose resets to 0, so a button that closes the window must copy it first.
 */
#include "game/campaign/map/scenario_battle_fight.h"

#include <algorithm>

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
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/campaign/map/scenario_battle_main.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/map/scenario_map_windows.h"
#include "game/campaign/plot_fight_client_data.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/common/faces/battle.h"
#include "game/common/heroes/hero_head.h"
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

R47_COMPONENT(SB_FightItem, Component,
              Fields(img_headback, img_head, img_type, text_level, text_name, text_state,
                     img_progress),
              Optional(text_num));
R47_RECORD(ScenarioBattleFight::UI, Fields(text_title, items, text_my_attack, text_my_score,
                                           text_enemy_attack, text_enemy_score, FItem_my,
                                           FItem_enemy, list_my, list_enemy, obj_gold, text_gold));
R47_COMPONENT(ScenarioBattleFight, WindowBase, Fields(ui),
              Methods(OnClick_Play, OnClick_Chetui, OnClick_Tujin, OnClick_Jiebing, OnClose));

namespace {

using Army = Ref<wire::PlotFightArmyInfo>;

// Both helpers ask the map manager anew on each call and can give null, so callers test the result
// before using it.
PlotFightClientData* Data() { return ScenarioMapManager::FightData(); }
ScenarioBattleManager* Battle() { return ScenarioMapManager::BattleManager(); }

// A fight record must run this much longer for the watch button to play it.
constexpr std::int64_t LeastToWatch = 1500;

// An army without a fight reads as 0. A nonzero type therefore also proves that army->fight
// exists, which UpdateUI_Right relies on when it compares log addresses.
int FightType(const Army& army) { return army && army->fight ? army->fight->type : 0; }

}  // namespace

// The cards and queue cells.

void SB_FightItem::SetData(const Army& _info, int _index, bool _self) {
    info = _info;
    index = _index;
    // A null army is stored, but the cell keeps its look and its visibility.
    if (!info) {
        return;
    }
    if (text_num) {
        text_num->SetText(Format("{0}", _index + 1));
    }
    const Ref<HeroDefine> hero =
        info->heroInfo ? TabtoyLoaderExtension::ToHeroDefine.Find(info->heroInfo->heroId) : nullptr;
    HeroHead::Show(img_headback, img_head, hero);
    const Ref<SoldierDefine> soldier =
        info->heroInfo ? TabtoyLoaderExtension::ToSoldierDefine.Find(info->heroInfo->soldId)
                       : nullptr;
    img_type->SetSprite(Soldier::GetSoldierSpriteByType(soldier ? soldier->type : 0));
    text_level->SetText(UIUtils::LevelText(info->heroInfo ? info->heroInfo->level : 0));
    const std::string tag =
        "<color=#FFF200>[" + ScenarioBattleManager::GroupFormat(info->group) + "]</color>";
    std::string name = hero ? ColorUtils::withColor(LanguageManager::ToLanguage(hero->nameId),
                                                    ColorUtils::GetColorByQuality(hero->grade))
                            : std::string();
    if (info->copy) {
        name += "(<color=#00ff00>" + Localized(Texts::ScenarioFightCopy) + "</color>)";
    }
    // The two sides mirror each other: an own cell puts the camp tag before the name, an enemy
    // cell after it.
    text_name->SetText(_self ? tag + name : name + tag);
    // The check for a maximum of 0 avoids a division by zero and leaves the bar empty; 300
    // soldiers of 400 fill it to 0.75.
    const float fill = info->soldNumMax > 0 ? static_cast<float>(info->soldNum) /
                                                  static_cast<float>(info->soldNumMax)
                                            : 0;
    img_progress->SetFillAmount(Clamp01(fill));
    const int type = FightType(info);
    // Only a waiting army (3) and one without a fight (0) get a state text; the other types clear
    // it, so a reused cell does not keep an old one.
    text_state->SetText(type == 3   ? Localized(Texts::ScenarioFightWaiting)
                        : type == 0 ? Localized(Texts::ScenarioFightIdle)
                                    : std::string());
    node()->SetActive(true);
}

void SB_FightItem::UpdateProgress(float _value) { img_progress->SetFillAmount(_value); }

// The window.

void ScenarioBattleFight::DoEnable() {
    WindowBase::DoEnable();
    if (ScenarioBattleManager* battle = Battle()) {
        battle->action_zhaohun.Add(this, &ScenarioBattleFight::OnZhaohuan);
        battle->action_FightUIUpdate.Add(this, &ScenarioBattleFight::OnFightUpdate);
        battle->action_ArmyInfoToWait.Add(this, &ScenarioBattleFight::OnArmyInfoToWait);
    }
}

void ScenarioBattleFight::DoDisable() {
    WindowBase::DoDisable();
    StopFightAnimation();
    if (ScenarioBattleManager* battle = Battle()) {
        battle->action_zhaohun.RemoveAll(Handle<Object>(this));
        battle->action_FightUIUpdate.RemoveAll(Handle<Object>(this));
        battle->action_ArmyInfoToWait.RemoveAll(Handle<Object>(this));
    }
}

void ScenarioBattleFight::ShowUI(int cityId, bool oneByOne, int armyindex) {
    currentCityId = cityId;
    Ref<PlotFightCityDefine> city;
    for (const Ref<PlotFightCityDefine>& row : TabtoyLoader::Config().PlotFightCity) {
        if (row->id == cityId) {
            city = row;
            break;
        }
    }
    ui.text_title->SetText((city ? LanguageManager::ToLanguage(city->cityName) : std::string()) +
                           " " + Localized(Texts::ScenarioFightTitle));
    // The mode and the army index must be stored before UpdateUI_Right runs, because it reads both
    // to pick the fighters.
    OneByOne = oneByOne;
    armyIndex = armyindex;
    const PlotFightClientData* data = Data();
    const List<Army> own = data ? data->ArmyListSelf() : List<Army>();
    // Own armies beyond the cells are not shown, and cells beyond the armies are hidden: three
    // armies in five cells hide the last two.
    for (int i = 0; i < ui.items.Count(); ++i) {
        if (i < own.Count()) {
            ui.items[i]->SetData(own[i]);
        } else {
            ui.items[i]->node()->SetActive(false);
        }
    }
    UpdateUI_Right();
}

void ScenarioBattleFight::UpdateUI_Right() {
    const PlotFightClientData* data = Data();
    if (!data) {
        return;
    }
    const List<Army> armies = data->ArmyListByCityid(currentCityId);
    const Ref<wire::PlotFightCityInfo> city = data->CityInfos.GetOr(currentCityId);
    const int cityGroup = city ? city->group : 0;
    // The first army of the city's camp defends it; where none stands there, or the mirror holds
    // no record of the city, the lord attacks.
    Army defender;
    for (const Army& army : armies) {
        if (city && army->group == cityGroup) {
            defender = army;
            break;
        }
    }
    defended = static_cast<bool>(defender);
    // The player defends only if the first defender found is the player's own army. With a city of
    // group 2 whose first defender has npcId 7, a player with npcId 5 attacks: an army of group 1
    // then counts as own side and one of group 2 as enemy.
    attacking = !defender || defender->npcId != data->playerNpcId;
    const auto ownSide = [&](const Army& army) {
        return attacking ? army->group != cityGroup : army->group == cityGroup;
    };
    // Each redraw starts from nothing, so an army that has left the city or finished its fight
    // does not linger on a card or in a queue.
    fightInfos_my.Clear();
    fightInfos_enemy.Clear();
    fight_my = nullptr;
    fight_enemy = nullptr;
    // The duel is found from the player's side: the own army is picked by player, army index and
    // fight type 2. Its opponent is the army of the other side with the same fight log, as both
    // take part in one fight. Without the own army no opponent is sought, and both cards stay
    // hidden.
    if (OneByOne) {
        for (const Army& army : armies) {
            if (ownSide(army) && FightType(army) == 2 && army->npcId == data->playerNpcId &&
                army->armyIndex == armyIndex) {
                fight_my = army;
                break;
            }
        }
        for (const Army& army : armies) {
            if (fight_my && !ownSide(army) && FightType(army) == 2 &&
                army->fight->fightLogUrl == fight_my->fight->fightLogUrl) {
                fight_enemy = army;
                break;
            }
        }
    } else {
        for (const Army& army : armies) {
            // Only armies in state 4 join the queues. They are then ordered by the id of their
            // fight, and an army without a fight sorts as 0, ahead of positive ids.
            if (army->state == 4) {
                (ownSide(army) ? fightInfos_my : fightInfos_enemy).Add(army);
            }
        }
        const auto byPlace = [](const Army& a, const Army& b) {
            return (a->fight ? a->fight->id : 0) < (b->fight ? b->fight->id : 0);
        };
        fightInfos_my.Sort(byPlace);
        fightInfos_enemy.Sort(byPlace);
        // The first army of fight type 1 on each side takes that side's card; later ones do not
        // replace it.
        for (const Army& army : armies) {
            if (FightType(army) == 1) {
                Army& slot = ownSide(army) ? fight_my : fight_enemy;
                if (!slot) {
                    slot = army;
                }
            }
        }
    }
    ui.text_my_attack->SetText(
        Localized(attacking ? Texts::ScenarioFightAttacker : Texts::ScenarioFightDefender));
    ui.text_enemy_attack->SetText(
        Localized(attacking ? Texts::ScenarioFightDefender : Texts::ScenarioFightAttacker));
    // The own score is the queue plus one, while the enemy's gains one only if the city has a
    // defender: queues of 3 and 0 at an undefended city show 4 and 0.
    ui.text_my_score->SetText(Format("{0}", fightInfos_my.Count() + 1));
    ui.text_enemy_score->SetText(Format("{0}", EnemyArmies()));
    // A card shows its own fighter even while the other side has none (a city held by no one
    // sends no garrison): left as it last was, it showed an empty head, no name and a full bar, or
    // an army of another city.
    ShowFightAnimation();
    ShowList_My();
    ShowList_Enemy();
    ShowTimes_Jiebing();
}

// Gives the bar's fill at a moment counted from the start of the fight: the first sample at or
// after it decides, with no blending between samples. With a maximum of 1000 and samples of 1000
// at 0, 800 at 500 and 400 at 1000, an elapsed time of 600 gives 0.4, and so does 2000, since the
// last sample holds after the end. Without samples the present soldier count is used, and a
// maximum of 0 or less gives 0.
float ScenarioBattleFight::BloodAt(const wire::PlotFightArmyInfo& army, std::int64_t elapsed) {
    const float most = static_cast<float>(army.soldNumMax);
    if (most <= 0) {
        return 0;
    }
    List<Ref<wire::PlotFightCityFightBlood>> samples =
        army.fight ? army.fight->blood : List<Ref<wire::PlotFightCityFightBlood>>();
    if (samples.Count() == 0) {
        return Clamp01(static_cast<float>(army.soldNum) / most);
    }
    samples.SortBy([](const Ref<wire::PlotFightCityFightBlood>& sample) { return sample->time; });
    for (const Ref<wire::PlotFightCityFightBlood>& sample : samples) {
        if (sample->time >= elapsed) {
            return Clamp01(static_cast<float>(sample->blood) / most);
        }
    }
    return Clamp01(static_cast<float>(samples.Last()->blood) / most);
}

// Runs before new cards are set, on disabling and on closing, so that a timer of an earlier fight
// cannot write its samples into a card that now shows another army.
void ScenarioBattleFight::StopFightAnimation() {
    TimerExtension::TryKill(Coro_My);
    TimerExtension::TryKill(Coro_eneMy);
}

// Sets the bar at once, then returns a timer that moves it on as the samples' times pass. An army
// without samples gets a fixed bar from its soldier count and no timer, so the result may be null.
Handle<Timer> ScenarioBattleFight::IE_ShowFightAnimation(float maxBlood, Army army,
                                                         Handle<SB_FightItem> item) {
    List<Ref<wire::PlotFightCityFightBlood>> samples =
        army->fight ? army->fight->blood : List<Ref<wire::PlotFightCityFightBlood>>();
    samples.SortBy([](const Ref<wire::PlotFightCityFightBlood>& sample) { return sample->time; });
    const auto share = [maxBlood](int blood) {
        return maxBlood > 0 ? Clamp01(static_cast<float>(blood) / maxBlood) : 0;
    };
    if (samples.Count() == 0) {
        item->UpdateProgress(share(army->soldNum));
        return nullptr;
    }
    const std::int64_t start = army->fight ? army->fight->startTime : 0;
    // Sample times count in milliseconds from the start of the fight, so the clock is shifted by
    // startTime before it is compared with them.
    const std::int64_t elapsed = UIUtils::ClientTimeMillisecond() - start;
    int position = 0;
    for (int i = 0; i < samples.Count(); ++i) {
        if (samples[i]->time >= elapsed) {
            position = i;
            break;
        }
    }
    item->UpdateProgress(share(samples[position]->blood));
    // The position outlives this call and is advanced by the timer's closure from frame to frame,
    // hence the shared value instead of a local one.
    auto at = Share(position);
    const Handle<Timer> timer = Timer::UpdateInEveryFrame(
        Action<Handle<Timer>>(item, [item, samples, start, share, at](const Handle<Timer>& self) {
            const std::int64_t now = UIUtils::ClientTimeMillisecond() - start;
            // At most one sample is taken in a frame. With samples at 0, 500 and 1000, a window
            // opened at 600 begins at position 2; once the clock passes 1000 the position becomes
            // 3, which equals the count, and the timer ends itself.
            if (*at < samples.Count() && now > samples[*at]->time) {
                item->UpdateProgress(share(samples[*at]->blood));
                ++*at;
            }
            if (*at >= samples.Count()) {
                Handle<Timer> done = self;
                TimerExtension::TryKill(done);
            }
        }));
    timer->BindHost(item);
    return timer;
}

void ScenarioBattleFight::ShowFightAnimation() {
    StopFightAnimation();
    ui.FItem_my->node()->SetActive(static_cast<bool>(fight_my));
    ui.FItem_enemy->node()->SetActive(static_cast<bool>(fight_enemy));
    if (fight_my) {
        // SetData comes before the timer because it fills the bar from the soldier count, and the
        // sample for the present moment must overwrite that. In the other order the bar would show
        // the count until the next sample came due.
        ui.FItem_my->SetData(fight_my, 0, true);
        Coro_My =
            IE_ShowFightAnimation(static_cast<float>(fight_my->soldNumMax), fight_my, ui.FItem_my);
    }
    if (fight_enemy) {
        ui.FItem_enemy->SetData(fight_enemy, 0, false);
        Coro_eneMy = IE_ShowFightAnimation(static_cast<float>(fight_enemy->soldNumMax), fight_enemy,
                                           ui.FItem_enemy);
    }
}

// The list asks for rows by index, and one outside the queue gets no row. The last argument of
// SetData marks the row as own side, which decides where its camp tag stands.
Handle<ListRow> ScenarioBattleFight::OnGetItemByIndex_My(Handle<RecyclingList> list, int index) {
    if (index < 0 || index >= fightInfos_my.Count()) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("MyFightItem");
    row->node()->GetComponentInChildren<SB_FightItem>()->SetData(fightInfos_my[index], index, true);
    return row;
}

Handle<ListRow> ScenarioBattleFight::OnGetItemByIndex_Enemy(Handle<RecyclingList> list, int index) {
    if (index < 0 || index >= fightInfos_enemy.Count()) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("EnemyFightItem");
    row->node()->GetComponentInChildren<SB_FightItem>()->SetData(fightInfos_enemy[index], index,
                                                                 false);
    return row;
}

// The count and the rows come from the same queue, so this must run after UpdateUI_Right has
// filled and sorted it; the same holds for the enemy's list.
void ScenarioBattleFight::ShowList_My() {
    isInitMy = true;
    ui.list_my->Show(fightInfos_my.Count(),
                     RecyclingList::Provider(this, &ScenarioBattleFight::OnGetItemByIndex_My));
}

void ScenarioBattleFight::ShowList_Enemy() {
    isInitEnemy = true;
    ui.list_enemy->Show(
        fightInfos_enemy.Count(),
        RecyclingList::Provider(this, &ScenarioBattleFight::OnGetItemByIndex_Enemy));
}

void ScenarioBattleFight::ShowTimes_Jiebing() {
    const PlotFightClientData* data = Data();
    if (!data) {
        return;
    }
    // The gold mark appears only when no free borrowing is left. While some remain, the text shows
    // their number instead of a price.
    ui.obj_gold->SetActive(data->CopyFree < 1);
    if (data->CopyFree > 0) {
        ui.text_gold->SetText(Format("{0}", data->CopyFree));
        return;
    }
    // The next paid borrowing is one past those already paid: with CopyPay at 2, row 3 gives the
    // price. In a copyConsume of "1001:50" the first part is the item and the second the amount,
    // so "50" is shown; without a row or an amount the text stays as it was.
    if (const Ref<PlotFightTimeDefine> paid =
            TabtoyLoaderExtension::ToPlotFightTimeDefine(data->CopyPay + 1)) {
        const List<std::string> parts = Split(paid->copyConsume, ':');
        if (parts.Count() > 1) {
            ui.text_gold->SetText(parts[1]);
        }
    }
}

void ScenarioBattleFight::OnArmyInfoToWait(const Army& _info) {
    // A duel shows no queue, so an army that starts to wait changes nothing there.
    if (_info && _info->cityId == currentCityId && !OneByOne) {
        UpdateUI_Right();
    }
}

void ScenarioBattleFight::OnFightUpdate(const Ref<wire::SC_PlotFightCityBattleEnd>& request) {
    if (!request || request->cityId != currentCityId) {
        return;
    }
    // States 0 and 1 redraw the window and state 2 closes it in either mode. State 3 ends only a
    // duel, with a tip, while the view of the whole city stays open.
    switch (request->state) {
    case 0:
    case 1:
        UpdateUI_Right();
        break;
    case 2:
        OnClose();
        break;
    case 3:
        if (OneByOne) {
            UIUtils::SimpleTips(Localized(Texts::ScenarioDuelOver));
            OnClose();
        }
        break;
    default:
        break;
    }
}

void ScenarioBattleFight::OnZhaohuan(const Army& _info) {
    // The army named by the event is ordered to move to the city that this window shows; the
    // window itself is not redrawn here.
    if (ScenarioBattleManager* battle = Battle(); battle && _info) {
        battle->Send_CS_PlotFightMove({_info->armyIndex}, currentCityId, 0);
    }
}

void ScenarioBattleFight::OnClick_Play() {
    if (!fight_my || !fight_my->fight || fight_my->fight->fightLogUrl.empty()) {
        return;
    }
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    // With an end at 10000, a press at 9000 leaves 1000 and does nothing. A press at 6000 in a
    // fight begun at 4000 plays the record from 2000.
    if (fight_my->fight->endTime - now < LeastToWatch) {
        return;
    }
    // The battle is already under way: it is watched from where it stands now.
    UIUtils::PlayBattleRecordFrom(fight_my->fight->fightLogUrl, now - fight_my->fight->startTime);
}

int ScenarioBattleFight::EnemyArmies() const {
    return fightInfos_enemy.Count() + (defended ? 1 : 0);
}

// Picks the armies that may retreat or charge: the player's own, waiting in the queue with fight
// type 3, and no copies. An ally's army is left out even though it stands in the same queue, and
// without fight data the result is empty.
List<Army> ScenarioBattleFight::Candidates() const {
    const PlotFightClientData* data = Data();
    List<Army> candidates;
    for (const Army& army : fightInfos_my) {
        if (data && army->npcId == data->playerNpcId && FightType(army) == 3 && !army->copy) {
            candidates.Add(army);
        }
    }
    return candidates;
}

void ScenarioBattleFight::OnClick_Chetui() {
    const List<Army> candidates = Candidates();
    if (candidates.Count() == 0) {
        UIUtils::SimpleTips(Localized(Texts::ScenarioNoRetreat));
        return;
    }
    // The city is copied because OnClose sets currentCityId to 0, and the target choice opened
    // afterwards still needs it.
    const int city = currentCityId;
    OnClose();
    ScenarioMapManager::Instance().ShowCityTarget(city, candidates, ScenarioTargetType::Back);
}

void ScenarioBattleFight::OnClick_Tujin() {
    // A charge needs at least twice the enemy's number: against 3 waiting and a defender, which
    // make 4, the own side needs 8, so a queue of 7 passes and one of 6 does not. The number is
    // tested before the candidates, so it also decides which tip appears.
    if (fightInfos_my.Count() + 1 < 2 * EnemyArmies()) {
        UIUtils::SimpleTips(Localized(Texts::ScenarioChargeTooFew));
        return;
    }
    const List<Army> candidates = Candidates();
    if (candidates.Count() == 0) {
        UIUtils::SimpleTips(Localized(Texts::ScenarioNoCharge));
        return;
    }
    const int city = currentCityId;
    OnClose();
    ScenarioMapManager::Instance().ShowCityTarget(city, candidates, ScenarioTargetType::Attack);
}

void ScenarioBattleFight::OnClick_Jiebing() { Borrow(); }

// Runs across two waits, the question to the player and the server's answer, and the window may
// close during either. The city is therefore copied at the start, and the handle to the window is
// tested before it is used at the end.
Task<> ScenarioBattleFight::Borrow() {
    const Handle<ScenarioBattleFight> self(this);
    const PlotFightClientData* data = Data();
    ScenarioBattleManager* battle = Battle();
    if (!data || !battle) {
        co_return;
    }
    const int city = currentCityId;
    // A free borrowing skips the question. A paid one needs a price row with both item and amount;
    // without them the player is told that no more can be borrowed, and nothing is sent.
    if (data->CopyFree < 1) {
        const Ref<PlotFightTimeDefine> paid =
            TabtoyLoaderExtension::ToPlotFightTimeDefine(data->CopyPay + 1);
        const List<std::string> parts = paid ? Split(paid->copyConsume, ':') : List<std::string>();
        if (parts.Count() < 2) {
            UIUtils::SimpleTips(Localized(Texts::ScenarioNoMoreBorrow));
            co_return;
        }
        const Ref<ItemDefine> item =
            TabtoyLoaderExtension::ToItemDefine.Find(TryParseInt(parts[0]).value_or(0));
        const bool yes = co_await UIUtils::MsgWindowAskAwait(
            Format(Localized(Texts::ScenarioBorrowAsk), parts[1],
                   item ? LanguageManager::ToLanguage(item->nameId) : std::string()));
        if (!yes) {
            co_return;
        }
    }
    // The manager is fetched again, since the pointer taken before the question may no longer hold
    // after the wait.
    ScenarioBattleManager* again = Battle();
    if (again && co_await again->Send_CS_PlotFightCopyArmy(city) && self) {
        self->ShowTimes_Jiebing();
    }
}

void ScenarioBattleFight::OnClose() {
    // With the city at 0, events for the city shown until now no longer match, so a late one does
    // not redraw a closing window.
    currentCityId = 0;
    StopFightAnimation();
    FinishWindow();
}

// The army index matters only with oneByOne set; the view of the whole city does not read it.
void OpenScenarioBattleFight(int cityId, bool oneByOne, int armyIndex) {
    if (const Handle<ScenarioBattleFight> window =
            UIManager::Instance().OpenWindow<ScenarioBattleFight>(PopUp)) {
        window->ShowUI(cityId, oneByOne, armyIndex);
    }
}

}  // namespace r47
