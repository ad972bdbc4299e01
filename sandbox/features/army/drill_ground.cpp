// The player's army teams as the server keeps them: a save takes the heroes and soldiers out of
// the city into the team and gives back what the team led before; a refill tops each hero up to
// his troop size from the soldiers at home.
#include "config/tables/army.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/heroes/heroes.h"

namespace r47::sandbox {
namespace {

using wire::GroupInfo;
using wire::HeroState;

// Ids run from 1 to this number, and the team with a given id sits at index id - 1. The lookups
// below depend on that order.
constexpr int TeamCount = 5;
constexpr int MostHeroes = 5;

struct Teams {
    explicit Teams(const Account&) {
        for (int id = 1; id <= TeamCount; ++id) {
            regular.Add(Share(wire::ArmyInfoOne{.teamId = id}));
        }
    }

    List<Ref<wire::ArmyInfoOne>> regular;
};

// A position packs row and column as row * 1000 + column, rows 0 to 4 and columns 0 to 8. So 3007
// is row 3, column 7 and fits, while 2009 is a column too far.
bool Fits(int pos) {
    const int row = pos / 1000;
    const int column = pos % 1000;
    return pos >= 0 && row <= 4 && column <= 8;
}

// Groups clash on the same cell or on one touching it, corners included: 1002 and 2003 clash, 1002
// and 1004 do not.
bool Overlap(int a, int b) {
    return std::abs(a / 1000 - b / 1000) <= 1 && std::abs(a % 1000 - b % 1000) <= 1;
}

// Moves a team's soldiers between it and the city, by sign.
void Carry(Dict<int, int>& idle, const List<Ref<GroupInfo>>& groups, int sign) {
    // Counts may go below zero here; CS_ArmyConf looks for that afterwards to see whether the
    // soldiers suffice.
    for (const Ref<GroupInfo>& group : groups) {
        if (group->soldId != 0) {
            idle.GetOrAdd(group->soldId) += sign * group->soldNum;
        }
    }
}

// Level and power are worked out from the server's own hero and soldier rows, replacing whatever
// the group carried. It must run again whenever soldNum changes.
void Fill(Session& session, const Ref<GroupInfo>& group) {
    const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(group->heroId);
    group->level = hero ? hero->level : 1;
    const Ref<SoldierDefine> row =
        group->soldId ? TabtoyLoaderExtension::ToSoldierDefine(group->soldId) : nullptr;
    group->power = static_cast<int>(row ? row->power * static_cast<float>(group->soldNum) : 0);
}

void SetHeroes(Session& session, const List<Ref<GroupInfo>>& groups, HeroState state, int teamId) {
    for (const Ref<GroupInfo>& group : groups) {
        if (const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(group->heroId)) {
            hero->state = state;
            hero->armyId = state == HeroState::JoinWar ? teamId : 0;
            PushHero(session, hero);
        }
    }
}

}  // namespace

R47_SANDBOX_ON_ENTER(45) {
    session.Push(wire::SC_ArmyInfo{.armyAll = session.State<Teams>().regular});
}

R47_SANDBOX_ANSWER(CS_ArmyConf) {
    Teams& teams = session.State<Teams>();
    const Ref<wire::ArmyInfoOne> team = teams.regular.GetOr(request.teamId - 1);
    const List<Ref<GroupInfo>>& groups = request.armyConf;
    bool sound = team && groups.Count() <= MostHeroes;
    for (int i = 0; sound && i < groups.Count(); ++i) {
        const Ref<GroupInfo>& group = groups[i];
        const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(group->heroId);
        // A hero already in this team is no longer Idle, so without this exception a team could
        // not be saved again with the same heroes.
        const bool ownMember = team->armyInfo.Exists(
            [&](const Ref<GroupInfo>& old) { return old->heroId == group->heroId; });
        // A group has both a soldier kind and a count, or neither; a hero may stand alone.
        sound = hero && (hero->state == HeroState::Idle || ownMember) && Fits(group->pos) &&
                group->soldNum >= 0 && group->soldNum <= hero->troop &&
                (group->soldId == 0) == (group->soldNum == 0);
        for (int j = 0; sound && j < i; ++j) {
            sound = groups[j]->heroId != group->heroId && !Overlap(groups[j]->pos, group->pos);
        }
    }
    // Tried on a copy: the old soldiers come back before the new ones leave. A team of 500 saved
    // again with 600 needs just 100 at home; with 50 there the count ends at -50 and the save is
    // refused with nothing changed.
    Dict<int, int> idle = IdleSoldiers(session);
    if (sound) {
        Carry(idle, team->armyInfo, 1);
        Carry(idle, groups, -1);
        sound = idle.Values().All([](int count) { return count >= 0; });
    }
    if (!sound) {
        session.ReplyState(Refused);
        return;
    }
    IdleSoldiers(session) = idle;
    // The old members are released before the list is cleared, while they are still known. Those
    // who stay are set back to JoinWar below.
    SetHeroes(session, team->armyInfo, HeroState::Idle, 0);
    team->armyInfo.Clear();
    for (const Ref<GroupInfo>& group : groups) {
        const Ref<GroupInfo> kept = Share(*group);
        Fill(session, kept);
        team->armyInfo.Add(kept);
    }
    SetHeroes(session, team->armyInfo, HeroState::JoinWar, team->teamId);
    PushSoldiers(session);
    session.Push(wire::SC_ArmyInfoOne{.armyInfoOne = team});
    session.ReplyState();
}

Ref<wire::ArmyInfoOne> Team(Session& session, int teamId) {
    return session.State<Teams>().regular.GetOr(teamId - 1);
}

List<Ref<GroupInfo>> TeamGroups(Session& session, int teamId) {
    const Ref<wire::ArmyInfoOne> team = Team(session, teamId);
    return team ? team->armyInfo : List<Ref<GroupInfo>>{};
}

R47_SANDBOX_ANSWER(CS_AutoAddSold) {
    const Ref<wire::ArmyInfoOne> team = session.State<Teams>().regular.GetOr(request.armyId - 1);
    if (!team || team->armyInfo.IsEmpty()) {
        session.ReplyState(Refused);
        return;
    }
    // A live reference, so what one hero takes is gone for the next; when soldiers run short,
    // heroes earlier in the team are served first.
    Dict<int, int>& idle = IdleSoldiers(session);
    for (const Ref<GroupInfo>& group : team->armyInfo) {
        const Ref<wire::HeroInfoOne> hero = session.State<Heroes>().Find(group->heroId);
        if (!hero || group->soldId == 0) {
            continue;
        }
        int& home = idle.GetOrAdd(group->soldId);
        // With a troop size of 500, 350 led and 100 at home, 100 are added. The inner limit of 0
        // keeps a group above its hero's troop size from losing soldiers.
        const int added = std::min(home, std::max(hero->troop - group->soldNum, 0));
        home -= added;
        group->soldNum += added;
        Fill(session, group);
    }
    PushSoldiers(session);
    session.Push(wire::SC_ArmyInfoOne{.armyInfoOne = team});
    session.ReplyState();
}

}  // namespace r47::sandbox
