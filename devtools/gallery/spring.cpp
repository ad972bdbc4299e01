// The spring festival's window over the sample city, on the sample lord's fourth day.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/spring/spring_openers.h"

namespace r47 {
namespace {

// Opens the festival as its entry of the activity centre does, on its first tab, the sign-in.
void OpenSpring() {
    Gallery::EnterCity();
    UIUtils::OpenSpringMainWindow("238001;1903");
    Pilot::Expect("SginTenDayView/day/state/\"Received\"");
    Pilot::Wait(1);
}

}  // namespace

// Three days signed, the fourth to sign and the rest not open.
R47_GALLERY_IN(Started, SpringActiveMainWindow) { OpenSpring(); }

}  // namespace r47
