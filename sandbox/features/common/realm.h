// The lords of the realm: the sample lords, who stand on its boards and its ladder beside the
// server's own, and every lord of the server as he stands.
#pragma once

#include "sandbox/session.h"

namespace r47::sandbox {

struct Standing {
    std::int64_t id = 0;
    std::string name;
    std::string guild;
    std::string head;
    std::int64_t power = 0;
    int level = 0;
    // A sample lord's three best heroes; none for a lord of the server.
    List<int> heroes;
    // Null for a sample lord.
    Ref<Account> account;
};

constexpr int SampleLords = 30;
// The sample lord of that place by power, from 0: each the next a seventh weaker, his id 9101 on.
Standing SampleLord(int index);
// A lord of the server as the realm's boards and ladder show him.
Standing StandingOf(const Ref<Account>& account);
// The sample lords and every lord of the server with a role, strongest first.
List<Standing> Realm(Session& session);

}  // namespace r47::sandbox
