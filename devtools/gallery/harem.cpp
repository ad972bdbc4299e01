// The harem's windows and its scene, as the sample server fills them for the demo lord: his house
// with a beauty, a locked one, his wedding card with guests and chat, another lord's dance, an
// invitation, the beauties in their three modes, the houses to choose, the searches and the gifts.
#include "net/wire/harem.h"

#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_manager.h"
#include "game/harem/windows/harem_beauty_window.h"
#include "game/harem/windows/harem_find_window.h"
#include "game/harem/windows/harem_give_gift_window.h"
#include "game/harem/windows/harem_main_window.h"
#include "game/harem/windows/select_harem_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using Gallery::Feed;

// The same id that the guild's entries give the lord. The wedding messages carry it, while
// ShowHouse is called with 0 for his own houses.
constexpr std::int64_t DemoLord = 10001;
constexpr std::int64_t OtherLord = 30101;

// Every time in the messages below is counted from this, so that parties are still running and
// chat is still recent whenever an entry is opened.
std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

// Waits for the opening to finish before it looks for the window, so a house that does not open is
// noticed here and not in a later step.
void ShowHouse(std::int64_t lord, int house) {
    Pilot::Await(HaremFunction::OpenHaremHouse(lord, house));
    Pilot::Expect("HaremMainWindow");
    // The beauty's model comes in the frames after.
    Pilot::Wait(1);
}

}  // namespace

R47_GALLERY_IN(City, HaremMainWindow) { ShowHouse(0, 1); }

// House 4 is the locked one; only the number differs from the entry above.
R47_GALLERY_IN(City, HaremMainWindow_Locked) { ShowHouse(0, 4); }

R47_GALLERY_IN(City, HaremMainWindow_Card) {
    // Card, guests and chat are fed before the house opens, so they are there when it is first
    // drawn. The card's houseId must be the house shown below, 2. The party has 540,000 ms, or
    // nine minutes, left; Zhao Zilong came 30 seconds ago and spoke 10 seconds later.
    Feed(wire::SC_HaremCard{.playerId = DemoLord,
                            .playerName = "Lord of Xinye",
                            .endTime = Now() + 540'000,
                            .modelId = 102,
                            .id = 5102,
                            .houseId = 2});
    Feed(wire::SC_HaremEnterAVSpread{
        .playerId = DemoLord,
        .infos = {Share(wire::HaremSpread{
            .playerId = 20601, .playerName = "Zhao Zilong", .time = Now() - 30'000})}});
    Feed(wire::SC_HaremBlessingAll{
        .playerId = DemoLord,
        .talks = {Share(wire::HaremBlessing{.playerId = 20601,
                                            .playerName = "Zhao Zilong",
                                            .text = "Congratulations on the wedding!",
                                            .time = Now() - 20'000}),
                  Share(wire::HaremBlessing{.playerId = 20602,
                                            .playerName = "Huang Hansheng",
                                            .text = "May your house be full of joy.",
                                            .time = Now() - 10'000})}});
    ShowHouse(0, 2);
    Pilot::Wait(2);
}

R47_GALLERY_IN(City, HaremMainWindow_GuestDance) {
    Feed(wire::SC_HaremDanceInvite{.playerId = OtherLord,
                                   .playerName = "Cao Mengde",
                                   .endTime = Now() + 240'000,
                                   .modelId = 106,
                                   .id = 7106,
                                   .houseId = 1});
    // The dance is reached through the invitation, as a player would: the message brings up the
    // window, and the tap leads to the other lord's house. Without the message there would be no
    // button to tap.
    Pilot::Tap("HaremInviteWindow/\"Go\"");
    Pilot::Expect("HaremMainWindow/\"Dance party\"");
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, HaremInviteWindow) {
    Feed(wire::SC_HaremCard{.playerId = OtherLord,
                            .playerName = "Cao Mengde",
                            .endTime = Now() + 540'000,
                            .modelId = 109,
                            .id = 7109,
                            .houseId = 1});
    // The same window as for the dance, but brought up by a wedding card and left open, since
    // nothing is tapped.
    Pilot::Expect("HaremInviteWindow/\"Go\"");
}

R47_GALLERY_IN(City, HaremBeautyWindow) {
    Pilot::Await(HaremBeautyWindow::AskAndOpenHarenBeauty(false, 0));
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, HaremBeautyWindow_Prison) {
    Pilot::Await(HaremBeautyWindow::AskAndOpenHarenSlaves());
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, HaremBeautyWindow_City) {
    // The beauties are passed in, so unlike the two entries above this has nothing to await, only
    // the wait for the window to settle.
    HaremBeautyWindow::OpenCityBeauties({105, 109});
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, SelectHaremWindow) {
    Pilot::Await(SelectHaremWindow::Show(103));
    Pilot::Expect("SelectHaremWindow");
}

R47_GALLERY_IN(City, HaremFindWindow) {
    // The slots are fetched before the window is opened, so it is never on screen without its
    // data.
    const Ref<wire::SC_HaremAVPic> slots = Pilot::Await(Manager<HaremManager>().GetHaremFind());
    if (const auto window = UIManager::Instance().OpenWindow<HaremFindWindow>()) {
        window->ShowData(slots);
    }
    Pilot::Wait(1.5F);
}

R47_GALLERY_IN(City, HaremGiveGiftWindow) {
    ShowHouse(0, 1);
    // Opens over the lord's first house. Both callbacks are empty, so nothing further happens in
    // the gallery when the window calls them.
    HaremGiveGiftWindow::ShowGiftWindow(101, Unowned([] {}), Unowned([] {}));
    Pilot::Wait(0.5F);
}

}  // namespace r47
