// The treasure bowl: gold put into the bowl and collected from it later, as the server keeps it. A
// collection's spark flies from the bowl to the gold counter, which counts up when it lands.
#pragma once

#include "core/bindable_property.h"
#include "engine/animation/curve.h"
#include "net/wire/draws.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Label;
class MyCityResView;

class PotsView : public Component, public ITabPageTemplate {
public:
    static constexpr int Fill = 1;
    static constexpr int Collect = 2;

    Handle<MyCityResView> GoldResVirew;
    Handle<Label> Num1Txt;
    Handle<Label> Num2Txt;
    Handle<Label> CanGainNumTxt;
    Handle<Label> TimeTxt;
    Handle<Label> ButtonName;
    Handle<Label> VipText;
    Handle<Label> PotNumText;
    List<Handle<Node>> CanPotObjs;
    List<Handle<Node>> CanGainObjs;
    List<Handle<Node>> ActiveNotOpenObjs;
    List<Handle<Node>> ActiveOpenObjs;
    Handle<Node> AnimationStartPos;
    Handle<Node> TailEffct;
    Curve XDis;
    Curve YDis;
    float AnimatioTime = 0.8F;

    Ref<wire::SC_GemBoxPanel> mes;

    Task<bool> WaitForShow() override;
    void OnBtnClick();
    void OnPanelMes(const Ref<wire::SC_GemBoxPanel>& panelMes);
    void Refresh(const Ref<wire::SC_GemBoxPanel>& panelMes);
    bool IsSparkFlying() const { return tailEffctPlaying_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsOpen() const;
    void UpdateCountDown();
    void CloseLook();
    void StartSpark();
    void MoveSpark();

    Ref<wire::SC_GemBoxPanel> tempMes_;
    Ref<BindableProperty<int>> activeTimeCountDown_;
    bool tailEffctPlaying_ = false;
    double tailStartTime_ = 0;
    Action<> onPotGainBack_;
};

}  // namespace r47
