// The view of one building in the city scene: its picture at its level, its lock, what it is busy
// with, and what a tap on it does. It keeps nothing of its own: each refresh reads the mirror
// again. Building kinds derive from it and override the actions of their menu's buttons.
// Defined in game/city/.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace r47 {

class BoxCollider;
class CityBuilding;
class ITipProgressBehavior;
class SpriteRenderer;

enum class CityBuildBaseState { Lock = 0, Idling = 1, UpLeveling = 2, Workinging = 3 };

// Where a building stands while it shows one of its pictures.
struct CityBuildSpriteWorldPos {
    std::string AssetName;
    Vector3 WorldPos;
};

class CityBuildBase : public Component,
                      public IPointerClickHandler,
                      public IPointerDownHandler,
                      public IDragHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;

    virtual void Locking2() { Locking(); }
    virtual void Locking();
    virtual void Unlocking();
    virtual void Idling();
    virtual void Working();
    virtual void Upleveling();
    virtual void Refresh();
    virtual void OnBuildingClick() { AudioEffect(); }
    virtual void SetTipProgressBehavior();
    // A building without a menu does this when tapped.
    virtual void BuildingClick();
    virtual void FunctionBtnClick_1();
    virtual void FunctionBtnClick_2();
    virtual void FunctionBtnClick_3() {}
    virtual void FunctionBtnClick_4() {}
    virtual void FunctionBtnClick_5() {}
    virtual bool ShowWorkIcon() { return state == CityBuildBaseState::Idling; }
    virtual void WorkIconClick() { FunctionBtnClick_3(); }
    // The text of the detail window for this level; empty for none.
    virtual std::string GetThisLevelDetail() { return ""; }

    // The menu's button of that index was tapped; the menu goes in any case.
    void ClickTipMenuBtn(int btnIndex);
    Task<> ShowUpLevelEffect();
    // Gives the land back its own look, forgets the building and goes.
    void RemoveBuilding();
    void LoadWorldPosByAssetName(std::string_view assetName);
    void ShowUpGradeEffect() { ShowEffect(CityBuildBaseState::UpLeveling); }
    void SetUpGradeStateOffset();
    void AudioEffect();

    // The land id that a building's object is named after, as "102_10022".
    static std::optional<int> LandIdOfName(std::string_view name);

    bool isSmallUpgradeEffect = false;
    int landId = 0;
    Handle<SpriteRenderer> spriteRenderer;
    Handle<Node> lock_go;
    Ref<CityBuilding> cityBuilding;
    Ref<ITipProgressBehavior> behavior_UpGrade;
    Ref<ITipProgressBehavior> behavior_Working;
    CityBuildBaseState state = CityBuildBaseState::Lock;
    List<CityBuildSpriteWorldPos> CityBuildSpriteWorldPos;
    bool isCanClick = false;
    Handle<Node> upGradeEffect;
    Handle<Node> idleEffect;
    Handle<BoxCollider> col;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void ShowEffect(CityBuildBaseState shown);

private:
    void CheckRefresh(int changedLandId);
    // A building at work or levelling up (`upgrade`): the bar of `progress` over it in place of its
    // name, and the effect of `busy`.
    void ShowBusy(CityBuildBaseState busy, const Ref<ITipProgressBehavior>& progress, bool upgrade);
};

}  // namespace r47
