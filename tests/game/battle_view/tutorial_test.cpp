/*
 * Plays the scripted tutorial battles and checks what the player sees of them, then tests the
 * script's helpers on their own. The played battles go through the real controller: a test starts
 * one, waits until the context is set up or the controller is updating, and then reads the shapes,
 * the HUD or the state left by a reset. The context and the configuration are shared by the whole
 * program, so the last test, which sets both itself, puts them back at its end.
 */
#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/battle_tutorials.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/unit_views.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/faces/battle.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {
namespace {

struct BattleTutorial : GameTest {
    BattleTutorial() { Enter<PlayerManager>(); }

    // IsInit is asked first, as the tick order belongs to a battle that may not be set up yet. The
    // comparison is >= because the tick may already have passed when the condition is looked at.
    static void WaitForTick(int order) {
        Pilot::WaitUntil(
            [&] { return GameplayContext::IsInit() && GameplayContext::CurTickOrder() >= order; },
            "the tick", 60);
    }
};

TEST_F(BattleTutorial, TheScriptedBattleSummonsItsHeroesAndPausesForEachSkillsAim) {
    bool back = false;
    // False before the battle and true once it plays, so the second check cannot pass on something
    // left over from earlier.
    EXPECT_FALSE(UIUtils::BattleMaterialCount());
    UIUtils::PlayTutorialBattle("Head02", "Liu Bei", Unowned([&back] { back = true; }));
    Pilot::WaitUntil([] { return GameplayController::IsUpdating(); }, "the tutorial to play", 60);
    EXPECT_TRUE(UIUtils::BattleMaterialCount());
    const Handle<GameplayController> controller = GameplayController::Instance();
    EXPECT_EQ(GameplayContext::Mode(), BattleMode::PlotRecord);
    ASSERT_TRUE(controller->GameSplatController);
    const GameplayConfig& config = GameplayConfig::Value();

    // The three waits follow the order of the script. Each shape is checked as soon as its tick is
    // reached, while the aim is still being held.
    WaitForTick(config.FirstSkillTickOrder);
    EXPECT_EQ(controller->GameSplatController->CurSplat(),
              controller->GameSplatController->Ray.Get());
    WaitForTick(config.SecondSkillTickOrder);
    EXPECT_EQ(controller->GameSplatController->CurSplat(),
              controller->GameSplatController->Circle.Get());
    // The circle is not aimed from a hero: it must lie at the very place that the configuration
    // names.
    EXPECT_EQ(controller->GameSplatController->Circle->node()->Position(), config.SecondSkillPos);
    WaitForTick(config.ThirdSkillTickOrder);
    EXPECT_EQ(controller->GameSplatController->CurSplat(),
              controller->GameSplatController->Sector.Get());
    // The last aim must end by itself, as nothing in the test lets go of it.
    Pilot::Wait(3);
    EXPECT_FALSE(controller->GameSplatController->IsHolding());
}

// The boars that the new lord drives off his land show as boars over their side, not as a lord.
TEST_F(BattleTutorial, TheResourceBattlesFoesAreTheBoarsUnderTheirPicture) {
    GameplayController::PlayTutorialResouce(Unowned([] {}));
    Pilot::WaitUntil([] { return GameplayController::IsUpdating(); }, "the battle to play", 60);
    const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    // True asks for the foes' panel.
    const Handle<HudPlayerInfo> foes = hud->GetHudPlayerInfo(true);
    ASSERT_TRUE(foes);
    EXPECT_EQ(foes->PlayerName->Text(), "Wild boars");
    ASSERT_TRUE(foes->PlayerHeadImg->sprite());
    EXPECT_EQ(foes->PlayerHeadImg->sprite()->name, "world_half_boar");
}

// The battlefield reset while the tutorial's opening still sets it up, as the console's reset
// does: the opening goes with the battle it opened, and says nothing (seed 11, step 356 of a long
// monkey's run).
TEST_F(BattleTutorial, AResetDuringItsOpeningEndsItQuietly) {
    GameplayController::PlayTutorialResouce(Unowned([] {}));
    // The opening is the stretch in which the context is set up but the controller does not update
    // yet. The assertion after the wait makes sure that the reset really falls inside it.
    Pilot::WaitUntil([] { return GameplayContext::IsInit(); }, "the opening", 60);
    ASSERT_FALSE(GameplayController::IsUpdating());
    UIUtils::ResetBattle();
    // An opening that had outlived the reset would have these five seconds to start updating or to
    // set up the battle again.
    Pilot::Wait(5);
    EXPECT_FALSE(GameplayController::IsUpdating());
    EXPECT_FALSE(GameplayContext::IsInit());
}

using BattleTutorialScript = StageTest;

TEST_F(BattleTutorialScript, NicknamesStopAtTheirFirstErrorAndAFeaturedHeroMustBeThere) {
    TestLog::ExpectError("stop at an error");
    // Entry 3 is read before the faulty 4 and is kept; entry 5 is well formed but comes after the
    // fault, so it is dropped and the count is 1.
    const Dict<int, std::string> nicks = BattleTutorialBase::ParseNicks("3:232001,4:x,5:232002");
    EXPECT_EQ(nicks.Count(), 1);
    EXPECT_TRUE(nicks.ContainsKey(3));
    EXPECT_TRUE(BattleTutorialBase::ParseNicks("").IsEmpty());

    List<Ref<wire::ActorData>> actors = {
        Share(wire::ActorData{.formationActorId = 1, .heroConfigId = 1003}),
        Share(wire::ActorData{.formationActorId = 2, .heroConfigId = 1004})};
    // The hero is looked up by its configuration id, 1004, not by its formation id, 2, and is
    // taken out of the caller's own list.
    EXPECT_EQ(BattleTutorialBase::FindAndRemove(actors, 1004)->formationActorId, 2);
    EXPECT_EQ(actors.Count(), 1);
    // Caught by hand so that the message can be compared; ADD_FAILURE reports the case in which
    // nothing is thrown.
    try {
        BattleTutorialBase::FindAndRemove(actors, 1009);
        ADD_FAILURE() << "a missing hero was found";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "hero 1009 not found in BattleTutorial");
    }
}

TEST_F(BattleTutorialScript, TheFirstBattlesHeroesSpeakItsLines) {
    // A configuration of the test's own ties the model name "guanyu" to the text 232002. The
    // entity below must bear the same name for the line to be found.
    const auto config = New<GameplayConfig>();
    config->FirstBattle_ThirdHeroId_1 = "guanyu";
    config->FirstBattle_ThirdLanguageId_1 = 232002;
    GameplayConfig::Set(config);
    GameplayContext::SetBattleType(1);
    GameplayContext::InitBattle(0, Share(wire::BattleInitData{}), BattleMode::Test, nullptr,
                                nullptr, 0);
    const Ref<GameEntity> hero = GameplayContext::Game().CreateEntity();
    hero->AddCharacterModel("guanyu");
    hero->AddCurrentHeroSkillTalk("For the Han!");
    // The same entity answers differently by mode: the first tutorial takes the configured line
    // over the talk that the hero carries, while a live battle shows that talk.
    EXPECT_EQ(HeroView::SkillTalkOf(*hero, BattleMode::FirstTutorial), Localized(232002));
    EXPECT_EQ(HeroView::SkillTalkOf(*hero, BattleMode::Live), "For the Han!");
    // Both are global, so leaving them set would carry this battle and this configuration into the
    // tests that follow.
    GameplayContext::ResetContext();
    GameplayConfig::Set(nullptr);
}

}  // namespace
}  // namespace r47::battle
