/*
 * Plays a generated battle as a record and checks the notice that a hero's fall raises in the HUD.
 * The ticks are searched beforehand for the first kill, which gives the tick to wait for and the
 * actor to look up. The playback is then stopped at two moments, just before that tick and once it
 * is reached, so that the notice is tied to the kill itself.
 */
#include "app/language_manager.h"
#include "engine/render/sprite.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/windows/battle_raise_view_obj.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/player/player_manager.h"
#include "sandbox/features/battle/battle.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {
namespace {

struct BattleDefeats : GameTest {
    BattleDefeats() { Enter<PlayerManager>(); }
};

// The notices under a side's stack that are still showing.
List<Handle<BattleRaiseViewObj>> Notices(const Handle<Node>& stack) {
    // Hidden children are skipped, so a notice that remains under the stack but is switched off
    // does not count.
    List<Handle<BattleRaiseViewObj>> notices;
    for (const Ref<Node>& child : stack->Children()) {
        if (child->ActiveSelf()) {
            notices.Add(child->GetComponent<BattleRaiseViewObj>());
        }
    }
    return notices;
}

TEST_F(BattleDefeats, AKillRaisesTheNoticeOfTheFallenHeroInTheStackOfItsSide) {
    // Four heroes' formations against one, which falls within seconds.
    sandbox::BattleOutline outline;
    // A fixed seed, so that the search below and the playback rest on the same battle in each run.
    outline.seed = 3;
    outline.totalTime = 60;
    outline.formationHp = 600;
    for (int side = 0; side < 2; ++side) {
        outline.sides[side].playerId = side + 1;
        outline.sides[side].name = side == 0 ? "Wei" : "Wu";
        outline.sides[side].heroes =
            side == 0 ? List<int>{1003, 1004, 1005, 1003} : List<int>{1004};
    }
    const sandbox::GeneratedBattle battle = sandbox::GenerateBattle(outline);
    // Zero stands for no kill found yet; once it is set, later kills no longer replace it or the
    // actor.
    int firstKill = 0;
    int fallen = 0;
    for (const Ref<wire::TickData>& tick : battle.ticks) {
        for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
            if (event->killer && !firstKill) {
                firstKill = tick->order;
                // The actor id under the event's killer is the one looked up below as the fallen
                // formation.
                fallen = event->killer->actorId;
            }
        }
    }
    ASSERT_GT(firstKill, 0) << "the generated battle has no kill in " << battle.ticks.Count();

    GameplayController::PlayRecord(
        Share(wire::BattleRecord{.initData = battle.init, .ticks = battle.ticks, .battleType = 1}),
        AC_Scenes::Items::Gameplay3D, true);
    Pilot::WaitUntil(
        [&] {
            // CurTickOrder is read only once the context is initialised. One tick short of the
            // kill, both stacks must still be empty.
            return GameplayContext::IsInit() && GameplayContext::CurTickOrder() >= firstKill - 1;
        },
        "the tick before the kill", 60);
    const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(Notices(hud->LeftLoseEffectParent).IsEmpty());
    EXPECT_TRUE(Notices(hud->RightLoseEffectParent).IsEmpty());

    Pilot::WaitUntil([&] { return GameplayContext::CurTickOrder() >= firstKill; }, "the kill", 10);
    GameEntity* formation = GameplayContext::GetActorEntityById(fallen);
    ASSERT_TRUE(formation && formation->hasFormationChildren() &&
                formation->formationChildren().Hero);
    // The id leads to a formation, while the side and the head icon are read from the hero that is
    // its child.
    const GameEntity& hero = *formation->formationChildren().Hero;
    const bool enemy = GameplayContext::IsEnemy(hero);
    const List<Handle<BattleRaiseViewObj>> notices =
        Notices(enemy ? hud->RightLoseEffectParent : hud->LeftLoseEffectParent);
    ASSERT_EQ(notices.Count(), 1);
    // The other side's stack must stay empty, or a notice raised on both sides would pass.
    EXPECT_TRUE(Notices(enemy ? hud->LeftLoseEffectParent : hud->RightLoseEffectParent).IsEmpty());
    EXPECT_EQ(notices[0]->Text->Text(), Localized(GameplayConfig::Value().LoseLanguageId));
    // The literal text pins the configured id too, as the line above would hold for whatever text
    // the id led to.
    EXPECT_EQ(Localized(GameplayConfig::Value().LoseLanguageId), "Has fallen in battle");
    ASSERT_TRUE(notices[0]->head->sprite());
    EXPECT_EQ(notices[0]->head->sprite()->name, hero.heroHead().headIcon);
}

}  // namespace
}  // namespace r47::battle
