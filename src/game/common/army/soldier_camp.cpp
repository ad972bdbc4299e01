/*
 * Keeps the training camps by land and works out how many soldiers an order may hold and which
 * camp suits an arm. The full push creates or updates the camps; a finished training announces its
 * soldiers, refreshes the building and the camp, and then raises an event. Whether a camp is
 * training is not stored but follows from its end time and the clock. The requests only hand back
 * the server's reply, so a caller has to pass new data or a new end time to the manager for the
 * camp to change.
 */
#include "game/common/army/soldier_camp.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tables/army.h"
#include "config/tables/city.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/city/building_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/server_time.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/items.h"
#include "texts/army.h"
#include "ui/utils/armies.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(SoldierCampManager);

namespace {

using namespace TabtoyLoaderExtension;
using wire::ItemResType;

// Arms run from 1 to this number, and the bonus table below has one entry for each, so the two
// must change together.
constexpr int HighestArm = 4;
// More soldiers to an order: for each arm, and for all.
constexpr int MakesoldNumByArm[] = {209, 210, 211, 212};
constexpr int MakesoldNum = 232;
constexpr int MakesoldUse = 218;

// The flat amount and the fraction.
std::pair<int, float> BuffPair(int type) {
    const std::optional<facts::Buff> buff = facts::buff(type);
    if (!buff) {
        return {0, 0.0F};
    }
    // The share is stored in ten-thousandths: 1500 becomes 0.15.
    return {buff->value, static_cast<float>(buff->valuePer) / 10000};
}

// The range check guards the array index; arm 2 reads entry 1, which is 210.
std::optional<int> NumBuffOf(int type) {
    if (type < 1 || type > HighestArm) {
        return std::nullopt;
    }
    return MakesoldNumByArm[type - 1];
}

}  // namespace

// isTraining reads trainingCampData, which the initialiser list has already set. An idle camp
// starts with a null currProductSoldier.
SoldierCamp::SoldierCamp(const Ref<wire::TrainingCampData>& data) : trainingCampData(data) {
    if (isTraining()) {
        currProductSoldier = New<Soldier>(data->soldId, 0);
    }
    Init();
}

void SoldierCamp::Init() {
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        if (row->type <= HighestArm) {
            // These soldiers are created with the camp they belong to, unlike the one in
            // currProductSoldier.
            soldierDic.GetOrAdd(row->type).Add(New<Soldier>(row->id, 0, this));
        }
    }
}

// The new record goes in first because isTraining reads it. The soldier object is replaced only
// when its id changes, and it stays in place when the camp falls idle.
void SoldierCamp::UpdateTrainingCampData(const Ref<wire::TrainingCampData>& data) {
    trainingCampData = data;
    if (isTraining() && (!currProductSoldier || currProductSoldier->soldierId != data->soldId)) {
        currProductSoldier = New<Soldier>(data->soldId, 0);
    }
}

// Part seconds are dropped: 1999 ms left gives 1, and 999 ms gives 0, at which point the camp
// already counts as idle. The subtraction is done in 64 bits and clamped before narrowing.
int SoldierCamp::TrainingTime() const {
    const std::int64_t left =
        (trainingCampData->needTime - UIUtils::ClientTimeMillisecond()) / 1000;
    return static_cast<int>(std::max<std::int64_t>(0, left));
}

// Builds a new object on each call, so changes to it don't reach the currProductSoldier field.
Ref<Soldier> SoldierCamp::CurrProductSoldier() const {
    return New<Soldier>(trainingCampData->soldId, 0);
}

Ref<SoldierDefine> SoldierCamp::CurrProductSoldierDefine() const {
    // Id 0 stands for no soldier. The clock is not asked, so the row can still be had after the
    // time has run out, which TrainingResult needs to name the finished soldiers.
    return trainingCampData->soldId == 0 ? nullptr : ToSoldierDefine.Find(trainingCampData->soldId);
}

// Looked up afresh on each call, so it follows building updates; 0 while the buildings or this
// land's building are not known.
int SoldierCamp::Level() const {
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    const Ref<CityBuilding> camp =
        buildings ? buildings->GetBuildingDataByLandId(LandId()) : nullptr;
    return camp ? camp->buildingData->level : 0;
}

int SoldierCamp::LandId() const { return trainingCampData->position; }

List<Ref<Soldier>>* SoldierCamp::GetSoldierList(int type) {
    List<Ref<Soldier>>* list = soldierDic.Find(type);
    if (list) {
        // Sorts the camp's own list in place, and the caller gets a pointer into the camp's
        // dictionary, not a copy.
        list->SortBy([](const Ref<Soldier>& soldier) { return soldier->soldierId; });
    }
    return list;
}

float SoldierCamp::GetSoldierNumBuf(int type) {
    const std::optional<int> buff = NumBuffOf(type);
    return buff ? BuffPair(*buff).second : 0;
}

float SoldierCamp::GetSoldierNumBufValue(int type) {
    const std::optional<int> buff = NumBuffOf(type);
    return buff ? static_cast<float>(BuffPair(*buff).first) : 0;
}

// Both fractions are added before they scale the row's limit, and the flat amounts come on top
// unscaled. With a limit of 100, fractions of 0.25 and 0.25 and flat amounts of 20 and 10, the
// result is 150 + 30 = 180.
int SoldierCamp::TrainLimit(int soldierType, int lv) {
    const Ref<BuildingTrainCampDefine> row = ToBuildingTrainCampDefine(lv);
    // A level without a row trains nothing.
    const int limit = row ? row->trainLimit : 0;
    const auto [flat, fraction] = BuffPair(MakesoldNum);
    const float p = GetSoldierNumBuf(soldierType);
    const float v = GetSoldierNumBufValue(soldierType);
    return flat + static_cast<int>(v) +
           static_cast<int>(((p + 1) + fraction) * static_cast<float>(limit));
}

// Tries growing orders and stops at the first that some resource can't pay for, so the result is 0
// when even one soldier costs too much.
int SoldierCamp::UseResoureCurrMaxProductNum(const Ref<Soldier>& soldier, int campLv) {
    if (!soldier) {
        return 0;
    }
    const auto [flat, fraction] = BuffPair(MakesoldUse);
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    // A resource without an entry counts as none held.
    const auto held = [&](ItemResType type) -> float {
        const Ref<ResourceInfoItem> entry = player ? player->ResourceDataDic.GetOr(type) : nullptr;
        return entry ? static_cast<float>(entry->Num()) : 0;
    };
    int accepted = 0;
    for (int n = 1; n <= TrainLimit(soldier->staticData()->type, campLv); ++n) {
        for (const ItemResType type :
             {ItemResType::Food, ItemResType::Wood, ItemResType::Stone, ItemResType::Iron}) {
            const float each = soldier->trainCost.GetOr(type);
            // The flat saving is taken once from each resource's total, not per soldier. At 10
            // each for 5 soldiers, a fraction of 0.5 and a flat 4 give 25 - 4 = 21. A total at or
            // below zero is payable with nothing held.
            const float cost = std::ceil((1 - fraction) * (each * static_cast<float>(n)) -
                                         static_cast<float>(flat));
            if (cost > held(type)) {
                return accepted;
            }
        }
        accepted = n;
    }
    return accepted;
}

// The largest id of a type is taken as its highest soldier; SoldierIsPromoted uses it as the end
// of the line.
SoldierCampManager::SoldierCampManager() {
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        int& highest = maxLevelTypeSoldierDic.GetOrAdd(row->type);
        highest = std::max(highest, row->id);
    }
}

// Lets other code ask through the facts without knowing this manager.
void SoldierCampManager::OnGameDocInit() {
    facts::soldierPromoted.Answer(
        {this, [this](int soldierId) { return SoldierIsPromoted(soldierId); }});
}

void SoldierCampManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_AllTrainCampInfo.Add(this, &SoldierCampManager::AllTrainCampInfo);
    dispatcher.onSC_TrainingResult.Add(this, &SoldierCampManager::TrainingResult);
}

// A land without a camp is ignored; only the full push creates camps.
void SoldierCampManager::UpdateTrainData(const Ref<wire::TrainingCampData>& data) {
    if (const Ref<SoldierCamp> camp = GetSoldierCamp(data->position)) {
        camp->trainingCampData = data;
    }
}

void SoldierCampManager::UpdateTrainTime(int pos, std::int64_t time) {
    if (const Ref<SoldierCamp> camp = GetSoldierCamp(pos)) {
        // Writes into the record the camp holds, leaving the soldier and amount as they were.
        camp->trainingCampData->needTime = time;
    }
}

List<Ref<SoldierCamp>> SoldierCampManager::ByLevel() const {
    List<Ref<SoldierCamp>> camps = SoldierCampDic.Values();
    camps.Sort([](const Ref<SoldierCamp>& x, const Ref<SoldierCamp>& y) {
        return x->Level() > y->Level();
    });
    return camps;
}

Ref<SoldierCamp> SoldierCampManager::IdleAndMaxLvCamp() const {
    const List<Ref<SoldierCamp>> camps = ByLevel();
    // The camps come highest first, so the first idle one is also the highest idle one.
    const Ref<SoldierCamp> idle =
        camps.Find([](const Ref<SoldierCamp>& camp) { return !camp->isTraining(); });
    return idle ? idle : camps.GetOr(0);
}

// Walks the camps from the highest level down and keeps the best so far. A camp training the arm
// beats an idle one, and among those training it the earliest end wins: idle, then ends at 9000
// and 7000, gives the last. Between idle camps, one on the arm's own land is preferred.
Ref<SoldierCamp> SoldierCampManager::GetTrainingAndMaxLvCamp(int type) const {
    const List<Ref<SoldierCamp>> camps = ByLevel();
    const auto trains = [&](const Ref<SoldierCamp>& camp) {
        const Ref<SoldierDefine> row = camp->CurrProductSoldierDefine();
        return row && (type == 0 || row->type == type);
    };
    const auto onLandOf = [&](const Ref<SoldierCamp>& camp) {
        return UIUtils::GetSoldierTypeByLandId(camp->LandId()) == type;
    };
    Ref<SoldierCamp> candidate;
    for (const Ref<SoldierCamp>& camp : camps) {
        const bool training = camp->isTraining();
        if (!candidate) {
            // With any arm allowed, a highest camp that is training is the answer at once.
            if (type == 0 && training) {
                return camp;
            }
            if (!training || trains(camp)) {
                candidate = camp;
            }
        } else if (!candidate->isTraining() && !training) {
            if (!onLandOf(candidate) && onLandOf(camp)) {
                candidate = camp;
            }
        } else if (training && trains(camp)) {
            if (!candidate->isTraining() ||
                camp->trainingCampData->needTime < candidate->trainingCampData->needTime) {
                candidate = camp;
            }
        }
    }
    // A null candidate is returned as it is when there are no camps at all.
    if (candidate || camps.IsEmpty()) {
        return candidate;
    }
    // No camp is idle or training the arm, so the one that finishes first is taken.
    Ref<SoldierCamp> earliest = camps.First();
    for (const Ref<SoldierCamp>& camp : camps) {
        if (camp->trainingCampData->needTime < earliest->trainingCampData->needTime) {
            earliest = camp;
        }
    }
    return earliest;
}

// Asks the highest camp whether it can train the first soldier of the same arm with a larger id.
// With 11, 12 and 13 listed in that order, 11 looks at 12, while 13 is the end of the line and
// gives false.
bool SoldierCampManager::SoldierIsPromoted(int soldierId) const {
    const Ref<SoldierDefine> row = ToSoldierDefine(soldierId);
    if (!row || soldierId >= maxLevelTypeSoldierDic.GetOr(row->type)) {
        return false;
    }
    // Nothing is promoted before the camps are known.
    Ref<SoldierCamp> highest;
    for (const auto& [land, camp] : SoldierCampDic) {
        // On equal levels the camp met first stays.
        if (!highest || camp->Level() > highest->Level()) {
            highest = camp;
        }
    }
    if (!highest) {
        return false;
    }
    List<Ref<Soldier>>* list = highest->soldierDic.Find(row->type);
    if (!list) {
        return false;
    }
    const Ref<Soldier> next =
        list->Find([&](const Ref<Soldier>& soldier) { return soldier->soldierId > soldierId; });
    return next && next->CanTraining();
}

void SoldierCampManager::AllTrainCampInfo(const Ref<wire::SC_AllTrainCampInfo>& message) {
    for (const Ref<wire::TrainingCampData>& data : message->trainDatas) {
        if (data->soldId != 0) {
            ToSoldierDefine.FromServer("a soldier", data->soldId);
        }
        // A known camp is updated rather than replaced, so references to it and its soldier lists
        // survive. Camps that the push doesn't mention are left as they are.
        if (const Ref<SoldierCamp> camp = GetSoldierCamp(data->position)) {
            camp->UpdateTrainingCampData(data);
        } else {
            SoldierCampDic.Add(data->position, New<SoldierCamp>(data));
        }
    }
}

void SoldierCampManager::TrainingResult(const Ref<wire::SC_TrainingResult>& push) {
    // A result without its building still brings the camp's new training.
    const Ref<SoldierCamp> camp =
        push->buildingData ? GetSoldierCamp(push->buildingData->id) : nullptr;
    if (camp && camp->trainingCampData) {
        // Has to run before UpdateTrainData below, which replaces the record holding the finished
        // soldier and the amount produced.
        if (const Ref<SoldierDefine> row = camp->CurrProductSoldierDefine()) {
            UIUtils::SimpleTips(Format(LanguageManager::ToLanguage(Texts::TrainingFinished),
                                       LanguageManager::ToLanguage(row->nameId),
                                       camp->trainingCampData->produce));
            signals::soldiersTrained.Raise(camp->LandId(), row->id);
        }
    }
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
        buildings && push->buildingData) {
        buildings->UpdateBuildingData(push->buildingData, true);
    }
    if (push->trainData) {
        UpdateTrainData(push->trainData);
    }
    // The flag and the result are stored before the event, so that listeners find them along with
    // the updated building and camp.
    needShow = true;
    currentTrainingData = push;
    OnTrainingResult.Invoke();
}

Task<Ref<wire::SC_Training>> SoldierCampManager::Train(int position, int soldierId, int count,
                                                       int mode) {
    return Request<wire::SC_Training>(
        wire::CS_Training{
            .position = position, .id = soldierId, .produce = count, .trainMode = mode},
        OnFailure::GiveNull);
}

// An order of 0 is what cancels; the mode is left at its default.
Task<Ref<wire::SC_Training>> SoldierCampManager::CancelTraining(int position, int soldierId) {
    return Request<wire::SC_Training>(
        wire::CS_Training{.position = position, .id = soldierId, .produce = 0},
        OnFailure::GiveNull);
}

// The camp's end time doesn't move here; UpdateTrainTime is the way to set it.
Task<Ref<wire::SC_TrainingSpeedUp>> SoldierCampManager::SpeedUpTraining(int position, int itemId,
                                                                        int count) {
    return Request<wire::SC_TrainingSpeedUp>(
        wire::CS_TrainingSpeedUp{.position = position, .itemId = itemId, .num = count},
        OnFailure::GiveNull);
}

}  // namespace r47
