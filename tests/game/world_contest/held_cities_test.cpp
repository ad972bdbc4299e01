/*
 * These tests cover the list of cities a player and his guild hold, and the details window of a
 * single city. Answers are built by hand and passed to ShowData, which sorts the cities into a
 * personal and a guild tab; OnSelect then switches tabs, and the button, the empty notice and the
 * rewards follow the tab shown. The managers are entered by the fixture before a window opens,
 * since effects, rewards and city kinds are looked up while it fills.
 */
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/items/drop_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "game/world/contest/city_own_windows.h"
#include "net/wire/map_operations.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct HeldCities : GameTest {
    HeldCities() { Enter<PlayerManager, BuffManager, DropManager, CityBetManager>(); }

    // canGet 1 marks a reward that can be collected now and 0 one that cannot. Every city shares
    // one awardId, so expected rewards can be worked out from a single drop.
    static Ref<wire::ViewCityInfo> City(int cityId, int canGet, List<int> effects = {}) {
        return Share(wire::ViewCityInfo{.cityId = cityId,
                                        .x = 1,
                                        .y = 2,
                                        .effects = std::move(effects),
                                        .canGet = canGet,
                                        .awardId = 23401});
    }

    // The two steps after ShowData give the list time to build its rows before a test reads them.
    static Handle<CityOwnWindow> Open(List<Ref<wire::ViewCityInfo>> cities) {
        const Handle<CityOwnWindow> window = UIManager::Instance().OpenWindow<CityOwnWindow>();
        window->ShowData(Share(wire::SC_ViewCity{.citys = std::move(cities)}));
        Pilot::Step(2);
        return window;
    }
};

TEST_F(HeldCities, SmallCitiesArePersonalAndTheCountTakesBothTabs) {
    TestLog::ExpectError("9999");
    const Handle<CityOwnWindow> window = Open({City(4001, 0), City(4002, 1), City(9999, 1)});
    // City 9999 is in no table, so it is reported and left out: three cities are sent but two are
    // counted, both in the list and in the 2/2 label.
    EXPECT_EQ(window->personals.Count(), 2);
    EXPECT_TRUE(window->gangs.IsEmpty());
    EXPECT_EQ(window->data.cityNum->Text(), "Cities held: 2/2");
    EXPECT_FALSE(window->data.noObj->ActiveSelf());
    // One collectable city on the tab, here 4002, is enough to enable the button.
    EXPECT_TRUE(window->data.recieveBtn->button->Interactable());

    // The guild's tab is empty, and there is nothing to collect on it.
    window->OnSelect("1");
    EXPECT_TRUE(window->data.noObj->ActiveSelf());
    EXPECT_FALSE(window->data.topObj->ActiveSelf());
    EXPECT_FALSE(window->data.recieveBtn->button->Interactable());
    // A value that is no number is the personal tab.
    window->OnSelect("guild");
    EXPECT_EQ(window->currentIndex, 0);
    EXPECT_FALSE(window->data.noObj->ActiveSelf());
}

TEST_F(HeldCities, CollectingAllTakesTheTabsRewardsAndOneCityItsOwn) {
    const Handle<CityOwnWindow> window = Open({City(3001, 1), City(3002, 0), City(4001, 1)});
    window->OnSelect("1");
    // The guild tab holds 3001 and 3002, but the total equals one drop: 3002 has canGet 0, and
    // 4001 belongs to the other tab.
    EXPECT_EQ(window->GetAwards(), Manager<DropManager>().GetFixedtems(23401));
    window->OneKeyGot();
    const List<Ref<wire::CS_CityAward>> sent = Sent<wire::CS_CityAward>();
    ASSERT_EQ(sent.Count(), 1);
    // Collecting everything is a single message with oper 1 and cityId 0, not one message for each
    // city.
    EXPECT_EQ(sent[0]->oper, 1);
    EXPECT_EQ(sent[0]->cityId, 0);
}

TEST_F(HeldCities, ARowShowsAsManyEffectsAsTheCityHasAndItsRewardState) {
    const Handle<CityOwnWindow> window = Open({City(4001, 1, {860002})});
    Pilot::Step(2);
    const Handle<HeldCityRow> row = window->node()->GetComponentInChildren<HeldCityRow>();
    ASSERT_TRUE(row);
    ASSERT_EQ(row->data.funcs.Count(), 2);
    EXPECT_EQ(row->data.funcs[0]->Text(), "Grain output +3%");
    // The row has two effect labels and the city one effect, so the spare label must be blanked.
    EXPECT_EQ(row->data.funcs[1]->Text(), "");
    EXPECT_EQ(row->data.cord->Text(), "(1,2)");
    // The button's caption is chosen by the reward state, so canGet 1 shows caption 1.
    EXPECT_EQ(row->data.btnNames->index, 1);
}

TEST_F(HeldCities, ACitysDetailsNameItsHolderOrNoneAndShowTheFirstCaptureOnlyOfTowns) {
    UIUtils::ShowCityInfo(1001);
    Pilot::Expect("CityInfoWindow");
    const Handle<CityInfoWindow> window = UIManager::Instance().FindWindow<CityInfoWindow>();
    window->ShowData(Share(wire::SC_SeeCity{.cityId = 1001, .power = 42, .x = 256, .y = 256}));
    EXPECT_FALSE(window->data.firstObj->ActiveSelf());
    EXPECT_FALSE(window->data.detailBtn->ActiveSelf());
    // An answer without a holder's name shows System in its place.
    EXPECT_EQ(window->data.gangName->Text(), "System");
    EXPECT_EQ(window->data.fight->Text(), "42");
    // The same window is filled again, so the parts hidden for 1001 have to be switched back on
    // for a county town.
    window->ShowData(Share(wire::SC_SeeCity{.cityId = 3001, .holdName = "Peach Garden"}));
    EXPECT_TRUE(window->data.firstObj->ActiveSelf());
    EXPECT_TRUE(window->data.detailBtn->ActiveSelf());
    EXPECT_EQ(window->data.gangName->Text(), "Peach Garden");
    EXPECT_EQ(window->data.cityName->Text(), "Xinye(County town)");
}

}  // namespace
}  // namespace r47
