// A battle's record that the server pushes is offered for replay only while nothing of the
// foreign invasion's counter-attack stands in its way.
#include "app/app_settings.h"
#include "game/battle/view/battle_pushes.h"
#include "game/common/facts.h"
#include "net/wire/battle.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct PushedRecord : GameTest {
    PushedRecord() { Enter<battle::BattlePushManager>(); }
};

TEST_F(PushedRecord, IsOfferedOnlyWhileNoCounterAttackIsOpen) {
    AppSettings::Value().QueryEnterBattle = true;
    for (const bool counterAttack : {true, false}) {
        facts::invasionCounterAttackOpen.Answer(Unowned([=] { return counterAttack; }));
        Push(wire::SC_LookBattleRecord{.record = Share(wire::BattleRecord{})});
        EXPECT_EQ(static_cast<bool>(UIManager::Instance().FindWindow("MsgWindow")), !counterAttack)
            << counterAttack;
    }
}

}  // namespace
}  // namespace r47
