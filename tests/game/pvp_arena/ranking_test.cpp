// The ranking boards against the sample server, whose lords' boards hold its thirty sample lords
// and its own, paged by eight, with the sample lord seventh by power (the arena's its ladder, the
// guilds' level none); and the rank fight, whose
// lords' ranking has three places held for ninety seconds and whose heroes' ranking has twelve.
#include <set>

#include "app/language_manager.h"
#include "config/rank_fight_obj.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/pvp/arena/ranking/rank_cache.h"
#include "game/pvp/arena/ranking/ranking_board.h"
#include "game/pvp/arena/ranking/ranking_manager.h"
#include "game/pvp/arena/windows/rank_activity_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/rally.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/jump_faults.h"
#include "texts/activity.h"
#include "texts/pvp_arena.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

// Builds a full page in which each row's text is its own zero-based number in the whole ranking,
// so a test can tell which row a lookup hit. Page 2 holds "16" to "23". The text counts eight rows
// a page, so it agrees with the cache only while PageSize is eight. The time is the stamp by which
// the cache tells one state of the ranking from another.
Ref<wire::SC_Get_rank_info> Page(int index, std::int64_t time = 1, int rankType = 1) {
    wire::SC_Get_rank_info page{
        .rankType = rankType, .index = index, .time = time, .maxCount = 37, .myIndex = 12};
    for (int row = 0; row < RankingManager::PageSize; ++row) {
        page.rankStructs.Add(Share(wire::RankStruct{.infos = {std::to_string(index * 8 + row)}}));
    }
    return Share(std::move(page));
}

// Keeps the cache's own order, so a comparison shows not only which pages remain but also which
// slot a new page took.
List<int> PageNumbers(const RankTypeData& cache) {
    return cache.CachedPages.Select([](const auto& page) { return page->index; });
}

// Page 5 arriving at 2, 1, 0 lies 3, 4 and 5 away, so page 0 gives up its slot and the others stay
// where they are. Page 3 arriving at 4, 3, 2 lies one away from both 4 and 2, and the tie goes to
// the lower, page 2. That case also shows that a page number already held is not looked for, so 3
// then stands twice.
TEST(RankCache, AFullCacheOverwritesThePageFarthestFromTheNewOneTheLowestOnATie) {
    struct Case {
        List<int> kept;
        int arriving;
        List<int> after;
    };
    // Newest first, as the cache keeps them.
    for (const Case& each : List<Case>{{{2, 1, 0}, 5, {2, 1, 5}},
                                       {{4, 3, 2}, 3, {4, 3, 3}},
                                       {{0, 1, 9}, 8, {8, 1, 9}},
                                       {{0, 1, 9}, 2, {0, 1, 2}}}) {
        RankTypeData cache;
        // Stored from the last to the first, because the cache puts the newest in front: storing
        // 0, 1, 2 gives the list 2, 1, 0 that the case names.
        for (int i = each.kept.Count() - 1; i >= 0; --i) {
            cache.Store(Page(each.kept[i]), 3);
        }
        // The limit of three is already reached here, so this page has to overwrite one. The other
        // tests pass ten and never fill the cache.
        cache.Store(Page(each.arriving), 3);
        EXPECT_EQ(PageNumbers(cache), each.after) << each.arriving;
    }
}

// Rows are counted from zero, so row 17 is the second entry of page 2 (17 = 2 * 8 + 1). A miss
// leaves that page number in NearlyNeedAskIndex as the page to ask for, and storing the page sets
// it back to -1. Before any page is in, the lord's own index is -1 too.
TEST(RankCache, ARowFindsItsPageOrWantsIt) {
    RankTypeData cache;
    EXPECT_EQ(cache.GetMyIndex(), -1);
    EXPECT_FALSE(cache.Row(1, 17));
    EXPECT_EQ(cache.NearlyNeedAskIndex, 2);
    cache.Store(Page(2), 10);
    EXPECT_EQ(cache.NearlyNeedAskIndex, -1);
    EXPECT_EQ(cache.MaxCount, 37);
    EXPECT_EQ(cache.GetMyIndex(), 12);
    ASSERT_TRUE(cache.Row(1, 17));
    EXPECT_EQ(cache.Row(1, 17)->infos[0], "17");

    // A short last page: the row past its entries stays unanswered. No language is loaded here,
    // so the log line names its text by id, with the figures as they stand, and throws nothing.
    const auto last = Page(4);
    // Page 4 would hold rows 32 to 39. Without its last three it ends at row 36, which fits the
    // total of 37.
    last->rankStructs.RemoveRange(5, 3);
    cache.Store(last, 10);
    // The figures are the leaderboard, the row asked for, the total and the entries on the last
    // page. Row 38 would be the seventh entry of page 4, which has five.
    TestLog::ExpectError("text 211113: 1, 38, 37, 5");
    EXPECT_FALSE(cache.Row(1, 38));
}

// The first page's stamp becomes the cache's version and stays so: stamps 6 and 7 both differ from
// 5 and both return true. Such a page is stored all the same, hence four pages at the end. The
// caller decides what to do about the refresh.
TEST(RankCache, AnotherStampThanTheFirstPagesAsksForARefresh) {
    RankTypeData cache;
    EXPECT_FALSE(cache.Store(Page(0, 5), 10));
    EXPECT_FALSE(cache.Store(Page(1, 5), 10));
    EXPECT_TRUE(cache.Store(Page(2, 6), 10));
    EXPECT_TRUE(cache.Store(Page(3, 7), 10));
    EXPECT_EQ(cache.version, 5);
    EXPECT_EQ(cache.CachedPages.Count(), 4);
}

// On the full hour the countdown reads 3600 and not 0, and one second before it reads 1. In
// numbers it is 3600 less the seconds past the hour, so 7201 gives 3599.
TEST(RankingBoardClock, TheCountdownRunsFromAFullHourDownToOne) {
    EXPECT_EQ(RankingBoard::SecondsToFullHour(7200), 3600);
    EXPECT_EQ(RankingBoard::SecondsToFullHour(7199), 1);
    EXPECT_EQ(RankingBoard::SecondsToFullHour(7201), 3599);
}

struct Rankings : GameTest {
    Rankings() { Enter<PlayerManager, ItemManager, ActivityManager, RankingManager>(); }

    // A null rank leaves the choice to the board, which takes the first leaderboard. The wait of a
    // second lets the first replies arrive, so a test that needs the state before them has to open
    // the board itself.
    static Handle<RankingBoard> Open(const Ref<RankDefine>& rank) {
        const auto board = UIManager::Instance().OpenWindow<RankingBoard>();
        board->MainGate(rank);
        Pilot::Wait(1);
        return board;
    }

    static int Rows(const Handle<RankingBoard>& board) { return board->VListView->GetItemCount(); }

    static List<Ref<wire::CS_Get_rank_info>> Asked() { return Sent<wire::CS_Get_rank_info>(); }
};

// The same short last page as in the cache test above, but with the game entered and its texts
// loaded. It proves that the four figures fall into the right places of the sentence.
TEST_F(Rankings, ARowPastTheLastPageIsLoggedInThePlayersLanguage) {
    RankTypeData cache;
    const auto last = Page(4);
    last->rankStructs.RemoveRange(5, 3);
    cache.Store(last, 10);
    TestLog::ExpectError("Leaderboard 1 has no row 38: it holds 37 rows, and its last page only 5");
    EXPECT_FALSE(cache.Row(1, 38));
}

TEST_F(Rankings, TheBoardOpensOnTheFirstLeaderboardAndLoadsItsFirstPage) {
    // Opened without the Open helper, whose wait would let the first page in before the row count
    // of the waiting list could be read.
    const Handle<RankingBoard> board = UIManager::Instance().OpenWindow<RankingBoard>();
    board->MainGate(nullptr);
    // Before the first page the list has as many rows as can be, each waiting.
    EXPECT_EQ(Rows(board), RankTypeData::UnknownCount);
    Pilot::Wait(1);
    EXPECT_EQ(board->SelectedRank()->rankId, 1);
    // Thirty sample lords and the player's own, now that the reply has replaced the unknown count
    // by the real one.
    EXPECT_EQ(Rows(board), 31);
    EXPECT_EQ(board->MyRankText->Text(), "7");
    EXPECT_TRUE(board->RefreshTimeText->node()->ActiveSelf());
    // The first page, then the next, which the list's rows below the eighth hold.
    const List<Ref<wire::CS_Get_rank_info>> asked = Asked();
    EXPECT_EQ(asked.Select([](const auto& ask) { return ask->index; }), List<int>({0, 1}));
    EXPECT_TRUE(asked.All([](const auto& ask) { return ask->rankType == 1; }));
    // This leaderboard has four columns, so the fourth title is the last one in use and the fifth
    // is hidden.
    EXPECT_EQ(board->TittlList[3]->Text(), "Level");
    EXPECT_FALSE(board->TittlList[4]->node()->ActiveSelf());
}

TEST_F(Rankings, TheArenaOpensItsLadderWithItsGroupAloneOpenAndItsTabChosen) {
    const Handle<RankingBoard> board = Open(TabtoyLoaderExtension::ToRankDefine.Find(14));
    EXPECT_EQ(board->SelectedRank()->rankId, 14);
    // Exactly one group may be open, so the count is checked as well as the name.
    ASSERT_EQ(board->OpenedTypes().Count(), 1);
    EXPECT_TRUE(board->OpenedTypes().Contains("Arena"));
    // The ladder shows no refresh time, unlike the first leaderboard, where the same text is
    // active.
    EXPECT_FALSE(board->RefreshTimeText->node()->ActiveSelf());
    const Handle<ToggleListItem> tab = board->TopToggleList->Items.Find(
        [](const Handle<ToggleListItem>& item) { return item->IsSelected(); });
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->Data->Name(), "Arena");

    // A folded group shows its first board; the open one folds and keeps the choice.
    EXPECT_TRUE(board->ToggleTypeItem("Guilds"));
    EXPECT_EQ(board->SelectedRank()->rankId, 4);
    EXPECT_FALSE(board->ToggleTypeItem("Guilds"));
    EXPECT_EQ(board->SelectedRank()->rankId, 4);
    EXPECT_TRUE(board->OpenedTypes().IsEmpty());
}

// A reply without rows must bring the list from its unknown count down to zero, or the waiting
// rows would stay for good. The empty text appears and the lord's own place reads as unranked.
TEST_F(Rankings, AnEmptyLeaderboardShowsItsTextAndNoRow) {
    const Handle<RankingBoard> board = Open(TabtoyLoaderExtension::ToRankDefine.Find(5));
    EXPECT_EQ(Rows(board), 0);
    EXPECT_TRUE(board->EmptyObj->ActiveSelf());
    EXPECT_EQ(board->RankEmptyText->Text(), Localized(211091));
    EXPECT_EQ(board->MyRankText->Text(), Localized(Texts::Unranked));
}

TEST_F(Rankings, TheNextPageIsAskedForOnceTheListRests) {
    const Handle<RankingBoard> board = Open(nullptr);
    Asked();
    // Two clicks with no frame between them. Opening has already asked for pages 0 and 1, so the
    // last request must be for page 2, which holds rows 16 to 23.
    board->OnNextPageButtonClicked();
    board->OnNextPageButtonClicked();
    Pilot::Wait(3);
    const List<Ref<wire::CS_Get_rank_info>> asked = Asked();
    ASSERT_FALSE(asked.IsEmpty());
    EXPECT_EQ(asked.Last()->index, 2);
    EXPECT_TRUE(asked.All([](const auto& ask) { return ask->rankType == 1; }));
}

// The rows take no touch of their own: a finger on them drags the list. And the list holds a
// whole page of rows, so that the next page begins with the first row not yet seen.
TEST_F(Rankings, AFingerOnTheRowsDragsTheListAndAPageOfRowsStandsInItWhole) {
    const Handle<RankingBoard> board = Open(nullptr);
    // Takes a place counted from one and finds the active item that shows it, place 1 being index
    // 0. The handle is null when no active item shows that place, so callers check it before use.
    const auto rowAt = [&](int place) {
        return board->node()
            ->GetComponentsInChildren<RankListViewItem>(Search::Active)
            .Find([&](const Handle<RankListViewItem>& row) { return row->index() == place - 1; });
    };
    // The visible window of the list on the screen. A row stands whole in it when cutting the
    // row's rectangle to this one leaves it unchanged.
    const Rect port = Canvases::ScreenRect(board->VListView->ListViewRectTransform);
    for (int place = 1; place <= 8; ++place) {
        const Handle<RankListViewItem> row = rowAt(place);
        ASSERT_TRUE(row) << place;
        const Rect placed = Canvases::ScreenRect(row->node());
        EXPECT_EQ(placed.Intersection(port), placed) << "place " << place << " cut off";
    }
    // From the middle of the fourth row.
    const Vector2 from = Canvases::ScreenRect(rowAt(4)->node()).Center() / Vector2(Screen::Size());
    Pilot::Drag(Format("@{0},{1}", from.x, from.y), "+0,200", 0.5F);
    Pilot::Wait(2);
    EXPECT_GE(board->VListView->GetInIndexByPos(), 2);
    const Handle<RankListViewItem> first = rowAt(1);
    // Scrolled away can mean two things: no active item shows the first row any more, or its item
    // still exists but lies wholly outside the list's window. Either will do.
    EXPECT_TRUE(!first || Canvases::ScreenRect(first->node()).Intersection(port).IsEmpty());
}

TEST_F(Rankings, ALostPageIsAskedForAgainOnceItsReplyWouldHaveTimedOut) {
    // Set before the board opens, so that its very first request is the one that gets no reply.
    Session().server->withheld.Add(wire::CS_Get_rank_info::Type.msgId);
    const Handle<RankingBoard> board = Open(nullptr);
    Pilot::Wait(1);
    // One request a board is out at a time.
    EXPECT_EQ(Asked().Count(), 1);
    // Replies flow again from here, but the lost one does not come by itself. The board has to
    // give it up and ask for page 0 anew, and the wait is long enough for that. The 31 rows at the
    // end show that it then loads as usual.
    Session().server->withheld.Remove(wire::CS_Get_rank_info::Type.msgId);
    Pilot::Wait(30);
    EXPECT_EQ(Asked().Where([](const auto& ask) { return ask->index == 0; }).Count(), 2);
    EXPECT_EQ(Rows(board), 31);
}

TEST_F(Rankings, APageOfAnotherStampAsksToCloseTheBoard) {
    const Handle<RankingBoard> board = Open(nullptr);
    // Stamp 99 differs from that of the pages already loaded from the server, so the rows would
    // come from two states of the ranking. The board asks the player instead of mixing them
    // silently.
    board->Tell(Page(1, 99), nullptr);
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::RankRefreshAsk)));
    // A page of a board that no table knows changes nothing.
    board->Tell(Page(0, 1, 77), nullptr);
    EXPECT_EQ(board->SelectedRank()->rankId, 1);
}

TEST_F(Rankings, ABoardHiddenByAnotherWindowTakesPagesAgainOnceShown) {
    const Handle<RankingBoard> board = Open(nullptr);
    const auto cover = UIManager::Instance().OpenWindow<CommonTabPageWindow>();
    ASSERT_TRUE(cover);
    EXPECT_FALSE(board->node()->ActiveInHierarchy());
    cover->FinishWindow();
    // A frame passes between closing the cover and the push, so that the page meets a board that
    // is shown again. Page 3 is not among the two pages that opening loads, so finding it in the
    // cache proves that the push was taken.
    Pilot::Step();
    Push(*Page(3));
    EXPECT_TRUE(board->CacheOf(1)->CachedPages.Exists(
        [](const Ref<wire::SC_Get_rank_info>& page) { return page->index == 3; }));
}

// The server's boards are made of its sample lords and its own lords as they stand.
struct ServerBoards : Rankings {
    // Every row of a board, page by page until its total, and the lord's place.
    List<List<std::string>> Board(int rankType, int& mine) {
        List<List<std::string>> rows;
        MessageDispatcher seen;
        // The handler is bound to this object, so the reference has to live as long as replies are
        // awaited.
        Ref<Object> owner = New<Object>();
        // Minus one stands for no reply yet and lets the loop begin. It cannot be taken for an
        // empty board, whose total is 0.
        int total = -1;
        seen.onSC_Get_rank_info.Add(Handle<Object>(owner),
                                    [&](const Ref<wire::SC_Get_rank_info>& page) {
                                        for (const Ref<wire::RankStruct>& row : page->rankStructs) {
                                            rows.Add(row->infos);
                                        }
                                        total = page->maxCount;
                                        mine = page->myIndex;
                                    });
        ServerConnector::MsgDispatcher() += seen;
        // Ten pages, or eighty rows, are the upper bound. A board with more lords than that would
        // fail the count below.
        for (int index = 0; index < 10 && (total < 0 || rows.Count() < total); ++index) {
            const int before = rows.Count();
            ServerConnector::SendToGameSvr(
                wire::CS_Get_rank_info{.rankType = rankType, .index = index});
            Pilot::Step(2);
            // A page that brings nothing ends the loop, be it empty or unanswered. The comparison
            // with the total then reports whatever is lacking.
            if (rows.Count() == before) {
                break;
            }
        }
        // The handler writes to this method's local variables by reference, so it must be taken
        // out before they go.
        ServerConnector::MsgDispatcher() -= seen;
        EXPECT_EQ(rows.Count(), total);
        return rows;
    }

    // Another lord of the server, with a role, a power and a level.
    static void AddLord(const std::string& userId, const std::string& name, int power, int level) {
        const Ref<sandbox::Account> account = Stage::Server().AccountOf(userId);
        account->hasRole = true;
        // A reference into the server's own state: the lines below change the lord himself and not
        // a copy, and the next page asked for already shows him so.
        wire::PlayerData& profile = account->State<sandbox::Lord>().profile;
        profile.name = name;
        profile.power = power;
        profile.playerLevel = level;
    }
};

TEST_F(ServerBoards, TheLordsPowerBoardHoldsEachLordOnceByPowerWithHisOwnFigures) {
    AddLord("rival", "Sun Bofu", 250000, 9);
    AddLord("novice", "Liu Xuande", 1300, 1);
    int mine = 0;
    const List<List<std::string>> rows = Board(1, mine);
    // Thirty sample lords, the player's own and the two added here.
    ASSERT_EQ(rows.Count(), 33);
    const List<std::string> names = rows.Select([](const auto& row) { return row[0]; });
    // A set drops repeated names, so equal sizes mean that no lord is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), rows.Count());
    const List<std::int64_t> powers =
        rows.Select([](const auto& row) { return static_cast<std::int64_t>(std::stoll(row[2])); });
    // Neighbours may be equal in power, but none may stand below a weaker one. In a row, column 0
    // is the name, 2 the power and 3 the level.
    for (int i = 1; i < powers.Count(); ++i) {
        EXPECT_GE(powers[i - 1], powers[i]) << names[i];
    }
    // The sample lord with his own power and level, at the place that the board gives him.
    const wire::PlayerData& me = *Manager<PlayerManager>().mPlayerData();
    // The place counts from one. Zero would lead to index -1 in the lines below, so the test stops
    // here instead.
    ASSERT_GE(mine, 1);
    EXPECT_EQ(rows[mine - 1][0], me.name);
    EXPECT_EQ(rows[mine - 1][2], std::to_string(me.power));
    EXPECT_EQ(rows[mine - 1][3], std::to_string(me.playerLevel));
    const int rival = names.IndexOf("Sun Bofu");
    ASSERT_GE(rival, 0);
    EXPECT_EQ(rows[rival][2], "250000");
    EXPECT_EQ(rows[rival][3], "9");
    EXPECT_EQ(names.Last(), "Liu Xuande");
}

TEST_F(ServerBoards, TheLevelBoardIsByLevelAndALordWhoRisesMovesUp) {
    AddLord("rival", "Sun Bofu", 2000, 3);
    int mine = 0;
    List<std::string> names = Board(2, mine).Select([](const auto& row) { return row[0]; });
    const int before = names.IndexOf("Sun Bofu");
    // Changed on the server alone, with no message to the client. The board must therefore be made
    // from the lords at the time of asking and not kept from the first request.
    Stage::Server().AccountOf("rival")->State<sandbox::Lord>().profile.playerLevel = 45;
    names = Board(2, mine).Select([](const auto& row) { return row[0]; });
    EXPECT_LT(names.IndexOf("Sun Bofu"), before);
    // On this board the level stands in column 2, where the power board has the power.
    EXPECT_EQ(Board(2, mine)[names.IndexOf("Sun Bofu")][2], "45");
}

// The rank fight

struct RankFight : Rankings {
    // Sets up the tab pages before the window is opened by its contest type. The result is null
    // when no window came up, so each test asserts it first.
    static Handle<RankActivityView> OpenPage(int rankType) {
        TabPageHub::Init();
        RankActivityWindow::OpenWindowByType(rankType);
        Pilot::Wait(1);
        const auto window = UIManager::Instance().FindWindow<RankActivityWindow>();
        return window ? window->GetPage<RankActivityView>() : nullptr;
    }
};

// Places sorts by index whatever order the server sends. Three entries are followed by nameless
// ones for places 4 to 10, while twelve are neither filled up nor cut to ten.
TEST_F(RankFight, AFewPlacesAreFilledUpToTenAndManyAreSortedByPlace) {
    wire::SC_GetRankFightPanel few{.rankType = 1};
    for (const int place : {3, 1, 2}) {
        few.infos.Add(Share(wire::RankFightStruct{.index = place, .name = "Cao"}));
    }
    const List<Ref<wire::RankFightStruct>> ten = RankActivityView::Places(few);
    ASSERT_EQ(ten.Count(), RankActivityView::LeastPlaces);
    EXPECT_EQ(ten[0]->index, 1);
    EXPECT_EQ(ten[2]->name, "Cao");
    EXPECT_EQ(ten[3]->index, 4);
    EXPECT_EQ(ten[3]->name, "");

    wire::SC_GetRankFightPanel many{.rankType = 1};
    for (int place = 12; place >= 1; --place) {
        many.infos.Add(Share(wire::RankFightStruct{.index = place, .name = "Sun"}));
    }
    const List<Ref<wire::RankFightStruct>> twelve = RankActivityView::Places(many);
    ASSERT_EQ(twelve.Count(), 12);
    EXPECT_EQ(twelve[0]->index, 1);
    EXPECT_EQ(twelve[11]->index, 12);
}

TEST_F(RankFight, ThePageShowsTheLordsPlaceAndClosesWhenItsTimeRunsOutInALongFrame) {
    const Handle<RankActivityView> page = OpenPage(1);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(page->MyIndexTxt->Text(), "<color=#c5c5c5>2</color>");
    // One frame of two minutes steps over the end.
    Time::SkipRealTime(120);
    Pilot::Step();
    EXPECT_FALSE(page->IsOpen());
    EXPECT_LT(page->Countdown(), 0);
}

TEST_F(RankFight, AnUnrankedLordIsToldHowManyPlacesWinAndHasNoReward) {
    // The second contest is the heroes', in which the lord has no place. The text then names the
    // number of rewarded places, fifteen, instead of his own.
    const Handle<RankActivityView> page = OpenPage(2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->MyIndexTxt->Text(),
              Localized(Texts::RankFightUnranked, "<color=#c5c5c5>15</color>"));
    page->OnMyRewardBtn();
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::RankFightNoReward)));
}

// A place from the first to the last rewarded one opens its rewards; none or one past them tips.
TEST_F(RankFight, OnlyARewardedPlaceOpensItsRewardsAndAnyOtherGivesTheTip) {
    const Handle<RankActivityView> page = OpenPage(1);
    ASSERT_TRUE(page);
    const Ref<RankFightDefine> rank = RankActivityView::GetRanks().Find(
        [](const Ref<RankFightDefine>& each) { return each->ranktype == 1; });
    ASSERT_TRUE(rank);
    // Taken from the table, so the cases follow it when the rewards change. It must be above 1, or
    // the first and the last rewarded place would be one and the same case.
    const int last = TabtoyLoaderExtension::ToRankFightObjDefine(1)->GetMaxIndex();
    ASSERT_GT(last, 1);
    for (const auto& [place, opens] :
         List<std::pair<int, bool>>{{0, false}, {1, true}, {last, true}, {last + 1, false}}) {
        // The panel is handed to the page directly, which lets the test choose the place. Its 600
        // seconds outlast all four cases, so the page does not close halfway through.
        page->Show(Share(wire::SC_GetRankFightPanel{.rankType = 1, .myIndex = place, .time = 600}),
                   rank);
        page->OnMyRewardBtn();
        Pilot::Wait(0.2F);
        const Handle<WindowBase> rewards = UIManager::Instance().FindWindow("RewardView");
        EXPECT_EQ(static_cast<bool>(rewards), opens) << place;
        if (rewards) {
            rewards->FinishWindow();
        } else {
            Pilot::Expect(Format("\"{0}\"", Localized(Texts::RankFightNoReward)));
        }
        // Gives this case's tip or closing window time to go before the next case looks for its
        // own.
        Pilot::Wait(2);
    }
}

// Each page's go button leads to a place that there is.
TEST_F(RankFight, EachPagesGoLeadsToAWindowOrASearchThatThereIs) {
    const List<Ref<RankFightDefine>> pages = RankActivityView::GetRanks();
    EXPECT_EQ(pages.Count(), 2);
    for (const Ref<RankFightDefine>& page : pages) {
        // The jump command is a list of parts parted by commas. An empty answer means that no
        // fault was found, and any other text is shown with the page's id.
        EXPECT_EQ(JumpFault(Split(page->gotoCmd, ',')), "") << "page " << page->id;
    }
}

TEST_F(RankFight, AContestWithoutAPageGivesATip) {
    RankActivityWindow::OpenWindowByType(9);
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::RankFightNoPage)));
    EXPECT_FALSE(UIManager::Instance().FindWindow<RankActivityWindow>());
}

}  // namespace
}  // namespace r47
