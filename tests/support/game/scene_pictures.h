// Whether a scene's pictures go with it, for the tests of the scenes that let them go.
#pragma once

#include <gtest/gtest.h>

#include "app/scene_director.h"

namespace r47 {

// Enters `drawnIn`, draws a frame past its first with a picture of a file of its own and one more
// frame, which must keep it within the budget; then enters `next` and draws its first frame.
// Succeeds when the card has let go of the picture's copy by then.
testing::AssertionResult ThePictureGoesOnceTheNextSceneIsDrawn(SceneDirector::SceneId drawnIn,
                                                               SceneDirector::SceneId next);

}  // namespace r47
