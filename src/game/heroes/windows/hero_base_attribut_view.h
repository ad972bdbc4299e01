// The attributes tab for a hero of the table: name, kind, aptitudes, the radar chart, loyalty and
// the main skill. Given an owned hero it also shows his state, level, stars and the actions that
// his state allows.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/heroes/windows/hero2_window.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class DimensionPropsPanel;
class EquipAttrNameAndNum;
class Hero2SigleSkill;
class HeroLoyalPanel;
class Image;
class Label;
class Slider;

class HeroBaseAttributView : public Component {
public:
    Handle<Label> NameTxt;
    Handle<Image> heroTypeIcon;
    Handle<Label> heroDistanceTypeText;
    Handle<Label> vSolder1;
    Handle<Label> vSolder2;
    Handle<Label> vSolder3;
    Handle<Label> vSolder4;
    Handle<Label> vSolder5;
    List<Handle<Node>> Stars;
    Handle<Label> LvTxt;
    Handle<Slider> LvSlider;
    Handle<Label> LvSliderTxt;
    Handle<Label> LoyalTxt;
    Handle<Slider> LoyalSlider;
    Handle<Label> StateText;
    Handle<Node> LvRedPoint;
    // After each Show one of these two lists is active and the other is not, depending on whether
    // the hero is owned.
    List<Handle<Node>> HaveHeroShowObjs;
    List<Handle<Node>> NotHaveHeroShowObjs;
    List<Hero2WindowObjBindState> Hero2WindowObjBindStates;
    // May be null; HeroStateAndStateNames then gives an empty list, so callers need no test of
    // their own.
    Ref<HeroStateAndObjectsToShowProfile> HeroStateAndStateNameProfile;
    Handle<DimensionPropsPanel> dimensionPropsPanel;
    Handle<Hero2SigleSkill> Skill;
    // The type is qualified because the member bears the same name and hides it inside the class.
    Handle<r47::HeroLoyalPanel> HeroLoyalPanel;
    Handle<EquipAttrNameAndNum> baseAttrMod;
    Handle<EquipAttrNameAndNum> fightAttrMod;

    // Set by Show for a hero in the timed state; while it is false the per-frame UpdateTime
    // returns at once.
    bool isTimeShow = false;

    // The hero may be null for one not owned, but heroDef must not be, as it is read without a
    // test.
    void Show(const Ref<Hero>& hero, const Ref<HeroDefine>& heroDef);
    void Refresh();
    void OnItemChange();
    // The table row is kept, so a later Refresh draws the same hero as one not owned.
    void Reset() { _hero = nullptr; }
    void UpdateTime();
    void AdapterUiObjects(const Ref<Hero>& hero);
    void ShowBaseAttri(const Ref<Hero>& h);
    void SHowFightAtti(const Ref<Hero>& h);
    const List<HeroStateAndStateName>& HeroStateAndStateNames() const;

    void OnloyatyAddButtonClick();
    void OnLvUpBtnClick();
    void OnMoreBtnClick();
    void OnHeroRansomButtonClicked();
    void OnAttakButtonClicked(const std::string& type);
    void OnHeroRebirthClicked();
    void OnHeroSaveClicked();
    void SendRansonMes();

    const Ref<Hero>& hero() const { return _hero; }
    const Ref<HeroDefine>& heroDef() const { return _heroDef; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Ref<Hero> _hero;
    Ref<HeroDefine> _heroDef;
    // Whole seconds left, or -1 once the time is over.
    BindableProperty<int> _waidiTineCountDown;
    // The bracketed state name without the time.
    std::string stateLine_;
    std::optional<GamePool<EquipAttrNameAndNum>> baseAttrPool;
    std::optional<GamePool<EquipAttrNameAndNum>> fightAttrPool;
};

}  // namespace r47
