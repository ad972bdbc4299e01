// A mail by itself over what is shown, as a chat link opens another player's report; and the
// notice of unread quick mails, which opens the messages.
#pragma once

#include "game/mail/windows/mail_window.h"

namespace r47 {

class PopMailWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Node> mailViewParent;
    };

    TransformData data;
    MailPanels panels;

    void Report(const Ref<wire::MailInfo>& mail, bool showBtn);
    void CloseBtn() { FinishWindow(); }
};

class ShowQuickMail : public Component {
public:
    Handle<Node> mailObj;
    Handle<Label> countText;

    void OnMailChange(List<Ref<wire::MailInfo>> changed);
    void OnOpenMail();

protected:
    void OnEnable() override;
};

}  // namespace r47
