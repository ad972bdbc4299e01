/*
 * Exercises small display widgets: digit counters, page dots, badges, head cards, sort arrows, a
 * line graph, toggle lists, bars, a countdown, a drop-down and a medallion button. Cases build a
 * widget from markup, whose "#name" attributes tie its fields to child nodes, and then call its
 * methods directly. Where a widget changes over time, the test advances the stage with Pilot
 * before reading texts, active flags, sizes or pixels. Callbacks append to local lists or
 * counters, so both the number and the order of the calls can be compared.
 */
#include "ui/widgets/display_widgets.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/application.h"
#include "engine/widgets/button.h"
#include "tests/support/ui/stage_test.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/panels.h"

namespace r47 {
namespace {

struct Displays : StageTest {};

// Reads the number back from the last character of each sprite's name, so every digit must already
// have a sprite whose name ends in its figure. SpriteChars starts with the lowest digit, hence the
// insertion at the front: 7, 0, 0 becomes "007".
std::string Digits(const Handle<SpriteNumGroup>& group) {
    std::string shown;
    for (const Handle<SpriteNumChar>& digit : group->SpriteChars) {
        shown.insert(shown.begin(), digit->Icon->sprite()->name.back());
    }
    return shown;
}

TEST_F(Displays, SpriteNumbersShowLeadingZerosAndCountUp) {
    const auto group = Build(R"(
        <Node class="SpriteNumGroup" SpriteChars="#a, #b, #c" Speed="100">
          <Image name="a" class="SpriteNumChar" Icon="#" ResPrefix="ui_digit_"/>
          <Image name="b" class="SpriteNumChar" Icon="#" ResPrefix="ui_digit_"/>
          <Image name="c" class="SpriteNumChar" Icon="#" ResPrefix="ui_digit_"/>
        </Node>)")
                           ->GetComponent<SpriteNumGroup>();
    EXPECT_EQ(group->MaxNum(), 999);
    group->Set(7);
    EXPECT_EQ(Digits(group), "007");
    // A number too large for three digits shows as the maximum instead of losing its leading
    // figure.
    group->Set(1234);
    EXPECT_EQ(Digits(group), "999");
    group->Set(0);
    // With the second argument true the number counts up from the current one, so the digits still
    // read 000 right after the call.
    group->Set(100, true);
    EXPECT_EQ(Digits(group), "000");
    Pilot::Wait(3);
    EXPECT_EQ(Digits(group), "100") << group->CurrentNumber;
    Pilot::Wait(5);
    // The running value is a float that approaches its target, so it is compared with a tolerance.
    EXPECT_NEAR(group->CurrentNumber, 100, 0.001);
}

TEST_F(Displays, PageDotsAndCounters) {
    const Handle<Node> dots = Build("<Row class=\"PageNodes\"/>");
    // The first argument is the zero-based page, the second the number of pages.
    dots->GetComponent<PageNodes>()->Refresh(2, 5);
    ASSERT_EQ(dots->ChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dots->Child(i)->GetComponent<PageNodePoint>()->SelectedSymbol->ActiveSelf(),
                  i == 2);
    }
    dots->GetComponent<PageNodes>()->Refresh(0, 3);
    // Counts active dots rather than children, since dots left over from the five pages may stay
    // in the row hidden.
    EXPECT_EQ(dots->Children().Count([](const Ref<Node>& dot) { return dot->ActiveSelf(); }), 3);

    const auto badge =
        Build("<Image class=\"UINewMesssageItem\" numLbl=\"#n\"><Label name=\"n\"/></Image>")
            ->GetComponent<UINewMesssageItem>();
    // Zero hides the whole badge, not just its number.
    badge->SetCount(0);
    EXPECT_FALSE(badge->node()->ActiveSelf());
    badge->SetCount(12);
    EXPECT_TRUE(badge->node()->ActiveSelf());
    EXPECT_EQ(badge->numLbl->Text(), "12");
}

TEST_F(Displays, AHeadCardWithoutAPlaceGoesNowhere) {
    const auto head = Build(R"(
        <Node class="UIHeadItem" NameLbl="#name" PartyLbl="#party" FightLbl="#fight" cord="#cord">
          <Label name="name"/><Label name="party"/><Label name="fight"/><Label name="cord"/>
        </Node>)")
                          ->GetComponent<UIHeadItem>();
    // An empty party reads as unknown by default and as blank when the last argument is false. An
    // empty fight value reads as 0.
    head->SetData("", "Cao Cao", "", "");
    EXPECT_EQ(head->PartyLbl->Text(), "???");
    head->SetData("", "Cao Cao", "", "", false);
    EXPECT_EQ(head->PartyLbl->Text(), "");
    EXPECT_EQ(head->FightLbl->Text(), "0");
    head->SetCord(12, 40);
    EXPECT_EQ(head->cord->Text(), "(12,40)");
    head->SetCord(12, 40, false);
    // The escapes keep the two question marks before the closing bracket from being read as a
    // trigraph, which would turn them into a square bracket.
    EXPECT_EQ(head->cord->Text(), "(\?\?\?)");
}

TEST_F(Displays, SortArrowsLightTheirDirection) {
    const auto arrows = Build(R"(
        <Node class="SortArrowView" IconUpDark="#ud" IconUpLight="#ul" IconDownDark="#dd" IconDownLight="#dl">
          <Image name="ud"/><Image name="ul"/><Image name="dd"/><Image name="dl"/>
        </Node>)")
                            ->GetComponent<SortArrowView>();
    // Lists the flags as up light, up dark, down light, down dark. They are read afresh on each
    // call.
    const auto lit = [&] {
        return List<bool>{arrows->IconUpLight->node()->ActiveSelf(),
                          arrows->IconUpDark->node()->ActiveSelf(),
                          arrows->IconDownLight->node()->ActiveSelf(),
                          arrows->IconDownDark->node()->ActiveSelf()};
    };
    // The second argument puts out both arrows, whatever direction the first one gives.
    arrows->Set(true, true);
    EXPECT_EQ(lit(), (List<bool>{false, true, false, true}));
    // From here one arrow is lit, and in each pair exactly one of the light and dark images is
    // shown.
    arrows->Set(true);
    EXPECT_EQ(lit(), (List<bool>{true, false, false, true}));
    arrows->Set(false);
    EXPECT_EQ(lit(), (List<bool>{false, true, true, false}));
}

TEST_F(Displays, ALineGraphDrawsItsZeroLineAndSegments) {
    const auto graph =
        Build("<RawImage class=\"Draw2DUILine\" bgImage=\"#\" zeroColor=\"#ff0000\"/>")
            ->GetComponent<Draw2DUILine>();
    // The graph needs to run before it has a texture to read.
    Pilot::Step(2);
    const Ref<Texture>& texture = graph->Texture();
    ASSERT_TRUE(texture);
    // The zero line runs through the middle row; five pixels above it the background is still
    // white.
    const int middle = texture->Height() / 2;
    EXPECT_EQ(texture->GetPixel(10, middle), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture->GetPixel(10, middle + 5), (Color{1, 1, 1, 1}));
    graph->colorLine1 = {0, 0, 1, 1};
    // An upright segment at x 40 from y 10 to 60: pixel (40,30) lies on it, while its right-hand
    // neighbour must stay white.
    graph->listPoints = {{40, 10}, {40, 60}};
    Pilot::Step();
    EXPECT_EQ(texture->GetPixel(40, 30), (Color{0, 0, 1, 1}));
    EXPECT_EQ(texture->GetPixel(41, 30), (Color{1, 1, 1, 1}));
}

// A list entry whose answer to Selected() is fixed when it is made; one made with false refuses to
// be selected.
struct Entry : IToggleListData {
    Entry(std::string name, bool accepts) : name(std::move(name)), accepts(accepts) {}
    std::string Name() override { return name; }
    bool Selected() override { return accepts; }
    std::string name;
    bool accepts;
};

TEST_F(Displays, AToggleListSelectsTheEntriesThatAccept) {
    const auto list = Build(R"(
        <Row class="ToggleList" ToggleListItemMod="#mod">
          <Node name="mod" class="ToggleListItem" Name="#label"><Label name="label"/></Node>
        </Row>)")
                          ->GetComponent<ToggleList>();
    // The entries stay in a local list because the match below and SelectItem both refer to them
    // again.
    const List<Ref<IToggleListData>> entries{New<Entry>("Power", true), New<Entry>("Kills", true),
                                             New<Entry>("Locked", false)};
    list->Show(entries).SelectMatch(
        Unowned([&](const Ref<IToggleListData>& data) { return data == entries[1]; }));
    ASSERT_EQ(list->Items.Count(), 3);
    EXPECT_EQ(list->Items[0]->Name->Text(), "Power");
    EXPECT_EQ(
        list->Items.Select([](const Handle<ToggleListItem>& item) { return item->IsSelected(); }),
        (List<bool>{false, true, false}));
    // The refused entry must leave the earlier selection in place, not clear it.
    list->SelectItem(entries[2]);
    EXPECT_TRUE(list->Items[1]->IsSelected());
    // A click goes through the same selection, so choosing the first item releases the second.
    list->Items[0]->OnClick();
    EXPECT_TRUE(list->Items[0]->IsSelected());
    EXPECT_FALSE(list->Items[1]->IsSelected());
}

TEST_F(Displays, BarsFadeAndWrap) {
    const auto bar =
        Build(
            "<Node class=\"ProgressBar\" Content=\"#c\" MaxWidth=\"200\"><Node name=\"c\"/></Node>")
            ->GetComponent<ProgressBar>();
    bar->SetPercent(0.25F);
    // The fade over the remaining 0.75 is still running after 2 seconds and has ended at 2.4,
    // where Percent must be exactly 1.
    bar->FadeToPercent(1);
    Pilot::Wait(2);
    EXPECT_LT(bar->Percent, 1);
    Pilot::Wait(0.4F);
    EXPECT_EQ(bar->Percent, 1);
    // The content's width is the percentage of MaxWidth, so a full bar is 200 wide.
    EXPECT_EQ(bar->Content->Size().x, 200);

    const auto wrap = Build(R"(
        <Node class="AnimationProcessBar" leftMark="#l" rightMark="#r" slideImg="#fill">
          <Node name="l"/><Node name="r" pos="100 0"/><Image name="fill" type="Filled"/>
        </Node>)")
                          ->GetComponent<AnimationProcessBar>();
    wrap->ShowAtOnece(0.5F);
    // The whole part of a value counts full turns. Going from 0.5 to 2.3 passes 1 and 2, so the
    // fill drops back twice and ends at 0.3.
    wrap->Show(2.3F);
    List<float> fills;
    // The frame limit ends the loop even if the bar never reports that it has finished.
    for (int frame = 0; frame < 40 && wrap->IsShowing(); ++frame) {
        Pilot::Step();
        fills.Add(wrap->slideImg->FillAmount());
    }
    EXPECT_NEAR(wrap->thisVal.Value(), 2.3F, 1e-5F);
    EXPECT_NEAR(fills.Last(), 0.3F, 1e-4F);
    int wraps = 0;
    for (int i = 1; i < fills.Count(); ++i) {
        // A fill smaller than the one a frame earlier marks a wrap.
        wraps += fills[i] < fills[i - 1] ? 1 : 0;
    }
    EXPECT_EQ(wraps, 2);
}

TEST_F(Displays, ACountDownRaisesItsEventAndStops) {
    const auto button = Build("<Label class=\"ButtonCountDown\" time=\"2\" btnTextId=\"10573\"/>")
                            ->GetComponent<ButtonCountDown>();
    int raised = 0;
    button->callback.Add(Unowned([&] { ++raised; }));
    EXPECT_EQ(button->countDown->Text(), "Confirm <size=20>(2)</size>");
    Pilot::Wait(2.05F);
    EXPECT_EQ(button->CurTime(), 0);
    // The counter reaches zero before the event is raised; the event follows within the next
    // second.
    EXPECT_EQ(raised, 0);
    Pilot::Wait(1);
    EXPECT_EQ(raised, 1);
    Pilot::Wait(3);
    // Three more seconds pass to show that the event is not repeated.
    EXPECT_EQ(raised, 1);
}

TEST_F(Displays, ADropDownShowsItsLabelsAndReportsATap) {
    const auto drop = Build(R"(
        <Column class="SlidDownUi" MainLable="#head" ItemMod="#mod" Body="#body">
          <Label name="head"/>
          <Column name="body">
            <Node name="mod" class="SlidDownUiItem" Name="#label"><Label name="label"/></Node>
          </Column>
        </Column>)")
                          ->GetComponent<SlidDownUi>();
    List<int> tapped;
    List<bool> opened;
    drop->OnOpenInvoke = Unowned([&](bool open, const Handle<SlidDownUi>&) { opened.Add(open); });
    // The arguments are the labels, the tap callback, the chosen index and whether the list starts
    // open. Index 1 puts "Shu" in the head.
    drop->Show({"Wei", "Shu", "Wu"}, Unowned([&](int index) { tapped.Add(index); }), 1, false);
    ASSERT_EQ(drop->Items.Count(), 3);
    EXPECT_EQ(drop->MainLable->Text(), "Shu");
    EXPECT_TRUE(drop->Items[1]->IsSelected);
    EXPECT_FALSE(drop->Body->ActiveSelf());
    // A copy, because the next Show changes drop->Items.
    const List<Handle<SlidDownUiItem>> first = drop->Items;
    drop->Show({"Han", "Jin"}, Unowned([&](int index) { tapped.Add(index); }), -1, true);
    EXPECT_TRUE(drop->Items.Contains(first[0]) || drop->Items.Contains(first[2]));
    // The template and the three items from the first Show make four: showing two entries creates
    // no new item and keeps the spare one for reuse.
    EXPECT_EQ(drop->node()->GetComponentsInChildren<SlidDownUiItem>(Search::All).Count(), 4);
    drop->Show({"Wei", "Shu", "Wu"}, Unowned([&](int index) { tapped.Add(index); }), 0, true);
    // A tap selects the item, copies its label to the head, reports its index and closes the list.
    drop->Items[2]->OnClicked();
    EXPECT_EQ(drop->MainLable->Text(), "Wu");
    EXPECT_TRUE(drop->Items[2]->IsSelected);
    EXPECT_FALSE(drop->Items[0]->IsSelected);
    EXPECT_EQ(tapped, List<int>{2});
    // One report for each of the three Show calls, then one for the closing tap.
    EXPECT_EQ(opened, (List<bool>{false, true, true, false}));
}

// A round button's name hangs on a plate below its disc: a tap on the plate, where it lies beyond
// the disc, presses the button as a tap on the disc does; beside the plate, nothing does.
TEST_F(Displays, AMedallionAnswersATapOnItsNamePlateAsOnItsDisc) {
    const Handle<Node> medallion =
        Build(R"(<Medallion icon="ui_icon_swords" text="Leave" nameWidth="90" pos="0 0"/>)");
    int pressed = 0;
    medallion->GetComponent<Button>()->onClick.Add(Unowned([&pressed] { ++pressed; }));
    // Layout has to settle before the rectangles are read.
    Pilot::Step(2);
    const Rect disc = Canvases::ScreenRect(medallion);
    const Rect plate = Canvases::ScreenRect(medallion->FindDescendant("plate"));
    // Screen y grows upwards, so the lower edge has the smaller y. The tap point below relies on
    // this.
    ASSERT_LT(plate.y, disc.y) << "the plate reaches below the disc";
    // Turns a pixel position into the "@x,y" form that Pilot::Tap takes, as fractions of the
    // screen.
    const auto at = [](Vector2 point) {
        const Vector2 fraction = point / Vector2(Screen::Size());
        return Format("@{0},{1}", fraction.x, fraction.y);
    };
    // Halfway between the lower edges of plate and disc, so on the plate but outside the disc.
    const Vector2 underDisc{plate.Center().x, (plate.y + disc.y) / 2};
    Pilot::Tap(at(underDisc));
    EXPECT_EQ(pressed, 1) << "the plate below the disc";
    Pilot::Tap(at(disc.Center()));
    EXPECT_EQ(pressed, 2) << "the disc";
    // Six pixels past the plate's right edge, at the height that worked before.
    Pilot::Tap(at({plate.x + plate.width + 6, underDisc.y}));
    EXPECT_EQ(pressed, 2) << "beside the plate";
}

}  // namespace
}  // namespace r47
