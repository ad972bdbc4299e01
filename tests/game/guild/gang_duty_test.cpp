/*
 * Checks how guild duties are listed and given, and how the join settings are checked before they
 * are saved. The parsing of the duty lines is tested on plain strings; the other tests drive live
 * views through the shared member window fixture, calling view methods or typing into fields and
 * then looking at the recorded requests. The duty tests write the guild level straight into the
 * manager's main data and do so before SetDuty, so that the cells are filled for that level. The
 * settings tests open the apply view and choose its tab "2" first, which also sends a query of the
 * same message type as a save.
 */
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/guild/windows/gang_apply_window.h"
#include "game/guild/windows/gang_duty_views.h"
#include "tests/game/guild/members_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using DutyWindows = MembersWindowTest;

// The flag strings are read down the table: digit n of a right's string belongs to line n, and a
// line collects the numbers of its rights, counted from 1. Here "101" gives right 1 to the first
// and third lines and has no digit for the fourth, "1111" gives right 2 to all four, and "0" gives
// right 3 to none, although its name still stands in the list of rights.
TEST_F(DutyWindows, EachRightOfTheTableGoesToTheLinesWhoseFlagIsOne) {
    List<std::string> rights;
    const List<GangDutyItemClass> lines =
        GangDutyLines("90120|90121|90122|90123", "90130:101|90131:1111|90132:0", &rights);
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(rights,
              (List<std::string>{"Disband the guild", "Appoint officers", "Edit the notice"}));
    EXPECT_EQ(lines[0].name, "Leader");
    EXPECT_EQ(lines[0].count, 3);
    EXPECT_EQ(lines[0].dutys, (List<int>{1, 2}));
    EXPECT_EQ(lines[1].dutys, (List<int>{2}));
    EXPECT_EQ(lines[2].dutys, (List<int>{1, 2}));
    EXPECT_EQ(lines[3].dutys, (List<int>{2})) << "a flag string too short leaves the last line out";
}

TEST_F(DutyWindows, AnUnchangedDutyIsNotSentAndALockedOneIsRefused) {
    ASSERT_TRUE(window);
    // Level 1 is one below the level that opens the elder, so that one row is locked while the
    // deputy can still be given.
    Manager<GangManager>().mainData->gang->level = 1;
    window->SetDuty(9111, "Zhuge Kongming", 8);
    DutyChangeView& view = *window->dutyChangeView;
    const List<Handle<Node>>& cells = view.data.itemGrid->ItemUsed;
    ASSERT_EQ(cells.Count(), 4);
    // Cells stand in the order of the rows, not by duty number: the elder is cell 2 but is
    // selected as duty 3, and the member's present duty 8 is cell 3.
    const Handle<GangDutyItem> elder = cells[2]->GetComponent<GangDutyItem>();
    EXPECT_TRUE(elder->lockBtn->ActiveSelf()) << "elders open at guild level 2";
    EXPECT_FALSE(elder->toggle->Interactable());
    EXPECT_TRUE(cells[3]->GetComponent<GangDutyItem>()->toggle->IsOn()) << "the present duty";
    // The selection still equals the present duty 8, so the view closes without a request; it has
    // to be filled again before the next choice.
    view.ChangeDuty();
    EXPECT_FALSE(view.node()->ActiveSelf());
    window->SetDuty(9111, "Zhuge Kongming", 8);
    view.OnSelect(3);
    view.ChangeDuty();
    view.OnSelect(2);
    // Duty sends at once, without the question that ChangeDuty puts first. The second call stands
    // for a double tap and must not add a request.
    view.Duty();
    view.Duty();
    const List<Ref<wire::CS_GangDutyGive>> sent = Sent<wire::CS_GangDutyGive>();
    ASSERT_EQ(sent.Count(), 1) << "the locked elder is refused, the deputy sent once";
    EXPECT_EQ(sent[0]->duty, 2);
}

// A duty is given from the guild level that opens it, that level included; below it, a word says
// which level opens it.
TEST_F(DutyWindows, ADutyOpensAtItsGuildLevel) {
    ASSERT_TRUE(window);
    // One level below the opening level 2, the level itself and one above, so that a wrong
    // comparison at the boundary fails.
    for (const auto& [level, asked] :
         List<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}}) {
        Manager<GangManager>().mainData->gang->level = level;
        window->SetDuty(9111, "Zhuge Kongming", 8);
        DutyChangeView& view = *window->dutyChangeView;
        view.OnSelect(3);
        view.ChangeDuty();
        Settle();
        const auto question = UIManager::Instance().FindWindow("MsgWindow");
        EXPECT_EQ(static_cast<bool>(question), asked) << "guild level " << level;
        if (question) {
            // The question is closed unanswered, so that the next round cannot find this one and
            // no duty is sent.
            question->FinishWindow();
            Settle();
        } else {
            Pilot::Expect(R"(~"opens at guild level 2.")");
        }
    }
    EXPECT_TRUE(Sent<wire::CS_GangDutyGive>().IsEmpty());
}

TEST_F(DutyWindows, TheJoinSettingsAreCheckedBeforeTheyAreSent) {
    ASSERT_TRUE(window);
    window->ShowApplyView();
    Pilot::Wait(1);
    const Handle<GangApplyView> apply = UIManager::Instance().FindWindow<GangApplyView>();
    ASSERT_TRUE(apply);
    apply->OnSelect("2");
    Pilot::Wait(1);
    GangApplySettingView& settings = *apply->data.settingView;
    EXPECT_EQ(settings.data.power->Text(), "20000");
    settings.data.level->SetText("");
    EXPECT_EQ(settings.data.level->Text(), "0") << "an empty level is 0";
    // Each row breaks one rule and keeps the other two fields valid, so a refusal can come from
    // that field alone: power not a number, power negative, level negative, then two notices of 21
    // units.
    for (const auto& [power, level, notice] :
         List<std::tuple<std::string, std::string, std::string>>{
             {"x", "1", "Welcome"},
             {"-5", "1", "Welcome"},
             {"5", "-1", "Welcome"},
             {"5", "1", "Twenty-one characters"},
             // Twenty characters, but twenty-one 16-bit units.
             {"5", "1", "Nineteen characters🐎"}}) {
        settings.data.power->SetText(power);
        settings.data.level->SetText(level);
        settings.data.content->SetText(notice);
        settings.ApplySetting();
    }
    // Query and save share one message type, so a count of 1 means that none of the five rows was
    // saved.
    EXPECT_EQ(Sent<wire::CS_GangJoinLimit>().Count(), 1) << "only the query of the settings";
    // Exactly 20 units, the longest notice allowed. Power 5 and level 1 still stand from the last
    // refused row.
    settings.data.content->SetText("Twenty characters ok");
    settings.ApplySetting();
    const Ref<wire::CS_GangJoinLimit> saved = Sent<wire::CS_GangJoinLimit>().Last();
    EXPECT_EQ(saved->power, 5);
    EXPECT_EQ(saved->level, 1);
    EXPECT_EQ(saved->noticeSide, "Twenty characters ok");
}

// The notice is marked as it is typed by the same count as it is saved, in 16-bit units: twenty
// characters of which one is an emoji are twenty-one units, one too many.
TEST_F(DutyWindows, TheJoinNoticeTypedIsMarkedByItsLengthIn16BitUnits) {
    ASSERT_TRUE(window);
    window->ShowApplyView();
    Pilot::Wait(1);
    const Handle<GangApplyView> apply = UIManager::Instance().FindWindow<GangApplyView>();
    ASSERT_TRUE(apply);
    apply->OnSelect("2");
    Pilot::Wait(1);
    GangApplySettingView& settings = *apply->data.settingView;
    const std::string bad = R"("A recruiting notice is one line of up to 20 characters.")";
    // 18 letters and signs plus 2 units for the emoji make 20, which is still allowed.
    settings.data.content->SetText("Eighteen letters!!🐎");
    // A frame has to pass first, or the tip would be missing merely because nothing had been drawn
    // yet.
    Pilot::Step();
    Pilot::ExpectGone(bad);
    settings.data.content->SetText("Nineteen characters🐎");
    Pilot::Expect(bad);
}

}  // namespace
}  // namespace r47
