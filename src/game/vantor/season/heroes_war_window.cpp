/*
 * Runs the sign-up for the season's war and the way into its battle. Open has VantorManager fetch
 * the panel record, and ShowUI takes it into panelData and draws the slots, buttons, clock and
 * count from it. The picks stay in herolist and soldlist until OnSure sends their ids. changeQueue
 * tells whether they may be edited, so SetBtnState has to run after it or the stage changes. When
 * the clock runs out before the battle is open, UpdateUI fetches the record again and the whole of
 * ShowUI repeats.
 */
#include "game/vantor/season/heroes_war_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/faces/shop.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/soldier.h"
#include "game/common/vantor/heroes_select.h"
#include "game/vantor/season/heroes_war_reward_window.h"
#include "game/vantor/vantor_manager.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "texts/common.h"
#include "texts/vantor.h"
#include "texts/vantor_season.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(HeroesWar_Hero, Component,
              Fields(obj_select, img_back, img_head, text_level, text_name, obj_empty));
R47_COMPONENT(HeroesWar_Sold, Component,
              Fields(obj_select, img_headback, img_head, text_name, text_num, obj_empty));
using HeroesWarWindowUI = HeroesWarWindow::UI;
R47_RECORD(HeroesWarWindowUI,
           Fields(img_title, heroitem, solditem, text_gold, obj_timeout, text_timeout, btn_autohero,
                  btn_autosold, btn_sure, text_suer, btn_enter, text_enter, obj_Tips, text_tip,
                  time_H, time_m, time_s, currentNum));
R47_COMPONENT(HeroesWarWindow, WindowBase, Fields(ui),
              Methods(OnClick_SelectHero, OnClick_SelectSold, OnClick_shop, OnClick_award,
                      OnAutoAddHero, OnAutoAddSold, OnSure, OnEnter, OnClose));

namespace {

using namespace TabtoyLoaderExtension;

// The order of the stages counts as well as their values: ShowTimeOut runs the clock for those up
// to OpenStage. Stage 0 is not among them, and Open turns it away.
constexpr int SignUpStage = 1;
constexpr int WaitStage = 2;
constexpr int OpenStage = 3;
constexpr int SettlingStage = 4;
constexpr int OverStage = 5;
constexpr int SeasonMarket = 13;

// Gives null for an empty name or one the catalogue lacks, so that the caller can keep the picture
// it has.
Ref<Sprite> UiSprite(const std::string& name) {
    return !name.empty() && AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name) : nullptr;
}

// Gives 0 for a null hero or one without dynamic data, so a list of heroes can be mapped to ids
// without a check at the caller.
int HeroId(const Ref<Hero>& hero) {
    return hero && hero->dynamicData() ? hero->dynamicData()->heroId : 0;
}

int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The choice in the row's slots, the rest empty. The first slot stays in sight, empty, so that the
// row is never blank.
template <class Slot, class T>
void FillSlots(const List<Handle<Slot>>& slots, const List<Ref<T>>& chosen) {
    // With 5 slots and 2 picks, slots 0 and 1 are filled and 2 to 4 emptied. Picks beyond the last
    // slot are not drawn.
    for (int i = 0; i < slots.Count(); ++i) {
        if (i < chosen.Count()) {
            slots[i]->SetSelect(chosen[i]);
        } else {
            slots[i]->SetEmpty();
        }
    }
    if (chosen.IsEmpty()) {
        // Has to follow the loop, whose SetEmpty has just hidden this slot. It relies on there
        // being at least one slot, which OnAwake provides.
        slots[0]->node()->SetActive(true);
    }
}

// A slot of the sign-up shows its pick, or stands hidden and empty.
void ShowFilled(const Handle<Node>& selected, const Handle<Node>& empty, const Handle<Node>& slot,
                bool filled) {
    selected->SetActive(filled);
    empty->SetActive(!filled);
    slot->SetActive(filled);
}

}  // namespace

// The slots.

void HeroesWar_Hero::Init(int slot) {
    index = slot;
    SetEmpty();
}

// The hero must not be null. One without dynamic data is still drawn, at level 0.
void HeroesWar_Hero::SetSelect(const Ref<Hero>& hero) {
    const Ref<HeroDefine>& define = hero->staticData();
    HeroHead::ShowOrEmpty(img_back, img_head, define);
    text_level->SetText(UIUtils::LevelText(hero->dynamicData() ? hero->dynamicData()->level : 0));
    text_name->SetText(HeroNameWithColor(define));
    ShowFilled(obj_select, obj_empty, node(), true);
}

void HeroesWar_Hero::SetEmpty() { ShowFilled(obj_select, obj_empty, node(), false); }

void HeroesWar_Sold::Init(int slot) {
    index = slot;
    SetEmpty();
}

void HeroesWar_Sold::SetSelect(const Ref<SoldierDefine>& define) {
    // The slots frame soldiers as heroes; the pickers in the soldiers' own frames.
    HeroHead::ShowNamed(img_headback, img_head, define->headIcon, define->quality);
    text_name->SetText(Localized(define->nameId));
    // The stock is read when the slot is filled and stays as drawn until the slot is filled again.
    text_num->SetText(std::to_string(HeroesWarWindow::SoldierCount(define->id)));
    ShowFilled(obj_select, obj_empty, node(), true);
}

void HeroesWar_Sold::SetEmpty() { ShowFilled(obj_select, obj_empty, node(), false); }

// The window.

Task<> HeroesWarWindow::Open() {
    VantorManager& manager = Manager<VantorManager>();
    if (!co_await manager.Send_CS_HeroesWarPanel()) {
        co_return;
    }
    // A failed request has ended above without a tip; an answer with no record, or with stage 0,
    // tells the player that the season is closed.
    if (!manager.data_HeroesWarPanel || manager.data_HeroesWarPanel->stage == 0) {
        UIUtils::SimpleTips(Localized(Texts::SeasonClosed), 0.6F, 1.2F);
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarWindow>(PopUp)) {
        window->ShowUI();
    }
}

void HeroesWarWindow::OnAwake() {
    // The slot laid out in the window serves as the first one, so the loops start at 1: for a
    // count of 5 they make 4 copies under the same parent. The slots must exist before ShowUI,
    // which fills them.
    items_hero.Add(ui.heroitem);
    for (int i = 1; i < herocount; ++i) {
        items_hero.Add(Instantiate(ui.heroitem, ui.heroitem->node()->Parent()));
    }
    items_sold.Add(ui.solditem);
    for (int i = 1; i < soldcount; ++i) {
        items_sold.Add(Instantiate(ui.solditem, ui.solditem->node()->Parent()));
    }
    for (int i = 0; i < items_hero.Count(); ++i) {
        items_hero[i]->node()->SetLocalScale(1);
        items_hero[i]->Init(i);
    }
    for (int i = 0; i < items_sold.Count(); ++i) {
        items_sold[i]->node()->SetLocalScale(1);
        items_sold[i]->Init(i);
    }
}

void HeroesWarWindow::DoEnable() {
    // Without a player manager the gold is still drawn by ShowUI, but does not follow later
    // changes.
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->OnPlayerOrSourceChange, &HeroesWarWindow::ShowGold);
    }
}

// The timer repeats without an end of its own, so it has to be stopped here. DoEnable does not
// start it again; ShowUI does, through ShowTimeOut.
void HeroesWarWindow::DoDisable() { TimerExtension::TryKill(timer); }

void HeroesWarWindow::ShowGold() {
    ui.text_gold->SetText(UIUtils::ResourceFormat(PlayerResourceNum(wire::ItemResType::Gold)));
}

void HeroesWarWindow::ShowUI() {
    if (const Ref<Sprite> title = ui.img_title->sprite()) {
        if (const Ref<Sprite> local = UiSprite(LanguageManager::ToLanguageAssetName(title->name))) {
            ui.img_title->SetOverrideSprite(local);
        }
    }
    ShowGold();
    VantorManager& manager = Manager<VantorManager>();
    panelData = manager.data_HeroesWarPanel;
    List<Ref<Hero>> heroes;
    List<Ref<SoldierDefine>> soldiers;
    if (panelData) {
        const Handle<HeroTrainManager> train = FindManager<HeroTrainManager>();
        for (const int id : panelData->heroIds) {
            // An id that no longer leads to a hero is logged and left out, so the slots may show
            // fewer than the record lists. The soldiers below are treated alike.
            if (const Ref<Hero> hero = train ? train->GetHeroById(id) : nullptr) {
                heroes.Add(hero);
            } else {
                Log::Error("当前没有这个英雄{0}", id);
            }
        }
        for (const int id : panelData->soldIds) {
            if (const Ref<SoldierDefine> row = ToSoldierDefine.Find(id)) {
                soldiers.Add(row);
            } else {
                Log::Error("当前没有这个兵种{0}", id);
            }
        }
    }
    // Called for empty lists too, so that a repeated ShowUI clears slots filled from an earlier
    // record.
    OnSelectCall_Hero(heroes);
    OnSelectCall_Sold(soldiers);
    // A line-up missing either half opens for editing at once. The flag is raised here but not
    // lowered: a complete line-up leaves it as it was, and OnSure lowers it after a sign-up.
    if (heroes.IsEmpty() || soldiers.IsEmpty()) {
        changeQueue = true;
    }
    SetBtnState();
    ShowTimeOut();
    ShowJionNum();
}

void HeroesWarWindow::ShowJionNum() {
    // Read from the manager and not from panelData, so that the count is the new one after a
    // sign-up even if the answer put another record in place of the one held here.
    const Ref<wire::SC_HeroesWarPanel>& panel = Manager<VantorManager>().data_HeroesWarPanel;
    ui.currentNum->SetText(Format("{0}", panel ? panel->jionNum : 0));
}

// Strongest first, in place. The test is strict, so two heroes of equal power are not each placed
// before the other. No entry may be null.
void HeroesWarWindow::SortHero(List<Ref<Hero>>& heroes) {
    heroes.Sort([](const Ref<Hero>& a, const Ref<Hero>& b) {
        return a->GetCurrAttrVal(wire::propKey::CombatPower) >
               b->GetCurrAttrVal(wire::propKey::CombatPower);
    });
}

// Gives the number of the first entry with this id, and 0 when there is none or no soldiers'
// manager.
int HeroesWarWindow::SoldierCount(int soldierId) {
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        for (const Ref<Soldier>& soldier : soldiers->GetAllFineSoldier()) {
            if (soldier->soldierId == soldierId) {
                return soldier->num;
            }
        }
    }
    return 0;
}

void HeroesWarWindow::SortSoldierDefine(List<Ref<SoldierDefine>>& soldiers) {
    // The counts are gathered once, as SoldierCount walks the whole list of soldiers and would
    // otherwise do so for every comparison.
    Dict<int, int> counts;
    for (const Ref<SoldierDefine>& row : soldiers) {
        counts.Set(row->id, SoldierCount(row->id));
    }
    soldiers.Sort([&](const Ref<SoldierDefine>& a, const Ref<SoldierDefine>& b) {
        // The larger stock comes first, and the level decides between equal stocks. With 600 at
        // level 3 against 500 at level 5 the result is -100 + 1 = -99, so the 600 lead; with 500
        // on both sides it is 0 + 1 = 1, and level 5 leads.
        return Compare(counts[b->id], counts[a->id]) * 100 + Compare(b->level, a->level);
    });
}

// The record, the picker and the automatic choice all end here, so the slots show what OnSure will
// send. The new list replaces the old choice and is sorted as a copy, leaving the caller's order
// alone.
void HeroesWarWindow::OnSelectCall_Hero(const List<Ref<Hero>>& list) {
    herolist = list;
    SortHero(herolist);
    FillSlots(items_hero, herolist);
}

void HeroesWarWindow::OnSelectCall_Sold(const List<Ref<SoldierDefine>>& list) {
    soldlist = list;
    SortSoldierDefine(soldlist);
    FillSlots(items_sold, soldlist);
}

void HeroesWarWindow::SetBtnState() {
    // Without a record the buttons stay as they were.
    if (!panelData) {
        Log::Error("面板数据panelData为空");
        return;
    }
    // Looks and clicks are set together. SetStatus takes the opposite of enabled, the other two
    // calls take it as it is, and the plain Button is allowed to be absent.
    const auto enter = [this](bool shown, bool enabled) {
        ui.btn_enter->node()->SetActive(shown);
        ui.btn_enter->SetStatus(!enabled, !enabled);
        ui.btn_enter->SetEnabled(enabled);
        if (const Handle<Button> button = ui.btn_enter->node()->GetComponent<Button>()) {
            button->SetInteractable(enabled);
        }
    };
    switch (panelData->stage) {
    case SignUpStage:
        ui.obj_timeout->SetActive(true);
        ui.text_timeout->SetText(Localized(Texts::SignUpEndsIn));
        enter(false, false);
        ui.obj_Tips->SetActive(false);
        // The one button has two meanings: while editing it signs up, otherwise its first click
        // just opens the line-up for change, as OnSure does.
        ui.text_suer->SetText(Localized(changeQueue ? Texts::SignUpNow : Texts::ChangeLineUp));
        ui.btn_autohero->SetActive(changeQueue);
        ui.btn_autosold->SetActive(changeQueue);
        ui.btn_sure->SetActive(true);
        break;
    case WaitStage:
    case OpenStage:
        ui.obj_timeout->SetActive(true);
        ui.text_timeout->SetText(
            Localized(panelData->stage == WaitStage ? Texts::BattleOpensIn : Texts::BattleEndsIn));
        ui.btn_autohero->SetActive(false);
        ui.btn_autosold->SetActive(false);
        ui.btn_sure->SetActive(false);
        ui.obj_Tips->SetActive(false);
        // While waiting, the button is in sight but disabled. In the open stage it also needs an
        // end not yet passed at the moment of drawing; an end equal to now still counts.
        enter(true, panelData->stage == OpenStage &&
                        panelData->stageEndTime >= UIUtils::ClientTimeMillisecond());
        break;
    case SettlingStage:
    case OverStage:
        ui.obj_timeout->SetActive(false);
        ui.btn_autohero->SetActive(false);
        ui.btn_autosold->SetActive(false);
        ui.btn_sure->SetActive(false);
        enter(false, false);
        ui.obj_Tips->SetActive(true);
        ui.text_tip->SetText(Localized(panelData->stage == SettlingStage ? Texts::SeasonSettling
                                                                         : Texts::SeasonOver));
        break;
    default:
        break;
    }
}

void HeroesWarWindow::ShowTimeOut() {
    // ShowUI can run again while a clock is going, so the old timer is stopped before another is
    // made.
    TimerExtension::TryKill(timer);
    if (!panelData) {
        for (const auto* digits : {&ui.time_H, &ui.time_m, &ui.time_s}) {
            SetIimeImage("00", *digits);
        }
        return;
    }
    // SetTime draws the clock at once, and the timer is made only if time is left. If the end has
    // passed, SetTime has already called UpdateUI.
    if (panelData->stage <= OpenStage && SetTime(panelData->stageEndTime)) {
        timer = Timer::EndlessRepeat(1, Action<>(this, [this] {
                                         if (panelData) {
                                             SetTime(panelData->stageEndTime);
                                         }
                                     }));
    }
}

bool HeroesWarWindow::SetTime(std::int64_t endTime) {
    const double left = static_cast<double>(endTime - UIUtils::ClientTimeMillisecond()) / 1000.0;
    // Rounded to the nearest second, so the end counts as passed from half a second after it: 400
    // ms late gives 0 and still draws, 500 ms late gives -1.
    const std::int64_t seconds = std::llround(left);
    if (seconds < 0) {
        // Stopped before UpdateUI, which can lead through ShowUI to a new timer; in the other
        // order this line could stop that one.
        TimerExtension::TryKill(timer);
        UpdateUI();
        return false;
    }
    // 3725 seconds read 01, 02 and 05. Hours do not turn into days: 90000 seconds read 25, 00 and
    // 00.
    SetIimeImage(Format("{0:00}", seconds / 3600), ui.time_H);
    SetIimeImage(Format("{0:00}", seconds % 3600 / 60), ui.time_m);
    SetIimeImage(Format("{0:00}", seconds % 60), ui.time_s);
    return true;
}

void HeroesWarWindow::SetIimeImage(const std::string& text,
                                   const List<Handle<SpriteNumChar>>& digits) {
    for (int i = 0; i < digits.Count(); ++i) {
        digits[i]->Set(i < static_cast<int>(text.size()) ? text[i] : '0');
    }
}

Task<> HeroesWarWindow::UpdateUI() {
    // The end of the battle gives a tip and no new request; the earlier stages go on to fetch the
    // next one.
    if (panelData && panelData->stage == OpenStage) {
        UIUtils::SimpleTips(Localized(Texts::EventOver), 0.6F, 1.2F);
        co_return;
    }
    // A server whose stage has not moved on yet gives the same passed end again: it is asked once.
    const std::int64_t end = panelData ? panelData->stageEndTime : 0;
    if (end == refetchedFor_) {
        co_return;
    }
    // Set before the wait, since ShowUI leads back here when the new record's end has passed too.
    // If that end is the same, the check above stops the round; a different one is asked for in
    // its turn.
    refetchedFor_ = end;
    // The window may be gone when the answer comes, so the handle is tested after the wait and
    // before ShowUI touches any member.
    const Handle<HeroesWarWindow> self = this;
    if (co_await Manager<VantorManager>().Send_CS_HeroesWarPanel() && self) {
        ShowUI();
    }
}

void HeroesWarWindow::OnClick_SelectHero() {
    if (!panelData || panelData->stage != SignUpStage) {
        Log::Info("当前不是报名阶段，不能操作");
        return;
    }
    // Once the line-up is signed up, a slot does nothing until the player has chosen to change it
    // through OnSure.
    if (!changeQueue) {
        return;
    }
    UIUtils::OpenHeroesSelectHero(
        herolist,
        Action<List<Ref<Hero>>>(this, [this](List<Ref<Hero>> list) { OnSelectCall_Hero(list); }),
        herocount, std::nullopt);
}

void HeroesWarWindow::OnClick_SelectSold() {
    if (!panelData || panelData->stage != SignUpStage) {
        Log::Info("当前不是报名阶段，不能操作");
        return;
    }
    if (!changeQueue) {
        return;
    }
    UIUtils::OpenHeroesSelectSold(
        soldlist,
        Action<List<Ref<SoldierDefine>>>(
            this, [this](List<Ref<SoldierDefine>> list) { OnSelectCall_Sold(list); }),
        soldcount, std::nullopt);
}

void HeroesWarWindow::OnAutoAddHero() {
    // A copy is sorted: the order of the heroes' own list is the heroes' manager's.
    const Handle<HeroTrainManager> train = FindManager<HeroTrainManager>();
    List<Ref<Hero>> heroes = train ? train->heroList : List<Ref<Hero>>();
    SortHero(heroes);
    List<Ref<Hero>> chosen;
    // Takes the strongest up to herocount, or all of them if there are fewer: 3 heroes for 5
    // places give 3.
    for (int i = 0; i < std::min(herocount, heroes.Count()); ++i) {
        chosen.Add(heroes[i]);
    }
    OnSelectCall_Hero(chosen);
}

void HeroesWarWindow::OnAutoAddSold() {
    // The filter makes a list of its own, so sorting leaves the table's order alone. Stock is not
    // a condition: a kind with none held can still be picked, but it sorts behind those that are
    // held.
    List<Ref<SoldierDefine>> rows =
        TabtoyLoader::Config().Soldier.Where([](const Ref<SoldierDefine>& row) {
            return Soldier::CanSoldierTraining(row) &&
                   !CommonUtils::IsNullOrAllSpace(row->battleModel) && row->type < 5;
        });
    SortSoldierDefine(rows);
    List<Ref<SoldierDefine>> chosen;
    for (int i = 0; i < std::min(soldcount, rows.Count()); ++i) {
        chosen.Add(rows[i]);
    }
    OnSelectCall_Sold(chosen);
}

Task<> HeroesWarWindow::OnSure() {
    // For a line-up already signed up this click opens the editing and sends nothing; the next one
    // signs up.
    if (!changeQueue) {
        changeQueue = true;
        SetBtnState();
        co_return;
    }
    if (herolist.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::NoHeroesSignedUp), 0.6F, 1.2F);
        co_return;
    }
    if (soldlist.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::NoSoldiersSignedUp), 0.6F, 1.2F);
        co_return;
    }
    const List<int> heroIds = herolist.Select(&HeroId);
    const List<int> soldIds =
        soldlist.Select([](const Ref<SoldierDefine>& row) { return row->id; });
    const Handle<HeroesWarWindow> self = this;
    if (co_await Manager<VantorManager>().Send_CS_HeroesWarJion(heroIds, soldIds) && self) {
        // Lowered after a success only, so that a failed request leaves the picks in place and
        // open for another try.
        changeQueue = false;
        SetBtnState();
        // The count that the answer gives takes the lord in.
        ShowJionNum();
    }
}

void HeroesWarWindow::OnEnter() {
    Log::Info("进入跨服战斗场景");
    Manager<VantorManager>().EnterVantorScene();
}

void HeroesWarWindow::OnClick_shop() { UIUtils::OpenMarket(SeasonMarket, List<int>{SeasonMarket}); }

void HeroesWarWindow::OnClick_award() { HeroesWarRewardWindow::OpenWindow(); }

}  // namespace r47
