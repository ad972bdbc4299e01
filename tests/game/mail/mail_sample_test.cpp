// The stand-in server's mailbox: each battle report and its replays tell one story.
#include "devtools/drive/pilot.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/player/player_manager.h"
#include "net/codec.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/battle.h"
#include "net/wire/mail.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct SampleReports : GameTest {
    explicit SampleReports(const std::string& userId = "demo") {
        Enter<PlayerManager, MailManager>(userId);
        events.onSC_GetBattleRecord.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_GetBattleRecord>& answer) { records.Add(answer); });
        ServerConnector::MsgDispatcher() += events;
    }

    ~SampleReports() override { ServerConnector::MsgDispatcher() -= events; }

    Ref<wire::BattleRecord> Replay(const std::string& name) {
        records.Clear();
        ServerConnector::SendToGameSvr(wire::CS_GetBattleRecord{.recordName = name});
        Pilot::Step(2);
        return records.Count() == 1 ? records[0]->record : nullptr;
    }

    // The heroes of a side of a replay, in formation order.
    static List<int> Heroes(const wire::BattleInitData& init, int group) {
        List<int> heroes;
        for (const Ref<wire::ActorData>& actor : init.actorDatas) {
            if (actor->group == group && actor->heroConfigId) {
                heroes.Add(actor->heroConfigId);
            }
        }
        return heroes;
    }

    static List<int> Heroes(const List<Ref<wire::SquareFightInfo>>& squares) {
        return squares.Where([](const auto& square) { return square->heroConfigId != 0; })
            .Select([](const auto& square) { return square->heroConfigId; });
    }

    // Every battle that the mailbox reports, with its mail's title.
    static List<std::pair<std::string, Ref<wire::FightMailInfo>>> Battles() {
        List<std::pair<std::string, Ref<wire::FightMailInfo>>> battles;
        for (const Ref<wire::MailInfo>& mail : Manager<MailManager>().mailDics.Values()) {
            const Ref<wire::SpecialMail> special =
                mail->special.empty() ? nullptr : Decode<wire::SpecialMail>(mail->special);
            if (!special) {
                continue;
            }
            for (const Ref<wire::FightMailInfo>& fight :
                 {special->fightMailInfo, special->fightWALL}) {
                if (fight) {
                    battles.Add({mail->title, fight});
                }
            }
        }
        return battles;
    }

    void ExpectEachReplayAsItsReport() {
        const wire::PlayerData& lord = *Manager<PlayerManager>().mPlayerData();
        const auto battles = Battles();
        ASSERT_GE(battles.Count(), 3);
        for (const auto& [title, fight] : battles) {
            ASSERT_EQ(fight->infos.Count(), 2) << title;
            const wire::FightObjectInfo& own = *fight->infos[0];
            const wire::FightObjectInfo& foe = *fight->infos[1];
            // The lord's own side, with his own power and city.
            EXPECT_EQ(own.name, lord.name) << title;
            EXPECT_EQ(own.power, lord.power) << title;
            EXPECT_EQ(std::tuple(own.x, own.y), std::tuple(lord.x, lord.y)) << title;
            // Each side in a face of its own.
            EXPECT_EQ(own.head, lord.avatar) << title;
            EXPECT_NE(foe.head, lord.avatar) << title;
            ASSERT_FALSE(fight->armyFightInfo.IsEmpty()) << title;
            for (const Ref<wire::ArmyFightInfo>& engagement : fight->armyFightInfo) {
                const Ref<wire::BattleRecord> record = Replay(engagement->fightLog);
                ASSERT_TRUE(record && record->initData && record->end)
                    << title << " " << engagement->fightLog;
                const wire::BattleInitData& init = *record->initData;
                ASSERT_EQ(init.groupDatas.Count(), 2);
                EXPECT_EQ(init.groupDatas[0]->name, own.name) << title;
                EXPECT_EQ(init.groupDatas[0]->playerId, lord.id) << title;
                EXPECT_EQ(init.groupDatas[0]->headImg, lord.avatar) << title;
                EXPECT_EQ(init.groupDatas[1]->headImg, foe.head) << title;
                EXPECT_EQ(init.groupDatas[1]->name, foe.name) << title;
                EXPECT_EQ(init.groupDatas[1]->power, foe.power) << title;
                EXPECT_EQ(Heroes(init, 0), Heroes(engagement->squareInfoOne)) << title;
                EXPECT_EQ(Heroes(init, 1), Heroes(engagement->squareInfoTwo)) << title;
                // The replay's outcome is the engagement's: the side that lost fewer won.
                const auto lost = [](const List<Ref<wire::SquareFightInfo>>& squares) {
                    int all = 0;
                    int left = 0;
                    for (const Ref<wire::SquareFightInfo>& square : squares) {
                        all += square->allSold;
                        left += square->soldNum;
                    }
                    return all == 0 ? 0.0 : 1.0 - static_cast<double>(left) / all;
                };
                const bool won = lost(engagement->squareInfoOne) <= lost(engagement->squareInfoTwo);
                EXPECT_EQ(record->end->win, won ? 0 : 1) << title << " " << engagement->fightLog;
            }
        }
    }

    Ref<Object> owner = New<Object>();
    MessageDispatcher events;
    List<Ref<wire::SC_GetBattleRecord>> records;
};

TEST_F(SampleReports, EachReplayShowsTheSidesGeneralsAndOutcomeOfItsReport) {
    ExpectEachReplayAsItsReport();
    // A lost battle's last engagement is replayed as lost.
    const auto defeat =
        Battles().Find([](const auto& battle) { return !battle.second->infos[0]->win; });
    ASSERT_TRUE(defeat.second);
    EXPECT_EQ(Replay(defeat.second->armyFightInfo.Last()->fightLog)->end->win, 1);
}

// A rally's replay is of the lord's armies against the place's garrison, which has a power of its
// own and not the lord's.
TEST_F(SampleReports, ARallysReplayIsAgainstTheGarrisonWithAPowerOfItsOwn) {
    const wire::PlayerData& lord = *Manager<PlayerManager>().mPlayerData();
    const Ref<wire::BattleRecord> record = Replay("report_41");
    ASSERT_TRUE(record && record->initData);
    const List<Ref<wire::GroupData>>& sides = record->initData->groupDatas;
    ASSERT_EQ(sides.Count(), 2);
    EXPECT_EQ(std::tuple(sides[0]->name, sides[0]->power), std::tuple(lord.name, lord.power));
    EXPECT_EQ(sides[1]->name, "Luoyang Guard");
    EXPECT_NE(sides[1]->power, lord.power);
    EXPECT_GT(sides[1]->power, 0);
}

// Each report's foe fields generals of his own, of figures of their own: no two reports show one
// row of figures under two names.
TEST_F(SampleReports, NoTwoReportsShowOneGeneralsFiguresUnderTwoNames) {
    Dict<std::string, std::string> byFigures;
    for (const auto& [title, fight] : Battles()) {
        for (const Ref<wire::ArmyFightInfo>& engagement : fight->armyFightInfo) {
            for (const Ref<wire::SquareFightInfo>& square : engagement->squareInfoTwo) {
                const std::string figures = std::to_string(square->heroLv) + "/" +
                                            std::to_string(square->allSold) + "/" +
                                            std::to_string(square->soldNum);
                const std::string hero = std::to_string(square->heroConfigId);
                if (const std::string* seen = byFigures.Find(figures)) {
                    EXPECT_EQ(*seen, hero) << title << " " << figures;
                }
                byFigures.Set(figures, hero);
            }
        }
    }
}

TEST_F(SampleReports, AReportThatNoBattleKeptHasNoReplay) {
    const Ref<wire::BattleRecord> record = Replay("report_9999");
    EXPECT_FALSE(record);
}

struct NewLordReports : SampleReports {
    NewLordReports() : SampleReports("new lord") {}
};

// A new lord's mailbox has the court's welcome and no report of a battle that he never fought,
// then or later.
TEST_F(NewLordReports, TellOfNoBattleHeDidNotFight) {
    const auto titles = [] {
        return Manager<MailManager>().mailDics.Values().Select(
            [](const Ref<wire::MailInfo>& mail) { return mail->title; });
    };
    EXPECT_EQ(titles(), List<std::string>{"Welcome, lord"});
    Pilot::Wait(200);
    EXPECT_EQ(titles(), List<std::string>{"Welcome, lord"});
}

struct WandererReports : SampleReports {
    WandererReports() : SampleReports("wanderer") {}
};

// Another lord's reports are his own: his name, power and generals, not the sample lord's.
TEST_F(WandererReports, AreOfHisOwnArmies) { ExpectEachReplayAsItsReport(); }

}  // namespace
}  // namespace r47
