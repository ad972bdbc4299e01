// Each manager registers itself from its feature's folder, beside its class:
//
//     R47_MANAGER(GangManager);

//
// and the client lists their names in the order in which they are made and hear of a message.
#pragma once

#include <span>

#include "app/game_document.h"

namespace r47::GameDocument {

bool AddManager(std::string_view name, Factory factory);

// By class name.
const Dict<std::string, Factory>& RegisteredManagers();

// The factories of `order`, which lists every registered manager once.
List<Factory> InOrder(std::span<const std::string_view> order,
                      const Dict<std::string, Factory>& registered = RegisteredManagers());

}  // namespace r47::GameDocument

#define R47_MANAGER(Class)                                   \
    [[maybe_unused]] static const bool Class##IsRegistered = \
        ::r47::GameDocument::AddManager(#Class, ::r47::GameDocument::Make<Class>)
