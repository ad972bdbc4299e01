// The steps that act in the city or change the scene before, or instead of, a tap: the ring of a
// building's functions, the glides of the city's camera, the level-up window's button, the harvest.
#include "app/scene_director.h"
#include "engine/scene/wait.h"
#include "game/common/faces/city/guide_targets.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/main_city.h"
#include "game/tutorial/guide_group.h"
#include "game/tutorial/guide_log.h"
#include "game/tutorial/guide_step.h"

namespace r47 {
namespace {

// The pause between two lookups in Poll.
constexpr float PollSeconds = 0.2F;

// The first number of a step's parameters. A step without numbers gets 0, which is none of these,
// and GlideAndPoint then returns false.
enum GlideMode { ToBuilding = 1, ToLand = 2, ToHarvest = 3 };

}  // namespace

// Looks at once and returns without a pause when the node is already there. Otherwise it repeats
// until the node turns up or the step becomes invalid, which gives null; there is no time limit. A
// node found in the loop is returned one pause later, and the loop's test looks at it again first.
Task<Handle<Node>> GuideStep::Poll(Callback<Handle<Node>()> lookup) {
    Handle<Node> found = lookup();
    while (!found) {
        if (IsInvalid()) {
            co_return nullptr;
        }
        found = lookup();
        co_await Wait::Seconds(PollSeconds);
    }
    co_return found;
}

// Points at an object of the scene, whose place must first be turned into canvas coordinates.
// False means there was no object; true comes only after WaitForClick has ended.
Task<bool> GuideStep::WaitForSceneObj(Handle<Node> target) {
    targetObj = target;
    if (!targetObj) {
        co_return false;
    }
    origin = FromWorldToCanvas(targetObj);
    UIUtils::GuideLog("Origin:{0}", Format("({0}, {1})", origin.x, origin.y));
    waitClick = true;
    co_await WaitForClick();
    co_return true;
}

Task<bool> GuideStep::ToScence() {
    if (!group) {
        co_return false;
    }
    // For this step targetPath is a scene's name; the other steps here that use it read it as a
    // number.
    if (!define || define->targetPath.empty()) {
        UIUtils::GuideLogError("没有配置场景名字");
        co_return false;
    }
    co_await SceneDirector::Instance().EnterScene(define->targetPath, true);
    co_return true;
}

Task<bool> GuideStep::MoveCamera() {
    if (!group || !define) {
        co_return false;
    }
    co_return co_await UIUtils::MoveCameraToBuildAsync(ParseInt(define->targetPath));
}

Task<bool> GuideStep::MoveCameraToSpace() {
    if (!group || !define) {
        co_return false;
    }
    co_return co_await UIUtils::MoveCameraToSpaceAsync(ParseInt(define->targetPath));
}

Task<bool> GuideStep::OpenBuildOperBtn() {
    if (!define) {
        co_return false;
    }
    UIUtils::OpenBuildBaseOperBtn(ParseInt(define->targetPath));
    // The ring gets one frame to come up, because GetOperBtnObj looks for its button only once and
    // does not poll.
    co_await Wait::NextFrame();
    co_return true;
}

Task<bool> GuideStep::GetOperBtnObj() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await WaitForClickObj(UIUtils::GetBuildOperBtn(ParseInt(define->targetPath)));
}

Task<bool> GuideStep::GetCitySpaceItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    // The land is an object of the scene and not of the canvas, so it goes through
    // WaitForSceneObj.
    co_return co_await WaitForSceneObj(UIUtils::GetCitySpaceItem(ParseInt(define->targetPath)));
}

Task<bool> GuideStep::GetLevelUpBtn() {
    if (!BeginLookup()) {
        co_return false;
    }
    // The window may not be up yet when the step starts, hence the polling. If the step becomes
    // invalid meanwhile, the button is null.
    const Handle<Node> button = co_await Poll([] { return UIUtils::GetSpeedUpWindowBtn(); });
    co_return co_await WaitForClickObj(button);
}

Task<bool> GuideStep::GetCanGatherBuild() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await WaitForClickObj(UIUtils::GetCanGatherBuild());
}

Task<bool> GuideStep::MoveCameraToCanGatherBuild() {
    co_await UIUtils::MoveCameraToCanGatherBuild();
    co_return true;
}

// The numbers are mode, target, building whose ring opens, and button; those left out count as 0.
// So 1, 12, 12, 3 glides to building 12, opens its ring and points at button 3.
Task<bool> GuideStep::MoveToBuildAndOpenBtn() {
    if (!group || !define) {
        co_return false;
    }
    const List<int> numbers = GetParamNum();
    const int mode = numbers.Count() > 0 ? numbers[0] : 0;
    if (mode == ToHarvest) {
        co_return co_await GlideAndPoint(mode, 0, 0, 0, false);
    }
    co_return co_await GlideAndPoint(mode, numbers.Count() > 1 ? numbers[1] : 0,
                                     numbers.Count() > 2 ? numbers[2] : 0,
                                     numbers.Count() > 3 ? numbers[3] : 0, false);
}

// Uses only mode and target: 1, 12 glides to building 12 and points at its speed-up object. Mode 3
// still goes to the harvest, where speedUp plays no part.
Task<bool> GuideStep::MoveCameraToSpeedUp() {
    if (!group || !define) {
        co_return false;
    }
    const List<int> numbers = GetParamNum();
    const int mode = numbers.Count() > 0 ? numbers[0] : 0;
    co_return co_await GlideAndPoint(mode, numbers.Count() > 1 ? numbers[1] : 0, 0, 0, true);
}

// The common course of the two steps above: mask the city, glide, then point. The result tells
// whether something was pointed at, and each return either takes the mask off or leaves it for a
// step that waits for a tap.
Task<bool> GuideStep::GlideAndPoint(int mode, int target, int menuBuilding, int button,
                                    bool speedUp) {
    SetCityWindowMask(true);
    bool pointed = false;
    if (mode == ToHarvest) {
        co_await UIUtils::MoveCameraToCanGatherBuild();
        pointed = co_await WaitForClickObj(UIUtils::GetCanGatherBuild());
    } else if (mode == ToBuilding || mode == ToLand) {
        // The mode also decides what target counts: a building for ToBuilding, a piece of land for
        // ToLand.
        const bool arrived = mode == ToBuilding ? co_await UIUtils::MoveCameraToBuildAsync(target)
                                                : co_await UIUtils::MoveCameraToSpaceAsync(target);
        if (!arrived) {
            SetCityWindowMask(false);
            co_return false;
        }
        if (speedUp) {
            const Handle<MyCityUIInterface> city = MyCityUIInterface::Instance();
            pointed = co_await WaitForClickObj(city ? city->GetSpeedUpObj(target) : nullptr);
        } else {
            // With 0 no ring is opened, and the button is looked for in whatever ring already
            // stands.
            if (menuBuilding > 0) {
                UIUtils::OpenBuildBaseOperBtn(menuBuilding);
                co_await Wait::NextFrame();
            }
            pointed = co_await WaitForClickObj(UIUtils::GetBuildOperBtn(button));
        }
    } else {
        SetCityWindowMask(false);
        co_return false;
    }
    // A row that waits for no tap would leave the city's mask on after the step.
    if (!define || (define->event != 1 && define->event != 2) || !pointed) {
        // The mask stays on only when the event is 1 or 2 and an object was pointed at. With event
        // 0, or with no object found, it comes off here.
        SetCityWindowMask(false);
    }
    co_return pointed;
}

}  // namespace r47
