/*
 * Checks the jumps that quests and chapters carry as lists of texts, whose first entry is the
 * kind. Some tests send a list through Jumps::Open and look at what follows: a window over the one
 * below, a tutorial asked for, or nothing but a logged error. The others hand lists to JumpFault,
 * which answers with an empty text for a good jump and a description for a bad one. The last test
 * runs that checker over the loaded quest and chapter tables, so a row that leads nowhere fails
 * here.
 */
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

// Ends at once. It gives the recording lambdas below a task to return where a real tutorial would
// run.
Task<> Nothing() { co_return; }

struct QuickOpen : GameTest {
    QuickOpen() { Enter<PlayerManager, ItemManager, DropManager, QuestsManager>(); }
};

TEST_F(QuickOpen, DataWithoutAKindOpenNothingAndSaySo) {
    // An empty list and an empty first entry are refused with different errors. A kind alone
    // passes: {"9"} has no further entries and is still enabled, so this check does not tell
    // whether the jump leads anywhere.
    TestLog::ExpectError("没有配置跳转数据！");
    EXPECT_FALSE(QuestsQuickOpen::IsQuickOpenEnable({}));
    TestLog::ExpectError("跳转数据为空");
    EXPECT_FALSE(QuestsQuickOpen::IsQuickOpenEnable({"", "QuestsWindow"}));
    EXPECT_TRUE(QuestsQuickOpen::IsQuickOpenEnable({"9"}));
}

// A window of the kind "6" opens where the lord is, over what is open; a kind that no table uses
// opens nothing.
TEST_F(QuickOpen, AWindowOpensByItsNameOverTheOneBelow) {
    // Counted before the jump of kind "7", so that an unchanged count shows that nothing opened.
    const int open = UIManager::Instance().WindowCount();
    Jumps::Open("QuestsQuickOpen", {.texts = {"7", "QuestsWindow"}});
    Settle();
    EXPECT_EQ(UIManager::Instance().WindowCount(), open);
    // The entries after the window's name do not keep it from opening.
    Jumps::Open("QuestsQuickOpen", {.texts = {"6", "QuestsWindow", "a", "b"}});
    Settle();
    const Handle<QuestsWindow> window = UIManager::Instance().FindWindow<QuestsWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->data.views[0]->ActiveInHierarchy());
}

// Kind "5" starts a tutorial of a type, from a group of it when the data name one.
TEST_F(QuickOpen, ATutorialStartsFromTheGroupThatTheDataName) {
    // Holds type and group in the order of the calls. Group 0 marks a call of startGuide, so one
    // list also tells which of the two facts was asked.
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
    // A group that is no number starts nothing: the list below has no third pair, so there is no
    // falling back to the type alone either.
    TestLog::ExpectError("The jump names no tutorial group: \"x\"");
    Jumps::Open("QuestsQuickOpen", {.texts = {"5", "3", "x"}});
    Settle();
    EXPECT_EQ(started, (List<std::pair<int, int>>{{3, 0}, {3, 30102}}));
}

// The checker of the tables' jumps takes each kind that leads somewhere and refuses the same kind
// where it leads nowhere.
TEST_F(QuickOpen, TheJumpCheckerTakesEachKindWhereItLeadsSomewhereAndRefusesItWhereNot) {
    // An empty fault means that the jump is accepted. The entries are counted with the kind: {"3",
    // "2", "1001", "1", "QuestsWindow"} has five where six are needed. Kinds are matched by case,
    // so "hot" passes and "Hot" does not.
    const struct {
        List<std::string> data;
        std::string fault;
    } cases[] = {
        {{"1", "QuestsWindow"}, ""},
        {{"1", "NoSuchWindow", "a"}, "no window NoSuchWindow"},
        {{"6", "QuestsWindow", "a", "b"}, ""},
        {{"6"}, "no window "},
        {{"2", "0"}, ""},
        {{"2", "12001", "5"}, ""},
        {{"2", "12001", "6"}, "no monster of level 6"},
        {{"2", "13001", "9"}, ""},
        {{"2", "19999"}, "no search 19999"},
        {{"3", "1"}, ""},
        {{"3", "2", "1001|1002", "1", "QuestsWindow", "BackPackWindow"}, ""},
        {{"3", "2", "1001", "1", "NoSuchWindow", "BackPackWindow"}, "no window NoSuchWindow"},
        {{"3", "2", "1001", "1", "QuestsWindow"}, "an item's jump of 5 entries, not six"},
        {{"3", "3"}, ""},
        {{"3", "openBackPackByType", "2"}, ""},
        {{"3", "openBackPackByType", "x"}, "no kind of the bag \"x\""},
        {{"3", "openBackPackByType"}, "no kind of the bag \"\""},
        {{"3", "4"}, "an unknown sub-kind 4"},
        {{"4"}, ""},
        {{"5", "1"}, ""},
        {{"5", "1", "20110"}, ""},
        {{"5", "1", "20112"}, "no tutorial 1 from 20112"},
        {{"5", "2"}, "no tutorial 2"},
        {{"5", "x"}, "no tutorial x"},
        {{"5", "1", "x"}, "no tutorial 1 from x"},
        {{"5"}, "a tutorial's jump of 1 entries"},
        {{"5", "1", "20110", "9"}, "a tutorial's jump of 4 entries"},
        {{"hot"}, ""},
        {{"hot", "OpenShop", "3"}, ""},
        {{"7", "QuestsWindow"}, "an unknown kind 7"},
        {{"Hot"}, "an unknown kind Hot"},
    };
    for (const auto& [data, fault] : cases) {
        EXPECT_EQ(JumpFault(data), fault) << Join(",", data);
    }
}

// A chapter quest's jump is its first entry, its parts joined by ":".
TEST_F(QuickOpen, EveryGoOfTheQuestsTableLeadsToAWindowOrASearchThatThereIs) {
    // Counts the rows that were really checked. Without it the test would also pass on an empty
    // table or on one whose jumps are all blank.
    int jumps = 0;
    for (const Ref<QuestsDefine>& row : TabtoyLoader::Config().Quests) {
        List<std::string> data = row->quickOpen;
        // For example "3:1" becomes {"3", "1"}. The later entries of such a row are left out of
        // the check.
        if (row->type == 6 && !data.IsEmpty()) {
            data = Split(data[0], ':');
        }
        // Emptiness is tested first, because data[0] needs an entry. A row without a jump is
        // allowed and is not counted.
        if (data.IsEmpty() || data[0].empty()) {
            continue;
        }
        ++jumps;
        EXPECT_EQ(JumpFault(data), "") << "quest " << row->id;
    }
    for (const Ref<QuestsChapterDefine>& chapter : TabtoyLoader::Config().QuestsChapter) {
        // A guide of blanks alone counts as none.
        if (!Trim(chapter->guide).empty()) {
            EXPECT_EQ(JumpFault(Split(chapter->guide, ':')), "") << "chapter " << chapter->id;
        }
    }
    EXPECT_GT(jumps, 30);
}

}  // namespace
}  // namespace r47
