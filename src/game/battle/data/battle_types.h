// The battle's enumerations, and the classes that its components name.
#pragma once

#include "core/transf_utils.h"
#include "engine/scene/node.h"
#include "net/wire/battle.h"
#include "ui/widgets/character_container.h"

namespace r47::battle {

// How a battle is played.
enum class BattleMode { Test, Live, Record, Tutorial, FirstTutorial, ResourceTutorial, PlotRecord };
// Ready until play begins, Playing, End after the game-end event.
enum class BattleStage { Ready, Playing, End };
// What a battle entity is.
enum class ObjTag { Formation, Hero, Soldier, Effect };
// The asset container that a scene object's template comes from.
enum class SceneObjectContainerType { Battle, Character };
// The levels of an entity's action hierarchy: the lasting action of its status, and a short one
// laid over it, such as a hit.
enum class ActionPlayPriority { Status, Action };

class GameEntity;
struct ActionInfo;
struct ActionHierarchy;
class StandPositionDAO;
class ICacheTickProcessor;
class ILerpPosProcessor;

// A view that is told the game time step every frame.
class IViewNeedGameDeltaTime {
public:
    virtual void OnGameTimeUpdate(float deltaGameTime) = 0;

protected:
    ~IViewNeedGameDeltaTime() = default;
};

}  // namespace r47::battle
