// The soldiers at home, for the features that give them to armies.
#pragma once

#include "net/wire/city.h"
#include "net/wire/common.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// By soldier id.
Dict<int, int>& IdleSoldiers(Session& session);
void PushSoldiers(Session& session);
// The soldiers that training has given the lord so far, bought at once or trained to the end.
int SoldiersTrained(Session& session);
// The researches that the lord has finished, on time, sped up or at once.
int ResearchesFinished(Session& session);
// The research and the training batches under way, as the work slots carry them.
List<Ref<wire::Queue>> ResearchAndTrainingQueues(Session& session);
// The heroes and soldiers of a team of the drill ground; empty for a team without them.
List<Ref<wire::GroupInfo>> TeamGroups(Session& session, int teamId);
// A team of the drill ground, or null.
Ref<wire::ArmyInfoOne> Team(Session& session, int teamId);

}  // namespace r47::sandbox
