// The lower part of the training camp window: how many of the chosen soldier to train, what that
// takes in time, resources and gold, and the orders; while the camp is busy, the batch in training
// with its countdown, speed-up and cancel.
#pragma once

#include "engine/scene/component.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class Button;
class Label;
class Slider;
class Soldier;
class SoldierCamp;
class SoldierCampWindow;

namespace wire {
struct SC_Training;
struct SC_TrainingResult;
}  // namespace wire

class SoldierOperationPanel : public Component, public INumInputSliderAction {
public:
    // Food, wood, stone and iron, each shown while it is short.
    List<Handle<Button>> buyResBtns;
    Handle<r47::NumInputSlider> NumInputSlider;
    Handle<Slider> trainingSlider;
    Handle<Label> wantProductNum;
    Handle<Label> costSumTime;
    Handle<Label> trainingSoldierName;
    Handle<Label> trainingSoldierCount;
    Handle<Label> trainingSoldierTime;
    Handle<Label> foods;
    Handle<Label> woods;
    Handle<Label> stones;
    Handle<Label> irons;
    Handle<Label> goldCostVal;
    Handle<Node> go_Idle;
    Handle<Node> go_Training;
    List<Handle<Node>> hideWhenSeconCity;
    Handle<SoldierCampWindow> win;

    void Set(int landId) { campId = landId; }
    void SelectSolider(const Ref<Soldier>& soldier);
    void Refresh();
    void SliderValChange();
    void OnDataChanged(int newNum) override;
    // Whether some resource is short.
    bool CheckRes() const;

    void BeginTrainSoldier();
    void GoldBeginTrainSoldierClick();
    void CancelTrain();
    void TurnSpeedUpTrainWindow();
    void BuyResClick(int index);
    void AskSecondCampData();

    int productNum = 0;
    int goldCost = 0;
    float foodcost = 0;
    float woodcost = 0;
    float stonecost = 0;
    float ironcost = 0;
    int campId = 0;
    int trainingNum = 0;
    float sum = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool IsMainCity() const;
    bool Trainable() const;
    Task<> Train(int mode);
    Task<> UseGoldSpeedUpTrain();
    Task<> Cancel();
    Task<> TrainInSecondCity();
    bool Apply(const Ref<wire::SC_Training>& reply);

    Ref<SoldierCamp> soldierCamp_;
    Ref<Soldier> currSelectedSoldier_;
    double lastAskTime_ = -1000;
    bool isAsking_ = false;
};

}  // namespace r47
