/*
 * Gives the tutorial a scene node for a drawn map cell. One marker, made at the first call and
 * kept in AppState, is moved onto whichever cell is asked for and passes taps to it.
 */
#include "game/tutorial/guide_map_target.h"

#include "engine/scene/scenes.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_manager.h"

namespace r47 {

R47_COMPONENT(GuideMapTarget, Component);

namespace {

// The map of the scene shown, the world's or the intro's.
Handle<WorldMapManager> ShownMap() {
    return Scenes::FindComponents<WorldMapManager>().Find(
        [](const Handle<WorldMapManager>& map) { return map->node()->name == "WorldMap"; });
}

}  // namespace

Handle<Node> GuideMapTarget::For(const Handle<WorldMapItem>& item) {
    const Handle<WorldMapManager> map = ShownMap();
    if (!item || !map) {
        return nullptr;
    }
    Handle<GuideMapTarget>& marker = AppState<Handle<GuideMapTarget>>();
    if (!marker) {
        const Handle<Node> node = Node::Create("GuideMapTarget");
        Scenes::KeepAcrossLoads(node);
        marker = node->AddComponent<GuideMapTarget>();
    }
    marker->item = item;
    // The cell's position is local to the map's node, so it is turned into a world position here.
    // That happens once per call: the marker does not follow later movement.
    marker->node()->SetPosition(map->node()->TransformPoint(item->LocalPosition()));
    return marker->node();
}

void GuideMapTarget::OnPointerClick(const PointerEvent&) {
    if (item) {
        item->OnPointerClick();
    }
}

}  // namespace r47
