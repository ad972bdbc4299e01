// The registry that owns the managers. Features reach one through Manager<T>().
#pragma once

#include "app/base_manager.h"

namespace r47::GameDocument {

using Factory = Ref<BaseManager> (*)();

template <class T>
Ref<BaseManager> Make() {
    return New<T>();
}

// The managers that Init makes. Their order is also that in which they hear of a message.
void SetFactories(List<Factory> factories);

// Throws the present managers away and makes new ones. Only an error in a constructor is passed on.
void Init();

// For a manager beyond those of the factories, added from OnGameDocReload. A name is taken once.
void Register(const std::string& name, const Ref<BaseManager>& manager);

// By class name, in the order of registration.
const Dict<std::string, Ref<BaseManager>>& Managers();

// Raised when the new managers exist, before any of them listens.
Event<>& OnGameDocReload();

bool AllManagerInitCompleted();
void PrintNotInitCompleted();

}  // namespace r47::GameDocument
