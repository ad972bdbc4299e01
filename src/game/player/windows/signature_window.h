// The signature editor of the world map's menu: no pattern, and it closes once the server takes it.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class InputField;

class SignatureWindow : public WindowBase {
public:
    Handle<InputField> input;

    void Init() { UpdateUI(); }
    void UpdateUI();
    Task<> OnClick_Confirm();
    // True when an answer came whose result is not 0.
    static Task<bool> Send_ChangeSignature(std::string signature);
    void OnClose() { FinishWindow(); }
};

}  // namespace r47
