/*
 * Turns a sprite or a texture into the quads of a graphic's mesh. An Image settles its rectangle
 * first, then fills it with one quad, a cropped quad or a grid of slices. A partial fill builds
 * that picture in a mesh of its own and cuts it with half planes, so plain and sliced pictures are
 * cut alike. Setters that can change the size asked of the layout mark the layout besides the
 * mesh.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/mesh_clipping.h"
#include "engine/render/sprite.h"

namespace r47 {

R47_ENUM(ImageType, Simple, Sliced, Tiled, Filled, Cover);
R47_ENUM(FillOrigin, Left, Right, Bottom, Top);
R47_ENUM(FillMethod, Linear, Radial);
R47_COMPONENT(Image, Graphic, Property(sprite, SetSprite),
              Properties(Type, PreserveAspect, FillAmount, FillClockwise),
              Property(fillMethod, SetFillMethod), Property(fillOrigin, SetFillOrigin));
R47_COMPONENT(RawImage, Graphic, Property(texture, SetTexture), Properties(UvRect));

namespace {

// Along one axis; beyond it the tiles grow.
constexpr float MaxTiles = 100;

// A stretch of one axis, and the part of the sprite, from 0 to 1, that it shows.
struct Strip {
    float from;
    float to;
    float spriteFrom;
    float spriteTo;
};

struct AxisSlices {
    float start;
    float length;
    float spriteLength;
    float lowBorder;
    float highBorder;
};

// Gives the low border, the middle and the high border in order. A sprite 30 long with borders of
// 10, laid over 0 to 100 at scale 1, gives 0 to 10, 10 to 90 and 90 to 100, each showing a third
// of the sprite; tiled, the middle becomes eight strips of 10.
List<Strip> Slice(const AxisSlices& axis, float borderScale, bool tiled) {
    const float end = axis.start + axis.length;
    const Strip middle{axis.start + axis.lowBorder * borderScale,
                       end - axis.highBorder * borderScale, axis.lowBorder / axis.spriteLength,
                       1 - axis.highBorder / axis.spriteLength};
    List<Strip> strips{{axis.start, middle.from, 0, middle.spriteFrom}};
    const float span = middle.to - middle.from;
    // A span of 500 with a sprite middle of 2 would take 250 tiles; the floor of span / MaxTiles
    // makes them 5 long instead.
    const float tile =
        std::max(axis.spriteLength - axis.lowBorder - axis.highBorder, span / MaxTiles);
    if (!tiled || !(tile > 0)) {
        strips.Add(middle);
    } else {
        for (float done = 0; done < span; done += tile) {
            const float length = std::min(tile, span - done);
            strips.Add({middle.from + done, middle.from + (done + length), middle.spriteFrom,
                        Lerp(middle.spriteFrom, middle.spriteTo, length / tile)});
        }
    }
    strips.Add({middle.to, end, middle.spriteTo, 1});
    strips.RemoveAll([](const Strip& strip) { return !(strip.to > strip.from); });
    return strips;
}

void AddSlices(GraphicMesh& mesh, const Rect& rect, const Sprite& sprite, Color color, bool tiled) {
    const Insets& border = sprite.border;
    // Borders that have no room shrink along both axes, so that round corners stay round.
    const Vector2 room = rect.Size() / glm::max(border.Total(), 1e-3F);
    const float scale = std::min({1.0F, room.x, room.y});
    const Vector2 size = sprite.Size();
    const Rect uv = sprite.Uv();
    const List<Strip> columns =
        Slice({rect.x, rect.width, size.x, border.left, border.right}, scale, tiled);
    for (const Strip& y :
         Slice({rect.y, rect.height, size.y, border.bottom, border.top}, scale, tiled)) {
        for (const Strip& x : columns) {
            mesh.AddRect(
                Rect::FromCorners({x.from, y.from}, {x.to, y.to}), color, Paint::Texture,
                Rect::FromCorners(uv.Min() + uv.Size() * Vector2(x.spriteFrom, y.spriteFrom),
                                  uv.Min() + uv.Size() * Vector2(x.spriteTo, y.spriteTo)));
        }
    }
}

// The largest rectangle of the shape's proportions that fits, centred: a square shape in 200 by
// 100 gives 100 by 100.
Rect KeepAspect(const Rect& rect, Vector2 shape) {
    const Vector2 size = shape * std::min(rect.width / shape.x, rect.height / shape.y);
    return Rect::FromCorners(rect.Center() - size / 2.0F, rect.Center() + size / 2.0F);
}

// From the centre towards the edge.
Vector2 DirectionOf(FillOrigin origin) {
    const Vector2 directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    return directions[Clamp(static_cast<int>(origin), 0, 3)];
}

void AddLinearFill(const GraphicMesh& whole, const Rect& rect, FillOrigin origin, float amount,
                   GraphicMesh& mesh) {
    const Vector2 direction = DirectionOf(origin);
    // For Left with amount 0.25 on a rectangle from 0 to 100 the front is at 50 - 100 * 0.25 = 25,
    // and the part towards the left edge stays.
    const Vector2 front = rect.Center() + direction * rect.Size() * (0.5F - amount);
    AddClipped(whole, std::array{HalfPlane::Through(front, direction)}, mesh);
}

// `turn` is in radians, counter-clockwise. Each half of the sweep is convex.
void AddRadialFill(const GraphicMesh& whole, const Rect& rect, FillOrigin origin, float turn,
                   GraphicMesh& mesh) {
    const Vector2 direction = DirectionOf(origin);
    // A clockwise turn is swept from its far end, so that both halves below run counter-clockwise:
    // from Top by a quarter clockwise, the sweep goes from 0 to 90 degrees.
    const float start = std::atan2(direction.y, direction.x) + std::min(turn, 0.0F);
    const auto leftOf = [&](float angle) {
        // Dividing by the size measures angles as if the rectangle were a square, so 45 degrees
        // points at a corner whatever its proportions.
        return Vector2(-std::sin(angle), std::cos(angle)) / rect.Size();
    };
    const float half = std::abs(turn) / 2;
    // Two half planes can only bound a wedge of up to half a turn. Three quarters, 270 degrees,
    // become two wedges of 135.
    for (const float from : {start, start + half}) {
        AddClipped(whole,
                   std::array{HalfPlane::Through(rect.Center(), leftOf(from)),
                              HalfPlane::Through(rect.Center(), -leftOf(from + half))},
                   mesh);
    }
}

}  // namespace

Image::Image() = default;
Image::~Image() = default;

void Image::SetSprite(Ref<Sprite> sprite) {
    if (Change(sprite_, std::move(sprite))) {
        OnPictureChanged();
    }
}

void Image::SetOverrideSprite(Ref<Sprite> sprite) {
    if (Change(overrideSprite_, std::move(sprite))) {
        OnPictureChanged();
    }
}

void Image::SetType(ImageType type) {
    if (Change(type_, type)) {
        OnPictureChanged();
    }
}

void Image::OnPictureChanged() {
    // Sprite and type decide LayoutSize; the fill and aspect setters do not, and mark the mesh
    // alone.
    SetMeshDirty();
    if (node()) {
        Layout::MarkDirty(*node());
    }
}

Vector2 Image::NativeSize() const { return ShownSprite() ? ShownSprite()->Size() : Vector2(); }

void Image::SetNativeSize() {
    if (ShownSprite()) {
        node()->SetSize(NativeSize());
    }
}

bool Image::IsSliced() const {
    return ShownSprite() && (type_ == ImageType::Tiled ||
                             (type_ != ImageType::Simple && ShownSprite()->HasBorder()));
}

Vector2 Image::LayoutSize() const {
    // A sliced picture can shrink until only its borders are left, so it asks for no more.
    return IsSliced() ? ShownSprite()->border.Total() : NativeSize();
}

Ref<Texture> Image::MainTexture() const { return ShownSprite() ? ShownSprite()->texture : nullptr; }

void Image::AddPicture(GraphicMesh& mesh, const Rect& rect) const {
    // Must come before the slicing test, which is also true for a Cover whose sprite has borders.
    if (type_ == ImageType::Cover && ShownSprite()) {
        const Rect uv = ShownSprite()->Uv();
        // The rectangle's proportions, put in texture coordinates, crop the sprite: a square one
        // with uv 1 by 1 on 200 by 100 shows its full width and the middle half of its height.
        mesh.AddRect(rect, color(), Paint::Texture,
                     KeepAspect(uv, rect.Size() * uv.Size() / NativeSize()));
    } else if (IsSliced()) {
        AddSlices(mesh, rect, *ShownSprite(), color(), type_ == ImageType::Tiled);
    } else if (ShownSprite()) {
        mesh.AddRect(rect, color(), Paint::Texture, ShownSprite()->Uv());
    } else {
        mesh.AddRect(rect, color());
    }
}

void Image::PopulateMesh(GraphicMesh& mesh) {
    Rect rect = node()->LocalRect();
    if (rect.IsEmpty()) {
        return;
    }
    if (preserveAspect_ && ShownSprite() && !IsSliced()) {
        rect = KeepAspect(rect, NativeSize());
    }
    // A full fill goes uncut, so the radial sweep below stays short of a whole turn.
    if (type_ != ImageType::Filled || fillAmount_ >= 1) {
        AddPicture(mesh, rect);
        return;
    }
    if (fillAmount_ <= 0) {
        return;
    }
    GraphicMesh whole;
    AddPicture(whole, rect);
    if (fillMethod_ == FillMethod::Linear) {
        AddLinearFill(whole, rect, fillOrigin_, fillAmount_, mesh);
    } else {
        AddRadialFill(whole, rect, fillOrigin_, fillAmount_ * Pi * (fillClockwise_ ? -2 : 2), mesh);
    }
}

RawImage::RawImage() = default;
RawImage::~RawImage() = default;

void RawImage::SetTexture(Ref<Texture> texture) { Reshape(texture_, std::move(texture)); }

void RawImage::SetNativeSize() {
    if (texture_) {
        // A texture of 256 by 128 showing half its width gives 128 by 128.
        node()->SetSize(texture_->Size() * uvRect_.Size());
    }
}

Ref<Texture> RawImage::MainTexture() const { return texture_; }

void RawImage::PopulateMesh(GraphicMesh& mesh) {
    // A material may paint it without any texture.
    const Paint paint = texture_ || material() ? Paint::Texture : Paint::Plain;
    mesh.AddRect(node()->LocalRect(), color(), paint, uvRect_);
}

}  // namespace r47
