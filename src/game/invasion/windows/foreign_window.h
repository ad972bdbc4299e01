// The window of the foreign invasion: one page for each stage of the event that the server names,
// each with the event's name, picture, stage and time left on its left. The donation stage takes
// resources, soldiers and heroes for the wall; the defence shows the raiders' assault, its reports
// and the score; the invasion its loops; the counter-attack takes items for action points and
// sends a team onto the counter-attack map.
#pragma once

#include <cstdint>

#include "config/tables/invasion.h"
#include "net/wire/invasion.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class ButtonEffect;
class ForeignHeroPanel;
class ForeignItemPanel;
class ForeignResPanel;
class ForeignSoldierPanel;
class ForeignWallSlider;
class Image;
class Label;
class UISelectGroup;
class UIToggleGroup;

class ForeignLeftPanel : public Component {
public:
    // The TipMsg rows of the stages' descriptions.
    static constexpr int Stage1 = 30200;
    static constexpr int Stage2 = 30201;
    static constexpr int Stage3 = 30202;
    static constexpr int Stage4 = 30203;
    static constexpr int Stage5 = 30204;

    Handle<Label> nameTxt;
    Handle<Image> iconImg;
    Handle<Label> titleTxt;
    Handle<Label> descTxt;

    void Show(const Ref<wire::SC_WKMainPanel>& panel);
    void SetStage(const Ref<wire::SC_WKMainPanel>& panel);
    static std::string GetStageName(int stage);
    static std::string GetStageDesc(int stage);
};

class ForeignBaseStage : public Component {
public:
    Handle<ForeignLeftPanel> leftPanel;
    // The event's success reward; the defence and the counter-attack fill it.
    Handle<UIGridCount> rewardGrid;
    Ref<wire::SC_WKMainPanel> foreignData;

    virtual void Show(const Ref<wire::SC_WKMainPanel>& panel);
    virtual void AddListener();
    virtual void RemoveListener() {}
    void GoWorld();
    void SetReward();

    Ref<WokouDefine> Define() const;
    // The panel's sub-records, or empty ones where it has none.
    const wire::StageDataDY& Defence() const;
    const wire::StageDataRQ& Invasion() const;
    const wire::StageDataFG& CounterAttack() const;

protected:
    void OnEnable() override { AddListener(); }
    void OnDisable() override { RemoveListener(); }
    // The reports of a stage, alternating from the first.
    static void SetRecord(const Handle<UIGridCount>& grid,
                          const List<Ref<wire::WokouPaper>>& papers);
};

class ForeignFirstStage : public ForeignBaseStage {
public:
    Handle<ForeignWallSlider> wallSlider;
    Handle<ForeignHeroPanel> heroPanel;
    Handle<ForeignSoldierPanel> soldierPanel;
    Handle<ForeignResPanel> resPanel;
    Handle<Label> HonorTxt;
    Handle<Label> honorAddTxt;
    // The tabs' values are the donation types 1, 2 and 3.
    Handle<UIToggleGroup> donateSelect;
    Handle<UISelectGroup> donateStage;
    int currentType = 0;

    void Show(const Ref<wire::SC_WKMainPanel>& panel) override;
    void AddListener() override;
    void SetCurrentDonateType(int type);
    void SetDonate(const std::string& value);
    int GetCurrentHonor() const;
    void SetHonor(int honour, int added);
    void OnChange(int honour, int defence);
};

class ForeignSecondStage : public ForeignBaseStage {
public:
    Handle<ForeignWallSlider> wallSlider;
    Handle<UIGridCount> recordGrid;
    Handle<Label> timeTxt;
    Handle<Label> scoreTxt;

    void Show(const Ref<wire::SC_WKMainPanel>& panel) override;
    void SetTimeTxt();
    void SetScore();
    void ShowScore();
};

class ForeignThirdStage : public ForeignBaseStage {
public:
    Handle<Label> contentTxt;
    Handle<ForeignWallSlider> wallSlider;
    Handle<UIGridCount> recordGrid;

    void Show(const Ref<wire::SC_WKMainPanel>& panel) override;
    void SetContent();
};

class ForeignFourthStage : public ForeignBaseStage {
public:
    Handle<ForeignItemPanel> itemPanel;
    Handle<Image> sliderImg;
    Handle<Image> sliderAddImg;
    Handle<Label> actionNum;
    Handle<Label> actionAdd;
    Handle<ButtonEffect> reattackBtn;
    Handle<Label> title;
    int currentAction = 0;
    int maxAction = 0;

    void Show(const Ref<wire::SC_WKMainPanel>& panel) override;
    void OnChange(int points, int defence);
    void ReAttack();
    void SetArmy();
    void ArmySubmit(int team);

private:
    Task<> StartCounterAttack(int team);
};

class ForeignWindow : public WindowBase {
public:
    // Child n shows the page of stage n.
    Handle<UISelectGroup> partSelect;

    void Show(const Ref<wire::SC_WKMainPanel>& panel);
    void ShowFirstStateWithType(const Ref<wire::SC_WKMainPanel>& panel, int type);
    void DynamicCall(const List<std::string>& parameters) override;
    void OnClose() { FinishWindow(); }
    Task<> GetServerData();

    // The page group's mask of a stage: none outside the stages that a mask can hold.
    static int StageMask(int stage);
    // The page shown, or null.
    Handle<ForeignBaseStage> CurrentPage() const;

protected:
    void DoReactive() override;
};

}  // namespace r47
