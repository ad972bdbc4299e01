// One hero: its table row joined with the server's record, and what the hero screens derive from
// them. The server owns attributes, power and loyalty; the checks only decide what is offered.
#pragma once

#include "base/base.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "net/wire/heroes.h"

namespace r47 {

class ItemBase;
class Sprite;

class Hero : public Object {
public:
    struct Skill {
        int pos = 0;
        bool unlock = false;
        // Zero for an empty slot.
        int skillId = 0;
        int unlockStar = 0;
    };

    // The slot that awakening opens.
    static constexpr int AwakenSkillPos = 5;

    Hero() = default;
    explicit Hero(const Ref<wire::HeroInfoOne>& data);

    // Takes the record as it is, never merging into the one before: a snapshot made over the old
    // record keeps its values. Only records of this hero may be given.
    void Set(const Ref<wire::HeroInfoOne>& data);

    const Ref<wire::HeroInfoOne>& dynamicData() const { return dynamicData_; }
    // Looked up on first need and kept; null while there is no record.
    const Ref<HeroDefine>& staticData();
    int Id();
    std::string NameWithColor();
    Ref<Sprite> HeadSprite();
    Ref<Sprite> LongHeadSprite();

    // Kept by the drill ground's list alone; the record's state is another matter.
    wire::HeroState StatusType() const { return statusType_; }
    void SetStatusType(wire::HeroState state) { statusType_ = state; }

    bool isMaxLoyal() const;
    bool isMaxLevel() const;
    bool isMaxStar();

    // Rounded down; zero for an attribute that is not there.
    int GetCurrAttrVal(wire::propKey type) const;
    int GetBaseAttrVal(wire::propKey type) const;

    // The highest level of any hero, and the loyalty ceiling.
    static int MaxLevel();
    static int MaxLoyal();
    // What a hero may reach at the lord's present level.
    static int ToCanLevelUpMaxLevel();

    float HeroUpLevelExp(int level);
    static float HeroLevelAndExp(int level, const Ref<HeroDefine>& heroDef);
    // What is still to be earned, with `currExp` earned in `currlevel` already.
    float ToTargetLevelNeedExp(int currlevel, int target, float currExp);
    // The level that `addExp` more brings, never above ToCanLevelUpMaxLevel.
    int HeroUpLevelToLevel(int currlevel, float currExp, float addExp);
    int HeroUpLevelToTargetLevelNeedItemNum(int currlevel, int target, float currExp,
                                            float oneItemExp);
    // The fewest items that fill loyalty up, one more than `useNum` when even those fall short.
    static int HeroAddLoyalGetMaxNum(float curr, int useNum, float oneItemExp);

    bool IsRansom() const;
    // 0 outside an army, 1 with its regular army idle at home, 2 with the army out.
    int IsInWar();
    bool CanExpUp();
    bool CanStar();
    bool canAwaken();
    bool canTrials();
    bool CanUpgradeSkill();
    // Item id and count of raising the skill a level. Empty for a skill at its last level; a
    // malformed entry throws.
    static List<IntPair> GetSkillUpCostList(const Ref<SkillConifgDefine>& skill);
    // The body positions that could be filled from the bag.
    List<int> CanDress();
    bool CanFumo();
    bool CanStrenthUp();
    bool CanGem();
    // Whether the hero needs the player's attention.
    bool IsNew();
    // The points assigned, and those that the present star grants.
    IntPair GetAddPoints();
    // The hero's exclusive weapon, if the bag holds it.
    Ref<ItemBase> DressShenbing();

    static Ref<Sprite> GetHeroTypeSprite(const Ref<HeroDefine>& heroDef);
    static std::string GetHeroTypeString(const Ref<HeroDefine>& heroDef);

    Dict<wire::propKey, float> baseAttrProps;
    Dict<wire::propKey, float> currAttrProps;
    List<Skill> skillList;
    // In seconds, by UTC.
    double LastRefreshTime = 0;

private:
    void GetPassivitySkills();
    // The consume pairs of the star-god row of a god star; null without such a row.
    Ref<HeroStarGodDefine> StarGodRow(int star) const;
    bool HasAll(const List<IntPair>& costs) const;

    wire::HeroState statusType_ = wire::HeroState::Idle;
    Ref<wire::HeroInfoOne> dynamicData_;
    Ref<HeroDefine> staticData_;
    bool hasBaseAttr_ = false;
};

}  // namespace r47
