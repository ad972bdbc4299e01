/*
 * Checks the window that shows a convoy on the map, for a lord's own convoy and for a guild's.
 * Each test fills a message with one form or both, opens the window the way the game does, and
 * reads its slots, labels and countdown. The window closes itself once the travel time has run
 * out, so its handle is good only until then.
 */
#include "game/escort/windows/escort_info_window.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/escort.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct ConvoyInfo : StageTest {
    // Opens through the same helper as the game and then looks the window up, so the handle is
    // empty if none is open.
    static Handle<EscortInfoWindow> Show(wire::SC_SeeCar data) {
        UIUtils::OpenEscortInfoWindow(Share(std::move(data)));
        return UIManager::Instance().FindWindow<EscortInfoWindow>();
    }

    static Ref<wire::CarBaseInfo> Base(int seconds) {
        return Share(wire::CarBaseInfo{.name = "Gan Ning",
                                       .gangName = "Jinfan",
                                       .time = seconds,
                                       .fightTime = 2,
                                       .x = 31,
                                       .y = 7});
    }

    // A slot is shown or hidden as a whole by the parent of its image, so the parent's state is
    // read and not the image's own.
    static List<bool> Slots(const Handle<EscortInfoWindow>& window) {
        return window->resImage.Select(
            [](const Handle<Image>& image) { return image->node()->Parent()->ActiveSelf(); });
    }
};

TEST_F(ConvoyInfo, APersonalConvoyShowsItsOneLoadAndAGuildsItsFourInOrder) {
    // Both forms are filled here, to show which one is taken when a message holds the two.
    Handle<EscortInfoWindow> window =
        Show({.car = Share(wire::PersonCar{.base = Base(540), .resType = 16, .resValue = 8000}),
              .gangCar = Share(wire::GangOutCar{.base = Base(10), .food = 1})});
    ASSERT_TRUE(window);
    EXPECT_EQ(Slots(window), List<bool>({true, false, false, false})) << "the personal form wins";
    EXPECT_EQ(window->resValue[0]->Text(), "8K");
    EXPECT_EQ(window->targetPos->Text(), " ( 31,7 ) ");
    EXPECT_EQ(window->num->Text(), "2");

    // The first window is closed, so that the next lookup finds one filled from the guild's
    // message alone.
    window->FinishWindow();
    window = Show({.gangCar = Share(wire::GangOutCar{
                       .base = Base(900), .food = 80000, .wood = 0, .stone = 300, .iron = 12000})});
    // A guild's load takes all four slots even where an amount is 0, as the wood's is: it reads
    // "0" and is not hidden.
    EXPECT_EQ(Slots(window), List<bool>({true, true, true, true}));
    EXPECT_EQ(window->resValue[1]->Text(), "0");
    EXPECT_EQ(window->resValue[2]->Text(), "300");
}

TEST_F(ConvoyInfo, TheWindowClosesASecondAfterTheConvoyArrivesAndAtOnceAfterAPastTime) {
    const Handle<EscortInfoWindow> window =
        Show({.car = Share(wire::PersonCar{.base = Base(2), .resType = 13})});
    // A little over a second, so that exactly one tick has come and 2 has gone down to 1. Two more
    // seconds make 3.05, just past the second after arrival.
    Pilot::Wait(1.05F);
    EXPECT_EQ(window->remaining, 1);
    Pilot::Wait(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<EscortInfoWindow>());

    // A time below zero, as a server may send for a convoy that is late, has run out too.
    Show({.car = Share(wire::PersonCar{.base = Base(-5), .resType = 13})});
    Pilot::Wait(1.05F);
    EXPECT_FALSE(UIManager::Instance().FindWindow<EscortInfoWindow>());
}

}  // namespace
}  // namespace r47
