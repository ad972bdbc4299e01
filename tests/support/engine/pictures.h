// Pictures on the graphics card, for the tests of when a scene lets go of them.
#pragma once

#include <string>

#include "base/list.h"
#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace r47 {

// A square picture of one colour, alone in a bundle of its name in the test's folder: the card's
// copy of it may be let go, since its file gives it again.
Ref<Texture> PictureOfItsOwnFile(const std::string& name, Color color = Colors::Red, int side = 32);

// Draws a frame that samples the picture.
void DrawAFrameWith(const Texture& picture);

// Draws a frame, and tells whether the card still holds the picture's copy after it.
bool HeldAfterAFrame(const Texture& picture);

// Draws a frame and reads the screen's pixels inside the rectangle, less `inset` on every side.
List<Rgba> ScreenPixelsInside(const Rect& rect, int inset);

// How many pixels of two readings of the same place differ.
int PixelsThatDiffer(const List<Rgba>& before, const List<Rgba>& after);

}  // namespace r47
