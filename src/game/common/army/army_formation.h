// One army team as the drill ground edits it: groups of a hero at a cell of the formation with
// soldiers of one kind. It keeps the state that the server last sent and the edited one; edits
// that give soldiers to a group or take them back move them out of or into the soldier pool.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"
#include "game/common/soldier.h"
#include "ui/utils/fact.h"

namespace r47 {

class Hero;

namespace wire {
struct ArmyInfoOne;
struct GroupInfo;
struct OtherArmyInfo;
}  // namespace wire

// The soldiers still free for assignment, by soldier; a count may go below zero for a while.
using SoldierPool = List<Ref<Soldier>>;

class ArmyFormation : public Object {
public:
    ArmyFormation() = default;
    // The record is held as the base state; the edited state starts as a copy of it.
    explicit ArmyFormation(const Ref<wire::ArmyInfoOne>& armyInfo, Ref<SoldierPool> pool = nullptr);
    // Another player's army, for display.
    explicit ArmyFormation(const Ref<wire::OtherArmyInfo>& otherArmyInfo);

    const std::string& OwnerName() const { return ownerName_; }
    const std::string& OwnerIcon() const { return ownerIcon_; }

    // Power as the client reckons it, and as the server gave it, in decimal.
    std::string ActualPower() const;
    std::string ServerPower() const;
    // The load of the army.
    int SpaceSize() const;
    Ref<FomationDefine> FormationEffect() const;
    bool Contain(int heroId) const;
    int GetTeamId() const;
    // The edited state itself.
    const Ref<wire::ArmyInfoOne>& GetTeamData() const { return curData; }
    std::string GetTeamName() const;
    bool IsNotEmpty() const;
    bool CheckIsNull() const { return !IsNotEmpty(); }
    // Whether the server holds the team.
    bool CheckIsSave() const;
    // Whether every group has soldiers.
    bool CheckIsReady() const;
    bool CheckFormationChange() const;

    void Add(Hero& hero, int pos);
    void Remove(int pos);
    void RemoveAll();
    // Swaps two cells; with an empty one it is a move.
    void Switch(int oldPos, int newPos);
    // Gives the hero's group these soldiers, taking them from the pool. Open the edit first.
    void Edit(Hero& hero, int soldId, int soldNum);
    // Gives the group's soldiers back to the pool while they are chosen anew.
    Ref<wire::GroupInfo> OpenUnitEdit(Hero& data);
    // Takes them again: the edit is cancelled.
    void CloseUnitEdit(Hero& data);
    // Drops the edits and undoes what they did to the pool.
    void Reset();
    // Asks first when `isCheck` and there are edits to lose.
    void SelectTeam(Action<> callback, bool isCheck);
    void ChangeSoldierCount(int soldierId, int changeCount);
    // Asks first when a hero's loyalty is below 50.
    Task<> CheckLoyalty(Action<> confirm);

    Ref<wire::ArmyInfoOne> curData;
    Ref<wire::ArmyInfoOne> baseData;

private:
    Ref<wire::GroupInfo> GroupOf(Hero& hero) const;
    void Give(const Ref<wire::GroupInfo>& group, int sign);

    std::string ownerName_;
    std::string ownerIcon_;
    Ref<SoldierPool> pool_;
};

namespace ArmyFormationExtend {

// The distinct arms of the groups that have soldiers, in order of first appearance.
List<int> GetSoldiers(const ArmyFormation& team);
// The bonus row for exactly these arms at the drill ground's level; null on any failure.
Ref<FomationDefine> GetFormationDefine(const List<int>& soldiers);
void ChangeSoldierCount(SoldierPool& pool, int soldierId, int changeCount);
inline void ToAdd(ArmyFormation& team, Hero& hero, int pos) { team.Add(hero, pos); }
inline void ToRemove(ArmyFormation& team, int pos) { team.Remove(pos); }
inline void ToSwitch(ArmyFormation& team, int oldPos, int newPos) { team.Switch(oldPos, newPos); }

}  // namespace ArmyFormationExtend

namespace facts {
// The lord's regular teams, as many as may march out at once, in their order; the drill ground
// answers.
inline constexpr Fact<"attackTeams", List<Ref<ArmyFormation>>()> attackTeams;
// The team that the drill ground has selected; null for none. The drill ground answers.
inline constexpr Fact<"selectedTeam", Ref<ArmyFormation>()> selectedTeam;
// The soldiers still free for the team that the drill ground edits, shared by all its teams; null
// without the drill ground. The drill ground answers.
inline constexpr Fact<"drillSoldierPool", Ref<SoldierPool>()> drillSoldierPool;
}  // namespace facts

}  // namespace r47
