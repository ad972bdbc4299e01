// The skill tab of the hero window, and its slot cells: the main skill, the passive slots that the
// stars open and the awakening slot. What other screens ask of them: the first level of a skill's
// group.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "engine/scene/component.h"
#include "game/common/heroes/hero.h"

namespace r47 {

class Image;
class Label;

class Hero2SigleSkill : public Component {
public:
    // The slot that the cell stands for, and reports when tapped.
    int Pos = 0;
    Handle<Image> SkillImg;
    Handle<Label> NameTxx;
    Handle<Label> DesTxt;
    List<Handle<Node>> LockObgs;
    List<Handle<Node>> UnLockEmptyObgs;
    List<Handle<Node>> UnlockWithSkillObgs;
    Handle<Node> SelsectImg;
    Handle<Node> ActiveSkillSimbol;
    Handle<Node> PassiveSkillSimbol;
    Handle<Node> effectObj;
    Action<int> OnSkillClicked;

    void Show(const Hero::Skill& skill, const Ref<Hero>& hero);
    // The hero's main skill at a level of its group, which must exist.
    void ShowMainSkill(const Ref<HeroDefine>& hero, int skillLv);
    void ShowMainSkillProp(const Ref<HeroDefine>& hero, int skillId, float zl, float wl);
    void OnClicked();
    void OnLongPress() {}

    // Null when the group has no first level. The id must have a row.
    static Ref<SkillConifgDefine> GetBaseSkillBySkillId(int skillId);

protected:
    void OnDisable() override;

private:
    void ShowRow(const Ref<SkillConifgDefine>& row, const Ref<HeroDefine>& hero, float wuli,
                 float zhili, bool withLevel);

    Hero::Skill _skill;
    Ref<Hero> _hero;
};

class Hero2SkillView : public Component {
public:
    // One for each slot a hero may have, in position order.
    List<Handle<Hero2SigleSkill>> HeroSkills;
    Handle<Hero2SigleSkill> inShowSkill;
    Handle<Node> MainSkillObj;
    Handle<Node> NotMainSkillObj;
    int SelectedPos = 0;

    void Show(const Ref<Hero>& hero);
    void Refresh();
    void OnHeroChange(const Ref<Hero>&) { Refresh(); }
    void SkillClicked(int pos);
    void OnSkillHubBtn();
    void OnLvUpButtonClicked();

private:
    Ref<Hero> _hero;
};

}  // namespace r47
