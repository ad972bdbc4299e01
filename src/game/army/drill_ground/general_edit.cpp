/*
 * Edits which soldiers, and how many, one hero leads in an army. Init fills in the hero's details,
 * and a tab lists the soldiers of one type. The choice itself lives in the manager's
 * curSelectSoldier and curSelectSoldierCount, which must be set for this hero before the window
 * reads them. Saving passes that choice to the army and then refreshes the drill ground window;
 * closing calls the army's CloseUnitEdit instead.
 */
#include "game/army/drill_ground/general_edit.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/toggle.h"
#include "game/army/drill_ground/drill_ground_items.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero.h"
#include "texts/city.h"
#include "texts/drill_ground.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/number_texts.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

// Counts the aptitude labels at the front of adaptation; the label at this index, the sixth, shows
// the soldier count.
constexpr int CountEntry = 5;
// The labels of the aptitudes for the arms 1 to 5: blades, spears, bows, horse and siege engines.
constexpr int AptitudeTexts[] = {10415, 10417, 10416, 10418, 75033};

DrillGroundManager& Manager() { return r47::Manager<DrillGroundManager>(); }

}  // namespace

R47_COMPONENT(GeneralEdit, WindowBase,
              Fields(heroName, heroLevel, heroType, adaptation, model, tab, soldierList, emptyHint),
              Optional(portrait), Methods(SetTab, OnClick_Save, OnClick_Close));

void GeneralEdit::OnAwake() {
    for (const Handle<Toggle>& toggle : tab) {
        toggle->onValueChanged.Add(this, [this, toggle](bool) { OnClick_TabSwitch(toggle); });
    }
}

void GeneralEdit::OnClick_TabSwitch(const Handle<Toggle>& toggle) {
    if (toggle->IsOn()) {
        // The toggle's node name is the soldier type, so a tab named "3" lists type 3. Renaming
        // the node changes what it lists.
        RefreshSoldierWindow(ParseInt(toggle->node()->name));
    }
}

// The hero must not be null, while the army may be. Without a config row the aptitude labels keep
// their text and no model is loaded.
void GeneralEdit::Init(const Ref<Hero>& hero, const Ref<ArmyFormation>& army) {
    hero_ = hero;
    army_ = army;
    heroName->SetText(hero->NameWithColor());
    heroLevel->SetText(UIUtils::LevelText(hero->dynamicData()->level));
    const Ref<HeroDefine>& row = hero->staticData();
    heroType->SetText(Hero::GetHeroTypeString(row));
    if (row) {
        const std::string grades[] = {row->dao, row->qiang, row->gong, row->qibing, row->qixie};
        for (int i = 0; i < adaptation.Count() && i < CountEntry; ++i) {
            adaptation[i]->SetText(LanguageManager::ToLanguage(AptitudeTexts[i]) + " " + grades[i]);
        }
    }
    model->node()->SetActive(row && !row->model.empty());
    if (portrait) {
        // Reads the state set on the model just above, so the portrait appears exactly when the
        // model is hidden.
        portrait->node()->SetActive(!model->node()->ActiveSelf());
        portrait->SetSprite(hero->LongHeadSprite());
    }
    if (row && !row->model.empty()) {
        model->SetModelAsync(row->model);
    }
    RefreshSoldierCount(Manager().curSelectSoldierCount);
}

// The index is a place in tab, not a soldier type. A toggle that is already on would report no
// change, so its list is refreshed directly; otherwise turning it on triggers the refresh.
void GeneralEdit::SetTab(int index) {
    const Handle<Toggle> toggle = tab.GetOr(std::max(index, 0));
    if (!toggle) {
        return;
    }
    if (toggle->IsOn()) {
        OnClick_TabSwitch(toggle);
    } else {
        toggle->SetOn(true);
    }
}

void GeneralEdit::RefreshSoldierWindow(int type) {
    shown_ = Manager().soldiers->Where([type](const Ref<Soldier>& soldier) {
        const Ref<SoldierDefine>& row = soldier->staticData();
        return soldier->num > 0 && row && row->type == type;
    });
    // Highest id first, which also decides the default choice below: of 301 and 305, 305 is taken.
    // Once chosen it is no longer 0, so opening another tab keeps it.
    shown_.Sort(
        [](const Ref<Soldier>& a, const Ref<Soldier>& b) { return a->soldierId > b->soldierId; });
    // A hero who leads no soldiers yet finds the first of them chosen, none of them given, so that
    // its slider is at hand.
    DrillGroundManager& manager = Manager();
    if (manager.curSelectSoldier == 0 && !shown_.IsEmpty()) {
        manager.curSelectSoldier = shown_[0]->soldierId;
        manager.curSelectSoldierCount = 0;
    }
    const int troop = hero_ ? hero_->dynamicData()->troop : 0;
    const List<Ref<Soldier>> shown = shown_;
    soldierList->Show<DrillGroundSoldierListItem>(
        shown.Count(),
        {this, [shown, troop](const Handle<DrillGroundSoldierListItem>& cell, int i) {
             cell->SetData(New<SoldierCountItemData>(shown[i], troop));
         }});
    emptyHint->SetActive(shown.IsEmpty());
}

// Shows the count against the hero's troop figure, or against 0 without a hero.
void GeneralEdit::RefreshSoldierCount(int count) {
    const int troop = hero_ ? hero_->dynamicData()->troop : 0;
    if (const Handle<Label> label = adaptation.GetOr(CountEntry)) {
        label->SetText(Format(LanguageManager::ToLanguage(Texts::DrillSoldierCount), count, troop));
    }
}

void GeneralEdit::TeamEdit(const Ref<Hero>& hero) {
    const DrillGroundManager& manager = Manager();
    if (army_ && hero) {
        army_->Edit(*hero, manager.curSelectSoldier, manager.curSelectSoldierCount);
    }
}

void GeneralEdit::OnClick_Save() {
    // The army must be edited before RefreshTeam, or the drill ground would redraw the old
    // soldiers.
    TeamEdit(hero_);
    FinishWindow();
    if (const auto window = UIManager::Instance().FindWindow<DrillGroundWindow>()) {
        window->RefreshTeam();
    }
}

void GeneralEdit::OnClick_Close() {
    if (army_ && hero_) {
        army_->CloseUnitEdit(*hero_);
    }
    FinishWindow();
}

}  // namespace r47
