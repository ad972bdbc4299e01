/*
 * Computes white pictures whose alpha follows a formula of the position, and keeps the texture of
 * each look in the application state after its first use.
 */
#include "engine/particles/particle_looks.h"

namespace r47 {
namespace {

constexpr int Side = 96;

// Is 1 at distance 0 and has fallen to 1/e, about 0.37, at `width`.
float Bell(float distance, float width) { return std::exp(-distance * distance / (width * width)); }

// For a point from -1 to 1 on both axes.
float Density(ParticleLook look, Vector2 point) {
    const float radius = glm::length(point);
    const float rim = Clamp01(1 - radius);
    switch (look) {
    case ParticleLook::Glow:
        return (Bell(radius, 0.25F) * 0.5F + Bell(radius, 0.6F) * 0.6F) * Clamp01(rim * 3);
    case ParticleLook::Star:
        // The product x * y is near 0 along both axes, which draws the four rays of the star.
        return (Bell(point.x * point.y, 0.02F) + Bell(radius, 0.35F) * 0.6F) * rim * 1.3F;
    case ParticleLook::Ring:
        return (Bell(radius - 0.82F, 0.05F) + Bell(radius - 0.75F, 0.2F) * 0.35F) *
               Clamp01(rim * 8);
    case ParticleLook::Smoke:
        const float turn = std::atan2(point.y, point.x);
        const float lumps = 0.88F + 0.06F * std::sin(turn * 5) + 0.05F * std::sin(turn * 3 + 1);
        return glm::smoothstep(0.0F, 0.65F, 1 - radius / lumps);
    }
    return 0;
}

struct Pictures {
    Dict<ParticleLook, Ref<Texture>> byLook;
};

}  // namespace

Ref<Texture> PictureOf(ParticleLook look) {
    // A reference into the dictionary, so that assigning to it below also fills the cache.
    Ref<Texture>& picture = AppState<Pictures>().byLook.GetOrAdd(look);
    if (picture) {
        return picture;
    }
    Bitmap bitmap(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Samples the centres of pixels: x = 0 gives about -0.99 and x = 95 about 0.99.
            const Vector2 point = (Vector2(x, y) + 0.5F) * (2.0F / Side) - 1.0F;
            bitmap.At(x, y) = Rgba::From(Colors::White.WithAlpha(Clamp01(Density(look, point))));
        }
    }
    picture = New<Texture>(bitmap);
    picture->filter = TextureFilter::Mipmapped;
    return picture;
}

}  // namespace r47
