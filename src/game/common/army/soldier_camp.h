// The city's training camps: one per camp land, each training one kind of soldier at a time, and
// the manager that keeps them from the server's pushes and tells of finished training.
#pragma once

#include "app/base_manager.h"
#include "game/common/soldier.h"
#include "net/wire/army.h"

namespace r47 {

namespace wire {
struct SC_AllTrainCampInfo;
struct SC_TrainingResult;
struct TrainingCampData;
}  // namespace wire

class SoldierCamp : public Object {
public:
    explicit SoldierCamp(const Ref<wire::TrainingCampData>& data);

    void UpdateTrainingCampData(const Ref<wire::TrainingCampData>& data);

    // Seconds left, by the server's clock; a camp falls idle by itself when they run out.
    int TrainingTime() const;
    bool isTraining() const { return TrainingTime() > 0; }
    Ref<Soldier> CurrProductSoldier() const;
    Ref<SoldierDefine> CurrProductSoldierDefine() const;
    // The level of the camp's building.
    int Level() const;
    int LandId() const;

    // Sorted by id, or null for an arm that the camp does not train.
    List<Ref<Soldier>>* GetSoldierList(int type);

    // The training-count bonus of an arm: its fraction and its flat amount.
    static float GetSoldierNumBuf(int type);
    static float GetSoldierNumBufValue(int type);
    // The most soldiers one order may hold in a camp of that level.
    static int TrainLimit(int soldierType, int lv);
    // The most that the lord's resources pay for, within the limit.
    static int UseResoureCurrMaxProductNum(const Ref<Soldier>& soldier, int campLv);

    Ref<wire::TrainingCampData> trainingCampData;
    // By arm, in table order until GetSoldierList sorts them.
    Dict<int, List<Ref<Soldier>>> soldierDic;
    Ref<Soldier> currProductSoldier;

private:
    void Init();
};

class SoldierCampManager : public BaseManager {
public:
    SoldierCampManager();

    // Answers whether a soldier's line is promoted, for the soldier records.
    void OnGameDocInit() override;

    Ref<SoldierCamp> GetSoldierCamp(int ID) const { return SoldierCampDic.GetOr(ID); }
    // From an SC_Training reply, or a result; the produced soldier stays as it was.
    void UpdateTrainData(const Ref<wire::TrainingCampData>& data);
    // `time` is the new end, in milliseconds of the server's clock.
    void UpdateTrainTime(int pos, std::int64_t time);

    // A batch of soldiers at the camp of a land, with time (`mode` 0) or at once for gold (1);
    // a batch of 0 cancels the one in training. None when no answer comes.
    static Task<Ref<wire::SC_Training>> Train(int position, int soldierId, int count, int mode);
    static Task<Ref<wire::SC_Training>> CancelTraining(int position, int soldierId);
    static Task<Ref<wire::SC_TrainingSpeedUp>> SpeedUpTraining(int position, int itemId, int count);

    // The highest camp that is idle, else the highest; null before the camps are known.
    Ref<SoldierCamp> IdleAndMaxLvCamp() const;
    // The camp to open for an arm, or for any with 0.
    Ref<SoldierCamp> GetTrainingAndMaxLvCamp(int type) const;
    // Whether the next soldier of the line can already be trained.
    bool SoldierIsPromoted(int soldierId) const;

    // The highest soldier of each arm.
    Dict<int, int> maxLevelTypeSoldierDic;
    // By land.
    Dict<int, Ref<SoldierCamp>> SoldierCampDic;
    // A result waits for the main city window to show it.
    bool needShow = false;
    Ref<wire::SC_TrainingResult> currentTrainingData;
    Event<> OnTrainingResult;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    void AllTrainCampInfo(const Ref<wire::SC_AllTrainCampInfo>& message);
    void TrainingResult(const Ref<wire::SC_TrainingResult>& push);
    // Highest level first.
    List<Ref<SoldierCamp>> ByLevel() const;
};

}  // namespace r47
