// Raising a hero's main skill: the skill now and at the next level, what a level costs, and what a
// level-up as far as the bag pays would cost; never beyond the hero's own level.
#pragma once

#include "config/table_lists.h"
#include "game/common/heroes/hero.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class ImageAndText;
class Label;

class HeroSkillUpWindow : public WindowBase {
public:
    // The level reached, -1 for none, and the summed cost by item in the order first met.
    struct OneKeyCost {
        int level = -1;
        List<IntPair> items;
    };

    List<Handle<ImageAndText>> lvUpCostItems;
    List<Handle<ImageAndText>> oneKeyLvUpCostItems;
    Handle<Image> skillIcon1;
    Handle<Label> name1;
    Handle<Label> des1;
    Handle<Image> skillIcon2;
    Handle<Label> name2;
    Handle<Label> des2;
    List<Handle<Node>> canLvUpObj;
    List<Handle<Node>> heroLevelMaxShowObj;
    List<Handle<Node>> maxShowObj;
    Handle<Node> skillParticular;
    Handle<Node> maskObj;

    // Closes instead when the skill cannot rise; a refresh does so without a word.
    void Show(const Ref<Hero>& hero, bool isRefresh);
    // The levels from `startLevel` that the bag pays for, one after another, up to `maxLevel`.
    static OneKeyCost GetOneKeyUpCost(const Ref<SkillConifgDefine>& skill, int startLevel,
                                      int maxLevel);
    void OnLevelUpClick() { Up(false); }
    void OnOneKeyLevelUpClick() { Up(true); }
    void Up(bool isOneKey);
    Task<> UpSkill();
    Task<> OneKeyUp();
    void OnSucUp();
    bool skillUpItemEnouph() const { return _skillUpItemEnouph; }
    const std::optional<OneKeyCost>& oneKeyUpItemNeed() const { return _oneKeyUpItemNeed; }

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void OnItemChange() { Show(_hero, true); }
    void OnHeroChange(const Ref<Hero>& changed);
    // Sends the level-up, one level or as many as the items allow, and shows its end.
    Task<> Raise(bool oneKey);

    Ref<Hero> _hero;
    bool _skillUpItemEnouph = false;
    std::optional<OneKeyCost> _oneKeyUpItemNeed;
};

}  // namespace r47
