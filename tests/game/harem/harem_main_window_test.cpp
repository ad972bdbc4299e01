/*
 * Checks the harem's windows against a server played by pushed messages: the house with its
 * states, chat and events, the gifts, the invitation card, the searches and the list of beauties.
 * The HaremHouse fixture enters the managers and pushes one lived-in house and one empty one, and
 * Show() and OwnCard() bring up the window and a running wedding. Most tests push or call
 * something, let time pass, and then compare what stands on screen with the messages that were
 * sent. End times are counted from the client's own clock, so the waits decide which events are
 * over.
 */
#include "game/harem/windows/harem_main_window.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/table_lookups.h"
#include "config/tables/harem.h"
#include "config/tables/items.h"
#include "config/tables/officials.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_manager.h"
#include "game/harem/harem_scene_bind.h"
#include "game/harem/harem_talk.h"
#include "game/harem/windows/harem_beauty_window.h"
#include "game/harem/windows/harem_find_window.h"
#include "game/harem/windows/harem_give_gift_window.h"
#include "game/harem/windows/harem_invite_window.h"
#include "game/tutorial/dialog_manager.h"
#include "net/wire/player.h"
#include "tests/game/chat/shown_tips.h"
#include "tests/support/game/game_test.h"
#include "texts/city.h"
#include "texts/forge.h"
#include "texts/harem.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The player's own id; Host is somebody else, whose houses and events must be kept apart from his.
constexpr std::int64_t Lord = 10001;
constexpr std::int64_t Host = 30101;

std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

// House 1 holds the beauty of model 101 and house 2 is open but empty, its value being 0. Houses 3
// and 4 are not in the message and count as locked. The beauty's record has an id of its own,
// 5101, beside the model's 101. The pushes come after Enter() because the managers have to be
// there to take them.
struct HaremHouse : GameTest {
    HaremHouse() {
        Enter<PlayerManager, BuildingManager, ItemManager, FriendManager, DialogManager,
              HaremManager>();
        Push(wire::SC_HaremHouse{.playerId = Lord,
                                 .houseInfo = {Share(wire::HaremKV{.key = 1, .vue = 101}),
                                               Share(wire::HaremKV{.key = 2, .vue = 0})}});
        Push(wire::SC_HaremBeauty{.infos = {Share(wire::HaremBeautyInfo{
                                      .modelId = 101,
                                      .id = 5101,
                                      .houseId = 1,
                                      .props = {Share(wire::HaremKV{.key = 10001, .vue = 60}),
                                                Share(wire::HaremKV{.key = 10004, .vue = 20})}})}});
    }

    // The state is passed as None and the window works out the real one from the managers' data,
    // so a pushed card or dance has to come before this call. ShowData() takes the house first and
    // the lord second, the other way round from here.
    static Handle<HaremMainWindow> Show(std::int64_t lord, int house) {
        const auto window = UIManager::Instance().OpenWindow<HaremMainWindow>(Unmasked);
        window->ShowData(house, lord, HaremHouseState::None);
        return window;
    }

    // Gives the player a wedding card for one of his own houses. Until the end time passes, that
    // house stands in InviteTime.
    static void OwnCard(int house, std::int64_t end) {
        Push(wire::SC_HaremCard{.playerId = Lord,
                                .playerName = "Lord of Xinye",
                                .endTime = end,
                                .modelId = 101,
                                .id = 5101,
                                .houseId = house});
    }
};

TEST_F(HaremHouse, EachStateShowsItsOwnButtonsAndTheHostsOnlyInHisOwnHouse) {
    struct Case {
        int house;
        bool locked, addBeauty, normalButtons, arrows;
    };
    // One row for each state of an own house: lived in, empty, locked. The arrows stay in all
    // three, since the player may always walk on to his other houses.
    for (const Case& c : List<Case>{{1, false, false, true, true},
                                    {2, false, true, false, true},
                                    {3, true, false, false, true}}) {
        const Handle<HaremMainWindow> window = Show(Lord, c.house);
        EXPECT_EQ(window->data.lockObj->ActiveSelf(), c.locked) << c.house;
        EXPECT_EQ(window->data.addBeautyObj->ActiveSelf(), c.addBeauty) << c.house;
        EXPECT_EQ(window->data.giftBtn->node()->ActiveSelf(), c.normalButtons) << c.house;
        // The button's parent is what is switched here, so the check goes one node up.
        EXPECT_EQ(window->data.cancleBtn->node()->Parent()->ActiveSelf(), c.normalButtons)
            << c.house;
        EXPECT_EQ(window->data.changeHouseBtnObj->ActiveSelf(), c.arrows) << c.house;
    }
    // The dance is in the host's house 1, and the player has a house 1 too. Only the pair of lord
    // and house tells them apart.
    Push(wire::SC_HaremDanceInvite{.playerId = Host,
                                   .playerName = "Cao Mengde",
                                   .endTime = Now() + 60'000,
                                   .modelId = 106,
                                   .houseId = 1});
    const Handle<HaremMainWindow> guest = Show(Host, 1);
    // Show() passed None, so DanceTime can only come from the dance pushed above.
    EXPECT_EQ(guest->houseState, HaremHouseState::DanceTime);
    EXPECT_FALSE(guest->data.rightBottomBtnObj->ActiveSelf());
    EXPECT_FALSE(guest->data.changeHouseBtnObj->ActiveSelf());
    EXPECT_TRUE(guest->data.TopTimeObj->ActiveSelf());
    EXPECT_FALSE(guest->data.chatInputObj->ActiveSelf()) << "a dance has no chat";
    EXPECT_TRUE(guest->data.propertyGrid->ItemUsed.IsEmpty()) << "no record of another's beauty";
}

// House 4 opens at post 8 for 200 gold: a post short shows its tip, a gold short the other, and
// only the whole price asks; neither tip nor a declined question sends anything.
TEST_F(HaremHouse, ALockedHouseAsksItsPriceOnlyWithThePostAndTheWholePriceHeld) {
    const std::string asked =
        Localized(Texts::HaremOpenHousePrice, 200,
                  LanguageManager::ToLanguage(TabtoyLoaderExtension::ToItemDefine.Find(10)->nameId),
                  LanguageManager::ToLanguage(215043));
    struct Case {
        int post, gold;
        std::string tip;
    };
    // The rows stand on both sides of each border: post 7 with enough gold, post 8 with 199, and
    // post 8 with exactly 200. An empty tip marks the row in which the question is expected.
    for (const Case& c :
         List<Case>{{7, 200,
                     Localized(Texts::CloudNeedsRank,
                               LanguageManager::ToLanguage(
                                   TabtoyLoaderExtension::ToGuanZhiDefine.Find(8)->nameId))},
                    {8, 199, Localized(Texts::SmithGoldShort)},
                    {8, 200, ""}}) {
        // The post is written straight into the player's data while the gold comes by a message;
        // both must be in place before the window is shown.
        Manager<PlayerManager>().mPlayerData()->trueGuanzhi = c.post;
        Push(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = c.gold})});
        const Handle<HaremMainWindow> window = Show(Lord, 4);
        ASSERT_TRUE(window->data.lockObj->ActiveSelf());
        window->OpenHouse();
        Pilot::Step(2);
        const Handle<WindowBase> ask = UIManager::Instance().FindWindow("MsgWindow");
        // A question closed in an earlier row may still be found, so it counts as shown only while
        // it is on the stack.
        const bool shown = ask && ask->IsOnStack();
        EXPECT_EQ(shown, c.tip.empty()) << c.post << " " << c.gold;
        if (c.tip.empty()) {
            EXPECT_TRUE(ShownTips().IsEmpty());
        } else {
            EXPECT_TRUE(ShownTips().Contains(c.tip)) << c.post << " " << c.gold;
        }
        if (shown) {
            EXPECT_TRUE(ask->node()->GetComponentsInChildren<Label>().Exists(
                [&](const Handle<Label>& label) { return label->Text() == asked; }));
            Pilot::Tap("MsgWindow/\"Cancel\"");
        }
        // The tip has to fade before the next row, as the last one expects no tip at all.
        Pilot::Wait(2);
    }
    EXPECT_TRUE(Sent<wire::CS_HaremOperHouseOpen>().IsEmpty());
}

// Left from the first house goes to the last and right from there returns to house 1. Locked
// houses take part too, since the way runs through the window's whole list and not just the open
// ones.
TEST_F(HaremHouse, TheArrowsWrapAroundTheHousesOfTheTable) {
    const Handle<HaremMainWindow> window = Show(Lord, 1);
    window->LeftClick();
    EXPECT_EQ(window->currentHouseId, window->houseList.Last()->id);
    window->RightClick();
    EXPECT_EQ(window->currentHouseId, 1);
    window->RightClick();
    EXPECT_EQ(window->currentHouseId, window->houseList[1]->id);
}

// The fixture sends 10001 before 10004, so drawing in the order of the message would put the wrong
// title first.
TEST_F(HaremHouse, TheAttributesFollowTheSettingsOrder) {
    const Handle<HaremMainWindow> window = Show(Lord, 1);
    ASSERT_EQ(window->data.propertyGrid->ItemUsed.Count(), 2);
    EXPECT_EQ(window->data.propertyGrid->ItemUsed[0]
                  ->FindDescendant("title")
                  ->GetComponent<Label>()
                  ->Text(),
              "Friendliness")
        << "10004 comes before 10001 in the sample's order";
}

TEST_F(HaremHouse, AnAttributeThatNoTableKnowsIsTheServersErrorAndShowsItsNumberUntitled) {
    // Replaces the fixture's record of the same beauty, so the unknown attribute 0 is the only one
    // left to draw.
    Push(wire::SC_HaremBeauty{.infos = {Share(wire::HaremBeautyInfo{
                                  .modelId = 101,
                                  .id = 5101,
                                  .houseId = 1,
                                  .props = {Share(wire::HaremKV{.key = 0, .vue = 5})}})}});
    // The error is announced before Show(), because it is drawing the row that logs it.
    TestLog::ExpectError("The server sent an attribute that no table knows: 0");
    const Handle<HaremMainWindow> window = Show(Lord, 1);
    ASSERT_EQ(window->data.propertyGrid->ItemUsed.Count(), 1);
    const Handle<Node> row = window->data.propertyGrid->ItemUsed[0];
    EXPECT_EQ(row->FindDescendant("title")->GetComponent<Label>()->Text(), "");
    EXPECT_EQ(row->GetComponentInChildren<HaremAnimationPropty>()->valTxt->Text(), "5");
    // The unknown number must be noticed before it is used as a key; a failed look-up in the
    // dictionary would add this warning of its own.
    EXPECT_TRUE(
        TestLog::Lines(LogLevel::Warning)
            .Where([](const std::string& line) { return Contains(line, "字典里找不到Key"); })
            .IsEmpty());
}

// Walks the whole way from the question through two lines of dialogue to the answer. Three numbers
// could be mistaken for one another in the message: the lord is 10001, the beauty's record 5101
// and her model 101.
TEST_F(HaremHouse, DeposingSendsTheBeautysOwnIdNotTheLords) {
    Show(Lord, 1)->CancleBeauty();
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Tap("DialogWindow/tapArea");
    Pilot::Tap("DialogWindow/tapArea");
    Pilot::Tap("DialogWindow/AnswerListRoot/\"Send her away\"");
    const List<Ref<wire::CS_HaremOperRevoke>> sent = Sent<wire::CS_HaremOperRevoke>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->id, 5101);
    EXPECT_EQ(sent[0]->modelId, 101);
    EXPECT_EQ(sent[0]->houseId, 1);
}

TEST_F(HaremHouse, AnotherHostsBreakOffLeavesTheEventShown) {
    OwnCard(1, Now() + 60'000);
    const Handle<HaremMainWindow> window = Show(Lord, 1);
    ASSERT_EQ(window->houseState, HaremHouseState::InviteTime);
    // Neither the player nor the model matches his card, so no end is announced and the card stays
    // with the manager. The push further down names both rightly and removes it.
    Push(wire::SC_HaremAVBreakOff{.playerId = Host, .modelId = 106});
    Pilot::Wait(1);
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    EXPECT_TRUE(Manager<HaremManager>().GetHaremCard(Lord, 1));

    Push(wire::SC_HaremAVBreakOff{.playerId = Lord, .modelId = 101});
    Pilot::Expect("MsgWindow/\"The wedding card has ended.\"");
    EXPECT_FALSE(Manager<HaremManager>().GetHaremCard(Lord, 1));
}

// The limit counts UTF-16 units, where the smile is two: 41 units are refused, 40 are sent.
TEST_F(HaremHouse, AChatMessageOfTheLimitsLengthIsSentAndOneUnitMoreIsRefused) {
    // The chat needs a running wedding, so the card comes first.
    OwnCard(1, Now() + 60'000);
    const Handle<HaremMainWindow> window = Show(Lord, 1);
    // The smile is one character, two units and four bytes, which tells the ways of counting
    // apart. By characters the first text would be 40 and pass; by bytes the second would be 42
    // and be refused.
    const std::string smile = "\xF0\x9F\x98\x80";
    window->data.chatInput->SetText(std::string(39, 'a') + smile);
    window->SendChatMessage();
    Pilot::Wait(0.2F);
    EXPECT_TRUE(ShownTips().Contains(Localized(Texts::HaremChatTooLong, 40)));
    EXPECT_TRUE(Sent<wire::CS_HaremBlessing>().IsEmpty());
    window->data.chatInput->SetText(std::string(38, 'a') + smile);
    window->SendChatMessage();
    Pilot::Wait(0.2F);
    const List<Ref<wire::CS_HaremBlessing>> sent = Sent<wire::CS_HaremBlessing>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->text, std::string(38, 'a') + smile);
}

// Two ends meet here: the server breaks the wedding off at once, and a second later its own
// countdown runs out. The wait of two seconds lets both happen before anything is confirmed.
TEST_F(HaremHouse, TheCountdownAndABreakOffEndOneEventOnce) {
    OwnCard(1, Now() + 1'000);
    Show(Lord, 1);
    Push(wire::SC_HaremAVBreakOff{.playerId = Lord, .modelId = 101});
    Pilot::Wait(2);
    // Counted before the confirm, so that exactly one new request for the house can be credited to
    // it.
    const int asked = Sent<wire::CS_HaremHouse>().Count();
    Pilot::Expect("MsgWindow/\"The wedding card has ended.\"");
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_HaremHouse>().Count(), asked + 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow") &&
                 UIManager::Instance().FindWindow("MsgWindow")->IsOnStack())
        << "no second end to confirm";
}

// A guest is taken back to the city once he confirms the end; a window that a sign-out or another
// scene closed meanwhile leaves him where he is.
TEST_F(HaremHouse, AGuestConfirmingTheEndGoesToTheCityUnlessTheWindowClosedFirst) {
    for (const bool closedFirst : {false, true}) {
        // Each round enters the scene anew, because the first one ends in the city.
        Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::Harem_6, false));
        Push(wire::SC_HaremDanceInvite{.playerId = Host,
                                       .playerName = "Cao Mengde",
                                       .endTime = Now() + 60'000,
                                       .modelId = 106,
                                       .houseId = 1});
        Show(Host, 1);
        Push(wire::SC_HaremDanceBreakOff{.playerId = Host, .modelId = 106});
        Pilot::Wait(1);
        Pilot::Expect("MsgWindow/ConfirmBtn");
        if (closedFirst) {
            // Closes the question together with the house window, so the step that would follow a
            // confirm must not run later by itself.
            UIManager::Instance().FinishAllWindow();
        } else {
            Pilot::Tap("MsgWindow/ConfirmBtn");
        }
        Pilot::Wait(2);
        EXPECT_EQ(SceneDirector::Instance().CurrentScene(),
                  closedFirst ? AC_Scenes::Items::Harem_6 : AC_Scenes::Items::MyCity)
            << closedFirst;
    }
}

// The callback fails the test if it is ever called. With nothing selected and an attribute that no
// gift raises, Refresh() finds nothing to pick, and the click has to end without giving.
TEST_F(HaremHouse, AGiftWithNothingPickedSendsNothing) {
    HaremGiveGiftWindow::ShowWindow(
        999, {10004}, Unowned([](int) { ADD_FAILURE() << "nothing may be given"; }), false);
    const Handle<HaremGiveGiftWindow> window =
        UIManager::Instance().FindWindow<HaremGiveGiftWindow>();
    ASSERT_TRUE(window);
    window->selectedItemId = -1;
    window->addProptyId = {12345};
    window->Refresh();
    window->OnClick();
    EXPECT_EQ(window->selectedItemId, -1);
}

TEST_F(HaremHouse, TheGiftsListHerOwnThenEveryonesTheHeldFirst) {
    // The sample lord holds the hairpin, the fan and the rouge, but not the strings.
    const Ref<HaremBeautyDefine> diaochan = TabtoyLoaderExtension::ToHaremBeautyDefine.Find(101);
    // The look-up itself keeps doubles: 25001 and 25002 stand once among her own gifts and once
    // among everyone's.
    EXPECT_EQ(HaremGiveGiftWindow::GetBeautysGiftItemByPropId(diaochan, 10004),
              (List<int>{25001, 25002, 25001, 25002}));
    EXPECT_EQ(HaremGiveGiftWindow::GetBeautysGiftItemByPropId(diaochan, 10002), (List<int>{25005}));
    HaremGiveGiftWindow::ShowWindow(101, {10005, 10004}, Unowned([](int) {}), false);
    const Handle<HaremGiveGiftWindow> window =
        UIManager::Instance().FindWindow<HaremGiveGiftWindow>();
    List<int> shown;
    for (const Handle<Node>& cell : window->itemGrid->ItemUsed) {
        shown.Add(cell->GetComponent<HaremGiveGiftItem>()->itemId);
    }
    // In the window each gift has one cell although the look-up names some twice. The three held
    // ones come first, 25004 goes to the end, and the first cell is the one selected.
    EXPECT_EQ(shown, (List<int>{25003, 25001, 25002, 25004})) << "the strings are not held";
    EXPECT_EQ(window->selectedItemId, 25003);
}

TEST_F(HaremHouse, AnInvitationHiddenWhileItOpensTakesTapsWhenItComesBack) {
    // Another host's card opens the invitation by itself; no test code asks for the window.
    Push(wire::SC_HaremCard{.playerId = Host,
                            .playerName = "Cao Mengde",
                            .endTime = Now() + 60'000,
                            .modelId = 109,
                            .houseId = 1});
    const Handle<HaremInviteWindow> window = UIManager::Instance().FindWindow<HaremInviteWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isPlaying);
    // The card is hidden in the middle of its opening and stays so for longer than a moment. Once
    // it is back the opening still has to reach its end, or isPlaying would stay set and the
    // button would never come.
    window->node()->SetActive(false);
    Pilot::Wait(2);
    window->node()->SetActive(true);
    Pilot::Wait(2);
    EXPECT_FALSE(window->isPlaying);
    EXPECT_TRUE(window->reciveBtn->node()->ActiveSelf());
    Pilot::Tap("HaremInviteWindow/go");
    ASSERT_EQ(Sent<wire::CS_HaremEnterAV>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_HaremEnterAV>()[0]->playerId, Host);
}

// The host's name stands on the card as given, and a long one shrinks and wraps inside the card
// where it ran across the screen; a short one stays on one line.
TEST_F(HaremHouse, TheHostsNameStaysInsideTheCardAsGivenHoweverLong) {
    // The three names cover the long, the ordinary and the empty case; an empty one still has to
    // give a card, with one line at most.
    for (const auto& [name, wraps] : List<std::pair<std::string, bool>>{
             {std::string(300, 'M'), true}, {"Cao Mengde", false}, {"", false}}) {
        Push(wire::SC_HaremCard{.playerId = Host,
                                .playerName = name,
                                .endTime = Now() + 60'000,
                                .modelId = 109,
                                .houseId = 1});
        Pilot::Wait(2);
        const Handle<HaremInviteWindow> window =
            UIManager::Instance().FindWindow<HaremInviteWindow>();
        ASSERT_TRUE(window);
        // Without this check an empty list of labels would pass the loop below without testing
        // anything.
        ASSERT_FALSE(window->nameTxt.IsEmpty());
        for (const Handle<Label>& host : window->nameTxt) {
            EXPECT_EQ(host->Text(), name);
            EXPECT_FALSE(host->Overflows()) << name.size();
            EXPECT_EQ(host->Arranged().Lines().Count() > 1, wraps) << name.size();
        }
        // Closed after each row so that the next card starts from a fresh window.
        window->FinishWindow();
        Pilot::Step(2);
    }
}

// The change is measured from the record before it. The fixture's friendliness is 20, so 30 is a
// rise and the next 25 a fall. In the last row only the charm moves, from 60 to 90, and she says
// nothing.
TEST_F(HaremHouse, ABeautyAnswersARiseHappilyAFallSadlyAndAnythingElseNotAtAll) {
    const Handle<HaremTalk> talk = Show(Lord, 1)->data.talk;
    const auto with = [](int friendliness, int charm) {
        return wire::SC_HaremBeautyOne{
            .oneInfo = Share(wire::HaremBeautyInfo{
                .modelId = 101,
                .id = 5101,
                .houseId = 1,
                .props = {Share(wire::HaremKV{.key = 10001, .vue = charm}),
                          Share(wire::HaremKV{.key = 10004, .vue = friendliness})}})};
    };
    const List<std::string> happy = {"How kind of you, my lord!", "This gift warms my heart.",
                                     "You remembered what I love!"};
    const List<std::string> sad = {"Did I displease you, my lord?", "You have forgotten me..."};
    struct Case {
        int friendliness, charm;
        const List<std::string>* lines;
    };
    for (const Case& c : List<Case>{{30, 60, &happy}, {25, 60, &sad}, {25, 90, nullptr}}) {
        // Gives the last answer time to end, as isInAni would otherwise still be set from the row
        // before.
        Pilot::Wait(3);
        // Puts her idle talk off, so that a line seen now can only be the answer to the push.
        talk->lastIdleTalkTime = Time::Now();
        Push(with(c.friendliness, c.charm));
        EXPECT_EQ(talk->isInAni, c.lines != nullptr) << c.friendliness << " " << c.charm;
        if (c.lines) {
            EXPECT_TRUE(talk->talkObj->ActiveSelf());
            // Any line of the right mood will do, so the test looks for it in the list and does
            // not ask for a certain one.
            EXPECT_TRUE(c.lines->Contains(talk->talkTxt->Text())) << talk->talkTxt->Text();
        }
    }
}

TEST_F(HaremHouse, TheSearchesStandBySlotAndAQuickEndCostsTheSettingsShareOfItsTime) {
    const auto window = UIManager::Instance().OpenWindow<HaremFindWindow>();
    // The slots arrive as 3, 1, 2 and must be shown as 1, 2, 3, whatever their type or end time.
    window->ShowData(Share(wire::SC_HaremAVPic{
        .infos = {Share(wire::HaremAVPic{.pos = 3, .type = 1, .entTime = 2}),
                  Share(wire::HaremAVPic{.pos = 1, .type = 2, .entTime = 1}),
                  Share(wire::HaremAVPic{.pos = 2, .type = 3, .entTime = Now() + 60'000})}}));
    ASSERT_EQ(window->itemGrid->ItemUsed.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Handle<Node> cell = window->itemGrid->ItemUsed[i];
        EXPECT_EQ(cell->name, Format("item{0}", i));
        EXPECT_EQ(cell->GetComponent<HaremFindItem>()->haremData->pos, i + 1);
    }
    // The sample's rate is 5000 ten-thousandths: half of the gold of the whole seconds left, a
    // twentieth of a gold a second rounded up, and the half truncated.
    for (const auto& [left, price] : List<std::pair<std::int64_t, int>>{
             {3'600'500, 90}, {20'999, 0}, {60'000, 1}, {61'000, 2}}) {
        EXPECT_EQ(HaremFindItem::SpeedUpPrice(left), price) << left << " ms";
    }
    // By the same rule these 2,000,000 seconds come to 100,000 gold and half of that to 50,000.
    // The seconds multiplied by the rate of 5000 would be 10,000,000,000, beyond a 32-bit int, so
    // the order and width of the sums matter.
    EXPECT_GT(HaremFindItem::SpeedUpPrice(2'000'000'000), 0) << "a long search wraps to no debt";
}

// A search whose end has come is asked for again, with no price; one with a millisecond to go asks
// for its price first, nothing, and one with a minute and a second 2 gold; a refusal buys nothing.
TEST_F(HaremHouse, ASpeedUpAsksAPriceOnlyWhileTheSearchRuns) {
    const auto window = UIManager::Instance().OpenWindow<HaremFindWindow>();
    // The empty text marks the search that is already over. A price of "0" is still a price and
    // must be asked, so it may not be treated as if there were none.
    for (const auto& [left, asked] :
         List<std::pair<std::int64_t, std::string>>{{0, ""}, {1, "0"}, {61'000, "2"}}) {
        window->ShowData(Share(wire::SC_HaremAVPic{
            .infos = {Share(wire::HaremAVPic{.pos = 1, .type = 1, .entTime = Now() + left})}}));
        const Handle<HaremFindItem> cell =
            window->itemGrid->ItemUsed[0]->GetComponent<HaremFindItem>();
        cell->SpeedUp();
        Pilot::Step(2);
        const Handle<WindowBase> ask = UIManager::Instance().FindWindow("MsgWindow");
        const bool shown = ask && ask->IsOnStack();
        EXPECT_EQ(shown, !asked.empty()) << left;
        if (shown) {
            EXPECT_TRUE(ask->node()->GetComponentsInChildren<Label>().Exists(
                [&](const Handle<Label>& label) {
                    return label->Text() == Localized(Texts::HaremSearchBuyTime, asked);
                }))
                << left;
            // The question has to be gone from the stack before the next row looks for its own.
            Pilot::Tap("MsgWindow/\"Cancel\"");
            Pilot::Wait(0.5F);
        }
    }
    EXPECT_TRUE(Sent<wire::CS_HaremAVPicBuyTime>().IsEmpty());
}

// One beauty stands for each case: 101 is housed and can be deposed, 103 can be given a house, 104
// can be rescued, and 105 offers none of the three. The rescue's text gives what is left, so 2/3
// means that one was used.
TEST_F(HaremHouse, TheBeautiesComeHousedFirstAndEachOffersWhatCanBeDoneWithHer) {
    Pilot::Await(HaremBeautyWindow::AskAndOpenHarenBeauty(false, 0));
    const Handle<HaremBeautyWindow> window = UIManager::Instance().FindWindow<HaremBeautyWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->selctedId, 101) << "housed, and the smallest sort";
    struct Case {
        int beauty;
        bool depose, confer, rescue;
        std::string uses;
    };
    for (const Case& c : List<Case>{{101, true, false, false, ""},
                                    {103, false, true, false, ""},
                                    {104, false, false, true, "2/3"},
                                    {105, false, false, false, ""}}) {
        window->Selcetd(c.beauty);
        EXPECT_EQ(window->bianchuBtn->node()->ActiveSelf(), c.depose) << c.beauty;
        EXPECT_EQ(window->cefengBtn->node()->ActiveSelf(), c.confer) << c.beauty;
        EXPECT_EQ(window->saveBtn->node()->ActiveSelf(), c.rescue) << c.beauty;
        if (c.rescue) {
            EXPECT_EQ(window->saveBtnTxt->Text(), c.uses);
        }
    }
    // A higher score stands further up in the list, so the housed one outranks the one who can be
    // conferred, and she the one with nothing to offer.
    EXPECT_GT(HaremBeautyWindow::SortScore(101), HaremBeautyWindow::SortScore(103));
    EXPECT_GT(HaremBeautyWindow::SortScore(103), HaremBeautyWindow::SortScore(105));
}

// A held beauty's rescue allows three: with the last one left both buttons still take a tap, with
// all used both show none left and are greyed.
TEST_F(HaremHouse, BothRescueButtonsShowTheRescuesLeftAndGreyWhenAllThreeAreUsed) {
    Pilot::Await(HaremBeautyWindow::AskAndOpenHarenBeauty(false, 0));
    const Handle<HaremBeautyWindow> window = UIManager::Instance().FindWindow<HaremBeautyWindow>();
    ASSERT_TRUE(window);
    // This is the manager's own record and not a copy, so a change to it is what the window draws
    // next.
    const Ref<wire::HaremBeautyInfo> held = HaremFunction::GetMyBeautyDataById(104);
    ASSERT_TRUE(held && held->isSex == 1);
    for (const auto& [used, left, open] :
         List<std::tuple<int, std::string, bool>>{{2, "1/3", true}, {3, "0/3", false}}) {
        // The entry counts the rescues used, while the button shows three less that number: 2 used
        // reads 1/3, and 3 used reads 0/3.
        held->operInfo = {Share(wire::HaremKV{.key = HaremManager::HelpOper, .vue = used})};
        // The same beauty is selected in both rounds, so a repeated choice has to redraw the
        // buttons and not return early.
        window->Selcetd(104);
        for (const auto& [button, text] :
             {std::pair(window->saveBtn, window->saveBtnTxt),
              std::pair(window->saveGoldBtn, window->saveGoldBtnTxt)}) {
            EXPECT_TRUE(button->node()->ActiveSelf()) << used;
            EXPECT_EQ(text->Text(), left) << used;
            EXPECT_EQ(button->Interactable(), open) << used;
            // Every graphic below the button has to turn, its icon and label too, and turn back to
            // colour while a rescue is left.
            EXPECT_TRUE(button->node()->GetComponentsInChildren<Graphic>().All(
                [&](const Handle<Graphic>& graphic) { return graphic->Grey() == !open; }))
                << used;
        }
    }
}

}  // namespace
}  // namespace r47
