// The player's heroes for one login: one Hero each, updated in place by the server's pushes and
// kept in display order, with the questions that other features ask about them.
#pragma once

#include "app/base_manager.h"
#include "engine/assets/asset.h"
#include "engine/math/math.h"
#include "game/common/heroes/hero.h"

namespace r47 {

namespace wire {
struct SC_HerosInfo;
struct SC_HeroInfoOne;
}  // namespace wire

// The right-hand views of the hero window.
enum class RightViewEnum { Attri, Skill, Star, Equip, jiban, treasure, Awaken, Trials };

struct HeroTypeData {
    // Named for the officer, general, extra and unowned types alone.
    static HeroTypeData GetHeroType(int type);

    wire::HeroType heroType = {};
    std::optional<std::string> HeroTypeName;
};

// How the screens name a hero's state.
struct HeroStateAndStateName {
    wire::HeroState State = {};
    std::string StateName;
    r47::Color Color;
    int StateNameId = 0;
};

// The state names and colours of the hero screens, one for each state.
class HeroStateAndObjectsToShowProfile : public Asset {
public:
    List<HeroStateAndStateName> HeroStateAndObjects;
};

// One criterion of the heroes overview: an attribute key, or -1 for the level.
struct HeroPropertySortData {
    int Id = 0;
    // 1 or -1.
    int Vector = 1;
    int Wight = 0;
    std::string Name;
};

class HeroTrainManager : public BaseManager {
public:
    // What the popup after a level-up shows: the change of each main attribute, and of power.
    struct PowerChange {
        List<Vec2<int, std::string>> props;
        int deltPower = 0;
    };

    Ref<Hero> GetHeroById(int heroId) const;
    bool HasHero() const { return !heroList.IsEmpty(); }
    HashSet<int> GetAllNewHero() const;

    bool IsNewInHero() const;
    bool HasHeroCanStar() const;
    bool HasHeroCanDress() const;

    // Whether the hero may level, rise a star, learn skills, raise loyalty or awaken now.
    static bool CanHeroGrow(Hero& hero);
    static bool CanEquipGrow(Hero& hero) { return CanHeroGrow(hero); }
    // Whether the hero may put on or take off equipment now.
    static bool CanDress(Hero& hero);

    static int GetBaseAttrVal(const Ref<HeroDefine>& hero, wire::propKey type);
    // An owned hero's own map; a new one from the row for a hero that the player lacks.
    static Dict<wire::propKey, float> GetAllAttrVal(const Ref<HeroDefine>& heroDef, Hero* hero);
    static int GetFight(const Ref<HeroDefine>& heroDef, Hero* hero);

    int startLvupHeroId() const { return startLvupHeroId_; }
    // Takes a copy of the hero's record as it stands, to compare once the level-up is answered.
    void SetStartLvupHeroId(int heroId);
    // Shows the change when the pending hero's level rose, and forgets the hero; gives what it
    // showed.
    std::optional<PowerChange> TryShowHeroLvAttriPanale(int heroId);

    // True once the server accepts.
    Task<bool> Send_CS_HeroGodStarUp(int heroId);

    // The requests of the heroes' screens. A yes is the server's to a request of that kind; what
    // became of the hero comes with its push.
    static void AskHero(int heroId);
    static Task<bool> UpLevel(int heroId, std::int64_t itemId, int count);
    static Task<bool> UpStar(int heroId);
    static Task<bool> LearnSkill(int heroId, std::int64_t bookId);
    // Two books into a higher one; none unless the server made it.
    static Task<Ref<wire::SC_HeroSkillUp>> MergeSkills(std::int64_t firstBookId,
                                                       std::int64_t secondBookId);
    // Every skill a level, or each skill as far as the books allow.
    static Task<bool> UpSkills(int heroId, bool oneKey);
    // The loyalty items, none chosen letting the server choose; or as much as gold buys.
    static Task<bool> UseLoyaltyItem(int heroId, int itemId, int count);
    static Task<bool> BuyLoyalty(int heroId);
    // What a reset, or a reset of the awakening, would give back; and the reset itself.
    static Task<Ref<wire::SC_HeroRsestView>> AskResetPreview(int heroId, bool awakening);
    static Task<bool> Reset(int heroId, bool awakening);
    // Brings a hero back to its first state; the server pushes what it became.
    static void Rebirth(int heroId);
    // A captured hero: his ransom, or an army sent to free him.
    static void PayRansom(int heroId);
    static Task<bool> Revenge(int heroId, int armyId);

    Event<RightViewEnum> action_jumptab;
    Event<Ref<Hero>> oneHeroEvent;
    // In display order: higher grade first, then higher power, then lower id.
    List<Ref<Hero>> heroList;
    int startLvupHeroLv = 0;
    Ref<wire::HeroInfoOne> startLvupHeroData;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnGameDocInit() override;

    void SC_HeroesInfo_Listen(const Ref<wire::SC_HerosInfo>& data);
    void SC_HeroInfoOne_Listen(const Ref<wire::SC_HeroInfoOne>& data);
    Ref<Hero> Take(const Ref<wire::HeroInfoOne>& record);
    void SortHeroList();

    int startLvupHeroId_ = -1;
};

}  // namespace r47
