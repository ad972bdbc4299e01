/*
 * Runs one row of the tutorial's step table from start to finish. Excute keeps the mask, the
 * catcher and the group it is given, subscribes to the row's game event, pauses, runs the handler
 * for the row's type, clears the mask, waits for the event and then asks for the group's reward.
 * The handlers wait frame by frame on member flags such as pointData, waitClick, waitEvent and
 * duration. Callbacks change these when the player or the game acts, and Stop changes those that
 * hold a loop open. The target's centre and the taps are compared in canvas coordinates.
 */
#include "game/tutorial/guide_step.h"

#include "app/language_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/faces/main_city.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/guide_event.h"
#include "game/tutorial/guide_group.h"
#include "game/tutorial/guide_log.h"
#include "game/tutorial/guide_mask.h"
#include "game/tutorial/guide_utils.h"
#include "texts/tutorial.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {
namespace {

constexpr int ClickType = 1;
constexpr int DialogType = 2;
constexpr int PPTType = 36;
constexpr int SlideClickType = 45;
constexpr float Forever = 2147483648.0F;
// The hit test is kinder than the hole: wider by 30 %, and twice as high.
constexpr float RectWidthSlack = 1.3F;
constexpr float RectHeightSlack = 2;
constexpr float CircleSlack = 1.5F;

// WaitForClick is not a coroutine itself, so it needs a task to hand back for a row that waits for
// no input.
Task<bool> NoWait() { co_return false; }

// A row without exactly two numbers has no offset. DrawMask and IsPointInBtn both add it, so the
// hole and the hit area keep the same centre.
Vector2 OffsetOf(const GuideStepDefine& row) {
    return row.offsetPos.Count() == 2 ? Vector2(row.offsetPos[0], row.offsetPos[1]) : Vector2(0);
}

}  // namespace

// Reads the row unchecked, so Log needs define to be set. Excute throws for a missing row before
// it writes its first line.
void GuideStep::WriteLog(std::string_view what) const {
    UIUtils::GuideLog("Guide Step 【{0}】 ID:【{1}】 Type;【{2}】 {3}", define->desc, define->id,
                      define->type, what);
}

// Without a group it returns false before any member changes. A stop during the interval also
// gives false; otherwise the result is that of SpecialEvent, not of the handler.
Task<bool> GuideStep::Excute(Handle<GuideMask> stepMask, Handle<GuideEvent> stepEvent,
                             Handle<GuideOnPointDown> stepPointDown, Handle<GuideGroup> stepGroup) {
    if (!stepGroup) {
        co_return false;
    }
    if (!define) {
        throw KeyError("A tutorial group names a step that the GuideStep table lacks");
    }
    const int type = define->type;
    mask = stepMask;
    guideEvent = stepEvent;
    group = stepGroup;
    guidePointDown = stepPointDown;
    // From the start, so that an event that comes while the handler still awaits is not lost.
    ListenForGlobalEvent();
    // Ahead of the interval, so that a row with event 1 has its catcher up during the pause as
    // well.
    StartGuideEvent();
    if (Interval() > 0) {
        co_await Wait::Seconds(Interval());
        // A group stopped meanwhile, by a sign-out say, shows nothing more: its dialogue would
        // stand over the sign-in and take the player's first tap there.
        if (IsStopped()) {
            co_return false;
        }
    }
    Log("start!");
    const bool catcherOff = IsCatcherOff(type);
    if (catcherOff) {
        EndGuideEvent();
    }
    if (type == PPTType) {
        SetMainCityWindowMask(true);
    }
    // The handler's result is dropped: a step whose target never came still clears the mask and
    // goes on to its global event. An exception does leave Excute here, past all the clearing
    // below.
    co_await RunHandler(type);
    if (type == PPTType) {
        SetMainCityWindowMask(true);
    }
    // Puts the catcher back to what the row's event asks for, which is off again unless the event
    // is 1.
    if (catcherOff) {
        StartGuideEvent();
    }
    if (mask && mask->IsShown()) {
        mask->ResetMask();
    }
    if (mask) {
        mask->DoEnd();
    }
    co_await WaitForGlobalEvent();
    Log("End  DDDDD!");
    co_return co_await SpecialEvent();
}

// The dialogue (2), the battles (6, 100, 101), the intro scenes (8, 9, 21) and the PPT window (36)
// run with the catcher ended, since a row with event 1 would otherwise keep it up throughout. A
// new type of this kind has to be added here as well as in RunHandler.
bool GuideStep::IsCatcherOff(int type) {
    switch (type) {
    case 2:
    case 6:
    case 8:
    case 9:
    case 21:
    case 36:
    case 100:
    case 101:
        return true;
    default:
        return false;
    }
}

Task<bool> GuideStep::RunHandler(int type) {
    switch (type) {
    case ClickType:
    case SlideClickType:
        return Click();
    case DialogType:
        return Dialog();
    case 3:
        return CloseWindow();
    case 4:
        return MoveCamera();
    case 5:
        return GetObj();
    case 6:
        return ToBattle();
    case 7:
        return ToScence();
    case 8:
        return ToGuideScene_1();
    case 9:
        return ToGuideScene_2();
    case 10:
        return WaitTime();
    case 11:
        return CloseDrillWindowRayCaster();
    case 12:
        return OpenBuildOperBtn();
    case 13:
        return GetOperBtnObj();
    case 14:
        return GetGuideQuestBtn();
    case 15:
        return GetQueueItemBtn();
    case 16:
        return ToMapMonster();
    case 17:
        return GetScienceItemBtn();
    case 18:
        return GetCurrentSignIn();
    case 19:
        return GetActiveItem();
    case 20:
        return GetBestEscortItem();
    case 21:
        return ToGuideScene_3();
    case 22:
        return MoveCameraToSpace();
    case 23:
        return GetCitySpaceItem();
    case 24:
        return GetCityLockItem();
    case 25:
        return GetBlackManGoodItem();
    case 26:
        return UnLockCitySpace();
    case 27:
        return UnLockMianCityBtn();
    case 28:
        return GetHeroItem();
    case 29:
        return GetEquipItem();
    case 30:
        return GetLevelUpBtn();
    case 31:
        return GetGodsWarChapter();
    case 32:
        return MoveCameraToCanGatherBuild();
    case 33:
        return GetCanGatherBuild();
    case 34:
        return GetBreakThrougItem();
    case 35:
        return MoveToBuildAndOpenBtn();
    case 36:
        return OpenPPTWindow();
    case 37:
        return GetCanMagixEquipItem();
    case 38:
        return GetCanStrengthEquipItem();
    case 39:
        return GetCanGemEquipItem();
    case 40:
        return SetSceneObjectActive();
    case 41:
        return MoveCameraToSpeedUp();
    case 42:
        return GotHeroAnimation();
    case 43:
        return CloseVantorPersonal();
    case 44:
        return CloseVantorCamp();
    case 100:
        return ToBattleFirst();
    case 101:
        return ToBattleResource();
    case 102:
        return GetBuildMonster();
    case 103:
        return OpenFirstCharge();
    case 104:
        return ShowWarning();
    case 105:
        return UnlockGuideBuild();
    case 106:
        return OpenMainCityBtns();
    default:
        // An unknown type is no error: HotFixStep returns true at once, and the step still has its
        // interval, its global event and its reward.
        return HotFixStep();
    }
}

// Sets the catcher by the row rather than simply starting it: event 1 starts it, and another event
// or a missing row ends it.
void GuideStep::StartGuideEvent() const {
    if (!guideEvent) {
        return;
    }
    if (define && define->event == 1) {
        guideEvent->DoStart();
    } else {
        guideEvent->DoEnd();
    }
}

void GuideStep::EndGuideEvent() const {
    if (guideEvent) {
        guideEvent->DoEnd();
    }
}

// The value is read from the group's row, not the step's: 1 asks for the guide reward, 4 for the
// harem reward. Other values, or no GuideManager, ask for nothing and still give true.
Task<bool> GuideStep::SpecialEvent() {
    if (!group || !group->define) {
        co_return false;
    }
    const int special = group->define->special;
    const Handle<GuideManager> progress = FindManager<GuideManager>();
    if (special == 1 && progress) {
        co_await progress->GetGuideReward();
    } else if (special == 4 && progress) {
        co_await progress->GetHaremReward();
    }
    co_return true;
}

// Does not cancel the running coroutine. It changes the flags that the loops test, so the handler
// runs out by itself when it next resumes.
void GuideStep::Stop() {
    if (guideEvent) {
        guideEvent->OnClickAction.Clear();
    }
    if (mask) {
        mask->ResetMask();
        mask->DoEnd();
    }
    if (define && define->type == DialogType) {
        // A failure here must not get out, or the flags below would stay unset and the waits would
        // go on.
        try {
            CancleDialog();
        } catch (const std::exception& error) {
            UIUtils::GuideLog(LogText(Texts::GuideDialogCancelFailed, error.what()));
        }
    }
    // Each line ends one kind of wait: duration that of WaitForDuration, waitClick the search for
    // a target and the wait for a tap, waitEvent the global event, isInBattle the battle.
    duration = Forever;
    waitClick = false;
    waitEvent = true;
    isInBattle = false;
}

bool GuideStep::IsStopped() const { return !group || group->stop; }

// Wider than IsStopped, as the group's conditions count too. The stop condition is skipped for
// groups of type 1, while the invalid condition holds for all types.
bool GuideStep::IsInvalid() const {
    if (!group) {
        return true;
    }
    if (group->define && group->define->type != 1 && group->IsStopConTrue()) {
        return true;
    }
    return group->stop || group->IsInvalidConTrue();
}

void GuideStep::ListenForGlobalEvent() {
    if (define && !define->waitEvent.empty()) {
        GlobalEventDispatcher::OnGlobalEvent().Set({this, &GuideStep::GlobalEventAndswered});
    }
}

Task<bool> GuideStep::WaitForGlobalEvent() {
    if (!define || define->waitEvent.empty()) {
        co_return true;
    }
    Log("【{0}】 Wait for global event!", define->waitEvent);
    // The flag may be set already, by an event that came during the handler or by Stop; then no
    // frame is spent here.
    while (!waitEvent) {
        co_await Wait::NextFrame();
        if (IsInvalid()) {
            Log("【{0}】 Wait for global 【Invalid】!", define->waitEvent);
            if (guideEvent) {
                guideEvent->OnClickAction.Clear();
            }
            if (mask) {
                mask->ResetMask();
                mask->DoEnd();
            }
            // True here as well, so the result does not tell an answered event from a step that is
            // no longer needed.
            co_return true;
        }
    }
    Log("【{0}】 Wait for global event【End】!", define->waitEvent);
    co_return true;
}

// Compares twice: first the part before the first ":", then the whole text with the parameter. A
// different event is passed over silently, while the right event with the wrong parameter is
// logged and the step keeps waiting.
void GuideStep::GlobalEventAndswered(GlobalEventType eventType, const Any& parameter) {
    if (!define) {
        waitEvent = true;
        return;
    }
    const List<std::string> parts = Split(define->waitEvent, ':');
    if (!GlobalEventDispatcher::Matches(parts.First(), eventType, parameter)) {
        return;
    }
    if (!GlobalEventDispatcher::Matches(define->waitEvent, eventType, parameter)) {
        Log("【{0}】 【{1} parameter not match!】", define->waitEvent,
            parameter.Is<int>() ? ToString(parameter.As<int>()) : std::string());
        return;
    }
    waitEvent = true;
}

// Looks the path up once a frame until the node exists and is active in the hierarchy. A found but
// inactive node keeps the loop going, and even a target that is there at once costs one frame.
Task<bool> GuideStep::Click() {
    targetObj = nullptr;
    pointData.reset();
    waitClick = true;
    bool told = false;
    while ((!targetObj || !targetObj->ActiveInHierarchy()) && waitClick) {
        if (const Handle<Node> found = GuideUtils::FindBelowCanvas(define->targetPath)) {
            targetObj = found;
        } else if (!told) {
            // Once, so that a path that the tables got wrong shows in the log.
            told = true;
            Log("waits for 【{0}】", define->targetPath);
        }
        co_await Wait::NextFrame();
        if (IsInvalid()) {
            co_return false;
        }
    }
    // Stop can end the search before anything was found.
    if (!targetObj) {
        co_return false;
    }
    // Milliseconds: 500 holds the mask back for half a second.
    if (define->waitDrawMask > 0) {
        co_await WaitForDuration(static_cast<float>(define->waitDrawMask) / 1000);
    }
    // Measured after the delay, so that a target which moved meanwhile gets its hole where it
    // stands now.
    origin = CaculateOrigin(targetObj);
    co_await WaitForClick();
    co_return true;
}

Task<bool> GuideStep::WaitForClick() {
    switch (define ? define->event : 0) {
    case 1:
        return WaitForEventClick();
    case 2:
        return WaitForPointDown();
    default:
        return NoWait();
    }
}

// Expects pointData to be empty and waitClick to be true on entry; an old click would end the loop
// at once and be passed on again. Ends by a tap inside the hit area, by Stop, or when the step is
// no longer needed.
Task<bool> GuideStep::WaitForEventClick() {
    SetMainCityWindowMask(false);
    if (!group) {
        co_return false;
    }
    DrawMask();
    // Kept in a variable so that the handler removed on either way out is the one that was added.
    const GuideEvent::PointerCallback::Handler handler(this, &GuideStep::OnClick);
    if (guideEvent) {
        guideEvent->OnClickAction.Add(handler);
    }
    while (!pointData && waitClick) {
        if (IsInvalid()) {
            Log("Invalid !!!!");
            if (guideEvent) {
                guideEvent->OnClickAction.Remove(handler);
            }
            if (mask) {
                mask->ResetMask();
                mask->DoEnd();
            }
            co_return false;
        }
        co_await Wait::NextFrame();
    }
    waitClick = false;
    if (guideEvent) {
        guideEvent->OnClickAction.Remove(handler);
    }
    // The target is tested again because its node may have gone while the player was making up
    // their mind.
    if (targetObj && pointData) {
        PassClickOn();
        co_return true;
    }
    Log(LogText(Texts::GuideClickNotPassed, UIUtils::GuideTruthText(!targetObj),
                UIUtils::GuideTruthText(!pointData)));
    co_return false;
}

// To the target as if it had been touched: its button's listeners, or a click, then down and up.
void GuideStep::PassClickOn() {
    // A copy with the press set to the target, so that a listener which reads pointerPress finds
    // the target there.
    PointerEvent event = *pointData;
    event.pointerPress = targetObj;
    if (const Handle<Button> button = targetObj->GetComponent<Button>()) {
        Log::Info("The tutorial passes a click to {0}, of {1} listeners", targetObj->name,
                  button->onClick.Count());
        button->onClick.Invoke();
        Log("Button onclick invoke");
    } else {
        EventSystem::Send(targetObj, PointerAction::Click, event);
        Log(LogText(Texts::GuideClickPassed, targetObj->name, event.position.x, event.position.y));
    }
    // Sent in both cases, for nodes that react to the press itself rather than to a click.
    EventSystem::Send(targetObj, PointerAction::Down, event);
    EventSystem::Send(targetObj, PointerAction::Up, event);
}

// A tap outside the hit area leaves pointData empty, so WaitForEventClick simply keeps waiting.
void GuideStep::OnClick(const PointerEvent& point, PointerAction) {
    if (IsPointInBtn(origin, GuideUtils::ScreenToCanvasPos(point.position), define.Get())) {
        pointData = point;
    }
}

// Shape 1 is a box, and other shapes are tested as a circle. A size of 200 by 100 accepts taps up
// to 130 to the side (100 * 1.3) and 100 up or down (50 * 2); a radius of 40 accepts 60. A missing
// size counts as 0.
bool GuideStep::IsPointInBtn(Vector2 centre, Vector2 canvasPoint, const GuideStepDefine* row) {
    if (!row) {
        return false;
    }
    const Vector2 at = centre + OffsetOf(*row);
    if (row->shapeType == 1) {
        const float width = row->size.Count() > 0 ? static_cast<float>(row->size[0]) : 0;
        const float height = row->size.Count() > 1 ? static_cast<float>(row->size[1]) : 0;
        return std::abs(at.x - canvasPoint.x) <= width * 0.5F * RectWidthSlack &&
               std::abs(at.y - canvasPoint.y) <= height * 0.5F * RectHeightSlack;
    }
    return glm::distance(canvasPoint, at) <= static_cast<float>(row->radius) * CircleSlack;
}

// Here a press is enough: no position is compared and nothing is passed on to the target.
// waitClick must be true on entry, as Click and WaitForClickObj leave it, or the loop is skipped.
Task<bool> GuideStep::WaitForPointDown() {
    SetMainCityWindowMask(false);
    if (!group) {
        co_return false;
    }
    DrawMask();
    isPointDown = false;
    if (guidePointDown) {
        guidePointDown->SetClick({this, &GuideStep::OnPointDown});
    }
    while (!isPointDown && waitClick) {
        if (IsInvalid()) {
            Log("Invalid !!!!");
            if (guidePointDown) {
                guidePointDown->StopClick();
            }
            if (mask) {
                mask->ResetMask();
                mask->DoEnd();
            }
            isPointDown = true;
            co_return false;
        }
        co_await Wait::NextFrame();
    }
    isPointDown = true;
    waitClick = false;
    if (guidePointDown) {
        guidePointDown->StopClick();
    }
    co_return true;
}

// A null target keeps the one found before. True means that there was a target to wait on, not
// that it was tapped, as WaitForClick's result is dropped.
Task<bool> GuideStep::WaitForClickObj(Handle<Node> target) {
    if (target) {
        targetObj = target;
    }
    if (!targetObj) {
        co_return false;
    }
    origin = CaculateOrigin(targetObj);
    waitClick = true;
    co_await WaitForClick();
    co_return true;
}

// Here targetPath holds milliseconds: "1500" waits 1.5 seconds, and text that is no number does
// not wait.
Task<bool> GuideStep::WaitTime() {
    if (!group) {
        co_return false;
    }
    const int milliseconds = TryParseInt(define->targetPath).value_or(0);
    co_return co_await WaitForDuration(static_cast<float>(milliseconds) / 1000);
}

// The count is a member so that Stop can push it past the limit. That ends the wait with true;
// false comes from IsInvalid.
Task<bool> GuideStep::WaitForDuration(float seconds) {
    duration = 0;
    while (duration < seconds) {
        if (IsInvalid()) {
            co_return false;
        }
        // Unscaled, so that a slowed or paused game clock does not stretch the wait.
        duration += Time::UnscaledDeltaTime();
        co_await Wait::NextFrame();
    }
    co_return true;
}

// Here targetPath holds the dialogue's id. A dialogue that fails to show is logged and turned into
// false, so that the group can go on.
Task<bool> GuideStep::Dialog() {
    if (!define) {
        co_return false;
    }
    const int id = ParseInt(define->targetPath);
    GuideUpdate::Instance()->StartUpdate(group, {this, &GuideStep::CancleDialog});
    const float autoClose = define->duration < 1 ? 0 : static_cast<float>(define->duration) / 1000;
    bool shown = true;
    try {
        co_await DialogManager::ShowDialog(id, autoClose, std::nullopt);
    } catch (const std::exception& error) {
        Log::Error("The tutorial's dialogue {0} did not show: {1}", id, error.what());
        shown = false;
    }
    // Reached after a failure too, so the update started above does not outlive the dialogue.
    GuideUpdate::Instance()->StopUpdate();
    co_return shown;
}

void GuideStep::CancleDialog() { DialogManager::CancelDialog(); }

// Here targetPath is a window's name. A window that is not open is no failure: the step waits its
// frame and gives true either way.
Task<bool> GuideStep::CloseWindow() {
    if (!define) {
        co_return false;
    }
    if (const Handle<WindowBase> window = UIManager::Instance().FindWindow(define->targetPath)) {
        if (define->targetPath == "GuideQuestWindow") {
            UIUtils::HideMainCityQueueContent();
        }
        window->FinishWindow();
    }
    co_await Wait::NextFrame();
    co_return true;
}

// The hole has the row's exact size, without the slack of the hit test. A shape that is neither 1
// with two sizes nor 2 starts the mask but draws no hole.
void GuideStep::DrawMask() {
    if (!define || !mask) {
        return;
    }
    if (define->mask == 0) {
        mask->DoEnd();
        return;
    }
    mask->DoStart();
    const Vector2 at = origin + OffsetOf(*define);
    const bool slide = define->type == SlideClickType;
    if (define->shapeType == 1 && define->size.Count() >= 2) {
        mask->DrawRectangle(at, static_cast<float>(define->size[0]),
                            static_cast<float>(define->size[1]), slide);
    } else if (define->shapeType == 2) {
        mask->DrawCircle(at, static_cast<float>(define->radius), slide);
    }
}

Vector2 GuideStep::CaculateOrigin(const Handle<Node>& target) {
    return GuideUtils::GetCenterInCanvas(target);
}

// For objects of the scene, which have to go through the main camera: world to screen, then screen
// to canvas. CaculateOrigin serves elements of the canvas. Without a target or a camera the result
// is the canvas's origin.
Vector2 GuideStep::FromWorldToCanvas(const Handle<Node>& target) {
    const Handle<Camera> camera = Camera::Main();
    if (!target || !camera) {
        return Vector2(0);
    }
    const Vector3 screen = camera->WorldToScreenPoint(target->Position());
    return GuideUtils::ScreenToCanvasPos({screen.x, screen.y});
}

// Reads targetPath as numbers split at ":", so "12:3" gives 12 and 3.
List<int> GuideStep::GetParamNum() const {
    List<int> numbers;
    for (const std::string& part : Split(define->targetPath, ':')) {
        numbers.Add(ParseInt(part));
    }
    return numbers;
}

void GuideStep::SetMainCityWindowMask(bool enable) { UIUtils::ShowMainCityEventMask(enable); }

}  // namespace r47
