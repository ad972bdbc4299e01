/*
 * Follows one picture through a change of scene: it must be held while the scene that drew it
 * stands, and be gone once the next one has drawn.
 */
#include "tests/support/game/scene_pictures.h"

#include "devtools/drive/pilot.h"
#include "engine/render/rendering.h"
#include "tests/support/engine/pictures.h"

namespace r47 {

testing::AssertionResult ThePictureGoesOnceTheNextSceneIsDrawn(SceneDirector::SceneId drawnIn,
                                                               SceneDirector::SceneId next) {
    const Ref<Texture> picture = PictureOfItsOwnFile("picture");
    if (!picture) {
        return testing::AssertionFailure() << "the picture could not be read";
    }
    SceneDirector::Instance().PlaySceneSteps();
    Pilot::Await(SceneDirector::Instance().EnterScene(drawnIn));
    // Past its first frame, which may let go of what the scene before it drew.
    Rendering::Capture();
    DrawAFrameWith(*picture);
    // Without this check, a picture that was dropped too early would pass the last check as well.
    if (!HeldAfterAFrame(*picture)) {
        return testing::AssertionFailure() << "a frame while its scene stands let it go";
    }
    Pilot::Await(SceneDirector::Instance().EnterScene(next));
    // The next scene gets a step of its own before the picture is looked for.
    Pilot::Step();
    if (HeldAfterAFrame(*picture)) {
        return testing::AssertionFailure()
               << "the card still holds it after the next scene's frame";
    }
    return testing::AssertionSuccess();
}

}  // namespace r47
