/*
 * Feeds the speed-up window with one march's times, title, function number and destination, and
 * spends the items chosen there. It counts down from its own copy of the march, taking off the
 * real time passed since the copy's times were set. A successful speed-up takes the new times from
 * the queue manager and restarts that clock, so armyData and timeFlag have to change together.
 */
#include "game/world/ops/army_speed_up_menu.h"

#include "app/language_manager.h"
#include "engine/scene/time.h"
#include "game/common/city/func_queue_manager.h"
#include "game/world/world_map_control.h"
#include "net/server_connector.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// The speed-up functions of the building function table: a march, and one between a city and a
// monster.
constexpr int MarchFunction = 18;
constexpr int MonsterMarchFunction = 23;
// The sub type of the map boss.
constexpr int MonMapboss = 12060;
constexpr int PlayerCityType = 10;
// Types whose quotient by 1024 is this are the monsters'.
constexpr int MonsterBand = 11;

// Integer division makes the band 11264 to 12287: 11300 / 1024 is 11, while 12288 / 1024 is 12.
bool MonsterWay(int from, int to) { return from == PlayerCityType && to / 1024 == MonsterBand; }

}  // namespace

ArmySpeedUpMenu::ArmySpeedUpMenu(const wire::SC_PushArmyOne& moveArmy)
    : armyData(Share(moveArmy)), timeFlag(Time::RealtimeSinceStartup()) {}

float ArmySpeedUpMenu::TotalTime() const { return static_cast<float>(armyData->allTime / 1000); }

int ArmySpeedUpMenu::RemainingTime() const {
    // The difference is taken in 64 bits and cut to whole seconds before the elapsed time comes
    // off. With allTime 90500, percent 30000 and 12.5 seconds passed, 60500 / 1000 gives 60, and
    // 47.5 is returned as 47. The result falls below zero when the march is overdue.
    const double left =
        static_cast<double>((std::int64_t{armyData->allTime} - armyData->percent) / 1000) -
        (Time::RealtimeSinceStartup() - timeFlag);
    return static_cast<int>(left);
}

std::string ArmySpeedUpMenu::ProductName() const {
    return Localized(armyData->state == static_cast<int>(wire::ArmyState::GoBack)
                         ? Texts::OpsReturning
                         : Texts::OpsMarching);
}

int ArmySpeedUpMenu::FuncitonID() const {
    const int from = armyData->startType;
    const int to = armyData->endType;
    // The boss has to be tested first: 12060 / 1024 is 11, so MonsterWay would count it among the
    // monsters.
    if (from == MonMapboss || to == MonMapboss) {
        return MarchFunction;
    }
    return MonsterWay(from, to) || MonsterWay(to, from) ? MonsterMarchFunction : MarchFunction;
}

Task<bool> ArmySpeedUpMenu::SpeedUp(int propId, int num) {
    if (RemainingTime() < 10) {
        UIUtils::SimpleTips(Texts::OpsSpeedUpTooLate);
        co_return false;
    }
    const int armyId = armyData->armyId;
    if (!co_await WorldMapControl::SpeedUpMarch(armyId, propId, num)) {
        UIUtils::SimpleTips(Texts::OpsSpeedUpFailed);
        co_return false;
    }
    if (const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>()) {
        const Ref<FunctionQueue> queue = queues->GetQtArmyOfId(armyId);
        if (queue && queue->data && queue->data->armyQueueData) {
            // The new times count from now, so timeFlag is set with them; with the old one, the
            // seconds before the speed-up would come off again.
            armyData->allTime = queue->data->armyQueueData->allTime;
            armyData->percent = queue->data->armyQueueData->percent;
            timeFlag = Time::RealtimeSinceStartup();
        }
    }
    co_return true;
}

void ArmySpeedUpMenu::Open(const Ref<wire::SC_PushArmyOne>& march) {
    if (march) {
        OpenSpeedUpWindow(New<ArmySpeedUpMenu>(*march));
    }
}

std::optional<SpeedUpDestination> ArmySpeedUpMenu::Destination() const {
    return SpeedUpDestination{.name = "",
                              .position = Format("({0},{1})", armyData->endx, armyData->endy),
                              .help = Localized(Texts::OpsSpeedUpHelp)};
}

}  // namespace r47
