// The wounded of the war and their cure: the wounded by soldier type with how many of each to
// cure, a filter by class, what the cure costs in supplies against those held, and its time; gold
// cures at once, or hastens a cure under way. It follows every new state of the match.
#pragma once

#include "core/bindable_property.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class Image;
class Label;
class NumInputSlider;
class UIToggleGroup;
class VantorCureWindow;

class VantorCureElem : public Component, public INumInputSliderAction {
public:
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<NumInputSlider> numSlider;
    Handle<Label> nameTxt;
    Handle<Label> numTxt;

    int selectedNum = 0;
    Handle<VantorCureWindow> window;
    int soldierId = 0;

    void Show(int soldierId, int count);
    void OnDataChanged(int num) override;
};

class VantorCureWindow : public WindowBase {
public:
    // The cure's price is paid in this item of the war's bag.
    static constexpr int SuppliesId = 45;

    Handle<UIToggleGroup> toggleGroup;
    Handle<VantorCureElem> VantorCureElemMod;
    Handle<Label> numTxt;
    Handle<Label> useMoneyTxt;
    Handle<Label> speedTxt;
    Handle<Label> inCureTimeTxt;
    Handle<Label> goldTxt1;
    Handle<Label> goldTxt2;
    Handle<Node> inCureMask;
    Handle<Node> CureBtn;
    Handle<Node> CureAtOneceBtn;
    Handle<Node> InCureSpeedBtn;
    // Made-up wounded in place of the match's, for a template that asks for them.
    bool isTest = false;

    static void OpenWindow();
    void Open();
    void Refresh();
    void RefreshRight();
    void OnCureClick() { Cure(0); }
    Task<> OnCureAtOneceClick();
    Task<> OnInCureSpeedClick();
    Task<> Cure(int isFast);
    void OnSelect(const std::string& value);
    void OnClose() { FinishWindow(); }

    const List<Handle<VantorCureElem>>& Rows() const { return rows_; }

    int selectedSoldierType = 0;
    bool inCure = false;
    int oneSoldierCost = 0;
    int have = 0;
    std::int64_t Sbendtime = 0;
    std::optional<BindableProperty<int>> inCureTime;

protected:
    void DoEnable() override;

private:
    void Update() override;
    void UpdateTime();

    List<Handle<VantorCureElem>> rows_;
    List<Handle<VantorCureElem>> spare_;
    bool opened_ = false;
};

}  // namespace r47
