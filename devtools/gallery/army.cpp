/*
 * Shows the academy, camp and soldier windows over the city with made-up data instead of a
 * server's. Feeder helpers build wire messages and pass them to Feed, while buildings go straight
 * into BuildingManager. The entries then open a window, which is handed little more than an id or
 * one object, so the rest has to be in the managers beforehand. That makes the order fixed: feed
 * first, open next, then set the window up or call its click handlers. The ids tie the helpers
 * together, so a land, soldier or technology changed in one place must be changed in the others.
 */
#include "net/wire/army.h"

#include "devtools/gallery/gallery.h"
#include "game/army/windows/science_detail.h"
#include "game/army/windows/science_window.h"
#include "game/army/windows/soldier_camp_window.h"
#include "game/army/windows/soldier_windows.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "net/server_time.h"
#include "net/wire/city.h"
#include "net/wire/items.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using wire::ItemResType;

using Gallery::Feed;

void FeedStores() {
    List<Ref<wire::ResourceData>> stores;
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces after it convert to that type and could not be deduced alone.
    for (const auto& [type, amount] : {std::pair{ItemResType::Food, 182'000},
                                       {ItemResType::Wood, 96'500},
                                       {ItemResType::Stone, 1'200},
                                       {ItemResType::Iron, 8'400}}) {
        stores.Add(Share(wire::ResourceData{.resType = type, .num = amount}));
    }
    Feed(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 8600}),
                                 .resource = Share(wire::ResourceInfo{.resData = stores})});
}

// The camps of the sample city: blades at 103 training, the others idle.
void FeedCamps(bool bladesTraining) {
    List<Ref<wire::TrainingCampData>> camps;
    for (const int land : {102, 104, 105}) {
        camps.Add(Share(wire::TrainingCampData{.position = land}));
    }
    // Land 103 is added in both cases, so the list always holds four camps; the idle form leaves
    // the training fields at their defaults. The end time is counted from the clock at feeding,
    // 1,720,000 ms or 28 min 40 s ahead, so the countdown starts alike whenever the entry is
    // opened.
    camps.Add(
        Share(bladesTraining
                  ? wire::TrainingCampData{.position = 103,
                                           .produce = 240,
                                           .trainTime = 2880,
                                           .soldId = 102,
                                           .needTime = UIUtils::ClientTimeMillisecond() + 1'720'000}
                  : wire::TrainingCampData{.position = 103}));
    Feed(wire::SC_AllTrainCampInfo{.trainDatas = camps});
    // This soldier list travels with the camps, so a caller that wants a fuller one has to feed it
    // afterwards, as FeedSoldiers does.
    Feed(wire::SC_SoldInfo{.soldInfo = {Share(wire::SoldBean{.soldId = 101, .soldNum = 1200}),
                                        Share(wire::SoldBean{.soldId = 102, .soldNum = 800})}});
}

// The camps stand at level 6, where the veterans train and the elites do not yet.
void FeedCampBuildings() {
    List<Ref<wire::BuildingData>> buildings;
    // The land ids are the positions used in FeedCamps, which gives every fed camp a building
    // behind it.
    for (const auto& [land, type] :
         {std::pair{102, 10023}, {103, 10022}, {104, 10024}, {105, 10021}}) {
        buildings.Add(Share(wire::BuildingData{.id = land, .buildingType = type, .level = 6}));
    }
    Manager<BuildingManager>().InitBuilding(buildings);
}

// Feeds the buildings and stores but not the camps' own state: callers run FeedCamps before this
// and call Set on the window they get back.
Handle<SoldierCampWindow> OpenCamp() {
    FeedCampBuildings();
    FeedStores();
    return UIManager::Instance().OpenWindow<SoldierCampWindow>(PopUp);
}

// The academy at level 4, some technologies learned and one in research.
void FeedResearch() {
    Manager<BuildingManager>().InitBuilding(
        {Share(wire::BuildingData{.id = 106, .buildingType = 1003, .level = 4})});
    List<Ref<wire::ScienceData>> sciences;
    for (const auto& [id, level] :
         {std::pair{1001, 2}, {1002, 1}, {1003, 1}, {2001, 1}, {3001, 3}, {3002, 1}}) {
        sciences.Add(Share(wire::ScienceData{.scienceId = id, .level = level}));
    }
    // The technology in research is one that the learned list above leaves out. It ends 95 s after
    // feeding, a time that ScienceWindow_Free relies on being shorter than its free allowance.
    sciences.Add(Share(wire::ScienceData{.scienceId = 1004,
                                         .level = 0,
                                         .learning = 1,
                                         .needTime = UIUtils::ClientTimeMillisecond() + 95'000}));
    Feed(wire::SC_CollegeInfo{.scienceData = sciences});
}

}  // namespace

R47_GALLERY_IN(City, ScienceWindow) {
    FeedStores();
    FeedResearch();
    UIManager::Instance().OpenWindow<ScienceWindow>()->ShowData();
}

// Five minutes of research are free, which covers what is left of Horse Breeding.
R47_GALLERY_IN(City, ScienceWindow_Free) {
    FeedStores();
    FeedResearch();
    // The 300 seconds exceed the 95 that FeedResearch leaves on 1004; raising that remainder above
    // 300 would lose the free case.
    Feed(wire::SC_Additives{.all = {Share(wire::Additive{.type = 4, .value = 300})}});
    UIManager::Instance().OpenWindow<ScienceWindow>()->ShowData();
}

// Uses 1002, which FeedResearch sends as learned at level 1 and not in research.
R47_GALLERY_IN(City, ScienceResearhWindow) {
    FeedStores();
    FeedResearch();
    UIManager::Instance().OpenWindow<ScienceResearhWindow>(PopUp)->SetData(
        Manager<ScienceManager>().GetDataById(1002));
}

// Uses 1004, the one technology fed with learning set and an end time.
R47_GALLERY_IN(City, ScienceResearhingWindow) {
    FeedStores();
    FeedResearch();
    UIManager::Instance().OpenWindow<ScienceResearhingWindow>(PopUp)->SetData(
        Manager<ScienceManager>().GetDataById(1004));
}

R47_GALLERY_IN(City, SoldierCampWindow) {
    FeedCamps(false);
    OpenCamp()->Set(103, 1, true, -1, nullptr, 0);
}

// Differs from the idle entry just in the fed state of camp 103; the Set call is the same.
R47_GALLERY_IN(City, SoldierCampWindow_Training) {
    FeedCamps(true);
    OpenCamp()->Set(103, 1, true, -1, nullptr, 0);
}

}  // namespace r47

namespace r47 {
namespace {

// The soldiers of the sample city, with the camps and stores behind them.
Ref<Soldier> FeedSoldiers() {
    FeedCamps(false);
    FeedCampBuildings();
    FeedStores();
    // Sent after FeedCamps so that this list of five kinds is the last to arrive, not the two-kind
    // one from there. Kind 102 appears twice on purpose: 800 fit and 120 injured.
    Feed(wire::SC_SoldInfo{.soldInfo = {Share(wire::SoldBean{.soldId = 101, .soldNum = 1200}),
                                        Share(wire::SoldBean{.soldId = 102, .soldNum = 800}),
                                        Share(wire::SoldBean{.soldId = 201, .soldNum = 650}),
                                        Share(wire::SoldBean{.soldId = 301, .soldNum = 900}),
                                        Share(wire::SoldBean{.soldId = 401, .soldNum = 300})},
                           .soldInjured = {Share(wire::SoldBean{.soldId = 102, .soldNum = 120})}});
    // Read back from the manager rather than built here, so it has to follow the feeds.
    return Manager<SoldierManager>().GetIdleSoldier().First();
}

}  // namespace

R47_GALLERY_IN(City, SoldierUpgradeWindow) {
    FeedSoldiers();
    UIManager::Instance().OpenWindow<SoldierUpgradeWindow>();
}

R47_GALLERY_IN(City, SoldierDetails) {
    const Ref<Soldier> recruits = FeedSoldiers();
    UIManager::Instance().OpenWindow<SoldierDetails>()->Init(recruits);
}

// Init gives the details window its soldiers before the handler is called directly, in place of a
// tap on the button.
R47_GALLERY_IN(City, SoldierLevelUp) {
    const Ref<Soldier> recruits = FeedSoldiers();
    const auto details = UIManager::Instance().OpenWindow<SoldierDetails>();
    details->Init(recruits);
    details->OnClick_LevelUp();
}

R47_GALLERY_IN(City, SoldierDismiss) {
    const Ref<Soldier> recruits = FeedSoldiers();
    const auto details = UIManager::Instance().OpenWindow<SoldierDetails>();
    details->Init(recruits);
    details->OnClick_Dismiss();
}

}  // namespace r47
