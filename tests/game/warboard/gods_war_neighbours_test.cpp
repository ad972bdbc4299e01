// What other features ask of a running war chapter: a battle's record pushed meanwhile is not
// offered for replay, and the city asks whether a board is to reopen.
#include "app/app_settings.h"
#include "game/battle/view/battle_pushes.h"
#include "game/common/facts.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/battle.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct WarBoardNeighbours : GameTest {
    WarBoardNeighbours() { Enter<battle::BattlePushManager, GodsWarManager>(); }
};

TEST_F(WarBoardNeighbours, ABattlesRecordIsOfferedOnlyOutsideAChapter) {
    AppSettings::Value().QueryEnterBattle = true;
    for (const bool inChapter : {true, false}) {
        Push(wire::SC_GodsWarRepeat{.insId = inChapter ? 10001 : 0});
        EXPECT_EQ(facts::inWarBoard(), inChapter);
        EXPECT_EQ(facts::warBoardNeedsReconnect(), inChapter);
        Push(wire::SC_LookBattleRecord{.record = Share(wire::BattleRecord{})});
        EXPECT_EQ(static_cast<bool>(UIManager::Instance().FindWindow("MsgWindow")), !inChapter)
            << inChapter;
    }
}

}  // namespace
}  // namespace r47
