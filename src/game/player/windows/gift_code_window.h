// A window of a gift-code field of its own. Its handlers do nothing and nothing opens it: gift
// codes are redeemed in the settings window.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class InputField;

class GiftCodeWindow : public WindowBase {
public:
    Handle<InputField> input;

    void OnCofirm() {}
    void OnClose() { FinishWindow(); }

protected:
    void DoEnable() override {}
};

}  // namespace r47
