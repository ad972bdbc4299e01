/*
 * Checks the texts of the interface, from documents rendered as columns of labels and pictures to
 * help panels, a purchase window, letter effects, bars and counting numbers. Most tests build a
 * small node or open a window, feed it data and read the result back from its labels, meshes or
 * fill amounts. Shown collects the label texts below a node, which is how documents and panels are
 * compared with what was put in.
 */
#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/text/text_layout.h"
#include "tests/support/ui/stage_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_effects.h"
#include "ui/text/xml_text_renderer.h"
#include "ui/utils/game_facts.h"
#include "ui/widgets/help_panels.h"

namespace r47 {
namespace {

// Finishes without waiting and stands for the server's reply to a purchase.
Task<bool> Answer(bool succeeds) { co_return succeeds; }

struct Texts : StageTest {
    Handle<Node> parent = Build("<Node size=\"600 400\"/>");

    // Turns no-break spaces back into plain ones, since the renderer may put them in place of
    // blanks, and the expected texts are written with ordinary blanks.
    List<std::string> Shown(const Handle<Node>& root) {
        return root->GetComponentsInChildren<Label>().Select(
            [](const Handle<Label>& label) { return Replace(label->Text(), "\u00A0", " "); });
    }
};

TEST_F(Texts, ADocumentBecomesAColumnOfTextsAndPictures) {
    // The apostrophe inside the single-quoted value does not end it and comes out as a backquote.
    // The "video" node is of no known kind and adds no child, so two children remain.
    const Handle<Node> root = XmlTextUIReanderer::Render(
        R"(<xml><node type="text" textValue='It's late' color="1 0.5 0 1" fontSize="24" )"
        R"(marginTop="3"/><node type="img" src="ui_hall" width="80" height="60"/>)"
        R"(<node type="video"/></xml>)",
        parent, 500);
    ASSERT_EQ(root->Parent(), parent);
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(Shown(root), List<std::string>{"It`s late"});
    const Handle<Label> text = root->Child(0)->GetComponent<Label>();
    EXPECT_EQ(text->color(), (Color{1, 0.5F, 0, 1}));
    EXPECT_EQ(text->FontSize(), 24);
    EXPECT_EQ(root->Child(1)->name, "node_img_0");
    EXPECT_EQ(root->Child(1)->Size(), Vector2(80, 60));

    TestLog::ExpectError("这个问好的颜色配置错误了");
    // A colour with commas is not accepted, unlike the one with blanks above. The call logs an
    // error and returns the grey fallback.
    EXPECT_EQ(XmlTextUIReanderer::String2Color("1,0.5,0"),
              (Color{193 / 255.0F, 195 / 255.0F, 195 / 255.0F, 1}));

    TestLog::ExpectError("");
    // A document that cannot be parsed still gives a root, only an empty one, so the caller gets a
    // node either way.
    EXPECT_EQ(XmlTextUIReanderer::Render("<xml><node", parent, 500)->ChildCount(), 0);

    const int before = parent->ChildCount();
    // The second text lacks marginTop, the only attribute in which it differs from the first, and
    // the render throws after the first text was read.
    EXPECT_THROW(XmlTextUIReanderer::Render(
                     "<xml><node type='text' textValue='a' marginTop='1'/><node type='text' "
                     "textValue='b'/></xml>",
                     parent, 500),
                 FormatError);
    // The count is compared after a step; nothing half built may remain under the parent.
    Pilot::Step();
    EXPECT_EQ(parent->ChildCount(), before);
}

// A text of words wraps at its blanks; Chinese wraps anywhere, but never at a blank.
TEST_F(Texts, ADocumentWrapsWordsAtTheirBlanks) {
    const std::string words =
        "A march that meets a stronger army turns back, and its wounded go to the hospital of "
        "your city.";
    const Handle<Node> root = XmlTextUIReanderer::Render(
        Format("<xml><node type='text' marginTop='0' textValue='{0}'/><node type='text' "
               "marginTop='0' textValue='天下大势 分久必合'/></xml>",
               words),
        parent, 260);
    const TextLayout& layout = root->Child(0)->GetComponent<Label>()->Arranged();
    ASSERT_GT(layout.Lines().Count(), 2);
    // Starts at the second line, since the first has no character before it. The character just
    // before each later line must be a blank, which proves that no word was split.
    for (int i = 1; i < layout.Lines().Count(); ++i) {
        const int start = layout.Lines()[i].start;
        EXPECT_EQ(layout.Characters()[start - 1].code, U' ') << start;
    }
    // The blank became a no-break space, so a line cannot break there.
    EXPECT_EQ(root->Child(1)->GetComponent<Label>()->Text(), "天下大势\u00A0分久必合");
}

TEST_F(Texts, APanelShowsAnyTextAsItStands) {
    const auto panel = UIManager::Instance().OpenWindow<TipPanelWindow>(PopUp);
    const std::string text = "Lü Bu's \"Red Hare\" <b>&</b> 'Fang Tian' halberd";
    // The text holds quotes, an ampersand and tags, all of which mean something in a document;
    // RenderText has to show them as plain characters.
    panel->RenderText(text, "Stables");
    EXPECT_EQ(Shown(panel->XmlNodeRoot()), List<std::string>{text});
    EXPECT_EQ(panel->TittleText->Text(), "Stables");
    const Handle<Node> first = panel->XmlNodeRoot();
    // A document without a title falls back to "Tips". The earlier root is gone at once, so the
    // handle to it turns empty.
    panel->RenderXml("<xml/>");
    EXPECT_EQ(panel->TittleText->Text(), "Tips");
    EXPECT_FALSE(first);
}

TEST_F(Texts, HelpComesFromTheButtonOrItsTipRow) {
    const Handle<Node> button = Build("<Node class=\"HelpButton\"/>");
    const auto help = button->GetComponent<HelpButton>();
    help->type = HelpButton::HelpButonTexType::Text;
    help->OnButtonClick();
    // The panel is already open from the button's click; opening it again gives access to the
    // window with the button's text in it.
    const auto panel = UIManager::Instance().OpenWindow<TipPanelWindow>(PopUp);
    EXPECT_EQ(Shown(panel->XmlNodeRoot())[0], "How it works");
    EXPECT_EQ(panel->TittleText->Text(), "Tips");

    help->type = HelpButton::HelpButonTexType::TipMsgid;
    // The tip row supplies the text and TittleId the title, in place of the button's own text and
    // the default "Tips".
    help->TipMssgId = 20022;
    help->TittleId = 12843;
    help->OnButtonClick();
    EXPECT_EQ(Shown(panel->XmlNodeRoot())[0], "On the march");
    EXPECT_EQ(panel->TittleText->Text(), "Uses");
    // With the console's language debugging on, the tip's document still reads whole; the title,
    // a text, shows its id.
    LanguageManager::debugMod() = true;
    help->OnButtonClick();
    EXPECT_EQ(Shown(panel->XmlNodeRoot())[0], "On the march");
    EXPECT_EQ(panel->TittleText->Text(), "<color=#ff0000><size=12>12843</size></color>Uses");
    // The flag is shared by the whole program, so it is put back by hand to keep it from changing
    // the texts of later tests.
    LanguageManager::debugMod() = false;

    const Handle<Node> shown = Build("<Node active=\"false\"/>");
    help->type = HelpButton::HelpButonTexType::GameObject;
    help->helpObject = shown;
    // The panel is closed first, so that a window count of 0 shows that this type opens none and
    // only activates the node.
    panel->FinishWindow();
    help->OnButtonClick();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(UIManager::Instance().WindowCount(), 0);
}

TEST_F(Texts, BuyingStopsWhenNothingMayBeBought) {
    // The player holds 40 of whatever is asked for, and a purchase does not lower this.
    facts::bagCount.Answer(Unowned([](int) { return 40; }));
    bool succeeds = true;
    const auto window = UIManager::Instance().OpenWindow<BuyTimesWindow>(PopUp);
    // Captures succeeds by reference, so the same callback can first fail and later succeed.
    const BuyTimesWindow::Buy buy = Unowned([&](int count) {
        EXPECT_EQ(count, 1);
        return Answer(succeeds);
    });
    // A greyed button is recognised by its graphic no longer taking taps.
    const auto greyed = [&] { return !window->data.buyBtn->graphic->raycastTarget; };
    // The first number is how many purchases are left; with 0 the button is grey although the
    // price of 20 could be paid from 40.
    window->ShowData("Raids", 0, 5, 1, 5, 10, 20, buy, nullptr);
    EXPECT_TRUE(greyed());
    window->ShowData("Raids", 1, 5, 1, 5, 10, 20, buy, nullptr);
    EXPECT_FALSE(greyed());
    EXPECT_EQ(window->data.buyCostNum->Text(), "40/<color=#67D940FF>20</color>");

    succeeds = false;
    // A failed purchase must leave the numbers as they were, at 1/5.
    Pilot::Await(window->BuyBtn());
    EXPECT_EQ(window->data.currentTime->Text(), "1/5");
    succeeds = true;
    Pilot::Await(window->BuyBtn());
    EXPECT_EQ(window->data.currentTime->Text(), "2/5");
    EXPECT_EQ(window->data.buyTime->Text(), "0");
    // The last purchase is used up. The price is still covered, so the count of 0 is what greys
    // the button.
    EXPECT_TRUE(greyed());

    // The opposite case: 3 purchases are left, but 50 is more than the 40 held.
    window->ShowData("Raids", 3, 5, 1, 5, 10, 50, buy, nullptr);
    EXPECT_TRUE(greyed());
}

// With a spacing of 2, centred "abcd" moves by -3, -1, 1 and 3, so its middle stays put. Aligned
// right, the last letter of each line stays, and aligned left, the first.
TEST_F(Texts, LettersSpreadAroundTheirAlignment) {
    for (const auto& [alignment, text, shifts] :
         List<std::tuple<std::string, std::string, List<float>>>{
             {"MiddleCenter", "abcd", {-3, -1, 1, 3}},
             {"MiddleRight", "ab\nxyz", {-2, 0, 0, -4, -2, 0}},
             {"MiddleLeft", "abc", {0, 2, 4}}}) {
        // The line break is written as a character reference, because XML turns a raw one inside
        // an attribute into a blank.
        const Handle<Label> label =
            Build(Format("<Label text=\"{0}\" alignment=\"{1}\" size=\"300 100\"/>",
                         Replace(text, "\n", "&#10;"), alignment))
                ->GetComponent<Label>();
        // Taken as a value before the effect is added, to be compared with the mesh afterwards.
        const List<GraphicVertex> plain = label->CurrentMesh().vertices;
        label->node()->AddComponent<TextSpacing>()->SetSpacing(2);
        const List<GraphicVertex>& spaced = label->CurrentMesh().vertices;
        for (int k = 0; k < shifts.Count(); ++k) {
            // Each character has four vertices, so 4 * k is the first corner of character k. The
            // line break counts as one too: in "ab\nxyz" it is character 2, with a shift of 0.
            EXPECT_NEAR(spaced[4 * k].position.x - plain[4 * k].position.x, shifts[k], 1e-4F)
                << alignment << " " << k;
        }
    }
}

TEST_F(Texts, AGradientHasItsMiddleWhereItIsTold) {
    const Handle<Node> node = Build("<Graphic size=\"100 100\"/>");
    const auto gradient = node->AddComponent<UITextGradientEffect>();
    gradient->center = 0.25F;
    // At its center the gradient has the middle colour, here at a quarter of the height and not at
    // half.
    const Color middle = gradient->CenterColor(0.25F);
    EXPECT_NEAR(middle.r, 128 / 255.0F, 1e-4F);
    EXPECT_EQ(gradient->CenterColor(0), gradient->bottomColor);
    EXPECT_EQ(gradient->CenterColor(1), gradient->topColor);
    // A plain graphic has vertices only at its edges, so each has one of the end colours; y is
    // positive for the upper ones.
    for (const GraphicVertex& vertex : node->GetComponent<Graphic>()->CurrentMesh().vertices) {
        EXPECT_EQ(vertex.color, vertex.position.y > 0 ? gradient->topColor : gradient->bottomColor);
    }
}

TEST_F(Texts, CountsAndBars) {
    const Handle<Node> node = Build(R"(
        <Node class="UITextSlider" sliderTxt="#num" slider="#bar">
          <Label name="num"/><Image name="bar" type="Filled"/>
        </Node>)");
    const auto bar = node->GetComponent<UITextSlider>();
    bar->SetData(30, 20);
    EXPECT_EQ(bar->sliderTxt->Text(), "30/20");
    // 30 of 20 would be 1.5, so the fill is held at 1 while the text keeps the true numbers.
    EXPECT_EQ(bar->slider->FillAmount(), 1);
    bar->SetData(0, 20);
    EXPECT_EQ(bar->slider->FillAmount(), 0);
    // A maximum of 0 must give an empty bar and not the result of a division by zero.
    bar->SetData(0, 0);
    EXPECT_EQ(bar->slider->FillAmount(), 0);

    const auto number =
        Build("<Label class=\"AnimatableText\" text=\"#\"/>")->GetComponent<AnimatableText>();
    number->SetNum(0);
    EXPECT_EQ(number->text->Text(), "0");
    // With false the number is set without counting up, which makes 500 the start of the next
    // count.
    number->SetNum(500, false);
    EXPECT_EQ(number->text->Text(), "500");
    number->SetNum(1000, true, Unowned([](int n) { return Format("{0} men", n); }));
    EXPECT_TRUE(number->IsShowing());
    Pilot::Wait(0.25F);
    // The formatter also applies while the number runs, so the figure is cut off before " men". A
    // quarter of a second in, it has left 500.
    EXPECT_GT(ParseInt(Split(number->text->Text(), ' ')[0]), 500);
    Pilot::Wait(0.5F);
    EXPECT_EQ(number->text->Text(), "1000 men");
    // The value reached is kept as the start for the next change.
    EXPECT_EQ(number->oldValue, 1000);
}

}  // namespace
}  // namespace r47
