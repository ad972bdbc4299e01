// A sprite is a named part of a texture; an atlas holds the sprites packed into shared textures.
#pragma once

#include <string>
#include <string_view>

#include "base/dict.h"
#include "engine/render/texture.h"

namespace r47 {

class Sprite : public Asset {
public:
    // Shows the whole texture.
    explicit Sprite(Ref<Texture> texture);
    // `area` is in the texture's pixels, from its bottom left.
    Sprite(Ref<Texture> texture, const Rect& area);

    // The size as designed: in canvas units, or in hundredths of a world unit.
    Vector2 Size() const;
    // The area in texture coordinates.
    Rect Uv() const;
    // Its own size in world units, around the pivot.
    Rect Bounds() const;
    bool HasBorder() const;

    Ref<Texture> texture;
    Rect area;
    // From (0, 0) at the bottom left to (1, 1).
    Vector2 pivot = {0.5F, 0.5F};
    // The rim that nine-slice drawing does not stretch, in the units of Size().
    Insets border;
    // Texture pixels to one unit of Size(): 2 for art that is packed at double resolution.
    float density = 1;
    // Units of Size() to one world unit.
    float pixelsPerUnit = 100;
};

class SpriteAtlas : public Asset {
public:
    // Empty for a name that the atlas does not hold.
    Ref<Sprite> GetSprite(std::string_view spriteName) const;

    Dict<std::string, Ref<Sprite>> sprites;
};

}  // namespace r47
