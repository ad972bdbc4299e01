#include "game/main_city/windows/main_city_btn_fold.h"

#include "engine/widgets/button.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// An opener with two buttons of its own folded away, beside a button that stands alone.
struct MainCityBtnFoldTest : StageTest {
    MainCityBtnFoldTest() {
        room = Build(R"(
<Node anchor="fill">
  <Node class="MainCityBtnColumns" anchor="right fill-y" width="316" cellSize="100 100"
        gap="8 4" maxColumns="3">
    <Button name="alone" add="HubEntry" size="76" text="Alone"/>
    <MainCityBtnFold name="fold" text="More">
      <Button name="first" add="HubEntry" size="76" text="First">
        <Badge name="news" active="false"/>
      </Button>
      <Button name="second" add="HubEntry" size="76" text="Second"/>
    </MainCityBtnFold>
  </Node>
  <Button name="city" anchor="bottom left" size="200" text="City"/>
</Node>)");
        fold = room->FindDescendant("fold")->GetComponent<MainCityBtnFold>();
        Pilot::Step();
    }

    Handle<Node> Find(std::string_view name) const { return room->FindDescendant(name); }

    Handle<Node> room;
    Handle<MainCityBtnFold> fold;
};

TEST_F(MainCityBtnFoldTest, ShowsItsButtonsOnATapAndFoldsThemOnATapElsewhere) {
    EXPECT_TRUE(Pilot::Expect("alone"));
    EXPECT_FALSE(Find("first")->ActiveInHierarchy());
    Pilot::Tap("fold/opener");
    Pilot::Step();
    EXPECT_TRUE(fold->IsOpen());
    EXPECT_TRUE(Find("first")->ActiveInHierarchy());
    EXPECT_TRUE(Find("second")->ActiveInHierarchy());
    // The opener folds what it opened.
    Pilot::Tap("fold/opener");
    Pilot::Step();
    EXPECT_FALSE(fold->IsOpen());
    Pilot::Tap("fold/opener");
    Pilot::Step();
    Pilot::Tap("city");
    Pilot::Step(2);
    EXPECT_FALSE(fold->IsOpen());
    // A tap on a button of the panel is the button's, and folds the panel after it.
    Pilot::Tap("fold/opener");
    Pilot::Step();
    Pilot::Tap("second");
    Pilot::Step(2);
    EXPECT_FALSE(fold->IsOpen());
}

TEST_F(MainCityBtnFoldTest, AButtonOfThePanelHeldBeforeItIsLetGoIsClickedAndThePanelFoldsAfter) {
    int clicks = 0;
    Find("second")->GetComponent<Button>()->onClick.Add(Unowned([&] { ++clicks; }));
    // A finger stays down for a tenth of a second or more, many frames; the pilot's tap lets go in
    // the next frame.
    for (const float held : {0.0F, 0.25F}) {
        clicks = 0;
        Pilot::Tap("fold/opener");
        Pilot::Step();
        Pilot::Hold("second", held);
        EXPECT_EQ(clicks, 1) << "held " << held << " s";
        Pilot::Step();
        EXPECT_FALSE(fold->IsOpen()) << "held " << held << " s";
    }
}

TEST_F(MainCityBtnFoldTest, StandsInTheColumnOnlyWhileAButtonOfItsGroupShows) {
    const Handle<Node> opener = Find("opener");
    for (const auto& [first, second, shown] : List<std::tuple<bool, bool, bool>>{
             {true, false, true}, {false, false, false}, {false, true, true}}) {
        Find("first")->SetActive(first);
        Find("second")->SetActive(second);
        Pilot::Step(2);
        EXPECT_EQ(opener->ActiveSelf(), shown) << first << second;
    }
    // A folded group that has nothing to show leaves no cell in the column: the button after the
    // fold's place would take it, and the opener folds its panel.
    Pilot::Tap("fold/opener");
    Pilot::Step();
    Find("second")->SetActive(false);
    Pilot::Step(2);
    EXPECT_FALSE(opener->ActiveSelf());
    EXPECT_FALSE(fold->IsOpen());
}

TEST_F(MainCityBtnFoldTest, TheOpenerShowsABadgeWhileAFoldedButtonShowsOne) {
    const Handle<Node> badge = Find("news");
    EXPECT_FALSE(Find("foldBadge")->ActiveSelf());
    badge->SetActive(true);
    Pilot::Step();
    EXPECT_TRUE(Find("foldBadge")->ActiveSelf());
    // A hidden button's badge is not news.
    Find("first")->SetActive(false);
    Pilot::Step();
    EXPECT_FALSE(Find("foldBadge")->ActiveSelf());
}

}  // namespace
}  // namespace r47
