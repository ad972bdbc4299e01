/*
 * Fills the skill slots of a hero and the larger cell that shows the chosen one.
 * Hero2SkillView::Show hands each slot to a Hero2SigleSkill and binds its click to SkillClicked,
 * which either selects the slot, tells that it is locked, or opens the skill window for an empty
 * one. The cells do not know the tab: they only report their Pos, so each cell's Pos has to equal
 * its index in HeroSkills and in the hero's skillList. Texts and icons of a filled cell all go
 * through ShowRow.
 */
#include "game/heroes/hero2_skill_view.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/heroes/windows/hero_skill_up_window.h"
#include "game/heroes/windows/skill_operation_window.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(Hero2SigleSkill, Component,
              Fields(SkillImg, NameTxx, LockObgs, UnLockEmptyObgs, UnlockWithSkillObgs, SelsectImg),
              Optional(Pos, DesTxt, ActiveSkillSimbol, PassiveSkillSimbol, effectObj),
              Methods(OnClicked, OnLongPress));
R47_COMPONENT(Hero2SkillView, Component,
              Fields(HeroSkills, inShowSkill, MainSkillObj, NotMainSkillObj),
              Methods(OnSkillHubBtn, OnLvUpButtonClicked));

namespace {

using namespace TabtoyLoaderExtension;

// Strength and intellect, the two attributes that skill descriptions use.
constexpr int StrengthKey = 1;
constexpr int IntellectKey = 2;

void ShowOnly(const List<Handle<Node>>& parts, bool shown) {
    for (const Handle<Node>& part : parts) {
        part->SetActive(shown);
    }
}

}  // namespace

// --- a slot cell -------------------------------------------------------------------------------

void Hero2SigleSkill::Show(const Hero::Skill& skill, const Ref<Hero>& hero) {
    _skill = skill;
    _hero = hero;
    // A slot is locked, empty or filled, and exactly one group of nodes is shown. A locked slot is
    // neither empty nor filled, even if it carries a skill id.
    const bool empty = skill.unlock && skill.skillId == 0;
    const bool filled = skill.unlock && skill.skillId != 0;
    ShowOnly(LockObgs, !skill.unlock);
    ShowOnly(UnLockEmptyObgs, empty);
    ShowOnly(UnlockWithSkillObgs, filled);
    if (!skill.unlock) {
        // The awakening slot is told by the cell's own Pos, not by the slot's data, so the cell
        // must have the right Pos before it is shown.
        NameTxx->SetText(Localized(
            Pos == Hero::AwakenSkillPos ? Texts::SkillAwakenSlotLocked : Texts::SkillSlotLocked,
            skill.unlockStar));
        if (DesTxt) {
            DesTxt->SetText(Localized(Texts::SkillSlotLockedDesc, skill.unlockStar));
        }
    } else if (empty) {
        NameTxx->SetText(Localized(Texts::SkillSlotEmpty));
        if (DesTxt) {
            DesTxt->SetText(Localized(Texts::SkillSlotEmptyDesc));
        }
    } else if (const Ref<SkillConifgDefine> row = ToSkillConfig.Find(skill.skillId)) {
        const int heroId = hero->Id();
        // Only the slot at position 0, the main skill, has its level added to the name.
        ShowRow(row, hero->staticData(), UIUtils::GetHeroPropById(StrengthKey, heroId, true),
                UIUtils::GetHeroPropById(IntellectKey, heroId, true), skill.pos == 0);
    }
    // The two signs exclude each other, so they are switched only when the cell has both.
    if (ActiveSkillSimbol && PassiveSkillSimbol) {
        ActiveSkillSimbol->SetActive(skill.pos == 0);
        PassiveSkillSimbol->SetActive(skill.pos != 0);
    }
}

// The order is strength, then intellect; both go into the description only. A cell without DesTxt
// shows just the icon and the name.
void Hero2SigleSkill::ShowRow(const Ref<SkillConifgDefine>& row, const Ref<HeroDefine>& hero,
                              float wuli, float zhili, bool withLevel) {
    SkillImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->icon));
    std::string name = LanguageManager::ToLanguage(row->skillnameId);
    if (withLevel) {
        name += Localized(Texts::SkillLevelSuffix, row->skilllevel);
    }
    NameTxx->SetText(name);
    if (DesTxt) {
        DesTxt->SetText(UIUtils::GetSkillDes(row, hero, wuli, zhili));
    }
}

void Hero2SigleSkill::ShowMainSkill(const Ref<HeroDefine>& hero, int skillLv) {
    // The hero's row names one skill of the group; the group id then leads to the row at the
    // wanted level. If the skill is of group 20 and skillLv is 3, the row shown is level 3 of
    // group 20.
    const Ref<SkillConifgDefine> main = hero->skill > 0 ? ToSkillConfig(hero->skill) : nullptr;
    const Ref<SkillConifgDefine> row =
        main ? GetSkillDefineByGroupIdAndLv(main->groupid, skillLv) : nullptr;
    if (!row) {
        // A hero without a main skill, or without that level of it, shows an empty cell.
        NameTxx->SetText("");
        if (DesTxt) {
            DesTxt->SetText("");
        }
        return;
    }
    ShowRow(row, hero, UIUtils::GetHeroPropById(StrengthKey, hero->id, true),
            UIUtils::GetHeroPropById(IntellectKey, hero->id, true), false);
}

void Hero2SigleSkill::ShowMainSkillProp(const Ref<HeroDefine>& hero, int skillId, float zl,
                                        float wl) {
    // The two values change places here: this method takes intellect (zl) before strength (wl),
    // while ShowRow wants strength first.
    ShowRow(ToSkillConfig(skillId), hero, wl, zl, false);
}

void Hero2SigleSkill::OnClicked() {
    if (OnSkillClicked) {
        OnSkillClicked(Pos);
    }
}

void Hero2SigleSkill::OnDisable() {
    // The effect node keeps its own active flag, so without this it would show again as soon as
    // the cell is enabled.
    if (effectObj) {
        effectObj->SetActive(false);
    }
}

Ref<SkillConifgDefine> Hero2SigleSkill::GetBaseSkillBySkillId(int skillId) {
    // The given skill serves only to find its group. For a skill at level 5 of group 20 the result
    // is the row of group 20 with level 1.
    const int group = ToSkillConfig(skillId)->groupid;
    return TabtoyLoader::Config().SkillConifg.Find([&](const Ref<SkillConifgDefine>& row) {
        return row->groupid == group && row->skilllevel == 1;
    });
}

// --- the tab -----------------------------------------------------------------------------------

void Hero2SkillView::Show(const Ref<Hero>& hero) {
    if (!hero) {
        return;
    }
    // Each Show starts again at the main skill, so a Refresh after a hero change also drops the
    // player's selection.
    SelectedPos = 0;
    _hero = hero;
    // All cells are hidden first, so those beyond the hero's slots stay hidden: with five cells
    // and three slots, cells 3 and 4 remain off.
    for (const Handle<Hero2SigleSkill>& cell : HeroSkills) {
        cell->SetActive(false);
    }
    for (int i = 0; i < hero->skillList.Count() && i < HeroSkills.Count(); ++i) {
        const Handle<Hero2SigleSkill>& cell = HeroSkills[i];
        cell->OnSkillClicked = {this, &Hero2SkillView::SkillClicked};
        cell->SetActive(true);
        cell->Show(hero->skillList[i], hero);
        cell->SelsectImg->SetActive(i == SelectedPos);
    }
    SkillClicked(SelectedPos);
}

void Hero2SkillView::Refresh() { Show(_hero); }

void Hero2SkillView::SkillClicked(int pos) {
    if (!_hero || !_hero->skillList.HasIndex(pos)) {
        return;
    }
    const Hero::Skill& slot = _hero->skillList[pos];
    // A locked or empty slot returns before SelectedPos changes, so the detail cell and the
    // selection mark stay on the last filled slot.
    if (!slot.unlock) {
        UIUtils::SimpleTips(Localized(Texts::SkillSlotStillLocked));
        return;
    }
    if (slot.skillId == 0) {
        OnSkillHubBtn();
        return;
    }
    SelectedPos = pos;
    inShowSkill->Show(slot, _hero);
    // The part for the main skill and the part for the others replace each other according to the
    // position.
    MainSkillObj->SetActive(pos == 0);
    NotMainSkillObj->SetActive(pos != 0);
    for (int i = 0; i < _hero->skillList.Count() && i < HeroSkills.Count(); ++i) {
        HeroSkills[i]->SelsectImg->SetActive(i == SelectedPos);
    }
}

void Hero2SkillView::OnSkillHubBtn() {
    if (!_hero) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<SkillOperationWindow>(Unmasked)) {
        window->Show(_hero->Id());
    }
}

void Hero2SkillView::OnLvUpButtonClicked() {
    if (!_hero) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<HeroSkillUpWindow>(PopUp)) {
        window->Show(_hero, false);
    }
}

}  // namespace r47
