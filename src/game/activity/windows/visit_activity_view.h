// The visit reward page: a reward for reaching a count of hero visits, the count so far, the time
// left, and the way to the visits themselves.
#pragma once

#include "bundles/go_pool.h"
#include "core/bindable_property.h"
#include "game/common/claim_guard.h"
#include "net/wire/activities.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class ButtonEffect;
class ItemShowView;
class Label;

class VisitActivityView : public Component, public ITabPageTemplate {
public:
    // The reward states of the panel.
    static constexpr int Claimable = 1;
    static constexpr int Taken = -1;

    Handle<ButtonEffect> Btn;
    Handle<Label> CountMaxText;
    Handle<Label> CountCurText;
    Handle<Label> TimeCountDownTxt;
    Handle<Label> BtnTxt;
    Handle<ItemShowView> itemMod;
    Handle<Node> redpoint;

    // True when a panel came.
    Task<bool> InitShow();
    // Without a panel it draws only the rewards, and the countdown stops.
    void Show(Ref<wire::SC_GetVisitRewardPanel> panel);
    void OnBtnClick() { Get(); }
    void OnGotoVisitBtn();
    // Whether a claim waits for its answer; taps meanwhile do nothing.
    bool IsClaiming() const { return claim_.IsClaiming(); }

protected:
    void OnEnable() override { InitShow(); }
    void Update() override { UpdateTime(); }

private:
    Task<> Get();
    void UpdateTime();
    void OnCountDown(int old, int now);

    std::optional<GoPool<ItemShowView>> _pool;
    Ref<wire::SC_GetVisitRewardPanel> _mes;
    double _mesGetTime = 0;
    Ref<BindableProperty<int>> _timeCountDown;
    ClaimGuard claim_;
};

}  // namespace r47
