#include "config/tables/officials.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/court/official_posts.h"
#include "game/common/faces/court.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/quests/task_row.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/court/official_manager.h"
#include "game/court/windows/court_state_group.h"
#include "game/court/windows/official_list_window.h"
#include "game/court/windows/official_rows.h"
#include "game/court/windows/official_window.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/jump_faults.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using TabtoyLoaderExtension::ToGuanZhiDefine;

OfficialManager& Officials() { return Manager<OfficialManager>(); }

Ref<wire::GuanZhiTargetInfo> Target(int id, int state, int cur = 0) {
    return Share(wire::GuanZhiTargetInfo{.id = id, .state = state, .cur = cur});
}

Ref<wire::SC_GuanZhiPanel> PanelAt(int post, List<Ref<wire::GuanZhiTargetInfo>> targets,
                                   int extraId = 0) {
    return Share(wire::SC_GuanZhiPanel{
        .info = Share(
            wire::GuanZhiInfo{.targetInfo = std::move(targets), .id = post, .extraId = extraId}),
        .dongtai = Share(wire::DongTaiGuanInfo{.weekKillNum = 30000}),
        .nextChangeTime = UIUtils::ClientTimeMillisecond() + 90'000});
}

// The texts of the condition rows shown, in order.
List<std::string> Rows(const Handle<OfficialWindow>& window) {
    List<std::string> texts;
    const Handle<Node> holder = window->conditionGrid->node()->Parent();
    for (int i = 0; i < holder->ChildCount(); ++i) {
        const Handle<Node> child = holder->Child(i);
        if (const Handle<OfficialConditionItem> row = child->GetComponent<OfficialConditionItem>();
            row && child->ActiveSelf()) {
            texts.Add(row->content->Text() +
                      (row->num->node()->ActiveSelf() ? " " + row->num->Text() : ""));
        }
    }
    return texts;
}

TEST(OfficialColumns, PairsListsAndCountsLeaveOutWhatIsNoNumber) {
    EXPECT_EQ(OfficialPosts::IntPairs("12:500|x:3| :4|-1:5|24:y|7", '|'),
              (List<IntPair>{{12, 500}, {24, 0}}));
    EXPECT_EQ(OfficialPosts::Ids("12,,13, "), (List<int>{12, 13}));
    EXPECT_EQ(OfficialPosts::Ids("3,a,5"), (List<int>{3, 5}));
    for (const auto& [data, count] :
         List<std::pair<std::string, int>>{{"2:3:15", 15}, {"word", 0}, {"40", 40}, {"1:", 0}}) {
        EXPECT_EQ(OfficialPosts::RequiredCount(data), count) << data;
    }
}

struct OfficialLadder : GameTest {};

TEST_F(OfficialLadder, TheTopIsTheRowMarkedSoOrElseTheHighestId) {
    EXPECT_EQ(OfficialPosts::TopId(), 32);
    const Ref<GuanZhiDefine> king = ToGuanZhiDefine(32);
    const int kept = std::exchange(king->max, 0);
    EXPECT_EQ(OfficialPosts::TopId(), 32);
    const Ref<GuanZhiDefine> duke = ToGuanZhiDefine(11);
    const int keptDuke = std::exchange(duke->max, 1);
    EXPECT_EQ(OfficialPosts::TopId(), 11);
    king->max = kept;
    duke->max = keptDuke;
}

TEST_F(OfficialLadder, ACardOfAPostWithoutANameSaysUndefinedInTheSessionsLanguage) {
    // A row that names no text, as a blank name does.
    TestLog::ExpectError("languageId 0 not found");
    const Ref<GuanZhiDefine> unnamed = Share(GuanZhiDefine{.nameColor = "FF0000"});
    EXPECT_EQ(OfficialPosts::CardName(unnamed), "<color=#FF0000>Undefined</color>");
    EXPECT_EQ(OfficialPosts::CardName(nullptr), "<color=#FFFFFF>Undefined</color>");
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    EXPECT_EQ(OfficialPosts::CardName(unnamed), "<color=#FF0000>未定义</color>");
}

TEST_F(OfficialLadder, ADifficultyOpensWithThePostThatReachesIt) {
    EXPECT_TRUE(OfficialPosts::IsDifficultyOpen(4242, 0));
    EXPECT_FALSE(OfficialPosts::IsDifficultyOpen(4242, 1));
    EXPECT_TRUE(OfficialPosts::IsDifficultyOpen(8, 4));
    EXPECT_FALSE(OfficialPosts::IsDifficultyOpen(8, 5));
    EXPECT_EQ(OfficialPosts::PostOpening(5)->id, 9);
    EXPECT_FALSE(OfficialPosts::PostOpening(99));
}

// A condition's go button shows wherever its jump names a kind; each of them leads somewhere.
TEST_F(OfficialLadder, EveryGoOfTheConditionsLeadsToAWindowOrAPlaceThatThereIs) {
    int jumps = 0;
    for (const Ref<GuanZhiTargetDefine>& row : TabtoyLoader::Config().GuanZhiTarget) {
        if (TaskRow::CanGo(row->quickOpen)) {
            ++jumps;
            EXPECT_EQ(JumpFault(row->quickOpen), "") << "condition " << row->id;
        }
    }
    EXPECT_GE(jumps, 20);
}

struct OfficialRules : GameTest {
    OfficialRules() { Enter<PlayerManager, ItemManager, OfficialManager>(); }

    Handle<OfficialWindow> Open(const Ref<wire::SC_GuanZhiPanel>& panel, int at = -1) {
        const Handle<OfficialWindow> window = UIManager::Instance().OpenWindow<OfficialWindow>();
        window->Show(panel, at);
        Pilot::Step(2);
        return window;
    }
};

TEST_F(OfficialRules, ConditionsWithoutProgressComeFirstThenThoseNotMetEachByTheirIds) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {Target(801, 1, 25), Target(802, 0, 3)}));
    const List<std::string> rows = Rows(window);
    ASSERT_GE(rows.Count(), 3);
    EXPECT_EQ((List<std::string>{rows[0], rows[1], rows[2]}),
              (List<std::string>{"Win 8,000 merits in battle 0/8K",
                                 "Raise the palace to level 8 3/8", "Raise the lord to level 22"}));
    EXPECT_EQ(window->progress->Text(), "3/5");
}

// The server counts each condition from what the lord has: a new lord of level 1 in a palace of
// level 1 has met none of his first post's, and has won no merits; the sample lord, a Chancellor of
// level 22 with a palace of 8, has met all of his.
TEST_F(OfficialRules, TheServerCountsEachConditionFromTheLordsOwnState) {
    const auto rows = [this] {
        const Ref<wire::SC_GuanZhiPanel> panel = Pilot::Await(Officials().GetOfficalPanel());
        const Handle<OfficialWindow> window = Open(panel);
        const List<std::string> shown = Rows(window);
        const std::string progress = window->progress->Text();
        window->FinishWindow();
        Pilot::Step(2);
        return std::make_pair(List<std::string>{shown[0], shown[1], shown[2]}, progress);
    };
    const auto [demo, demoProgress] = rows();
    EXPECT_EQ(demo, (List<std::string>{"Raise the lord to level 22", "Raise the palace to level 8",
                                       "Win 8,000 merits in battle"}));
    EXPECT_EQ(demoProgress, "5/5");

    Enter<PlayerManager, ItemManager, OfficialManager>("new lord");
    const auto [fresh, freshProgress] = rows();
    EXPECT_EQ(fresh,
              (List<std::string>{"Raise the lord to level 3 1/3", "Raise the palace to level 2 1/2",
                                 "Win 1,000 merits in battle 0/1K"}));
    EXPECT_EQ(freshProgress.substr(0, 2), "0/");
}

// Two unmet conditions, listed by the server in the other order, stand by their ids after the one
// without progress.
TEST_F(OfficialRules, UnmetConditionsStandByTheirIdsWhateverTheServersOrder) {
    const Handle<OfficialWindow> window =
        Open(PanelAt(8, {Target(803, 0, 3000), Target(801, 0, 5)}));
    const List<std::string> rows = Rows(window);
    ASSERT_GE(rows.Count(), 3);
    EXPECT_EQ(
        (List<std::string>{rows[0], rows[1], rows[2]}),
        (List<std::string>{"Raise the palace to level 8 0/8", "Raise the lord to level 22 5/22",
                           "Win 8,000 merits in battle 3000/8K"}))
        << Join(" | ", rows);
}

// An unmet condition whose progress has passed its target reads the target: 11 of 8 is 8/8.
TEST_F(OfficialRules, AnUnmetConditionPastItsTargetReadsTheTarget) {
    const Handle<OfficialWindow> window =
        Open(PanelAt(8, {Target(801, 0, 25), Target(802, 0, 11), Target(803, 1, 9000)}));
    const List<std::string> rows = Rows(window);
    EXPECT_TRUE(rows.Contains("Raise the lord to level 22 22/22")) << Join(" | ", rows);
    EXPECT_TRUE(rows.Contains("Raise the palace to level 8 8/8")) << Join(" | ", rows);
    EXPECT_TRUE(rows.Contains("Win 8,000 merits in battle")) << Join(" | ", rows);
}

// A cost the lord cannot pay offers its way to the item on his own post alone, and only where the
// item has a way that is not "_"; an item that no table knows is hidden and never paid.
TEST_F(OfficialRules, ACostRowOffersItsWayOnlyOnTheOwnPostAndForAnItemThatHasOne) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {}));
    const Handle<OfficialConditionItem> row =
        window->conditionGrid->node()->Parent()->GetComponentInChildren<OfficialConditionItem>();
    ASSERT_TRUE(row);
    const int held = Manager<ItemManager>().GetItemNumByConfigId(2012);
    struct Case {
        int item;
        int count;
        int current;
        bool complete;
        bool way;
    };
    for (const Case& c : List<Case>{{2012, 1'000'000, 0, false, true},
                                    {2012, 1'000'000, 1, false, false},
                                    {2012, 1'000'000, -1, true, false},
                                    {2013, 1'000'000, 0, false, false},
                                    {2012, held, 0, true, false},
                                    {2012, held + 1, 0, false, true}}) {
        row->node()->SetActive(true);
        EXPECT_EQ(row->ShowItem(c.item, c.count, c.current), c.complete)
            << c.item << " " << c.current;
        EXPECT_EQ(row->goBtn->node()->ActiveSelf(), c.way) << c.item << " " << c.current;
        EXPECT_EQ(row->stateSelect->Value(), c.complete ? 2 : 1) << c.item << " " << c.current;
    }
    EXPECT_FALSE(row->ShowItem(424242, 1, -1));
    EXPECT_FALSE(row->node()->ActiveSelf());
}

// Below the lord's post every row is met and shows no number, though the panel has no progress.
TEST_F(OfficialRules, APostBelowThePlayersShowsEveryConditionMet) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {}), 3);
    const Handle<Node> holder = window->conditionGrid->node()->Parent();
    int shown = 0;
    for (int i = 0; i < holder->ChildCount(); ++i) {
        if (const auto row = holder->Child(i)->GetComponent<OfficialConditionItem>();
            row && row->node()->ActiveSelf()) {
            ++shown;
            EXPECT_EQ(row->stateSelect->Value(), 2) << row->content->Text();
            EXPECT_FALSE(row->num->node()->ActiveSelf()) << row->content->Text();
            EXPECT_FALSE(row->goBtn->node()->ActiveSelf()) << row->content->Text();
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(window->isCurrent, -1);
    EXPECT_EQ(window->progress->Text(), "5/5");
    EXPECT_FALSE(window->btnSelect->node()->ActiveSelf());
    EXPECT_EQ(window->upBtnSelect->Value(), 2);
}

TEST_F(OfficialRules, PromotionOpensOnlyOnTheOwnPostWithAllMetAndTheCostHeld) {
    const Handle<OfficialWindow> window =
        Open(PanelAt(8, {Target(801, 1), Target(802, 1), Target(803, 0)}));
    EXPECT_EQ(window->upBtnSelect->Value(), 2);
    // A pushed list that has nothing left unmet opens it without another panel.
    Push(wire::SC_RefreshTarget{.targetInfo = {Target(801, 1), Target(802, 1), Target(803, 1)}});
    EXPECT_TRUE(window->canUp);
    EXPECT_EQ(window->upBtnSelect->Value(), 1);
    // An empty push changes nothing.
    Push(wire::SC_RefreshTarget{});
    EXPECT_EQ(window->upBtnSelect->Value(), 1);
    // The post above is not the player's: nothing to promote there.
    window->OnRightClick();
    EXPECT_FALSE(window->canUp);
}

TEST_F(OfficialRules, APushedListStaysWhileThePlayerStepsAlongTheLadder) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {Target(801, 0, 3)}));
    Push(wire::SC_RefreshTarget{
        .targetInfo = {Target(801, 1, 25), Target(802, 1, 11), Target(803, 1, 8000)}});
    window->OnRightClick();
    window->OnLeftClick();
    EXPECT_EQ(window->define->id, 8);
    EXPECT_EQ(window->progress->Text(), "5/5");
    EXPECT_EQ(window->upBtnSelect->Value(), 1);
}

// The server counts only the conditions of the post held: on the lord's own post an unmet
// condition with a way offers its go and reads the server's count (5, though the lord is of level
// 22); on the post above, its conditions are counted from nothing unless the panel's second list
// holds one, and none offers a go, met or not.
TEST_F(OfficialRules,
       AConditionOffersItsGoOnlyUnmetOnTheOwnPostAndAHigherPostCountsWhatTheServerSent) {
    const Ref<wire::SC_GuanZhiPanel> panel = PanelAt(8, {Target(801, 0, 5), Target(803, 1, 8000)});
    panel->king = {Target(902, 0, 6)};
    const Handle<OfficialWindow> window = Open(panel);
    // The condition rows shown, each with its progress and "go" where its button shows.
    const auto conditions = [&] {
        List<std::string> texts;
        const Handle<Node> holder = window->conditionGrid->node()->Parent();
        for (int i = 0; i < holder->ChildCount(); ++i) {
            const auto row = holder->Child(i)->GetComponent<OfficialConditionItem>();
            if (row && row->node()->ActiveSelf() && !row->IsItem) {
                texts.Add(row->content->Text() +
                          (row->num->node()->ActiveSelf() ? " " + row->num->Text() : "") +
                          (row->goBtn->node()->ActiveSelf() ? " go" : ""));
            }
        }
        return texts;
    };
    EXPECT_EQ(conditions(), (List<std::string>{"Raise the palace to level 8 0/8",
                                               "Raise the lord to level 22 5/22 go",
                                               "Win 8,000 merits in battle"}));
    window->OnRightClick();
    ASSERT_EQ(window->define->id, 9);
    EXPECT_EQ(conditions(), (List<std::string>{"Raise the lord to level 25 0/25",
                                               "Raise the palace to level 9 6/9",
                                               "Win 9,000 merits in battle 0/9K"}));
}

TEST_F(OfficialRules, APanelThatComesRedrawsThePlayersOwnPost) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {}), 3);
    Push(*PanelAt(9, {}));
    EXPECT_EQ(window->define->id, 9);
    EXPECT_EQ(window->isCurrent, 0);
}

TEST_F(OfficialRules, TheDukesConditionsCountDownAndLeaveTheMarshalsRowOutOfTheTotal) {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    for (const auto& [post, state] : List<std::pair<int, int>>{{9, 1}, {10, 2}}) {
        lord->trueGuanzhi = post;
        const Handle<OfficialWindow> window = Open(PanelAt(10, {}));
        EXPECT_TRUE(window->isNextDynamic);
        EXPECT_EQ(window->upBtnSelect->Value(), 0);
        EXPECT_EQ(window->progress->Text(), "1/4") << post;
        const Handle<Node> holder = window->conditionGrid->node()->Parent();
        Handle<OfficialConditionItem> last;
        for (int i = 0; i < holder->ChildCount(); ++i) {
            if (const auto row = holder->Child(i)->GetComponent<OfficialConditionItem>();
                row && row->node()->ActiveSelf()) {
                last = row;
            }
        }
        EXPECT_EQ(last->stateSelect->Value(), state) << post;
        EXPECT_EQ(last->num->Text(), state == 2 ? "1/1" : "0/1") << post;
        EXPECT_TRUE(Contains(window->timeTxt->Text(), "1m 30s")) << window->timeTxt->Text();
        window->FinishWindow();
        Pilot::Step(2);
    }
}

TEST_F(OfficialRules, AnExtraPostsBonusesOfOneTypeAddUpInOneRowShownFirst) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {}, 21));
    List<std::string> values;
    const Handle<Node> holder = window->buffGrid->node()->Parent();
    for (int i = 0; i < holder->ChildCount(); ++i) {
        if (const auto row = holder->Child(i)->GetComponent<OfficialBuffItem>();
            row && row->node()->ActiveSelf()) {
            values.Add(row->behind->Text());
        }
    }
    // Post 8 gives 4% and 6.4%; the honour post 21 gives 10.5% and 16.8% of the same two types.
    ASSERT_EQ(values.Count(), 2);
    EXPECT_TRUE(Contains(values[0], "23%")) << values[0];
    EXPECT_TRUE(Contains(values[1], "14%")) << values[1];
}

// In English the banner spells the post's Chinese name, a character a slot: Grand Commandant's two.
TEST_F(OfficialRules, ThePromotionBannerSpellsTheChineseNameAndEndsWhenItClosesOrGoes) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {}));
    const Handle<OfficialWinObj> banner = window->officialWinObj;
    Task<> shown = banner->Show(ToGuanZhiDefine(9));
    Pilot::Wait(1);
    EXPECT_EQ(banner->texts[0]->Text(), "太");
    EXPECT_EQ(banner->texts[1]->Text(), "尉");
    EXPECT_EQ(banner->texts[2]->Text(), "");
    EXPECT_FALSE(banner->texts[2]->node()->ActiveSelf());
    EXPECT_TRUE(banner->closeBtn->Interactable());
    EXPECT_FALSE(shown.IsCompleted());
    banner->Close();
    Pilot::Wait(1);
    EXPECT_TRUE(shown.IsCompleted());

    // A banner that goes away while it is up lets its promotion go on.
    Task<> again = banner->Show(ToGuanZhiDefine(9));
    Pilot::Step(2);
    banner->node()->SetActive(false);
    Pilot::Step(2);
    EXPECT_TRUE(again.IsCompleted());
}

TEST_F(OfficialRules, AQueueThatNeedsAPostOpensTheLadderThere) {
    EXPECT_TRUE(Jumps::Open("OpenOfficalWindow", {.texts = {"3"}}));
    Pilot::WaitUntil([] { return !!UIManager::Instance().FindWindow<OfficialWindow>(); },
                     "the ladder");
    const Handle<OfficialWindow> window = UIManager::Instance().FindWindow<OfficialWindow>();
    EXPECT_EQ(window->define->id, 3);
    EXPECT_EQ(window->isCurrent, -1);
}

// The post's salary, three items at most, stands whole beside the button that collects it, and
// the button within the salary's row.
TEST_F(OfficialRules, TheSalarysItemsStandClearOfTheButtonThatCollectsThemWithinTheirRow) {
    const Handle<OfficialWindow> window = Open(PanelAt(8, {}));
    ASSERT_TRUE(window->salaryBtn->node()->ActiveInHierarchy());
    const Rect button = Canvases::ScreenRect(window->salaryBtn->node());
    const Handle<Node> row = window->btnSelect->node()->Parent();
    const Rect inside = Canvases::ScreenRect(row);
    EXPECT_GE(button.x, inside.x);
    EXPECT_LE(button.Max().x, inside.Max().x);
    int cells = 0;
    for (const Ref<Node>& cell : window->salaryGrid->node()->Parent()->Children()) {
        if (cell->ActiveInHierarchy()) {
            ++cells;
            EXPECT_FALSE(Canvases::ScreenRect(cell).Overlaps(button)) << cells;
        }
    }
    EXPECT_EQ(cells, 3);
}

// The ladder opened as the window opens, on its highest post, the Chancellor, or on one far down,
// scrolls so that the chosen badge shows whole within the scroll view.
TEST_F(OfficialRules, TheLadderOpenedOnAPostShowsItsWholeBadgeInsideTheScrollView) {
    for (const int index : {0, 7}) {
        const Handle<OfficialListWindow> window =
            UIManager::Instance().OpenWindow<OfficialListWindow>();
        ASSERT_TRUE(window);
        List<Ref<GuanZhiDefine>> ladder = OfficialPosts::Ladder();
        ladder.Sort([](const Ref<GuanZhiDefine>& a, const Ref<GuanZhiDefine>& b) {
            return b->id < a->id ? -1 : (b->id > a->id ? 1 : 0);
        });
        ASSERT_GT(ladder.Count(), index);
        window->Show(ladder[index]);
        Pilot::Wait(1);
        const Handle<OfficialListItem> item = window->items[index];
        ASSERT_TRUE(item->IsEqualDefine(ladder[index]));
        const Rect view = Canvases::ScreenRect(window->ScrollCenter->viewPointTransform);
        const Rect badge = Canvases::ScreenRect(item->Bg->node());
        EXPECT_GE(badge.y, view.y) << index;
        EXPECT_LE(badge.Max().y, view.Max().y) << index;
        UIManager::Instance().FinishWindow<OfficialListWindow>();
        Pilot::Step(2);
    }
}

TEST_F(OfficialRules, TheOpenerShowsATipAndNoWindowWithoutAPost) {
    Session().server->stalls = true;
    UIUtils::OpenOfficalWindow(-1);
    Pilot::Wait(12);
    EXPECT_FALSE(UIManager::Instance().FindWindow<OfficialWindow>());
}

TEST_F(OfficialRules, TheCourtsMirrorKeepsEachPostAndEachHoldersLastRecord) {
    Push(wire::SC_HuangGong{
        .role = {Share(wire::HuangGongPlayerData{.name = "vacant", .guan = 21}),
                 Share(wire::HuangGongPlayerData{.name = "Cao", .guan = 22, .playerId = 7}),
                 Share(wire::HuangGongPlayerData{.name = "Cao", .guan = 26, .playerId = 7})},
        .myrole = 32});
    EXPECT_EQ(Officials().officialRolesDataDic.Count(), 3);
    EXPECT_FALSE(Officials().HolderOf(21));
    EXPECT_EQ(Officials().officialRolesDataPlayerDic.Count(), 1);
    EXPECT_EQ(Officials().officialRolesDataPlayerDic[7]->guan, 26);
    EXPECT_FALSE(OfficialManager::IsDynamicOfficial(4242));
    EXPECT_TRUE(OfficialManager::IsDynamicOfficial(11));
}

}  // namespace
}  // namespace r47
