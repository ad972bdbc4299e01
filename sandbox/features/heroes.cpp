/*
 * Builds the heroes a session starts with and answers requests about one hero and about god stars.
 * The sample account gets the table below, any other account a single hero at level 1; MakeHero
 * turns each entry into a wire record, with PropsOf working out the attributes. The records live
 * in the session's Heroes state, where handlers look them up by id and send them through PushHero.
 * A god star puts a new record in the old one's place in that list.
 */
#include "sandbox/features/heroes.h"

#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "sandbox/features/goods.h"

namespace r47::sandbox {
namespace {

using wire::HeroState;
using wire::propKey;

// The few values that differ between sample heroes; the rest of a record comes from the hero's
// table row or follows from these.
struct Sample {
    int heroId;
    int level;
    int star;
    HeroState state;
    float loyalty;
};

constexpr Sample DemoHeroes[] = {
    {1003, 32, 3, HeroState::Idle, 92},     {1004, 28, 2, HeroState::Idle, 80},
    {1005, 30, 2, HeroState::Dispatch, 75}, {1006, 18, 1, HeroState::Idle, 64},
    {1007, 12, 1, HeroState::Visiting, 58}, {1008, 20, 2, HeroState::Idle, 40},
    {1010, 9, 0, HeroState::Idle, 70},      {1012, 5, 0, HeroState::Captured, 30},
};

// The attributes grow with the level as the row says; power follows from them.
List<Ref<wire::Propertys>> PropsOf(const Ref<HeroDefine>& row, int level, float loyalty) {
    using ParseExcelStringTool::ParseAttrToNewDic;
    const Dict<int, float> base = ParseAttrToNewDic<int>(row->props, "Hero.props");
    const Dict<int, float> growth = ParseAttrToNewDic<int>(row->propsUp, "Hero.propsUp");
    List<Ref<wire::Propertys>> props;
    float power = 0;
    for (const auto& [key, value] : base) {
        // The table gives the value at level 1, so growth counts the levels gained since. A base
        // of 80 growing by 2 gives 80 + 2 * 31 = 142 at level 32. An attribute without growth
        // stays at its base.
        const float now = value + growth.GetOr(key) * static_cast<float>(level - 1);
        props.Add(Share(wire::Propertys{.key = key, .value = now}));
        power += now * TabtoyLoaderExtension::ToPropertyDefine(key)->combatRatio;
    }
    const auto add = [&](propKey key, float value) {
        props.Add(Share(wire::Propertys{.key = static_cast<int>(key), .value = value}));
    };
    const Ref<HeroExpDefine> exp = TabtoyLoaderExtension::ToHeroExpDefine(level);
    // MakeHero repeats this sum for the record's troop field, and the two must agree: level 32
    // gives 1780 in both.
    add(propKey::Troops, static_cast<float>(500 + 40 * level));
    add(propKey::Loyalty, loyalty);
    add(propKey::CombatPower, std::floor(power));
    add(propKey::CurrExp, 0);
    // Where the table has no experience row for the level, the next step is sent as 0.
    add(propKey::NextExp, exp ? static_cast<float>(exp->parmB + exp->baseExp * row->expRate) : 0);
    return props;
}

Ref<wire::HeroInfoOne> MakeHero(const Sample& sample) {
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(sample.heroId);
    List<Ref<wire::HeroSkill>> skills = {Share(wire::HeroSkill{.pos = 0, .skillId = row->skill})};
    // Slot 0 holds the main skill from the hero's row; the first star adds a second skill in slot
    // 1.
    if (sample.star >= 1) {
        skills.Add(Share(wire::HeroSkill{.pos = 1, .skillId = 39001}));
    }
    return Share(wire::HeroInfoOne{.heroId = sample.heroId,
                                   .level = sample.level,
                                   .star = sample.star,
                                   .troop = 500 + 40 * sample.level,
                                   .state = sample.state,
                                   .props = PropsOf(row, sample.level, sample.loyalty),
                                   .skills = skills,
                                   .buildType = sample.state == HeroState::Dispatch ? 1003 : 0});
}

}  // namespace

Heroes::Heroes(const Account& account) {
    if (account.IsDemo()) {
        for (const Sample& sample : DemoHeroes) {
            owned.Add(MakeHero(sample));
        }
    } else {
        owned.Add(MakeHero({1010, 1, 0, HeroState::Idle, 60}));
    }
}

Ref<wire::HeroInfoOne> Heroes::Find(int heroId) const {
    return owned.Find([&](const Ref<wire::HeroInfoOne>& hero) { return hero->heroId == heroId; });
}

void PushHero(Session& session, const Ref<wire::HeroInfoOne>& hero) {
    session.Push(wire::SC_HeroInfoOne{.heroInfoOne = hero});
}

R47_SANDBOX_ON_ENTER(30) {
    session.Push(wire::SC_HerosInfo{.props = session.State<Heroes>().owned});
}

// A hero the lord does not own gets no answer at all, not even a refusal.
R47_SANDBOX_ANSWER(CS_HeroInfoOne) {
    if (const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId)) {
        PushHero(session, hero);
    }
}

R47_SANDBOX_ANSWER(CS_HeroGodStarUp) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    // The row sought is that of the next god star, and its cost is what gets paid. Past the last
    // star in the table there is none, and the request is refused.
    const Ref<HeroStarGodDefine> row =
        hero ? TabtoyLoader::Config().HeroStarGod.Find([&](const Ref<HeroStarGodDefine>& entry) {
            return entry->heroId == hero->heroId && entry->star == hero->godStar + 1;
        })
             : nullptr;
    // Spend stands last because it takes the goods; the missing row and the level are ruled out
    // before anything is paid.
    if (!row || hero->level < row->needLv ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->consume))) {
        session.ReplyState(Refused);
        return;
    }
    // A record is replaced, never changed: the client's snapshots keep the old one.
    const Ref<wire::HeroInfoOne> awakened = Share(*hero);
    awakened->godStar += 1;
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    // The list is held by reference and searched for the old record, so the new one takes over its
    // position.
    owned[owned.IndexOf(hero)] = awakened;
    PushHero(session, awakened);
    session.ReplyState();
}

}  // namespace r47::sandbox
