// The stand-in server's marches, as the map receives them.
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/battle.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/pilot.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/player/player_manager.h"
#include "net/codec.h"
#include "net/frame.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "net/wire/battle.h"
#include "net/wire/escort.h"
#include "net/wire/guild.h"
#include "net/wire/harem.h"
#include "net/wire/mail.h"
#include "net/wire/officials.h"
#include "net/wire/player.h"
#include "net/wire/quests.h"
#include "net/wire/seasonal.h"
#include "net/wire/social.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/items/items.h"
#include "sandbox/features/mail/mail.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/world_views.h"

namespace r47 {
namespace {

using wire::ArmyState;

struct ServerMarches : GameTest {
    ServerMarches() {
        Enter<PlayerManager, MailManager>();
        events.onSC_PushArmyOne.Add(Handle<Object>(owner),
                                    [this](const Ref<wire::SC_PushArmyOne>& push) {
                                        states.Add(static_cast<ArmyState>(push->state));
                                    });
        events.onSC_PushArmyDel.Add(Handle<Object>(owner),
                                    [this](const Ref<wire::SC_PushArmyDel>&) { ++removed; });
        events.onSC_ViewMoveDel.Add(Handle<Object>(owner),
                                    [this](const Ref<wire::SC_ViewMoveDel>&) { ++gone; });
        events.onSC_ViewMove.Add(Handle<Object>(owner), [this](const Ref<wire::SC_ViewMove>& view) {
            for (const Ref<wire::SC_ViewMoveOne>& object : view->infos) {
                shown.Add(object->id);
            }
        });
        events.onSC_CheckGatherInfo.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_CheckGatherInfo>& info) { gatherings.Add(info); });
        events.onSC_MailAdd.Add(Handle<Object>(owner), [this](const Ref<wire::SC_MailAdd>& add) {
            mails.AddRange(add->mails);
        });
        events.onSC_ArmyInfoOne.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_ArmyInfoOne>& team) { teams.Add(team->armyInfoOne); });
        events.onSC_MapFirstAward.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_MapFirstAward>& award) { firstAwards.Add(award); });
        events.onSC_GetBattleRecord.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_GetBattleRecord>& answer) { records.Add(answer); });
        events.onSC_CheckPlayerInfo.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_CheckPlayerInfo>& card) { cards.Add(card); });
        ServerConnector::MsgDispatcher() += events;
        // The lord looks at his city on the world map, as his map does once it is entered.
        Look(wire::ViewMoveOper::OperLeave, 120, 120);
    }

    static void Look(wire::ViewMoveOper oper, int x = 0, int y = 0) {
        ServerConnector::SendToGameSvr(wire::CS_ViewMove{.oper = oper, .posx = x, .posy = y});
        Pilot::Step(2);
    }

    ~ServerMarches() override { ServerConnector::MsgDispatcher() -= events; }

    // The nearest object of a kind to the lord's city, of those that he has not slain and the map
    // has of its own, no city of a lord whom the sample names.
    static Ref<wire::SC_ViewMoveOne> Nearest(int sceneType) {
        for (int reach = 1; reach < 30; ++reach) {
            for (int dx = -reach; dx <= reach; ++dx) {
                for (int dy = -reach; dy <= reach; ++dy) {
                    const Ref<wire::SC_ViewMoveOne> object =
                        sandbox::WorldObjects::At(Stage::Server(), 120 + dx, 120 + dy);
                    if (object && object->sceneType == sceneType &&
                        !sandbox::WorldObjects::Slain(Session(), *object) &&
                        !sandbox::RealmLords().Exists([&](const sandbox::NamedLord* lord) {
                            return lord->id == object->id;
                        })) {
                        return object;
                    }
                }
            }
        }
        return nullptr;
    }

    // Swordsmen of 2 power each, as many as the monster's power: with the heroes, an army stronger
    // than it.
    static int Outnumbering(const wire::SC_ViewMoveOne& monster) {
        const Ref<MonsterModelDefine> define =
            TabtoyLoaderExtension::ToMonsterDefine.Find(monster.modelId);
        return define ? static_cast<int>(define->needCP) / 2 : 0;
    }

    static void Send(const wire::SC_ViewMoveOne& target, int armyId) {
        ServerConnector::SendToGameSvr(wire::CS_GotoBattle{.posx = target.x,
                                                           .posy = target.y,
                                                           .sceneType = target.sceneTypeSub,
                                                           .id = target.id,
                                                           .armyId = armyId,
                                                           .gotoType = 1});
    }

    Ref<Object> owner = New<Object>();
    MessageDispatcher events;
    List<ArmyState> states;
    List<Ref<wire::SC_CheckGatherInfo>> gatherings;
    List<Ref<wire::MailInfo>> mails;
    List<Ref<wire::ArmyInfoOne>> teams;
    List<Ref<wire::SC_MapFirstAward>> firstAwards;
    List<Ref<wire::SC_GetBattleRecord>> records;
    List<Ref<wire::SC_CheckPlayerInfo>> cards;
    int removed = 0;
    int gone = 0;
    // The objects that the views' answers showed.
    List<std::int64_t> shown;
};

TEST_F(ServerMarches, AnAttackWalksOutFightsFiveSecondsAndWalksHome) {
    const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
    ASSERT_TRUE(monster);
    sandbox::Team(Session(), 1)->armyInfo = {Share(wire::GroupInfo{
        .pos = 1, .heroId = 1003, .soldId = 101, .soldNum = Outnumbering(*monster)})};
    Send(*monster, 1);
    Pilot::Step(2);
    EXPECT_EQ(states, List<ArmyState>{ArmyState::GoOut});
    Pilot::Wait(30);
    EXPECT_EQ(states,
              (List<ArmyState>{ArmyState::GoOut, ArmyState::UsualFight, ArmyState::GoBack}));
    EXPECT_EQ(gone, 1);
    // The monster is gone for the lord who killed it, and stands for another.
    EXPECT_TRUE(sandbox::WorldObjects::Slain(Session(), *monster));
    sandbox::GameServer& server = *Session().server;
    EXPECT_FALSE(
        sandbox::WorldObjects::Slain(*server.SessionOf(server.AccountOf("other")), *monster));
    EXPECT_EQ(sandbox::WorldObjects::At(Stage::Server(), monster->x, monster->y), monster);
    Pilot::Wait(30);
    EXPECT_EQ(removed, 1);
}

// The lord's own rally marches as his army alone: its report is the rally's, headed by him, one
// army against the monster.
TEST_F(ServerMarches, TheLordsOwnRallyIsReportedAsARallyHeadedByHimWithOneArmy) {
    const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
    ASSERT_TRUE(monster);
    sandbox::Team(Session(), 1)->armyInfo = {Share(wire::GroupInfo{
        .pos = 1, .heroId = 1003, .soldId = 101, .soldNum = Outnumbering(*monster)})};
    sandbox::StartMarch(Session(), 1, monster->x, monster->y,
                        static_cast<int>(wire::TroopType::ToMass));
    Pilot::Wait(30);
    ASSERT_EQ(mails.Count(), 1);
    const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mails[0]->special);
    ASSERT_TRUE(special && special->fightMass);
    EXPECT_FALSE(special->fightMailInfo);
    const wire::MassFightMailInfo& rally = *special->fightMass;
    const wire::PlayerData& lord = Session().State<sandbox::Lord>().profile;
    EXPECT_EQ(std::tuple(rally.name, rally.head, rally.myArmyNum, rally.otherArmyNum, rally.win),
              std::tuple("Rally of " + lord.name, lord.avatar, 1, 1, true));
    EXPECT_EQ(std::tuple(rally.posx, rally.posy), std::tuple(monster->x, monster->y));
}

// The view shows a monster only where the map draws it, and its removal goes to each map that was
// shown it, and only there: a map that the lord has left, or one that looks elsewhere, holds
// nothing to remove, and a map that moves on before the answer comes keeps what it shows on the
// cells that it draws by then, so an answer that reached further would leave a slain monster
// standing there. The map draws the cells whose row dx - dy lies from -15 to 14 and whose column
// dx + dy lies within 14 (15 in an odd row, on the side of its shift), of the monster's offset from
// the view's centre.
TEST_F(ServerMarches, AKillIsRemovedFromEachMapThatWasShownItAndOnlyFromOneThatDrawsIt) {
    struct Case {
        std::string_view view;
        wire::ViewMoveOper oper;
        int dx;
        int dy;
        int removals;
    };
    for (const Case& view :
         List<Case>{{"left the map", wire::ViewMoveOper::OperEnter, 0, 0, 0},
                    {"on the top row", wire::ViewMoveOper::OperMove, 7, -7, 1},
                    {"above it", wire::ViewMoveOper::OperMove, 8, -7, 0},
                    {"on the bottom row", wire::ViewMoveOper::OperMove, -8, 7, 1},
                    {"below it", wire::ViewMoveOper::OperMove, -8, 8, 0},
                    {"at the right end", wire::ViewMoveOper::OperMove, 7, 7, 1},
                    {"past it", wire::ViewMoveOper::OperMove, 8, 8, 0},
                    {"15 cells along x", wire::ViewMoveOper::OperMove, 15, 0, 0},
                    {"16 cells along x", wire::ViewMoveOper::OperMove, 16, 0, 0},
                    {"16 cells along y", wire::ViewMoveOper::OperMove, 0, -16, 0},
                    {"17 cells off", wire::ViewMoveOper::OperMove, 17, 0, 0}}) {
        // A monster that this lord has not slain yet, each time.
        const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
        ASSERT_TRUE(monster) << view.view;
        sandbox::Team(Session(), 1)->armyInfo = {Share(wire::GroupInfo{
            .pos = 1, .heroId = 1003, .soldId = 101, .soldNum = Outnumbering(*monster)})};
        shown.Clear();
        Look(view.oper, monster->x - view.dx, monster->y - view.dy);
        EXPECT_EQ(shown.Contains(monster->id) ? 1 : 0, view.removals) << view.view;
        gone = 0;
        Send(*monster, 1);
        Pilot::Wait(60);
        EXPECT_TRUE(sandbox::WorldObjects::Slain(Session(), *monster)) << view.view;
        EXPECT_EQ(gone, view.removals) << view.view;
    }
}

// The kill comes with what a server sends of it: the report of a monster fight with its replay, the
// first-kill reward in the bag, the army's dead and the monster's removal.
TEST_F(ServerMarches, AKillCountsToTheMonstersSlainOnTheLordsOwnCard) {
    const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
    ASSERT_TRUE(monster);
    sandbox::Team(Session(), 1)->armyInfo = {Share(wire::GroupInfo{
        .pos = 1, .heroId = 1003, .soldId = 101, .soldNum = Outnumbering(*monster)})};
    const wire::PlayerData& profile = Session().State<sandbox::Lord>().profile;
    const std::int64_t slain = profile.killNum;
    Send(*monster, 1);
    Pilot::Wait(30);
    ServerConnector::SendToGameSvr(wire::CS_CheckPlayerInfo{.sceneType = 10, .id = profile.id});
    Pilot::Step(2);
    ASSERT_EQ(cards.Count(), 1);
    EXPECT_EQ(cards[0]->one, slain + 1);
}

// A lord who fights on and on finds in his mailbox, at each sign-in, his saved mail and his newest
// others, as many as the box keeps, in one list that the client takes: each report beyond them
// deletes the mail that came first of those not saved, in the client's mailbox too.
TEST_F(ServerMarches, AFullMailboxDeletesItsFirstUnsavedMailForEachNewReport) {
    constexpr int MailboxSize = 100;
    constexpr int Fights = 600;
    List<std::int64_t> arrived = Manager<MailManager>().mailDics.Keys();
    arrived.Sort();
    const List<Ref<wire::MailInfo>> saved = Manager<MailManager>().GetMailByType(5);
    ASSERT_EQ(saved.Count(), 1);
    arrived.Remove(saved[0]->eid);
    List<Ref<wire::SC_MailList>> lists;
    int home = 0;
    const Ref<Object> listener = New<Object>();
    ServerConnector::MsgDispatcher().onSC_MailList.Add(
        Handle<Object>(listener), [&](const Ref<wire::SC_MailList>& list) { lists.Add(list); });
    // The lord's own army 1, not another lord's army of that number, such as a convoy's.
    const std::int64_t lord = Manager<PlayerManager>().mPlayerData()->id;
    ServerConnector::MsgDispatcher().onSC_PushArmyDel.Add(
        Handle<Object>(listener), [&](const Ref<wire::SC_PushArmyDel>& army) {
            home += army->armyId == 1 && army->roleId == lord ? 1 : 0;
        });

    // Rallies on a town, which stands however often it is fought.
    const Ref<wire::SC_ViewMoveOne> town = Nearest(11);
    ASSERT_TRUE(town);
    for (int fight = 0; fight < Fights; ++fight) {
        sandbox::Team(Session(), 1)->armyInfo = {
            Share(wire::GroupInfo{.pos = 1, .heroId = 1003, .soldId = 101, .soldNum = 3000})};
        sandbox::StartMarch(Session(), 1, town->x, town->y,
                            static_cast<int>(wire::TroopType::ToMass));
        Pilot::WaitUntil([&] { return home == fight + 1; }, "the army home", 600);
    }
    // Each rally's report, with the letter and the report that come once after the first entry:
    // far more than a frame holds.
    const int rallies = mails
                            .Where([](const auto& mail) {
                                const Ref<wire::SpecialMail> special =
                                    Decode<wire::SpecialMail>(mail->special);
                                return special && special->fightMass;
                            })
                            .Count();
    ASSERT_EQ(rallies, Fights);
    ASSERT_GT(mails.Count(), 3 * MailboxSize);
    arrived.AddRange(mails.Select([](const auto& mail) { return mail->eid; }));
    List<std::int64_t> kept =
        arrived.GetRange(arrived.Count() - (MailboxSize - 1), MailboxSize - 1);
    kept.Add(saved[0]->eid);
    kept.Sort();
    List<std::int64_t> held = Manager<MailManager>().mailDics.Keys();
    held.Sort();
    EXPECT_EQ(held, kept);

    // A sign-in again.
    const auto verified = [] {
        return ServerConnector::GameSvrConnector().serverState() == ServerState::Verified;
    };
    Stage::Server().Drop();
    Pilot::WaitUntil([&] { return !verified(); }, "the connection lost", 30);
    Pilot::WaitUntil(verified, "the connection verified again", 30);
    Settle();
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_LE(Encode(*lists[0]).size() + MinFrameSize, MaxBufferSize);
    List<std::int64_t> listed = lists[0]->mails.Select([](const auto& mail) { return mail->eid; });
    listed.Sort();
    EXPECT_EQ(listed, kept);
}

TEST_F(ServerMarches, AKillSendsItsReportRewardAndLosses) {
    const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
    ASSERT_TRUE(monster);
    const Ref<wire::ArmyInfoOne> team = sandbox::Team(Session(), 1);
    ASSERT_TRUE(team);
    team->armyInfo = {
        Share(wire::GroupInfo{
            .pos = 1, .heroId = 1003, .soldId = 101, .soldNum = Outnumbering(*monster)}),
        Share(wire::GroupInfo{.pos = 2, .heroId = 1004, .soldId = 102, .soldNum = 30})};
    const int sentSoldiers = Outnumbering(*monster) + 30;
    const int held = Session().State<sandbox::Bag>().Count(3003);
    Send(*monster, 1);
    Pilot::Wait(30);
    ASSERT_EQ(mails.Count(), 1);
    const wire::MailInfo& mail = *mails[0];
    EXPECT_EQ(mail.mailType, wire::MailType::Fight);
    const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mail.special);
    ASSERT_TRUE(special && special->fightMailInfo);
    EXPECT_EQ(special->type, static_cast<int>(wire::SpecialMailType::FightMail));
    const wire::FightMailInfo& fight = *special->fightMailInfo;
    EXPECT_EQ(fight.scType / 1000, 12);
    EXPECT_EQ(std::tuple(fight.posx, fight.posy), std::tuple(monster->x, monster->y));
    ASSERT_EQ(fight.infos.Count(), 2);
    EXPECT_EQ(fight.infos[0]->name, Manager<PlayerManager>().mPlayerData()->name);
    EXPECT_TRUE(fight.infos[0]->win);
    EXPECT_FALSE(fight.infos[1]->win);
    EXPECT_EQ(fight.allSold, sentSoldiers);
    EXPECT_GT(fight.dieSold, 0);
    EXPECT_EQ(fight.soldNum, sentSoldiers - fight.dieSold);
    // The first-kill reward, already given, the lord's experience with it: the report lists it as
    // claimed.
    EXPECT_EQ(mail.items, "3003#1;10#50;13#5000;17#100");
    EXPECT_EQ(mail.receive, 1);
    EXPECT_EQ(Session().State<sandbox::Bag>().Count(3003), held + 1);
    ASSERT_EQ(firstAwards.Count(), 1);
    EXPECT_EQ(firstAwards[0]->mons, List<int>{monster->modelId});
    // The army comes home without its dead.
    ASSERT_EQ(teams.Count(), 1);
    int left = 0;
    for (const Ref<wire::GroupInfo>& group : teams[0]->armyInfo) {
        left += group->soldNum;
    }
    EXPECT_EQ(left, fight.soldNum);
    EXPECT_EQ(gone, 1);
    // Its replay is the lord's victory.
    ASSERT_EQ(fight.armyFightInfo.Count(), 1);
    ServerConnector::SendToGameSvr(
        wire::CS_GetBattleRecord{.recordName = fight.armyFightInfo[0]->fightLog});
    Pilot::Step(2);
    ASSERT_EQ(records.Count(), 1);
    ASSERT_TRUE(records[0]->record);
    EXPECT_EQ(records[0]->record->end->win, 0);
    // Its sides wear the faces of the report's, the lord's own portrait among them.
    const List<Ref<wire::GroupData>>& sides = records[0]->record->initData->groupDatas;
    ASSERT_EQ(sides.Count(), 2);
    EXPECT_EQ(sides[0]->headImg, fight.infos[0]->head);
    EXPECT_EQ(sides[0]->headImg, Manager<PlayerManager>().mPlayerData()->avatar);
    EXPECT_EQ(sides[1]->headImg, fight.infos[1]->head);
}

// The kill's replay tells the report's story: the monster's side is its troops, the beasts that
// bear its name and no hero, as strong as the report says; the strength bars start at the report's
// troops and end at what it says is left.
TEST_F(ServerMarches, AKillsReplayFightsTheReportsTroopsToTheReportsLosses) {
    const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
    ASSERT_TRUE(monster);
    const Ref<MonsterModelDefine> define =
        TabtoyLoaderExtension::ToMonsterDefine.Find(monster->modelId);
    ASSERT_TRUE(define);
    const Ref<wire::ArmyInfoOne> team = sandbox::Team(Session(), 1);
    ASSERT_TRUE(team);
    team->armyInfo = {
        Share(wire::GroupInfo{
            .pos = 1, .heroId = 1003, .soldId = 101, .soldNum = Outnumbering(*monster)}),
        Share(wire::GroupInfo{.pos = 2, .heroId = 1004, .soldId = 102, .soldNum = 300})};
    Send(*monster, 1);
    Pilot::Wait(30);
    ASSERT_EQ(mails.Count(), 1);
    const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mails[0]->special);
    ASSERT_TRUE(special && special->fightMailInfo);
    const wire::FightMailInfo& fight = *special->fightMailInfo;
    ASSERT_EQ(fight.armyFightInfo.Count(), 1);
    const wire::ArmyFightInfo& engagement = *fight.armyFightInfo[0];
    ASSERT_FALSE(engagement.squareInfoTwo.IsEmpty());
    int theirs = 0;
    for (const Ref<wire::SquareFightInfo>& square : engagement.squareInfoTwo) {
        EXPECT_EQ(square->heroConfigId, 0);
        const Ref<SoldierDefine> beast =
            TabtoyLoaderExtension::ToSoldierDefine.Find(square->sqoConfigId);
        ASSERT_TRUE(beast);
        EXPECT_EQ(beast->nameId, define->nameId);
        EXPECT_FALSE(beast->battleModel.empty());
        EXPECT_EQ(square->dieSold, square->allSold);
        theirs += square->allSold;
    }
    EXPECT_GT(theirs, 0);
    EXPECT_EQ(fight.otherAllSold, theirs);
    EXPECT_EQ(fight.otherDieSold, theirs);
    EXPECT_EQ(fight.infos[1]->head, define->icon);

    ServerConnector::SendToGameSvr(wire::CS_GetBattleRecord{.recordName = engagement.fightLog});
    Pilot::Step(2);
    ASSERT_EQ(records.Count(), 1);
    const wire::BattleRecord& record = *records[0]->record;
    EXPECT_EQ(record.end->win, 0);
    EXPECT_EQ(record.initData->groupDatas[1]->headImg, define->icon);
    // Each side's strength at the start, and at the end after every blow and heal.
    Dict<int, int> hp;
    std::int64_t full[2] = {0, 0};
    for (const Ref<wire::ActorData>& actor : record.initData->actorDatas) {
        hp.Set(actor->formationActorId, actor->squareHp);
        full[actor->group] += actor->squareMaxHp;
        if (actor->group == 1) {
            EXPECT_EQ(actor->heroConfigId, 0);
            EXPECT_TRUE(
                engagement.squareInfoTwo.Exists([&](const Ref<wire::SquareFightInfo>& square) {
                    return square->sqoConfigId == actor->soldierConfigId;
                }));
        }
    }
    EXPECT_EQ(full[0], fight.allSold);
    EXPECT_EQ(full[1], fight.otherAllSold);
    int winner = -1;
    for (const Ref<wire::TickData>& tick : record.ticks) {
        for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
            if (event->damage) {
                int& left = hp.GetOrAdd(event->damage->actorId);
                left -= std::clamp(event->damage->num, 0, left);
            }
            ASSERT_FALSE(event->heal);
            if (event->gameEnd) {
                winner = event->gameEnd->winer;
            }
        }
    }
    EXPECT_EQ(winner, 0);
    std::int64_t left[2] = {0, 0};
    for (const Ref<wire::ActorData>& actor : record.initData->actorDatas) {
        left[actor->group] += hp.GetOr(actor->formationActorId);
    }
    EXPECT_EQ(left[0], fight.soldNum);
    EXPECT_EQ(left[1], 0);
    // The time that it shows left runs out as the fight ends, at its last tick.
    ASSERT_FALSE(record.ticks.IsEmpty());
    const float tick = TabtoyLoader::Config().BattleConfig.First()->tickTime;
    const float end = static_cast<float>(record.ticks.Last()->order) * tick;
    EXPECT_GE(static_cast<float>(record.initData->totalTime), end);
    EXPECT_LT(static_cast<float>(record.initData->totalTime), end + 1);
}

// The hit points that each side of a replay has left when it ends, after every blow, and the side
// that its end names the winner.
std::tuple<std::int64_t, std::int64_t, int> ReplayOutcome(const wire::BattleRecord& record) {
    Dict<int, int> hp;
    for (const Ref<wire::ActorData>& actor : record.initData->actorDatas) {
        hp.Set(actor->formationActorId, actor->squareHp);
    }
    int winner = -1;
    for (const Ref<wire::TickData>& tick : record.ticks) {
        for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
            if (event->damage) {
                int& left = hp.GetOrAdd(event->damage->actorId);
                left -= std::clamp(event->damage->num, 0, left);
            }
            if (event->gameEnd) {
                winner = event->gameEnd->winer;
            }
        }
    }
    std::int64_t left[2] = {0, 0};
    for (const Ref<wire::ActorData>& actor : record.initData->actorDatas) {
        left[actor->group] += hp.GetOr(actor->formationActorId);
    }
    return {left[0], left[1], winner};
}

// An army weaker than the monster is beaten: the report says so, with no reward, the army loses
// half its soldiers, the monster stands; the replay is the report's battle, the same sides, the
// same generals and soldiers on each, ending at the report's losses with the monster's win.
TEST_F(ServerMarches, AWeakerArmyIsBeatenAndItsReplayIsTheReportsBattle) {
    const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
    ASSERT_TRUE(monster);
    const Ref<MonsterModelDefine> define =
        TabtoyLoaderExtension::ToMonsterDefine.Find(monster->modelId);
    ASSERT_TRUE(define);
    const Ref<wire::ArmyInfoOne> team = sandbox::Team(Session(), 1);
    ASSERT_TRUE(team);
    // Forty swordsmen of 2 power each, against a monster of thousands.
    team->armyInfo = {Share(wire::GroupInfo{.pos = 1, .soldId = 101, .soldNum = 40})};
    Send(*monster, 1);
    Pilot::Wait(30);
    ASSERT_EQ(mails.Count(), 1);
    EXPECT_EQ(mails[0]->title, "Attack on " + sandbox::MonsterName(*monster));
    EXPECT_EQ(mails[0]->items, "");
    const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mails[0]->special);
    ASSERT_TRUE(special && special->fightMailInfo);
    const wire::FightMailInfo& fight = *special->fightMailInfo;
    ASSERT_EQ(fight.infos.Count(), 2);
    EXPECT_FALSE(fight.infos[0]->win);
    EXPECT_TRUE(fight.infos[1]->win);
    EXPECT_EQ(fight.infos[0]->power, 80);
    EXPECT_EQ(fight.infos[1]->power, define->needCP);
    EXPECT_EQ(std::tuple(fight.allSold, fight.dieSold, fight.soldNum), std::tuple(40, 20, 20));
    EXPECT_GT(fight.otherAllSold, fight.otherAllSold - fight.otherDieSold);
    EXPECT_GT(fight.otherAllSold - fight.otherDieSold, 0);
    // The monster stands, for this lord too, and no first kill was had.
    EXPECT_EQ(gone, 0);
    EXPECT_FALSE(sandbox::WorldObjects::Slain(Session(), *monster));
    EXPECT_TRUE(firstAwards.IsEmpty());
    ASSERT_EQ(teams.Count(), 1);
    EXPECT_EQ(teams[0]->armyInfo[0]->soldNum, 20);

    ASSERT_EQ(fight.armyFightInfo.Count(), 1);
    const wire::ArmyFightInfo& engagement = *fight.armyFightInfo[0];
    ServerConnector::SendToGameSvr(wire::CS_GetBattleRecord{.recordName = engagement.fightLog});
    Pilot::Step(2);
    ASSERT_EQ(records.Count(), 1);
    ASSERT_TRUE(records[0]->record);
    const wire::BattleRecord& record = *records[0]->record;
    EXPECT_EQ(record.end->win, 1);
    const List<Ref<wire::GroupData>>& sides = record.initData->groupDatas;
    ASSERT_EQ(sides.Count(), 2);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(sides[side]->name, fight.infos[side]->name);
        EXPECT_EQ(sides[side]->power, fight.infos[side]->power);
        // Each side's formations are the report's squares of that side, hero and soldier.
        const List<Ref<wire::SquareFightInfo>>& squares =
            side == 0 ? engagement.squareInfoOne : engagement.squareInfoTwo;
        List<std::pair<int, int>> reported;
        for (const Ref<wire::SquareFightInfo>& square : squares) {
            reported.Add({square->heroConfigId, square->sqoConfigId});
        }
        List<std::pair<int, int>> replayed;
        for (const Ref<wire::ActorData>& actor : record.initData->actorDatas) {
            if (actor->group == side) {
                replayed.Add({actor->heroConfigId, actor->soldierConfigId});
            }
        }
        EXPECT_EQ(replayed, reported) << "side " << side;
    }
    EXPECT_EQ(ReplayOutcome(record),
              std::tuple(std::int64_t{fight.soldNum},
                         std::int64_t{fight.otherAllSold - fight.otherDieSold}, 1));
}

// Each lord of the server has his city on land of his own, and sees the others' where they stand.
TEST_F(ServerMarches, EachLordHasACityOfHisOwnThatTheOthersSee) {
    sandbox::GameServer& server = *Session().server;
    const wire::PlayerData& demo = Session().State<sandbox::Lord>().profile;
    EXPECT_EQ(std::tuple(demo.x, demo.y), std::tuple(120, 120));
    const Ref<sandbox::Account> first = server.AccountOf("first new lord");
    const Ref<sandbox::Account> second = server.AccountOf("second new lord");
    first->hasRole = second->hasRole = true;
    const wire::PlayerData& one = first->State<sandbox::Lord>().profile;
    const wire::PlayerData& two = second->State<sandbox::Lord>().profile;
    EXPECT_NE(std::tuple(one.x, one.y), std::tuple(demo.x, demo.y));
    EXPECT_NE(std::tuple(one.x, one.y), std::tuple(two.x, two.y));
    EXPECT_LE(std::hypot(one.x - demo.x, one.y - demo.y), 12);

    const List<Ref<wire::SC_ViewMove>> views = ViewAround(one.x, one.y);
    ASSERT_EQ(views.Count(), 1);
    for (const wire::PlayerData* lord : {&demo, &one}) {
        const Ref<wire::SC_ViewMoveOne> city =
            views[0]->infos.Find([&](const auto& object) { return object->id == lord->id; });
        ASSERT_TRUE(city) << lord->name;
        EXPECT_EQ(std::tuple(city->sceneType, city->x, city->y, city->name),
                  std::tuple(10, lord->x, lord->y, lord->name));
    }
}

// A lord's card is that of the lord whose city it is, as the map shows him, with the guild of the
// list that he leads: a city of the map's own, none of the lords whom the sample names.
TEST_F(ServerMarches, ALordsCardIsOfTheLordOnTheMapAndOfTheGuildHeLeads) {
    const Ref<wire::SC_ViewMoveOne> city = Nearest(10);
    ASSERT_TRUE(city);
    for (const char* lord : {"Cao Ren", "Sun Ce"}) {
        city->name = lord;
        cards.Clear();
        ServerConnector::SendToGameSvr(wire::CS_CheckPlayerInfo{.sceneType = 10, .id = city->id});
        Pilot::Step(2);
        ASSERT_EQ(cards.Count(), 1) << lord;
        EXPECT_EQ(cards[0]->name, lord);
        EXPECT_EQ(cards[0]->cityLv, city->level);
        EXPECT_EQ(cards[0]->power, city->power);
        EXPECT_EQ(cards[0]->gang, std::string(lord) == "Sun Ce" ? "Tigers of Jiangdong" : "");
    }
}

// The card of a lord who plays on this server, whose city the map shows by his name, is his own:
// his name, level, power and VIP, where it was the sample's Sun Ce of the Tigers of Jiangdong.
TEST_F(ServerMarches, ACardOfALordOfThisServerIsHisOwn) {
    const Ref<sandbox::Account> guest = Session().server->AccountOf("a guest of this server");
    guest->hasRole = true;
    wire::PlayerData& profile = guest->State<sandbox::Lord>().profile;
    profile.name = "Liubei7";
    profile.playerLevel = 4;
    profile.power = 1226;
    ServerConnector::SendToGameSvr(wire::CS_CheckPlayerInfo{.sceneType = 10, .id = profile.id});
    Pilot::Step(2);
    ASSERT_EQ(cards.Count(), 1);
    EXPECT_EQ(
        std::tuple(cards[0]->name, cards[0]->level, cards[0]->power, cards[0]->vip, cards[0]->gang),
        std::tuple(std::string("Liubei7"), 4, 1226, 0, std::string()));
}

// A lord of the court is one lord in every answer about him: his card, his place in the court's
// list of candidates, the search for his name, a battle report against him and the scouting report
// of his city give one power, level, VIP, guild and portrait, where the card was the sample's Sun
// Ce's, the search's power four times his kills and the battle report's the reader's times 4/5.
TEST_F(ServerMarches, ALordOfTheCourtHasOneSetOfFiguresOnHisCardAtCourtAndInHisReports) {
    List<Ref<wire::SC_GetPlayerLevelRank>> ranks;
    List<Ref<wire::SC_SearchNamePlayer>> found;
    MessageDispatcher court;
    court.onSC_GetPlayerLevelRank.Add(
        Handle<Object>(owner),
        [&](const Ref<wire::SC_GetPlayerLevelRank>& rank) { ranks.Add(rank); });
    court.onSC_SearchNamePlayer.Add(
        Handle<Object>(owner),
        [&](const Ref<wire::SC_SearchNamePlayer>& answer) { found.Add(answer); });
    ServerConnector::MsgDispatcher() += court;
    ServerConnector::SendToGameSvr(wire::CS_CheckPlayerInfo{.sceneType = 10, .id = 30101});
    ServerConnector::SendToGameSvr(wire::CS_GetPlayerLevelRank{});
    ServerConnector::SendToGameSvr(wire::CS_SearchNamePlayer{.name = "Cao Mengde"});
    Pilot::Step(2);
    ServerConnector::MsgDispatcher() -= court;
    ASSERT_EQ(cards.Count(), 1);
    ASSERT_EQ(ranks.Count(), 1);
    ASSERT_EQ(found.Count(), 1);
    const wire::SC_CheckPlayerInfo& card = *cards[0];
    EXPECT_EQ(
        std::tuple(card.name, card.power, card.level, card.cityLv, card.vip, card.gang, card.icon),
        std::tuple(std::string("Cao Mengde"), 210'500, 24, 17, 6, std::string("Wei Vanguard"),
                   std::string("Role05")));
    const Ref<wire::PlayerLevelRankData> candidate =
        ranks[0]->datas.Find([](const auto& row) { return row->playerId == 30101; });
    ASSERT_TRUE(candidate);
    EXPECT_EQ(std::tuple(candidate->playerName, candidate->level),
              std::tuple(card.name, card.level));
    EXPECT_EQ(std::tuple(found[0]->playerId, found[0]->power, found[0]->head),
              std::tuple(std::int64_t{30101}, std::int64_t{card.power}, card.icon));

    // The reports of a lord far weaker than Cao Mengde, as a new lord would read them.
    wire::PlayerData reader = Session().State<sandbox::Lord>().profile;
    reader.power = 1'226;
    bool fought = false;
    bool scouted = false;
    for (const Ref<wire::MailInfo>& mail : sandbox::SampleMails(reader, {{1003, 5}, {1004, 5}})) {
        const Ref<wire::SpecialMail> special =
            mail->special.empty() ? nullptr : Decode<wire::SpecialMail>(mail->special);
        if (const Ref<wire::FightMailInfo> battle = special ? special->fightMailInfo : nullptr;
            battle && battle->infos.Count() == 2 && battle->infos[1]->name == card.name) {
            fought = true;
            EXPECT_EQ(std::tuple(battle->infos[1]->power, battle->infos[1]->head),
                      std::tuple(std::int64_t{card.power}, card.icon));
        }
        if (const Ref<wire::SpecialMailZhencha> city = special ? special->zhencha : nullptr;
            city && city->tarName == card.name) {
            scouted = true;
            EXPECT_EQ(std::tuple(city->tarId, city->power, city->level, city->cityLevel,
                                 city->vipLevel, city->gangName, city->head),
                      std::tuple(std::int64_t{30101}, card.power, card.level, card.cityLv, card.vip,
                                 card.gang, card.icon));
        }
    }
    EXPECT_TRUE(fought);
    EXPECT_TRUE(scouted);
}

// The court's lords as the client shows them, on their cards, in the court's list and in their
// cities on the map, each figure pinned, so that a change to the lords' one record is seen.
TEST_F(ServerMarches, TheCourtsLordsCardsKillsAndCitiesAreTheSamplesOwn) {
    struct Pinned {
        std::int64_t id;
        std::string name, icon;
        int level, cityLv, vip, power;
        std::string guild;
        int kills, beaten, taken, slain, scouted;
        int x, y;
    };
    // clang-format off
    const List<Pinned> court = {
        {30101, "Cao Mengde",    "Role05", 24, 17, 6, 210'500, "Wei Vanguard",        48'200, 312, 4, 150, 41, 132, 118},
        {30102, "Sun Zhongmou",  "Role03", 23, 16, 6, 186'400, "Tigers of Jiangdong", 36'100, 254, 3, 122, 30, 146, 102},
        {30103, "Yuan Benchu",   "Role06", 21, 15, 4, 142'800, "Luoyang Guard",       21'900, 171, 2,  96, 22, 124, 129},
        {30104, "Liu Jingsheng", "Role06", 19, 13, 3,  98'600, "Jing Scholars",        9'800,  88, 1,  64, 12, 109, 139},
        {30105, "Ma Shouchang",  "Role03", 16, 11, 2,  61'200, "Xiliang Riders",       4'100,  41, 0,  37,  6, 104, 109},
        {30106, "Tao Gongzu",    "Role05", 12,  8, 1,  32'800, "",                       900,   9, 0,  18,  2, 140, 132},
        {30107, "Gongsun Bogui", "Role03", 10,  7, 0,  21'500, "Youzhou White Horse",    300,   3, 0,  11,  1, 104, 104},
    };
    // clang-format on
    List<Ref<wire::SC_GetPlayerLevelRank>> ranks;
    MessageDispatcher seen;
    seen.onSC_GetPlayerLevelRank.Add(
        Handle<Object>(owner),
        [&](const Ref<wire::SC_GetPlayerLevelRank>& rank) { ranks.Add(rank); });
    ServerConnector::MsgDispatcher() += seen;
    for (const Pinned& lord : court) {
        ServerConnector::SendToGameSvr(wire::CS_CheckPlayerInfo{.sceneType = 10, .id = lord.id});
    }
    ServerConnector::SendToGameSvr(wire::CS_GetPlayerLevelRank{});
    Pilot::Step(2);
    ServerConnector::MsgDispatcher() -= seen;
    ASSERT_EQ(cards.Count(), court.Count());
    ASSERT_EQ(ranks.Count(), 1);
    for (int i = 0; i < court.Count(); ++i) {
        const Pinned& lord = court[i];
        const wire::SC_CheckPlayerInfo& card = *cards[i];
        EXPECT_EQ(std::tuple(card.name, card.icon, card.level, card.cityLv, card.vip, card.power,
                             card.gang, card.one, card.two, card.three, card.four),
                  std::tuple(lord.name, lord.icon, lord.level, lord.cityLv, lord.vip, lord.power,
                             lord.guild, lord.beaten, lord.taken, lord.slain, lord.scouted))
            << lord.id;
        const Ref<wire::PlayerLevelRankData> row = ranks[0]->datas.Find(
            [&](const auto& candidate) { return candidate->playerId == lord.id; });
        ASSERT_TRUE(row) << lord.id;
        EXPECT_EQ(std::tuple(row->playerName, row->level, row->killScore),
                  std::tuple(lord.name, lord.level, lord.kills));
        const Ref<wire::SC_ViewMoveOne> city =
            sandbox::WorldObjects::At(Stage::Server(), lord.x, lord.y);
        EXPECT_TRUE(city && city->id == lord.id) << lord.id << " at " << lord.x << "," << lord.y;
    }
}

// A battle report against a lord of the realm stands at his city, on its place and on his side,
// the news of an ambush that comes after the entry among them, where it put Cao Mengde's city at
// (124,109), and his city is at (132,118); a place that is not known stays so.
TEST_F(ServerMarches, EachBattleReportAgainstALordOfTheRealmStandsAtHisCity) {
    for (int step = 0; step < 40 && !mails.Exists([](const auto& mail) {
             return mail->title == "Ambush at Changban";
         });
         ++step) {
        ASSERT_TRUE(Stage::StepToNextDue());
    }
    List<Ref<wire::MailInfo>> reports =
        sandbox::SampleMails(Session().State<sandbox::Lord>().profile, {{1003, 5}, {1004, 5}});
    reports.AddRange(mails);
    List<std::string> against;
    for (const Ref<wire::MailInfo>& mail : reports) {
        const Ref<wire::SpecialMail> special =
            mail->special.empty() ? nullptr : Decode<wire::SpecialMail>(mail->special);
        const Ref<wire::FightMailInfo> battle = !special                 ? nullptr
                                                : special->fightMailInfo ? special->fightMailInfo
                                                                         : special->fightWALL;
        const sandbox::NamedLord* lord = battle && battle->infos.Count() == 2
                                             ? sandbox::NamedLordCalled(battle->infos[1]->name)
                                             : nullptr;
        if (!lord || battle->posx < 0) {
            continue;
        }
        against.Add(mail->title);
        EXPECT_EQ(std::tuple(battle->posx, battle->posy, battle->infos[1]->x, battle->infos[1]->y),
                  std::tuple(lord->city.x, lord->city.y, lord->city.x, lord->city.y))
            << mail->title;
    }
    EXPECT_TRUE(against.Contains("Ambush at Changban"));
    EXPECT_GE(against.Count(), 3);
}

// A lord of the boards is one lord to the friends and the bounties too: the enemy in the friends'
// records and the open bounty on him carry the id, name, level, portrait, VIP and power of his
// card, where both spelt him "Lu Fengxian" with an id and figures of their own.
TEST_F(ServerMarches, TheFriendsAndTheBountiesNameALordOfTheBoardsAsHisCardDoes) {
    List<Ref<wire::SC_FriendList>> friends;
    List<Ref<wire::SC_XSTaskList>> bounties;
    MessageDispatcher seen;
    seen.onSC_FriendList.Add(Handle<Object>(owner),
                             [&](const Ref<wire::SC_FriendList>& list) { friends.Add(list); });
    seen.onSC_XSTaskList.Add(Handle<Object>(owner),
                             [&](const Ref<wire::SC_XSTaskList>& list) { bounties.Add(list); });
    ServerConnector::MsgDispatcher() += seen;
    ServerConnector::SendToGameSvr(wire::CS_CheckPlayerInfo{.sceneType = 10, .id = 9101});
    ServerConnector::SendToGameSvr(wire::CS_FriendList{});
    ServerConnector::SendToGameSvr(wire::CS_XSPanelLB{});
    Pilot::Step(2);
    ServerConnector::MsgDispatcher() -= seen;
    ASSERT_EQ(cards.Count(), 1);
    ASSERT_EQ(friends.Count(), 1);
    ASSERT_EQ(bounties.Count(), 1);
    const wire::SC_CheckPlayerInfo& card = *cards[0];
    EXPECT_EQ(card.name, "Lü Fengxian");

    const Ref<wire::FriendData> enemy = friends[0]->friend_.Find([](const auto& record) {
        return record->type.Contains(static_cast<int>(wire::FriendType::FtEnemy));
    });
    ASSERT_TRUE(enemy);
    EXPECT_EQ(std::tuple(enemy->base->playerId, enemy->base->name, enemy->base->level,
                         enemy->base->head, enemy->base->vip),
              std::tuple(std::int64_t{9101}, card.name, card.level, card.icon, card.vip));
    const Ref<wire::TaskOne> bounty =
        bounties[0]->alllist.Find([](const auto& row) { return row->tarPlayerId == 9101; });
    ASSERT_TRUE(bounty);
    EXPECT_EQ(std::tuple(bounty->name, bounty->power),
              std::tuple(card.name, std::int64_t{card.power}));
}

// The chat's speakers, the friends and the keepers of the harem's prison are the realm's lords by
// the ids of their cards: the card of each is of the lord named, where the prison's keepers and the
// chat's speakers had ids of their own, whose card was the sample's Sun Ce's.
struct NamedLords : GameTest {
    NamedLords() { Enter<PlayerManager, ChatManager>(); }
};

TEST_F(NamedLords, EachLordThatTheChatTheFriendsAndThePrisonNameHasHisOwnCard) {
    List<Ref<wire::SC_HaremEnterPrison>> prisons;
    List<Ref<wire::SC_FriendList>> friends;
    List<Ref<wire::SC_CheckPlayerInfo>> cards;
    Ref<Object> owner = New<Object>();
    MessageDispatcher seen;
    seen.onSC_HaremEnterPrison.Add(Handle<Object>(owner),
                                   [&](const auto& list) { prisons.Add(list); });
    seen.onSC_FriendList.Add(Handle<Object>(owner), [&](const auto& list) { friends.Add(list); });
    seen.onSC_CheckPlayerInfo.Add(Handle<Object>(owner),
                                  [&](const auto& card) { cards.Add(card); });
    ServerConnector::MsgDispatcher() += seen;
    ServerConnector::SendToGameSvr(wire::CS_HaremEnterPrison{});
    ServerConnector::SendToGameSvr(wire::CS_FriendList{});
    Pilot::Step(2);
    ASSERT_EQ(prisons.Count(), 1);
    ASSERT_EQ(friends.Count(), 1);

    // Each lord named, by id, with where he was met.
    List<std::tuple<std::int64_t, std::string, std::string>> named;
    for (const Ref<wire::ChatMsgNotice>& line : Manager<ChatManager>().allMsgList) {
        if (line->player && line->player->playerId != Session().State<sandbox::Lord>().profile.id) {
            named.Add({line->player->playerId, line->player->name, "the chat"});
        }
    }
    for (const Ref<wire::HaremPrisonInfo>& captive : prisons[0]->prisons) {
        named.Add({captive->playerId, captive->name, "the prison"});
    }
    for (const Ref<wire::FriendData>& record : friends[0]->friend_) {
        if (sandbox::NamedLordCalled(record->base->name)) {
            named.Add({record->base->playerId, record->base->name, "the friends"});
        }
    }
    const auto has = [&](const std::string& where) {
        return named.Exists([&](const auto& lord) { return std::get<2>(lord) == where; });
    };
    ASSERT_TRUE(has("the chat") && has("the prison") && has("the friends"));
    for (const auto& [id, name, where] : named) {
        ServerConnector::SendToGameSvr(wire::CS_CheckPlayerInfo{.sceneType = 10, .id = id});
    }
    Pilot::Step(2);
    ServerConnector::MsgDispatcher() -= seen;
    ASSERT_EQ(cards.Count(), named.Count());
    for (int i = 0; i < named.Count(); ++i) {
        EXPECT_EQ(cards[i]->name, std::get<1>(named[i]))
            << std::get<1>(named[i]) << " " << std::get<0>(named[i]) << " in "
            << std::get<2>(named[i]);
    }
}

// A lord of the realm is of one guild, with one id and one set of figures, wherever the stand-in
// names him: each speaker's tag in the chat is his guild's short name in the list of guilds, "T"
// for Sun Zhongmou's Tigers of Jiangdong where the chat said "WU"; the demo guild's members are
// the lords whom the record puts in it, and they and the guild's convoys give their ids, power,
// portraits and levels, where they gave ids and figures of their own; and the riders of the fast
// horse race are the lords of their names, by their ids.
TEST_F(NamedLords, EachLordIsOfOneGuildWithOneIdAndOneSetOfFiguresInTheChatTheGuildAndTheConvoys) {
    List<Ref<wire::GangBaseSideInfo>> guilds;
    List<Ref<wire::SC_GangMain>> mains;
    List<Ref<wire::SC_GangUnits>> units;
    List<Ref<wire::SC_GangCar>> cars;
    List<Ref<wire::SC_FastHorsePanel>> races;
    Ref<Object> owner = New<Object>();
    MessageDispatcher seen;
    seen.onSC_GangAllJoin.Add(Handle<Object>(owner),
                              [&](const auto& page) { guilds.AddRange(page->gangs); });
    seen.onSC_GangMain.Add(Handle<Object>(owner), [&](const auto& main) { mains.Add(main); });
    seen.onSC_GangUnits.Add(Handle<Object>(owner), [&](const auto& list) { units.Add(list); });
    seen.onSC_GangCar.Add(Handle<Object>(owner), [&](const auto& car) { cars.Add(car); });
    seen.onSC_FastHorsePanel.Add(Handle<Object>(owner), [&](const auto& race) { races.Add(race); });
    ServerConnector::MsgDispatcher() += seen;
    ServerConnector::SendToGameSvr(wire::CS_FastHorsePanel{});
    for (const int idx : {0, 5, 10}) {
        ServerConnector::SendToGameSvr(wire::CS_GangAllJoin{.idx = idx, .apply = 2});
    }
    ServerConnector::SendToGameSvr(wire::CS_GangMain{});
    ServerConnector::SendToGameSvr(wire::CS_GangUnits{});
    ServerConnector::SendToGameSvr(wire::CS_GangCar{.id = 9001});
    ServerConnector::SendToGameSvr(wire::CS_GangCar{.id = 9002});
    Pilot::Step(2);
    ServerConnector::MsgDispatcher() -= seen;
    ASSERT_EQ(guilds.Count(), 14);
    ASSERT_EQ(mains.Count(), 1);
    ASSERT_EQ(units.Count(), 1);
    ASSERT_EQ(cars.Count(), 2);
    ASSERT_EQ(races.Count(), 1);
    const Ref<wire::GangBaseInfo> own = mains[0]->gang;
    const auto shortName = [&](const std::string& guild) {
        const Ref<wire::GangBaseSideInfo> listed =
            guilds.Find([&](const auto& each) { return each->name == guild; });
        return listed ? listed->nameSimple : guild == own->name ? own->nameSimple : "?";
    };

    const std::int64_t demo = Session().State<sandbox::Lord>().profile.id;
    int speakers = 0;
    for (const Ref<wire::ChatMsgNotice>& line : Manager<ChatManager>().allMsgList) {
        if (!line->player || line->player->playerId == demo) {
            continue;
        }
        const sandbox::NamedLord* lord = sandbox::NamedLordWithId(line->player->playerId);
        ASSERT_TRUE(lord) << line->player->name;
        ++speakers;
        EXPECT_EQ(line->player->gangSimple, lord->guild.empty() ? "" : shortName(lord->guild))
            << lord->name;
        if (lord->name == "Sun Zhongmou") {
            EXPECT_EQ(line->player->gangSimple, "T");
        }
    }
    EXPECT_GE(speakers, 3);

    List<std::string> inGuild;
    for (const sandbox::NamedLord* lord : sandbox::RealmLords()) {
        if (lord->guild == own->name) {
            inGuild.Add(lord->name);
        }
    }
    List<std::string> members;
    for (const Ref<wire::GangUnitMsg>& member : units[0]->units) {
        if (member->playerId == demo) {
            continue;
        }
        members.Add(member->name);
        const sandbox::NamedLord* lord = sandbox::NamedLordCalled(member->name);
        ASSERT_TRUE(lord) << member->name;
        EXPECT_EQ(std::tuple(member->playerId, std::int64_t{member->power}, member->head),
                  std::tuple(lord->id, lord->power, lord->head))
            << member->name;
    }
    inGuild.Sort();
    members.Sort();
    EXPECT_EQ(members, inGuild);
    EXPECT_EQ(members.Count(), 11);
    for (const Ref<wire::SC_GangCar>& car : cars) {
        for (const Ref<wire::CarMember>& member : car->car->member) {
            const sandbox::NamedLord* lord = sandbox::NamedLordCalled(member->name);
            ASSERT_TRUE(lord) << member->name;
            EXPECT_EQ(std::tuple(member->playerId, member->level, lord->guild),
                      std::tuple(lord->id, lord->level, own->name))
                << member->name;
        }
    }
    EXPECT_EQ(races[0]->otherDis.Count(), 4);
    for (const Ref<wire::KeyVue>& rider : races[0]->otherDis) {
        const sandbox::NamedLord* lord = sandbox::NamedLordCalled(rider->userName);
        ASSERT_TRUE(lord) << rider->userName;
        EXPECT_EQ(rider->key, lord->id) << rider->userName;
    }
}

// An army sent to rob Sun Shangxiang's cart marches to where the cart is and falls on its guard, a
// tenth of her 412,000 power: swordsmen of a power of two that outnumber it take a tenth of its
// 30,000 food, a few take nothing, and the report comes by mail either way.
TEST_F(ServerMarches, ARobberyMarchesToTheConvoyAndItsReportSaysWhetherItTookTheLoad) {
    sandbox::Lord& lord = Session().State<sandbox::Lord>();
    for (const auto& [swordsmen, won, taken] :
         List<std::tuple<int, bool, int>>{{30000, true, 3000}, {100, false, 0}}) {
        sandbox::Team(Session(), 1)->armyInfo = {
            Share(wire::GroupInfo{.pos = 1001, .soldId = 101, .soldNum = swordsmen})};
        const int food = lord.Amount(13);
        states.Clear();
        mails.Clear();
        ServerConnector::SendToGameSvr(wire::CS_Rob{.myArmyId = 1, .playerId = 40011, .armyId = 1});
        Pilot::Wait(1);
        EXPECT_EQ(states, List<ArmyState>{ArmyState::GoOut}) << swordsmen;
        Pilot::Wait(30);
        EXPECT_EQ(mails.Select([](const auto& mail) { return mail->title; }),
                  List<std::string>{"Attack on Sun Shangxiang's convoy"});
        ASSERT_EQ(mails.Count(), 1);
        const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mails[0]->special);
        ASSERT_TRUE(special && special->fightMailInfo && !special->fightMailInfo->infos.IsEmpty());
        EXPECT_EQ(special->fightMailInfo->infos[0]->win, won) << swordsmen;
        EXPECT_EQ(lord.Amount(13) - food, taken);
    }
}

TEST_F(ServerMarches, AGathererStaysUntilItIsCalledBack) {
    const Ref<wire::SC_ViewMoveOne> spot = Nearest(13);
    ASSERT_TRUE(spot);
    Send(*spot, 2);
    Pilot::Wait(30);
    EXPECT_EQ(states.Last(), ArmyState::GatherOccupy);
    EXPECT_EQ(spot->gather->playerId, Manager<PlayerManager>().mPlayerData()->id);
    // The server tells of the gathering once, as it begins, with the army that gathers there.
    ASSERT_EQ(gatherings.Count(), 1);
    const wire::SC_CheckGatherInfo& told = *gatherings[0];
    EXPECT_EQ(std::tuple(told.x, told.y, told.modelId, told.myArmyId, told.store),
              std::tuple(spot->x, spot->y, spot->modelId, 2, spot->gather->resSurplus));
    EXPECT_GT(told.syTime, 0);
    EXPECT_LE(told.tarGather, told.store);
    ServerConnector::SendToGameSvr(wire::CS_ArmyRecall{.armyId = 2});
    Pilot::Step(2);
    EXPECT_EQ(states.Last(), ArmyState::GoBack);
    EXPECT_EQ(spot->gather->playerId, 0);
    Pilot::Wait(30);
    EXPECT_EQ(removed, 1);
}

}  // namespace
}  // namespace r47
