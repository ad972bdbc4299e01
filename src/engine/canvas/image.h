// The graphics that show pictures: Image a sprite, RawImage a whole texture.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/widgets/layout.h"

namespace r47 {

class Sprite;

// Sliced stretches the middle between the sprite's borders, and is Simple for a sprite without any.
// Cover keeps the picture's proportions and cuts off what sticks out.
enum class ImageType { Simple, Sliced, Tiled, Filled, Cover };
// The edge that a fill grows from. A radial one sweeps round the centre, starting at that edge.
enum class FillOrigin { Left, Right, Bottom, Top };
enum class FillMethod { Linear, Radial };

// Without a sprite it is a plain rectangle.
class Image : public Graphic, public ILayoutContent {
public:
    Image();
    ~Image() override;

    const Ref<Sprite>& sprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> sprite);
    // Shown in place of the sprite while it is set.
    const Ref<Sprite>& OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(Ref<Sprite> sprite);
    const Ref<Sprite>& ShownSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    ImageType Type() const { return type_; }
    void SetType(ImageType type);
    // Shrinks a picture that is neither sliced nor tiled to its own proportions.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { Reshape(preserveAspect_, preserve); }

    // From 0 to 1. A sprite with borders is sliced before it is cut.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) {
        Reshape(fillAmount_, amount > 0 ? std::min(amount, 1.0F) : 0);
    }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { Reshape(fillMethod_, method); }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { Reshape(fillOrigin_, origin); }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { Reshape(fillClockwise_, clockwise); }

    // In canvas units; zero without a sprite.
    Vector2 NativeSize() const;
    void SetNativeSize();

    Ref<Texture> MainTexture() const override;
    float LayoutWidth() override { return LayoutSize().x; }
    float LayoutHeight(float) override { return LayoutSize().y; }

protected:
    void PopulateMesh(GraphicMesh& mesh) override;

private:
    bool IsSliced() const;
    Vector2 LayoutSize() const;
    void AddPicture(GraphicMesh& mesh, const Rect& rect) const;
    void OnPictureChanged();

    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    ImageType type_ = ImageType::Sliced;
    bool preserveAspect_ = false;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Linear;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
};

class RawImage : public Graphic {
public:
    RawImage();
    ~RawImage() override;

    const Ref<Texture>& texture() const { return texture_; }
    void SetTexture(Ref<Texture> texture);
    // The part of the texture that is shown, from 0 to 1.
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect rect) { Reshape(uvRect_, rect); }

    // One unit to a texel.
    void SetNativeSize();

    Ref<Texture> MainTexture() const override;

protected:
    void PopulateMesh(GraphicMesh& mesh) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace r47
