// The prison: its captives down the left, the chosen one on the right with his model and what may
// be done with him; the windows of his ransom and of his beheading; and the prison building.
#pragma once

#include "core/bindable_property.h"
#include "core/listeners.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/items/window_rows.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class Button;
class CaptivDataEntity;
class CaptiveWindow;
class HeroShowView;
class Label;
class RenderTextureTool;
class Slider;

struct CaptiveHeroListData {
    Ref<CaptivDataEntity> CaptiveDataEntity;
    Handle<CaptiveWindow> Window;
};

class CaptiveHeroListItem : public Component {
public:
    Handle<HeroShowView> HeroShowView;
    Handle<Node> SelectImg;
    Handle<Slider> EscapCountDownSlider;
    Handle<Label> EscapCountDownText;
    Handle<Label> PlayerNameText;

    void SetData(const Ref<CaptiveHeroListData>& data);
    void Onclick();

protected:
    void OnEnable() override;

private:
    void Update() override;
    void OnEscape(int seconds);

    Ref<CaptiveHeroListData> data_;
    BindableProperty<int> escapCountDownTime_;
};

class CaptiveWindowView : public Component {
public:
    Handle<CaptiveHeroListItem> LeftListView;
    Handle<Button> ReleaseButton;
    Handle<Button> ExcutButton;
    Handle<Button> RansomButton;
    Handle<Label> HeroNameText;
    Handle<Label> HeroLevelText;
    Handle<Slider> CutHeadTimeSlider;
    Handle<Label> CutHeadTimeText;
    Handle<Button> CutDetailButton;
    Handle<Button> WaitForRansomButton;
    Handle<Label> PrisonerMaxText;
    Handle<Label> HeroPlayerNameText;
    Handle<Button> HeroPlayerDetailButton;
    Handle<Node> LoadingHero;
    Handle<RenderTextureTool> RenderTextureTool;
    Handle<Node> Empty;
    Handle<Node> NotEmpty;
    Handle<Button> CancelRansomButton;
};

class CaptiveWindow : public WindowBase, public ISimActor {
public:
    Handle<CaptiveWindowView> View;
    int CellBuildingLevel = 1;

    const Ref<CaptiveHeroListData>& SelectedHero() const { return selectedHero_; }
    // Refused while a model loads.
    void SetSelectedHero(const Ref<CaptiveHeroListData>& hero);
    const List<Ref<CaptiveHeroListData>>& Heroes() const { return heroList_; }

    void Tell(const Any& message, const Handle<ISimActor>& sender) override;
    void OnClose() { FinishWindow(); }

    void OnExcut();
    void OnRansom();
    void OnCancelRansom();
    void OnRelease();
    void OnCutDetail();
    void OnOwnerDetail();

    bool LoadingModel() const { return loadingHeroModel_.Value(); }

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void Update() override;
    void ReFresh(const Ref<class CaptivDataIfoEntity>& mirror);
    void DrawList();
    Task<> ShowPanel(Ref<CaptiveHeroListData> hero);
    void OnCutHead(int seconds);

    List<Ref<CaptiveHeroListData>> heroList_;
    Ref<CaptiveHeroListData> selectedHero_;
    BindableProperty<bool> loadingHeroModel_;
    BindableProperty<int> cutHeadCountDown_;
    WindowRows<CaptiveHeroListItem> rows_;
    // A redraw refused while the model loaded, done once it has.
    Ref<class CaptivDataIfoEntity> pending_;
};

// The captured hero, his owner and his attributes, in the ransom and beheading windows.
class CaptiveHeroInfoBse : public Component {
public:
    Handle<Label> PlayerName;
    Handle<HeroShowView> HeroShow;
    // Each row's first child holds the name and its second the value.
    List<Handle<Node>> AttrObjList;

    void Show(const Ref<CaptivDataEntity>& entity);
};

class CaptiveRansonWindow : public WindowBase, public ISimActor, public INumInputSliderAction {
public:
    std::string ExpMin;
    std::string ExpMax;
    Handle<CaptiveHeroInfoBse> Heroinfo;
    Handle<NumInputSlider> Slider;
    Handle<Label> LevelAddNum;
    Handle<Label> HeroStarNum;
    int money = 0;

    void Show(const Ref<CaptiveHeroListData>& data, int cellBuildingLevel);
    void OnDataChanged(int newNum) override { money = newNum; }
    void OnRansomButtonClicked();
    void Tell(const Any& message, const Handle<ISimActor>& sender) override;
    void OnCancel() { FinishWindow(); }

    // The bounds of the ransom from the formulas: truncated, the smaller first.
    static std::pair<int, int> Bounds(const std::string& expMin, const std::string& expMax,
                                      int cellLevelMoney, int heroStarMoney);

private:
    Ref<CaptiveHeroListData> data_;
};

class ExecutionHeroWindow : public WindowBase, public ISimActor {
public:
    std::string Exp;
    Handle<CaptiveHeroInfoBse> HeroIfo;
    Handle<Label> CaptiveTime;
    Handle<Label> HeroLvTime;
    Handle<Label> ExcutTimeToCut;
    Handle<Label> ExcutTime;
    Handle<Label> BuffText;
    Handle<Slider> TimeCountDownSlider;
    Handle<Button> CutButton;
    Handle<Button> CancelCutButton;
    Handle<Node> BackButton;

    void Show(const Ref<CaptiveHeroListData>& data, bool isInCutting, int cellBuildingLevel);
    void OnCutButtonClick();
    void OnCutCancelButtonClicked();
    void OnCancelButtonClick() { FinishWindow(); }
    void Tell(const Any& message, const Handle<ISimActor>& sender) override;

protected:
    void DoDisable() override;

private:
    void Update() override;
    void OnCountDown(int seconds);

    Ref<CaptiveHeroListData> data_;
    bool isCutting_ = false;
    BindableProperty<int> timeCoutDown_;
};

// The prison of the city, whose third function opens the prison.
class CaptiveBuilding : public CityBuildBase {
public:
    void FunctionBtnClick_3() override;
};

}  // namespace r47
