/*
 * These tests raise battle texts through the HUD's RaiseObjViewController and inspect the
 * BattleRaiseViewObj that appears: its wording, size, colours, frame and place. The fixture opens
 * a GameplayHud on the stage, and the tests find a new text as the newest child of one of the
 * HUD's parents. A text holds its place until its Updater reaches the end or the controller is
 * cleared, so several tests finish each text before raising the next. That also lets them check
 * that pooled copies, which keep their last look, are set up afresh. The last test needs no stage
 * and checks how a server's amount is narrowed to an int.
 */
#include <limits>
#include <tuple>

#include "core/color_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/effects.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "tests/support/engine/pictures.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {
namespace {

class BattleRaises : public StageTest {
protected:
    // Raises is read from the opened HUD after two steps, so the tests share the HUD's own
    // controller and the parents it fills.
    void SetUp() override {
        StageTest::SetUp();
        hud = UIManager::Instance().OpenWindow<GameplayHud>();
        ASSERT_TRUE(hud);
        Pilot::Step(2);
        raises = hud->Raises();
    }
    // The windows are finished and two more steps run while the stage still stands; only then does
    // the base class take it down.
    void TearDown() override {
        UIManager::Instance().FinishAllWindow();
        Pilot::Step(2);
        StageTest::TearDown();
    }

    // The text raised last under a parent.
    static Handle<BattleRaiseViewObj> Last(const Handle<Node>& parent) {
        // Relies on a new text being added as the last child. An empty parent gives null, which
        // callers assert against before they look inside.
        return parent->Children().IsEmpty()
                   ? nullptr
                   : parent->Child(parent->ChildCount() - 1)->GetComponent<BattleRaiseViewObj>();
    }
    // Jumps the animation to its end instead of waiting out its duration. The tests rely on the
    // text leaving the controller's count at once, without a step in between.
    static void Finish(const Handle<BattleRaiseViewObj>& obj) { obj->Updater->SetProgress(1); }

    Handle<GameplayHud> hud;
    Ref<RaiseObjViewController> raises;
};

// Large means a scale of 1.5: healing on the player's own side and damage on the enemy's. The
// other side of each kind stays at 1. Amounts are passed without a sign, so 1200 becomes "+1200"
// or "-1200" by the kind of raise alone.
TEST_F(BattleRaises, NumbersShowTheirSignAndAreLargeOnTheSideThatMattersToThePlayer) {
    using Raise = void (RaiseObjViewController::*)(int, Vector3, bool);
    const struct {
        Raise raise;
        const char* prefix;
        bool isEnemy;
        float scale;
    } cases[] = {
        {&RaiseObjViewController::RaiseHealNumber, "+", true, 1},
        {&RaiseObjViewController::RaiseHealNumber, "+", false, 1.5F},
        {&RaiseObjViewController::RaiseDamageNumber, "-", true, 1.5F},
        {&RaiseObjViewController::RaiseDamageNumber, "-", false, 1},
        {&RaiseObjViewController::RaiseSkillDamageNumber, "-", true, 1.5F},
        {&RaiseObjViewController::RaiseSkillDamageNumber, "-", false, 1},
        {&RaiseObjViewController::RaiseCriticalDamageNumber, "-", true, 1.5F},
        {&RaiseObjViewController::RaiseCriticalDamageNumber, "-", false, 1},
    };
    int index = 0;
    for (const auto& each : cases) {
        ((*raises).*each.raise)(1200, Vector3(0, 0, 0), each.isEnemy);
        const Handle<BattleRaiseViewObj> shown = Last(hud->RaiseParent);
        ASSERT_TRUE(shown) << index;
        EXPECT_EQ(shown->Text->Text(), std::string(each.prefix) + "1200") << index;
        EXPECT_FLOAT_EQ(shown->node()->LocalScale().x, each.scale) << index;
        // Back to the pool, so that the next case may take this very copy again.
        Finish(shown);
        // Zero here proves that the text has really ended, so the next case starts with nothing on
        // show.
        EXPECT_EQ(raises->Count(), 0) << index;
        ++index;
    }
}

// Here the amount carries its sign: a gain is raised as healing, and a loss by its damage kind,
// with Att and Thorns sharing the plain damage template. The name of the raised node tells which
// template was used, since the text alone would be "-300" for either.
TEST_F(BattleRaises, AChangeOfHitPointsRaisesTheNumberOfItsKindAndNoneForNoChange) {
    GameContext& game = GameplayContext::Game();
    // The game context is shared, so its orientation is set here and the context is reset at the
    // end, leaving no entity behind.
    game.SetPositionReversed(false, 0, 0);
    const Ref<GameEntity> entity = game.CreateEntity();
    entity->AddPosition({});
    for (const auto& [delta, kind, shown, text] :
         List<std::tuple<std::int64_t, wire::DamageEnum, std::string, std::string>>{
             {0, wire::DamageEnum::Att, "", ""},
             {120, wire::DamageEnum::None, "RaiseHeal", "+120"},
             {-300, wire::DamageEnum::Att, "RaiseDamage", "-300"},
             {-300, wire::DamageEnum::Thorns, "RaiseDamage", "-300"},
             {-40, wire::DamageEnum::Skill, "RaiseSkillDamage", "-40"},
             {-50, wire::DamageEnum::Critical, "RaiseCriticalDamage", "-50"}}) {
        hud->RaiseHpDelta(*entity, delta, static_cast<int>(kind));
        const Handle<BattleRaiseViewObj> raised = Last(hud->RaiseParent);
        if (shown.empty()) {
            // The count can be zero only because each earlier text in the loop was finished.
            EXPECT_EQ(raises->Count(), 0) << delta;
            continue;
        }
        ASSERT_TRUE(raised) << delta;
        EXPECT_EQ(raised->node()->name, shown + "(Clone)")
            << delta << " " << static_cast<int>(kind);
        EXPECT_EQ(raised->Text->Text(), text) << delta;
        Finish(raised);
    }
    game.Reset();
}

// The first copy is raised at 1.5 and the second at 1. Both are in use at once, so they must be
// different objects; after both end, a third raise must take one of them.
TEST_F(BattleRaises, APooledCopyIsTakenAgainAndSizedAnewWhenItsAnimationEnds) {
    raises->RaiseHealNumber(250, Vector3(0, 0, 0), false);
    const Handle<BattleRaiseViewObj> first = Last(hud->RaiseParent);
    ASSERT_TRUE(first);
    raises->RaiseHealNumber(30, Vector3(0, 0, 0), true);
    const Handle<BattleRaiseViewObj> second = Last(hud->RaiseParent);
    EXPECT_NE(first, second);
    EXPECT_EQ(raises->Count(), 2);
    // The clock of the template ends the text by itself.
    Pilot::Wait(first->Updater->Duration + 0.2F);
    EXPECT_EQ(raises->Count(), 0);
    raises->RaiseHealNumber(250, Vector3(0, 0, 0), true);
    const Handle<BattleRaiseViewObj> again = Last(hud->RaiseParent);
    // Which of the two comes back is left open. If it is the first, the scale of 1 below shows
    // that its old 1.5 was replaced.
    EXPECT_TRUE(again == first || again == second);
    EXPECT_EQ(again->Text->Text(), "+250");
    EXPECT_FLOAT_EQ(again->node()->LocalScale().x, 1);
    // A reused copy must start its animation over; with progress still at 1 it would already be
    // over.
    EXPECT_EQ(again->Updater->Progress() < 1, true);
}

TEST_F(BattleRaises, AMissShowsItsTemplatesWordAndABuffItsOwnLine) {
    raises->RaiseMiss(Vector3(0, 0, 0), true);
    EXPECT_EQ(Last(hud->RaiseParent)->Text->Text(), "Miss");
    raises->RaiseBuffText("Attack +10%", Vector3(0, 0, 0), false);
    EXPECT_EQ(Last(hud->RaiseParent)->Text->Text(), "Attack +10%");
    raises->RaiseDeBuffText("Silenced", Vector3(0, 0, 0), true);
    EXPECT_EQ(Last(hud->RaiseParent)->Text->Text(), "Silenced");
    raises->Clear();
    EXPECT_EQ(raises->Count(), 0);
}

TEST_F(BattleRaises, ASkillsNameHasTheFrameOfItsGradeAndTheColourOfItsSide) {
    const struct {
        int grade;
        std::string_view frame;
    } frames[] = {{7, "battlezise"},   {8, "battlelanse"},  {9, "battlejinse"},
                  {10, "battlelanse"}, {11, "battlecheng"}, {0, "battlelanse"}};
    // Grade 0, outside the run from 7 to 11, gets the same frame as 8 and 10.
    for (const auto& each : frames) {
        EXPECT_EQ(BattleRaiseViewObj::HeadFrameOf(each.grade), each.frame) << each.grade;
    }
    for (const bool enemy : {false, true}) {
        raises->RaiseSkillText("Fire Wall", 9, "Lvbu", Vector3(0, 0, 0), enemy);
        const Handle<BattleRaiseViewObj> shown = Last(hud->RaiseParent);
        EXPECT_EQ(shown->Text->Text(), "Fire Wall");
        ASSERT_TRUE(shown->headBg->sprite());
        EXPECT_EQ(shown->headBg->sprite()->name, "battlejinse");
        ASSERT_TRUE(shown->head->sprite());
        EXPECT_EQ(shown->head->sprite()->name, "Lvbu");
        ASSERT_TRUE(shown->head->material());
        EXPECT_TRUE(shown->head->material()->GetTexture("_MultiplyTex"));
        const Handle<Outline> outline = shown->Text->node()->GetComponent<Outline>();
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->EffectColor(),
                  enemy ? ColorUtils::SKILL_RELEASE_ENEMY : ColorUtils::SKILL_RELEASE_MY);
    }
    // The frame that code chooses is the picture that the templates draw, not a stand-in that
    // only shares its name.
    raises->RaiseLoseText("Guan Yu has fallen", "Lvbu", false);
    const Ref<Sprite> ring = Last(hud->LeftLoseEffectParent)->headBg->sprite();
    ASSERT_TRUE(ring);
    raises->RaiseSkillText("Fire Wall", 8, "Lvbu", Vector3(0, 0, 0), false);
    // Compares the sprites themselves, since two different pictures could carry the same name.
    EXPECT_EQ(Last(hud->RaiseParent)->headBg->sprite(), ring);
}

// The order matters: the middle pass shows that a mirrored box is turned back, and the last that
// it can be mirrored again.
TEST_F(BattleRaises, ATalkBoxGrowsToTheLeftWhenReversedAndAReusedOneTurnsBack) {
    for (const bool reverse : {true, false, true}) {
        raises->RaiseSkillTalk("Follow me!", Vector3(0, 0, 0), reverse);
        const Handle<BattleRaiseViewObj> talk = Last(hud->RaiseParent);
        ASSERT_TRUE(talk);
        EXPECT_EQ(talk->Text->Text(), "Follow me!");
        EXPECT_FLOAT_EQ(talk->Image->node()->LocalScale().x, reverse ? -1 : 1);
        // The pivot is the edge that stays put: at 1 the box extends to the left, at 0 to the
        // right.
        EXPECT_FLOAT_EQ(talk->root->Pivot().x, reverse ? 1 : 0);
        EXPECT_FLOAT_EQ(talk->root->Pivot().y, 0);
        const Handle<UpdateTransform> move = talk->root->GetComponent<UpdateTransform>();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->PositionEnd,
                  reverse ? BattleRaiseViewObj::TalkEndReversed : BattleRaiseViewObj::TalkEnd);
        EXPECT_EQ(BattleRaiseViewObj::TalkEndReversed, Vector3(-115, 120, 0));
        EXPECT_EQ(BattleRaiseViewObj::TalkEnd, Vector3(30, 120, 0));
        Finish(talk);
    }
    EXPECT_EQ(raises->Count(), 0);
}

// Rows are 130 apart going down: 0, -130, -260. Each side has its own parent and counts its own
// rows, so the enemy's first notice starts at 0 although the left side is full.
TEST_F(BattleRaises, DefeatNoticesStackInRowsOfTheirSideAndANewOneTakesTheFirstFreeRow) {
    const Handle<Node> left = hud->LeftLoseEffectParent;
    List<Handle<BattleRaiseViewObj>> shown;
    for (int i = 0; i < 3; ++i) {
        raises->RaiseLoseText("Guan Yu has fallen", "Lvbu", false);
        shown.Add(Last(left));
        EXPECT_FLOAT_EQ(shown.Last()->node()->LocalPosition().y, -130.0F * static_cast<float>(i));
    }
    EXPECT_EQ(hud->RightLoseEffectParent->ChildCount(), 0);
    const Handle<Outline> outline = shown[0]->Text->node()->GetComponent<Outline>();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->EffectColor(), ColorUtils::SKILL_RELEASE_MY);
    // The head and its frame are grey.
    for (const Handle<Image>& grey : {shown[0]->head, shown[0]->headBg}) {
        ASSERT_TRUE(grey->material());
        EXPECT_FLOAT_EQ(grey->material()->GetFloat("_ImageSaturation"), 0);
    }
    Finish(shown[0]);
    EXPECT_EQ(left->ChildCount(), 2);
    // The first row is free again; the third notice keeps its own.
    raises->RaiseLoseText("Zhang Fei has fallen", "Lvbu", false);
    EXPECT_FLOAT_EQ(Last(left)->node()->LocalPosition().y, 0);
    raises->RaiseLoseText("Lü Bu has fallen", "Lvbu", false);
    // Rows 0, 1 and 2 are taken again, so this one goes to row 3: 3 × -130 = -390.
    EXPECT_FLOAT_EQ(Last(left)->node()->LocalPosition().y, -390);

    raises->RaiseLoseText("Cao Cao has fallen", "Lvbu", true);
    const Handle<BattleRaiseViewObj> enemy = Last(hud->RightLoseEffectParent);
    ASSERT_TRUE(enemy);
    EXPECT_FLOAT_EQ(enemy->node()->LocalPosition().y, 0);
    EXPECT_EQ(enemy->Text->node()->GetComponent<Outline>()->EffectColor(),
              ColorUtils::SKILL_RELEASE_ENEMY);
}

TEST_F(BattleRaises, MainColourKeepsTheTextsAlphaAndColoursTheImageWhole) {
    raises->RaiseSkillTalk("Charge!", Vector3(0, 0, 0), false);
    const Handle<BattleRaiseViewObj> talk = Last(hud->RaiseParent);
    talk->Text->SetAlpha(0.25F);
    talk->SetMainColor(Color{1, 0, 0, 0.8F});
    // The text keeps its 0.25 and takes only red, green and blue; the image takes the 0.8 as well.
    EXPECT_EQ(talk->Text->color(), (Color{1, 0, 0, 0.25F}));
    EXPECT_EQ(talk->Image->color(), (Color{1, 0, 0, 0.8F}));
    talk->SetNumber(-42);
    EXPECT_EQ(talk->Text->Text(), "-42");
}

// The interface stands over the field: a number that rises under the time or a side's panel is
// hidden there, and does not show through to cross the time or a name.
TEST_F(BattleRaises, ANumberRisingUnderTheTimeOrASidesPanelDoesNotShowThroughIt) {
    // The field's camera, which places a rising text over its point on the field.
    const Handle<Camera> field = Node::Create("field")->AddComponent<Camera>();
    field->node()->tag = "MainCamera";
    hud->Expand();
    Pilot::Wait(1);
    for (const char* box : {"timeBox", "mine", "enemy"}) {
        const Handle<Node> under = hud->node()->Find(box);
        ASSERT_TRUE(under && under->ActiveInHierarchy()) << box;
        // Inside the rounded corners of its backdrop.
        const Rect rect = Canvases::ScreenRect(under);
        const int inset = ToInt(rect.height * 0.3F);
        // Taken before the number is raised, as the picture to compare with.
        const List<Rgba> alone = ScreenPixelsInside(rect, inset);
        raises->RaiseCriticalDamageNumber(
            88888, field->ScreenToWorldPoint(Vector3(rect.Center() - Vector2(0, 70), 10)), true);
        const Handle<BattleRaiseViewObj> number = Last(hud->RaiseParent);
        ASSERT_TRUE(number) << box;
        Pilot::Step();
        // Makes sure that the number really lies across the box's centre. Without this, a number
        // that missed the box would also leave no differing pixels.
        ASSERT_TRUE(Canvases::ScreenRect(number->Text->node()).Contains(rect.Center())) << box;
        const int shown = PixelsThatDiffer(alone, ScreenPixelsInside(rect, inset));
        EXPECT_EQ(shown, 0) << box << ": pixels of the number seen through it";
        // The next box's first picture must not contain this number.
        raises->Clear();
    }
    Destroy(field->node());
}

// Amounts are clamped, not cut off: 2^40 becomes the largest int, and -5 becomes 0.
TEST(BattleShownNumber, AServersAmountIsShownWithinTheRangeOfAnInt) {
    EXPECT_EQ(GameplayHud::ShownNumber(250), 250);
    EXPECT_EQ(GameplayHud::ShownNumber(std::int64_t{1} << 40), std::numeric_limits<int>::max());
    EXPECT_EQ(GameplayHud::ShownNumber(-5), 0);
}

}  // namespace
}  // namespace r47::battle
