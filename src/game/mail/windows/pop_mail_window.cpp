#include "game/mail/windows/pop_mail_window.h"

#include "engine/canvas/label.h"
#include "game/common/mail/mail_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/ui_btn_unlock_utils.h"

namespace r47 {
namespace {

// The city function of the mail: while it is locked, as for a new lord, its letters show no count
// to tap, as its button shows no red point.
constexpr int MailUnlockId = 3;

}  // namespace

using PopMailWindowData = PopMailWindow::TransformData;
R47_RECORD(PopMailWindowData, Fields(mailViewParent));
R47_COMPONENT(PopMailWindow, WindowBase, Fields(data), Methods(CloseBtn));
R47_COMPONENT(ShowQuickMail, Component, Optional(mailObj, countText), Methods(OnOpenMail));

void PopMailWindow::Report(const Ref<wire::MailInfo>& mail, bool showBtn) {
    panels.Report(mail, showBtn, data.mailViewParent);
}

void ShowQuickMail::OnEnable() {
    OnMailChange({});
    if (const Handle<MailManager> mails = FindManager<MailManager>()) {
        Listen(mails->OnMailRecieveOrRead, &ShowQuickMail::OnMailChange);
    }
}

void ShowQuickMail::OnMailChange(List<Ref<wire::MailInfo>>) {
    const Handle<MailManager> mails = FindManager<MailManager>();
    const int count =
        mails && UIBtnUnlockUtils::IsUnlockId(MailUnlockId) ? mails->ShowMailCount() : 0;
    if (mailObj) {
        mailObj->SetActive(count > 0);
    }
    if (countText) {
        countText->SetText(Format("{0}", count));
    }
}

void ShowQuickMail::OnOpenMail() { UIUtils::ShowMail(ClientMailType::MESSAGE); }

namespace MailUtils {

void Report(Ref<wire::MailInfo> mail, bool showBtn) {
    if (!mail) {
        return;
    }
    if (const Handle<PopMailWindow> window =
            UIManager::Instance().OpenWindow<PopMailWindow>(PopUp)) {
        window->Report(mail, showBtn);
    }
}

}  // namespace MailUtils
}  // namespace r47
