// One army of a report: its name and a soldier cell for each of its slots, shown or unknown.
#pragma once

#include "net/wire/mail.h"

namespace r47 {

class Label;
class UIGridCount;

class SearchSoldierGroup : public Component {
public:
    Ref<wire::MailArmyInfo> mailData;
    Handle<Label> nameLbl;
    Handle<UIGridCount> gridCount;

    // Hidden for an army without slots.
    void SetData(Ref<wire::MailArmyInfo> data, bool show);
};

// A label's lead, up to and including the first blank of its first two in a row, before a name;
// the name alone when the label has no such lead.
std::string ArmyNameAfterLead(std::string_view label, std::string_view name);

}  // namespace r47
