/*
 * Checks the short messages of the interface: item tips, plain tips, the marquee, the server's
 * messages and a strip in the scene. Tips are raised through UIUtils or through a message manager,
 * land in the queues of the widgets under UICanvasRoot, and are then read back from the screen or
 * from the widgets' counts and states. Time has to be advanced between raising and checking, since
 * the widgets show, move and remove their lines as it passes.
 */
#include "ui/utils/tips.h"

#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "net/wire/ui.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/msg_manager.h"
#include "ui/framework/scroll_tips.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

struct TipsTest : StageTest {
    // StageTest is constructed before these members, so the canvas root can be asked for its
    // widgets here.
    Handle<TipsItemMsg> items = UICanvasRoot::Instance()->tipsItemMsg;
    Handle<ScrollTips> marquee = UICanvasRoot::Instance()->scrollTips;

    // Builds a server message. A position of 0 leaves the place to the message's row, while
    // another value can override it, as 4 does below.
    static Ref<wire::SC_TipMsg> Tip(int msgId, List<std::string> param = {}, int position = 0) {
        const auto tip = New<wire::SC_TipMsg>();
        tip->msgId = msgId;
        tip->param = std::move(param);
        tip->position = position;
        return tip;
    }
};

TEST_F(TipsTest, ItemTipsQueueTenAtMostAndAPauseDropsOnlyNewOnes) {
    UIUtils::PauseItemTips();
    // Raised during the pause and therefore dropped for good: 99 must not turn up after the resume
    // either.
    UIUtils::SimpleItemTips(10, 99);
    items->ShowAndIgnorePause(10, 42, 0.2F, 2);
    EXPECT_EQ(items->Pending(), 1);
    UIUtils::ResumeItemTips();
    for (int i = 0; i < 10; ++i) {
        UIUtils::SimpleItemTips(10, i);
    }
    // The 42 already waits, so the loop fills the queue with 0 to 8, and 9 finds it full. This is
    // checked before a step lets anything leave the queue.
    EXPECT_EQ(items->Pending(), 10) << "the tenth is dropped";

    Pilot::Step();
    EXPECT_TRUE(Pilot::Expect("\" 42\""));
    // By now the last one queued, 8, has appeared while the first, 42, is still on screen; the
    // later wait outlasts 8 as well.
    Pilot::Wait(1.9F);
    for (const char* count : {"\" 42\"", "\" 8\""}) {
        EXPECT_TRUE(Pilot::Expect(count)) << count;
    }
    EXPECT_TRUE(Select("\" 9\"").IsEmpty() && Select("\" 99\"").IsEmpty());
    Pilot::Wait(2.2F);
    EXPECT_TRUE(Select("\" 8\"").IsEmpty());

    UIUtils::SimpleItemTips(10, 7);
    // Stopping also drops what is queued, so the 7 raised just before never appears.
    UIUtils::StopItemTips();
    Pilot::Wait(0.5F);
    EXPECT_TRUE(Select("\" 7\"").IsEmpty());
}

// The tips take turns on a ring of copies; one shown on a copy for the first time holds no more.
TEST_F(TipsTest, ATipOnACopyNotUsedBeforeKeepsNothing) {
    const auto showAndFade = [](const std::string& text) {
        UIUtils::SimpleTips(text);
        EXPECT_TRUE(Pilot::Expect(Format("\"{0}\"", text)));
        // Long enough for the tip to fade, so that the count of live objects is taken with none on
        // screen.
        Pilot::Wait(3);
        EXPECT_TRUE(Select(Format("\"{0}\"", text)).IsEmpty());
    };
    showAndFade("The gate is shut.");
    // Counted after the first tip, so that whatever it set up once is already included and only a
    // gain from the second tip would show.
    const int held = Object::LiveCount();
    showAndFade("The gate is open.");
    EXPECT_EQ(Object::LiveCount(), held);
}

// A tip stands on a dark plate: the refusal's red of the paper screens is drawn in the theme's
// lighter red there, and every other colour as it came.
TEST_F(TipsTest, ATipDrawsARefusalsRedLightOnItsPlate) {
    // The red appears twice in the message, to show that every occurrence is changed and not just
    // the first.
    const std::string red = ColorUtils::withColor("2", ColorUtils::RED);
    UIUtils::SimpleTips("Requires lord level " + red + ", " + red + " " +
                        ColorUtils::withColor("Guan Yu", ColorUtils::GREEN) + ".");
    Pilot::Step();
    std::string shown;
    // The copies are siblings of msgItem; the active one holds the tip on display.
    for (const Ref<Node>& copy : UICanvasRoot::Instance()->tipsMsg->msgItem->Parent()->Children()) {
        if (copy->ActiveSelf()) {
            shown = copy->FindDescendant("Content")->GetComponent<Label>()->Text();
        }
    }
    EXPECT_EQ(shown, "Requires lord level <color=#F0604FFF>2</color>, <color=#F0604FFF>2</color> " +
                         ColorUtils::withColor("Guan Yu", ColorUtils::GREEN) + ".");
}

TEST_F(TipsTest, TheMarqueeHurriesWhileManyWaitAndShowsAFirstOneNext) {
    EXPECT_FALSE(marquee->node()->ActiveSelf());
    // The first scrolls at once; twenty-one wait.
    for (int i = 0; i < 22; ++i) {
        UIUtils::ShowScrollTips(Format("news {0}", i), false);
    }
    // With 21 lines waiting the marquee goes into its fast state, and it returns to normal once no
    // more than 4 are left.
    EXPECT_EQ(marquee->CurState, ScrollTips::State::Fast);
    EXPECT_EQ(marquee->Txt->Text(), "news 0");
    // Passing true puts the line ahead of the 21 waiting ones, but does not interrupt "news 0",
    // which is on display.
    UIUtils::ShowScrollTips("the emperor is coming", true);
    Pilot::WaitUntil([&] { return marquee->Txt->Text() != "news 0"; }, "the next line");
    EXPECT_EQ(marquee->Txt->Text(), "the emperor is coming");
    Pilot::WaitUntil([&] { return marquee->CurState == ScrollTips::State::Normal; }, "calm", 200);
    EXPECT_LE(marquee->Pending(), 4);
    Pilot::WaitUntil([&] { return !marquee->node()->ActiveSelf(); }, "the end of the news", 200);
}

TEST_F(TipsTest, TheServersTipsBecomeSentencesOfTheirRows) {
    const Ref<MsgManager> msgs = New<MsgManager>();
    List<std::string> heard;
    msgs->MsgEvent = Unowned([&](const std::string& text) { heard.Add(text); });

    // The row of each message decides where it goes: 1101 becomes a plain tip and 1102 a line of
    // the marquee.
    msgs->SC_TipMsgListener(Tip(1101, {"Zhou Yu"}));
    EXPECT_TRUE(Pilot::Expect("\"Zhou Yu has joined your guild.\""));

    msgs->SC_TipMsgListener(Tip(1102, {"Sun Ce", "Jianye"}));
    EXPECT_EQ(marquee->Txt->Text(),
              "Lord Sun Ce has taken Jianye! Their banner flies over the walls.");
    // Without parameters the text stays unformatted, which is why heard[2] still contains {0}. The
    // line waits behind the one about Sun Ce, hence one pending.
    msgs->SC_TipMsgListener(Tip(1101, {}, 4));
    Pilot::Step();
    EXPECT_EQ(marquee->Pending(), 1) << "position 4 takes the marquee, whatever the row says";

    TestLog::ExpectError("字符串格式化错误 ID = 1102 content:【Lord {0} has taken {1}!");
    // The row has two placeholders but only one parameter came. The error is logged and the raw
    // sentence is shown instead.
    msgs->SC_TipMsgListener(Tip(1102, {"Sun Ce"}, 1));
    EXPECT_TRUE(Pilot::Expect("~\"Lord {0} has taken {1}!\""));

    msgs->SC_TipMsgListener(Tip(4040));
    EXPECT_TRUE(Pilot::Expect("\"SC_TipMsg, msg id 4040 not defined\""));
    // Five messages came in, but only four events were raised.
    EXPECT_EQ(heard.Count(), 4);
    EXPECT_EQ(heard[2], "{0} has joined your guild.");
}

TEST_F(TipsTest, AStripShowsItsQueueAndClosesAndALabelShowsItsTip) {
    const Handle<Node> node = Build(R"(
<Node>
  <Image name="strip" class="WorldMsgBlock" image="#" msgText="#text" speed="0.002" size="400 40">
    <Label name="text" anchor="left" pivot="0 0.5"/>
  </Image>
  <Node class="TipsWithID" TipsID="1103" tipsTxt="#tip"><Label name="tip"/></Node>
</Node>)");
    const auto strip = node->FindDescendant("strip")->GetComponent<WorldMsgBlock>();
    EXPECT_FALSE(strip->node()->ActiveSelf()) << "with nothing queued it closes";
    strip->AddMsg("The Yellow Turbans rise in the east.");
    strip->AddMsg("Dong Zhuo enters the capital.");
    EXPECT_FALSE(strip->node()->ActiveSelf()) << "queuing alone does not open it";
    strip->Show();
    EXPECT_TRUE(Pilot::Expect("\"The Yellow Turbans rise in the east.\""));
    EXPECT_TRUE(Pilot::Expect("\"Dong Zhuo enters the capital.\""));
    // Once its queue has run out, the strip closes itself again without a call.
    Pilot::WaitUntil([&] { return !strip->node()->ActiveSelf(); }, "the strip to close");
    // The label was filled from row 1103 by TipsID in the markup alone.
    EXPECT_EQ(node->FindDescendant("tip")->GetComponent<Label>()->Text(),
              "The market caravans arrive within the hour.");
}

}  // namespace
}  // namespace r47
