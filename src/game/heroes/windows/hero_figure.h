// The hero's figure in the model view of the hero window and of the handbook's hero: which hero's
// figure to load next, and the load itself.
#pragma once

#include <optional>
#include <string>

#include "base/task.h"

namespace r47 {

class RenderTextureTool;

namespace HeroFigure {

// The model of the hero that a window wants shown, when it is not the one shown already and no
// load is under way; `shown` then becomes the wanted hero, whether his row has a model or not.
std::optional<std::string> NextModel(std::optional<int>& shown, bool loading, int wanted);

// Loads the model into the view, turned to face the player; a model that fails to load is logged
// as a warning.
Task<> Load(Handle<RenderTextureTool> view, std::string model);

}  // namespace HeroFigure
}  // namespace r47
