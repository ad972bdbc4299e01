// Asks for the number of the player's identity card and the name on it.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class InputField;

struct BindIdCardResult {
    bool CancelBind = false;
    std::string IdCard;
    std::string RealName;
};

class AntiAddictWindow : public WindowBase {
public:
    // Only the length is tested here; the platform judges the rest.
    static bool IsIDCard(std::string_view idCard);

    Handle<InputField> IdInput;
    Handle<InputField> RealNameInput;

    // Ends with the next entry that is complete. Closing the window in any way cancels.
    Task<BindIdCardResult> StartBindIdCard();

    void OnClickBind();
    void OnClickCancel() { FinishWindow(); }

private:
    Task<> CancelWhenClosed();

    TaskSource<BindIdCardResult> answer_;
};

// The mark of the protection, which shows itself only where that is switched on.
class AntiAddictLogo : public Component {
private:
    void Awake() override;
};

}  // namespace r47
