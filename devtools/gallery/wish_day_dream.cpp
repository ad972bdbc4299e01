#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/wish/windows/dream_windows.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

constexpr std::int64_t Day = 24 * 3'600'000LL;

// The sample lord's dream on its third day: one wish received, one to receive, one to make, one
// for tomorrow and one out of reach; the high grade as given.
Ref<wire::SC_DayDreamPanel> Panel(bool highOpen) {
    const auto wish = [](int id, int confirm = 0, int getDay = 0, int state = 0) {
        return Share(
            wire::DayDreamReward{.id = id, .confirm = confirm, .getDay = getDay, .state = state});
    };
    const auto low = Share(wire::DayDreamGrade{
        .grade = 1,
        .reward = {wish(1, 4511, 1, 1), wish(2, 4502, 2), wish(3), wish(4, 4503, 4), wish(5)},
        .open = 1});
    const auto high = Share(wire::DayDreamGrade{
        .grade = 2,
        .reward = {wish(6, 4532, 3), wish(7), wish(8), wish(9, 4522, 5), wish(10, 4606, 4)},
        .open = highOpen ? 1 : 0});
    return Share(wire::SC_DayDreamPanel{
        .grade = {low, high},
        .openDay = 3,
        .endtime = UIUtils::ClientTimeMillisecond() + 2 * Day + 5 * 3'600'000LL});
}

Handle<DreamActivityWindow> OpenDream(bool highOpen) {
    const Handle<DreamActivityWindow> window =
        UIManager::Instance().OpenWindow<DreamActivityWindow>(PopUp);
    window->Show(Panel(highOpen), true);
    // The cards pop in.
    Pilot::Wait(1);
    return window;
}

}  // namespace

R47_GALLERY_IN(City, DreamActivityWindow) { OpenDream(false); }

// The high grade bought, and a wish out of reach turned over to tell what it lacks.
R47_GALLERY_IN(City, DreamActivityWindow_High) {
    const Handle<DreamActivityWindow> window = OpenDream(true);
    for (const Handle<DreamActivityItem>& card : window->CardsInUse()) {
        if (card->rewardId == 5) {
            card->OnAddWishClick();
        }
    }
    Pilot::Wait(0.5F);
}

R47_GALLERY_IN(City, DreamWishWindow) {
    OpenDream(false);
    UIManager::Instance().OpenWindow<DreamWishWindow>(PopUp)->Show(
        {{4603, 10}, {4604, 10}, {4606, 10}, {4605, 10}}, 1, 5);
    Pilot::Wait(1);
}

// Two of eight picked, of at most three.
R47_GALLERY_IN(City, DreamSelectItemWindow) {
    const Handle<DreamSelectItemWindow> window =
        UIManager::Instance().OpenWindow<DreamSelectItemWindow>(PopUp);
    window->Show(
        {{4511, 10}, {4512, 5}, {4501, 2}, {4502, 3}, {4531, 5}, {4606, 5}, {4605, 5}, {4604, 5}},
        nullptr, 3, 1);
    window->OnSelected(2);
    window->OnSelected(5);
    Pilot::Step();
}

}  // namespace r47
