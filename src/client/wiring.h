// The ordered lists that tie the features together, each in a file of its own.
#pragma once

#include "app/game_document.h"

namespace r47 {

struct StartUpTask {
    // For the log, and for the dialog that tells of its failure.
    std::string name;
    Action<> action;
};

List<StartUpTask> StartUpTasks();
List<GameDocument::Factory> ManagerFactories();

// Fills the hooks through which lower layers reach higher ones. It loads nothing.
void InstallHooks();

}  // namespace r47
