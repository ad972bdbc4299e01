// The layer of the city interface that floats over the scene: the tips over the buildings and the
// clouds, the choice of buildings for an empty land, the camera's glides to a building and the
// harvest's sound. It holds no state but the land offered for building.
// Defined in game/city/.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class BuildeText;
class BuildingLock;
class CityBuildBase;
class CitySpace;
class ITipProgressBehavior;
class SceneObjectPool;
class TipButtonMenu;
class TipProgress;
class WindowBase;

class MyCityUIInterface : public Component {
public:
    static Handle<MyCityUIInterface> Instance();

    void ShowBuildName(const Handle<CityBuildBase>& b);
    void HideBuildName(const Handle<CityBuildBase>& b);
    void CloseAllNameText();
    void ShowProgress(const Handle<CityBuildBase>& b, const Ref<ITipProgressBehavior>& behavior,
                      bool upgrading);
    void HideUpGrading(const Handle<CityBuildBase>& b);
    // The speed-up button of the first progress bar over a building whose type holds the digits of
    // `buildType`, for the tutorial to point at.
    Handle<Node> GetSpeedUpObj(int buildType) const;
    void ShowHelpBtn();
    // This client shows no condition over a locked land.
    void ShowSpaceLockCondition(const Handle<CitySpace>&) {}
    void HideSpaceLockCondition(const Handle<CitySpace>& space);
    void ShowBuildingLockSpaceTip(const Handle<BuildingLock>& lock);
    void HideBuildingLockSpaceTip(const Handle<BuildingLock>& lock);
    void ShowBuildingChoose(const List<int>& list, int id);
    void HideBuildingChoose();
    void ShowTipMenu(const Handle<CityBuildBase>& b);
    void HideTipMenu();
    void ToggleTipMenu(const Handle<CityBuildBase>& b);
    // Closes the ring menu when it is open; true when it was.
    bool CloseTipMenu();
    void MoveToBuild(const Handle<CityBuildBase>& b);
    Task<> PlaySound();
    int SelectedSpaceId() const { return selectedSpaceId; }
    // The name label of a land; none when it has none.
    Handle<BuildeText> GetBuildTextByLandId(int landId) const {
        return BuildeTextDic.GetOr(landId);
    }

    // All the name labels, and the parent of each.
    Handle<Node> buildtextParent;
    Handle<Node> buildeTextParent;
    Handle<BuildeText> buildeTextTemplate;
    Handle<Node> tipUpGradingParent;
    Handle<TipProgress> tipUpGradingTemplate;
    Handle<TipButtonMenu> tipMenu;
    Dict<int, Handle<BuildeText>> BuildeTextDic;
    Dict<int, Handle<TipProgress>> UpGradingDic;
    Handle<Node> spaceLockParent;
    Handle<Node> spaceLockPoolTemplate;
    Handle<Node> buildingLockSpaceParent;
    Handle<Node> buildingLockSpacePoolTemplate;
    Handle<SceneObjectPool> buildTextPool;
    Handle<SceneObjectPool> tipUpGradingUIPool;
    Handle<SceneObjectPool> spaceLockPool;
    Handle<SceneObjectPool> buildingLockSpacePool;
    Dict<int, Handle<Node>> SpaceLockDic;
    Dict<int, Handle<Node>> BuildingLockSpaceDic;
    int selectedSpaceId = 0;
    // The choice window that ShowBuildingChoose opened, while it stands.
    Handle<WindowBase> buildingChoose;
    bool upgrading = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHarvested();

    Handle<TipProgress> lastProgress_;
};

}  // namespace r47
