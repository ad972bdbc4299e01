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
#include "game/army/drill_ground_manager.h"
#include "game/heroes/hero.h"
#include "texts/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

constexpr int CountText = 11106;
// The labels of the five aptitudes: spear, blade, bow, horse, engines.
constexpr int AptitudeTexts[] = {10417, 10415, 10416, 10418, 10412};

DrillGroundManager& Manager() { return r47::Manager<DrillGroundManager>(); }

}  // namespace

R47_COMPONENT(GeneralEdit, WindowBase,
              Fields(heroName, heroLevel, heroType, adaptations, soldierCount, model, tabs,
                     soldierList, emptyHint),
              Optional(portrait), Methods(SetTab, OnClick_Save, OnClick_Close));

void GeneralEdit::OnAwake() {
    for (int i = 0; i < tabs.Count(); ++i) {
        tabs[i]->onValueChanged.Add(this, [this, i](bool on) {
            if (on) {
                ShowKind(i + 1);
            }
        });
    }
}

void GeneralEdit::Init(const Ref<Hero>& hero, const Ref<ArmyFormation>& army) {
    hero_ = hero;
    army_ = army;
    heroName->SetText(hero->NameWithColor());
    heroLevel->SetText(
        Format("{0} {1}", hero->dynamicData()->level, Localized(Texts::LevelSuffix)));
    const Ref<HeroDefine>& row = hero->staticData();
    heroType->SetText(Hero::GetHeroTypeString(row));
    if (row) {
        const std::string grades[] = {row->qiang, row->dao, row->gong, row->qibing, row->qixie};
        for (int i = 0; i < adaptations.Count() && i < 5; ++i) {
            adaptations[i]->SetText(LanguageManager::ToLanguage(AptitudeTexts[i]) + " " +
                                    grades[i]);
        }
    }
    model->node()->SetActive(row && !row->model.empty());
    if (portrait) {
        portrait->node()->SetActive(!model->node()->ActiveSelf());
        portrait->SetSprite(hero->LongHeadSprite());
    }
    if (row && !row->model.empty()) {
        model->SetModelAsync(row->model);
    }
    RefreshSoldierCount(Manager().curSelectSoldierCount);
}

void GeneralEdit::SetTab(int index) {
    const Handle<Toggle> tab = tabs.GetOr(std::max(index, 0));
    if (!tab) {
        return;
    }
    if (tab->IsOn()) {
        ShowKind(index + 1);
    } else {
        tab->SetOn(true);
    }
}

void GeneralEdit::ShowKind(int kind) {
    kind_ = kind;
    shown_ = Manager().soldiers->Where([kind](const Ref<Soldier>& soldier) {
        const Ref<SoldierDefine>& row = soldier->staticData();
        return soldier->num > 0 && row && row->type == kind;
    });
    shown_.Sort(
        [](const Ref<Soldier>& a, const Ref<Soldier>& b) { return a->soldierId > b->soldierId; });
    const int troop = hero_ ? hero_->dynamicData()->troop : 0;
    const List<Ref<Soldier>> shown = shown_;
    soldierList->Show<DrillGroundSoldierListItem>(
        shown.Count(),
        {this, [shown, troop](const Handle<DrillGroundSoldierListItem>& cell, int i) {
             cell->SetData(New<SoldierCountItemData>(shown[i], troop));
         }});
    emptyHint->SetActive(shown.IsEmpty());
}

void GeneralEdit::RefreshSoldierCount(int count) {
    const int troop = hero_ ? hero_->dynamicData()->troop : 0;
    soldierCount->SetText(Format(LanguageManager::ToLanguage(CountText), count, troop));
}

void GeneralEdit::OnClick_Save() {
    DrillGroundManager& manager = Manager();
    if (army_ && hero_) {
        army_->Edit(*hero_, manager.curSelectSoldier, manager.curSelectSoldierCount);
    }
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
