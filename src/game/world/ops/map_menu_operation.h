// The world map's operations: the one registry that binds the operation numbers of the map
// tables to what they do, the button lists of the map menus, and the checks that run before an
// army goes out. Each operation starts from the selection of the map controller and keeps the
// target that was selected when it started, so that a selection that changes while it waits
// (for a check, a question, the army chooser) sends nothing to another target.
#pragma once

#include "game/common/world/map/world_map_index.h"

namespace r47 {

namespace wire {
enum class GotoType : int;
struct SC_PushArmyOne;
struct SC_ViewMoveOne;
}  // namespace wire

class MapItemData;

class WorldMapMenuOperation : public Object {
public:
    // One button of a menu.
    struct MenuData {
        int buttonNameId = 0;
        std::string iconName;
        Action<> onClick;
    };

    // What an operation acts on: a cell with its object, as they stood when it started.
    struct Target {
        Ref<MapItemData> cell;
        Ref<wire::SC_ViewMoveOne> object;
        // Map coordinates.
        WorldMapIndex index;
    };

    WorldMapMenuOperation();
    static WorldMapMenuOperation& Instance();

    // The buttons of a menu id, or null when no menu has it.
    static const List<MenuData>* GetMenuOperationById(int menuId);

    // The selected cell and its object, or an empty target.
    static Target SelectedTarget();
    // The selected march's record, or null.
    static Ref<wire::SC_PushArmyOne> SelectedMarch();

    // Lets the lord pick a regular team and sends it to the target.
    void GotoTarget(wire::GotoType gotoType);
    void GotoTarget(Target target, wire::GotoType gotoType);

    // True, with its tip, when the target is shielded.
    static bool EnemyShieldCheck(const Target& target);
    // True when the unlock rules let the lord attack the target; false with the rule's tip.
    static bool AtkCityUnlockCheck(const Target& target);
    static bool EnterRelicCheck();
    // Runs the action at once, or after the lord agrees to lose his own shield.
    Task<> SelfShieldCheck(Action<> action);

    // The panel of a monster, whose attack sends the march through GotoTarget.
    void OpenMonsterDetail(const wire::SC_ViewMoveOne& monster);

    // The operations by number.
    void OnClick_Removal();
    void OnClick_Scout();
    void OnClick_Expedition();
    void OnClick_Check();
    void OnClick_Recall();
    void OnClick_CheckInfo();
    void OnClick_MassArmy();
    void OnClick_ArmySpeedUp();
    void OnClick_ArmyRecall();
    void OnClick_GoToAllies();
    void OnClick_EscortRob();
    void OnClick_EscortInfo();
    void OnClick_NpcEvent();
    void OnClick_EnterMyCity();
    void OnClick_OpenCityInfo();
    void OnClick_GotoDefend();
    void OnClick_Contend();
    void OnClick_GangEscortRob();
    void OnClick_Gather();
    void OnClick_OpenBlackMarket();
    void OnClick_GangEscortInfo();
    void OnClick_GangCastleInfo();
    void OnClick_GangBossAttack();
    void OnClick_EnterRelic();
    void OnClick_DefenceGangCastle();
    void OnClick_RelicInfo();
    void OnClick_ChangeSkin();
    void OnClick_Signature();
    void OnClick_AtkPlayer();
    void OnClick_OpenDeployment();
    void OnClick_Tactics();
    void OnClick_CountyDeployment();
    void OnClick_EnterCounty();
    void OnClick_OpenBeautyUI();
    void OnClick_OpenGangSysteamCar();

    // The operation of a number, or null.
    Action<> Operation(int number) const;
    const Dict<int, List<MenuData>>& Menus() const { return dicMenu; }

    Dict<int, Action<>> dicOperation;
    Dict<int, List<MenuData>> dicMenu;

private:
    void InitOperation();
    void InitMenu();

    Task<> Scout(Target target);
    Task<> MassArmy(Target target);
    Task<> AtkPlayer(Target target);
    Task<> GangBossAttack(Target target);
    Task<> ArmyRecall(Ref<wire::SC_PushArmyOne> march);
    Task<> Robbery(Ref<wire::SC_PushArmyOne> march, bool guild);
    Task<> OpenDeployment(int cityId);
};

}  // namespace r47
