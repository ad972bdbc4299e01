// A dialog for redeeming a gift code, reached from the city's menu.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class InputField;

class GiftCodeWindow : public WindowBase {
public:
    Handle<InputField> input;

    // One request at a time: a press while one is out does nothing. An accepted code leaves the
    // field empty; a refused one stays there to be mended.
    Task<> OnCofirm();
    void OnClose() { FinishWindow(); }

    bool IsSending() const { return isSending_; }

protected:
    void DoEnable() override;

private:
    bool isSending_ = false;
};

}  // namespace r47
