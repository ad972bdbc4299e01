/*
 * Exercises the court of the palace: its hall with seats, menus and visitor banners, and the
 * windows for appointing, selecting, greeting gains, policies and edicts. A test usually pushes a
 * court message as the server would, opens a window, lets some frames or seconds pass, and then
 * reads the window's labels, node states and screen rectangles. Pushed messages and the window's
 * own asks both end in the official manager, whose state the windows draw, so a later push changes
 * a window that is already open. Where the server's answer itself matters, a test sets an
 * intercept before the ask is made, or lets the sandbox server answer.
 */
#include "app/language_manager.h"
#include "config/tables/officials.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/court/official_manager.h"
#include "game/court/windows/guo_ce_window.h"
#include "game/court/windows/official_party_window.h"
#include "game/court/windows/official_select_windows.h"
#include "game/court/windows/sheng_zhi_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

OfficialManager& Officials() { return Manager<OfficialManager>(); }

// Builds one seat record. A playerId of 0 makes a record that must count as a vacant seat,
// whatever name it carries.
Ref<wire::HuangGongPlayerData> Holder(int post, std::int64_t playerId, std::string name = "Cao") {
    return Share(
        wire::HuangGongPlayerData{.name = std::move(name), .guan = post, .playerId = playerId});
}

bool Usable(const Handle<Button>& button) { return button->Interactable(); }

// Each test starts with these managers entered for one lord. A test that needs another lord calls
// Enter again with a name.
struct Palace : GameTest {
    Palace() { Enter<PlayerManager, GuideManager, OfficialManager, ItemManager>(); }

    // Frames are stepped after Show, so that tests find the seats and rows already built. A test
    // that must change how the server answers the opening has to set its intercept first, and so
    // opens the window by itself.
    Handle<OfficialPartyWindow> Open() {
        const Handle<OfficialPartyWindow> window =
            UIManager::Instance().OpenWindow<OfficialPartyWindow>();
        window->Show();
        Pilot::Step(3);
        return window;
    }

    // The court as the server would send it: the King's seat, an honour seat held by 7, a
    // disgrace seat held by 9, the rest empty.
    static void Court(int myrole, List<int> gifts = {1, 1, 1}) {
        // Posts 21 and 22 are honour seats, 26 and 27 disgrace seats. Seat 22 has a record with
        // player 0, while 23, 24 and 27 have none at all, so both forms of vacancy are covered.
        // Fields left out of the message keep their defaults, which is why canEnter has to be set:
        // at 0 the window closes itself.
        Push(wire::SC_HuangGong{.role = {Holder(32, 10001, "Lord of Xinye"), Holder(21, 7),
                                         Holder(26, 9), Holder(22, 0, "Ghost")},
                                .myrole = myrole,
                                .giftTime = std::move(gifts),
                                .canEnter = 1});
    }

    static List<std::string> Names(const List<Handle<Button>>& buttons) {
        // Node names are compared rather than labels, so the expected menus do not depend on the
        // language.
        return buttons.Select([](const Handle<Button>& button) { return button->node()->name; });
    }

    // `count` visitors of the post, come at the seconds 1, 2 and on.
    static List<Ref<wire::HuangGongVisitor>> Visitors(int count, int post) {
        List<Ref<wire::HuangGongVisitor>> visitors;
        // The times rise with the index, so the last visitor is the newest: with a count of 30 he
        // comes at second 30.
        for (int i = 1; i <= count; ++i) {
            visitors.Add(Share(wire::HuangGongVisitor{.guanzhiId = post, .name = "v", .time = i}));
        }
        return visitors;
    }

    // Each ask for the visitors is answered with `visitors` as they then are; the window's
    // banners are set up and shown from the first answer.
    static void ShowVisitors(const Handle<OfficialPartyWindow>& window,
                             const List<Ref<wire::HuangGongVisitor>>& visitors) {
        // The list is captured by reference, so a test that assigns new visitors to its own list
        // changes the next answer without a new intercept. That list must therefore be a local of
        // the test that outlives the last ask. Returning false leaves other messages to the
        // server's usual handling.
        Session().server->intercept = Unowned([&](sandbox::Session& session, AnyMessage message) {
            if (!message.Is<wire::CS_HuangGongVisitPanel>()) {
                return false;
            }
            session.Push(wire::SC_HuangGongVisitPanel{.visitor = visitors, .systemnow = 30});
            return true;
        });
        // The banners have to be set up before the first answer fills them. The argument is true
        // for this first fill; a later ask passes false and takes in only newer visitors.
        window->InitFlys();
        Pilot::Await(window->AskAndShowFly(true));
    }
};

TEST_F(Palace, ASeatOfNoPostReadsUnassignedInTheSessionsLanguage) {
    const Handle<OfficialPartyWindow> window = Open();
    ASSERT_FALSE(window->roles.IsEmpty());
    const Handle<OfficialPartyRole> seat = window->roles[0];
    seat->guanzhiId = 0;
    // The post's name is written by Show, so the changed id, and below the changed language, are
    // seen only after another call.
    seat->Show(window);
    EXPECT_EQ(seat->officialNameTxt->Text(), "Unassigned");
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    seat->Show(window);
    EXPECT_EQ(seat->officialNameTxt->Text(), "未指定");
}

TEST_F(Palace, TheMenuOfASeatFollowsWhoTheLordIsAndWhoSitsThere) {
    const Handle<OfficialPartyWindow> window = Open();
    struct Case {
        int myrole;
        int seat;
        List<std::string> buttons;
    };
    // Each row gives the viewer's post, the clicked seat, and the buttons in their order. Compare
    // 21 with 22 for the King: with a holder the seat offers bamian and zhuhe too, while the
    // record of player 0 leaves only cefeng and pogetiba. Likewise 26 loses shemian and tuoqi at
    // the vacant 27. The holders of 21 and 26 each get one button on their own seat, and a viewer
    // without a post gets none at a vacant one.
    for (const Case& c : List<Case>{
             {32, 32, {"dachaohui"}},
             {32, 21, {"cefeng", "bamian", "pogetiba", "zhuhe"}},
             {32, 22, {"cefeng", "pogetiba"}},
             {32, 26, {"cefeng", "shemian", "pogebianchi", "tuoqi"}},
             {32, 27, {"cefeng", "pogebianchi"}},
             {21, 21, {"ciguan"}},
             {26, 26, {"qiyi"}},
             {0, 32, {"mobai"}},
             {0, 21, {"zhuhe"}},
             {0, 26, {"tuoqi"}},
             {0, 22, {}},
         }) {
        Court(c.myrole);
        EXPECT_EQ(Names(window->MenuFor(c.seat)), c.buttons) << c.myrole << " at " << c.seat;
    }
}

// Each seat's name stands clear of its seal, and a holder's words cover no other seat.
// The longest words of any post stand in the hall, over no seat, its own neither.
TEST_F(Palace, ASeatsNameClearsItsSealAndItsHoldersWordsCoverNoSeat) {
    Court(32);
    const Handle<OfficialPartyWindow> window = Open();
    ASSERT_EQ(window->roles.Count(), 8);
    std::string longest;
    for (const Ref<GuanZhiDefine>& row : TabtoyLoader::Config().GuanZhi) {
        for (const int talk : row->talk) {
            const std::string words = LanguageManager::ToLanguage(talk);
            // Length is counted in bytes, and a tie keeps the line found first.
            longest = words.size() > longest.size() ? words : longest;
        }
    }
    // Pins the line that the layout is measured with. If a longer one enters the tables, the test
    // stops here, and this text must be updated with the layout checked again.
    ASSERT_EQ(longest, "I shall serve the court with all my heart.");
    Pilot::Wait(1);
    const Rect hall = Canvases::ScreenRect(window->node()->FindDescendant("hall"));
    for (const Handle<OfficialPartyRole>& seat : window->roles) {
        SCOPED_TRACE(seat->guanzhiId);
        // The seal is found by its place as the seat's first child, so reordering the seat's
        // children would make this measure something else.
        const Handle<Node> seal = seat->node()->Child(0);
        EXPECT_FALSE(Canvases::ScreenRect(seal).Overlaps(
            Canvases::ScreenRect(seat->officialNameImg->node())));
        window->Say(seat, longest);
        Pilot::Step(2);
        const Rect words = Canvases::ScreenRect(window->talk->Child(0));
        // Both corners inside mean that the whole box is inside. One unit is taken off the far
        // corner, so that a box flush with the hall's edge still passes.
        EXPECT_TRUE(hall.Contains(words.Min()) && hall.Contains(words.Max() - Vector2(1, 1)));
        // The speaker is among these seats too, so his own seat must stay uncovered, and exactly
        // one tail may be active in each round.
        for (const Handle<OfficialPartyRole>& other : window->roles) {
            EXPECT_FALSE(words.Overlaps(Canvases::ScreenRect(other->node())))
                << "over " << other->guanzhiId;
            // Only the speaker's tail points at a seat.
            EXPECT_EQ(other->talkPos->ActiveSelf(), other == seat) << other->guanzhiId;
        }
        // Ends the speech, so that the next seat starts from a hall without words.
        window->Say(nullptr, {});
    }
}

TEST_F(Palace, EverySeatsMenuStaysInTheHallAndCoversNoSeat) {
    Court(32);
    const Handle<OfficialPartyWindow> window = Open();
    const Rect hall = Canvases::ScreenRect(window->node()->FindDescendant("hall"));
    for (const Handle<OfficialPartyRole>& seat : window->roles) {
        SCOPED_TRACE(seat->guanzhiId);
        // The menu is opened by post id, as a click on the seat would do it. The court was pushed
        // with the viewer as King, for whom each of these seats has at least one button.
        window->OnRoleClicked(seat->guanzhiId);
        Pilot::Wait(1);
        // A hidden menu has no meaningful place to measure, so the test stops here instead of
        // going on to the rectangles.
        ASSERT_TRUE(window->roleBtns->ActiveSelf());
        const Rect menu = Canvases::ScreenRect(window->roleBtns);
        EXPECT_TRUE(hall.Contains(menu.Min()) && hall.Contains(menu.Max() - Vector2(1, 1)));
        for (const Handle<OfficialPartyRole>& other : window->roles) {
            EXPECT_FALSE(menu.Overlaps(Canvases::ScreenRect(other->node())))
                << "over " << other->guanzhiId;
        }
        // Dismisses this seat's menu, so that the next click opens one afresh.
        window->OnBgClicked();
    }
}

TEST_F(Palace, AnEmptySeatTellsAnyoneButTheKingThatItIsEmpty) {
    const Handle<OfficialPartyWindow> window = Open();
    Court(0);
    window->OnRoleClicked(22);
    Pilot::Expect("~\"This seat stands empty.\"");
    EXPECT_FALSE(window->roleBtns->ActiveSelf());
    // The same window and the same vacant seat now have the King as viewer: the new push alone
    // turns the notice into a menu.
    Court(32);
    window->OnRoleClicked(22);
    EXPECT_TRUE(window->roleBtns->ActiveSelf());
    EXPECT_TRUE(window->pogetiba->node()->ActiveSelf());
    EXPECT_FALSE(window->bamian->node()->ActiveSelf());
}

TEST_F(Palace, AGreetingWithoutUsesLeftIsGreyed) {
    const Handle<OfficialPartyWindow> window = Open();
    // The gift counts go by position: mobai, zhuhe, tuoqi. Here they are 0, 2 and 1, so only the
    // first is greyed.
    Court(0, {0, 2, 1});
    EXPECT_FALSE(Usable(window->mobai));
    EXPECT_TRUE(Usable(window->zhuhe));
    EXPECT_TRUE(Usable(window->tuoqi));
    // A list shorter than the three greetings counts the absent places as no uses left, so only
    // mobai stays usable.
    Court(0, {3});
    EXPECT_TRUE(Usable(window->mobai));
    EXPECT_FALSE(Usable(window->zhuhe));
    EXPECT_FALSE(Usable(window->tuoqi));
}

TEST_F(Palace, AHolderRecordOfNoPlayerIsAVacantSeat) {
    const Handle<OfficialPartyWindow> window = Open();
    Court(32);
    // The pushed record for 22 is named "Ghost" but has player 0. The manager must give no holder
    // for it, and the seat must not show that name.
    EXPECT_FALSE(Officials().HolderOf(22));
    const Handle<OfficialPartyRole> seat = window->roles.Find(
        [](const Handle<OfficialPartyRole>& role) { return role->guanzhiId == 22; });
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->playerNameTxt->Text(), "Vacant");
    // The King's record sets no flower count, which reads as zero and not as an empty label.
    EXPECT_EQ(window->kingFllowerTxt->Text(), "x0");
}

TEST_F(Palace, AVacantPostsRowShowsNeitherFlowersNorBonusesAndAHeldOneBoth) {
    const Handle<OfficialPartyWindow> window = Open();
    Court(32);
    // Finds the row by its post rather than by position, so the order of the list does not matter.
    // It gives an empty handle when no row fits, which the assertion below catches.
    const auto row = [&](int post) {
        return window->leftListItems.Find(
            [&](const Handle<OfficialPartyLeftListItem>& item) { return item->id == post; });
    };
    ASSERT_TRUE(row(21) && row(22));
    EXPECT_EQ(row(21)->flowerNumTxt->Text(), "x0");
    // A new holder's count stands under the flower that says what it counts.
    EXPECT_TRUE(row(21)->flowerNumTxt->node()->ActiveInHierarchy());
    // The search starts from the label's parent, so the flower must stand in the same group as its
    // count.
    EXPECT_EQ(
        row(21)->flowerNumTxt->node()->Parent()->GetComponentInChildren<Image>()->sprite()->name,
        "court_flower");
    EXPECT_NE(row(21)->buffTxts[0]->Text(), "");
    // Empty text, unlike the "x0" of a held post, tells a post without a holder from a holder
    // without flowers.
    EXPECT_EQ(row(22)->flowerNumTxt->Text(), "");
    EXPECT_FALSE(row(22)->flowerNumTxt->node()->ActiveInHierarchy());
    EXPECT_EQ(row(22)->buffTxts[0]->Text(), "");
}

TEST_F(Palace, ACourtHiddenWhileItChangesIsDrawnAnewAsItComesBack) {
    const Handle<OfficialPartyWindow> window = Open();
    Court(32);
    const Handle<OfficialPartyRole> seat = window->roles.Find(
        [](const Handle<OfficialPartyRole>& role) { return role->guanzhiId == 22; });
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->playerNameTxt->Text(), "Vacant");
    // The message arrives while the window is inactive, so its labels cannot be counted on to
    // follow it. The seat found before is kept, to show that the very same one is redrawn on
    // return.
    window->node()->SetActive(false);
    Push(wire::SC_HuangGong{.role = {Holder(32, 10001), Holder(22, 30102, "Sun Zhongmou")},
                            .myrole = 32,
                            .canEnter = 1});
    window->node()->SetActive(true);
    // The redraw is given one frame before the name is read.
    Pilot::Step(1);
    EXPECT_EQ(seat->playerNameTxt->Text(), "Sun Zhongmou");
}

// The server has one court: the sample lord is its King for every lord who looks, a post that he
// confers is held for all of them, and a new lord may confer none.
TEST_F(Palace, EveryLordSeesOneCourtWhoseKingIsTheSampleLord) {
    // No court is pushed in this test. The sandbox server answers the ask, so what is read here is
    // the court that it keeps itself.
    const auto court = [] { return Pilot::Await(Officials().GetHuangGong({})); };
    // A vacant post gives an empty string, so it can be compared like a name.
    const auto holder = [](int post) {
        const Ref<wire::HuangGongPlayerData> record = Officials().HolderOf(post);
        return record ? record->name : std::string{};
    };
    ASSERT_TRUE(court());
    EXPECT_EQ(Officials().huanggongMes->myrole, 32);
    EXPECT_EQ(holder(32), "Lord of Xinye");
    EXPECT_TRUE(Pilot::Await(Officials().UpGuan(30102, 23, false)));

    // Enters as a different lord. The court must then be asked for again, since what he sees has
    // his own myrole while the holders are shared.
    Enter<PlayerManager, GuideManager, OfficialManager>("new lord");
    ASSERT_TRUE(court());
    EXPECT_EQ(Officials().huanggongMes->myrole, 0);
    EXPECT_EQ(holder(32), "Lord of Xinye");
    EXPECT_EQ(holder(23), "Sun Zhongmou");
    EXPECT_FALSE(Pilot::Await(Officials().UpGuan(30104, 24, false)));
    // The refusal must also leave the post as it was, not merely report failure.
    EXPECT_EQ(holder(24), "");
}

TEST_F(Palace, ACourtThatMayNotBeEnteredClosesAsItOpens) {
    // Set before the window opens, because opening it is what sends the ask for the court.
    Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage message) {
        if (!message.Is<wire::CS_HuangGong>()) {
            return false;
        }
        session.Push(wire::SC_HuangGong{.canEnter = 0});
        return true;
    });
    const Handle<OfficialPartyWindow> window =
        UIManager::Instance().OpenWindow<OfficialPartyWindow>();
    window->Show();
    Pilot::Step(5);
    EXPECT_FALSE(window->IsOnStack());
    // A refused window must stop there and not go on to ask for visitors.
    EXPECT_TRUE(Sent<wire::CS_HuangGongVisitPanel>().IsEmpty());
}

TEST_F(Palace, TheFirstVisitorsStandStackedAndOnlyLaterOnesFollow) {
    const Handle<OfficialPartyWindow> window = Open();
    // No post row has the id 4242, which brings out the fallback name checked below. Thirty
    // visitors are more than the banners that are shown at once.
    List<Ref<wire::HuangGongVisitor>> visitors = Visitors(30, 4242);
    ShowVisitors(window, visitors);
    EXPECT_EQ(window->inShowSet.Count(), 21);
    EXPECT_TRUE(window->inShowSet.All([&](const Handle<HuangGongFly>& fly) {
        // A banner's place is its distance from the newest index. If inShowMaxIndex were 20, the
        // banner of index 20 would stand at place 0 and that of index 0 at place 20.
        return fly->animationIndex == static_cast<float>(window->inShowMaxIndex - fly->index);
    }));
    // A visitor without a post row is shown as a clerk.
    EXPECT_TRUE(Contains(window->inShowSet[0]->nameTxt->Text(), "Clerk"));
    // Second 30 was already reached by the first answer, so the visitor at 30 is not new and is
    // dropped. The one at 31 is queued. The assignment reaches the intercept through its
    // reference.
    visitors = {Share(wire::HuangGongVisitor{.guanzhiId = 2, .name = "same", .time = 30}),
                Share(wire::HuangGongVisitor{.guanzhiId = 2, .name = "later", .time = 31})};
    Pilot::Await(window->AskAndShowFly(false));
    ASSERT_EQ(window->dataQueue.Count(), 1);
    EXPECT_EQ(window->dataQueue[0]->name, "later");
}

// Once the banners rest, the column shows each whole or not at all.
TEST_F(Palace, AtRestEachVisitorBannerStandsWholeInItsColumnOrOutOfIt) {
    const Handle<OfficialPartyWindow> window = Open();
    List<Ref<wire::HuangGongVisitor>> visitors = Visitors(8, 2);
    ShowVisitors(window, visitors);
    Pilot::Step(2);
    const Rect column = Canvases::ScreenRect(window->node()->FindDescendant("visitors"));
    int whole = 0;
    for (const Handle<HuangGongFly>& fly : window->inShowSet) {
        const Rect banner = Canvases::ScreenRect(fly->node());
        const bool inside =
            column.Contains(banner.Min()) && column.Contains(banner.Max() - Vector2(1, 1));
        // Fails only for a banner cut by the column's edge: one wholly outside is as good as one
        // wholly inside.
        EXPECT_TRUE(inside || !banner.Overlaps(column)) << "place " << fly->animationIndex;
        whole += inside ? 1 : 0;
    }
    // Without this count, a column with no banner in it at all would pass the loop.
    EXPECT_EQ(whole, 4);
}

TEST_F(Palace, ACupThatNeverEndsItsClipStillGivesTheHallBack) {
    const Handle<OfficialPartyWindow> window = Open();
    // The task is kept and not awaited, because the test has to look at the window while the throw
    // is still running.
    Task<> cup = window->Cup({});
    Pilot::Wait(1);
    EXPECT_TRUE(window->isCupping);
    // Stands in for the clip's own end event, which should complete the waiting task within a few
    // frames.
    window->OnCupEnd();
    Pilot::Step(2);
    EXPECT_TRUE(cup.IsCompleted());
    // Its clip's end is lost: the throw ends after its bound.
    Task<> egg = window->Egg({});
    // Nobody calls an end for the egg, so only the time bound can complete it. The wait is derived
    // from the bound and goes one second past it.
    Pilot::Wait(OfficialPartyWindow::ThrowBound + 1);
    EXPECT_TRUE(egg.IsCompleted());
    EXPECT_FALSE(window->isEgging);
}

TEST_F(Palace, ANameThatFindsNobodyOrTheKingHimselfAppointsNobody) {
    Court(32);
    const Handle<AppointmentWindow> window =
        UIManager::Instance().OpenWindow<AppointmentWindow>(PopUp);
    window->Show(23);
    // Id 0 is a search that found nobody, and 10001 is the King of the pushed court. Either must
    // leave the window without a player, so that pressing the button sends nothing.
    for (const std::int64_t id : {std::int64_t{0}, std::int64_t{10001}}) {
        window->RefreshPlayer(Share(wire::SC_SearchNamePlayer{.playerId = id, .name = "x"}), true);
        EXPECT_FALSE(window->playerData) << id;
        EXPECT_TRUE(window->playerEmptyObj->ActiveSelf());
        window->OnAppointment();
    }
    EXPECT_TRUE(Sent<wire::CS_UpGuan>().IsEmpty());
    window->RefreshPlayer(Share(wire::SC_SearchNamePlayer{.playerId = 30102, .name = "Sun"}), true);
    window->OnAppointment();
    const List<Ref<wire::CS_UpGuan>> sent = Sent<wire::CS_UpGuan>();
    // One message in all: only the valid candidate led to an appointment.
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->type, 1);
}

TEST_F(Palace, TheCandidatesForHonourHaveKilledEnoughAndNeverIncludeTheKing) {
    Court(32);
    const Handle<OfficialSelectPlayerWindow> window =
        UIManager::Instance().OpenWindow<OfficialSelectPlayerWindow>(PopUp);
    Pilot::Await(window->Show(23));
    // Its title reads once: the second title text is the first's shadow.
    EXPECT_EQ(window->tittleTxt2->Text(), window->tittleTxt->Text());
    const Rect title = Canvases::ScreenRect(window->tittleTxt->node());
    const Rect shadow = Canvases::ScreenRect(window->tittleTxt2->node());
    // The two offsets are summed, so a shadow moved by 3 and 4 gives 7 and passes. A larger sum
    // would read as a second title.
    EXPECT_LT(std::abs(title.x - shadow.x) + std::abs(title.y - shadow.y), 8);
    // The sample ranking lists the King first, and two lords below the kills of honour.
    EXPECT_EQ(window->datas.Count(), 5);
    EXPECT_FALSE(window->datas.Exists([](const auto& entry) { return entry->playerId == 10001; }));
    EXPECT_TRUE(window->datas.All([](const auto& entry) { return entry->killScore >= 1000; }));
    // Post 27 is a disgrace seat and has no need of kills, so the two lords left out before are
    // listed too: 5 and 2 make 7.
    Pilot::Await(window->Show(27));
    EXPECT_EQ(window->datas.Count(), 7);
}

// An honour post lists the lords whose kills reach the need, one at it too; a disgrace post lists
// every lord but the King himself. A row names the post that its lord holds already.
TEST_F(Palace, AnHonourCandidateAtTheNeedIsListedAndOneKillShortIsNot) {
    // This court differs from the usual one in that a lord of the sample ranking holds post 21, so
    // one listed row has a post to name.
    Push(wire::SC_HuangGong{
        .role = {Holder(32, 10001, "Lord of Xinye"), Holder(21, 30101, "Cao Mengde")},
        .myrole = 32,
        .giftTime = {1, 1, 1},
        .canEnter = 1});
    const Handle<OfficialSelectPlayerWindow> window =
        UIManager::Instance().OpenWindow<OfficialSelectPlayerWindow>(PopUp);
    // Reads the window's data anew at each call, so one lambda serves after every Show.
    const auto listed = [&] {
        return window->datas.Select([](const auto& entry) { return entry->playerId; });
    };
    const Ref<GlobalConfigDefine> settings = TabtoyLoader::GlobalConfig();
    // Tao Gongzu has killed 900.
    const int kept = std::exchange(settings->upGuanNeedDayKill, 900);
    Pilot::Await(window->Show(23));
    EXPECT_TRUE(listed().Contains(30106));
    EXPECT_EQ(listed().Count(), 6);
    settings->upGuanNeedDayKill = 901;
    Pilot::Await(window->Show(23));
    EXPECT_FALSE(listed().Contains(30106));
    EXPECT_EQ(listed().Count(), 5);
    // The need is still 901 here, yet all seven lords are listed, as a disgrace post ignores it.
    Pilot::Await(window->Show(26));
    EXPECT_EQ(listed().Count(), 7);
    EXPECT_FALSE(listed().Contains(10001));
    settings->upGuanNeedDayKill = kept;
    Pilot::Step(2);
    List<std::string> roles;
    for (const Handle<OfficialSelectPlayerItem>& row :
         window->node()->GetComponentsInChildren<OfficialSelectPlayerItem>()) {
        // Name and post are joined by a colon, so a lord without a post gives his name with
        // nothing after it. "Sun Zhongmou:" can therefore match only an empty post label.
        roles.Add(row->nameTxt->Text() + ":" + row->roleTxt->Text());
    }
    // The expected post name is taken from the tables, so it follows their wording and the
    // language in use.
    EXPECT_TRUE(roles.Contains(
        "Cao Mengde:" +
        LanguageManager::ToLanguage(TabtoyLoaderExtension::ToGuanZhiDefine(21)->nameId)))
        << Join(" ", roles);
    EXPECT_TRUE(roles.Contains("Sun Zhongmou:")) << Join(" ", roles);
}

// What a greeting earned stands on its ribbon alone, in each of its backgrounds: nothing the window
// draws rises above the ribbon, no bar and no frame, and its cross ends it before its 3 seconds.
TEST_F(Palace, TheGainsOfAGreetingStandOnTheirRibbonWithNothingAboveItAndCloseByTheirCross) {
    for (const char* background : {"zhuheditu", "jidanBg03", "dashang01"}) {
        const Handle<OfficialPartyGainItemWindow> window =
            UIManager::Instance().OpenWindow<OfficialPartyGainItemWindow>(PopUp);
        ASSERT_TRUE(window);
        window->Show(
            Share(wire::SC_SayGuan{
                .result = 1, .item = {Share(wire::SayGuanItem{.itemId = 12, .itemNum = 5000})}}),
            background, "Greeted");
        Pilot::Step(3);
        const Rect ribbon = Canvases::ScreenRect(window->bgImg->node());
        // Screen heights grow upwards, so an image rises above the ribbon when its Max().y is
        // greater. One unit is allowed for rounding.
        for (const Handle<Image>& image : window->mainRoot->GetComponentsInChildren<Image>()) {
            EXPECT_LE(Canvases::ScreenRect(image->node()).Max().y, ribbon.Max().y + 1)
                << background << " " << image->node()->name;
        }
        Pilot::Tap("OfficialPartyGainItemWindow/close");
        // Only two frames pass after the tap, so the window is gone through its cross and not by
        // running out its time.
        Pilot::Step(2);
        EXPECT_FALSE(UIManager::Instance().FindWindow<OfficialPartyGainItemWindow>()) << background;
    }
}

TEST_F(Palace, ABonusLineSignsAndColoursItsValue) {
    // The value is divided by the format of 100 and cut to a whole number: -300 gives -3, and 250
    // gives 2, not 2.5 or 3. Zero counts with the gains, so it has a plus and is green.
    for (const auto& [value, text] :
         List<std::pair<int, std::string>>{{-300, "<color=#ff0000>-3%</color>"},
                                           {250, "<color=#00ff00>+2%</color>"},
                                           {0, "<color=#00ff00>+0%</color>"}}) {
        const auto additive = Share(
            AdditiveDefine{.value = value, .descId = 95500, .valueFormat = "{0}%", .format = 100});
        EXPECT_TRUE(Contains(GuoCeItem::GetAddtiveText(additive), text))
            << GuoCeItem::GetAddtiveText(additive);
    }
}

// The court's posts and policies draw their bonuses with the sign of the value alone: a description
// that ended in its own "+" read "Attack of all troops + -5%" for the stable keeper's penalty.
TEST_F(Palace, EachBonusLineOfThePostsAndPoliciesHasOneSignBeforeItsValue) {
    List<Ref<AdditiveDefine>> shown;
    for (const Ref<GuanZhiDefine>& post : TabtoyLoader::Config().GuanZhi) {
        for (const int id : post->buff) {
            // An id without a row in the bonus table is passed over, so the test judges only lines
            // that can be drawn.
            if (const Ref<AdditiveDefine> row = TabtoyLoaderExtension::ToAdditiveDefine.Find(id)) {
                shown.Add(row);
            }
        }
    }
    for (const Ref<KingBuffDefine>& policy : TabtoyLoader::Config().KingBuff) {
        // A policy reaches its bonuses by one step more than a post: its buff names a common buff,
        // whose addid list holds the bonus ids.
        if (const Ref<CommonBuffDefine> buff =
                TabtoyLoaderExtension::ToCommonBuffDefines.Find(policy->buff)) {
            for (const int id : buff->addid) {
                if (const Ref<AdditiveDefine> row =
                        TabtoyLoaderExtension::ToAdditiveDefine.Find(id)) {
                    shown.Add(row);
                }
            }
        }
    }
    // At least one penalty must be among the rows, or the check would never meet the case where
    // two signs could clash.
    ASSERT_TRUE(shown.Exists([](const Ref<AdditiveDefine>& row) { return row->value < 0; }));
    for (const Ref<AdditiveDefine>& row : shown) {
        const std::string line = GuoCeItem::GetAddtiveText(row);
        // Keeps the description before the coloured value: "Attack of all troops
        // <color=#ff0000>-5%</color>" leaves "Attack of all troops". If no colour tag were found,
        // the whole line would be kept.
        const std::string words = line.substr(0, line.find(" <color="));
        EXPECT_FALSE(words.ends_with("+") || words.ends_with("-")) << row->id << ": " << line;
    }
}

TEST_F(Palace, TheEdictWaitsForTheEndOfTheTutorialAndClosesAfterHalfAMinute) {
    // With the tutorial not yet at its end, the notice must open nothing.
    Manager<GuideManager>().mustId = 0;
    Push(wire::SC_NoticeHuangGong{});
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<ShengZhiWindow>());
    Manager<GuideManager>().mustId = GuideMilestone::End;
    // The notice is sent again, as the test does not count on the first one having been kept for
    // later.
    Push(wire::SC_NoticeHuangGong{});
    Pilot::Step(2);
    const Handle<ShengZhiWindow> edict = UIManager::Instance().FindWindow<ShengZhiWindow>();
    ASSERT_TRUE(edict);
    // One second past the window's own time, taken from its constant so that the test follows a
    // change of it.
    Pilot::Wait(ShengZhiWindow::ShowSeconds + 1);
    EXPECT_FALSE(edict->IsOnStack());
}

}  // namespace
}  // namespace r47
