// The convoys' windows, as the sample server fills them for the demo lord.
#include "net/wire/escort.h"

#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/faces/escort.h"
#include "game/escort/escort_manager.h"
#include "game/escort/windows/escort_window.h"
#include "game/escort/windows/rob_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using Gallery::Feed;

// Opens the window directly instead of tapping through the city, then gives the sample server's
// data a second to arrive. The entries that build on it rely on that pause.
Handle<EscortWindow> ShowEscort() {
    const auto window = UIManager::Instance().OpenWindow<EscortWindow>();
    Pilot::Wait(1);
    return window;
}

// Goes through the convoy window because the hall is reached from its button. The quoted parts of
// the paths match shown text, so the last step holds until a lord's row is in the list, not merely
// until the window is open.
void ShowRobHall() {
    ShowEscort();
    Pilot::Tap("EscortWindow/\"Rob hall\"");
    Pilot::Expect("RobWindow/\"Sun Shangxiang\"");
}

// Fills the part that a lord's convoy and a guild's have in common. The position and fight count
// are the same for both; only the names, the head and the time left differ, 540 seconds being nine
// minutes.
Ref<wire::CarBaseInfo> SampleConvoy(std::string owner, std::string guild, std::string head,
                                    int seconds) {
    return Share(wire::CarBaseInfo{.name = std::move(owner),
                                   .gangName = std::move(guild),
                                   .time = seconds,
                                   .fightTime = 2,
                                   .x = 312,
                                   .y = 208,
                                   .head = std::move(head)});
}

}  // namespace

R47_GALLERY_IN(City, EscortWindow) { ShowEscort(); }

// A convoy on the road: the shade over the carts, the refresh and the start greyed.
R47_GALLERY_IN(City, EscortWindow_OnTheRoad) {
    ShowEscort();
    // Fed after the window's pause, so that this state lands on top of what opening it brought.
    // Feed passes the message to the connector's dispatcher under its own id. Only the cart at
    // index 1 carries a state, matching the one set on the whole message.
    Feed(
        wire::SC_EscortCar{.info = {Share(wire::EscortCarInfo{.type = wire::PersonCarType::FoodCar,
                                                              .grade = wire::PersonCarGrade::Shang,
                                                              .index = 0}),
                                    Share(wire::EscortCarInfo{.type = wire::PersonCarType::IronCar,
                                                              .grade = wire::PersonCarGrade::Huang,
                                                              .state = 1,
                                                              .index = 1}),
                                    Share(wire::EscortCarInfo{.type = wire::PersonCarType::StoneCar,
                                                              .grade = wire::PersonCarGrade::Min,
                                                              .index = 2})},
                           .state = 1,
                           .escortTime = 2,
                           .robTime = 1});
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, RobWindow) { ShowRobHall(); }

R47_GALLERY_IN(City, RobWindow_Records) {
    ShowRobHall();
    Pilot::Tap("RobWindow/\"Records\"");
    // Gallery::Show adds 0.6 seconds of settling after the entry, so the records get at least 1.1
    // seconds.
    Pilot::Wait(0.5F);
}

R47_GALLERY_IN(City, GangEscortWindow) {
    UIUtils::OpenGangEscortWindow();
    Pilot::Expect("GangEscortWindow/\"Convoy 2\"");
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, BreadcarActive) {
    UIUtils::OpenBreadcarActive();
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, EscortInfoWindow) {
    // The reply is handed straight to the window, not fed through the dispatcher. Only car is set
    // here; the guild's entry sets gangCar instead.
    UIUtils::OpenEscortInfoWindow(Share(wire::SC_SeeCar{
        .car = Share(wire::PersonCar{
            .base = SampleConvoy("Sun Shangxiang", "Tigers of Jiangdong", "Role04", 540),
            .resType = 13,
            .resValue = 30000})}));
    Pilot::Wait(0.5F);
}

R47_GALLERY_IN(City, EscortInfoWindow_Guild) {
    // A guild's convoy lists an amount for each resource, where a lord's has a single type and
    // value.
    UIUtils::OpenEscortInfoWindow(
        Share(wire::SC_SeeCar{.gangCar = Share(wire::GangOutCar{
                                  .base = SampleConvoy("Zhou Yu", "Red Cliff", "Role06", 1500),
                                  .food = 80000,
                                  .wood = 60000,
                                  .iron = 12000})}));
    Pilot::Wait(0.5F);
}

}  // namespace r47
