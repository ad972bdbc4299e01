/*
 * Lets the player type an identity number and a name, and hands them over as the result of a task.
 * Each StartBindIdCard puts a new source into answer_, which OnClickBind completes with a full
 * entry and CancelWhenClosed with a cancellation.
 */
#include "platform/protection/anti_addict_window.h"

#include "app/language_manager.h"
#include "engine/widgets/input_field.h"
#include "platform/protection/anti_addict_controller.h"
#include "texts/platform.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(AntiAddictWindow, WindowBase, Fields(IdInput, RealNameInput),
              Methods(OnClickBind, OnClickCancel));
R47_COMPONENT(AntiAddictLogo, Component);

bool AntiAddictWindow::IsIDCard(std::string_view idCard) {
    return Length(idCard) == 18 || Length(idCard) == 15;
}

Task<BindIdCardResult> AntiAddictWindow::StartBindIdCard() {
    // The new source has to be in place first, because CancelWhenClosed takes answer_ as it finds
    // it.
    answer_ = {};
    CancelWhenClosed();
    return answer_.GetTask();
}

void AntiAddictWindow::OnClickBind() {
    if (IdInput->Text().empty()) {
        UIUtils::SimpleTips(Localized(Texts::IdNumberEmpty));
    } else if (!IsIDCard(IdInput->Text())) {
        UIUtils::SimpleTips(Localized(Texts::IdNumberInvalid));
    } else if (RealNameInput->Text().empty()) {
        UIUtils::SimpleTips(Localized(Texts::RealNameEmpty));
    } else {
        answer_.SetResult(BindIdCardResult{false, IdInput->Text(), RealNameInput->Text()});
    }
}

Task<> AntiAddictWindow::CancelWhenClosed() {
    // Holds on to this round's source, since a later StartBindIdCard replaces answer_ before the
    // window closes.
    const TaskSource<BindIdCardResult> answer = answer_;
    co_await Closed();
    answer.SetResult(BindIdCardResult{.CancelBind = true});
}

void AntiAddictLogo::Awake() { SetActive(AntiAddictController::Instance().Enabled); }

}  // namespace r47
