/*
 * Keeps the lord's heroes and answers for their growth, recruitment, handbook, banquet and god
 * stars. MakeHero and PropsOf build a record from the hero's table row; the records sit in the
 * session's Heroes state. A change of level, star or god star makes a copy, puts it in the old
 * record's place and pushes it, so a handler must fetch the hero again after such a change. Rolls,
 * handbook claims and banquet guests each have a session state of their own. New recruits from a
 * roll or the banquet come from NewHero and are added to the same list.
 */
#include "sandbox/features/heroes/heroes.h"

#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/items/items.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/spring/spring.h"

namespace r47::sandbox {
namespace {

using wire::HeroState;
using wire::propKey;

struct Sample {
    int heroId;
    int level;
    int star;
    HeroState state;
    float loyalty;
    // The default lets sample rows and NewHero leave the god star out.
    int godStar = 0;
};

// Zhang Fei has all five stars and his first god star, and awakens further.
constexpr Sample DemoHeroes[] = {
    {1003, 32, 3, HeroState::Idle, 92},     {1004, 28, 5, HeroState::Idle, 80, 1},
    {1005, 30, 2, HeroState::Dispatch, 75}, {1006, 18, 1, HeroState::Idle, 64},
    {1007, 12, 1, HeroState::Visiting, 58}, {1008, 20, 2, HeroState::Idle, 40},
    {1010, 9, 0, HeroState::Idle, 70},      {1012, 5, 0, HeroState::Captured, 30},
    {1011, 14, 1, HeroState::Exile, 50},
};

// How long the exiled hero still waits to come back by himself.
constexpr int ExileSeconds = 5 * 3600 + 1200;

// The attributes grow with the level as the row says; power follows from them.
List<Ref<wire::Propertys>> PropsOf(const Ref<HeroDefine>& row, int level, float loyalty) {
    using ParseExcelStringTool::ParseAttrToNewDic;
    const Dict<int, float> base = ParseAttrToNewDic<int>(row->props, "Hero.props");
    const Dict<int, float> growth = ParseAttrToNewDic<int>(row->propsUp, "Hero.propsUp");
    List<Ref<wire::Propertys>> props;
    // The floored base attributes, kept for the fighting attributes worked out below. The values
    // sent and the power use the unrounded numbers.
    Dict<int, float> current;
    float power = 0;
    for (const auto& [key, value] : base) {
        // The table gives the value at level 1, so a base of 60 growing by 1.5 is 60 + 1.5 * 20 =
        // 90 at level 21.
        const float now = value + growth.GetOr(key) * static_cast<float>(level - 1);
        props.Add(Share(wire::Propertys{.key = key, .value = now}));
        current.Set(key, std::floor(now));
        power += now * TabtoyLoaderExtension::ToPropertyDefine(key)->combatRatio;
    }
    const auto add = [&](propKey key, float value) {
        props.Add(Share(wire::Propertys{.key = static_cast<int>(key), .value = value}));
    };
    // The fighting attributes follow from the five and the level: the blows from strength and
    // intellect, the guard from physique and endurance, a warrior's more than a ranger's.
    const auto of = [&](propKey key) { return current.GetOr(static_cast<int>(key)); };
    const float levels = static_cast<float>(level);
    // Type 2 alone takes the other set of factors; every other value counts as a warrior.
    const bool warrior = row->leixing != 2;
    // A warrior with strength 100 at level 10 gets 100 * 2 + 10 * 3 = 230. An attribute absent
    // from the hero's row counts as 0, which leaves just the part from the level.
    add(propKey::Attack, std::floor(of(propKey::Strength) * (warrior ? 2.0F : 1.2F) + levels * 3));
    add(propKey::MagicAttack,
        std::floor(of(propKey::Intellect) * (warrior ? 1.2F : 2.0F) + levels * 3));
    add(propKey::Defense, std::floor(of(propKey::Physical) * 1.5F + levels * 2));
    add(propKey::MagicResistance, std::floor(of(propKey::Endurance) * 1.5F + levels * 2));
    add(propKey::Crit, 150);
    // These small rates are rounded down after the sum: intellect 90 gives 5 + 4.5, sent as 9.
    add(propKey::Critical, std::floor(5 + of(propKey::Intellect) / 20));
    add(propKey::CriticalBreak, std::floor(3 + of(propKey::Endurance) / 25));
    add(propKey::Block, std::floor(2 + of(propKey::Physical) / 30));
    add(propKey::AttackSpeed, warrior ? 100 : 90);
    const Ref<HeroExpDefine> exp = TabtoyLoaderExtension::ToHeroExpDefine(level);
    // The troop fields set in MakeHero and Grown use the same sum and have to change with it.
    add(propKey::Troops, static_cast<float>(500 + 40 * level));
    add(propKey::Loyalty, loyalty);
    // Power was summed over the row's own attributes in the loop above, so the fighting attributes
    // derived from them add nothing to it.
    add(propKey::CombatPower, std::floor(power));
    // Experience starts at 0 here. Grown, which calls this for a hero who may have some, writes
    // the real amount in afterwards.
    add(propKey::CurrExp, 0);
    add(propKey::NextExp, exp ? static_cast<float>(exp->parmB + exp->baseExp * row->expRate) : 0);
    return props;
}

// The state decides two extra fields: an exiled hero carries the data of his captor with the time
// left, and a dispatched one carries a building type. The hero needs a row in the table, as his
// main skill and attributes are read from it.
Ref<wire::HeroInfoOne> MakeHero(const Sample& sample) {
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(sample.heroId);
    List<Ref<wire::HeroSkill>> skills = {Share(wire::HeroSkill{.pos = 0, .skillId = row->skill})};
    if (sample.star >= 1) {
        skills.Add(Share(wire::HeroSkill{.pos = 1, .skillId = 39001}));
    }
    return Share(wire::HeroInfoOne{
        .heroId = sample.heroId,
        .level = sample.level,
        .star = sample.star,
        .troop = 500 + 40 * sample.level,
        .state = sample.state,
        .props = PropsOf(row, sample.level, sample.loyalty),
        .skills = skills,
        .enemyData = sample.state == HeroState::Exile
                         ? Share(wire::HeroEnemyData{.name = "Wu", .backTime = ExileSeconds})
                         : nullptr,
        .buildType = sample.state == HeroState::Dispatch ? 1003 : 0,
        .godStar = sample.godStar});
}

}  // namespace

Heroes::Heroes(const Account& account) {
    if (account.IsDemo()) {
        for (const Sample& sample : DemoHeroes) {
            owned.Add(MakeHero(sample));
        }
    } else {
        owned.Add(NewHero(1010));
    }
}

// Gives a hero at level 1 without stars, idle and with loyalty 60. The record is not yet the
// lord's: the caller adds it to the owned list and pushes it.
Ref<wire::HeroInfoOne> NewHero(int heroId) { return MakeHero({heroId, 1, 0, HeroState::Idle, 60}); }

// Gives null for a hero the lord does not own, and callers test for that. The record is the one in
// the list, not a copy.
Ref<wire::HeroInfoOne> Heroes::Find(int heroId) const {
    return owned.Find([&](const Ref<wire::HeroInfoOne>& hero) { return hero->heroId == heroId; });
}

void PushHero(Session& session, const Ref<wire::HeroInfoOne>& hero) {
    session.Push(wire::SC_HeroInfoOne{.heroInfoOne = hero});
}

namespace {

// A copy with the level and star changed, its attributes and power worked out anew.
Ref<wire::HeroInfoOne> Grown(const Ref<wire::HeroInfoOne>& hero, int level, int star, float exp) {
    const Ref<wire::HeroInfoOne> grown = Share(*hero);
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(hero->heroId);
    // Loyalty lives among the attributes, which are about to be rebuilt, so it is read from the
    // old record first. The table could not supply it.
    const Ref<wire::Propertys> loyalty = hero->props.Find([](const Ref<wire::Propertys>& prop) {
        return prop->key == static_cast<int>(propKey::Loyalty);
    });
    grown->level = level;
    grown->star = star;
    grown->troop = 500 + 40 * level;
    // The attributes depend on level and loyalty alone, so a new star by itself leaves them as the
    // table gives them for that level.
    grown->props = PropsOf(row, level, loyalty ? loyalty->value : 0);
    for (const Ref<wire::Propertys>& prop : grown->props) {
        if (prop->key == static_cast<int>(propKey::CurrExp)) {
            prop->value = exp;
        }
    }
    return grown;
}

// Experience is kept as an attribute of the hero; a record without it counts as having none.
float ExpOf(const Ref<wire::HeroInfoOne>& hero) {
    const Ref<wire::Propertys> exp = hero->props.Find([](const Ref<wire::Propertys>& prop) {
        return prop->key == static_cast<int>(propKey::CurrExp);
    });
    return exp ? exp->value : 0;
}

void Replace(Session& session, const Ref<wire::HeroInfoOne>& old,
             const Ref<wire::HeroInfoOne>& now) {
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    // The old record must still be in the list, as it is found by looking for that very record.
    // One fetched before an earlier replacement will not do.
    owned[owned.IndexOf(old)] = now;
    PushHero(session, now);
}

}  // namespace

// The sample account's heroes come with what they grow on, once.
R47_SANDBOX_ON_ENTER(15) {
    Heroes& heroes = session.State<Heroes>();
    // The flag is kept with the heroes, so entering again in the same session does not fill the
    // bag twice.
    if (!session.account->IsDemo() || heroes.stocked) {
        return;
    }
    heroes.stocked = true;
    Bag& bag = session.State<Bag>();
    for (const auto& [modelId, count] : {std::pair{4501, 60},
                                         {4502, 40},
                                         {4503, 60},
                                         {4511, 30},
                                         {4512, 12},
                                         {4513, 3},
                                         {4521, 1},
                                         {4522, 1},
                                         {4531, 20},
                                         {4532, 6}}) {
        // The bag is keyed by uuid and the item repeats it as its id; both take the same fresh
        // number.
        const std::int64_t uuid = bag.nextUuid++;
        bag.items.Add(
            uuid, Share(wire::SC_ItemAddUpdate{.id = uuid, .modelId = modelId, .count = count}));
    }
}

namespace {

// Uses up to `count` of the stack, and gives how many it took.
int UseExperience(Session& session, const Ref<wire::HeroInfoOne>& hero, int modelId, int count) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(modelId);
    const int held = session.State<Bag>().Count(modelId);
    // Anything but an experience item, a count of zero or less, or an empty stack uses nothing,
    // and the caller sees 0.
    if (!item || item->kind != static_cast<int>(wire::ItemType::ItemHeroexp) || count <= 0 ||
        held <= 0) {
        return 0;
    }
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(hero->heroId);
    // The hero may pass the lord's level by the configured margin, but not his own maximum. With
    // the lord at 30, a margin of 5 and a maximum of 100, the cap is 35.
    const int cap = std::min(session.State<Lord>().profile.playerLevel +
                                 TabtoyLoader::GlobalConfig()->heroOverPlayerLevel,
                             row->maxLv);
    const float each = TryParseFloat(item->data).value_or(0);
    int level = hero->level;
    float exp = ExpOf(hero);
    int used = 0;
    // Items are used one at a time, so that none is taken once the cap is reached, however many
    // were offered.
    while (used < std::min(count, held) && level < cap) {
        exp += each;
        ++used;
        // One item can pay for several levels, and the price is read anew for each. If levels 1, 2
        // and 3 cost 100, 150 and 200, an item worth 300 lifts a fresh hero to level 3 and leaves
        // 50. A level without a price row ends the climb.
        for (Ref<HeroExpDefine> need = TabtoyLoaderExtension::ToHeroExpDefine(level);
             need && level < cap &&
             exp >= static_cast<float>(need->parmB + need->baseExp * row->expRate);
             need = TabtoyLoaderExtension::ToHeroExpDefine(level)) {
            exp -= static_cast<float>(need->parmB + need->baseExp * row->expRate);
            ++level;
        }
    }
    // The bag and the hero change once, after the count is known. Experience left over at the cap
    // is dropped, and below it is carried on.
    if (used > 0) {
        ChangeBag(session, modelId, -used);
        Replace(session, hero, Grown(hero, level, hero->star, level >= cap ? 0 : exp));
    }
    return used;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_HeroUpLv) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    int used = 0;
    // An item id of 0 asks the server to choose the items itself.
    if (hero && request.itemId != 0) {
        used = UseExperience(session, hero, static_cast<int>(request.itemId), request.itemNum);
    } else if (hero) {
        // The largest journals first, as far as they go.
        for (const int modelId : {4513, 4512, 4511}) {
            // The hero is fetched again for each kind of journal, because the round before may
            // have replaced his record. Working on the old one would lose the levels just gained
            // and fail to match the list.
            const Ref<wire::HeroInfoOne> now = session.State<Heroes>().Find(request.heroId);
            used += UseExperience(session, now, modelId, session.State<Bag>().Count(modelId));
        }
    }
    // One item used is enough for success, even if fewer were taken than asked for.
    session.ReplyState(used > 0 ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_HeroUpStar) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    const Ref<HeroDefine> row = hero ? TabtoyLoaderExtension::ToHeroDefine(hero->heroId) : nullptr;
    // The price of the next star stands in the row of the star the hero has now, so a hero with 2
    // stars pays by the row for 2.
    const Ref<HeroUpDefine> step =
        row ? TabtoyLoader::Config().HeroUp.Find([&](const Ref<HeroUpDefine>& entry) {
            return entry->id == hero->heroId && entry->star == hero->star;
        })
            : nullptr;
    // A step that was found implies that the hero and his row were too. Spend comes last, so a
    // hero at his last star pays nothing.
    if (!step || hero->star >= row->maxStar ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(step->consume))) {
        session.ReplyState(Refused);
        return;
    }
    // The present experience is passed on, since the rebuilt attributes would otherwise start
    // again from 0.
    const Ref<wire::HeroInfoOne> risen = Grown(hero, hero->level, hero->star + 1, ExpOf(hero));
    risen->skills = hero->skills;
    Replace(session, hero, risen);
    session.ReplyState();
}

namespace {

constexpr int RollAccepted = 2;
constexpr int RollRefused = 0;
// Eight hours in seconds, matching NowSeconds, with which the end of the wait is compared.
constexpr int FreeRollCooldown = 8 * 3600;
// The spring festival's limited recruitment, whose visits the festival counts.
constexpr int LimitedRollType = 3;

// What the server keeps of each roll type.
struct Rolls {
    struct State {
        int freeTime = 1;
        std::int64_t nextFreeAt = 0;
        // Counts every roll of this type, single or within a ten. It chooses the next reward and
        // also drives the countdown shown to the player.
        int rolled = 0;
    };

    Dict<int, State> byType;
};

Ref<wire::RollTypeInfo> InfoOf(int type, const Rolls::State& state) {
    // The client gets the seconds still to wait and not the moment itself; a wait that is over is
    // sent as 0.
    const std::int64_t wait = std::max<std::int64_t>(0, state.nextFreeAt - NowSeconds());
    // The countdown runs from 10 to 1 and starts over: after 7 rolls it shows 3, and after 10 it
    // shows 10 again.
    return Share(wire::RollTypeInfo{
        .type = type,
        .freeTime = state.freeTime,
        .luck = {Share(wire::RollLuckInfo{.time = 10 - state.rolled % 10, .type = 3})},
        .nextFreeTime = static_cast<int>(wait)});
}

// The heroes of the type's pool, in table order.
List<int> PoolOf(const Ref<RollCardDefine>& row) {
    List<int> heroes;
    // An entry counts when its part before the first '#' is 1; the pool's id follows, up to a ':'.
    // So "1#12:5" names pool 12, whose own entries each begin with a hero id. Other entries are
    // skipped, and a pool missing from the table adds no heroes.
    for (const std::string& entry : row->recruitReward) {
        const List<std::string> parts = Split(entry, '#');
        if (parts.Count() < 2 || parts[0] != "1") {
            continue;
        }
        const int poolId = ParseInt(Split(parts[1], ':').First());
        const Ref<VisitRewardDefine> pool = TabtoyLoader::Config().VisitReward.Find(
            [&](const Ref<VisitRewardDefine>& visit) { return visit->id == poolId; });
        for (const std::string& hero : pool ? pool->rewards : List<std::string>()) {
            heroes.Add(ParseInt(Split(hero, '#').First()));
        }
    }
    return heroes;
}

// One roll's reward: a hero of the pool in turn, or copper between them.
Ref<wire::RollReward> Draw(Session& session, const List<int>& pool, int turn) {
    // Every third turn is copper, as is every turn of an empty pool, which also keeps the
    // remainder below from dividing by zero. Ten rolls from the start give copper at turns 1, 4
    // and 7, and pool positions 0, 0, 1, 1, 2, 2 and 3 at the others.
    if (pool.IsEmpty() || turn % 3 == 1) {
        Grant(session, {{IdOf(wire::ItemResType::Copper), 5000}});
        return Share(
            wire::RollReward{.rwId = IdOf(wire::ItemResType::Copper), .rwNum = 5000, .type = 0});
    }
    const int heroId = pool[(turn / 3) % pool.Count()];
    Heroes& heroes = session.State<Heroes>();
    if (heroes.Find(heroId)) {
        // Type 2 reports a hero the lord already has, and nothing is granted for him. A new hero
        // is type 1 and copper is type 0.
        return Share(wire::RollReward{.rwId = heroId, .rwNum = 1, .type = 2});
    }
    const Ref<wire::HeroInfoOne> hero = NewHero(heroId);
    heroes.owned.Add(hero);
    PushHero(session, hero);
    return Share(wire::RollReward{.rwId = heroId, .rwNum = 1, .type = 1});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_RollCardInfo) {
    Rolls& rolls = session.State<Rolls>();
    List<Ref<wire::RollTypeInfo>> info;
    for (const Ref<RollCardDefine>& row : TabtoyLoader::Config().RollCard) {
        // A type not rolled before gets its default state here, so it is listed with its free roll
        // ready.
        info.Add(InfoOf(row->type, rolls.byType.GetOrAdd(row->type)));
    }
    session.Push(wire::SC_RollCardInfo{.result = RollAccepted, .info = info});
}

R47_SANDBOX_ANSWER(CS_RollCard) {
    const Ref<RollCardDefine> row = TabtoyLoader::Config().RollCard.Find(
        [&](const Ref<RollCardDefine>& entry) { return entry->type == request.type; });
    if (!row) {
        session.Push(wire::SC_RollCard{.result = RollRefused});
        return;
    }
    Rolls::State& state = session.State<Rolls>().byType.GetOrAdd(row->type);
    const int count = request.ten == 1 ? 10 : 1;
    // Only a single roll can be free. Using it starts the wait, and a ten is paid for even when a
    // free roll is ready.
    const bool free = count == 1 && state.freeTime >= 1 && state.nextFreeAt <= NowSeconds();
    if (free) {
        state.freeTime -= 1;
        state.nextFreeAt = NowSeconds() + FreeRollCooldown;
    } else {
        const Ref<IntPair> ten = ParseExcelStringTool::ToVec2(row->visitTen);
        const Ref<IntPair> one = ParseExcelStringTool::ToVec2(row->visitConsume);
        // The means of payment are tried in order and the first that works ends the search: the
        // roll's own item, then the visiting price, then gold. A ten costs as many items as
        // visitTen says, or 10 without it. The visiting price covers a ten only for type 3, at ten
        // times the single amount.
        const bool paid =
            (row->item != 0 &&
             Spend(session, {{row->item, count == 1 ? 1 : (ten ? ten->y : 10)}})) ||
            (count == 1 && one && Spend(session, {*one})) ||
            (count == 10 && row->type == 3 && one && Spend(session, {{one->x, one->y * 10}})) ||
            (row->oneGold > 0 && Spend(session, {{IdOf(wire::ItemResType::Gold),
                                                  count == 1 ? row->oneGold : row->tenGold}}));
        if (!paid) {
            session.Push(wire::SC_RollCard{.result = RollRefused});
            return;
        }
    }
    // This stands after the payment, so a refused roll is not counted. A ten counts as ten visits.
    if (row->type == LimitedRollType) {
        CountSpringVisits(session, count);
    }
    const List<int> pool = PoolOf(row);
    List<Ref<wire::RollReward>> rewards;
    for (int i = 0; i < count; ++i) {
        // The count goes in before it is raised, so the first roll of a type is turn 0. State is a
        // reference, so the next request carries on from here.
        rewards.Add(Draw(session, pool, state.rolled++));
    }
    // The type's info is built after the draws, so the countdown and the free roll's wait are up
    // to date.
    session.Push(wire::SC_RollCard{
        .result = RollAccepted, .reward = rewards, .info = InfoOf(row->type, state)});
}

namespace {

// The rewards of the handbook that have been claimed.
struct Handbook {
    HashSet<int> claimed;
};

int OwnedOfCountry(Session& session, int country) {
    // Every owned hero of the country counts, whatever his state, so captured and exiled ones do
    // too.
    return session.State<Heroes>().owned.Count([&](const Ref<wire::HeroInfoOne>& hero) {
        const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(hero->heroId);
        return row && row->camp == country;
    });
}

}  // namespace

R47_SANDBOX_ANSWER(CS_HeroShowPanel) {
    wire::SC_HeroShowPanel panel;
    for (const Ref<HeroShowDefine>& row : TabtoyLoader::Config().HeroShow) {
        const List<std::string> data = Split(row->data, ':');
        // The number after the ':' is how many heroes of the country the entry asks for. Data that
        // does not split into exactly two parts leaves the entry out of the panel.
        if (data.Count() == 2 && OwnedOfCountry(session, row->city) >= ParseInt(data[1])) {
            panel.id.Add(row->id);
        }
    }
    const Handbook& handbook = session.State<Handbook>();
    for (const Ref<HeroShowRewardDefine>& row : TabtoyLoader::Config().HeroShowReward) {
        // Claimed is tested first, so a reward stays at 2 whatever the lord's heroes are later.
        // Otherwise it is 1 when enough heroes are owned and 0 when not.
        const int state = handbook.claimed.Contains(row->id)               ? 2
                          : OwnedOfCountry(session, row->type) >= row->num ? 1
                                                                           : 0;
        panel.reward.Add(Share(wire::HeroShowRewardData{.id = row->id, .state = state}));
    }
    session.Push(panel);
}

R47_SANDBOX_ANSWER(CS_GetHeroShowReward) {
    Handbook& handbook = session.State<Handbook>();
    const Ref<HeroShowRewardDefine> row = TabtoyLoader::Config().HeroShowReward.Find(
        [&](const Ref<HeroShowRewardDefine>& entry) { return entry->id == request.id; });
    // The same conditions as state 1 in the panel, checked anew because the client's view may be
    // old.
    if (!row || handbook.claimed.Contains(row->id) ||
        OwnedOfCountry(session, row->type) < row->num) {
        session.ReplyState(Refused);
        return;
    }
    handbook.claimed.Add(row->id);
    Grant(session, ParseExcelStringTool::GetIntVec2(row->reward));
    session.ReplyState();
}

namespace {

constexpr int GuestCount = 4;
// What a guest has to spend: each accepted gift and each declined invitation costs one.
constexpr int GuestActions = 5;
// Below this favour an invitation is refused outright and costs the guest no action.
constexpr int RecruitFeel = 500;

// The banquet's guests, drawn in turn from the heroes the lord lacks and then from the rest.
struct Party {
    List<Ref<wire::PartyHeroInfo>> guests;
    // Where the next draw starts among the candidates. It keeps growing and is brought into range
    // where it is used.
    int drawn = 0;
};

void DrawGuests(Session& session) {
    Party& party = session.State<Party>();
    const Heroes& heroes = session.State<Heroes>();
    // The guests come from the banquet's pools, the worthiest first, as its window lists them.
    List<int> candidates;
    for (const Ref<PartyRewardDefine>& pool : TabtoyLoader::Config().PartyReward) {
        for (const IntPair& entry : ParseExcelStringTool::GetIntVec2(pool->heroReward, ',', ':')) {
            const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine.Find(entry.x);
            // Heroes that ask for no favour are left out, and one listed in several pools is taken
            // once.
            if (row && row->needFeel > 0 && !candidates.Contains(row->id)) {
                candidates.Add(row->id);
            }
        }
    }
    // Heroes the lord lacks get key 0 and so come before those he has. The order is worked out at
    // every draw, so recruiting a hero shifts the candidates for the next one.
    candidates.SortBy([&](int id) { return heroes.Find(id) ? 1 : 0; });
    party.guests.Clear();
    for (int i = 0; i < GuestCount && !candidates.IsEmpty(); ++i) {
        // With 10 candidates, the first draw takes positions 0 to 3, the second 4 to 7, and the
        // third 8, 9, 0 and 1. With fewer than four the positions repeat within one draw; the test
        // below drops the repeats and leaves a shorter list.
        const int heroId = candidates[(party.drawn + i) % candidates.Count()];
        if (!party.guests.Exists(
                [&](const Ref<wire::PartyHeroInfo>& guest) { return guest->heroId == heroId; })) {
            // Favour starts at 300, 400, 500 and 600 by place, so the first two guests need gifts
            // before they can be invited.
            party.guests.Add(Share(wire::PartyHeroInfo{
                .heroId = heroId, .feel = 300 + 100 * i, .costTime = GuestActions}));
        }
    }
    party.drawn += GuestCount;
}

// Gives the party's own record, so what the handlers change in it stays for the next request. A
// hero who is not at the banquet gives null.
Ref<wire::PartyHeroInfo> GuestOf(Session& session, int heroId) {
    return session.State<Party>().guests.Find(
        [&](const Ref<wire::PartyHeroInfo>& guest) { return guest->heroId == heroId; });
}

}  // namespace

R47_SANDBOX_ANSWER(CS_Party) {
    // Guests are drawn here only when there are none, so reopening the window shows the same ones
    // with their favour and actions as they were.
    if (session.State<Party>().guests.IsEmpty()) {
        DrawGuests(session);
    }
    session.Push(wire::SC_PartyInfo{.info = session.State<Party>().guests});
}

R47_SANDBOX_ANSWER(CS_PartyHeroGift) {
    const Ref<wire::PartyHeroInfo> guest = GuestOf(session, request.heroId);
    const Ref<HeroDefine> row =
        guest ? TabtoyLoaderExtension::ToHeroDefine(guest->heroId) : nullptr;
    // Each pair is an item this hero likes and the favour it brings. An absent guest leaves the
    // list empty, so no gift is found and the checks below stop before touching the guest.
    const List<IntPair> gifts =
        row ? ParseExcelStringTool::GetIntVec2(row->addGoodFeelItem) : List<IntPair>();
    const int index = gifts.FindIndex([&](IntPair pair) { return pair.x == request.itemId; });
    const Ref<IntPair> gift = index >= 0 ? Share(gifts[index]) : nullptr;
    if (!gift || guest->costTime <= 0 || guest->feel >= row->needFeel ||
        !Spend(session, {{request.itemId, 1}})) {
        session.ReplyState(Refused);
        return;
    }
    // Favour stops at what the hero needs: at 750 of 800, a gift worth 100 brings it to 800.
    guest->feel = std::min(row->needFeel, guest->feel + gift->y);
    guest->costTime -= 1;
    session.Push(wire::SC_PartyHeroInfo{.info = guest});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GetPartyHero) {
    const Ref<wire::PartyHeroInfo> guest = GuestOf(session, request.heroId);
    Heroes& heroes = session.State<Heroes>();
    // A guest whose actions are used up or who has already joined has a costTime of 0 or less. A
    // hero the lord already owns is refused too.
    if (!guest || guest->costTime <= 0 || guest->feel < RecruitFeel || heroes.Find(guest->heroId)) {
        session.ReplyState(Refused);
        return;
    }
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(guest->heroId);
    // Below the full favour the guest sometimes declines; the sample says yes from 80% of it.
    if (guest->feel * 5 < row->needFeel * 4) {
        // Declining costs an action, so the guest is pushed along with the refusal. If 1000 is
        // needed, a favour of 799 ends here, as 3995 is below 4000, while 800 does not.
        guest->costTime -= 1;
        session.Push(wire::SC_PartyHeroInfo{.info = guest});
        session.ReplyState(Refused);
        return;
    }
    // The value -1 marks a guest who has joined, as distinct from 0 for one out of actions; both
    // bar further gifts and invitations.
    guest->costTime = -1;
    const Ref<wire::HeroInfoOne> hero = NewHero(guest->heroId);
    heroes.owned.Add(hero);
    PushHero(session, hero);
    session.Push(wire::SC_PartyHeroInfo{.info = guest});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_RefreshPartyList) {
    // Without payment the present guests stay, and nothing is sent back.
    if (!Spend(session, {{request.itemId, 1}})) {
        return;
    }
    DrawGuests(session);
    session.Push(wire::SC_PartyInfo{.info = session.State<Party>().guests});
}

R47_SANDBOX_ON_ENTER(30) {
    session.Push(wire::SC_HerosInfo{.props = session.State<Heroes>().owned});
}

R47_SANDBOX_ANSWER(CS_HeroInfoOne) {
    if (const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId)) {
        PushHero(session, hero);
    }
}

namespace {

// What a god star adds to each attribute over the one before: its flat values, and its raise of
// the growth over the levels gained.
Dict<int, float> AwakeningGain(const wire::HeroInfoOne& hero, const Ref<HeroStarGodDefine>& before,
                               const Ref<HeroStarGodDefine>& after) {
    using ParseExcelStringTool::GetIntVec2;
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(hero.heroId);
    const Dict<int, float> growth =
        ParseExcelStringTool::ParseAttrToNewDic<int>(row->propsUp, "Hero.propsUp");
    // An attribute missing from a list counts as 0, so one that first appears with the new star
    // brings its whole value.
    const auto entry = [](const List<IntPair>& pairs, int key) {
        const int at = pairs.FindIndex([&](IntPair pair) { return pair.x == key; });
        return at >= 0 ? static_cast<float>(pairs[at].y) : 0.0F;
    };
    Dict<int, float> gain;
    // The first god star may have no row before it; the empty lists then make the gain equal to
    // the row's full values.
    const List<IntPair> flatBefore = before ? GetIntVec2(before->prop) : List<IntPair>();
    const List<IntPair> preBefore = before ? GetIntVec2(before->propPre) : List<IntPair>();
    for (const IntPair flat : GetIntVec2(after->prop)) {
        // Rows hold totals and not steps, so the previous star's value is taken off: 25 after 10
        // adds 15.
        gain.GetOrAdd(flat.x) += static_cast<float>(flat.y) - entry(flatBefore, flat.x);
    }
    for (const IntPair pre : GetIntVec2(after->propPre)) {
        // The raise is a percentage of the growth over the levels gained. With growth 2, a raise
        // from 10 to 15 and level 21, the gain is 2 * 5 / 100 * 20 = 2. At level 1 it is 0.
        gain.GetOrAdd(pre.x) += growth.GetOr(pre.x) *
                                (static_cast<float>(pre.y) - entry(preBefore, pre.x)) / 100 *
                                static_cast<float>(hero.level - 1);
    }
    return gain;
}

// Gives null when the table has no such star, which ends the awakening after the last one.
Ref<HeroStarGodDefine> StarGodRow(int heroId, int star) {
    return TabtoyLoader::Config().HeroStarGod.Find([&](const Ref<HeroStarGodDefine>& entry) {
        return entry->heroId == heroId && entry->star == star;
    });
}

}  // namespace

R47_SANDBOX_ANSWER(CS_HeroGodStarUp) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(request.heroId);
    const Ref<HeroStarGodDefine> row = hero ? StarGodRow(hero->heroId, hero->godStar + 1) : nullptr;
    // Only the trials of the first god star ask for a level.
    if (!row || (row->star == 1 && hero->level < row->needLv) ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->consume))) {
        session.ReplyState(Refused);
        return;
    }
    // A record is replaced, never changed: the client's snapshots keep the old one.
    const Ref<wire::HeroInfoOne> awakened = Share(*hero);
    awakened->godStar += 1;
    // The star before is read from the old record, as the copy's has already been raised.
    const Dict<int, float> gain =
        AwakeningGain(*hero, StarGodRow(hero->heroId, hero->godStar), row);
    float power = 0;
    // New attribute records are made because the old ones still belong to the replaced hero. A
    // gain reaches only attributes he already has, and each adds to the power by its combat ratio.
    awakened->props = hero->props.Select([&](const Ref<wire::Propertys>& prop) {
        const float added = gain.GetOr(prop->key);
        if (const Ref<PropertyDefine> property =
                TabtoyLoaderExtension::ToPropertyDefine(prop->key)) {
            power += added * property->combatRatio;
        }
        return Share(wire::Propertys{.key = prop->key, .value = prop->value + added});
    });
    // Power is written in a second pass, since the sum is complete only after every attribute has
    // been seen.
    for (const Ref<wire::Propertys>& prop : awakened->props) {
        if (prop->key == static_cast<int>(propKey::CombatPower)) {
            prop->value = std::floor(prop->value + power);
        }
    }
    List<Ref<wire::HeroInfoOne>>& owned = session.State<Heroes>().owned;
    owned[owned.IndexOf(hero)] = awakened;
    PushHero(session, awakened);
    session.ReplyState();
}

}  // namespace r47::sandbox
