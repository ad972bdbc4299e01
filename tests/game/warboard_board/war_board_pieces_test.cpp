// The board's pieces on their own: the camera's glide, a path's pieces, a cell's presses, a buff's
// description, a report's sentence, and the effects and numbers that come and go.
#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "devtools/drive/pilot.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/warboard/board/war_board_items.h"
#include "game/warboard/board/war_effects.h"
#include "game/warboard/board/war_pop_window.h"
#include "game/warboard/board/war_terrain_item.h"
#include "game/warboard/war_map_data.h"
#include "net/wire/warboard.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using WarBoardPieces = StageTest;

Ref<WarTerrain> Cell(int x, int y) { return Share(WarTerrain{.x = x, .y = y, .TerrainType = 3}); }

// A content of that size in a view of that size, at scale 1, with a mark at a point of the
// content.
struct Scrolled {
    Handle<WarCameraManager> camera;
    Handle<Node> mark;
};

// The mark is anchored to the content's lower left corner, so its position counts right and up
// from there. The content hangs from the view's upper left corner: at first a view of 1000 by 800
// over 2000 by 1600 has its middle at (500, 1200) of the content.
Scrolled Scroll(Vector2 content, Vector2 view, Vector2 mark) {
    const Handle<Node> root = StageTest::Build(Format(
        R"(<ScrollView name="scroll" class="WarCameraManager" size="{0} {1}" horizontal="true"
             vertical="true" movement="Clamped" ScrollView.content="#map" scrollRect="#"
             viewPointTransform="#view" contentTransform="#map">
             <Node name="view" anchor="fill">
               <Node name="map" anchor="top left" pivot="0 1" size="{2} {3}">
                 <Node name="mark" anchor="bottom left" size="10" pos="{4} {5}"/>
               </Node>
             </Node>
           </ScrollView>)",
        view.x, view.y, content.x, content.y, mark.x, mark.y));
    Pilot::Step();
    return {root->GetComponent<WarCameraManager>(), root->FindDescendant("mark")};
}

TEST_F(WarBoardPieces, TheCameraGlidesInProportionToTheRangeAndStopsAtTheEdges) {
    // 2000 by 1600 in 1000 by 800: a range of 1000 by 800, whose diagonal takes 0.3 seconds. The
    // mark lies 500 right of the view's middle and 300 below it.
    const Scrolled board = Scroll({2000, 1600}, {1000, 800}, {1000, 900});
    const WarCameraManager::Glide glide = board.camera->PlanCentre(board.mark);
    // The share of the range's diagonal that the glide covers, times 0.3 seconds: about 583 of
    // 1281, so some 0.137 seconds.
    EXPECT_NEAR(glide.duration, std::hypot(500.0F, 300.0F) / std::hypot(1000.0F, 800.0F) * 0.3F,
                1e-4F);
    board.camera->CenterToSelected(board.mark, true, true);
    // Longer than the 0.3 seconds that a glide over the whole diagonal takes, so the camera has
    // come to rest.
    Pilot::Wait(0.4F);
    // A new plan from where the camera stopped measures what distance is left; a duration of 0
    // means that the mark is in the middle.
    const WarCameraManager::Glide again = board.camera->PlanCentre(board.mark);
    EXPECT_NEAR(again.duration, 0, 1e-4F);
    // A mark in a corner brings the content only to its edge.
    const Scrolled corner = Scroll({2000, 1600}, {1000, 800}, {0, 0});
    corner.camera->CenterToSelected(corner.mark, true, true);
    Pilot::Wait(0.4F);
    // Seen from the view's middle, a mark in the lower left corner ends near (-500, -400), because
    // the clamped content can go no further. Centred, it would be near (0, 0).
    const Vector3 at =
        corner.camera->viewPointTransform->InverseTransformPoint(corner.mark->Position());
    EXPECT_LT(at.x, -400);
    EXPECT_LT(at.y, -300);
}

TEST_F(WarBoardPieces, ACameraOverAContentNoLargerThanItsViewJumpsAndKeepsItsNumbers) {
    // The last scrolls along y alone.
    for (const Vector2& content : {Vector2(1000, 800), Vector2(600, 500), Vector2(1000, 1600)}) {
        // The three contents give a range of 0 on both axes, a negative one on both, and 0 by 800.
        // Dividing an offset by a range of 0 would give infinity or no number at all, which would
        // then spread to the content's position.
        const Scrolled board = Scroll(content, {1000, 800}, {100, 100});
        const WarCameraManager::Glide glide = board.camera->PlanCentre(board.mark);
        EXPECT_TRUE(std::isfinite(glide.end.x) && std::isfinite(glide.end.y)) << content.x;
        EXPECT_TRUE(std::isfinite(glide.duration)) << content.x;
        // The content 1600 high is left out, since its range of 800 along y leaves room for a real
        // glide.
        if (content.y <= 800) {
            EXPECT_EQ(glide.duration, 0) << content.x << " " << content.y;
        }
        board.camera->CenterOnItem(board.mark);
        Pilot::Wait(3.1F);
        const Vector2 at = board.camera->scrollRect->NormalizedPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << content.x;
    }
}

TEST_F(WarBoardPieces, APathsPiecesMarkItsStartItsBendsAndItsHead) {
    // Each case gets a piece of its own, so no scale or hidden part is left over from the case
    // before.
    const auto line = [] { return Build("<WarLineItem/>")->GetComponent<WarLineItem>(); };
    // One cell alone: a joint whose segments keep their own way.
    const Handle<WarLineItem> alone = line();
    alone->ShowData(nullptr, Cell(50, 50), nullptr);
    EXPECT_EQ(alone->type, WarLineItem::LineType::Cross);
    EXPECT_EQ(alone->line_1->LocalScale(), Vector3(1, 1, 1));
    // Along x: the previous cell to the left, the next to the right.
    const Handle<WarLineItem> middle = line();
    middle->ShowData(Cell(49, 50), Cell(50, 50), Cell(51, 50));
    EXPECT_EQ(middle->fromForward, GodsWarForward::Left);
    EXPECT_EQ(middle->toForward, GodsWarForward::Right);
    // Each segment is mirrored to point at its neighbour: line_1 toward the cell the path comes
    // from, here flipped in y for the left, and line_2 toward the next one, flipped in x for the
    // right.
    EXPECT_EQ(middle->line_1->LocalScale(), Vector3(1, -1, 1));
    EXPECT_EQ(middle->line_2->LocalScale(), Vector3(-1, 1, 1));
    EXPECT_TRUE(middle->middleObj->ActiveSelf());
    EXPECT_FALSE(middle->arrowObj->ActiveSelf());
    // Two cells along y: a start, and a head turned back toward it.
    const Handle<WarLineItem> start = line();
    start->ShowData(nullptr, Cell(50, 50), Cell(50, 51));
    EXPECT_EQ(start->type, WarLineItem::LineType::Start);
    EXPECT_TRUE(start->startObj->ActiveSelf());
    const Handle<WarLineItem> head = line();
    head->ShowData(Cell(50, 50), Cell(50, 51), nullptr);
    EXPECT_EQ(head->type, WarLineItem::LineType::End);
    // The direction is that of the previous cell as seen from this one: from (50, 51) back to (50,
    // 50) y falls by one, hence Down, although the march itself goes up.
    EXPECT_EQ(head->fromForward, GodsWarForward::Down);
    EXPECT_TRUE(head->arrowObj->ActiveSelf());
    // A head has no next cell, so the segment that would lead to it is hidden.
    EXPECT_FALSE(head->line_2->ActiveSelf());
    // Positions count from cell (50, 50), and one step along y moves a piece 80 right and 40 up.
    EXPECT_EQ(head->node()->LocalPosition(), Vector3(80, 40, 0));
}

TEST_F(WarBoardPieces, ACellClicksOnAShortPressAndRaisesALongPressOnceWithoutAClick) {
    const Handle<WarTerrainPointHandler> press =
        Build("<Node class=\"WarTerrainPointHandler\" size=\"10\"/>")
            ->GetComponent<WarTerrainPointHandler>();
    List<std::string> heard;
    const Ref<Object> owner = New<Object>();
    press->OnClick.Add(owner.Get(), [&heard] { heard.Add("click"); });
    press->OnPressDown.Add(owner.Get(), [&heard] { heard.Add("down"); });
    press->OnPressUp.Add(owner.Get(), [&heard] { heard.Add("up"); });
    press->OnPointerDown({});
    // Short of the time that makes a long press; the full second further down is beyond it.
    Pilot::Wait(0.3F);
    press->OnPointerUp({});
    press->OnPointerClick({});
    EXPECT_EQ(heard, (List<std::string>{"click"}));
    heard.Clear();
    press->OnPointerDown({});
    Pilot::Wait(1);
    // Leaving the cell and lifting the finger both end the press, yet "up" may be heard only once.
    // The click that follows the release is swallowed, because the press has already counted as a
    // long one.
    press->OnPointerExit({});
    press->OnPointerUp({});
    press->OnPointerClick({});
    EXPECT_EQ(heard, (List<std::string>{"down", "up"}));
}

TEST_F(WarBoardPieces, ACellWithoutRepeatSwitchesOffOnASecondTapAndOnAgainOnAThird) {
    const Handle<Node> board = Build(
        "<Node class=\"WarTerrainToggleGroup\"><Node name=\"a\" class=\"WarTerrainBase\" "
        "add=\"WarTerrainPointHandler\"/></Node>");
    const Handle<WarTerrainToggleGroup> group = board->GetComponent<WarTerrainToggleGroup>();
    const Handle<WarTerrainBase> cell = board->FindDescendant("a")->GetComponent<WarTerrainBase>();
    cell->group = group;
    List<bool> states;
    for (int tap = 0; tap < 3; ++tap) {
        cell->OnClick();
        states.Add(cell->isOn());
    }
    EXPECT_EQ(states, (List<bool>{true, false, true}));
    // The third tap left the cell on. With repeats allowed a further tap keeps it on, where
    // without them it would switch it off.
    group->AllowRepeatClick = true;
    cell->OnClick();
    EXPECT_TRUE(cell->isOn());
}

TEST_F(WarBoardPieces, ABuffsDescriptionTakesItsAmountWithASignAndNoneForNothing) {
    // 243401 is the war cry's plain description, 243411 the one with its amount.
    const std::string plain = LanguageManager::ToLanguage(243401);
    const std::string withAmount = LanguageManager::ToLanguage(243411);
    // Without a place for the amount in this text, the filled and unfilled forms would be equal
    // and the checks below would prove nothing.
    ASSERT_NE(withAmount.find('{'), std::string::npos);
    EXPECT_EQ(WarPopWindow::Describe(243401, 243411, 0), plain);
    // The plus is added for a positive amount, while a negative one brings its own minus. An
    // amount of 0 takes the plain text instead.
    EXPECT_EQ(WarPopWindow::Describe(243401, 243411, 3), Format(withAmount, "+3"));
    EXPECT_EQ(WarPopWindow::Describe(243401, 243411, -2), Format(withAmount, "-2"));
    // A description without a place for the amount is never filled.
    EXPECT_EQ(WarPopWindow::Describe(243401, 243401, 5), plain);
}

TEST_F(WarBoardPieces, AReportsSentenceLeavesEmptyWhatTheServerDidNotSend) {
    // A template with one place, "Round {0}", and a report that fills none or more.
    TabtoyLoader::Config().TipMsg.Add(Share(TipMsgDefine{.id = 990001, .contentId = 11575}));
    // The lookups are built from the tables here, so the row has to be added first.
    TabtoyLoaderExtension::Bake();
    EXPECT_EQ(WarReportListItem::Sentence(wire::GodsWarRepot{.id = 990001}),
              Format(LanguageManager::ToLanguage(11575), ""));
    // The template has one place, so "4" fills it and the surplus "x" is dropped.
    EXPECT_EQ(WarReportListItem::Sentence(wire::GodsWarRepot{.id = 990001, .parm = {"4", "x"}}),
              Format(LanguageManager::ToLanguage(11575), "4"));
    // No row: nothing to say.
    EXPECT_EQ(WarReportListItem::Sentence(wire::GodsWarRepot{.id = 990002, .parm = {"a"}}), "");
}

TEST_F(WarBoardPieces, AnEffectGoesAfterItsTimeOrAtOnceWithAllAndANumberGoesBackByItself) {
    const Handle<Node> board = Build(
        "<Node><Node name=\"fx\" class=\"WarEffectManager\" parent=\"#\"/>"
        "<Node name=\"nums\" class=\"WarDamageManager\" parent=\"#\"/></Node>");
    const Handle<WarEffectManager> effects =
        board->FindDescendant("fx")->GetComponent<WarEffectManager>();
    // No type, or a number outside the known ones, gives an empty handle, and nothing joins the
    // list of effects.
    EXPECT_FALSE(effects->CreateEffect(WarEffectType::None, {}, 1));
    EXPECT_FALSE(effects->CreateEffect(static_cast<WarEffectType>(7), {}, 1));
    // A time of 0 sets no end: this effect stays until ReleaseAll, while the one below goes after
    // its second.
    const Handle<Node> clash = effects->CreateEffect(WarEffectType::Attack, {}, 0);
    const Handle<Node> death = effects->CreateEffect(WarEffectType::Die, {}, 1);
    ASSERT_TRUE(clash && death);
    EXPECT_EQ(effects->effects.Count(), 2);
    Pilot::Wait(1.1F);
    EXPECT_EQ(effects->effects, (List<Handle<Node>>{clash}));
    effects->CreateEffect(WarEffectType::AddHp, {}, 1);
    effects->ReleaseAll();
    EXPECT_TRUE(effects->effects.IsEmpty());
    // The healing effect was released before its second was up. Waiting past that moment lets a
    // timer still pending for it run out while the board stands.
    Pilot::Wait(1.1F);

    const Handle<WarDamageManager> numbers =
        board->FindDescendant("nums")->GetComponent<WarDamageManager>();
    numbers->ShowData(-500, {10, 30, 0}, true, false);
    numbers->ShowData(500, {10, 30, 0}, false, true);
    List<Handle<WarRaiseNumber>> raised =
        board->FindDescendant("nums")->GetComponentsInChildren<WarRaiseNumber>();
    ASSERT_EQ(raised.Count(), 2);
    EXPECT_EQ(raised[0]->text->Text(), "-500");
    // Alpha is set to 1 on both sides, so that only the hue is compared and a fade does not
    // matter.
    EXPECT_EQ(raised[0]->text->color().WithAlpha(1), ColorUtils::DAMAGE.WithAlpha(1));
    EXPECT_EQ(raised[1]->text->Text(), "+500");
    EXPECT_EQ(raised[1]->text->color().WithAlpha(1), ColorUtils::HEAL_MY.WithAlpha(1));
    Pilot::Wait(0.5F);
    // Half a second on, the number's own node still stands at the point it was given.
    EXPECT_EQ(raised[0]->node()->LocalPosition(), Vector3(10, 30, 0));
    Pilot::Wait(1);
    // After 1.5 seconds in all both numbers have left the manager's node, though nothing here
    // released them.
    EXPECT_TRUE(board->FindDescendant("nums")->GetComponentsInChildren<WarRaiseNumber>().IsEmpty());
}

}  // namespace
}  // namespace r47
