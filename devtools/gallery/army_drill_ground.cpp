/*
 * Shows the drill ground, the hero editor and other lords' armies with a made-up set of heroes,
 * soldiers and one army. The feeder sends buildings to BuildingManager and the rest through Feed;
 * the entries then open the window and act on heroes looked up by id. Changes to the formation go
 * through DrillGroundManager, and the window is told to refresh afterwards. The entries depend on
 * particular sample heroes: 1003 is already in the army with soldiers, while 1004 is idle and free
 * to be placed.
 */
#include "devtools/gallery/gallery.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/army/drill_ground/general_edit.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using wire::HeroState;
using wire::propKey;

using Gallery::Feed;

// Builds a hero whose troop figure follows from the level: level 32 gives 500 + 40 * 32 = 1780,
// level 12 gives 980. Loyalty and combat power travel as key and value pairs, with the enum cast
// to the integer key of the message.
Ref<wire::HeroInfoOne> SampleHero(int heroId, int level, HeroState state, float loyalty,
                                  float power) {
    List<Ref<wire::Propertys>> props;
    for (const auto& [key, value] :
         {std::pair{propKey::Loyalty, loyalty}, {propKey::CombatPower, power}}) {
        props.Add(Share(wire::Propertys{.key = static_cast<int>(key), .value = value}));
    }
    return Share(wire::HeroInfoOne{.heroId = heroId,
                                   .level = level,
                                   .troop = 500 + 40 * level,
                                   .state = state,
                                   .props = props});
}

// Six heroes, two of them in the first army with blades and archers, one away on a dispatch; the
// drill ground at level 1; the soldiers at home.
void FeedDrillGround() {
    Manager<BuildingManager>().InitBuilding(
        {Share(wire::BuildingData{.id = 112, .buildingType = 1015, .level = 1})});
    // The two heroes in JoinWar are the ones placed in team 1 below. Their ids and levels are
    // repeated there, so both places must be changed together.
    Feed(wire::SC_HerosInfo{.props = {SampleHero(1003, 32, HeroState::JoinWar, 92, 8400),
                                      SampleHero(1005, 28, HeroState::JoinWar, 71, 7150),
                                      SampleHero(1004, 25, HeroState::Idle, 88, 6300),
                                      SampleHero(1007, 20, HeroState::Idle, 45, 5200),
                                      SampleHero(1006, 18, HeroState::Dispatch, 80, 4100),
                                      SampleHero(1010, 12, HeroState::Idle, 64, 2600)}});
    Feed(wire::SC_SoldInfo{.soldInfo = {Share(wire::SoldBean{.soldId = 101, .soldNum = 1200}),
                                        Share(wire::SoldBean{.soldId = 102, .soldNum = 800}),
                                        Share(wire::SoldBean{.soldId = 201, .soldNum = 650}),
                                        Share(wire::SoldBean{.soldId = 301, .soldNum = 900}),
                                        Share(wire::SoldBean{.soldId = 401, .soldNum = 300})}});
    Feed(wire::SC_ArmyNum{.attNum = 3, .defNum = 1});
    // The soldier counts stay below the heroes' troop figures: 600 against 1780 for hero 1003, and
    // 480 against 1620 for hero 1005.
    Feed(wire::SC_ArmyInfoOne{
        .armyInfoOne = Share(wire::ArmyInfoOne{
            .teamId = 1,
            .armyInfo = {
                Share(wire::GroupInfo{
                    .pos = 2003, .heroId = 1003, .soldId = 102, .soldNum = 600, .level = 32}),
                Share(wire::GroupInfo{
                    .pos = 5, .heroId = 1005, .soldId = 301, .soldNum = 480, .level = 28})}})});
}

// In a client that has entered the game the server's own heroes and teams are shown.
Handle<DrillGroundWindow> OpenDrillGround() {
    // The sample is fed when the manager has no hero yet; otherwise what it holds is left alone.
    if (!Manager<HeroTrainManager>().HasHero()) {
        FeedDrillGround();
    }
    const auto window = UIManager::Instance().OpenWindow<DrillGroundWindow>();
    window->InitDefaultIdle();
    return window;
}

}  // namespace

R47_GALLERY_IN(City, DrillGroundWindow) { OpenDrillGround(); }

// The defenders of a city: two armies of other lords, read-only.
R47_GALLERY_IN(City, DrillGroundWindow_Allies) {
    // Feeds the sample unconditionally, unlike OpenDrillGround, and lets the manager bring up the
    // list instead of opening the window here.
    FeedDrillGround();
    // Both lords share the portrait and a fixed army power of 24000. That power is not summed from
    // the groups: those of the first army carry 5200 + 4300 = 9500.
    const auto army = [](std::int64_t playerId, std::string name, int teamId,
                         List<Ref<wire::GroupInfo>> groups) {
        return Share(wire::OtherArmyInfo{
            .playerId = playerId,
            .name = std::move(name),
            .head = "Head06",
            .armyInfoOne = Share(wire::ArmyInfoOne{.teamId = teamId, .armyInfo = groups}),
            .power = 24000});
    };
    Manager<DrillGroundManager>().ShowOtherArmyList(
        {army(90001, "Sun Quan", 2,
              {Share(wire::GroupInfo{.pos = 2004,
                                     .heroId = 1008,
                                     .soldId = 203,
                                     .soldNum = 900,
                                     .power = 5200,
                                     .level = 40}),
               Share(wire::GroupInfo{.pos = 6,
                                     .heroId = 1009,
                                     .soldId = 302,
                                     .soldNum = 700,
                                     .power = 4300,
                                     .level = 36})}),
         army(90002, "Liu Biao", 1,
              {Share(wire::GroupInfo{
                  .pos = 3001, .heroId = 1011, .soldId = 401, .soldNum = 500, .level = 22})})},
        0);
}

// The hero is looked up through the window, so it must be open first. Hero 1003 already leads 600
// soldiers of kind 102, in contrast to GeneralEdit_NoSoldiers.
R47_GALLERY_IN(City, GeneralEdit) {
    const auto window = OpenDrillGround();
    window->OnClick_OpenUnitEdit(window->GetHeroById(1003));
}

}  // namespace r47

namespace r47 {

// Zhang Fei set on the ground without soldiers: the army is marked as not ready before it is
// saved, and his editor opens on the first of the soldiers, none given yet.
R47_GALLERY_IN(City, DrillGroundWindow_Unready) {
    const auto window = OpenDrillGround();
    // The hero is placed in the manager, not in the window, so RefreshTeam has to come after it
    // for the window to take up the change.
    Manager<DrillGroundManager>().AddPoint(window->GetHeroById(1004), 2006);
    window->RefreshTeam();
}

// Repeats the placing of DrillGroundWindow_Unready before opening the editor, because the sample
// army does not include hero 1004 and he has no soldiers fed with him.
R47_GALLERY_IN(City, GeneralEdit_NoSoldiers) {
    const auto window = OpenDrillGround();
    Manager<DrillGroundManager>().AddPoint(window->GetHeroById(1004), 2006);
    window->RefreshTeam();
    window->OnClick_OpenUnitEdit(window->GetHeroById(1004));
}

}  // namespace r47
