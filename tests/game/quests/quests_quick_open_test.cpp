#include "game/quests/quests_quick_open.h"

#include "config/tables/quests.h"
#include "config/tabtoy_loader.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/quests/windows/quests_window.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/jump_faults.h"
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

// A chapter quest's jump is its first entry, its parts joined by ":".
TEST_F(QuickOpen, EveryGoOfTheQuestsTableLeadsToAWindowOrASearchThatThereIs) {
    int jumps = 0;
    for (const Ref<QuestsDefine>& row : TabtoyLoader::Config().Quests) {
        List<std::string> data = row->quickOpen;
        if (row->type == 6 && !data.IsEmpty()) {
            data = Split(data[0], ':');
        }
        if (data.IsEmpty() || data[0].empty()) {
            continue;
        }
        ++jumps;
        EXPECT_EQ(JumpFault(data), "") << "quest " << row->id;
    }
    for (const Ref<QuestsChapterDefine>& chapter : TabtoyLoader::Config().QuestsChapter) {
        if (!Trim(chapter->guide).empty()) {
            EXPECT_EQ(JumpFault(Split(chapter->guide, ':')), "") << "chapter " << chapter->id;
        }
    }
    EXPECT_GT(jumps, 30);
}

}  // namespace
}  // namespace r47
