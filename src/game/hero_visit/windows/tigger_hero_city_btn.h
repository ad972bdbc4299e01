// The hero-visit event's button in the city: the name of the lord's stage and a red point, hidden
// when the server says so; a tap asks for the stage's panel and opens the event window on it.
#pragma once

#include "engine/scene/node.h"
#include "net/wire/seasonal.h"

namespace r47 {

class Label;

class TiggerHeroCityBtn : public Component {
public:
    Handle<Label> nameTxt;
    Handle<Label> countDown;
    Handle<Node> btn;
    Handle<Node> redPoint;
    Ref<wire::SC_TiggerHeroBtn> btnData;
    // Until the lord opens the event from this button.
    bool pointEnable = true;

    void ShowData(const Ref<wire::SC_TiggerHeroBtn>& data);
    void SetTitle();
    void SetRedPoint();
    void OpenPanel() { Open(); }
    void SetCountDownTime();
    void SetBtnState();
    void StartUnlockAnimation();

protected:
    void OnEnable() override;

private:
    Task<> Open();
};

}  // namespace r47
