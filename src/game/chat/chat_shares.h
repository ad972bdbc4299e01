// The links that other features share in the chat, each with the tip that a sent one shows.
#pragma once

#include "base/base.h"
#include "net/wire/city.h"

namespace r47::ChatShares {

// A call for help against the attack of a watchtower's warning, to the guild.
Task<> HelpHref(std::string tarName, Ref<wire::SC_WarnHelpInfoMore> resultInfo);

}  // namespace r47::ChatShares
