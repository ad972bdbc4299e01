// One technology in detail over the science window: its header, what its next level needs, and
// either the research and research-at-once buttons or the running research with its countdown.
#pragma once

#include "game/common/army/science_manager.h"
#include "game/common/speed_up_menu.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class Slider;
class Timer;
class UITextTime;

class ScienceTopInfo : public Component {
public:
    Handle<Image> iconImg;
    Handle<Label> nameLbl;
    Handle<Label> levelLbl;
    Handle<Label> propertyLbl;
    Handle<Label> propertyNumLbl;
    Handle<Label> propertyAddLbl;
    Handle<Label> fightNumLbl;
    Handle<Label> fightAddLbl;
    List<Handle<Node>> arrows;
    Handle<Node> propertyObj;

    void SetData(const Ref<ScienceBlockData>& scienceData, const Ref<ScienceLevelDefine>& current,
                 const Ref<ScienceLevelDefine>& next);
    void ScienceBuff() {}

private:
    void After(const Ref<AdditiveDefine>& bonus, const Ref<ScienceLevelDefine>& level);
    void Now(const Ref<AdditiveDefine>& bonus, const Ref<ScienceLevelDefine>& level);
};

// One thing that the next level needs, met or not, with a button that leads to it.
class ScienceScrollItem : public Component {
public:
    Handle<Image> iconImg;
    Handle<Label> descriptionLbl;
    Handle<Node> completeObj;
    Handle<Node> uncompleteObj;
    Handle<Button> gotBtn;

    // In finish mode everything is paid and shows as met.
    void SetData(const ScienceScrollItemData& itemData, bool finish);
    void ShowComplete(bool b);
    void GotBtn();

    ScienceScrollItemData itemData;
    bool finish = false;

protected:
    void OnDisable() override;

private:
    void ShowOther(int seconds);

    Ref<ScienceBlockData> preData_;
    Ref<ScienceBlockData> otherData_;
    Handle<Timer> countDownTimer_;
};

class ScienceScrollInfo : public Component {
public:
    Handle<Node> itemObj;
    Handle<Node> scrollContent;

    void SetData(const List<ScienceScrollItemData>& rows, bool isFinish);
    void HideAll();

    List<Handle<ScienceScrollItem>> items;
    List<ScienceScrollItemData> datas;
    bool finish = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateItem(const ScienceScrollItemData& itemData);
};

class ScienceResearhWindow : public WindowBase {
public:
    Handle<ScienceTopInfo> topInfo;
    Handle<ScienceScrollInfo> scrollInfo;
    Handle<Node> maxLbl;
    Handle<Node> bottomObj;
    Handle<Label> normalNumLbl;
    Handle<Label> specialNumLbl;

    void SetData(const Ref<ScienceBlockData>& data);
    void UpdateData();
    void ResearchBtn();
    void ReseaarchImmediatelyBtn();
    Task<> ReseaarchImmediately();
    void CloseBtn() { FinishWindow(); }

    // The seconds that the next level takes, after bonuses.
    static int ResearchTime(const Ref<ScienceLevelDefine>& next);

    Ref<ScienceBlockData> scienceData;
    Ref<ScienceLevelDefine> currentLevelDefine;
    Ref<ScienceLevelDefine> nextLevelDefine;
    List<ScienceScrollItemData> itemDatas;
    float goldPrice = 0;
    bool needRes = false;

protected:
    void DoEnable() override;
    void DoReactive() override { UpdateData(); }

private:
    void InitData();
    void ShowMax(bool b);
    void InitBottom();
    void SetSpecialLable();
    // The player's resources changed, and with them the price of research at once.
    void UpdateGoldPrice();
    Task<> Research(int mode);
};

class ScienceResearhingWindow : public WindowBase {
public:
    Handle<ScienceTopInfo> topInfo;
    Handle<ScienceScrollInfo> scrollInfo;
    Handle<Label> researchLbl;
    Handle<Slider> slider;
    Handle<Label> time;
    Handle<UITextTime> countDown;

    void SetData(const Ref<ScienceBlockData>& data);
    void UpdateData();
    void SpeedBtn();
    void SpeedMenuCallBack(bool done);
    void CancleBtn();
    void CloseBtn() { FinishWindow(); }

    Ref<ScienceBlockData> scienceData;
    Ref<ScienceLevelDefine> currentLevelDefine;
    Ref<ScienceLevelDefine> nextLevelDefine;
    List<ScienceScrollItemData> itemDatas;
    bool isComplete = false;

protected:
    void DoEnable() override;
    void DoReactive() override { UpdateData(); }

private:
    void InitData();
    void SetCountDownTimer();
    void CountDownComplete();
    void OnTick(std::int64_t milliseconds);
    void LearnComplete();
    Task<> Cancle();
};

// What the speed-up window shows and does for a research.
class ScienceSpeedUpMenu : public ISpeedUpMenuLogic {
public:
    // `complete` hears true once the research is done, false when it runs on or is cancelled.
    ScienceSpeedUpMenu(Ref<ScienceBlockData> data, Action<bool> complete);

    float TotalTime() const override;
    int RemainingTime() const override;
    std::string ProductName() const override;
    std::string ProductNum() const override;
    int SpeedUpNeedGold() const override { return RemainingTime(); }
    void TimeOverCallBack() override;
    Task<bool> SpeedUp(int propId, int num) override;
    void FreeSpeedUp() override { SpeedUp(0, 0); }
    Task<bool> Cancel() override;
    // That of research.
    int FuncitonID() const override { return 5; }

    Ref<ScienceBlockData> scienceData;
    Ref<ScienceLevelDefine> nextLevelDefine;
    Action<bool> complete;
};

}  // namespace r47
