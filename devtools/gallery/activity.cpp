// The activity windows over the sample city, with the sample week of the stand-in server.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "game/activity/windows/activity_center_window.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/dial_page.h"
#include "game/activity/windows/merge_activity_window.h"
#include "game/activity/windows/rw_view_type3.h"
#include "game/activity/windows/world_trend.h"
#include "net/protobuf_local_doc.h"
#include "net/wire/draws.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/easy_tab_toggle.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
namespace {

// Opens a window of tab pages on one page, and waits until that page is shown.
void OpenPage(int pageCode) {
    TabPageHub::Open(pageCode);
    Pilot::WaitUntil(
        [pageCode] {
            for (const char* name : {"DailyActivityWindow", "OpeningActivityWindow"}) {
                const auto window =
                    UIManager::Instance().FindWindow(name).As<CommonTabPageWindow>();
                if (window && window->CurrentPageCode() == pageCode && !window->IsLoading()) {
                    return true;
                }
            }
            return false;
        },
        "the page");
}

// Opens the weekly event from the city and on the week's tab, or taps the tab of that label.
void OpenWeek(const std::string& tab = "") {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/weekBtn");
    Pilot::Expect("RewardWeekWindow/Item");
    if (!tab.empty()) {
        Pilot::Tap("RewardWeekWindow/tabs/" + tab);
        Pilot::Expect("RewardWeekWindow/short");
    }
    Pilot::Wait(1);
}

}  // namespace

// A visit that runs, a muster to come, and a banquet for guild members; the trial asks for a
// lord of a higher level and stays hidden.
R47_GALLERY_IN(City, ActivityCenterWindow) {
    UIManager::Instance().OpenWindow<ActivityCenterWindow>();
    Pilot::Wait(1);
}

// The fourth day of the week: the first and the third signed, the second missed.
R47_GALLERY_IN(City, DailyActivityWindow) { OpenPage(2001); }

// A jar whose hour has passed, one to open now and one to come.
R47_GALLERY_IN(City, DailyActivityWindow_Chests) { OpenPage(2002); }

// Ten heroes received of ten: the reward waits to be claimed.
R47_GALLERY_IN(City, DailyActivityWindow_Visits) { OpenPage(2003); }

// Four purchases: the first row claimed, the second to claim, the others short of their targets.
R47_GALLERY_IN(City, DailyActivityWindow_Welfare) { OpenPage(2004); }

// The prefecture seats taken: their spoils wait to be claimed.
R47_GALLERY_IN(City, DailyActivityWindow_Siege) { OpenPage(2005); }

// The free prayer ready, and the two offerings for gold.
R47_GALLERY_IN(City, DailyActivityWindow_Prayers) { OpenPage(63); }

// The treasure bowl, empty and ready to be filled.
R47_GALLERY_IN(City, DailyActivityWindow_Bowl) { OpenPage(2006); }

// The lucky dial: eight prizes, twelve draws and a free one, and the wins of three lords.
R47_GALLERY_IN(City, DailyActivityWindow_Dial) {
    OpenPage(BusinessActivity::DialCode);
    Pilot::Wait(2);
}

// The lord's prizes of the dial: copper, hastes and gold.
R47_GALLERY_IN(City, DialMyRecordWindow) {
    OpenPage(BusinessActivity::DialCode);
    wire::Local_DialAward_History history;
    for (const auto& [itemId, itemNum] : {std::pair{12, 5000}, {2101, 2}, {0, 288}, {12, 20000}}) {
        history.awards.Add(Share(wire::DialAward{.itemId = itemId, .itemNum = itemNum}));
    }
    ProtobufLocalDoc::Save(history);
    UIManager::Instance().FindWindow<DailyActivityWindow>()->GetPage<DialPage>()->LoadHistory();
    Pilot::Tap("DialPage/\"My Record\"");
    Pilot::Expect("DialMyRecordWindow/Item");
    Pilot::Wait(1);
}

// The recruitment drive: two goals to claim, two under way and one claimed.
R47_GALLERY_IN(City, OpeningActivityWindow) {
    OpenPage(2101);
    Pilot::Wait(1);
}

// The bandit hunt: one band to claim, two under way and one claimed.
R47_GALLERY_IN(City, OpeningActivityWindow_Bandits) { OpenPage(2102); }

// The merged realms on their ranking: the first two places held, the lord seventh.
R47_GALLERY_IN(City, MergeActivityWindow) {
    const auto window = UIManager::Instance().OpenWindow<MergeActivityWindow>(PopUp);
    window->InitTab();
    Pilot::Wait(1);
    for (const Handle<EasyTabToggle>& tab : window->ui.toggleGroup->toggles) {
        if (tab->node()->name == "223") {
            tab->button->onClick.Invoke();
        }
    }
    Pilot::Wait(1.5F);
}

// The week of heroes: 420 renown, the 300 threshold to claim, the 600 under way and the 100
// claimed, with four days left.
R47_GALLERY_IN(City, RewardWeekWindow) { OpenWeek(); }

// What was spent: 260 gold, the 100 threshold to claim, the others not yet reached.
R47_GALLERY_IN(City, RewardWeekWindow_Spending) { OpenWeek("\"Spending\""); }

// The world trend's rank rewards, and the lord seventh.
R47_GALLERY_IN(City, WorldTrendRankWindow) {
    if (const auto window = UIManager::Instance().OpenWindow<WorldTrendRankWindow>()) {
        window->Show(1);
    }
    Pilot::Expect("WorldTrendRankWindow/place/~\"7\"");
    Pilot::Wait(1);
}

// The five elements of the week: the metal in front and open, with a good the lord can afford.
R47_GALLERY_IN(City, RewardWeekWindow_FiveElements) {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/weekBtn");
    Pilot::Expect("RewardWeekWindow/Item");
    Pilot::Tap("RewardWeekWindow/tabs/\"Five Elements\"");
    Pilot::Wait(1.5F);
}

// The goods of the metal, each within the lord's sixty star stones.
R47_GALLERY_IN(City, RWExchangeWindow) {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/weekBtn");
    Pilot::Expect("RewardWeekWindow/Item");
    Pilot::Tap("RewardWeekWindow/tabs/\"Five Elements\"");
    Pilot::Wait(1.5F);
    // The metal stands in front: its tap, wherever the screen puts it.
    for (const Handle<RW_ViewType3>& view : Scenes::FindComponents<RW_ViewType3>()) {
        view->items[0]->OnItemClick();
    }
    Pilot::Expect("RWExchangeWindow/\"Copper\"");
    Pilot::Wait(1);
}

// The week's ranking: three lords ahead, the lord fourth, each with the reward of his band.
R47_GALLERY_IN(City, RewardWeekRankWindow) {
    OpenWeek();
    Pilot::Tap("RewardWeekWindow/\"Ranking\"");
    Pilot::Expect("RewardWeekRankWindow/\"Lord of Xinye\"");
    Pilot::Wait(1);
}

}  // namespace r47

namespace r47 {
namespace {

void OpenLottery() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/lotteryBtn");
    Pilot::Expect("LotteryMainWindow/\"Period 13\"");
    Pilot::Wait(1);
}

}  // namespace

// Period 13, five hours before its draw: the lord holds fifteen tickets and has claimed the award
// of ten; the award of twenty is half way along.
R47_GALLERY_IN(City, LotteryMainWindow) { OpenLottery(); }

// Periods 12 and 11, with the lord's third prize in 12.
R47_GALLERY_IN(City, LotteryBeforeWindow) {
    OpenLottery();
    Pilot::Tap("LotteryMainWindow/\"Earlier Draws\"");
    Pilot::Expect("LotteryBeforeWindow/\"Lu Su\"");
    Pilot::Wait(1);
}

// The lord's fifteen tickets, the last line of them short of one.
R47_GALLERY_IN(City, LotteryBag) {
    OpenLottery();
    Pilot::Tap("LotteryMainWindow/\"My Tickets\"");
    Pilot::Expect("LotteryBag/\"130417\"");
    Pilot::Wait(1);
}

// Ten tickets just bought.
R47_GALLERY_IN(City, LotteryGet) {
    OpenLottery();
    Pilot::Tap("LotteryMainWindow/buyTen");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Expect("LotteryGet/t10");
    Pilot::Wait(1);
}

// The dice board on its first lap, the piece on its fourth cell and the second taken.
R47_GALLERY_IN(City, DiceMainWindow) {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/diceBtn");
    Pilot::Expect("DiceMainWindow/lap/\"Lap 1\"");
    Pilot::Wait(1);
}

// The dice event's turntable: eight prizes, and the lord's ninety dice points.
R47_GALLERY_IN(City, DiceMainWindow_Turntable) {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/diceBtn");
    Pilot::Tap("DiceMainWindow/turnTab");
    Pilot::Expect("DiceTurnTableView/score/\"90\"");
    Pilot::Wait(1);
}

// The dice event's slot machine: five reels of the edition's prizes.
R47_GALLERY_IN(City, DiceMainWindow_Slot) {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/diceBtn");
    Pilot::Tap("DiceMainWindow/tigerTab");
    Pilot::Expect("DiceTiggerView/count1/\"90\"");
    Pilot::Wait(1);
}

}  // namespace r47
