#include "game/common/faces/quests.h"

#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/jumps.h"
#include "game/quests/bounty/offer_reward_window.h"
#include "game/quests/sevenday/weekly_goal_window.h"
#include "game/quests/windows/quests_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

// The sample lord's quests, as the stand-in gives them on entering, on one of their tabs.
void OpenQuests(int tab) {
    if (const Handle<QuestsWindow> window = UIManager::Instance().OpenWindow<QuestsWindow>()) {
        window->ShowData();
        window->data.toggleGroup->Select(tab);
    }
}

}  // namespace

R47_GALLERY_IN(City, QuestsWindow) { OpenQuests(0); }

R47_GALLERY_IN(City, QuestsWindow_Daily) { OpenQuests(1); }

R47_GALLERY_IN(City, QuestsWindow_Random) { OpenQuests(2); }

// The sample lord's eighth chapter, two of whose quests wait to be claimed.
R47_GALLERY_IN(City, GuideQuestWindow) { UIUtils::OpenChapterWindow(); }

}  // namespace r47

namespace r47 {
// The sample lord's honours, on the tab of the first kind with a step to claim.
R47_GALLERY_IN(City, AchievementWindow) { Jumps::Open("OpenAchievementWindow"); }

// The sample lord's guild: its honours, and a resource quest's hand-in of grain and timber.
R47_GALLERY_IN(City, GangQuestsWindow) { Jumps::Open("OpenGangQuestsWindow"); }

R47_GALLERY_IN(City, GangQuestsWindow_City) {
    Jumps::Open("OpenGangQuestsWindow");
    Pilot::Tap("GangQuestsWindow/cityTab");
}

R47_GALLERY_IN(City, GangResourceWindow) {
    UIManager::Instance().OpenWindowByStrAndParam("GangResourceWindow", {"64001"}, PopUp);
}
}  // namespace r47

namespace r47 {
// The sample lord's second day, whose targets wait to be claimed.
R47_GALLERY_IN(City, WeeklyGoalWindow) { WeeklyGoalWindow::OpenWindowByDay(2); }
}  // namespace r47

namespace r47 {
// The sample lord's bounties: one under way, two open to accept.
R47_GALLERY_IN(City, OfferRewardWindow) { OfferRewardWindow::Open(); }

// The posting page on its first target, without a bounty yet.
R47_GALLERY_IN(City, OfferRewardWindow_Post) {
    OfferRewardWindow::Open();
    Pilot::Tap("OfferRewardWindow/postTab");
}

// A lord found by name, ready to be added.
R47_GALLERY_IN(City, OfferRewardSearchWindow) {
    OfferRewardWindow::Open();
    Pilot::Tap("OfferRewardWindow/postTab");
    Pilot::Tap("OfferRewardWindow/searchBtn");
    Pilot::Type("OfferRewardSearchWindow/input", "Cao Mengde");
    Pilot::Tap("OfferRewardSearchWindow/~\"Search\"");
}
}  // namespace r47
