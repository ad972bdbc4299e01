// Lists of observers that are called through an interface. They do not own them, and pass over
// those that are destroyed. A walk calls those that were listed when it began and still are.
#pragma once

#include "base/base.h"

namespace r47 {

// The base of the interfaces that a ListenersFacecade holds.
class IListener {
public:
    virtual ~IListener() = default;
};

template <class T>
class ListenersFacecade {
public:
    int GetCount() const { return listeners_.Count(IsAlive); }

    void AddListener(const Handle<T>& listener) {
        if (listeners_.Contains(listener)) {
            Log::Warning("there is already a listener but trying to add;");
            return;
        }
        listeners_ = listeners_.Where(IsAlive);
        listeners_.Add(listener);
    }

    void RomoveListener(const Handle<T>& listener) {
        if (!listeners_.Remove(listener)) {
            Log::Warning("there is not a listener but trying to remove;");
        }
    }

    void ForEach(FunctionRef<void(T&)> call) const {
        for (const Handle<T>& listener : listeners_) {
            if (listener && listeners_.Contains(listener)) {
                call(*listener);
            }
        }
    }

private:
    static bool IsAlive(const Handle<T>& listener) { return static_cast<bool>(listener); }

    List<Handle<T>> listeners_;
};

// An observer that takes messages of any type.
class ISimActor {
public:
    virtual ~ISimActor() = default;
    virtual void Tell(const Any& mes, const Handle<ISimActor>& sender) = 0;
};

class ActorListeners {
public:
    // Each is false when it changes nothing.
    bool Add(const Handle<ISimActor>& actor);
    bool Remove(const Handle<ISimActor>& actor) { return actors_.Remove(actor); }

    void TellAll(const Any& mes, const Handle<ISimActor>& sender) const;

private:
    List<Handle<ISimActor>> actors_;
};

}  // namespace r47
