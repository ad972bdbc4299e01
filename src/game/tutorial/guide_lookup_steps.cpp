// The steps that look their target up in a window or a scene that the lord's data lays out (a
// list's row, a button of a building's ring, a land, a cell of the map) and hand it to the click
// wait. A target that is not found skips the click: the group goes on.
#include "engine/scene/wait.h"
#include "game/common/faces/activity.h"
#include "game/common/faces/army.h"
#include "game/common/faces/campaign.h"
#include "game/common/faces/city/guide_targets.h"
#include "game/common/faces/escort.h"
#include "game/common/faces/forge.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/main_city.h"
#include "game/common/faces/quests.h"
#include "game/common/faces/shop.h"
#include "game/common/faces/warboard.h"
#include "game/common/faces/world.h"
#include "game/tutorial/guide_map.h"
#include "game/tutorial/guide_map_target.h"
#include "game/tutorial/guide_step.h"

namespace r47 {
namespace {

// How long UnLockCitySpace holds the group after it has started the unlocking.
constexpr float UnlockSeconds = 1.2F;

}  // namespace

// Each lookup that reads the row calls this first and gives up on false, so define may be used
// without a check after it. It also drops the target and the pointer data of an earlier run, which
// would otherwise stand in for a target that is not found this time.
bool GuideStep::BeginLookup() {
    if (!group || !define) {
        return false;
    }
    targetObj = nullptr;
    pointData.reset();
    return true;
}

// For targets that may appear only after the step has begun. The lookups that call WaitForClickObj
// directly search once, so their window must already be open with its rows in place.
Task<bool> GuideStep::PollAndPoint(Callback<Handle<Node>()> lookup) {
    const Handle<Node> found = co_await Poll(std::move(lookup));
    co_return co_await WaitForClickObj(found);
}

Task<bool> GuideStep::GetObj() {
    if (!BeginLookup()) {
        co_return false;
    }
    Handle<WorldMapItem> item;
    // The path is a selector here: "1" asks for a world map item, "2" and "3" take the city that
    // the intro map staged, and "4" takes the lord's own city. With other text the item stays
    // null.
    if (define->targetPath == "1") {
        item = UIUtils::FindWorldMapItem(0);
    } else if (define->targetPath == "2" || define->targetPath == "3") {
        item = GuideMap::Instance().MapItem;
    } else if (define->targetPath == "4") {
        item = UIUtils::FindMyCityOnWorldMap();
    }
    const bool pointed = co_await WaitForSceneObj(GuideMapTarget::For(item));
    // Dropped once the wait is over, so that the step keeps no hold on a map cell.
    targetObj = nullptr;
    co_return pointed;
}

Task<bool> GuideStep::GetGuideQuestBtn() {
    if (!BeginLookup()) {
        co_return false;
    }
    const int questId = ParseInt(define->targetPath);
    Handle<Node> button = UIUtils::GetGuideQuestBtn(questId);
    // A button that is found but still hidden is kept and waited for; the search is repeated only
    // while there is none. This loop is used in place of Poll because being found is not enough:
    // the button must also be active in the hierarchy.
    while (!button || !button->ActiveInHierarchy()) {
        // The chapter window may open late; a stopped tutorial no longer waits for it.
        if (IsInvalid()) {
            co_return false;
        }
        if (!button) {
            button = UIUtils::GetGuideQuestBtn(questId);
        }
        co_await Wait::NextFrame();
    }
    co_await Wait::NextFrame();
    co_return co_await WaitForClickObj(button);
}

Task<bool> GuideStep::GetQueueItemBtn() {
    if (!BeginLookup()) {
        co_return false;
    }
    // The path is written as kind, bar, id: "2|15" asks for kind 2 and id 15. Parts after the
    // second are ignored, and fewer than two is an error in the table, so it throws instead of
    // skipping the click.
    const List<std::string> parts = Split(define->targetPath, '|');
    if (parts.Count() < 2) {
        throw FormatError(
            Format("A queue's target needs a kind and an id: \"{0}\"", define->targetPath));
    }
    co_return co_await WaitForClickObj(
        UIUtils::GetQueueItemBtn(ParseInt(parts[0]), ParseInt(parts[1])));
}

Task<bool> GuideStep::GetScienceItemBtn() {
    if (!BeginLookup()) {
        co_return false;
    }
    const int scienceId = ParseInt(define->targetPath);
    // The id is parsed before the wait and captured by value, so the repeated lookup reads nothing
    // from the row.
    co_return co_await PollAndPoint(
        {this, [scienceId] { return UIUtils::GetScienceItemBtn(scienceId); }});
}

// The sign-in window itself decides which entry is current, so the row's path is not read.
Task<bool> GuideStep::GetCurrentSignIn() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await PollAndPoint([] { return UIUtils::GetCurrentSignIn(); });
}

Task<bool> GuideStep::GetActiveItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    const int activeId = ParseInt(define->targetPath);
    co_return co_await PollAndPoint(
        {this, [activeId] { return UIUtils::GetActiveItem(activeId); }});
}

Task<bool> GuideStep::GetBestEscortItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await PollAndPoint([] { return UIUtils::GetBestEscortItem(); });
}

Task<bool> GuideStep::GetCityLockItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    // The lock stands in the city scene and not in a window, hence the scene wait. It is looked up
    // once, unlike in UnLockCitySpace, which polls for the same lock.
    co_return co_await WaitForSceneObj(UIUtils::GetCityLockItem(ParseInt(define->targetPath)));
}

Task<bool> GuideStep::GetBlackManGoodItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await PollAndPoint([] { return UIUtils::GetBlackManGoodItem(); });
}

// No tap is awaited here: the step plays the unlocking by itself once the lock is there, and holds
// the group while it runs.
Task<bool> GuideStep::UnLockCitySpace() {
    if (!BeginLookup()) {
        co_return false;
    }
    const int landId = ParseInt(define->targetPath);
    // Without a lock there is nothing to play, and the step ends without the delay.
    if (!co_await Poll({this, [landId] { return UIUtils::GetCityLockItem(landId); }})) {
        co_return false;
    }
    UIUtils::PlayCityLockUnlock(landId);
    co_await Wait::Seconds(UnlockSeconds);
    co_return true;
}

Task<bool> GuideStep::GetHeroItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    // The path is a hero type, not the id of one hero.
    co_return co_await WaitForClickObj(UIUtils::GetHeroWithType(ParseInt(define->targetPath)));
}

Task<bool> GuideStep::GetEquipItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await WaitForClickObj(UIUtils::GetEquipedItemInHeroWindow());
}

Task<bool> GuideStep::GetGodsWarChapter() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await PollAndPoint([] { return UIUtils::GetWarChapterItem(); });
}

Task<bool> GuideStep::GetBreakThrougItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await PollAndPoint([] { return UIUtils::GetBreakThrougItem(); });
}

// This and the next two lookups differ only in which piece of equipment the hero window is asked
// for. The window picks the piece, so the row's path is not read.
Task<bool> GuideStep::GetCanMagixEquipItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await WaitForClickObj(UIUtils::GetCanMagicItemInHeroWindow());
}

Task<bool> GuideStep::GetCanStrengthEquipItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await WaitForClickObj(UIUtils::GetCanStrengthItemInHeroWindow());
}

Task<bool> GuideStep::GetCanGemEquipItem() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await WaitForClickObj(UIUtils::GetCanGemItemInHeroWindow());
}

Task<bool> GuideStep::GetBuildMonster() {
    if (!BeginLookup()) {
        co_return false;
    }
    co_return co_await WaitForClickObj(UIUtils::GetBuildBaseMonster(ParseInt(define->targetPath)));
}

// Reads neither the row nor the group, so it does without BeginLookup and leaves the step's target
// as it was. It reports true whatever state the window is in.
Task<bool> GuideStep::CloseDrillWindowRayCaster() {
    co_await Wait::NextFrame();
    UIUtils::CloseDrillWindowRayCaster();
    co_return true;
}

}  // namespace r47
