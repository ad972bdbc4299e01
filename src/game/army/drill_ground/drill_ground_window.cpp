/*
 * Runs the window in which a team is arranged: it is opened for saving, for picking a team to
 * fight or for viewing allies, and each way sets up the same panels differently. Init takes a
 * DrillGroundData with the texts, checks and actions of the opener and keeps it in calldata, which
 * the buttons consult later. The selected team lives in DrillGroundManager, while heroes holds
 * this window's own copies, whose states InitGenList marks after that team. After a change of team
 * the order is manager, points, hero list, redraw. The field's scene is loaded on enabling and
 * unloaded on disabling.
 */
#include "game/army/drill_ground/drill_ground_window.h"

#include <algorithm>

#include "app/language_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_scenes.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/recycling_list.h"
#include "game/army/drill_ground/drill_ground_items.h"
#include "game/army/drill_ground/formation_display.h"
#include "game/army/drill_ground/general_edit.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/codec.h"
#include "net/wire/common.h"
#include "texts/drill_ground.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using wire::GroupInfo;
using wire::HeroState;

// Melee and Ranged are compared with a hero's leixing, BowArm with a soldier's type; the two
// scales are separate.
constexpr int Melee = 1;
constexpr int Ranged = 2;
constexpr int BowArm = 3;
constexpr int TeamSize = 5;
constexpr int MeleeFirst = 2;

void ShowWaiting(bool open) {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->waitingView->Set(WaitingView::WaitType::Buzhen, open,
                               open ? Localized(Texts::DrillGroundWaiting) : "");
    }
}

// Without a queue manager each army counts as idle, so the check refuses nothing.
bool ArmyIdle(int teamId) {
    const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
    return !queues || queues->ArmyIsIdle(teamId);
}

// A hero without a row gives 0, which matches neither Melee nor Ranged, so the one-key deployment
// passes him over.
int Leixing(Hero& hero) {
    const Ref<HeroDefine>& row = hero.staticData();
    return row ? row->leixing : 0;
}

}  // namespace

R47_COMPONENT(DrillGroundWindow, WindowBase,
              Fields(selfWindow, aidWindow, _onekeyOperation, _onekeyParent, titleText,
                     confirmLabel, _genList, _formation, armyRayCaster),
              Optional(confirmButton),
              Methods(OnClick_SaveFormationConfig, OnClick_CloseWindow, OnClick_OneKeyOperation));

DrillGroundManager& DrillGroundWindow::Manager() const {
    return r47::Manager<DrillGroundManager>();
}

HeroTrainManager& DrillGroundWindow::HeroManager() const {
    return r47::Manager<HeroTrainManager>();
}

// The formation's link back to its window, set on waking, before an Init can use the formation.
void DrillGroundWindow::OnAwake() { _formation->_window = this; }

Task<> DrillGroundWindow::Init(Ref<DrillGroundData> data, TeamMode mode) {
    ShowWaiting(true);
    // Also when a team is refused midway, or the window goes while its scene loads.
    const ScopeExit hideWaiting([] { ShowWaiting(false); });
    // Undoes what InitDefaultAid leaves behind, since the same window may have shown allies
    // before.
    showsAllies = false;
    aidWindow->node()->SetActive(false);
    selfWindow->SetActive(true);
    if (confirmButton) {
        confirmButton->SetActive(true);
    }
    DrillGroundManager& manager = Manager();
    // Mode, team index, soldiers and, further down, the team type are all settled before
    // UpdatePoint and the hero list, which work on the selected team.
    manager.TeamMode = mode;
    manager.CurTeamIndex = data->showArmyId;
    manager.InitSoldiers(data->mirrorData);
    calldata = data;
    titleText->SetText(data->title);
    confirmLabel->SetText(data->confirmName ? *data->confirmName
                                            : Localized(Texts::DrillGroundSave));
    _onekeyParent->SetActive(manager.TeamMode != TeamMode::Single);
    if (data->teamType == TeamType::Regular) {
        _formation->ShowToggle();
        _onekeyOperation->SetActive(true);
        _formation->RefreshLockState(manager.AttackArmyNum());
    } else if (data->teamType == TeamType::Temp) {
        _formation->HideToggle();
        _onekeyOperation->SetActive(false);
        manager.SetTempTeams({data->team});
    } else {
        // Another team type looks as on a first showing, not as the window's last use left it.
        _formation->ShowToggle();
        _onekeyOperation->SetActive(true);
        _formation->RefreshLockState(static_cast<int>(manager.GetTeams(data->teamType).Count()));
    }
    manager.SetUseTeamType(data->teamType);
    manager.UpdatePoint();
    // Has to finish before InitGenList, which marks, sorts and shows the copies made here.
    co_await InitHeros();
    _formation->InitEffect();
    co_await InitGenList();
}

Task<> DrillGroundWindow::InitDefaultIdle() {
    const Ref<DrillGroundData> data = New<DrillGroundData>();
    data->title = Localized(Texts::DrillGroundTitle);
    data->confirmName = Localized(Texts::DrillGroundSave);
    data->checkArmy = true;
    data->checkIdle = true;
    data->teamType = TeamType::Regular;
    data->confirm = {this, [](const Ref<ArmyFormation>& team) {
                         r47::Manager<DrillGroundManager>().Send_SaveFormationConfig(team);
                     }};
    data->cancel = {this, [this](const Ref<ArmyFormation>&) { FinishWindow(); }};
    co_await Init(data, TeamMode::Multi);
}

namespace {

// Saves the picked team first when it was edited, so that the reply of the save can never be
// taken for the answer to the caller's own request; a refused save stops the pick.
Task<> PickTeam(Ref<ArmyFormation> team, Action<int> callback, bool checkLoyalty) {
    if (team->CheckFormationChange()) {
        // Waits for the save's result, so the callback below runs only on a formation that was
        // stored.
        const bool saved = co_await Manager<DrillGroundManager>().Send_SaveFormationConfig(team);
        if (!saved) {
            co_return;
        }
    }
    const int teamId = team->GetTeamId();
    if (checkLoyalty) {
        // The action belongs to the manager and not to the window, which may be closed by the time
        // the loyalty check calls back.
        co_await team->CheckLoyalty(
            {&Manager<DrillGroundManager>(), [callback, teamId] { callback(teamId); }});
    } else if (callback) {
        callback(teamId);
    }
}

}  // namespace

void DrillGroundWindow::InitDefaultFight(Action<int> callback, std::string btnName, bool checkIdle,
                                         bool checkLoyalty) {
    // An opener that passes no button text gets the marching one.
    if (btnName.empty()) {
        btnName = Localized(Texts::DrillGroundMarch);
    }
    const Ref<DrillGroundData> data = New<DrillGroundData>();
    data->title = Localized(Texts::DrillGroundTitle);
    data->confirmName = btnName;
    data->autoClose = true;
    data->checkArmy = true;
    data->checkIdle = checkIdle;
    data->teamType = TeamType::Regular;
    data->cancel = {this, [this](const Ref<ArmyFormation>&) { FinishWindow(); }};
    // The window has closed by then: the pick goes on without it.
    data->confirm = {this, [callback, checkLoyalty](const Ref<ArmyFormation>& team) {
                         PickTeam(team, callback, checkLoyalty);
                     }};
    // Started without waiting: this method may return while the set-up is still going on, so a
    // caller must not count on a filled list.
    Init(data, TeamMode::Multi);
}

void DrillGroundWindow::InitDefaultAid(const List<Ref<ArmyFormation>>& teams) {
    // No opener's actions: those of the window's last use must not run on its close.
    calldata = nullptr;
    aidWindow->node()->SetActive(true);
    selfWindow->SetActive(false);
    // Other lords' armies are only looked at.
    titleText->SetText(Localized(Texts::DrillGroundTitle));
    if (confirmButton) {
        confirmButton->SetActive(false);
    }
    // Stays off while allies are shown; DoDisable sets it back to true for the next use.
    _formation->isActualPower = false;
    // From here on SetArmyRay(true), as called by DoReactive for instance, keeps the ground
    // blocked.
    showsAllies = true;
    SetArmyRay(false);
    aidWindow->InitTeam(teams);
    _formation->HideToggle();
    _onekeyParent->SetActive(false);
}

// Deep copies, because InitGenList writes team marks into the states and the heroes of
// HeroTrainManager must not take them on. With mirrorData set each copy starts idle, whatever the
// real hero is doing.
Task<> DrillGroundWindow::InitHeros() {
    heroes.Clear();
    for (const Ref<Hero>& owned : HeroManager().heroList) {
        const Ref<Hero> copy = New<Hero>(DeepCopy(owned->dynamicData()));
        if (calldata && calldata->mirrorData) {
            copy->dynamicData()->state = HeroState::Idle;
        }
        heroes.Add(copy);
    }
    co_return;
}

// The old marks are cleared before the new ones are set, as the copies outlive a change of team:
// if the last team held heroes 7 and 9 and the new one holds 7, hero 9 goes back to Idle and 7 is
// marked again. Sorting comes after that because it reads the states, and the list is shown last
// because its cells index the sorted heroes.
Task<> DrillGroundWindow::InitGenList() {
    for (const Ref<Hero>& hero : heroes) {
        if (hero->StatusType() == HeroState::JoinWar) {
            hero->SetStatusType(HeroState::Idle);
        }
    }
    if (const Ref<ArmyFormation> team = Manager().GetSelectTeam(); team && team->GetTeamData()) {
        for (const Ref<GroupInfo>& group : team->GetTeamData()->armyInfo) {
            for (const Ref<Hero>& hero : heroes) {
                if (hero->Id() == group->heroId) {
                    hero->SetStatusType(HeroState::JoinWar);
                }
            }
        }
    }
    GeneralListSort(true);
    _genList->Show<DrillGroundListItem>(heroes.Count(), {this, &DrillGroundWindow::FillCell},
                                        false);
    RefreshTeam();
    co_return;
}

// The window is set along with the hero because the cell's edit button calls back through it. The
// index counts in the sorted heroes, so a new order needs the list shown again.
void DrillGroundWindow::FillCell(const Handle<DrillGroundListItem>& cell, int index) {
    cell->_window = this;
    cell->Init(heroes[index]);
}

// With useState the team's members come first in the team's own order, then the others by the
// number of their state. After that a higher grade wins, then higher combat power, then the lower
// id, so no two different heroes tie. For a team of 7 and 3, the heroes 3, 7 and 12 come out as 7,
// 3, 12.
void DrillGroundWindow::GeneralListSort(bool useState) {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    List<int> order;
    if (useState && team && team->GetTeamData()) {
        order = team->GetTeamData()->armyInfo.Select(
            [](const Ref<GroupInfo>& group) { return group->heroId; });
    }
    heroes.Sort([&](const Ref<Hero>& x, const Ref<Hero>& y) {
        if (useState) {
            for (const int heroId : order) {
                if (heroId == x->Id() || heroId == y->Id()) {
                    // A hero compared with himself must not come out as standing before himself,
                    // so this case leaves the loop and falls through to the equal end.
                    if (x->Id() == y->Id()) {
                        break;
                    }
                    return heroId == x->Id();
                }
            }
            const int sx = static_cast<int>(x->dynamicData()->state);
            const int sy = static_cast<int>(y->dynamicData()->state);
            if (sx != sy) {
                return sx < sy;
            }
        }
        const int gx = x->staticData() ? x->staticData()->grade : 0;
        const int gy = y->staticData() ? y->staticData()->grade : 0;
        if (gx != gy) {
            return gx > gy;
        }
        const int px = x->GetCurrAttrVal(wire::propKey::CombatPower);
        const int py = y->GetCurrAttrVal(wire::propKey::CombatPower);
        if (px != py) {
            return px > py;
        }
        return x->Id() < y->Id();
    });
}

// The team being left is asked, not the one with teamId. The switch happens in the action handed
// to it, so until that runs the old team stays selected; the caller's callback follows the switch.
void DrillGroundWindow::SelectTeam(int teamId, Action<> callback, bool isCheck) {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    if (!team) {
        return;
    }
    team->SelectTeam({this,
                      [this, teamId, callback] {
                          RefreshTeam(teamId);
                          if (callback) {
                              callback();
                          }
                      }},
                     isCheck);
}

void DrillGroundWindow::RefreshTeam() { _formation->RefreshFormation(); }

// The index changes first, so that the points, effects and hero list are built for the new team.
// InitGenList ends in the redraw.
void DrillGroundWindow::RefreshTeam(int teamId) {
    Manager().CurTeamIndex = teamId;
    Manager().UpdatePoint();
    _formation->InitEffect();
    InitGenList();
}

void DrillGroundWindow::OnClick_OpenUnitEdit(const Ref<Hero>& data) {
    if (calldata && calldata->openEdit) {
        calldata->openEdit();
    }
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    if (!team || !data) {
        return;
    }
    curEditHero = data;
    const Ref<GroupInfo> group = team->OpenUnitEdit(*data);
    DrillGroundManager& manager = Manager();
    // Stored before the editor opens, because the soldier rows compare their id with this pick to
    // decide which one unfolds and with what count.
    manager.curSelectSoldier = group->soldId;
    manager.curSelectSoldierCount = group->soldNum;
    // Stays 1, the first tab, when the group's soldier is not in the pool or has no row. Types
    // count from 1 and tabs from 0, so type 3 opens tab 2.
    int kind = 1;
    if (const Ref<Soldier> entry = manager.soldiers->Find(
            [&](const Ref<Soldier>& soldier) { return soldier->soldierId == group->soldId; })) {
        if (const Ref<SoldierDefine>& row = entry->staticData()) {
            kind = row->type;
        }
    }
    // Over the drill ground, which stays in sight behind it.
    if (const Handle<GeneralEdit> editor = UIManager::Instance().OpenWindow<GeneralEdit>(PopUp)) {
        editor->Init(data, team);
        editor->SetTab(kind - 1);
    }
}

// A missing team fails like one that breaks the rule, with the same tip, so the callers need no
// null test of their own.
bool DrillGroundWindow::CheckTeam(FunctionRef<bool(const ArmyFormation&)> holds, int refusal) {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    if (team && holds(*team)) {
        return true;
    }
    UIUtils::SimpleTips(Localized(refusal));
    return false;
}

bool DrillGroundWindow::CheckIsNotNull() {
    return CheckTeam([](const ArmyFormation& team) { return team.IsNotEmpty(); }, Texts::TeamEmpty);
}

bool DrillGroundWindow::CheckIsReady() {
    return CheckTeam([](const ArmyFormation& team) { return team.CheckIsReady(); },
                     Texts::HeroWithoutSoldiers);
}

bool DrillGroundWindow::CheckIsIdle() {
    return CheckTeam([](const ArmyFormation& team) { return ArmyIdle(team.GetTeamId()); },
                     Texts::TeamNotIdle);
}

void DrillGroundWindow::OnClick_SaveFormationConfig() {
    if (!calldata) {
        return;
    }
    // The tests stop at the first refusal, so the player sees one tip at a time. Without checkArmy
    // none of them runs, not even the one for an idle army.
    if (calldata->checkArmy &&
        (!CheckIsNotNull() || !CheckIsReady() || (calldata->checkIdle && !CheckIsIdle()))) {
        return;
    }
    // Both are taken before the window may finish, so the confirm action and its team remain at
    // hand afterwards.
    const Ref<DrillGroundData> data = calldata;
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    if (data->autoClose) {
        FinishWindow();
    }
    if (data->confirm) {
        data->confirm(team);
    }
}

void DrillGroundWindow::OnClick_CloseWindow() {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    // Edits that were not saved are dropped before the cancel action runs, so it receives the team
    // as it was last stored.
    if (team && team->CheckFormationChange()) {
        team->Reset();
    }
    const Ref<DrillGroundData> data = calldata;
    if (data && data->cancel) {
        data->cancel(team);
    }
    FinishWindow();
}

// Tests the team for the three operations, which use it without a test of their own. The idle rule
// covers regular teams only. Ids 1, 2 and 3 dissolve, deploy and supply; other ids do nothing.
void DrillGroundWindow::OnClick_OneKeyOperation(int id) {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    if (!team) {
        return;
    }
    if (Manager().GetUseTeamType() == TeamType::Regular && !ArmyIdle(team->GetTeamId())) {
        UIUtils::SimpleTips(Localized(Texts::ArmyOutNoOneKey));
        return;
    }
    switch (id) {
    case 1:
        OneKeyDissolve();
        break;
    case 2:
        OneKeyDeploy();
        break;
    case 3:
        OneKeySupply();
        break;
    default:
        break;
    }
}

// Takes effect at once: the emptied team is sent to be saved without waiting for the confirm
// button. The hero list is rebuilt in between, so that the former members lose their team mark.
void DrillGroundWindow::OneKeyDissolve() {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    if (team->CheckIsNull()) {
        return;
    }
    team->RemoveAll();
    Manager().UpdatePoint();
    InitGenList();
    Manager().Send_SaveFormationConfig(team);
}

Task<> DrillGroundWindow::OneKeySupply() {
    if (calldata && calldata->checkArmy &&
        (!CheckIsNotNull() || !CheckIsReady() || (calldata->checkIdle && !CheckIsIdle()))) {
        co_return;
    }
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    // The supply request carries only the team's id, so edits made here are sent ahead of it.
    if (team->CheckFormationChange()) {
        co_await Manager().Send_SaveFormationConfig(team);
    }
    if (co_await Manager().Send_OneKeySupply(team->GetTeamId())) {
        Manager().InitSoldiers(false);
    }
}

// Takes the first match in list order. As the list is sorted, that is the idle hero of the highest
// grade, then of the highest power. Those already chosen are passed over by id.
Ref<Hero> DrillGroundWindow::ReturnHero(const List<Ref<Hero>>& chosen, int type) const {
    return heroes.Find([&](const Ref<Hero>& hero) {
        if (hero->dynamicData()->state != HeroState::Idle || Leixing(*hero) != type) {
            return false;
        }
        const int heroId = hero->Id();
        return !chosen.Exists([&](const Ref<Hero>& other) { return other->Id() == heroId; });
    });
}

// Keeps the present melee and ranged heroes, clears the grid, fills up to TeamSize, draws points
// at random and then gives each general soldiers. Heroes found in neither group are not placed
// again.
void DrillGroundWindow::OneKeyDeploy() {
    DrillGroundManager& manager = Manager();
    const Ref<ArmyFormation> team = manager.GetSelectTeam();
    if (const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
        queues && queues->ArmyInTheTask(team->GetTeamId())) {
        return;
    }
    List<Ref<Hero>> melee;
    List<Ref<Hero>> ranged;
    // A copy, because RemovePoint below alters the team while this list is walked.
    const List<Ref<GroupInfo>> groups = team->GetTeamData()->armyInfo;
    for (const Ref<GroupInfo>& group : groups) {
        const Ref<Hero> hero = GetHeroById(group->heroId);
        const int type = hero ? Leixing(*hero) : 0;
        if (type == Melee) {
            melee.Add(hero);
        } else if (type == Ranged) {
            ranged.Add(hero);
        }
    }
    for (const Ref<GroupInfo>& group : groups) {
        manager.RemovePoint(group->pos);
    }
    List<int> free;
    // Gives 45 points in five rows of nine, coded as row times 1000 plus column: 23 becomes 2003,
    // and 9, 19, 29, 39 and 49 are left out.
    for (int i = 0; i < 50; ++i) {
        if (i % 10 != 9) {
            free.Add((i / 10) * 1000 + i % 10);
        }
    }
    // The points were cleared above, so the grid is redrawn although nobody is placed.
    if (manager.soldiers->IsEmpty()) {
        manager.UpdateFormationShow();
        UIUtils::SimpleTips(Localized(Texts::NoSoldiersToDeploy));
        return;
    }
    if (const int total = melee.Count() + ranged.Count(); total <= TeamSize - 1) {
        // The total is fixed before the loop, as the lists grow within it. From an empty team with
        // enough heroes, three passes add melee, since the count may be 0, 1 or 2 before each, and
        // the last two add ranged. If one kind runs out the other fills in, and if both do the
        // team stays smaller.
        for (int pass = 0; pass < TeamSize - total; ++pass) {
            if (melee.Count() <= MeleeFirst) {
                if (const Ref<Hero> hero = ReturnHero(melee, Melee)) {
                    melee.Add(hero);
                    continue;
                }
            }
            if (const Ref<Hero> hero = ReturnHero(ranged, Ranged)) {
                ranged.Add(hero);
            } else if (const Ref<Hero> other = ReturnHero(melee, Melee)) {
                melee.Add(other);
            }
        }
    }
    // The point is drawn below the last candidate unless it is the only one.
    const auto place = [&](const Ref<Hero>& hero, List<int> candidates) {
        const int drawn = candidates[Random::Range(0, candidates.Count() - 1)];
        // Clears the drawn point and its eight neighbours: 2003 takes out columns 2 to 4 in rows 1
        // to 3, so no two generals get touching points. The candidates come by value because free
        // itself may be passed in and is changed here.
        free.RemoveAll([&](int point) {
            return std::abs(point / 1000 - drawn / 1000) <= 1 &&
                   std::abs(point % 1000 - drawn % 1000) <= 1;
        });
        manager.AddPoint(hero, drawn);
    };
    List<Ref<Hero>> aside;
    // Melee heroes draw from rows 2 to 4 and ranged ones from rows 0 to 2, so row 2 serves both,
    // melee first. Whoever finds his rows full waits in aside and takes any point left, or none.
    for (const Ref<Hero>& hero : melee) {
        const List<int> candidates = free.Where([](int point) { return point > 1999; });
        if (candidates.IsEmpty()) {
            aside.Add(hero);
        } else {
            place(hero, candidates);
        }
    }
    for (const Ref<Hero>& hero : ranged) {
        const List<int> candidates = free.Where([](int point) { return point < 3000; });
        if (candidates.IsEmpty()) {
            aside.Add(hero);
        } else {
            place(hero, candidates);
        }
    }
    for (const Ref<Hero>& hero : aside) {
        if (!free.IsEmpty()) {
            place(hero, free);
        }
    }
    for (const Ref<GroupInfo>& group : List<Ref<GroupInfo>>(team->GetTeamData()->armyInfo)) {
        const Ref<Hero> hero = GetHeroById(group->heroId);
        SoldierPool& pool = *manager.soldiers;
        if (!hero || pool.IsEmpty()) {
            break;
        }
        const int cap = hero->dynamicData()->troop;
        // What the hero could really lead of this kind: power 2 with 500 in stock and a cap of 300
        // counts 600, ahead of power 5 with 100 in stock at 500. The cap differs by hero, so the
        // pool is sorted again for each.
        const auto strength = [cap](const Ref<Soldier>& soldier) {
            const Ref<SoldierDefine>& row = soldier->staticData();
            return (row ? row->power : 0) * static_cast<float>(std::min(soldier->num, cap));
        };
        List<Ref<Soldier>> sorted = pool;
        sorted.Sort([&](const Ref<Soldier>& a, const Ref<Soldier>& b) {
            return static_cast<int>(strength(a) - strength(b)) > 0;
        });
        const bool bowman = Leixing(*hero) == Ranged;
        // A ranged hero wants the strongest soldiers of type BowArm, the others the strongest of a
        // different type. If none fit, the strongest entry is taken whatever its type or number;
        // one with no stock leaves a group of 0, which the loop below removes.
        Ref<Soldier> pick = sorted.Find([&](const Ref<Soldier>& soldier) {
            const Ref<SoldierDefine>& row = soldier->staticData();
            return soldier->num > 0 && row && ((row->type == BowArm) == bowman);
        });
        if (!pick) {
            pick = sorted.First();
        }
        const int soldierId = pick->soldierId;
        team->Edit(*hero, soldierId, std::min(pick->num, cap));
    }
    for (const Ref<GroupInfo>& group : List<Ref<GroupInfo>>(team->GetTeamData()->armyInfo)) {
        if (group->soldNum <= 0) {
            team->Remove(group->pos);
        }
    }
    // The soldiers and removals went straight to the team, past the manager, so its points are
    // brought up to date here.
    manager.UpdatePoint();
    if (!team->CheckFormationChange()) {
        UIUtils::SimpleTips(Localized(Texts::DeployUnchanged));
        return;
    }
    // Without autoSave the new formation stays unsaved until the player confirms, and closing the
    // window drops it.
    if (calldata && calldata->autoSave) {
        manager.Send_SaveFormationConfig(team);
    }
    manager.UpdateFormationShow();
}

// Finds the window's own copy, with the states marked here, or null for an id the player's list
// does not hold.
Ref<Hero> DrillGroundWindow::GetHeroById(int id) const {
    return heroes.Find([id](const Ref<Hero>& hero) { return hero->Id() == id; });
}

// The window lets its field show through, and what it hides stops drawing as it opens: the field
// stands in the frame that shows the window, or the screen would be black behind its panels until
// a later one. Its bundle is a small one and stays open.
void DrillGroundWindow::LoadFormationScene() {
    // DoEnable runs each time the window comes back, and a second additive load would put the same
    // scene in twice.
    if (sceneLoaded) {
        return;
    }
    const std::string name = AC_Scenes::ToStringQuick(AC_Scenes::Items::buzhenBG4);
    AssetBundleManager::CacheAssetBundle(AC_Scenes::Container()->GetBundleName(name));
    Scenes::Load(name, AssetBundleManager::SceneContent(name), LoadSceneMode::Additive);
    sceneLoaded = true;
}

void DrillGroundWindow::UnloadFormationScene() {
    if (!sceneLoaded) {
        return;
    }
    if (const Handle<Scene> scene = Scenes::Find(SceneName)) {
        Scenes::Unload(scene);
    }
    // Cleared even when the scene was not found, so the next enabling loads it again.
    sceneLoaded = false;
    // Its pictures go with it once the frame after it is drawn, as a left scene's do.
    Rendering::ReleaseUndrawnAfterNextFrame();
}

// Other lords' armies take no touches, whichever of them is shown and however idle it is.
void DrillGroundWindow::SetArmyRay(bool on) { armyRayCaster->SetActive(!on || showsAllies); }

// Made on first use and owned by the window, so the reference must not be kept beyond the window's
// life.
MaterialPool& DrillGroundWindow::GetMaterialPool() {
    if (!materialPool) {
        materialPool = std::make_unique<MaterialPool>();
    }
    return *materialPool;
}

void DrillGroundWindow::DoEnable() {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->FrontUI->SetActive(false);
        root->BackgroundUI->SetActive(false);
    }
    _formation->node()->SetActive(true);
    // At once, not a frame later: the set-up that follows may block a busy team's ground, and a
    // late unblocking would undo that.
    SetArmyRay(true);
    // Also when it comes back from hiding, which took its field away.
    LoadFormationScene();
}

// Blocks the ground while the formation and its scene are taken down, then lifts the block. The
// shared front and background layers that DoEnable hid come back.
void DrillGroundWindow::DoDisable() {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->FrontUI->SetActive(true);
        root->BackgroundUI->SetActive(true);
    }
    SetArmyRay(false);
    _formation->node()->SetActive(false);
    UnloadFormationScene();
    SetArmyRay(true);
    _formation->isActualPower = true;
}

void DrillGroundWindow::DoDisactive() { SetArmyRay(false); }

void DrillGroundWindow::DoReactive() {
    // While a guide is still running the ground stays blocked, as DoDisactive left it. Without a
    // guide manager it is opened.
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    if (!guide || guide->IsGuideEnd()) {
        SetArmyRay(true);
    }
}

}  // namespace r47
