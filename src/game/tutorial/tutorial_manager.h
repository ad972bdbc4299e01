// Joins the tutorial's driver to the rest of the game: it answers the facts that other features
// ask of a running tutorial, gives the game's entry its start and its skip, and follows the
// windows and buildings' menus that the chapter quests guide to.
#pragma once

#include "app/base_manager.h"

namespace r47 {

class TutorialManager final : public BaseManager {
public:
    void OnGameDocInit() override;
    void OnGameDocRemove() override;
};

}  // namespace r47
