/*
 * Effects and helpers for labels. The two mesh modifiers rework a finished mesh in place: one
 * spreads characters apart, the other colours vertices by their position. The rest work on nodes
 * and labels: fitting a node to its text, showing a value as text and bar, and counting a number
 * up or down over several frames.
 */
#include "ui/text/text_effects.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"

namespace r47 {

R47_COMPONENT(TextSpacing, MeshModifier, Properties(Spacing));
R47_COMPONENT(UITextGradientEffect, MeshModifier,
              Optional(topColor, bottomColor, center, IsLeftToRight));
R47_COMPONENT(UITextSiziFitter, Component, Optional(padding, rect, text),
              Methods(ChangeHeight, ChangeWidth, ChangeRect));
R47_COMPONENT(UITextSlider, Component, Optional(sliderTxt, slider));
R47_COMPONENT(AnimatableText, Component, Fields(text), Optional(animationTime, curve, oldValue),
              Methods(TestRandomInt));

namespace {

enum class Anchor { Left, Center, Right };

Anchor AnchorOf(TextAnchor alignment) {
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return Anchor::Left;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return Anchor::Center;
    default:
        return Anchor::Right;
    }
}

Color Blend(Color from, Color to, float t) {
    // Per byte, as colours of 8 bits a channel blend.
    const auto channel = [t](float a, float b) {
        // Clamping t keeps the result between the two colours. Halfway from 0 to 1 gives 127.5,
        // which rounds to 128 and returns 128 / 255, about 0.502.
        return std::round(LerpUnclamped(a * 255, b * 255, Clamp01(t))) / 255;
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
            channel(from.a, to.a)};
}

}  // namespace

// TextSpacing

void TextSpacing::ModifyMesh(GraphicMesh& mesh) {
    if (mesh.vertices.IsEmpty()) {
        return;
    }
    const Handle<Label> label = node()->GetComponent<Label>();
    if (!label) {
        Log::Error("Missing Text component");
        return;
    }
    const Anchor anchor = AnchorOf(label->Alignment());
    // Every character owns one quad, the line breaks included.
    const List<std::string> lines = Split(label->Text(), '\n');
    int character = 0;
    for (const std::string& line : lines) {
        const int count = Length(line);
        for (int k = 0; k < count; ++k) {
            // steps counts spacings from the character that stays in place. For three characters
            // and a spacing of 2, the offsets are 0, 2, 4 when left-aligned, -2, 0, 2 when centred
            // and -4, -2, 0 when right-aligned.
            float steps = static_cast<float>(k);
            if (anchor == Anchor::Center) {
                steps -= static_cast<float>(count - 1) / 2;
            } else if (anchor == Anchor::Right) {
                steps -= static_cast<float>(count - 1);
            }
            for (int v = 4 * (character + k); v < 4 * (character + k + 1); ++v) {
                // The mesh may hold fewer quads than the text has characters, so each index is
                // checked.
                if (v < mesh.vertices.Count()) {
                    mesh.vertices[v].position.x += spacing_ * steps;
                }
            }
        }
        // The extra one steps over the quad of the line break.
        character += count + 1;
    }
}

// UITextGradientEffect

Color UITextGradientEffect::CenterColor(float t) const {
    // t runs from 0 at the bottom, or left, to 1 at the top, or right, and center is where the
    // even mix stands. With center at 0.25, a t of 0.125 is halfway from the bottom colour to the
    // mix. The two early returns also keep the divisions below away from zero.
    if (center <= 0) {
        return bottomColor;
    }
    if (center >= 1) {
        return topColor;
    }
    const Color middle = Blend(bottomColor, topColor, 0.5F);
    return t < center ? Blend(bottomColor, middle, t / center)
                      : Blend(middle, topColor, (t - center) / (1 - center));
}

void UITextGradientEffect::ModifyMesh(GraphicMesh& mesh) {
    if (mesh.vertices.IsEmpty()) {
        return;
    }
    const auto coordinate = [this](const GraphicVertex& vertex) {
        return IsLeftToRight ? vertex.position.x : vertex.position.y;
    };
    // The extent is taken over the whole mesh, so the gradient spans the text as a whole, not each
    // character. The vertices' former colours are replaced, alpha included.
    float min = coordinate(mesh.vertices[0]);
    float max = min;
    for (const GraphicVertex& vertex : mesh.vertices) {
        min = std::min(min, coordinate(vertex));
        max = std::max(max, coordinate(vertex));
    }
    // A mesh without extent takes the middle colour.
    const float extent = max - min;
    for (GraphicVertex& vertex : mesh.vertices) {
        vertex.color = CenterColor(extent > 0 ? (coordinate(vertex) - min) / extent : center);
    }
}

// UITextSiziFitter

void UITextSiziFitter::Awake() {
    if (!rect) {
        rect = node();
    }
    if (!text) {
        text = node()->GetComponentInChildren<Label>(Search::All);
    }
}

void UITextSiziFitter::ChangeHeight() {
    // Uses the label's preferred size at the time of the call, so a later change of text needs
    // another call. Awake must have filled in rect and text.
    rect->SetHeight(text->PreferredHeight() + padding.top + padding.bottom);
}

void UITextSiziFitter::ChangeWidth() {
    rect->SetWidth(text->PreferredWidth() + padding.left + padding.right);
}

// UITextSlider

void UITextSlider::Awake() {
    if (slider) {
        slider->SetFillAmount(0);
    }
}

void UITextSlider::SetData(double current, double max) {
    if (sliderTxt) {
        sliderTxt->SetText(Format("{0}/{1}", current, max));
    }
    if (slider) {
        // Nothing of nothing is an empty bar.
        slider->SetFillAmount(max > 0 ? static_cast<float>(std::clamp(current / max, 0.0, 1.0))
                                      : (current > 0 ? 1.0F : 0.0F));
    }
}

// AnimatableText

void AnimatableText::SetNum(int num, bool showAnimation, Formatter handleNum) {
    handleNum_ = std::move(handleNum);
    newValue_ = num;
    if (num == oldValue || !showAnimation) {
        oldValue = num;
        isShowing_ = false;
        Show(num);
        return;
    }
    // oldValue stays the starting point until the run ends. A new number set midway therefore
    // counts from that old value again, not from the number on show.
    startTime_ = Time::Now();
    isShowing_ = true;
}

void AnimatableText::Show(int value) {
    text->SetText(handleNum_ ? handleNum_(value) : Format("{0}", value));
    text->node()->SetLocalScale(textScale_);
}

void AnimatableText::Update() {
    if (!isShowing_) {
        return;
    }
    float t = static_cast<float>((Time::Now() - startTime_) / animationTime);
    if (t > 1) {
        isShowing_ = false;
        t = 1;
    }
    // From 100 to 200 with the curve at 0.25 this shows 125. The cast drops fractions, so the
    // count steps in whole numbers.
    Show(static_cast<int>(curve.Evaluate(t) * static_cast<float>(newValue_ - oldValue)) + oldValue);
    if (!isShowing_) {
        // The curve need not end at exactly 1, so the last frame shows the target itself, which
        // becomes the start of the next run.
        Show(newValue_);
        oldValue = newValue_;
    }
}

void AnimatableText::TestRandomInt() { SetNum(Random::Range(1, 1000)); }

}  // namespace r47
