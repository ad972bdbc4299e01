// The fast horse race over the sample city: its events on the city's roads, and its page of the
// daily events in each of its states.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/fast_horse/windows/fast_horse_tab.h"
#include "net/wire/seasonal.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The race's page from the city's daily events, with the lord's horse at the gate.
Handle<FastHorseTab> OpenRace() {
    Pilot::Tap("MainCityWindow/dailyBtn");
    Pilot::Tap("DailyActivityWindow/\"Fast Horse Race\"");
    Pilot::Expect("FastHorseTab/hours/~\"20:00\"");
    const auto window = UIManager::Instance().FindWindow<DailyActivityWindow>();
    return window->GetPage<FastHorseTab>();
}

Ref<wire::SC_FastHorsePanel> Finished(int isAward) {
    return Share(wire::SC_FastHorsePanel{.state = 0,
                                         .myDis = 340,
                                         .isAward = isAward,
                                         .myAward = {Share(wire::KeyVue{.key = 12, .vue = 5000})}});
}

}  // namespace

// Two events wait on the roads of the city.
R47_GALLERY_IN(City, MainCityWindow_HorseEvents) { Pilot::Expect("horseEvent3/icon"); }

// A hero offers a free way and one for gold.
R47_GALLERY_IN(City, FastHorseEventWindow) {
    Pilot::Tap("horseEvent3/icon");
    Pilot::Expect("FastHorseEventWindow/words");
}

R47_GALLERY_IN(City, DailyActivityWindow_FastHorse) { OpenRace(); }

// Started: the riders in their lanes, two of them to cheer, and the reward with one free renewal.
R47_GALLERY_IN(City, DailyActivityWindow_FastHorseRunning) {
    // Started already when the entry is shown a second time.
    if (OpenRace()->uiState == FastHorseTab::CanStart) {
        Pilot::Tap("FastHorseTab/start");
    }
    Pilot::Expect("FastHorseTab/renew/~\"free\"");
    Pilot::Wait(1);
}

// The race is over with the reward to collect.
R47_GALLERY_IN(City, DailyActivityWindow_FastHorseCollect) {
    OpenRace()->OnSC_FastHorsePanel(Finished(0));
    Pilot::Expect("FastHorseTab/claim");
}

// Between races: the clock to the next.
R47_GALLERY_IN(City, DailyActivityWindow_FastHorseWaiting) {
    OpenRace()->OnSC_FastHorsePanel(Finished(1));
    Pilot::Expect("FastHorseTab/waiting");
    Pilot::Wait(1.2F);
}

}  // namespace r47
