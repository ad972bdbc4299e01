/*
 * Keeps the enabled raycasters listed in the application's state; a subclass that overrides
 * OnEnable or OnDisable must call these too.
 */
#include "engine/input/raycaster.h"

namespace r47 {
namespace {

struct Raycasters {
    List<Handle<Raycaster>> enabled;
};

}  // namespace

R47_COMPONENT(Raycaster, Component);
R47_COMPONENT(GraphicRaycaster, Component);

List<Handle<Raycaster>> Raycaster::All() { return AppState<Raycasters>().enabled; }

void Raycaster::OnEnable() { AppState<Raycasters>().enabled.Add(this); }

void Raycaster::OnDisable() { AppState<Raycasters>().enabled.Remove(this); }

}  // namespace r47
