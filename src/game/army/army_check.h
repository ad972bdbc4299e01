// Fits a saved army to the heroes and soldiers the player has now: UIUtils::CheckArmy, which the
// army's face declares.
#pragma once

#include "game/common/faces/army.h"
