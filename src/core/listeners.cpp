/*
 * Adds actors to a list without duplicates and passes messages on to them.
 */
#include "core/listeners.h"

namespace r47 {

bool ActorListeners::Add(const Handle<ISimActor>& actor) {
    if (actors_.Contains(actor)) {
        return false;
    }
    // Destroyed actors are swept out here, before the list grows; TellAll merely skips them.
    actors_.RemoveAll([](const Handle<ISimActor>& listed) { return !listed; });
    actors_.Add(actor);
    return true;
}

void ActorListeners::TellAll(const Any& mes, const Handle<ISimActor>& sender) const {
    for (const Handle<ISimActor>& actor : actors_) {
        if (actor && actors_.Contains(actor)) {
            actor->Tell(mes, sender);
        }
    }
}

}  // namespace r47
