#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/wish/windows/furnace_animation_ctrl.h"
#include "game/wish/windows/wish_shop_window.h"
#include "game/wish/windows/wish_window.h"
#include "game/wish/wish_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The pool opened from the city: a free wish waits, and the luck is at its first level.
Handle<WishWindow> OpenPool() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/wishBtn");
    Pilot::Expect("WishWindow/free");
    // The prizes pop in.
    Pilot::Wait(1.5F);
    return UIManager::Instance().FindWindow<WishWindow>();
}

}  // namespace

R47_GALLERY_IN(City, WishWindow) { OpenPool(); }

// The pool a level further on, the free wish taken and counting down.
R47_GALLERY_IN(City, WishWindow_Lucky) {
    const Handle<WishWindow> window = OpenPool();
    auto panel = Share(*window->wishData);
    panel->luck = 180;
    panel->freeTime = UIUtils::ClientTimeMillisecond() + 5 * 3'600'000LL;
    window->ShowData(panel);
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, WishPoolWindow) {
    OpenPool()->ShowWishPoolItems();
    Pilot::Expect("WishPoolWindow/items/cell");
}

R47_GALLERY_IN(City, WishShopWindow) {
    OpenPool()->ShowShopWindow();
    Pilot::Expect("WishShopWindow/goods/good");
    Pilot::Wait(1.5F);
}

// The record of a few wishes, one of them ten at once.
R47_GALLERY_IN(City, WishRecordWindow) {
    OpenPool();
    WishManager& wishes = Manager<WishManager>();
    wishes.SetRecordsOne(Share(wire::WishPoolRollItem{.item = 4503, .num = 1, .luck = 70}));
    List<Ref<wire::WishPoolRollItem>> ten;
    for (const int item : {4511, 4512, 4502, 4531, 4501, 4612, 4611, 4401, 4701, 49}) {
        ten.Add(Share(wire::WishPoolRollItem{.item = item, .num = 2, .luck = 80}));
    }
    wishes.SetRecords(ten);
    UIManager::Instance().OpenWindow<WishRecordWindow>(PopUp)->ShowData();
    Pilot::Expect("WishRecordWindow/list/row");
}

// A history that is still empty.
R47_GALLERY_IN(City, WishRecordWindow_Empty) {
    OpenPool();
    UIManager::Instance().OpenWindow<WishRecordWindow>(PopUp)->ShowData();
    Pilot::Expect("WishRecordWindow/none");
}

// The furnace lit and an item put in and confirmed: the rings turn, the flames rise, the item glows
// and the tips pop in.
R47_GALLERY_IN(City, FurnaceAnimationCtrl) {
    const Handle<FurnaceAnimationCtrl> furnace =
        Gallery::Place("FurnaceAnimationSample")->GetComponent<FurnaceAnimationCtrl>();
    furnace->PlayEffect(FurnaceEffect::StartEffect);
    Pilot::Await(furnace->PlayItemEffect());
    furnace->PlayEffect(FurnaceEffect::ConfirmEffect);
    Pilot::Wait(0.3F);
}

}  // namespace r47
