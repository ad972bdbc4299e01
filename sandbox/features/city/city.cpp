/*
 * Runs a lord's city: the buildings on its lands, their upgrades and harvests, the hospital, the
 * wall, attack warnings and the automatic tools. The City constructor lays out the state from the
 * config tables; the answers then look it up in the session, check the request, charge for it and
 * push what changed. A timed upgrade goes from StartUpgrade through a timer set by FinishOnTime to
 * FinishUpgrade, which gold or a speed-up reaches without waiting. Buildings, lands and harvests
 * are separate tables under the same land ids and have to be changed together.
 */
#include "sandbox/features/city/city.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/rally.h"
#include "net/wire/ui.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;
using enum wire::BuildingState;

// Marks an empty land in defaultBuildID. The building types used here are numbered above it, which
// is why CS_Build takes anything greater for an occupied land.
constexpr int NoBuilding = 1000;
// How many timed upgrades may run at once. One paid with gold ends on the spot and needs no
// builder.
constexpr int Builders = 2;
// An upgrade with no more than this many seconds left can be ended without an item.
constexpr int FreeSpeedUpSeconds = 300;
// A normal repair restores one part in this many of the full wall, here a fifth.
constexpr int WallRepairShare = 5;
constexpr int WoundedDemo = 1240;
constexpr std::int64_t HourInMilliseconds = 3'600'000;
// Passed to LordBonus to ask for the bonus to building time.
constexpr int TimeBuild = 219;
// The tip of an upgrade that has ended: the building's name and its new level.
constexpr int UpgradeFinishedTip = 20040;

// The building that stands on each land of the sample city, with its level.
constexpr std::pair<int, std::pair<int, int>> DemoCity[] = {
    {101, {1001, 8}}, {102, {10023, 5}}, {103, {10022, 6}}, {104, {10024, 5}}, {105, {10021, 6}},
    {106, {1003, 4}}, {107, {1004, 5}},  {108, {1005, 6}},  {109, {1007, 7}},  {110, {1008, 4}},
    {111, {1011, 3}}, {112, {1015, 5}},  {113, {1009, 3}},  {114, {1006, 3}},  {115, {1012, 2}},
    {117, {1014, 4}}, {123, {1010, 3}},  {118, {1016, 6}},  {119, {1017, 5}},  {121, {1016, 4}},
    {124, {1018, 2}}, {116, {1026, 3}},  {128, {1013, 1}},  {129, {1024, 1}},
};

// Land id, then building type and level, as in DemoCity. Each land named here must have a row in
// BuildingSpaceConfig, because the constructor writes into the land's existing record.
constexpr std::pair<int, std::pair<int, int>> NewCity[] = {
    {101, {1001, 1}}, {103, {10022, 1}}, {105, {10021, 1}}, {106, {1003, 1}},
    {107, {1004, 1}}, {108, {1005, 1}},  {109, {1007, 1}},  {112, {1015, 1}},
    {117, {1014, 1}}, {118, {1016, 1}},  {119, {1017, 1}},
};

// The resource that a building's harvest gives.
int HarvestOf(int buildingType) {
    switch (buildingType) {
    case 1006:
        return IdOf(wire::ItemResType::Copper);
    case 1016:
        return IdOf(wire::ItemResType::Food);
    case 1017:
        return IdOf(wire::ItemResType::Wood);
    case 1018:
        return IdOf(wire::ItemResType::Stone);
    case 1019:
        return IdOf(wire::ItemResType::Iron);
    // Zero also serves as the test for a building that gives no harvest: such a building gets no
    // harvest entry and cannot be removed.
    default:
        return 0;
    }
}

// The row of a level holds what it costs and how long it takes to leave that level, and the
// experience and power gained by it. Going from 5 to 6 is paid by row 5, while row 6 names the
// buildings it asks for. Gives null when the table has no such row.
Ref<BuildingTimeDefine> LevelRow(int type, int level) {
    for (const Ref<BuildingTimeDefine>& row : TabtoyLoader::Config().BuildingTime) {
        if (row->type == type && row->level == level) {
            return row;
        }
    }
    return nullptr;
}

// What a luck draw lays out: grain, timber, iron and gold, by place.
List<Ref<wire::HandResLuck>> LuckCards() {
    using enum wire::ItemResType;
    // The order matters: CS_RollResLuck hands the cards out from first to last, so the gold comes
    // with the fourth pick.
    const std::pair<wire::ItemResType, int> prizes[] = {
        {Food, 20'000}, {Wood, 15'000}, {Iron, 5'000}, {Gold, 50}};
    List<Ref<wire::HandResLuck>> cards;
    for (int pos = 0; pos < static_cast<int>(std::size(prizes)); ++pos) {
        cards.Add(Share(wire::HandResLuck{
            .itemId = IdOf(prizes[pos].first), .itemNum = prizes[pos].second, .pos = pos}));
    }
    return cards;
}

// The flag in state decides, not needTime, so whatever ends an upgrade has to take the flag away.
bool IsUpgrading(const Ref<wire::BuildingData>& building) {
    return building->state.Contains(BdstUpgrade);
}

int BusyBuilders(const City& city) { return city.buildings.Values().Count(IsUpgrading); }

// The building's name in the tip that tells of its new level.
std::string NameOf(int buildingType) {
    // Types without an entry get the plain word at the end. The sample city has two of these, 1013
    // and 1024.
    static const Dict<int, std::string> names = {
        {1001, "Palace"},      {10021, "Archery Range"},  {10022, "Infantry Barracks"},
        {10023, "Stables"},    {10024, "Spear Barracks"}, {1003, "Academy"},
        {1004, "Tavern"},      {1005, "Granary"},         {1006, "Mint"},
        {1007, "City Gate"},   {1008, "Watchtower"},      {1009, "Prison"},
        {1010, "Smithy"},      {1011, "Market"},          {1012, "Hall of Honour"},
        {1014, "Infirmary"},   {1015, "Drill Ground"},    {1016, "Farm"},
        {1017, "Lumber Camp"}, {1018, "Quarry"},          {1019, "Iron Mine"},
        {1026, "Rally Hall"}};
    return names.GetOr(buildingType, "building");
}

// Ends the upgrade: the next level, the lord's experience and power of it, and the pushes that
// tell of them.
void FinishUpgrade(Session& session, const Ref<wire::BuildingData>& building) {
    // The row is looked up before the level goes up, since experience and power belong to the
    // level being left. Without a row the level still rises, with no reward.
    if (const Ref<BuildingTimeDefine> row = LevelRow(building->buildingType, building->level)) {
        Lord& lord = session.State<Lord>();
        lord.Add(IdOf(wire::ItemResType::PlayerExp), row->exp);
        lord.profile.power += row->power;
        PushLord(session);
    }
    // The flag has to be gone before PushQueues below, which lists every building that still bears
    // it.
    building->state.Remove(BdstUpgrade);
    building->level += 1;
    building->needTime = 0;
    building->totalTime = 0;
    // Lets the guild be asked again during the next upgrade.
    building->help = 0;
    session.Push(wire::SC_UpgradeResult{.retCode = wire::UpgradeResultRetCode::UprSuccess,
                                        .buildingData = building});
    session.Push(wire::SC_TipMsg{
        .msgId = UpgradeFinishedTip,
        .param = {NameOf(building->buildingType), std::to_string(building->level)}});
    PushQueues(session);
}

// The upgrade ends at its time, unless it has ended or been called off by then; one sped up
// without ending is due anew.
void FinishOnTime(Session& session, const Ref<wire::BuildingData>& building) {
    // The timer takes seconds while needTime is in milliseconds.
    session.At(
        static_cast<double>(building->needTime) / 1000,
        Unowned([land = building->id](Session& later) {
            // The building is looked up by land when the timer fires, as it may have been removed
            // since. Timers are not taken back, so an old one can fire during a later upgrade of
            // the same building; needTime then lies ahead and nothing happens.
            const Ref<wire::BuildingData> now = later.State<City>().Building(land);
            if (now && IsUpgrading(now) && now->needTime <= later.server->clock.NowMilliseconds()) {
                FinishUpgrade(later, now);
            }
        }));
}

// Whether every building that the next level asks for stands high enough.
bool MeetsPrerequisites(const City& city, const Ref<BuildingTimeDefine>& next) {
    // needBuild gives pairs of building type and level. The highest building of the type counts,
    // one that is not there counts as level 0, and an empty list is met at once.
    for (const auto& [type, level] : ParseExcelStringTool::GetIntVec2(next->needBuild)) {
        if (city.LevelOf(type) < level) {
            return false;
        }
    }
    return true;
}

// A level's time less the lord's bonus to building, reckoned as the level-up window shows it.
int UpgradeSeconds(Session& session, const BuildingTimeDefine& row) {
    // valuePer is in ten-thousandths and speeds the work up; value is taken off in seconds
    // afterwards. With a time of 600, valuePer 2500 and value 30 this is 600 / 1.25 - 30 = 450
    // seconds. Parts of a second are rounded up, and a large bonus cannot bring the time below
    // zero.
    const wire::Additive bonus = LordBonus(session, TimeBuild);
    const double share = static_cast<double>(bonus.valuePer) / 10000;
    return std::max(0, static_cast<int>(std::ceil(row.time / (1 + share) - bonus.value)));
}

wire::BuildingUpgradeRetCode StartUpgrade(Session& session, City& city,
                                          const Ref<wire::BuildingData>& building, bool withGold) {
    using enum wire::BuildingUpgradeRetCode;
    // A missing config entry, a missing row for this level or the next, and the type's own maximum
    // are all answered as the top level.
    const Ref<BuildingConfigDefine> type = ToBuildingConfigDefine.Find(building->buildingType);
    const Ref<BuildingTimeDefine> row = LevelRow(building->buildingType, building->level);
    const Ref<BuildingTimeDefine> next = LevelRow(building->buildingType, building->level + 1);
    if (!type || !row || !next || building->level >= type->maxlevel) {
        return UpTopLevel;
    }
    // A building under upgrade is refused even for gold; the limit on builders holds only for
    // timed upgrades.
    if (IsUpgrading(building) || (!withGold && BusyBuilders(city) >= Builders)) {
        return UpOtherError;
    }
    if (!MeetsPrerequisites(city, next)) {
        // The palace, type 1001, has an answer of its own for unmet conditions.
        return building->buildingType == 1001 ? UpPremise : UpNeedHallLevel;
    }
    Goods cost = {{IdOf(wire::ItemResType::Food), row->food},
                  {IdOf(wire::ItemResType::Wood), row->wood},
                  {IdOf(wire::ItemResType::Stone), row->stone},
                  {IdOf(wire::ItemResType::Iron), row->iron}};
    if (withGold) {
        // Stone counts double and iron fourfold, 200 units make one gold, and one is added so that
        // the price is never zero. With 4000 food, 4000 wood, 1000 stone and 500 iron: 12,000 /
        // 200 + 1 = 61 gold.
        const int gold = (row->food + row->wood + row->stone * 2 + row->iron * 4) / 200 + 1;
        cost = {{IdOf(wire::ItemResType::Gold), gold}};
    }
    // Paying comes after the other checks, so an upgrade refused by them costs nothing.
    if (!Spend(session, cost)) {
        return UpNeedMoreRes;
    }
    // No timer is set on this path: FinishUpgrade raises the level, takes the flag away again and
    // sends the pushes.
    if (withGold) {
        building->state.Add(BdstUpgrade);
        FinishUpgrade(session, building);
        return UpSuceess;
    }
    // The flag and both times must be in place before FinishOnTime and PushQueues, which read
    // them.
    building->state.Add(BdstUpgrade);
    // The bonus is reckoned once, at the start; one gained later does not shorten an upgrade
    // already running.
    const int seconds = UpgradeSeconds(session, *row);
    building->totalTime = seconds;
    // needTime is a moment in milliseconds, while totalTime is a length in seconds. The product is
    // made in 64 bits because an int would overflow from about 25 days on.
    building->needTime = NowMilliseconds() + std::int64_t{seconds} * 1000;
    FinishOnTime(session, building);
    PushQueues(session);
    return UpSuceess;
}

// Building by hand of the tool and its purchase share one record, so the same settings go out in
// both fields.
void PushAutoTools(Session& session) {
    const City& city = session.State<City>();
    session.Push(wire::SC_AutoToolInfo{.buyBuild = city.autoBuild,
                                       .build = city.autoBuild,
                                       .science = city.autoScience,
                                       .gather = city.autoGather});
}

Ref<wire::SC_CitySimulate> SecondCity(Session& session, int cityId) {
    const std::int64_t now = NowMilliseconds();
    Dict<int, std::int64_t>& starts = session.State<City>().countyStart;
    // The first question about a city sets its start an hour back, so that time has already run up
    // when it is first seen. Later questions keep the stored start.
    if (!starts.ContainsKey(cityId)) {
        starts.Add(cityId, now - HourInMilliseconds);
    }
    // The camp is not stored: its training is always one minute into ten, reckoned from the moment
    // of the question.
    return Share(
        wire::SC_CitySimulate{.cityId = cityId,
                              .startTime = starts[cityId],
                              .camps = {Share(wire::CitySimulateCamp{.pos = 103,
                                                                     .startTime = now - 60'000,
                                                                     .endTime = now + 540'000,
                                                                     .soldId = 101,
                                                                     .soldNum = 300})}});
}

// Whether the buildings of a type that takes heroes, with one land added or taken away, still have
// one on a land that stands for the type once there are several: the hero dispatch list shows the
// type by that one.
bool KeepsItsStandIn(const City& city, int buildingType, int added, int removed) {
    // Reckons the city as it would be after the change, without changing it. A land of 0 means
    // none added or none removed. Types without a bigType are not held to the rule.
    const Ref<BuildingConfigDefine> row = ToBuildingConfigDefine.Find(buildingType);
    if (!row || row->bigType == 0) {
        return true;
    }
    int count = added ? 1 : 0;
    bool standIn = added && IsDispatchResBuildPos(added);
    for (const auto& [landId, building] : city.buildings) {
        if (building->buildingType == buildingType && landId != removed) {
            ++count;
            standIn = standIn || IsDispatchResBuildPos(landId);
        }
    }
    // A single building may stand anywhere. Two or more need one of them on a dispatch land, so
    // adding a second building to another land is refused when neither would be on one.
    return count <= 1 || standIn;
}

}  // namespace

// The order of the steps matters: lands are made first, because placing a building writes into its
// land, and the wall comes after the buildings, because its strength follows the city gate's
// level.
City::City(const Account& account) {
    const bool demo = account.IsDemo();
    for (const Ref<BuildingSpaceConfigDefine>& row : TabtoyLoader::Config().BuildingSpaceConfig) {
        // Of the sample lord's lands whose condition holds, 125 is left for him to open.
        const bool open =
            row->unlockConditionType == 0 ||
            (demo && (row->id == 113 || row->id == 114 || row->id == 116 || row->id == 124));
        // Each land starts empty; place puts the building's type in afterwards.
        lands.Add(row->id,
                  Share(wire::LandData{
                      .id = row->id, .defaultBuildID = NoBuilding, .defaultUnlock = open ? 1 : 0}));
    }
    const std::int64_t now = NowMilliseconds();
    // Keeps the three tables in step: the building, its type on the land and, for a resource
    // building, its harvest.
    const auto place = [&](int landId, int type, int level) {
        buildings.Add(
            landId, Share(wire::BuildingData{.id = landId, .buildingType = type, .level = level}));
        lands[landId]->defaultBuildID = type;
        if (HarvestOf(type) != 0) {
            // The harvest has run for an hour already and goes on for four more. A farm of level 6
            // thus starts with an hour's yield of 300 * 6 = 1800 food.
            harvests.Add(landId, Share(wire::HandResData{.pos = landId,
                                                         .pretime = now - HourInMilliseconds,
                                                         .endtime = now + 4 * HourInMilliseconds}));
        }
    };
    if (demo) {
        for (const auto& [landId, building] : DemoCity) {
            place(landId, building.first, building.second);
        }
        spaces.Add(1);
        // The hero whom the sample lord has dispatched to the academy.
        buildings[106]->generalId = 1005;
        // What his intellect of 177 gives by the academy's formula.
        buildings[106]->additive = 90;
        // Keyed by the soldiers' id; CS_Treatment and CS_GiveUpTreatMent take from these numbers.
        wounded.Add(101, WoundedDemo);
        // And those that the army's sample lord holds.
        wounded.Add(102, 120);
        wounded.Add(401, 40);
    } else {
        for (const auto& [landId, building] : NewCity) {
            place(landId, building.first, building.second);
        }
    }
    // The hospital's state is kept as the very message that tells of it, so entering can push it
    // as it stands. No treatment is running at first.
    hospital = Share(wire::SC_HospitalInfo{.capacity = 6000});
    const int wallLevel = LevelOf(1007);
    const Ref<BuildingWallDefine> wallRow = ToWallDefine.Find(wallLevel);
    // The wall starts at three fifths of its full strength, for example 6000 of 10,000, so that
    // there is something to repair. Without a row for the gate's level it is 0.
    wall = Share(wire::WallDefenseData{.hp = wallRow ? wallRow->defenseNum * 3 / 5 : 0});
    autoBuild =
        Share(wire::BaseAutoToolInfo{.type = wire::CustomSortType::LevelLow, .totalTime = 5});
    autoScience =
        Share(wire::BaseAutoToolInfo{.type = wire::CustomSortType::TimeLow, .totalTime = 5});
    autoGather = Share(wire::GatherAutoToolInfo{});
}

// With several buildings of one type the highest counts: the sample city's farms of levels 6 and 4
// give 6. Zero means that none stands, so a condition that asks for level 1 asks for the building
// itself.
int City::LevelOf(int buildingType) const {
    int highest = 0;
    for (const auto& [landId, building] : buildings) {
        if (building->buildingType == buildingType) {
            highest = std::max(highest, building->level);
        }
    }
    return highest;
}

void PushBuilding(Session& session, const Ref<wire::BuildingData>& building) {
    session.Push(wire::SC_RefreshOneBuild{.build = building});
}

// Sends the whole picture each time, not a difference, so it can follow any change to an upgrade.
// The info part describes the queues that the table offers, the queues part the work now going on.
void PushQueues(Session& session) {
    const City& city = session.State<City>();
    wire::SC_Queues queues;
    for (const Ref<QueueConfigDefine>& row : TabtoyLoader::Config().QueueConfig) {
        queues.info.Add(Share(wire::QueueInfo{
            .id = row->id,
            .state = row->vip > 0 && !session.account->IsDemo() ? 1 : 0,
            .overtime = row->isTime == 1 ? NowMilliseconds() + 48 * HourInMilliseconds : 0}));
    }
    for (const auto& [landId, building] : city.buildings) {
        // The queue is known by the land's id, not by the building's type, since two farms may be
        // under upgrade together.
        if (IsUpgrading(building)) {
            queues.queues.Add(Share(wire::Queue{.state = wire::QueueState::QsUpgrade,
                                                .typeId = landId,
                                                .time = building->needTime,
                                                .type = wire::QueueType::QtUpgrade,
                                                .totalTime = building->totalTime}));
        }
    }
    // Research, training and marching armies belong to other features but travel in this same
    // message, so they have to be added before it goes out.
    queues.queues.AddRange(ResearchAndTrainingQueues(session));
    queues.queues.AddRange(ArmyQueues(session));
    session.Push(queues);
}

std::int64_t RaiseWarning(Session& session, const std::string& enemy) {
    City& city = session.State<City>();
    // Ids count up from 700 with the warnings held: the first is 700, the next 701. They stay
    // distinct as long as warnings are only added.
    const std::int64_t id = 700 + city.warnings.Count();
    const Ref<wire::WarningInfo> warning = Share(wire::WarningInfo{
        .enemy = Share(wire::WarningPlayerInfo{.playerId = 30077, .name = enemy, .power = 98000}),
        .fromPos = Share(wire::WarningPosInfo{.x = 131, .y = 118, .name = "Wan"}),
        .toPos = Share(wire::WarningPosInfo{.x = 120, .y = 120, .name = "Xinye"}),
        .arriveTime = NowMilliseconds() + 300'000,
        .heroNum = 2,
        .id = id,
        .avatar = "Role02"});
    // Kept as well as pushed, so that entering again lists it among the towers' warnings and
    // CS_WarnHelp can find it by its id.
    city.warnings.Set(id, warning);
    session.Push(wire::SC_WarningInfo{.warningInfo = warning});
    return id;
}

// Tells the whole city at once on entering: lands and buildings first, then the queues, the
// hospital, the warnings raised so far and the market's next change in ten minutes.
R47_SANDBOX_ON_ENTER(30) {
    const City& city = session.State<City>();
    session.Push(wire::SC_TerritoryInfo{.buildingData = city.buildings.Values(),
                                        .landData = city.lands.Values(),
                                        .space = city.spaces,
                                        .res = city.harvests.Values()});
    PushQueues(session);
    session.Push(*city.hospital);
    wire::SC_TowerInfo towers;
    for (const auto& [id, warning] : city.warnings) {
        towers.towerInfo.Add(Share(wire::TowerInfo{.warningInfo = warning}));
    }
    session.Push(towers);
    session.Push(wire::SC_MarketNotice{
        .notice = {
            Share(wire::MarketNotice{.marketType = 1, .time = NowMilliseconds() + 600'000})}});
}

R47_SANDBOX_ANSWER(CS_Build) {
    City& city = session.State<City>();
    using enum wire::BuildRetCode;
    // Three lookups that may each fail: the lord's own land, the table's row for that land and the
    // table's entry for the building type.
    const Ref<wire::LandData> land = city.lands.GetOr(request.id);
    const Ref<BuildingSpaceConfigDefine> place = ToBuildingSpaceConfigDefine.Find(request.id);
    const Ref<BuildingConfigDefine> type = ToBuildingConfigDefine.Find(request.buildingType);
    wire::BuildRetCode code = BdSuccess;
    if (!land || !place || !type || land->defaultUnlock == 0) {
        // Unknown lands and building types get the same answer as a locked land.
        code = BdUnLock;
    } else if (land->defaultBuildID > NoBuilding ||
               !place->canBuildID.Contains(request.buildingType) ||
               !KeepsItsStandIn(city, request.buildingType, request.id, 0)) {
        // The land is taken, does not allow this type, or would leave a type that takes heroes
        // without a building on a dispatch land.
        code = BdTypeError;
    } else if (type->unlockConditionType == 2 &&
               city.LevelOf(type->unlockNeedBuildingID) < type->unlockValue) {
        // Condition type 2 asks for another building at a given level; the highest of that type is
        // compared.
        code = BdPremise;
    } else if (!Spend(session, {{IdOf(wire::ItemResType::Wood), 300}})) {
        // Paying is the last link of the chain, so the 300 wood are asked for only when the land
        // and the type have passed.
        code = BdNeedMoreRes;
    }
    if (code != BdSuccess) {
        session.Push(wire::SC_Build{.retCode = code});
        return;
    }
    // A new building stands at level 1 at once. It takes no builder and no time.
    const Ref<wire::BuildingData> building = Share(
        wire::BuildingData{.id = request.id, .buildingType = request.buildingType, .level = 1});
    city.buildings.Set(request.id, building);
    land->defaultBuildID = request.buildingType;
    if (HarvestOf(request.buildingType) != 0) {
        city.harvests.Set(
            request.id, Share(wire::HandResData{.pos = request.id, .pretime = NowMilliseconds()}));
    }
    session.Push(wire::SC_Build{.retCode = BdSuccess, .buildingData = building, .landData = land});
}

R47_SANDBOX_ANSWER(CS_BuildingUpgrade) {
    City& city = session.State<City>();
    const Ref<wire::BuildingData> building = city.Building(request.id);
    if (!building) {
        session.Push(
            wire::SC_BuildingUpgrade{.retCode = wire::BuildingUpgradeRetCode::UpOtherError});
        return;
    }
    const wire::BuildingUpgradeRetCode code =
        StartUpgrade(session, city, building, request.mode == 2);
    // Mode 2 pays with gold. Such an upgrade is over by now and FinishUpgrade has sent the
    // building with its result, so the record goes along only with a timed upgrade that has begun.
    const bool normal = request.mode != 2 && code == wire::BuildingUpgradeRetCode::UpSuceess;
    session.Push(
        wire::SC_BuildingUpgrade{.retCode = code, .buildingData = normal ? building : nullptr});
}

R47_SANDBOX_ANSWER(CS_BuildingSpeedUp) {
    const Ref<wire::BuildingData> building = session.State<City>().Building(request.id);
    if (!building || !IsUpgrading(building)) {
        session.Push(wire::SC_BuildingSpeedUp{});
        return;
    }
    const std::int64_t now = NowMilliseconds();
    std::int64_t saved = 0;
    if (request.itemId == 0) {
        // Item 0 asks for the free finish, open when at most 300,000 milliseconds remain. At 301
        // seconds it is refused.
        if (building->needTime - now > FreeSpeedUpSeconds * 1000) {
            session.Push(wire::SC_BuildingSpeedUp{});
            return;
        }
        // Taking off exactly what is left brings needTime to now, which the test below treats as
        // finished.
        saved = building->needTime - now;
    } else {
        const Ref<ItemDefine> item = ToItemDefine.Find(request.itemId);
        // An item's data must be two parts with a comma between them, the second being the seconds
        // that one item saves. Any other form, or an unknown item, yields 0 and is refused before
        // anything is paid.
        const List<std::string> data = Split(item ? item->data : "", ',');
        const int seconds = data.Count() == 2 ? TryParseInt(data[1]).value_or(0) : 0;
        if (seconds <= 0 || request.itemNum <= 0 ||
            !Spend(session, {{request.itemId, request.itemNum}})) {
            session.Push(wire::SC_BuildingSpeedUp{});
            return;
        }
        // Three items of 600 seconds save 1,800,000 milliseconds. The reckoning is widened first
        // so that large numbers do not overflow an int.
        saved = std::int64_t{seconds} * request.itemNum * 1000;
    }
    building->needTime -= saved;
    if (building->needTime <= now) {
        FinishUpgrade(session, building);
    } else {
        // Sets a second timer for the earlier end. The first one stays and does nothing when it
        // fires, as the upgrade is over by then.
        FinishOnTime(session, building);
        PushQueues(session);
    }
    // FinishUpgrade has set needTime to 0 when the upgrade ended, so the later of the two values
    // reports now instead of zero.
    session.Push(wire::SC_BuildingSpeedUp{.retCode = wire::BuildingSpeedUpRet::BsuSuccess,
                                          .upgradeTime = std::max(now, building->needTime)});
}

R47_SANDBOX_ANSWER(CS_CancelBuildingUpgrade) {
    const Ref<wire::BuildingData> building = session.State<City>().Building(request.id);
    if (building && IsUpgrading(building)) {
        // Taking the flag away is what calls the upgrade off: the timer still fires, finds no
        // upgrade and leaves the building alone.
        building->state.Remove(BdstUpgrade);
        building->needTime = 0;
        building->totalTime = 0;
        building->help = 0;
        // Half of what the level cost comes back.
        if (const Ref<BuildingTimeDefine> row = LevelRow(building->buildingType, building->level)) {
            // The level has not risen yet, so this is the row that was charged. Only timed
            // upgrades can be running here, and those were paid in resources, so no gold has to be
            // returned. Odd amounts lose the half: 301 gives back 150.
            Grant(session, {{IdOf(wire::ItemResType::Food), row->food / 2},
                            {IdOf(wire::ItemResType::Wood), row->wood / 2},
                            {IdOf(wire::ItemResType::Stone), row->stone / 2},
                            {IdOf(wire::ItemResType::Iron), row->iron / 2}});
        }
        PushQueues(session);
    }
    // The answer goes out even when nothing was called off, and carries no building if the land
    // has none.
    session.Push(wire::SC_CancelBuildingUpgrade{.buildingData = building});
}

R47_SANDBOX_ANSWER(CS_BuildGangHelp) {
    const Ref<wire::BuildingData> building = session.State<City>().Building(request.postion);
    // Help can be asked for once in an upgrade; ending it or calling it off sets the mark back to
    // 0.
    if (!building || !IsUpgrading(building) || building->help != 0) {
        session.ReplyState(Refused);
        return;
    }
    building->help = 1;
    PushBuilding(session, building);
    session.ReplyState();
}

namespace {

// What an officer gives his building: the building type's formula over the attribute it counts.
int OfficerBonus(const Ref<wire::HeroInfoOne>& hero, int buildingType) {
    const Ref<BuildingConfigDefine> config = ToBuildingConfigDefine.Find(buildingType);
    // The formula divides by numA, so a value near zero means that the type gives no bonus. With
    // no hero the bonus is 0 too, which is how an emptied post loses it.
    if (!hero || !config || std::abs(config->numA) < 0.001F) {
        return 0;
    }
    const Ref<wire::Propertys> prop = hero->props.Find(
        [&](const Ref<wire::Propertys>& each) { return each->key == config->prefer; });
    // An attribute the hero lacks counts as 0, which still leaves the constant part numC.
    const float attribute = prop ? std::floor(prop->value) : 0;
    // The result is in hundredths, rounded down. An attribute of 125 with numA 50, numB 1 and numC
    // 2 gives (2.5 + 2) * 100 = 450.
    return FloorToInt((attribute / config->numA * config->numB + config->numC) * 100.0F);
}

}  // namespace

R47_SANDBOX_ANSWER(CS_HeroDispatch) {
    const Ref<wire::BuildingData> building = session.State<City>().Building(request.id);
    Heroes& heroes = session.State<Heroes>();
    // Hero id 0 asks to empty the post, so having no officer is then no error.
    const Ref<wire::HeroInfoOne> officer =
        request.heroId == 0 ? nullptr : heroes.Find(request.heroId);
    // Only an idle hero can be posted. One who serves in another building has to be freed there
    // first, so he never holds two posts through this answer.
    if (!building ||
        (request.heroId != 0 && (!officer || officer->state != wire::HeroState::Idle))) {
        session.ReplyState(Refused);
        return;
    }
    // The officer who leaves goes back to being free.
    if (const Ref<wire::HeroInfoOne> former = heroes.Find(building->generalId)) {
        // The former officer is freed only after the request has passed its checks, so a refusal
        // leaves him in his post.
        former->state = wire::HeroState::Idle;
        former->buildType = 0;
        PushHero(session, former);
    }
    if (officer) {
        officer->state = wire::HeroState::Dispatch;
        officer->buildType = building->buildingType;
        PushHero(session, officer);
    }
    // An emptied post stores 0, and OfficerBonus then gives 0 for it, so the two fields stay in
    // step.
    building->generalId = request.heroId;
    building->additive = OfficerBonus(officer, building->buildingType);
    PushBuilding(session, building);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_RemoveResBuild) {
    City& city = session.State<City>();
    const Ref<wire::BuildingData> building = city.Building(request.pos);
    const Goods cost =
        ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->removeBuildConsume);
    // Only a building that gives a harvest can go, not during an upgrade, and not if the rest of
    // its type would be left without one on a dispatch land. Paying stands last, so the earlier
    // refusals cost nothing.
    if (!building || HarvestOf(building->buildingType) == 0 || IsUpgrading(building) ||
        !KeepsItsStandIn(city, building->buildingType, 0, request.pos) || !Spend(session, cost)) {
        session.ReplyState(Refused);
        return;
    }
    // The building, its harvest and the land's type go together. A harvest left behind would have
    // no building to take its level from.
    city.buildings.Remove(request.pos);
    city.harvests.Remove(request.pos);
    city.lands[request.pos]->defaultBuildID = NoBuilding;
    // The record is out of the table but still held here. It is sent once more with the type that
    // means empty, so the push shows the land as cleared.
    building->buildingType = NoBuilding;
    building->state.Clear();
    PushBuilding(session, building);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_UnlockSpace) {
    City& city = session.State<City>();
    const int space = static_cast<int>(request.space);
    const int rank = session.State<Lord>().profile.trueGuanzhi;
    // Space 2 is the only one that can be opened, once, and from the rank that the config asks
    // for.
    const bool allowed = space == 2 && !city.spaces.Contains(space) &&
                         rank >= TabtoyLoader::GlobalConfig()->unlockSpaceLimit2;
    wire::SC_UnlockSpace reply{.result = allowed ? 1 : 0, .space = request.space};
    // The two lands that come with space 2. They are in the reply whether or not it is allowed,
    // unchanged after a refusal.
    for (const int landId : {126, 127}) {
        if (allowed) {
            city.lands[landId]->defaultUnlock = 1;
        }
        reply.land.Add(city.lands[landId]);
    }
    if (allowed) {
        city.spaces.Add(space);
    }
    session.Push(reply);
}

R47_SANDBOX_ANSWER(CS_UnlockLand) {
    City& city = session.State<City>();
    const Ref<wire::LandData> land = city.lands.GetOr(request.id);
    const Ref<BuildingSpaceConfigDefine> row = ToBuildingSpaceConfigDefine.Find(request.id);
    bool met = false;
    // A land that is open already is not opened again and is answered with 0, like one whose
    // condition fails.
    if (land && row && land->defaultUnlock == 0) {
        // Type 1 asks for the lord's level and type 2 for a building's level. Any other type
        // cannot be met here; lands of type 0 were open from the start.
        if (row->unlockConditionType == 1) {
            met = session.State<Lord>().profile.playerLevel >= row->unlockValue;
        } else if (row->unlockConditionType == 2) {
            met = city.LevelOf(row->unlockNeedBuildingID) >= row->unlockValue;
        }
    }
    if (met) {
        land->defaultUnlock = 1;
    }
    session.Push(wire::SC_UnlockLand{.result = met ? 1 : 0, .landData = land});
}

R47_SANDBOX_ANSWER(CS_HandRes) {
    City& city = session.State<City>();
    const std::int64_t now = NowMilliseconds();
    // The wait is in seconds, so the milliseconds since the last harvest are divided by 1000
    // before comparing. A harvest is due only when strictly more than the wait has passed.
    const int wait = TabtoyLoader::GlobalConfig()->handResWaitTime;
    wire::SC_HandRes gains;
    wire::SC_FreshHandResInfo fresh{.resType = request.resType};
    int total = 0;
    for (const auto& [landId, harvest] : city.harvests) {
        const Ref<wire::BuildingData> building = city.Building(landId);
        if (!building || HarvestOf(building->buildingType) != request.resType ||
            (now - harvest->pretime) / 1000 <= wait) {
            continue;
        }
        // The yield stops growing at endtime. An hour gives 300 for each level, so a building of
        // level 5 last harvested six hours ago with an end after four gives 4 * 300 * 5 = 6000.
        // The least is 1.
        const std::int64_t ready = std::min(now, harvest->endtime) - harvest->pretime;
        const int amount = static_cast<int>(
            std::max<std::int64_t>(1, ready * 300 * building->level / HourInMilliseconds));
        total += amount;
        // The next harvest starts from now and fills for four hours.
        harvest->pretime = now;
        harvest->endtime = now + 4 * HourInMilliseconds;
        gains.info.Add(Share(wire::HandResGetInfo{.pos = landId, .num = amount}));
        fresh.info.Add(harvest);
    }
    // Each harvest taken adds at least 1, so a total of 0 means that none was due and nothing has
    // been changed.
    if (total == 0) {
        session.ReplyState(Refused);
        return;
    }
    Grant(session, {{request.resType, total}});
    // A stone harvest comes with a luck draw.
    if (request.resType == IdOf(wire::ItemResType::Stone)) {
        // A new draw replaces the one before, whose cards not yet won are lost. The won list is
        // cleared with it, because it decides which card comes next and what it costs.
        city.luck = LuckCards();
        city.luckWon.Clear();
        gains.luck = city.luck;
    }
    session.Push(gains);
    session.Push(fresh);
    session.ReplyState();
}

// Each pick wins the card left with the lowest place, for the gold that the pick costs.
R47_SANDBOX_ANSWER(CS_RollResLuck) {
    City& city = session.State<City>();
    // Cards are won in the order they were laid out, and null means that all are won or that there
    // was no draw.
    const Ref<wire::HandResLuck> card =
        city.luck.Find([&](const Ref<wire::HandResLuck>& c) { return !city.luckWon.Contains(c); });
    const List<IntPair> costs =
        ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->resLuckRollCost);
    // The price rises with the picks already made, and the last entry holds for those beyond it:
    // with three entries, the fourth pick pays the third price. With no entries a pick is free.
    const int cost =
        costs.IsEmpty() ? 0 : costs[std::min(city.luckWon.Count(), costs.Count() - 1)].y;
    if (!card || !Spend(session, {{IdOf(wire::ItemResType::Gold), cost}})) {
        session.Push(wire::SC_RollResLuck{.result = 0});
        return;
    }
    city.luckWon.Add(card);
    Grant(session, {{card->itemId, card->itemNum}});
    session.Push(wire::SC_RollResLuck{.result = 4, .luck = card});
}

R47_SANDBOX_ANSWER(CS_ChangeMarketNotice) {
    session.Push(wire::SC_MarketNotice{
        .notice = {Share(wire::MarketNotice{.marketType = request.marketType,
                                            .time = NowMilliseconds() + 600'000})}});
}

R47_SANDBOX_ANSWER(CS_BuyTimeQueue) {
    if (!Spend(session, {{IdOf(wire::ItemResType::Gold), 100}})) {
        session.ReplyState(Refused);
        return;
    }
    PushQueues(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_Treatment) {
    City& city = session.State<City>();
    // Gathered on the side; the hospital's own state is replaced only when a timed treatment
    // begins.
    wire::SC_HospitalInfo treating{.capacity = city.hospital->capacity};
    int seconds = 0;
    for (const Ref<wire::TreatmentData>& entry : request.treatmentData) {
        // Soldiers of whom none are wounded count as 0, and a request for more than are held is
        // cut down to what there is.
        const int held = city.wounded.GetOr(entry->id);
        const int count = std::min(held, entry->num);
        if (count <= 0) {
            continue;
        }
        city.wounded[entry->id] = held - count;
        treating.treatData.Add(Share(wire::SoldTreatData{.soldId = entry->id, .num = count}));
        // Each kind takes a second for every ten soldiers and one more: 120 of one and 40 of
        // another take 13 + 5 = 18 seconds.
        seconds += count / 10 + 1;
    }
    if (treating.treatData.IsEmpty()) {
        session.Push(wire::SC_Treatment{.result = 0});
        return;
    }
    // Mode 1 heals at once for gold, one for each full minute and one more, so those 18 seconds
    // cost 1. The hospital's state is not touched.
    if (request.trainMode == 1) {
        if (!Spend(session, {{IdOf(wire::ItemResType::Gold), seconds / 60 + 1}})) {
            session.Push(wire::SC_Treatment{.result = 0});
            return;
        }
        session.Push(wire::SC_TreatReult{.result = 1});
        session.Push(wire::SC_Treatment{.result = 1});
        return;
    }
    treating.treatTime = seconds;
    city.hospital = Share(treating);
    session.Push(wire::SC_Treatment{.result = 1, .needTime = seconds});
}

R47_SANDBOX_ANSWER(CS_GiveUpTreatMent) {
    City& city = session.State<City>();
    for (const Ref<wire::TreatmentData>& entry : request.giveUpData) {
        // Never falls below zero, even if more are given up than lie wounded.
        city.wounded.Set(entry->id, std::max(0, city.wounded.GetOr(entry->id) - entry->num));
    }
    session.Push(wire::SC_GiveUpTreatMent{.result = 1});
}

R47_SANDBOX_ANSWER(CS_TreatSpeedUp) {
    City& city = session.State<City>();
    const Ref<ItemDefine> item = ToItemDefine.Find(request.itemId);
    // Read as for buildings: the second of two parts, divided by a comma, is the seconds that one
    // item saves.
    const List<std::string> data = Split(item ? item->data : "", ',');
    const int seconds = data.Count() == 2 ? TryParseInt(data[1]).value_or(0) : 0;
    // Paying comes last, so with no treatment running no item is used up.
    if (city.hospital->treatData.IsEmpty() || seconds <= 0 ||
        !Spend(session, {{request.itemId, request.itemNum}})) {
        session.Push(wire::SC_TreatSpeedUp{.retCode = 0});
        return;
    }
    // Two items of 60 seconds on a treatment with 90 left give 0, not a negative time.
    const int left = std::max(0, city.hospital->treatTime - seconds * request.itemNum);
    city.hospital->treatTime = left;
    // At zero the treatment is over: its soldiers leave the list, so a further speed-up is
    // refused, and the result is pushed before the answer.
    if (left == 0) {
        city.hospital->treatData.Clear();
        session.Push(wire::SC_TreatReult{.result = 1});
    }
    session.Push(wire::SC_TreatSpeedUp{.retCode = 1, .treatTime = left});
}

R47_SANDBOX_ANSWER(CS_WallDefenseInfo) {
    const City& city = session.State<City>();
    session.Push(wire::SC_WallDefenseInfo{.data = city.wall, .currFly = city.wallSupport});
}

R47_SANDBOX_ANSWER(CS_WallDefenseFix) {
    City& city = session.State<City>();
    // The full strength follows the level of the city gate, type 1007. Without a row it is 0, and
    // a repair is refused because the wall counts as whole.
    const Ref<BuildingWallDefine> row = ToWallDefine.Find(city.LevelOf(1007));
    const int full = row ? row->defenseNum : 0;
    const bool quick = request.fixType == 2;
    const std::int64_t now = NowMilliseconds();
    const bool resting = !quick && now < city.wall->normalFreeTime;
    // A whole wall or a running rest ends the test before Spend is reached, so the 50 gold are
    // taken only for a repair that happens.
    if (city.wall->hp >= full || resting ||
        (quick && !Spend(session, {{IdOf(wire::ItemResType::Gold), 50}}))) {
        session.Push(wire::SC_WallDefenseFix{.result = 0, .data = city.wall});
        return;
    }
    // With a full strength of 10,000, a normal repair brings 6000 to 8000 and the next one to
    // 10,000. The quick one fills the wall at once.
    city.wall->hp = quick ? full : std::min(full, city.wall->hp + full / WallRepairShare);
    // A normal repair has to rest for ten minutes; a quick one neither waits for that rest nor
    // changes it.
    city.wall->normalFreeTime = quick ? city.wall->normalFreeTime : now + 600'000;
    session.Push(wire::SC_WallDefenseFix{.result = 1, .data = city.wall});
}

R47_SANDBOX_ANSWER(CS_BuyWallFly) {
    City& city = session.State<City>();
    const Goods offer = ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->buyWallFly);
    // The first pair of the offer gives the price in gold and the support bought with it. At 100
    // nothing more is sold.
    if (offer.IsEmpty() || city.wallSupport > 99 ||
        !Spend(session, {{IdOf(wire::ItemResType::Gold), offer.First().x}})) {
        session.ReplyState(Refused);
        return;
    }
    // The sum is held at 100: 95 with 10 more gives 100, at the full price.
    city.wallSupport = std::min(100, city.wallSupport + offer.First().y);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_WallArmyInfo) {
    session.Push(wire::SC_WallArmyInfo{.info = Share(wire::WallSetInfo{.autoSold = 1})});
}

R47_SANDBOX_ANSWER(CS_WallArmySet) { session.ReplyState(); }

R47_SANDBOX_ANSWER(CS_WallArmyConf) {
    session.ReplyState(request.teamId >= 11 ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_WarnHelp) {
    // The id is the one that RaiseWarning returned; an unknown id is answered with 0.
    const bool held = session.State<City>().warnings.ContainsKey(request.generateId);
    session.Push(wire::SC_WarnHelp{.result = held ? 1 : 0, .playerId = 30077, .armyId = 2});
}

// A member of the lord's guild under attack, whom his guild mates may help.
namespace {

// The attack is told apart from one on the lord's own city by this id, which the help list sends
// and which the later requests bring back.
constexpr std::int64_t MemberAttacker = 30088;
constexpr int MemberAttackerArmy = 3;

// The start is taken once, when the state is made, so the times that several answers give for this
// attack agree with one another.
struct GuildAttack {
    explicit GuildAttack(const Account&) : start(NowMilliseconds()) {}

    std::int64_t start = 0;
    // The lord's army, once he has sent one.
    Ref<wire::MassUnitInfo> helper;
};

// Built anew for each question from the fixed start and the lord's army, if sent. The short list
// and the full view both draw on it, so their numbers match.
wire::SC_WarnHelpInfoMore MemberAttack(Session& session) {
    const GuildAttack& attack = session.State<GuildAttack>();
    wire::SC_WarnHelpInfoMore info{
        .units = {Share(wire::MassUnitInfo{.playerId = 40003,
                                           .power = 58'400,
                                           .name = "Zhao Yun",
                                           .head = "Role03",
                                           .goEndTime = attack.start + 90'000,
                                           .lead = 1})},
        .jijieEndTime = attack.start + 600'000,
        .posx = 121,
        .posy = 126,
        .nameTar = "Guan Yu",
        .startTime = attack.start,
        .maxNum = 5,
        .attPlayerId = MemberAttacker,
        .attArmyId = MemberAttackerArmy,
        .id = 2,
        .defPlayerId = 40004};
    if (attack.helper) {
        info.units.Add(attack.helper);
    }
    // Counted after the helper is added: 1 before the lord has sent his army, 2 afterwards.
    info.currNum = info.units.Count();
    return info;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_WarnHelpInfo) {
    const wire::SC_WarnHelpInfoMore attack = MemberAttack(session);
    session.Push(wire::SC_WarnHelpInfo{
        .att = {Share(wire::MassUnitHall{
            .currNum = attack.currNum,
            .maxNum = attack.maxNum,
            .startTime = attack.startTime,
            .endTime = attack.jijieEndTime,
            .playerId = MemberAttacker,
            .armyId = MemberAttackerArmy,
            .isCanJion = session.State<GuildAttack>().helper ? 0 : 1,
            .attInfo = Share(wire::MassUnitHallInfo{
                .posx = 131, .posy = 118, .head = "Role03", .name = "Dong Zhuo"}),
            .defInfo = Share(wire::MassUnitHallInfo{.posx = 121,
                                                    .posy = 126,
                                                    .power = 72'000,
                                                    .head = "Role06",
                                                    .name = "Guan Yu",
                                                    .gangName = "Peach Garden"})})}});
}

R47_SANDBOX_ANSWER(CS_WarnHelpInfoMore) {
    // The attacker's id picks the attack on the guild member. Any other id is answered as an
    // attack on the lord's own city, with no armies in it yet and an end five minutes ahead.
    if (request.playerId == MemberAttacker) {
        session.Push(MemberAttack(session));
        return;
    }
    const std::int64_t now = NowMilliseconds();
    session.Push(wire::SC_WarnHelpInfoMore{.jijieEndTime = now + 300'000,
                                           .posx = 120,
                                           .posy = 120,
                                           .nameTar = "Xinye",
                                           .startTime = now,
                                           .maxNum = 5,
                                           .attPlayerId = request.playerId,
                                           .attArmyId = request.armyId,
                                           .id = 1,
                                           .defPlayerId = session.State<Lord>().profile.id});
}

R47_SANDBOX_ANSWER(CS_WarnHelpApply) {
    // Only help against the member's attacker is kept, where MemberAttack picks it up. Sending
    // again replaces the army, so there is never more than one.
    if (request.tarPlayerId == MemberAttacker) {
        const Lord& lord = session.State<Lord>();
        session.State<GuildAttack>().helper =
            Share(wire::MassUnitInfo{.playerId = lord.profile.id,
                                     .power = lord.profile.power,
                                     .name = lord.profile.name,
                                     .head = lord.profile.avatar,
                                     .goEndTime = NowMilliseconds() + 120'000});
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GetAutoToolInfo) { PushAutoTools(session); }

R47_SANDBOX_ANSWER(CS_BuildAutoConf) {
    City& city = session.State<City>();
    // This record is also what PushAutoTools sends as buyBuild, so a change here shows in both.
    city.autoBuild->type = request.type;
    city.autoBuild->ids = request.pos;
    city.autoBuild->totalTime = request.autoTime;
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ScienceAutoConf) {
    City& city = session.State<City>();
    city.autoScience->type = request.type;
    city.autoScience->ids = request.ids;
    city.autoScience->totalTime = request.autoTime;
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GatherAutoConf) {
    session.State<City>().autoGather->info = request.confs;
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_CtrlAutoTool) {
    City& city = session.State<City>();
    using enum wire::AutoConfigType;
    // Both kinds switch the same record, since the bought tool and the building tool are one here.
    if (request.type == Build || request.type == BuyBuild) {
        city.autoBuild->open = request.open;
    } else if (request.type == Science) {
        city.autoScience->open = request.open;
    } else if (request.type == Gather) {
        city.autoGather->open = request.open;
    } else {
        // An unknown kind is refused without touching any switch.
        session.ReplyState(Refused);
        return;
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GetAllAutoToolInfo) {
    const City& city = session.State<City>();
    using enum wire::AutoConfigType;
    session.Push(wire::SC_GetAllAutoToolInfo{
        .info = {Share(wire::AutoToolProInfo{.type = static_cast<int>(Build),
                                             .totalTime = city.autoBuild->totalTime,
                                             .open = city.autoBuild->open}),
                 Share(wire::AutoToolProInfo{.type = static_cast<int>(Science),
                                             .totalTime = city.autoScience->totalTime,
                                             .open = city.autoScience->open}),
                 Share(wire::AutoToolProInfo{.type = static_cast<int>(Gather),
                                             .open = city.autoGather->open})}});
}

R47_SANDBOX_ANSWER(CS_BuildBuyAuto) {
    if (!Spend(session, {{IdOf(wire::ItemResType::Gold), 300}})) {
        session.ReplyState(Refused);
        return;
    }
    // The day runs from now, so buying again moves the end to 24 hours from that moment and does
    // not add to what was left.
    session.State<City>().autoBuild->endTime = NowMilliseconds() + 24 * HourInMilliseconds;
    PushAutoTools(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_CitySimulate) { session.Push(*SecondCity(session, request.cityId)); }

R47_SANDBOX_ANSWER(CS_CitySimulateCampMake) { session.Push(*SecondCity(session, request.cityId)); }

R47_SANDBOX_ANSWER(CS_CitySimulateRes) {
    City& city = session.State<City>();
    // SecondCity comes first because it also makes the start entry for a city not seen before; the
    // time test and the reset below rely on it.
    const std::int64_t start = SecondCity(session, request.cityId)->startTime;
    const int wait = TabtoyLoader::GlobalConfig()->handResWaitTime;
    // Here the wait is met as soon as it is reached, while CS_HandRes asks for more than it.
    if ((NowMilliseconds() - start) / 1000 >= wait) {
        Grant(session,
              {{IdOf(wire::ItemResType::Food), 2000}, {IdOf(wire::ItemResType::Wood), 2000}});
        // Starts the next wait. The answer below is made after this, so it shows the new start;
        // when it was too soon, the old one is shown and nothing is given.
        city.countyStart[request.cityId] = NowMilliseconds();
    }
    session.Push(*SecondCity(session, request.cityId));
}

}  // namespace r47::sandbox
