// The owner of the player's own city scene while it is loaded: the bridge between the building
// mirror and the land and building views that stand in the scene. Reached through Instance(),
// which is empty whenever the city scene is not loaded.
// Defined in game/city/.
#pragma once

#include "engine/scene/node.h"
#include "net/wire/city.h"

namespace r47 {

class BuildingLock;
class BuildingManager;
class Camera;
class CityBuildBase;
class CityBuilding;
class CitySpace;
class Soldier;
enum class ServerState;

class CitySceneManager : public Component {
public:
    static Handle<CitySceneManager> Instance();

    // Land 0 asks for the lowest land; `ignoreDiactive` then skips those not shown as open.
    Handle<CitySpace> GetCitySpace(int landId, bool ignoreDiactive = false) const;
    Handle<CityBuildBase> GetCityBuildBase(int landId) const;
    // The first view of a building of exactly this type.
    Handle<CityBuildBase> GetCityBuildBaseById(int id) const;
    Handle<CityBuildBase> GetCityBuildBaseByLandId(int id) const;
    void AddCityBuildDic(int landId, const Handle<CityBuildBase>& view);

    void UpdateOneBuild(const Ref<CityBuilding>& data);
    void UpdateOneLandSpace(const Ref<wire::LandData>& data);
    // After an upgrade: lands may have become unlockable, building types unlocked.
    void AllBuildCheckUnlock();
    void SetBuildingSpace();
    void SetBuilding();
    void HideTipMenu();
    void GenerateTrainSoldier(int pos, int soldierId);
    // The city and what stands over it, its buildings' names, bars and ring: shown while its
    // window is, hidden while a window covers it, as the camera stops drawing it then.
    void ShowCity(bool shown);
    // The tutorial's block of lands, opened with its animation.
    void SetGuideBuildUnlock();
    void OnGuideBuildChange(int guideId);

    // How many groups of figures stand for so many idle soldiers: -1 for none, up to 2.
    static int CheckSoldierNum(int count);

    Handle<Camera> mCityCamera;
    Dict<int, Handle<CityBuildBase>> cityBuildDic;
    Dict<int, Handle<CitySpace>> citySpaceDic;
    Handle<Node> go_CitySpaceParent;
    List<Handle<CitySpace>> citySpaces;
    Handle<Node> BuildDetailCamera;
    // The figures of soldier types 1 to 4 on the drill ground, a list of groups each.
    List<Handle<Node>> bubing;
    List<Handle<Node>> qiangbing;
    List<Handle<Node>> gongbing;
    List<Handle<Node>> qibing;
    List<Handle<BuildingLock>> buildingSpaceLocks;
    List<Handle<Node>> fastHorseList;
    Handle<BuildingLock> guideBuidLock;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetUI();
    void SetLand();
    void SetDrillGround();
    void ServerState(ServerState state);
    void HaveTimeOffSoldier(const List<Ref<Soldier>>& idle);
};

}  // namespace r47
