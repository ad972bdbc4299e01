#include "game/quests/quests_quick_open.h"

#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/quests/windows/quests_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

Task<> Nothing() { co_return; }

struct QuickOpen : GameTest {
    QuickOpen() { Enter<PlayerManager, ItemManager, DropManager, QuestsManager>(); }
};

TEST_F(QuickOpen, DataWithoutAKindOpenNothingAndSaySo) {
    TestLog::ExpectError("没有配置跳转数据！");
    EXPECT_FALSE(QuestsQuickOpen::IsQuickOpenEnable({}));
    TestLog::ExpectError("跳转数据为空");
    EXPECT_FALSE(QuestsQuickOpen::IsQuickOpenEnable({"", "QuestsWindow"}));
    EXPECT_TRUE(QuestsQuickOpen::IsQuickOpenEnable({"9"}));
}

// A window of the kind "6" opens where the lord is, over what is open; a kind that no table uses
// opens nothing.
TEST_F(QuickOpen, AWindowOpensByItsNameOverTheOneBelow) {
    const int open = UIManager::Instance().WindowCount();
    Jumps::Open("QuestsQuickOpen", {.texts = {"7", "QuestsWindow"}});
    Settle();
    EXPECT_EQ(UIManager::Instance().WindowCount(), open);
    Jumps::Open("QuestsQuickOpen", {.texts = {"6", "QuestsWindow", "a", "b"}});
    Settle();
    const Handle<QuestsWindow> window = UIManager::Instance().FindWindow<QuestsWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->data.views[0]->ActiveInHierarchy());
}

// Kind "5" starts a tutorial of a type, from a group of it when the data name one.
TEST_F(QuickOpen, ATutorialStartsFromTheGroupThatTheDataName) {
    List<std::pair<int, int>> started;
    facts::startGuide.Answer(Unowned([&started](int type) {
        started.Add({type, 0});
        return Nothing();
    }));
    facts::startGuideFrom.Answer(Unowned([&started](int type, int group) {
        started.Add({type, group});
        return Nothing();
    }));
    Jumps::Open("QuestsQuickOpen", {.texts = {"5", "3"}});
    Jumps::Open("QuestsQuickOpen", {.texts = {"5", "3", "30102"}});
    TestLog::ExpectError("The jump names no tutorial group: \"x\"");
    Jumps::Open("QuestsQuickOpen", {.texts = {"5", "3", "x"}});
    Settle();
    EXPECT_EQ(started, (List<std::pair<int, int>>{{3, 0}, {3, 30102}}));
}

}  // namespace
}  // namespace r47
