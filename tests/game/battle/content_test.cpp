#include "catalog/ac_battle.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/battle.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/time.h"
#include "game/battle/data/action_configs.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/data/stand_position_dao.h"
#include "game/battle/logic/gameplay_context.h"
#include "net/codec.h"
#include "sandbox/features/battle/battle.h"
#include "tests/support/ui/stage_test.h"

namespace r47::battle {
namespace {

using BattleContent = StageTest;

TEST_F(BattleContent, ThePackedConfigurationActionsAndLayoutsLoad) {
    GameplayConfig::Load();
    const GameplayConfig& config = GameplayConfig::Value();
    // A live battle runs at real pace while a little is buffered, and faster when more is.
    EXPECT_FLOAT_EQ(config.NetScaleCurve.Evaluate(30), 100);
    EXPECT_GT(config.NetScaleCurve.Evaluate(200), 100);
    EXPECT_FALSE(config.NoSoldierStandFormation.empty());

    ActionConfigs::Load();
    // The server may send any hero or soldier of the tables into a battle: each has its actions.
    for (const Ref<HeroDefine>& hero : TabtoyLoader::Config().Hero) {
        ASSERT_TRUE(ActionConfigs::HeroActionInfos().ContainsKey(hero->id)) << "hero " << hero->id;
        EXPECT_TRUE(
            (*ActionConfigs::HeroActionInfos()[hero->id])[static_cast<int>(ActionEnum::Idle)]);
    }
    for (const Ref<SoldierDefine>& soldier : TabtoyLoader::Config().Soldier) {
        EXPECT_TRUE(ActionConfigs::SoldierActionInfos().ContainsKey(soldier->id))
            << "soldier " << soldier->id;
    }
    const List<Ref<ActionInfo>>& archer = *ActionConfigs::SoldierActionInfos()[301];
    const Ref<ActionInfo> shot = archer[static_cast<int>(ActionEnum::Attack2)];
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->actionEvents.Count(), 1);
    EXPECT_EQ(shot->actionEvents[0].bulletEffect, "diaochan_Attack_Bullet");

    for (const std::string& name :
         List<std::string>{"gongji", "yuanxing", "Sample", config.NoSoldierSkillFormation}) {
        SCOPED_TRACE(name);
        const Ref<StandPositionDAO> layout = StandPositionDAO::GetStandPositionDao(name, 0);
        EXPECT_EQ(layout->Count(), 21);
        // The hero's point is the middle.
        EXPECT_EQ(layout->GetPoint(0), (Vector2{0, 0}));
        for (int i = 1; i < layout->Count(); ++i) {
            EXPECT_LE(std::abs(layout->GetPoint(i).x), 1);
            EXPECT_LE(std::abs(layout->GetPoint(i).y), 1);
        }
    }
}

// The beasts of the map's monsters, longer than a man, stand as far apart as their formation's
// shape allows: each takes a layout of as many points as it shows, and none stands within 0.55 of
// another, where the few of a pack bunched in a corner of a full formation's layout.
TEST_F(BattleContent, TheMapsBeastsStandApartInTheirFormation) {
    const Ref<tables::BattleConfigDefine> battle = GameplayConfig::BattleConfigDefine();
    ASSERT_TRUE(battle);
    for (const int id : {901, 902, 904}) {
        const Ref<tables::SoldierDefine> beast = TabtoyLoaderExtension::ToSoldierDefine.Find(id);
        ASSERT_TRUE(beast) << id;
        SCOPED_TRACE(beast->standFormation);
        const Ref<StandPositionDAO> layout =
            StandPositionDAO::GetStandPositionDao(beast->standFormation, 0);
        ASSERT_EQ(layout->Count(), beast->formationUnits + 1);
        for (int i = 0; i < beast->formationUnits; ++i) {
            for (int j = i + 1; j < beast->formationUnits; ++j) {
                EXPECT_GE(glm::distance(layout->GetPoint(i), layout->GetPoint(j)) *
                              battle->formationRadius,
                          0.55F)
                    << i << " and " << j;
            }
        }
    }
}

TEST_F(BattleContent, AModelSpeaksOneOfItsVoices) {
    EXPECT_THAT(GameplayNameExtension::GetRandomSoundFromModeName("caocao"),
                testing::StartsWith("caocao_Sound"));
    EXPECT_EQ(GameplayNameExtension::GetRandomSoundFromModeName("nobody"), "");
    EXPECT_EQ(GameplayNameExtension::GetLowModelName("caocao"), "caocao_low");
    EXPECT_TRUE(GameplayNameExtension::ModelNameIsRider(GameplayNameExtension::GetHorseName("ma")));
}

TEST_F(BattleContent, TheShippedRecordsHoldWholeBattles) {
    for (const auto item : {AC_Battle::Items::TutorialRecord, AC_Battle::Items::TutorialFirstRecord,
                            AC_Battle::Items::ResourceUnlockBattle, AC_Battle::Items::TestRecord}) {
        SCOPED_TRACE(AC_Battle::ToStringQuick(item));
        const Ref<TextAsset> file = AC_Battle::GetAsset<TextAsset>(item);
        ASSERT_TRUE(file);
        const Ref<wire::BattleRecord> record = Decode<wire::BattleRecord>(file->bytes);
        EXPECT_EQ(record->battleType, 1);
        EXPECT_GE(record->initData->groupDatas.Count(), 2);
        ASSERT_GT(record->ticks.Count(), 10);
        EXPECT_TRUE(record->ticks.Last()->tickEvents.Exists(
            [](const Ref<wire::TickEvent>& event) { return event->gameEnd != nullptr; }));
        EXPECT_TRUE(record->end);
    }
}

// The two story battles tell of a victory and show no end window: their records are won by our
// side, whose strength is far the greater at the end, and end only after the story's last pause
// (the resource battle's story is told before it begins).
// Each ends as its story says, and not as its clock runs out: the first as soon as its last line
// has told that the rebels run, the boars' once the last of them is driven off.
TEST_F(BattleContent, TheStoryBattlesAreWonByOurSideOnceTheirStoryIsTold) {
    const GameplayConfig& config = GameplayConfig::Value();
    const float tick = sandbox::BattleOutline{}.tickTime;
    for (const auto& [item, lastPause, endsBy] : List<std::tuple<AC_Battle::Items, int, int>>{
             {AC_Battle::Items::TutorialFirstRecord, config.FirstBattle_FifthDialogTick,
              config.FirstBattle_FifthDialogTick + 1},
             {AC_Battle::Items::ResourceUnlockBattle, 0, 60}}) {
        SCOPED_TRACE(AC_Battle::ToStringQuick(item));
        const Ref<wire::BattleRecord> record =
            Decode<wire::BattleRecord>(AC_Battle::GetAsset<TextAsset>(item)->bytes);
        EXPECT_EQ(record->end->win, 0);
        const Ref<wire::TickEvent> end = record->ticks.Last()->tickEvents.Find(
            [](const Ref<wire::TickEvent>& event) { return event->gameEnd != nullptr; });
        ASSERT_TRUE(end);
        EXPECT_EQ(end->gameEnd->winer, 0);
        const int last = record->ticks.Last()->order;
        EXPECT_GT(last, lastPause);
        EXPECT_LE(last, endsBy);
        // Some seconds are still on the clock when it ends.
        EXPECT_GE(static_cast<float>(record->initData->totalTime) - static_cast<float>(last) * tick,
                  10)
            << last << " ticks of a battle of " << record->initData->totalTime << " s";
        int left[2] = {0, 0};
        Dict<int, int> group;
        for (const Ref<wire::ActorData>& actor : record->initData->actorDatas) {
            group.Set(actor->formationActorId, actor->group);
            left[actor->group] += actor->squareHp;
        }
        for (const Ref<wire::TickData>& tick : record->ticks) {
            for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
                if (event->damage) {
                    left[group[event->damage->actorId]] -= event->damage->num;
                }
            }
        }
        EXPECT_GT(left[0], 0);
        EXPECT_LT(left[1] * 5, left[0]) << left[0] << " against " << left[1];
    }
}

// The boars that the new lord drives off his land fight as boars, not as soldiers.
TEST_F(BattleContent, TheResourceBattlesFoesAreAllBoars) {
    const Ref<wire::BattleRecord> record = Decode<wire::BattleRecord>(
        AC_Battle::GetAsset<TextAsset>(AC_Battle::Items::ResourceUnlockBattle)->bytes);
    int foes = 0;
    for (const Ref<wire::ActorData>& actor : record->initData->actorDatas) {
        if (actor->group == 1) {
            ++foes;
            const Ref<SoldierDefine> row =
                TabtoyLoaderExtension::ToSoldierDefine.Find(actor->soldierConfigId);
            ASSERT_TRUE(row) << actor->soldierConfigId;
            EXPECT_EQ(row->model, "beast_boar");
        }
    }
    EXPECT_GT(foes, 0);
}

TEST_F(BattleContent, AStandInBattlePlaysToItsEndOnTheSampleGame) {
    GameplayContext::SetBattleType(1);
    GameplayContext::SetTickRequestSender([](const wire::CS_TickRequest&) {});
    sandbox::BattleOutline outline;
    outline.totalTime = 30;
    outline.sides[0] = {
        .playerId = 7, .name = "Wei", .heroes = {1003, 1004}, .soldiers = {101, 301}};
    outline.sides[1] = {.playerId = 8, .name = "Shu", .heroes = {1005}, .soldiers = {201, 401}};
    const sandbox::GeneratedBattle battle = sandbox::GenerateBattle(outline);
    const Ref<ecs::Systems> systems =
        GameplayContext::InitBattle(7, battle.init, BattleMode::Test, New<Feature>(), nullptr, 0);
    GameplayContext::CreateFormation(*systems, *battle.init);
    EXPECT_EQ(GameplayContext::GetActorEntityById(1)->formationChildren().Children.Count(), 17);
    GameplayContext::AddTickCache(battle.ticks, false);
    GameplayContext::StartPlay(0);
    int frames = 0;
    while (
        (GameplayContext::Stage() != BattleStage::End || GameplayContext::IsRunningTillEndTime()) &&
        frames < 30 * 60) {
        Time::BeginFrame(1.0F / 30);
        systems->Execute();
        systems->Cleanup();
        ++frames;
    }
    EXPECT_EQ(GameplayContext::Stage(), BattleStage::End);
    EXPECT_EQ(GameplayContext::Game().gameEnd().GameEnd->winer, battle.winner);
    // Every effect that the actions fire is in the content: the archers' shots among them.
    EXPECT_THAT(TestLog::Lines(LogLevel::Warning),
                testing::Not(testing::Contains(testing::HasSubstr("not found"))));
    systems->DeactivateReactiveSystems();
    GameplayContext::ResetContext();
    systems->TearDown();
}

// A stand-in fight of two armies, five formations a side as in the arena: blows fall until its end,
// every formation comes to its figures, and so it ends there, before its time limit.
TEST_F(BattleContent, AFightOfTwoArmiesDealsBlowsUntilItEndsWithEveryFormationAtItsFigures) {
    List<Ref<wire::GroupInfo>> army;
    for (const int hero : {1003, 1004, 1005, 1006, 1007}) {
        army.Add(Share(wire::GroupInfo{.heroId = hero, .soldId = 101, .soldNum = 900}));
    }
    const sandbox::BattleOutline outline =
        sandbox::ArmiesBattle({.playerId = 1}, army, {.playerId = 2}, army, 0);
    const sandbox::GeneratedBattle battle = sandbox::GenerateBattle(outline);
    const float end = static_cast<float>(battle.ticks.Count()) * outline.tickTime;
    EXPECT_LT(end, 60.0F) << "fought to the limit";
    float lastBlow = 0;
    float longestLull = 0;
    Dict<int, int> taken;
    for (const Ref<wire::TickData>& tick : battle.ticks) {
        const float at = static_cast<float>(tick->order) * outline.tickTime;
        for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
            if (event->damage && !event->gameEnd) {
                if (lastBlow > 0) {
                    longestLull = std::max(longestLull, at - lastBlow);
                }
                lastBlow = at;
                taken.Set(event->damage->actorId,
                          taken.GetOr(event->damage->actorId) + event->damage->num);
            }
        }
    }
    EXPECT_LT(longestLull, 3.0F);
    for (int id = 1; id <= 10; ++id) {
        EXPECT_EQ(taken.GetOr(id), id <= 5 ? 225 : 720) << "formation " << id;
    }
}

// A stand-in fight to its end, as a scenario city's garrison against the lord's army: whatever
// its blows' spread, no formation falls before the time limit, so that the record lasts the
// battle's whole time, and there the garrison falls and the lord's army stands at its figure.
TEST_F(BattleContent, AFightToItsEndLastsItsWholeTimeAndNoFormationFallsBeforeIt) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        sandbox::BattleOutline outline{.seed = seed, .totalTime = 15, .toItsEnd = true};
        outline.sides[0] = {
            .playerId = 1,
            .squares = {{.hero = 1003, .soldier = 101, .troops = 1200, .left = 960}}};
        outline.sides[1] = {.playerId = 2,
                            .squares = {{.hero = 1005, .soldier = 101, .troops = 900, .left = 0}}};
        const sandbox::GeneratedBattle battle = sandbox::GenerateBattle(outline);
        ASSERT_FALSE(battle.ticks.IsEmpty());
        const Ref<wire::TickData>& last = battle.ticks.Last();
        EXPECT_EQ(static_cast<float>(last->order) * outline.tickTime, 15.0F);
        Dict<int, int> taken;
        for (const Ref<wire::TickData>& tick : battle.ticks) {
            for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
                if (event->status && event->status->status == wire::StatusEnum::SDeath) {
                    EXPECT_EQ(tick->order, last->order) << "formation " << event->status->actorId;
                }
                if (event->damage) {
                    taken.Set(event->damage->actorId,
                              taken.GetOr(event->damage->actorId) + event->damage->num);
                }
                if (event->gameEnd) {
                    EXPECT_EQ(event->gameEnd->winer, 0);
                    EXPECT_EQ(event->gameEnd->run, 0) << "the garrison falls, not withdraws";
                }
            }
        }
        EXPECT_EQ(taken.GetOr(1), 240);
        EXPECT_EQ(taken.GetOr(2), 900);
    }
}

}  // namespace
}  // namespace r47::battle
