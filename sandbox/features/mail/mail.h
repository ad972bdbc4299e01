// The mailbox that the stand-in server gives a lord: a mail of every kind, and a report of each.
#pragma once

#include "net/wire/mail.h"

namespace r47::sandbox {

// The reports see the battles from the side of the lord of that name.
List<Ref<wire::MailInfo>> SampleMails(const std::string& me);

}  // namespace r47::sandbox
