// The mailbox that the stand-in server gives a lord: a mail of every kind, and a report of each.
#pragma once

#include "net/wire/mail.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// The reports see the battles from the side of the lord of that name.
List<Ref<wire::MailInfo>> SampleMails(const std::string& me);

// A battle's report as the server sends it when the battle is over: into the lord's mailbox, and
// pushed to him. `items` are what the battle gave him, already his.
Ref<wire::MailInfo> MailBattle(Session& session, std::string title, wire::FightMailInfo battle,
                               std::string items);

}  // namespace r47::sandbox
