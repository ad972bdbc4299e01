// The first recharge: the tier that the player is on, with its rewards, its general and its
// picture; its button sends him to the gold shop's packs until he has recharged enough, then
// claims the tier. The caption of the city's button follows the tier, and the button goes once
// no tier is left.
#pragma once

#include "config/tables/shop.h"
#include "game/common/claim_guard.h"
#include "game/common/faces/shop.h"
#include "net/wire/shop.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class ScrollView;
class UIGridCount;

class FirstRechargeWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Image> textImg;
        Handle<Image> iconImage;
        Handle<Node> figureParent;
        Handle<UIGridCount> gridCount;
        Handle<ButtonEffect> charge;
        Handle<Label> chargeName;
        Handle<ScrollView> scroll;
    };
    // Not paid for yet, ready to claim, and claimed or none left.
    static constexpr int StateRecharge = 1;
    static constexpr int StateClaim = 2;
    static constexpr int StateDone = 3;

    TransformData data;
    Ref<wire::SC_OpenFirstPayPannel> payData;
    Ref<PayRewardDefine> define;
    int state = StateRecharge;

    void ShowData(Ref<wire::SC_OpenFirstPayPannel> payData);
    void SetBtnState(int state);
    void Charge();
    // Lets the city's queue go on, and closes.
    void CloseWindow();
    void FinishWindow() override;

protected:
    void DoDisable() override;
    void DoReactive() override;

private:
    void InitItems();
    void SetHeroFigure();
    void SetTextImg();
    Task<> Claim();
    Task<> Reopen();
    // After a claim: the window goes once the tutorial is over, else it shows the next tier.
    void AfterClaim();

    Handle<Node> currentFigure;
    ClaimGuard claim_;
    bool closing_ = false;
};

// The caption of the city's first-recharge button: the current tier's, or no button once every
// tier has been claimed.
class FirstRechargeBtn : public Component {
public:
    Handle<Label> btnName;

    void OnRewardChange();

protected:
    void OnEnable() override;
};

}  // namespace r47
