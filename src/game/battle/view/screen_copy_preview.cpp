#include "game/battle/view/screen_copy_preview.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/shader_values.h"
#include "engine/scene/node.h"
#include "game/battle/view/camera_effects.h"

namespace r47::battle {

R47_COMPONENT(ScreenCopyPreview, Component, Fields(picture, noCopy));

void ScreenCopyPreview::OnEnable() { Show(); }

void ScreenCopyPreview::Update() { Show(); }

// The copy is made anew when the picture level or the screen's size changes.
void ScreenCopyPreview::Show() {
    const Ref<Texture> copy = ShaderGlobals().GetTexture(GameplayCameraEffect::ScreenCopyTexture);
    if (picture->texture() != copy) {
        picture->SetTexture(copy);
    }
    picture->node()->SetActive(copy != nullptr);
    noCopy->node()->SetActive(copy == nullptr);
}

}  // namespace r47::battle
