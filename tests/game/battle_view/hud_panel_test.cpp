#include "game/army/drill_ground/formation_display.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/army/army_formation.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {
namespace {

using BattleHudPanel = StageTest;

Ref<wire::ActorData> Actor(int hero, int soldier) {
    return Share(wire::ActorData{.heroConfigId = hero, .soldierConfigId = soldier});
}

TEST_F(BattleHudPanel, ASideShowsItsFormationThenItsHeroesBonusesAndAPanelWithoutAListNone) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    Pilot::Step(2);
    const Ref<GameEntity> group = GameplayContext::Game().CreateEntity();
    // Repeated arms and heroes count once.
    group->AddGroupData(Share(wire::GroupData{.name = "Lord"}),
                        {Actor(1003, 101), Actor(1004, 102), Actor(0, 101), Actor(1003, 0)});
    const List<Ref<FormationBuffData>> buffs = UpdateHudSystem::SideBuffs(*group, false, *hud);
    const bool formed = ArmyFormationExtend::GetFormationDefine({101, 102}) != nullptr;
    const List<Ref<FormationBuffData>> traits =
        FormationBuffUtils::CreateBuffDataListByHeroes({1003, 1004});
    ASSERT_EQ(buffs.Count(), traits.Count() + (formed ? 1 : 0));
    ASSERT_FALSE(buffs.IsEmpty());
    if (formed) {
        EXPECT_EQ(buffs[0]->type, FormationBuffData::BuffType::Formation);
    }
    EXPECT_EQ(buffs.Last()->name, traits.IsEmpty() ? buffs.Last()->name : traits.Last()->name);

    hud->InitGroupData(*group->groupData().GroupData, false, 100, &buffs);
    const Handle<HudPlayerInfo> mine = hud->GetHudPlayerInfo(false);
    ASSERT_TRUE(mine->BuffList);
    EXPECT_EQ(mine->BuffList->Items().Count(), buffs.Count());
    // Filled again without bonuses, as a battle type that shows none does.
    const List<Ref<FormationBuffData>> none;
    hud->InitGroupData(*group->groupData().GroupData, false, 100, &none);
    EXPECT_TRUE(mine->BuffList->Items().IsEmpty());
    group->Destroy();
    UIManager::Instance().FinishAllWindow();
    Pilot::Step(2);
}

TEST_F(BattleHudPanel, StrategyBagsWriteTheirBuffsOneRowLowerAndAFifthOfASecondApart) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    Pilot::Step(2);
    // The sample's own bag has two buffs and the enemy's, of type 3, one.
    const Task<> shown = hud->ShowChallengeBuff({9001, 9002});
    const Handle<Node> raises = hud->RaiseParent;
    ASSERT_EQ(raises->Children().Count(), 1);
    Pilot::Wait(0.25F);
    ASSERT_EQ(raises->Children().Count(), 2);
    Pilot::Wait(0.25F);
    ASSERT_EQ(raises->Children().Count(), 3);
    const GameplayConfig& config = GameplayConfig::Value();
    for (int i = 0; i < 3; ++i) {
        const Handle<Node> line = raises->Child(i);
        EXPECT_FLOAT_EQ(line->LocalPosition().y,
                        config.ChallengeBuffStartPos.y -
                            static_cast<float>(config.ChallengeBuffPosOffsetY * i));
        EXPECT_EQ(line->FindDescendant("mine")->ActiveSelf(), i < 2) << i;
        EXPECT_EQ(line->FindDescendant("theirs")->ActiveSelf(), i == 2) << i;
    }
    EXPECT_TRUE(GameplayHud::IsChallengeBuffSelf(1));
    EXPECT_FALSE(GameplayHud::IsChallengeBuffSelf(4));
    Pilot::Wait(0.5F);
    EXPECT_TRUE(shown.IsCompleted());
    UIManager::Instance().FinishAllWindow();
    Pilot::Step(2);
}

}  // namespace
}  // namespace r47::battle
