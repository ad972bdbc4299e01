// The drill ground: the player's army teams as the server pushes them, the editing state of the
// drill-ground window (which team, the soldiers still free, the occupancy of the formation grid),
// and the requests that save a team, fill it with soldiers, and level up or dismiss soldiers.
// Defined in game/army/.
#pragma once

#include <array>
#include <optional>

#include "app/base_manager.h"
#include "game/common/army/army_formation.h"

namespace r47 {

class DrillGroundWindow;
class Hero;
class SoldierManager;
struct OpenFlags;

namespace wire {
struct CS_SoldCastOff;
struct CS_SoldUpLevel;
struct OtherArmyInfo;
struct SC_ArmyInfo;
struct SC_ArmyInfoOne;
struct SC_ArmyNum;
struct SC_WallArmyInfo;
struct SC_WallArmyInfoHelp;
}  // namespace wire

enum class TeamType { None = 0, Regular = 1, Garrison = 2, Other = 3, Temp = 4 };
enum class TeamMode { Single = 0, Multi = 1 };

class DrillGroundManager : public BaseManager {
public:
    // A formation of 6 rows by 10 columns; a hero covers 2 by 2 cells from his point, which is
    // row × 1000 + column.
    static constexpr int Rows = 6;
    static constexpr int Columns = 10;
    using FormationGrid = std::array<std::array<int, Columns>, Rows>;

    DrillGroundManager();

    // Whether a hero's block at this point lies within the formation.
    static bool IsOnGrid(int point);

    // A new list each time, of the manager's own teams.
    List<Ref<ArmyFormation>> GetTeams(TeamType type) const;
    // The teams that have heroes both as edited and as the server holds them.
    int GetTeamCount(TeamType type) const;
    Ref<ArmyFormation> GetSelectTeam() const;
    Ref<ArmyFormation> GetTempTeam(int teamIndex) const;
    void SetUseTeamType(TeamType teamType) { curTeamType = teamType; }
    TeamType GetUseTeamType() const { return curTeamType; }
    int AttackArmyNum() const { return attackArmyNum_; }
    int DefenseArmyNum() const { return defenseArmyNum_; }

    // Fills the pool from the idle soldiers, or from all healthy ones when `mirror`.
    void InitSoldiers(bool mirror);
    // The first team's soldiers are taken out of the pool.
    void SetTempTeams(const List<Ref<ArmyFormation>>& teams);
    void TeamAdd(Hero& data, int pos);
    void TeamRemove(int pos);
    void TeamSwitch(int oldPos, int newPos);

    void UpdatePoint();
    bool CheckPoint(int point);
    void SetStartPoint(int point);
    int GetStartPoint() const { return startPoint_; }
    void ClearStartPoint() { startPoint_ = -1; }
    void SetCurrentPoint(int point);
    bool AddPointCheck(Hero& hero);
    void AddPoint(const Ref<Hero>& hero, int point);
    void SwitchPoint(int index1, int index2);
    void RemovePoint(int index);
    void UpdateFormationShow();
    // Empty until the first UpdatePoint.
    const std::optional<FormationGrid>& FormationPoint() const { return formationPoint_; }

    // Shows another player's army, or a list of them, read-only.
    void ShowOtherArmy(const Ref<wire::OtherArmyInfo>& armyInfo, bool loadMaskLayer, bool closeOld,
                       bool hideOld);
    // `type` 1 is the wall's reinforcements, which say so when there are none; 0 a city's
    // defenders.
    void ShowOtherArmyList(const List<Ref<wire::OtherArmyInfo>>& armyInfos, int type);
    Task<> Send_SeeCityArmy(int cityId);

    // True once the server has agreed; the player is told the outcome.
    Task<bool> Send_SaveFormationConfig(Ref<ArmyFormation> army);
    Task<bool> Send_OneKeySupply(int armyId);
    // Each tells the player how it went, and runs the callback once the server has agreed.
    Task<> Send_SoldierLevelUp(wire::CS_SoldUpLevel message, Action<> callback);
    Task<> Send_SoldierDismiss(wire::CS_SoldCastOff message, Action<> callback);

    // Lets touches reach the formation scene of the open drill-ground window, or not.
    void SetFormationRay(bool sign);

    // Chosen in the soldier editor for the hero being edited.
    int curSelectSoldier = 0;
    int curSelectSoldierCount = 0;
    // The soldiers still free for the team being edited. Shared with every team of the manager.
    const Ref<SoldierPool> soldiers = New<SoldierPool>();
    int CurTeamIndex = 0;
    r47::TeamMode TeamMode = TeamMode::Single;

protected:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnGameDocInit() override;

private:
    Handle<DrillGroundWindow> Window() const;
    Ref<ArmyFormation> MakeTeam(Ref<wire::ArmyInfoOne> record) const;
    static void GetPointValue(int& x, int& y, int point);
    void SetFormationPoint(int pos, int value);
    // The first of the point and the three above and left of it that is free.
    std::optional<int> FindFreePoint(int point);
    void OpenAidWindow(OpenFlags flags);

    void SC_PushArmyInfo(const Ref<wire::SC_ArmyInfo>& message);
    void SC_PushArmyOneInfo(const Ref<wire::SC_ArmyInfoOne>& message);
    void SC_PushWallArmy(const Ref<wire::SC_WallArmyInfo>& message);
    void SC_PushWallArmyHelp(const Ref<wire::SC_WallArmyInfoHelp>& message);
    void SC_PushArmyNum(const Ref<wire::SC_ArmyNum>& message);
    void RefreshSoldiers(const List<Ref<Soldier>>& soldiers);

    List<Ref<ArmyFormation>> regularTeams_;
    List<Ref<ArmyFormation>> garrisonTeams_;
    List<Ref<ArmyFormation>> alliesTeams_;
    List<Ref<ArmyFormation>> tempTeams_;
    TeamType curTeamType = TeamType::None;
    int attackArmyNum_ = 0;
    int defenseArmyNum_ = 0;
    int startPoint_ = -1;
    std::optional<FormationGrid> formationPoint_;
};

}  // namespace r47
