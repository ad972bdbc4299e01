/*
 * Draws the team selected in the drill ground manager and handles the tabs that change it.
 * RefreshFormation fetches that team, and InitFormation matches its groups to cells already in the
 * scene, makes new ones where none fits, then updates power, load and hints. InitEffect records
 * the formation bonus in effectId, and later redraws compare against it to announce a change. A
 * tab press goes through the window's SelectTeam, whose callback moves the tab. AidFormation
 * builds tabs for a list of armies and reuses the same display, setting the manager's index and
 * team type before it asks for a redraw.
 */
#include "game/army/drill_ground/formation_display.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/toggle.h"
#include "game/army/drill_ground/drill_ground_items.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/common/army/effect_change_animation.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/heroes/hero_traits.h"
#include "net/wire/common.h"
#include "texts/drill_ground.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

using TabtoyLoaderExtension::ToHeroDefine;
using wire::GroupInfo;

DrillGroundManager& Manager() { return r47::Manager<DrillGroundManager>(); }

// With no queue manager to ask, the army counts as idle.
bool ArmyIdle(int teamId) {
    const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
    return !queues || queues->ArmyIsIdle(teamId);
}

// Gives one id per group, in the order of armyInfo. The team and its data must be present.
List<int> HeroIds(const Ref<ArmyFormation>& team) {
    return team->GetTeamData()->armyInfo.Select(
        [](const Ref<GroupInfo>& group) { return group->heroId; });
}

}  // namespace

R47_COMPONENT(FormationDisplay, Component,
              Fields(_generalObj, _formationPos, _power, _weight, _toggles, _toggleRow,
                     _formationBuffs, isCheck),
              Optional(_locks, _armyStateHint, _unreadyHint, _dragLayer, _effectAnimation),
              Methods(OnClick_SelectFormation, OnClick_HintMsg, OnClick_OpenTeamBuff));
R47_COMPONENT(AidFormation, Component, Fields(formation, target, tabTemplate), Methods(Choose));

void FormationDisplay::Awake() {
    for (int i = 0; i < _toggles.Count(); ++i) {
        // A toggle reports going off as well as going on, and only the tab that goes on may ask
        // for a switch.
        _toggles[i]->onValueChanged.Add(this, [this, i](bool on) {
            if (on) {
                OnClick_SelectFormation(i);
            }
        });
    }
}

void FormationDisplay::OnEnable() { SelectShownTeamTag(); }

// The window sets up its team after showing the widget: the tab follows a frame later.
Task<> FormationDisplay::SelectShownTeamTag() {
    co_await Wait::NextFrame(node());
    SetFormationTag(Manager().CurTeamIndex);
}

// Starts from the cells found in the scene: those claimed by a hero of the team leave items, and
// what remains there at the end is hidden. A null team therefore hides them all and shows a power
// and load of 0.
void FormationDisplay::InitFormation(const Ref<ArmyFormation>& team) {
    items.Clear();
    for (const Handle<Node>& anchor : _formationPos) {
        items.AddRange(anchor->GetComponentsInChildren<DrillGroundGeneralItem>());
    }
    if (_dragLayer) {
        items.AddRange(_dragLayer->GetComponentsInChildren<DrillGroundGeneralItem>(Search::All));
        // Cells on the drag layer are placed from the anchors' positions further down, so the
        // grid's layout must be up to date before those are read.
        if (const Handle<Node> grid = _formationPos.First()->Parent()) {
            Layout::ForceRebuild(*grid);
        }
    }
    if (team && team->GetTeamData()) {
        const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
        for (const Ref<GroupInfo>& group : team->GetTeamData()->armyInfo) {
            // The drill ground logged such a group when its team came; it is not shown.
            if (!ToHeroDefine.Find(group->heroId) || !DrillGroundManager::IsOnGrid(group->pos)) {
                continue;
            }
            // A hero missing from the player's own, as in another player's army, is drawn from a
            // temporary Hero that knows just the group's id and level.
            Ref<Hero> hero = heroes ? heroes->GetHeroById(group->heroId) : nullptr;
            if (!hero) {
                hero = New<Hero>(
                    Share(wire::HeroInfoOne{.heroId = group->heroId, .level = group->level}));
            }
            // Reusing the cell that already shows this hero avoids a second one for the same hero,
            // and taking it out of items keeps the last loop from hiding it.
            Handle<DrillGroundGeneralItem> cell =
                items.Find([&](const Handle<DrillGroundGeneralItem>& item) {
                    return item->heroData && item->heroData->Id() == group->heroId;
                });
            if (cell) {
                items.Remove(cell);
            } else {
                cell = Instantiate(_generalObj)->GetComponent<DrillGroundGeneralItem>();
            }
            cell->node()->SetActive(true);
            cell->Init(hero);
            // Drops the handler a reused cell may still carry. The hero is then looked up in the
            // window's list, and a press does nothing if it is not there.
            cell->onClick = nullptr;
            if (_window) {
                const Ref<Hero> shown = _window->GetHeroById(group->heroId);
                cell->onClick = {this, [this, shown] {
                                     if (_window && shown) {
                                         _window->OnClick_OpenUnitEdit(shown);
                                     }
                                 }};
            }
            // The position holds the row in its thousands and the column in the rest: 2003 gives
            // 20 + 3 = 23, the fourth place of the third row. This needs columns below 100, since
            // larger ones would also raise pos / 100.
            const Handle<Node> anchor = _formationPos[group->pos / 100 + group->pos % 1000];
            if (_dragLayer) {
                // The cell's parent is the layer, not the anchor, so a zero local position would
                // not do: its place is worked out from the anchor's left edge and maximum y.
                const Rect rect = anchor->LocalRect();
                cell->node()->SetParent(_dragLayer, false);
                cell->node()->SetPosition(anchor->TransformPoint(Vector3(rect.x, rect.Max().y, 0)));
            } else {
                cell->node()->SetParent(anchor, false);
                cell->node()->SetLocalPosition(Vector3(0));
            }
            cell->node()->SetLocalScale(Vector3(1));
            cell->SetSoldier(group->soldId, group->soldNum);
            // The drag image keeps the packed grid position, such as 2003, not the index into
            // _formationPos.
            cell->_dragImage->Index = group->pos;
        }
    }
    for (const Handle<DrillGroundGeneralItem>& cell : items) {
        cell->node()->SetActive(false);
    }
    // CheckEffectChange also redraws the bonus list; the other branch leaves that list as it was.
    if (isActualPower) {
        _power->SetText(team ? team->ActualPower() : "0");
        CheckEffectChange();
    } else {
        _power->SetText(team ? team->ServerPower() : "0");
    }
    _weight->SetText(Format("{0}", team ? team->SpaceSize() : 0));
    if (_unreadyHint) {
        _unreadyHint->SetActive(team && !team->CheckIsReady());
    }
}

void FormationDisplay::RefreshFormation() {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    if (!team) {
        Log::Error("阵型初始化失败，阵型数据为空。");
        return;
    }
    Guard("RefreshFormation", [&] { InitFormation(team); });
    // Teams that are not regular count as idle for this hint, whatever the queues say about their
    // id.
    if (_armyStateHint) {
        const bool idle =
            Manager().GetUseTeamType() != TeamType::Regular || ArmyIdle(team->GetTeamId());
        _armyStateHint->SetActive(!idle);
    }
    Manager().SetFormationRay(ArmyIdle(team->GetTeamId()));
}

// Sets the starting point for CheckEffectChange without sound or animation, so that a team's
// existing bonus is not announced as new on the next redraw.
void FormationDisplay::InitEffect() {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    const Ref<FomationDefine> row = team ? team->FormationEffect() : nullptr;
    effectId = row ? row->id : -1;
    ShowBuffs();
}

void FormationDisplay::CheckEffectChange() {
    // With isCheck off, the bonus list is not redrawn here either.
    if (!isCheck) {
        return;
    }
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    const Ref<FomationDefine> row = team ? team->FormationEffect() : nullptr;
    bool changed = false;
    // An effectId of -1 means no formation bonus. Going from 3 to 5 plays the sound and the
    // animation, going from 3 to none plays the animation alone, and staying at 3 does neither.
    if (row && row->id != effectId) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::hecheng);
        effectId = row->id;
        changed = true;
    } else if (!row && effectId != -1) {
        effectId = -1;
        changed = true;
    }
    if (changed) {
        UIUtils::ShowEffectChange(_effectAnimation, HeroIds(team),
                                  ArmyFormationExtend::GetSoldiers(*team));
    }
    // Runs even when the formation bonus is the same, because a change of heroes can alter their
    // own bonuses.
    ShowBuffs();
}

// The formation's bonus comes first, then those of the heroes. Without a team the empty list is
// still passed on, to replace the previous entries.
void FormationDisplay::ShowBuffs() {
    const Ref<ArmyFormation> team = Manager().GetSelectTeam();
    List<Ref<FormationBuffData>> entries;
    if (team && team->GetTeamData()) {
        if (const Ref<FormationBuffData> formation =
                FormationBuffUtils::ToFormationBuffData(team->FormationEffect())) {
            entries.Add(formation);
        }
        entries.AddRange(FormationBuffUtils::CreateBuffDataListByHeroes(HeroIds(team)));
    }
    _formationBuffs->SetData(entries);
}

// With five locks and an unlockNum of 2, locks 0 and 1 are hidden and 2 to 4 are shown.
void FormationDisplay::RefreshLockState(int unlockNum) {
    for (int i = 0; i < _locks.Count(); ++i) {
        _locks[i]->SetActive(i >= unlockNum);
    }
}

void FormationDisplay::ShowToggle() { _toggleRow->SetActive(true); }

void FormationDisplay::HideToggle() { _toggleRow->SetActive(false); }

// Sets the toggles without notifying, since a notification would lead back through
// OnClick_SelectFormation. A negative index selects the first tab; one past the last turns them
// all off.
void FormationDisplay::SetFormationTag(int index) {
    if (_toggles.IsEmpty()) {
        return;
    }
    curSelectToggle = std::max(index, 0);
    if (const Handle<Toggle> toggle = _toggles.GetOr(curSelectToggle)) {
        toggle->SetOnWithoutNotify(true);
    }
    for (int i = 0; i < _toggles.Count(); ++i) {
        if (i != curSelectToggle) {
            _toggles[i]->SetOnWithoutNotify(false);
        }
    }
}

void FormationDisplay::OnClick_SelectFormation(int index) {
    // The press has already changed the toggle, so the tab is set back even when there is nothing
    // to switch.
    if (index == Manager().CurTeamIndex || !_window) {
        SetFormationTag(Manager().CurTeamIndex);
        return;
    }
    // The tab stays on the old team until the switch is agreed.
    SetFormationTag(Manager().CurTeamIndex);
    // Work that depends on the new team belongs in the callback, because the switch may not have
    // been agreed when this call returns.
    _window->SelectTeam(index,
                        {this,
                         [this, index] {
                             curSelectToggle = index;
                             // The listener gets a number counted from one: the first tab, index
                             // 0, is reported as 1.
                             if (toggleCallback) {
                                 toggleCallback(index + 1);
                             }
                             SetFormationTag(curSelectToggle);
                             if (Manager().CurTeamIndex != index) {
                                 RefreshFormation();
                             }
                         }},
                        isCheck);
}

void FormationDisplay::OnClick_HintMsg() {
    const TeamType type = Manager().GetUseTeamType();
    const std::string text = type == TeamType::Regular    ? Localized(Texts::RegularTeamHint)
                             : type == TeamType::Garrison ? Localized(Texts::GarrisonTeamHint)
                                                          : "";
    UIUtils::MsgWindowConfirm(text);
}

void FormationDisplay::OnClick_OpenTeamBuff() {
    if (const Ref<ArmyFormation> team = Manager().GetSelectTeam(); team && team->GetTeamData()) {
        UIUtils::OpenTeamBuffWindow(HeroIds(team), true, true, true);
    }
}

// The tabs must exist before the first is chosen, because Choose also marks the chosen one.
void AidFormation::InitTeam(const List<Ref<ArmyFormation>>& teams) {
    Manager().SetUseTeamType(TeamType::Other);
    SetToggles(teams);
    Choose(0);
}

void AidFormation::SetToggles(const List<Ref<ArmyFormation>>& armies) {
    // Old tabs go first, so that an index in listObj is also the index of its army, which Choose
    // relies on.
    for (const Handle<Node>& tab : listObj) {
        Destroy(tab);
    }
    listObj.Clear();
    for (int i = 0; i < armies.Count(); ++i) {
        const Handle<Node> tab = Instantiate(tabTemplate, target);
        tab->SetActive(true);
        if (const Handle<Node> icon = tab->FindDescendant("Icon")) {
            icon->GetComponent<Image>()->SetSprite(
                UIUtils::GetIconByString(armies[i]->OwnerIcon()));
        }
        if (const Handle<Node> name = tab->FindDescendant("Name")) {
            name->GetComponent<Label>()->SetText(armies[i]->OwnerName());
        }
        if (const Handle<Node> army = tab->FindDescendant("ArmyName")) {
            army->GetComponent<Label>()->SetText(armies[i]->GetTeamName());
        }
        if (const Handle<Toggle> toggle = tab->GetComponent<Toggle>()) {
            toggle->onValueChanged.Add(this, [this, i](bool on) {
                if (on) {
                    Choose(i);
                }
            });
        }
        listObj.Add(tab);
    }
}

// Index and type are set before the redraw because RefreshFormation takes no team and asks the
// manager for it. The toggles change without notifying, so Choose is not entered again.
void AidFormation::Choose(int index) {
    Manager().CurTeamIndex = index;
    Manager().SetUseTeamType(TeamType::Other);
    for (int i = 0; i < listObj.Count(); ++i) {
        if (const Handle<Toggle> toggle = listObj[i]->GetComponent<Toggle>()) {
            toggle->SetOnWithoutNotify(i == index);
        }
    }
    formation->RefreshFormation();
}

}  // namespace r47
