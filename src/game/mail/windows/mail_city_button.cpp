// The letters' button in the city, which opens them on the reports' page.
#include "game/mail/windows/mail_window.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class MailCityButton : public HubEntry {
public:
    void Open() { UIUtils::ShowMail(ClientMailType::FIGHT); }
};

R47_COMPONENT(MailCityButton, HubEntry, Methods(Open));

}  // namespace r47
