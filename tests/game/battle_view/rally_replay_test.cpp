// The replay of a report: a rally's on a city, the lord's army and each of his allies' against the
// town's garrison, as the report's mail names them.
#include "app/scene_director.h"
#include "engine/canvas/label.h"
#include "game/battle/data/action_configs.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/faces/battle.h"
#include "game/common/player/player_manager.h"
#include "net/codec.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "net/wire/mail.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/game_server.h"
#include "tests/support/game/battles.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47::battle {
namespace {

// A tip on the screen now, which a change of scene has not taken away.
bool TipOnScreen(const std::string& text) {
    for (const Handle<Label>& label :
         UICanvasRoot::Instance()->tipsMsg->node()->Parent()->GetComponentsInChildren<Label>()) {
        if (label->node()->name == "Content" && label->node()->ActiveInHierarchy() &&
            label->Text() == text) {
            return true;
        }
    }
    return false;
}

// Waits for the scene before the battle to be back, and then for the line: shown earlier, while the
// battle's scene was still being left, a change of scene would have taken it away or the player
// would have read it over the scene going.
void ExpectTheLineOnceBack(const std::string& text, SceneDirector::SceneId scene) {
    const SceneDirector& director = SceneDirector::Instance();
    bool left = false;
    bool early = false;
    Pilot::WaitUntil(
        [&] {
            const bool there = director.CurrentScene() == scene && !director.IsLoading();
            left = left || !there;
            early = early || (!there && TipOnScreen(text));
            return left && there;
        },
        "the scene before the battle", 30);
    EXPECT_FALSE(early) << "\"" << text << "\" was shown before the scene was back";
    Pilot::WaitUntil([&] { return TipOnScreen(text); }, "the line, once back", 30);
}

struct RallyReplay : GameTest {
    RallyReplay() {
        Enter<PlayerManager>();
        // As in the client, a change of scene takes the tips away.
        SceneDirector::Instance().StopTips = {Handle<Object>(owner), [] { UIUtils::StopTips(); }};
        events.onSC_MailAdd.Add(Handle<Object>(owner), [this](const Ref<wire::SC_MailAdd>& add) {
            mails.AddRange(add->mails);
        });
        events.onSC_GetBattleRecord.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_GetBattleRecord>& reply) { records.Add(reply->record); });
        ServerConnector::MsgDispatcher() += events;
    }
    ~RallyReplay() override {
        ServerConnector::MsgDispatcher() -= events;
        SceneDirector::Instance().StopTips = nullptr;
    }

    Ref<Object> owner = New<Object>();
    MessageDispatcher events;
    List<Ref<wire::MailInfo>> mails;
    List<Ref<wire::BattleRecord>> records;
};

TEST_F(RallyReplay,
       ALostRallyOnACountyTownIsReportedAsTheRallysAndEachArmyFightsAndReplaysUnderItsOwnLord) {
    const Ref<wire::SC_ViewMoveOne> wan = sandbox::WorldObjects::City(Stage::Server(), 3002);
    ASSERT_TRUE(wan);
    const Ref<wire::ArmyInfoOne> team = sandbox::Team(Session(), 1);
    ASSERT_TRUE(team);
    team->armyInfo = {Share(
        wire::GroupInfo{.pos = 1, .heroId = 1003, .soldId = 101, .soldNum = 4000, .level = 12})};
    // A rally far weaker than the town: an ally's army of one general beside the lord's, and one
    // that came without one.
    const sandbox::Party party{
        .allies = {{.playerId = 9002,
                    .name = "Zhang Fei",
                    .head = "Role05",
                    .power = 64'200,
                    .groups = {Share(wire::GroupInfo{
                        .heroId = 1016, .soldId = 101, .soldNum = 800, .level = 32})}},
                   {.playerId = 9003, .name = "Huang Zhong", .power = 1}},
        .armies = 3,
        .rally = sandbox::RallyHead{.leader = "Zhang Fei", .head = "Role05"}};
    EXPECT_FALSE(sandbox::FightAt(Session(), 1, wan->x, wan->y, party));
    Settle();
    ASSERT_EQ(mails.Count(), 1);
    const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mails[0]->special);
    // The report is the rally's, under its leader, and counts the troops of all its armies.
    ASSERT_TRUE(special && special->fightMass);
    EXPECT_EQ(special->type, static_cast<int>(wire::SpecialMailType::Mass));
    EXPECT_FALSE(special->fightMailInfo);
    const wire::MassFightMailInfo& rally = *special->fightMass;
    EXPECT_EQ(rally.name, "Rally of Zhang Fei");
    EXPECT_EQ(rally.head, "Role05");
    EXPECT_EQ(rally.myArmyNum, 3);
    EXPECT_EQ(rally.allSold, 4800);
    EXPECT_EQ(rally.soldNum, rally.allSold - rally.dieSold);
    EXPECT_GT(rally.otherAllSold, 0);
    EXPECT_FALSE(rally.win);
    EXPECT_EQ(std::pair(rally.posx, rally.posy), std::pair(wan->x, wan->y));
    // One engagement for each army that brought generals, under its own lord with his heroes at
    // their levels, each against what is left of the garrison.
    const std::string lord = Session().State<sandbox::Lord>().profile.name;
    List<std::string> engagements;
    int garrison = rally.otherAllSold;
    int felled = 0;
    for (const Ref<wire::ArmyFightInfo>& engagement : rally.armyFightInfo) {
        std::string line = engagement->oneName + " vs " + engagement->twoName + ":";
        for (const Ref<wire::SquareFightInfo>& square : engagement->squareInfoOne) {
            line += " " + std::to_string(square->heroConfigId) + " Lv." +
                    std::to_string(square->heroLv) + " " + std::to_string(square->allSold);
        }
        engagements.Add(line);
        ASSERT_EQ(engagement->squareInfoTwo.Count(), 1);
        EXPECT_EQ(engagement->squareInfoTwo[0]->allSold, garrison - felled) << line;
        felled += engagement->squareInfoTwo[0]->dieSold;
        garrison = engagement->squareInfoTwo[0]->allSold;
        EXPECT_FALSE(engagement->fightLog.empty()) << line;
    }
    EXPECT_EQ(engagements, (List<std::string>{lord + " vs Wan: 1003 Lv.12 4000",
                                              "Zhang Fei vs Wan: 1016 Lv.32 800"}));
    EXPECT_EQ(felled, rally.otherDieSold);
    ASSERT_EQ(rally.armyFightInfo.Count(), 2);
    EXPECT_NE(rally.armyFightInfo[0]->fightLog, rally.armyFightInfo[1]->fightLog);

    // The ally's engagement replays his army alone, under him.
    const wire::ArmyFightInfo& engagement = *rally.armyFightInfo[1];
    UIUtils::PlayBattleRecord(engagement.fightLog);
    Pilot::WaitUntil(
        [] {
            return GameplayContext::IsInit() && GameplayContext::Stage() == BattleStage::Playing &&
                   GameplayContext::GameTime() > 1;
        },
        "the replay under way", 60);
    EXPECT_TRUE(UIManager::Instance().FindWindow<GameplayHud>());
    for (int id = 1; id <= 2; ++id) {
        const GameEntity* formation = GameplayContext::GetActorEntityById(id);
        ASSERT_TRUE(formation) << "actor " << id;
        EXPECT_FALSE(formation->formationChildren().Children.IsEmpty()) << "actor " << id;
    }
    ASSERT_EQ(records.Count(), 1);
    ASSERT_TRUE(records[0] && records[0]->initData);
    const wire::BattleInitData& init = *records[0]->initData;
    ASSERT_EQ(init.groupDatas.Count(), 2);
    EXPECT_EQ(std::tuple(init.groupDatas[0]->name, init.groupDatas[0]->headImg,
                         init.groupDatas[0]->playerId),
              std::tuple(std::string("Zhang Fei"), std::string("Role05"), std::int64_t{9002}));
    List<std::string> fielded;
    for (const Ref<wire::ActorData>& actor : init.actorDatas) {
        if (actor->group == 0) {
            fielded.Add(std::to_string(actor->heroConfigId) + " of " +
                        std::to_string(actor->masterId));
        }
    }
    EXPECT_EQ(fielded, List<std::string>{"1016 of 9002"});
}

// A record whose battle cannot be built, here for a hero without his actions, is not left as an
// empty field: the player is told so and taken back from the battle.
TEST_F(RallyReplay, AReplayThatCannotBeBuiltSaysSoAndLeavesTheBattle) {
    ActionConfigs::LoadFromText(
        R"([{"id": 101, "characterType": 1, "actionType": 1, "duration": 1, "loop": true}])");
    const sandbox::GeneratedBattle battle = OneGeneralOnEachSide();
    SceneDirector& director = SceneDirector::Instance();
    // The battle's scene notes the scene that it was entered from, as the client's does.
    director.PlaySceneSteps();
    Pilot::Await(director.EnterScene(SceneDirector::SceneId::buzhenBG4, false));
    TestLog::ExpectError("Guan Yu has no actions set up");
    GameplayController::PlayRecord(
        Share(wire::BattleRecord{.initData = battle.init, .ticks = battle.ticks, .battleType = 1}));
    ExpectTheLineOnceBack("This battle's replay cannot be shown.",
                          SceneDirector::SceneId::buzhenBG4);
    EXPECT_FALSE(GameplayController::Instance());
    ActionConfigs::Load();
}

// A live battle whose start the tables cannot build, for a hero without his actions or one that no
// table knows, is not left as an empty field either: the player is told so and taken back, and the
// server is sent no leave that would give the battle up.
TEST_F(RallyReplay, ALiveBattleThatCannotBeBuiltSaysSoAndLeavesTheBattle) {
    ActionConfigs::LoadFromText(
        R"([{"id": 101, "characterType": 1, "actionType": 1, "duration": 1, "loop": true}])");
    const Ref<wire::BattleInitData> withoutActions = OneGeneralOnEachSide().init;
    const Ref<wire::BattleInitData> unknownHero = Share(wire::BattleInitData{
        .actorDatas = {Share(wire::ActorData{.formationActorId = 1, .heroConfigId = -3})}});
    const std::pair<const char*, Ref<wire::BattleInitData>> starts[] = {
        {"Guan Yu has no actions set up", withoutActions},
        {"The server sent a hero that no table knows: -3", unknownHero},
    };
    SceneDirector& director = SceneDirector::Instance();
    director.PlaySceneSteps();
    for (const auto& [error, initData] : starts) {
        SCOPED_TRACE(error);
        Pilot::Await(director.EnterScene(SceneDirector::SceneId::buzhenBG4, false));
        // The server answers the join with the start that cannot be built.
        Session().server->intercept =
            Unowned([&initData](sandbox::Session& session, const AnyMessage& request) {
                if (request.Is<wire::CS_ReadyJoinBattle>()) {
                    session.Push(wire::SC_BattleInitData{.initData = initData});
                }
                return request.Is<wire::CS_ReadyJoinBattle>();
            });
        TestLog::ExpectError(error);
        GameplayController::JoinBattle(Share(wire::SC_ReadyJoinBattle{
            .id = 7,
            .preview = Share(wire::BattlePreview{.heroes = {1003}, .soldiers = {101}}),
            .battleType = 1}));
        Pilot::WaitUntil([&] { return director.IsInGameplayScene(); }, "the battle's scene", 30);
        ExpectTheLineOnceBack("The battle could not be prepared. Please try again.",
                              SceneDirector::SceneId::buzhenBG4);
        EXPECT_FALSE(GameplayController::Instance());
        EXPECT_TRUE(Sent<wire::CS_LeaveFight>().IsEmpty());
    }
    Session().server->intercept = nullptr;
    ActionConfigs::Load();
}

}  // namespace
}  // namespace r47::battle
