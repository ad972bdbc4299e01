#include "game/shop/windows/rmb_shop_window.h"

#include "game/common/city/my_city_res_view.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/rmb_shop_items.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

constexpr int LimitedTab = 2;

struct RmbShopPages : GameTest {
    RmbShopPages() { Enter<PlayerManager, ItemManager, RmbShopManager>(); }

    static Handle<RmbShopWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<RmbShopWindow>(PopUp);
        Pilot::Step(2);
        return window;
    }

    // The packs shown, the gold page's and the other pages'.
    static std::pair<int, int> Cells(const Handle<RmbShopWindow>& window) {
        return {window->GoldItemParent->ChildCount(), window->ItemParent->ChildCount()};
    }

    static void Bought(int limitedOnce, int limitedThrice) {
        Push(wire::SC_GetRmbShopInfo{
            .goodsInfo = {Share(wire::GoodsLimitStruct{.id = 201, .buyNum = limitedOnce}),
                          Share(wire::GoodsLimitStruct{.id = 202, .buyNum = limitedThrice})}});
        Pilot::Step();
    }
};

// The gold counter of the top bar offers the gold shop, where the other counters offer items.
TEST_F(RmbShopPages, TheGoldCountersAddButtonOpensTheGoldShop) {
    const Handle<MyCityResView> gold = Build(R"(<MyCityResView resId="10" events="false"/>)")
                                           ->GetComponentInChildren<MyCityResView>();
    Pilot::Step();
    gold->OnAddButtonClicked();
    Pilot::Step(2);
    const Handle<RmbShopWindow> window = UIManager::Instance().FindWindow<RmbShopWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurType, RmbShopManager::TypeGold);
}

TEST_F(RmbShopPages, TheCountLimitedPageGoesOnceItsLastPackIsBoughtOut) {
    Handle<RmbShopWindow> window = Open();
    EXPECT_EQ(window->CurType, RmbShopManager::TypeGold);
    EXPECT_EQ(Cells(window), std::make_pair(3, 0));

    window->MyToggleGroup->Select(LimitedTab);
    Pilot::Step();
    EXPECT_EQ(window->CurType, RmbShopManager::TypeCountLimited);
    EXPECT_EQ(Cells(window), std::make_pair(0, 2)) << "the gold page's packs are put away";

    // One pack bought out leaves the page, rebuilt in place, with the other.
    Bought(1, 0);
    EXPECT_EQ(window->CurType, RmbShopManager::TypeCountLimited);
    EXPECT_EQ(Cells(window), std::make_pair(0, 1));
    EXPECT_TRUE(window->Type2Label->ActiveSelf());

    Bought(1, 3);
    EXPECT_FALSE(window->Type2Label->ActiveSelf());
    EXPECT_EQ(window->CurType, RmbShopManager::TypeGold);
    EXPECT_EQ(Cells(window), std::make_pair(3, 0));

    // An offer running out of time redraws only the time-limited page: a cell put out of sight
    // stays so on another page.
    for (const auto& [tab, redrawn] : List<std::pair<int, bool>>{{3, false}, {4, true}}) {
        window->MyToggleGroup->Select(tab);
        Pilot::Step();
        ASSERT_GT(window->ItemParent->ChildCount(), 0) << tab;
        window->ItemParent->Child(0)->SetActive(false);
        TimeLimitedRmbShopItem::OnOneItemExpired().Invoke();
        EXPECT_EQ(window->ItemParent->Child(0)->ActiveSelf(), redrawn) << tab;
    }

    // Shown again, the window opens on its gold page.
    window->FinishWindow();
    Settle();
    window = Open();
    EXPECT_EQ(window->CurType, RmbShopManager::TypeGold);
}

}  // namespace
}  // namespace r47
