// One step of a tutorial group, a row of the GuideStep table: it waits, shows or hides the
// catcher, does what its type says (a click through the mask's hole, a dialogue, a wait, a scene),
// clears the mask and waits for the game event that its row names. Every wait ends within a
// frame once the group is stopped or its conditions say that it is no longer needed.
#pragma once

#include "config/tables/tutorial.h"
#include "engine/input/event_system.h"
#include "engine/scene/node.h"
#include "game/tutorial/global_event_dispatcher.h"
#include "game/tutorial/guide_map.h"

namespace r47 {

class GuideEvent;
class GuideGroup;
class GuideMask;
class GuideOnPointDown;

class GuideStep : public Object {
public:
    explicit GuideStep(Ref<GuideStepDefine> row) : define(std::move(row)) {}

    float Interval() const { return define ? static_cast<float>(define->interval) / 1000 : 0; }

    // Throws for a step whose row the table lacks, and passes on what its handler throws.
    Task<bool> Excute(Handle<GuideMask> mask, Handle<GuideEvent> guideEvent,
                      Handle<GuideOnPointDown> guidePointDown, Handle<GuideGroup> group);
    void StartGuideEvent() const;
    void EndGuideEvent() const;
    Task<bool> SpecialEvent();
    // Ends whatever the step waits for.
    void Stop();
    // Its group was stopped, or is gone.
    bool IsStopped() const;
    bool IsInvalid() const;

    Task<bool> WaitForGlobalEvent();
    void GlobalEventAndswered(GlobalEventType eventType, const Any& parameter);

    // The primitives that the handlers share.
    Task<bool> Click();
    Task<bool> WaitForClick();
    Task<bool> WaitForEventClick();
    Task<bool> WaitForPointDown();
    Task<bool> WaitForClickObj(Handle<Node> target);
    Task<bool> WaitTime();
    Task<bool> WaitForDuration(float seconds);
    Task<bool> Dialog();
    void CancleDialog();
    Task<bool> CloseWindow();
    void DrawMask();
    void OnClick(const PointerEvent& point, PointerAction kind);
    void OnPointDown() { isPointDown = true; }
    static bool IsPointInBtn(Vector2 centre, Vector2 canvasPoint, const GuideStepDefine* row);
    static Vector2 CaculateOrigin(const Handle<Node>& target);
    static Vector2 FromWorldToCanvas(const Handle<Node>& target);
    List<int> GetParamNum() const;
    static void SetMainCityWindowMask(bool enable);
    static void ShowMainCityMask(bool enable) { SetMainCityWindowMask(enable); }
    static void SetCityWindowMask(bool enable) { SetMainCityWindowMask(enable); }
    Task<bool> HotFixStep() { co_return true; }

    // Scenes, battles and the city's camera.
    Task<bool> ToScence();
    Task<bool> ToBattle();
    Task<bool> ToBattleFirst();
    Task<bool> ToBattleResource();
    Task<bool> ToGuideScene_1();
    Task<bool> ToGuideScene_2();
    Task<bool> ToGuideScene_3();
    Task<bool> GuideMapToWorld();
    Task<bool> ToMapMonster();
    Task<bool> MoveCamera();
    Task<bool> MoveCameraToSpace();
    // The city's targets and actions.
    Task<bool> OpenBuildOperBtn();
    Task<bool> GetOperBtnObj();
    Task<bool> GetCitySpaceItem();
    Task<bool> GetLevelUpBtn();
    Task<bool> GetCanGatherBuild();
    Task<bool> MoveCameraToCanGatherBuild();
    Task<bool> MoveToBuildAndOpenBtn();
    Task<bool> MoveCameraToSpeedUp();
    // Targets that the lord's data lays out, looked up in their windows, the city and the maps.
    Task<bool> GetObj();
    Task<bool> GetGuideQuestBtn();
    Task<bool> GetQueueItemBtn();
    Task<bool> GetScienceItemBtn();
    Task<bool> GetCurrentSignIn();
    Task<bool> GetActiveItem();
    Task<bool> GetBestEscortItem();
    Task<bool> GetCityLockItem();
    Task<bool> GetBlackManGoodItem();
    Task<bool> UnLockCitySpace();
    Task<bool> GetHeroItem();
    Task<bool> GetEquipItem();
    Task<bool> GetGodsWarChapter();
    Task<bool> GetBreakThrougItem();
    Task<bool> GetCanMagixEquipItem();
    Task<bool> GetCanStrengthEquipItem();
    Task<bool> GetCanGemEquipItem();
    Task<bool> GetBuildMonster();
    Task<bool> CloseDrillWindowRayCaster();
    // Presentations.
    Task<bool> OpenPPTWindow();
    Task<bool> SetSceneObjectActive();
    Task<bool> UnLockMianCityBtn();
    Task<bool> GotHeroAnimation();
    // Starts sliding away a tip panel of the war map's window: its soldiers' or its camp's.
    Task<bool> CloseVantorPersonal();
    Task<bool> CloseVantorCamp();
    Task<bool> CloseVantorPanel(bool person);
    Task<bool> OpenFirstCharge();
    Task<bool> ShowWarning();
    Task<bool> UnlockGuideBuild();
    Task<bool> OpenMainCityBtns();
    // A story dialogue after a pause, waited for to its end; the hero gained, to its window's
    // close.
    Task<> GuideDialog(int id, float waitTime);
    Task<> GetHero(int heroId);

    Ref<GuideStepDefine> define;
    bool waitClick = false;
    bool waitEvent = false;
    Handle<GuideMask> mask;
    Handle<GuideEvent> guideEvent;
    Handle<GuideOnPointDown> guidePointDown;
    Handle<GuideGroup> group;
    bool isInBattle = false;
    float duration = 0;
    Handle<Node> targetObj;
    std::optional<PointerEvent> pointData;
    Vector2 origin{0};
    bool isPointDown = false;

private:
    // The handler of the row's type, and whether the catcher steps aside while it runs.
    Task<bool> RunHandler(int type);
    static bool IsCatcherOff(int type);
    // A step's line of the tutorial's log, after the step's name: `pattern` as Log::Info takes it.
    template <class... Args>
    void Log(std::string_view pattern, const Args&... args) const {
        WriteLog(sizeof...(args) ? Format(pattern, args...) : std::string(pattern));
    }
    void WriteLog(std::string_view what) const;
    void ListenForGlobalEvent();
    void PassClickOn();
    // A target of the scene, seen through the main camera.
    Task<bool> WaitForSceneObj(Handle<Node> target);
    // Waits while the battle runs: until its return action, a stop, or its refusal.
    Task<bool> PlayBattle(Task<bool> battle);
    Action<> BattleBack();
    Task<bool> PlayIntroScene(GuideMapCtrl::PlayScene scene);
    // Looks up until something is found, five times a second, while the step is needed.
    Task<Handle<Node>> Poll(Callback<Handle<Node>()> lookup);
    Task<bool> PollAndPoint(Callback<Handle<Node>()> lookup);
    // False without a group or a row; else forgets the last target and click.
    bool BeginLookup();
    // Turns the city window's mask on for a glide, and off when the step then waits for no tap.
    Task<bool> GlideAndPoint(int mode, int target, int menuBuilding, int button, bool speedUp);
};

}  // namespace r47
