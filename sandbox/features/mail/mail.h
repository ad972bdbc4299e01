// The mailbox that the stand-in server gives a lord: a mail of every kind, and a report of each.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/mail.h"
#include "net/wire/player.h"
#include "sandbox/features/common/party.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// The reports see the battles from the side of the lord, whose armies the generals lead, each by
// hero id and level.
List<Ref<wire::MailInfo>> SampleMails(const wire::PlayerData& lord, const List<IntPair>& generals);

// A battle's report as the server sends it when the battle is over: into the lord's mailbox, and
// pushed to him. `items` are what the battle gave him, already his. A rally's battle is reported
// as the rally's, with its head and all its armies' troops.
Ref<wire::MailInfo> MailBattle(Session& session, std::string title, wire::FightMailInfo battle,
                               std::string items, const Party& party = {});

}  // namespace r47::sandbox
