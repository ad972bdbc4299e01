#include "platform/protection/anti_addict_window.h"

#include "engine/widgets/input_field.h"
#include "platform/protection/anti_addict_controller.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(AntiAddictWindow, WindowBase, Fields(IdInput, RealNameInput),
              Methods(OnClickBind, OnClickCancel));
R47_COMPONENT(AntiAddictLogo, Component);

bool AntiAddictWindow::IsIDCard(std::string_view idCard) {
    return Length(idCard) == 18 || Length(idCard) == 15;
}

Task<BindIdCardResult> AntiAddictWindow::StartBindIdCard() {
    answer_ = {};
    CancelWhenClosed();
    return answer_.GetTask();
}

void AntiAddictWindow::OnClickBind() {
    if (IdInput->Text().empty()) {
        UIUtils::SimpleTips("请填写身份号码!");
    } else if (!IsIDCard(IdInput->Text())) {
        UIUtils::SimpleTips("请填写正确的身份号码!");
    } else if (RealNameInput->Text().empty()) {
        UIUtils::SimpleTips("请填写真实姓名!");
    } else {
        answer_.SetResult(BindIdCardResult{false, IdInput->Text(), RealNameInput->Text()});
    }
}

Task<> AntiAddictWindow::CancelWhenClosed() {
    const TaskSource<BindIdCardResult> answer = answer_;
    co_await Closed();
    answer.SetResult(BindIdCardResult{.CancelBind = true});
}

void AntiAddictLogo::Awake() { SetActive(AntiAddictController::Instance().Enabled); }

}  // namespace r47
