/*
 * Lets the speed-up window work on a camp's running training: it reads times and texts from the
 * camp and sends speed-up and cancel requests through SoldierCampManager. The camp is looked up
 * once, in the constructor, and must have a soldier in production by then, because the name is
 * read from that soldier. Data from a successful reply goes back into the managers and is not kept
 * here.
 */
#include "game/common/army/soldier_speed_up_menu.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/city/building_manager.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "texts/army.h"

namespace r47 {
namespace {}  // namespace

SoldierCampSpeedUpMenu::SoldierCampSpeedUpMenu(int soldierCampId)
    : soldierCamp(Manager<SoldierCampManager>().GetSoldierCamp(soldierCampId)) {
    soldierName =
        LanguageManager::ToLanguage(soldierCamp->CurrProductSoldier()->staticData()->nameId);
}

float SoldierCampSpeedUpMenu::TotalTime() const {
    // Time for one soldier times the size of the batch: 30 seconds each for 20 soldiers gives 600.
    return soldierCamp->CurrProductSoldier()->staticData()->makeTime *
           static_cast<float>(soldierCamp->trainingCampData->produce);
}

int SoldierCampSpeedUpMenu::RemainingTime() const { return soldierCamp->TrainingTime(); }

std::string SoldierCampSpeedUpMenu::ProductName() const {
    return LanguageManager::ToLanguage(soldierCamp->CurrProductSoldier()->staticData()->nameId) +
           Localized(Texts::BatchInTraining);
}

std::string SoldierCampSpeedUpMenu::ProductNum() const {
    return std::to_string(soldierCamp->trainingCampData->produce);
}

Task<bool> SoldierCampSpeedUpMenu::SpeedUp(int propId, int count) {
    num = count;
    // Read before the wait, so that the request and the update name the same land.
    const int position = soldierCamp->LandId();
    const Ref<wire::SC_TrainingSpeedUp> reply =
        co_await SoldierCampManager::SpeedUpTraining(position, propId, count);
    // A missing reply and a code of 0 or less both count as refusal, and the end time stays as it
    // was.
    if (!reply || reply->retCode <= 0) {
        co_return false;
    }
    Manager<SoldierCampManager>().UpdateTrainTime(position, reply->upgradeTime);
    co_return true;
}

Task<bool> SoldierCampSpeedUpMenu::Cancel() {
    const Ref<wire::SC_Training> reply = co_await SoldierCampManager::CancelTraining(
        soldierCamp->LandId(), soldierCamp->CurrProductSoldier()->soldierId);
    if (!reply || reply->result <= 0) {
        co_return false;
    }
    // The reply may lack the building or the training data; each is applied only when present, and
    // the cancelling counts as done all the same.
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
        buildings && reply->buildingData) {
        buildings->UpdateBuildingData(reply->buildingData, true);
    }
    if (reply->trainData) {
        Manager<SoldierCampManager>().UpdateTrainData(reply->trainData);
    }
    co_return true;
}

}  // namespace r47
