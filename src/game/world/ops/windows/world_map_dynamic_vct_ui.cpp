/*
 * Floats a health bar over a march on the world map. Create loads a single label, hides it and
 * listens to the itineraries' health event, whose handler passes the value to ShowHP. ShowHP
 * stores the march, fills the bar and places it, and from then on LateUpdate runs RefreshPosition,
 * which hides the label once the march is no longer drawn. The label's handle sits in app state,
 * where Create, Current and Destroy share it.
 */
#include "game/world/ops/windows/world_map_dynamic_vct_ui.h"

#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/world_map_control.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

struct KeptLabel {
    Handle<WorldMapDynamicVctUI> label;
};

Handle<WorldMapDynamicVctUI>& Kept() { return AppState<KeptLabel>().label; }

}  // namespace

R47_COMPONENT(WorldMapDynamicVctUI, Component, Fields(hp, hp_value));

Handle<WorldMapDynamicVctUI> WorldMapDynamicVctUI::Create(Handle<Node> parent) {
    Handle<WorldMapDynamicVctUI>& kept = Kept();
    // A repeated call ends here, so the health event does not gain a second handler for the same
    // label.
    if (kept || !parent) {
        return kept;
    }
    if (const Handle<Node> node =
            AC_UI::GetAsset<Node>(AC_UI::Items::WorldMapDynamicVctUI, parent)) {
        kept = node->GetComponent<WorldMapDynamicVctUI>();
        if (kept) {
            kept->Hide();
            ArmyItinerary::OnHealthShown().Add(
                Handle<Object>(kept), [](ArmyItinerary& march, float health) {
                    // The label is looked up anew instead of captured, so after Destroy has
                    // cleared the handle the handler finds null and does nothing.
                    if (const Handle<WorldMapDynamicVctUI> label = Kept()) {
                        label->ShowHP(health, Handle<ArmyItinerary>(&march));
                    }
                });
        }
    }
    return kept;
}

void WorldMapDynamicVctUI::Destroy() {
    if (Handle<WorldMapDynamicVctUI>& kept = Kept()) {
        r47::Destroy(kept->node());
        kept = nullptr;
    }
}

Handle<WorldMapDynamicVctUI> WorldMapDynamicVctUI::Current() { return Kept(); }

void WorldMapDynamicVctUI::ShowHP(float percent, Handle<ArmyItinerary> target) {
    followTarget = std::move(target);
    hp->SetFillAmount(percent);
    hp_value->SetText(Format("{0:0.00}%", percent * 100));
    // A share of 0.5 fills half the bar and reads 50.00%; exactly 0 switches the node off.
    node()->SetActive(percent != 0);
    RefreshPosition();
}

void WorldMapDynamicVctUI::Hide() {
    followTarget = nullptr;
    node()->SetActive(false);
}

void WorldMapDynamicVctUI::RefreshPosition() {
    if (!followTarget || !followTarget->IsShown()) {
        Hide();
        return;
    }
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!map || !map->_camera || !root || !root->UICamera) {
        return;
    }
    const Handle<Camera> camera = map->_camera->GetComponent<Camera>();
    if (!camera) {
        return;
    }
    const Vector3 screen =
        camera->WorldToScreenPoint(map->node()->Position() + followTarget->ArmyWorldPosition());
    // The map's camera gives pixels and the UI camera turns them into canvas space at depth 1. The
    // old z is put back next, so the label stays on its own plane.
    Vector3 world = root->UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
    world.z = node()->Position().z;
    node()->SetPosition(world);
}

}  // namespace r47
