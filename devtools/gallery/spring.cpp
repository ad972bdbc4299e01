// The spring festival's window over the sample city, on the sample lord's fourth day.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/spring/spring_openers.h"

namespace r47 {
namespace {

// Opens the festival as its entry of the activity centre does, on its first tab, the sign-in.
void OpenSpring() {
    UIUtils::OpenSpringMainWindow("238001;1903,1904,1901,1902,1906");
    Pilot::Expect("SginTenDayView/day/state/\"Received\"");
    Pilot::Wait(1);
}

// Opens the gift bags as their entry of the activity centre does, on the day's packs.
void OpenGiftBags() {
    UIUtils::OpenSpringMainWindow_Gift();
    Pilot::Expect("Giftbag_DayView/pack/\"Morning Pack\"");
    Pilot::Wait(1);
}

}  // namespace

// Three days signed, the fourth to sign and the rest not open.
R47_GALLERY_IN(City, SpringActiveMainWindow) { OpenSpring(); }

// The festival's three packs: one without a limit, one of a single purchase, and one worth no
// crossed-out price.
R47_GALLERY_IN(City, SpringActiveMainWindow_Packs) {
    OpenSpring();
    Pilot::Tap("SpringActiveMainWindow/\"Spring Packs\"");
    Pilot::Expect("SpringGiftView/\"Lantern Chest\"");
    Pilot::Wait(1);
}

// The limited visits, with the lord's gold in the counter.
R47_GALLERY_IN(City, SpringActiveMainWindow_Visit) {
    OpenSpring();
    Pilot::Tap("SpringActiveMainWindow/\"Limited Visit\"");
    Pilot::Expect("LimitedRollCardView/tenNeed/\"3000\"");
    Pilot::Wait(1);
}

// Seven visits of the ten that earn the reward.
R47_GALLERY_IN(City, SpringActiveMainWindow_VisitReward) {
    OpenSpring();
    Pilot::Tap("SpringActiveMainWindow/\"Visit Rewards\"");
    Pilot::Expect("LimitedSearchView/progress/\"7/10\"");
    Pilot::Wait(1);
}

// The festival's dice board on its first lap, with the lord's thirty spring coins.
R47_GALLERY_IN(City, SpringActiveMainWindow_Dice) {
    OpenSpring();
    Pilot::Tap("SpringActiveMainWindow/\"Spring Dice\"");
    Pilot::Expect("DiceSpringView/lap/\"Lap 1\"");
    Pilot::Wait(1);
}

// The day's three gift bags, the first bought already.
R47_GALLERY_IN(City, SpringActiveMainWindow_GiftBags) { OpenGiftBags(); }

// The growth packs of a limited time.
R47_GALLERY_IN(City, SpringActiveMainWindow_GrowthPacks) {
    OpenGiftBags();
    Pilot::Tap("SpringActiveMainWindow/\"Growth Packs\"");
    Pilot::Expect("Giftbag_LimitView/limit/\"Limit: 0/3\"");
    Pilot::Wait(1);
}

}  // namespace r47
