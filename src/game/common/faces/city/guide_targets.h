// What the tutorial points at in the city and where it moves the city's camera before it asks for
// a tap. The finders give null for what is not there. Defined in game/city/.
#pragma once

#include "engine/scene/node.h"

namespace r47::UIUtils {

// The ring of a building's functions over the lowest building of the type.
void OpenBuildBaseOperBtn(int typeId);
// Its n-th button, from 1; 0 or less is the first. Null while no ring shows, or past its end.
Handle<Node> GetBuildOperBtn(int index);
// Glides to the highest building of the type, a land, or a harvest ready; true once there, false
// when there is nothing to glide to.
Task<bool> MoveCameraToBuildAsync(int typeId);
Task<bool> MoveCameraToSpaceAsync(int landId);
Task<bool> MoveCameraToCanGatherBuild();
// A land of the city scene; land 0 is the lowest open one.
Handle<Node> GetCitySpaceItem(int landId);
// The harvest icon over the first resource ready to be gathered.
Handle<Node> GetCanGatherBuild();
// Whether the city scene shows a land (land 0: the lowest open one) with its unlock mark; nothing
// outside the city scene.
std::optional<bool> IsCitySpaceShown(int landId);
// The cloud over a block of lands, among those the scene shows; null when it has gone.
Handle<Node> GetCityLockItem(int landId);
// Whether that cloud stands, with its lock shown.
bool IsCityLockShown(int landId);
// Blows that cloud away as the unlock does, and tells the server nothing; false without it.
bool PlayCityLockUnlock(int landId);
// The monster that stands on a land; land 0 is the lowest open one.
Handle<Node> GetBuildBaseMonster(int landId);

}  // namespace r47::UIUtils
