/*
 * Drives the player's windows as a player would and checks what they show and send. Most tests
 * enter the managers a window reads from, open it through the UI manager, push server messages or
 * call its handlers, and then look at the widgets, the tips and question boxes, and the requests
 * that the sandbox server received. Pushes, requests and redraws need steps or a Settle before
 * their results can be read. The talent tests share a fixture that opens their window first, and a
 * few tests check plain calculations with no window.
 */
#include "app/language_manager.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/host/settings.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/player/player_manager.h"
#include "game/player/talant_manager.h"
#include "game/player/title_system_manager.h"
#include "game/player/windows/game_setting_window.h"
#include "game/player/windows/player_change_show_window.h"
#include "game/player/windows/player_detail_buff_panel.h"
#include "game/player/windows/player_detail_window.h"
#include "game/player/windows/player_level_up_window.h"
#include "game/player/windows/player_show_spines.h"
#include "game/player/windows/player_vip_window.h"
#include "game/player/windows/talent_show.h"
#include "game/player/windows/talent_window.h"
#include "game/player/windows/title_window.h"
#include "game/player/windows/vip_detail_show.h"
#include "net/server_connector.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/utils/items.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {
namespace {

using PlayerWindows = GameTest;

TEST_F(PlayerWindows, ATitleWhoseTimeHasPassedIsDrawnAsNotOwned) {
    Enter<PlayerManager, TitleSystemManager>();
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    const auto window = UIManager::Instance().OpenWindow<TitleWindow>(PopUp);
    // Title 2 ran out a minute ago though it is still named as the one in use, title 3 has an hour
    // left, and -1 is a time that never runs out. Title 5 is left out, so it must look as locked
    // as the expired one.
    Push(wire::SC_PlayerTitlePanel{
        .title = {Share(wire::PlayerTitleData{.id = 2, .time = now - 60'000}),
                  Share(wire::PlayerTitleData{.id = 3, .time = now + 3'600'000}),
                  Share(wire::PlayerTitleData{.id = 4, .time = -1})},
        .useId = 2});
    Pilot::Step(2);
    // Finds the row by the title's id, not by its place, so the checks do not depend on how the
    // list is sorted. An id without a row throws, which names the missing title instead of failing
    // on an empty handle.
    const auto rowOf = [&](int id) {
        for (const Handle<ListRow>& row : window->listView->ShownRows()) {
            const Handle<TitleSysListItem> item = row.As<TitleSysListItem>();
            if (item->info()->Id == id) {
                return item;
            }
        }
        throw Error(Format("title {0} is not shown", id));
    };
    for (const auto& [id, owned] : {std::pair(2, false), {3, true}, {4, true}, {5, false}}) {
        EXPECT_EQ(rowOf(id)->img_lock->node()->ActiveSelf(), !owned) << id;
        EXPECT_EQ(rowOf(id)->tog_Adron->node()->ActiveSelf(), owned) << id;
    }
    // It came first as owned and was chosen, which marked it as run out and took it off.
    EXPECT_EQ(Manager<TitleSystemManager>().UseId, 0);
    EXPECT_FALSE(window->btn_Peidai->node()->ActiveSelf());
}

TEST_F(PlayerWindows, NoticeSwitchesThatWereNeverStoredStartWhereTheTableSays) {
    Enter<PlayerManager>();
    GameSettingManager& settings = GameSettingManager::GetInstance();
    // An empty list is the state in which nothing was ever stored. Opening the second tab has to
    // fill it, one entry for each of the five rows.
    settings.PushInforMationSettingsState.Clear();
    const auto window = UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
    window->ToggleGroup[1]->SetOn(true);
    Pilot::Step(3);
    EXPECT_EQ(window->PushRowCount(), 5);
    EXPECT_EQ(settings.PushInforMationSettingsState, (List<int>{0, 0, 0, 1, 1}));
    const auto rows = window->node()->GetComponentsInChildren<PushInfomationToggleItem>();
    ASSERT_EQ(rows.Count(), 5);
    // Only the second entry may change: 0, 0, 0, 1, 1 becomes 0, 1, 0, 1, 1. The wait gives the
    // toggle time to finish before the state is read.
    rows[1]->Toggle->ToggleTo(1, true);
    Pilot::Wait(0.5F);
    EXPECT_EQ(settings.PushInforMationSettingsState, (List<int>{0, 1, 0, 1, 1}));
    // Leaving the tab and coming back must use the rows again; building them a second time would
    // give ten.
    window->ToggleGroup[0]->SetOn(true);
    window->ToggleGroup[1]->SetOn(true);
    EXPECT_EQ(window->PushRowCount(), 5);
}

// The back key stores the preferences as the close button does: a change made in the window is in
// the stored record once the key closed it.
TEST_F(PlayerWindows, TheBackKeyStoresTheSettingsAsTheCloseButtonDoes) {
    Enter<PlayerManager>();
    const auto window = UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
    ASSERT_TRUE(window);
    GameSettingManager::GetInstance().SetShowVip(false);
    const auto stored = [] {
        return StoredSettings::GetString(GameSettingManager::SettingSaveName);
    };
    // The change is not in the stored record yet. Without this check the last expectation could
    // pass on a record written before the window closed.
    EXPECT_FALSE(Contains(stored(), R"("IsShowVip":false)"));
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<GameSettingWindow>());
    EXPECT_TRUE(Contains(stored(), R"("IsShowVip":false)")) << stored();
}

TEST_F(PlayerWindows, AGiftCodeIsSentOnceWhilePressedTwiceAndAsTyped) {
    Enter<PlayerManager>();
    const auto window = UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
    window->giftCodeInput->SetText(" AB12 ");
    window->OnGiftCodeButtonClicked();
    // The second press comes while the first request is still under way, so it must send nothing.
    // Settling between the two presses would make them two separate requests.
    window->OnGiftCodeButtonClicked();
    EXPECT_TRUE(window->IsSending());
    Settle();
    Pilot::Step(2);
    const auto sent = Stage::Server().Received<wire::CS_LibaoNumber>();
    ASSERT_EQ(sent.Count(), 1);
    // The spaces at both ends reach the server, so the window does not trim what was typed.
    EXPECT_EQ(sent[0]->number, " AB12 ");
    EXPECT_FALSE(window->IsSending());
    // The sandbox refuses a code with spaces, and the code stays for mending.
    EXPECT_EQ(window->giftCodeInput->Text(), " AB12 ");
}

TEST_F(PlayerWindows, AFigureIsFilmedIntoThePictureAtItsOffset) {
    Enter<PlayerManager>();
    // The component finds its figure root and its camera by the names given after the # signs, so
    // these must match the names of the child nodes.
    const Handle<Node> root = Build(R"(
        <Node class="PlayerShowSpines" SpineRoot="#figure" Camera="#camera" BaseScale="0.5"
              YOffset="250" size="200">
          <Camera name="camera" orthographic="true" orthographicSize="2" pos="0 0 -10"/>
          <Node name="figure"/>
          <RawImage name="picture" size="200"/>
        </Node>)");
    Pilot::Step();
    const Handle<PlayerShowSpines> spines = root->GetComponentInChildren<PlayerShowSpines>();
    const Handle<RawImage> picture = root->FindDescendant("picture")->GetComponent<RawImage>();
    spines->Create("Role02", 128, 96, picture);
    const Handle<Node> figure = spines->SpineRoot->Children().First();
    // The offset of 250 in the markup comes out as 0.25 in the figure's local units, and the base
    // scale is applied to the figure itself.
    EXPECT_FLOAT_EQ(figure->LocalPosition().y, 0.25F);
    EXPECT_FLOAT_EQ(figure->LocalScale().x, 0.5F);
    ASSERT_TRUE(picture->texture());
    // The width is the 128 passed to Create, not the 200 of the picture on the page.
    EXPECT_EQ(picture->texture()->Width(), 128);
    // Picture and camera must hold the very same texture, or the picture would not show what the
    // camera draws.
    EXPECT_EQ(picture->texture(), Ref<Texture>(spines->Camera->targetTexture));
}

TEST_F(PlayerWindows, TheLevelUpFigureComesBackWhenAWindowAboveItCloses) {
    Enter<PlayerManager, TitleSystemManager>();
    const auto window = UIManager::Instance().OpenWindow<PlayerLevelUpWindow>(PopUp);
    window->Show(3);
    Pilot::Step(2);
    const auto figures = [&] { return window->PlayerSpineRoot->Children().Count(); };
    ASSERT_EQ(figures(), 1);
    // A window that covers the screen, opened over the new level, hides it meanwhile.
    UIManager::Instance().OpenWindow<CommonTabPageWindow>();
    Pilot::Step(2);
    // Makes sure that the window really was hidden; otherwise the figure's return below would
    // prove nothing.
    ASSERT_FALSE(window->node()->ActiveInHierarchy());
    UIManager::Instance().FinishWindow<CommonTabPageWindow>();
    Pilot::Step(2);
    ASSERT_TRUE(window->node()->ActiveInHierarchy());
    // Exactly one figure rules out both faults: one lost while the window was hidden, and a second
    // one added beside the first when it came back.
    EXPECT_EQ(figures(), 1);
}

// Opens the talent window on a lord whose managers are already filled, so each test begins with
// page 1 selected and in use.
struct TalentPanel : GameTest {
    TalentPanel() {
        Enter<PlayerManager, TalantManager, TitleSystemManager, ItemManager>();
        window = UIManager::Instance().OpenWindow<TalentWindow>();
        Pilot::Step(2);
    }

    // Pushes one talent of page 1 as the server would. The points are what the page has left
    // afterwards, not what the level cost.
    static void Learnt(int talentId, int level, int points) {
        Push(wire::SC_TalentData{
            .talentData = Share(wire::TalentData{.talentId = talentId, .level = level}),
            .groupId = 1,
            .talentPoint = points});
    }

    Handle<TalentWindow> window;
};

TEST_F(TalentPanel, AnAnyOfListDisappearsOnceMetAndTheLordsLevelStillCounts) {
    TalentShow& show = *window->TalentShow;
    show.Show(1, 204);
    EXPECT_FALSE(show.LearnButton->node()->ActiveSelf());
    // Talent 204 asks for 202 or 203 at level 3, so this one push is enough. The panel must
    // refresh by itself, as Show is not called again before the button is checked.
    Learnt(202, 3, 9);
    EXPECT_TRUE(show.LearnButton->node()->ActiveSelf());
    const auto rows = show.node()->GetComponentsInChildren<TalentShowCondition>();
    ASSERT_EQ(rows.Count(), 1) << "only the lord's level is left";

    // 105 needs lord level 25; the sample lord is at 22.
    Learnt(104, 1, 8);
    show.Show(1, 105);
    EXPECT_FALSE(show.AllConditionOk());
    // The handler is called directly, so it has to check the conditions itself and cannot rely on
    // the button being hidden.
    show.OnLearnThis();
    Pilot::Expect("~\"conditions of this talent are not met\"");
}

TEST_F(TalentPanel, LearningIsRefusedOffThePageInUseAndWithoutPoints) {
    TalentShow& show = *window->TalentShow;
    // Page 1 is in use, so learning on page 2 is refused for the page, before points come into it.
    window->SelectAGroup(2);
    show.Show(2, 101);
    show.OnLearnThis();
    Pilot::Expect("~\"Only the page in use\"");
    window->SelectAGroup(1);
    // Leaves a single point with 101 at level 3 of 5. The first click spends it and notes 101 in
    // the edit list; the second fails for want of points and not because the talent is at its
    // maximum.
    Learnt(101, 3, 1);
    show.Show(1, 101);
    show.OnLearnThis();
    EXPECT_EQ(window->editList, (List<int>{101}));
    EXPECT_EQ(Manager<TalantManager>().GeTalentDatasByGroupId(1)->Point, 0);
    show.OnLearnThis();
    Pilot::Expect("~\"no talent points left\"");
    EXPECT_EQ(window->editList.Count(), 1);
}

TEST_F(TalentPanel, TheBackKeyAsksBeforeUnsavedLevelsAreThrownAway) {
    Learnt(101, 3, 1);
    window->TalentShow->Show(1, 101);
    window->TalentShow->OnLearnThis();
    ASSERT_EQ(window->editList.Count(), 1);
    // With a level learnt but not saved, the back key may only raise the question. The window has
    // to stay active until the player confirms.
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Expect("MsgWindow/~\"Leave without saving\"");
    EXPECT_TRUE(window->node()->ActiveInHierarchy());
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Step(2);
    // Closing may destroy the window, so the handle is tested before its node is touched.
    EXPECT_FALSE(window && window->node()->ActiveInHierarchy());
}

// At its last level a talent shows what it gives, with no arrow towards a next level.
TEST_F(TalentPanel, AMasteredTalentShowsItsValueAlone) {
    TalentShow& show = *window->TalentShow;
    Learnt(101, 5, 1);
    show.Show(1, 101);
    EXPECT_TRUE(show.MaxLevelObj->ActiveSelf());
    EXPECT_FALSE(show.LearnButton->node()->ActiveSelf());
    EXPECT_EQ(show.Level->Text(), "5/5");
    EXPECT_TRUE(show.Line1Num1->node()->ActiveSelf());
    EXPECT_FALSE(show.Line1Arrow->ActiveSelf());
    EXPECT_FALSE(show.Line1Num2->node()->ActiveSelf());
    EXPECT_FALSE(show.Line2Num2->node()->ActiveSelf());

    // Talent 102 is only at level 2, so the arrow and the second number that the mastered talent
    // hid must be switched on again in the same panel.
    show.Show(1, 102);
    EXPECT_TRUE(show.Line1Arrow->ActiveSelf());
    EXPECT_TRUE(show.Line1Num2->node()->ActiveSelf());
}

TEST_F(PlayerWindows, PrivilegeValuesAreShownInTheirUnits) {
    struct Case {
        std::string_view name;
        int value;
        std::string_view shown;
    };
    const Case cases[] = {
        {"Building speed +_%", 500, "Building speed +5%"},
        {"Free finish of the last _ minutes", 90, "Free finish of the last 1.5 minutes"},
        {"Building queues +_", 1, "Building queues +1"},
        {"March _ and _%", 1, "March 0.01 and 0.01%"}};
    // The text around the blank sets the unit: with a percent sign 500 is divided by 100 to 5,
    // with minutes 90 is divided by 60 to 1.5, and otherwise the number stays as it is. Each blank
    // in a name gets the same value, so the last case shows 0.01 twice.
    for (const Case& c : cases) {
        EXPECT_EQ(VipDetailShow::PrivilegeText(c.name, c.value), c.shown) << c.name;
    }
    // The results fit a bit number taken modulo 32: 33 falls on bit 1, which is set in 0b10, while
    // 0 falls on bit 0, which is clear.
    EXPECT_TRUE(VipDetailShow::IsLevelCanGetItem(33, 0b10));
    EXPECT_FALSE(VipDetailShow::IsLevelCanGetItem(0, 0b10));
}

TEST_F(PlayerWindows, APortraitIsChosenByTheNearestCellAndTheSameOneIsNotSent) {
    Enter<PlayerManager>();
    const auto window = UIManager::Instance().OpenWindow<PlayerChangeShowWindow>(PopUp);
    Pilot::Step(2);
    // Cells are 200 wide and there are six portraits.
    const std::pair<float, int> cases[] = {{100, 0}, {-99, 0}, {-100, 1}, {-650, 3}, {-5000, 5}};
    // The index is -x / 200 rounded to the nearest cell: -99 gives 0.495 and so 0, -100 gives 0.5
    // and so 1, -650 gives 3.25 and so 3. Positions beyond either end, such as 100 and -5000, are
    // held to the first and the last portrait.
    for (const auto& [x, index] : cases) {
        EXPECT_EQ(window->GetNearlyIndexOfLocal(x), index) << x;
    }
    EXPECT_EQ(window->PIndex(), 0);
    window->OnConfirm();
    Pilot::Expect("~\"That is your portrait already.\"");
    // Stepping back from the first portrait stays there and does not wrap round to the last.
    window->ButtonClicek(-1);
    EXPECT_EQ(window->PIndex(), 0);
    window->ButtonClicek(1);
    window->OnConfirm();
    Settle();
    const auto sent = Stage::Server().Received<wire::CS_ChangeAvatar>();
    // A single request also shows that the earlier confirmation of the current portrait sent
    // nothing.
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->avatar, "Role02");
    EXPECT_EQ(Manager<PlayerManager>().mPlayerData()->avatar, "Role02");
}

TEST_F(PlayerWindows, ABuffCountsDownInWholeSecondsAndRunsOutEmpty) {
    Enter<PlayerManager, TitleSystemManager>();
    Push(
        wire::SC_CommonBuffList{.buffData = {Share(wire::CommonBuffData{.buffId = 6, .time = 3}),
                                             Share(wire::CommonBuffData{.buffId = 4, .time = 3})}});
    const auto window = UIManager::Instance().OpenWindow<PlayerDetailWindow>();
    window->ShowMoreInfo();
    Pilot::Step();
    const auto rows = window->node()->GetComponentsInChildren<PlayerDetailBuffItem>();
    ASSERT_EQ(rows.Count(), 2);
    // The buff comes before the debuff, and has no countdown.
    EXPECT_EQ(rows[0]->Text2->Text(), "Until it is lifted");
    EXPECT_FALSE(window->PlayerDetailBuffPanel->EmptyObj1->ActiveSelf());
    EXPECT_FALSE(window->PlayerDetailBuffPanel->EmptyObj2->ActiveSelf());
    // The three seconds have begun to run, so two whole ones are left. After 2.5 more less than
    // one remains, which counts as 0, and once the time is over the text is emptied.
    EXPECT_EQ(rows[1]->Time.Value(), 2);
    Pilot::Wait(2.5F);
    EXPECT_EQ(rows[1]->Time.Value(), 0);
    Pilot::Wait(2);
    EXPECT_EQ(rows[1]->Text2->Text(), "");
}

// The paid box of a VIP level asks its price first, and a lord short of the gold is told so
// without a question; a box bought already is refused by the server and said to be.
TEST_F(PlayerWindows, ThePaidVipBoxAsksItsPriceAndWantsTheGold) {
    Enter<PlayerManager, ItemManager>();
    const auto window = UIManager::Instance().OpenWindow<PlayerVipWindow>();
    Settle();
    EXPECT_EQ(window->_vipIcon->sprite()->name, "vip_badge_4");
    // The server keeps what it received, so the counts below are running totals for the whole
    // test.
    const auto buys = [] { return Stage::Server().Received<wire::CS_BuyReward>(); };

    window->OnBox1ItemGetClicked(4);
    Pilot::Expect(R"(MsgWindow/~"Buy this box for 500 gold?")");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    EXPECT_TRUE(buys().IsEmpty());
    window->OnBox1ItemGetClicked(4);
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect("ItemsGainWindow");
    ASSERT_EQ(buys().Count(), 1);
    EXPECT_EQ(buys()[0]->level, 4);
    UIManager::Instance().FindWindow("ItemsGainWindow")->FinishWindow();

    // The window does not stop a second purchase of the same box: the question is asked again, the
    // request goes out, and the refusal comes from the server.
    window->OnBox1ItemGetClicked(4);
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(~"The box could not be bought.")");

    const int gold = UIUtils::GetItemNumByConfigId(10);
    // Leaves 499 gold, one short of the price of 500. The amount has to be read after the first
    // purchase, which has already taken its share.
    ASSERT_TRUE(sandbox::Spend(Session(), {{10, gold - 499}}));
    Settle();
    window->OnBox1ItemGetClicked(4);
    Pilot::Expect(R"(~"Not enough gold.")");
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    // Two requests are the purchase and its refused repeat; the attempt without enough gold never
    // reached the server.
    EXPECT_EQ(buys().Count(), 2);
}

// A VIP push while the paid box's question is open renders the window again; the purchase that
// the player then confirms is still that of the level he was asked about.
TEST_F(PlayerWindows, AVipPushWhileThePaidBoxAsksStillBuysTheBoxAskedFor) {
    Enter<PlayerManager, ItemManager>();
    const auto window = UIManager::Instance().OpenWindow<PlayerVipWindow>();
    Settle();

    window->OnBox1ItemGetClicked(4);
    Pilot::Expect(R"(MsgWindow/~"Buy this box for 500 gold?")");
    // Sends the lord's own VIP data once more, so no value changes and only the fresh rendering
    // can disturb the open question.
    Push(wire::SC_VipInfo{.vipInfo = Share(*Manager<PlayerManager>().VipInfo->vipInfo)});
    Settle();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect("ItemsGainWindow");
    const auto buys = Stage::Server().Received<wire::CS_BuyReward>();
    ASSERT_EQ(buys.Count(), 1);
    EXPECT_EQ(buys[0]->level, 4);
}

// The badge is that of the first row of the lord's level, and the window opens on the lord's level:
// with two rows of level 4, the later one's page, as each row of the level takes the page over.
TEST_F(PlayerWindows, TheVipWindowFindsTheLordsLevelInTheTable) {
    Enter<PlayerManager, ItemManager>();
    List<Ref<VipDefine>>& rows = TabtoyLoader::Config().Vip;
    const int fourth = rows.FindIndex([](const Ref<VipDefine>& row) { return row->level == 4; });
    ASSERT_GT(fourth, 0);
    const auto again = Share(*rows[fourth]);
    again->vipIcon = "vip_badge_9";
    // The copy goes right behind the first row of level 4 and before the window opens. Its other
    // badge tells which of the two rows the window used.
    rows.Insert(fourth + 1, again);
    const auto window = UIManager::Instance().OpenWindow<PlayerVipWindow>();
    Settle();
    EXPECT_EQ(window->_vipIcon->sprite()->name, "vip_badge_4");
    // This value is a position in the table and not a VIP level: the copy sits at fourth + 1,
    // while the label above still reads 4.
    EXPECT_EQ(window->ThisViewVipLevel, fourth + 1);
    EXPECT_EQ(window->_vipLevelTextTop->Text(), "4");
}

// A page not open yet says what opens it, with the VIP level where it takes one; an open page is
// chosen.
TEST_F(TalentPanel, ALockedPageSaysWhatOpensItAndAnOpenOneIsChosen) {
    // Page 3 wants lord level 30 as well as VIP 3, and the refused click must leave page 1
    // selected.
    window->TopToggleItems[3]->Button->onClick.Invoke();
    Pilot::Expect(R"(~"Opens at lord level 30 and VIP 3.")");
    EXPECT_EQ(window->SelectedGroup, 1);
    window->TopToggleItems[2]->Button->onClick.Invoke();
    EXPECT_EQ(window->SelectedGroup, 2);
}

// Resetting a page asks its price first, and is refused with a word for want of the gold.
TEST_F(TalentPanel, AResetAsksItsPriceAndWantsTheGold) {
    const auto resets = [] { return Stage::Server().Received<wire::CS_ResetTalent>(); };
    window->OnResetClicked();
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    EXPECT_TRUE(resets().IsEmpty());
    window->OnResetClicked();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(~"The page has been reset.")");
    ASSERT_EQ(resets().Count(), 1);

    const int gold = UIUtils::GetItemNumByConfigId(10);
    // Leaves 99 gold against a price of 100. The refusal then comes in place of the question, so
    // no message box may be open and no second reset is sent.
    ASSERT_TRUE(sandbox::Spend(Session(), {{10, gold - 100 + 1}}));
    Settle();
    window->OnResetClicked();
    Pilot::Expect(Format(R"(~"You need {0} gold to reset a page.")", 100));
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
    EXPECT_EQ(resets().Count(), 1);
}

// Putting another page in use asks first; once the free changes are spent it also asks the price,
// and without the gold it says so and changes nothing.
TEST_F(TalentPanel, PuttingAPageInUseAsksAndOnceNotFreeAsksThePrice) {
    const auto changes = [] { return Stage::Server().Received<wire::CS_ChangeTalentGroup>(); };
    window->SelectAGroup(2);
    window->OnToggleGroup();
    Pilot::Expect(R"(MsgWindow/~"Put this page in use?")");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    EXPECT_TRUE(changes().IsEmpty());

    // Uses up the free changes in the manager's own data, so that the first confirmation leads to
    // a second question about the price.
    Manager<TalantManager>().Info->free = 0;
    window->OnToggleGroup();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(MsgWindow/~"costs 100 gold")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    // The request goes out some time after the tap, so the test waits until the server has it.
    Pilot::WaitUntil([&] { return changes().Count() == 1; }, "the change of page");

    const int gold = UIUtils::GetItemNumByConfigId(10);
    ASSERT_TRUE(sandbox::Spend(Session(), {{10, gold - 99}}));
    Settle();
    // Set again after the first change, so that the price applies here too whatever count the
    // manager holds by then. Page 2 is in use now, which makes page 1 the one to switch to.
    Manager<TalantManager>().Info->free = 0;
    window->SelectAGroup(1);
    window->OnToggleGroup();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(~"You need 100 gold to change the page in use.")");
    Settle();
    EXPECT_EQ(changes().Count(), 1);
}

// The privileges' names are a list in JSON among the texts, which the console's display of the
// texts' ids would spoil: with the ids shown, a level's privileges are named as without them.
TEST_F(PlayerWindows, AVipLevelsPrivilegesAreNamedAlsoWithTheTextsIdsShown) {
    Enter<PlayerManager, ItemManager>();
    // Opens the window, reads the privilege rows that are visible, then closes it and clears the
    // window cache. Without the clearing the second run could get the old window back with its
    // texts already set.
    const auto privileges = [] {
        const auto window = UIManager::Instance().OpenWindow<PlayerVipWindow>();
        Settle();
        List<std::string> names;
        for (const Handle<VipDetailLeftItem>& row :
             window->node()->GetComponentsInChildren<VipDetailLeftItem>()) {
            if (row->node()->ActiveInHierarchy()) {
                names.Add(row->Des->Text());
            }
        }
        window->FinishWindow();
        UIManager::Instance().ClearAllCachedWindow();
        Settle();
        return names;
    };
    const List<std::string> plain = privileges();
    // Two empty lists would compare as equal, so the first one must hold something before it can
    // serve as the measure.
    ASSERT_FALSE(plain.IsEmpty());
    EXPECT_TRUE(plain.Contains("Free finish of the last 5 minutes"));
    LanguageManager::debugMod() = true;
    EXPECT_EQ(privileges(), plain);
}

}  // namespace
}  // namespace r47
