/*
 * Opens sample mails as reports and checks what their panels show. Pop finds a mail by its title,
 * opens it and returns the panel inside the mail window. The tests then change the mail's data in
 * place and call ShowData again, so one sample serves for several outcomes.
 */
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/mail/mail_utils.h"
#include "game/common/player/player_manager.h"
#include "game/mail/reports/battle_report_window.h"
#include "game/mail/reports/scout_report_windows.h"
#include "game/mail/windows/pop_mail_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct RallyReports : GameTest {
    RallyReports() { Enter<PlayerManager, ItemManager, MailManager, ChatManager, GangManager>(); }

    // The result is null when the mail window is not open or holds a panel of another kind, so the
    // tests assert it before use.
    template <class Panel>
    static Handle<Panel> Pop(std::string_view title) {
        const Ref<wire::MailInfo> mail = Manager<MailManager>().mailDics.Values().Find(
            [&](const Ref<wire::MailInfo>& sample) { return sample->title == title; });
        MailUtils::Report(mail, true);
        Settle();
        const Handle<PopMailWindow> window = UIManager::Instance().FindWindow<PopMailWindow>();
        return window ? window->data.mailViewParent->GetComponentInChildren<Panel>() : nullptr;
    }
};

// Mark 1 is the winner's and 2 the loser's. Turning the result round must swap both marks, or two
// winners would show.
TEST_F(RallyReports, ARallyMarksTheWinnerOnEitherSide) {
    const Handle<MassReportWindow> panel = Pop<MassReportWindow>("Rally on Luoyang");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->data.massName->Text(), "Rally of Sun Zhongmou");
    EXPECT_EQ(panel->selfMark->index, 1);
    EXPECT_EQ(panel->tarMark->index, 2);
    panel->massInfo->win = false;
    panel->ShowData(panel->mailData, panel->specialMail, true);
    EXPECT_EQ(panel->selfMark->index, 2);
    EXPECT_EQ(panel->tarMark->index, 1);
}

TEST_F(RallyReports, AConvoyRobbedWithoutItsPlaceReadsUnknownAndWarnsOfTheLoss) {
    const Handle<EscortReportWindow> panel = Pop<EscortReportWindow>("Convoy robbed");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->data.fightCordLbl->Text(), "(141,103)");
    EXPECT_TRUE(panel->data.robTitle->ActiveSelf());
    // Results 0 and 2 both count as a loss for the convoy's owner, and only 1, tried at the end,
    // takes the warning away again.
    for (const int result : {0, 2}) {
        panel->specialMailData->result = result;
        // A place of -1 means that none is known, and both coordinates then read as question
        // marks.
        panel->specialMailData->posX = -1;
        panel->specialMailData->loseReward = {Share(wire::EscortRewardInfo{.id = 0, .num = 5}),
                                              Share(wire::EscortRewardInfo{.id = 13, .num = 3})};
        panel->ShowData(panel->mailData, panel->specialMail, true);
        EXPECT_EQ(panel->data.fightCordLbl->Text(), "???") << result;
        EXPECT_EQ(panel->data.targetCordLbl->Text(), "???") << result;
        EXPECT_TRUE(panel->data.lostWarning->ActiveSelf()) << result;
        EXPECT_EQ(panel->data.win->index, 2) << result;
        ASSERT_EQ(panel->data.robCount->ItemUsed.Count(), 2);
        // The entry without an item still takes up a slot, so two are counted, but its slot is
        // hidden.
        EXPECT_FALSE(panel->data.robCount->ItemUsed[0]->ActiveSelf()) << "no item of id 0";
        EXPECT_TRUE(panel->data.robCount->ItemUsed[1]->ActiveSelf());
    }
    panel->specialMailData->result = 1;
    panel->ShowData(panel->mailData, panel->specialMail, true);
    EXPECT_FALSE(panel->data.lostWarning->ActiveSelf());
}

// However many goods or spoils the server lists in a report, they scroll sideways inside its page.
TEST_F(RallyReports, AReportsGoodsAndSpoilsScrollInsideItsPageAtAnyLength) {
    // The grid itself must stay narrower than 1000 while its content grows beyond that, which is
    // what makes it scroll. A failed assertion in here leaves only this check, not the whole test.
    const auto scrollsInside = [](const Handle<UIGridCount>& grid, int count, const char* what) {
        // Two frames let the new items be laid out before their sizes are read.
        Pilot::Step(2);
        const Handle<ScrollView> scroll = grid->node()->GetComponent<ScrollView>();
        ASSERT_TRUE(scroll) << what;
        ASSERT_EQ(grid->ItemUsed.Count(), count) << what;
        EXPECT_EQ(grid->ItemUsed.Last()->Parent(), scroll->content) << what;
        EXPECT_LT(grid->node()->Size().x, 1000) << what;
        EXPECT_GT(scroll->content->Size().x, 1000) << what;
    };
    // One entry and 39 more, joined by semicolons, make the forty that the checks count.
    std::string items = "13#5";
    for (int i = 1; i < 40; ++i) {
        items += ";13#5";
    }
    const Handle<EscortReportWindow> convoy = Pop<EscortReportWindow>("Convoy robbed");
    ASSERT_TRUE(convoy);
    List<Ref<wire::EscortRewardInfo>> goods;
    for (int i = 0; i < 40; ++i) {
        goods.Add(Share(wire::EscortRewardInfo{.id = 13, .num = 3}));
    }
    // The two grids have separate sources: the robbed goods come from this list and the kept ones
    // from the mail's item text.
    convoy->specialMailData->loseReward = goods;
    convoy->mailData->items = items;
    convoy->ShowData(convoy->mailData, convoy->specialMail, true);
    scrollsInside(convoy->data.robCount, 40, "robbed");
    scrollsInside(convoy->data.lastCount, 40, "kept");

    const Handle<BattleReportWindow> battle = Pop<BattleReportWindow>("Victory at the ford");
    ASSERT_TRUE(battle);
    battle->mailData->items = items;
    battle->ShowData(battle->mailData, battle->specialMail, true);
    scrollsInside(battle->data.gridCount, 40, "spoils");
}

}  // namespace
}  // namespace r47
