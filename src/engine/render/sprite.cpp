/*
 * Converts a sprite's pixel area into design units, texture coordinates and world units, and looks
 * up sprites by name.
 */
#include "engine/render/sprite.h"

namespace r47 {

R47_CLASS(Sprite, Asset, Fields(texture, area, pivot, border, density, pixelsPerUnit));
R47_CLASS(SpriteAtlas, Asset);

Sprite::Sprite(Ref<Texture> texture) : Sprite(texture, Rect::FromCorners({}, texture->Size())) {}

Sprite::Sprite(Ref<Texture> texture, const Rect& area) : texture(std::move(texture)), area(area) {}

Vector2 Sprite::Size() const { return area.Size() / density; }

Rect Sprite::Uv() const {
    const Vector2 whole = texture->Size();
    return Rect::FromCorners(area.Min() / whole, area.Max() / whole);
}

Rect Sprite::Bounds() const {
    // An area of 100 by 50 pixels at density 2 is 50 by 25 units, so 0.5 by 0.25 in the world; a
    // central pivot puts its corner at (-0.25, -0.125).
    const Vector2 size = Size() / pixelsPerUnit;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

bool Sprite::HasBorder() const { return border != Insets{}; }

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    return sprites.GetOr(spriteName);
}

}  // namespace r47
