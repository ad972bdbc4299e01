// What the harem's scene does as it goes: the pictures of its beauties and its house go once the
// scene after it is drawn, as a battle's and the maps' do.
#include "app/scene_steps.h"
#include "engine/render/rendering.h"

namespace r47 {
namespace {

R47_SCENE_EXIT(Harem_6, 10) {
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

}  // namespace
}  // namespace r47
