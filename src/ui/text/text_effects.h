// Small components of texts: spacing and gradients of their letters, fitting a box to a text, a
// count over a bar, and a number that counts up to its new value.
#pragma once

#include "engine/animation/curve.h"
#include "engine/canvas/graphic.h"

namespace r47 {

class Image;
class Label;

// Spreads the letters of each line of the label on its node, around the point that its
// alignment keeps still.
class TextSpacing : public MeshModifier {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Reshape(spacing_, spacing); }

    void ModifyMesh(GraphicMesh& mesh) override;

private:
    float spacing_ = 1;
};

// Colours a graphic from `bottomColor` to `topColor`, along y, or along x from left to right.
class UITextGradientEffect : public MeshModifier {
public:
    Color topColor{1, 1, 1, 1};
    Color bottomColor{0, 0, 0, 1};
    // Where the colour halfway between the two lies, from 0 to 1.
    float center = 0.5F;
    bool IsLeftToRight = false;

    Color CenterColor(float t) const;
    void ModifyMesh(GraphicMesh& mesh) override;
};

// Sizes a rectangle to its text and a padding.
class UITextSiziFitter : public Component {
public:
    Insets padding;
    Handle<Node> rect;
    Handle<Label> text;

    void ChangeHeight();
    void ChangeWidth();
    void ChangeRect() {
        ChangeHeight();
        ChangeWidth();
    }

protected:
    void Awake() override;
};

// "current/max" and a bar filled by as much.
class UITextSlider : public Component {
public:
    Handle<Label> sliderTxt;
    Handle<Image> slider;

    void SetData(double current, double max);

protected:
    void Awake() override;
};

// A number that counts from the one it showed to its new one along a curve.
class AnimatableText : public Component {
public:
    using Formatter = Callback<std::string(int)>;

    Handle<Label> text;
    float animationTime = 0.5F;
    Curve curve = Curve::Linear({{0, 0}, {1, 1}});
    int oldValue = 0;

    bool IsShowing() const { return isShowing_; }
    // Without a formatter the number is written in decimal.
    void SetNum(int num, bool showAnimation = true, Formatter handleNum = nullptr);
    void TestRandomInt();

private:
    void Update() override;
    void Show(int value);

    int newValue_ = 0;
    bool isShowing_ = false;
    double startTime_ = 0;
    Formatter handleNum_;
    Vector3 textScale_{1};
};

}  // namespace r47
