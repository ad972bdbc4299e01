/*
 * Drives the looks of windows frame by frame: press feedback, fades, a fog texture, a scene mask
 * and scale pops. Some effects keep a flag and a start time or scale that Update advances until it
 * finds the end; others are coroutines that set a value, wait for the next frame and go on. Button
 * looks go through UISpecialEffectExtension with a material pool that the button owns, while the
 * fog is painted on the CPU and only when its zones are set.
 */
#include "ui/effects/ui_effects.h"

#include "core/audio_manager.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/utils/motion.h"

namespace r47 {

R47_ENUM(ButtonEffect::PressTheMode, Highlight, Grayscale, None);
R47_COMPONENT(ButtonEffect, Component,
              Optional(graphic, button, pressTheMode, isZoom, zoomVelocity, enableAudio,
                       audioItem));
R47_COMPONENT(AlphaImageEffect, Component, Optional(images, delaySec, duraion, startVal, endVal));
R47_COMPONENT(UIFog, Component, Optional(fogColor, resolution));
R47_COMPONENT(TweenMask, Component, Fields(image), Optional(alphaAni, time));
R47_COMPONENT(ShookAnimation, Component, Optional(ShookTime), Methods(ResetAnimAtion));
R47_COMPONENT(UIAnimation, Component);
R47_COMPONENT(SimpleActiveAnim, Component);
R47_COMPONENT(UIAnimationEvent, Component, Methods(EventOne, EventTwo, EventThree));
R47_COMPONENT(FadeLoopEffect, Component, Optional(img, a, Speed));

namespace Effect = UISpecialEffectExtension;

// ButtonEffect

void ButtonEffect::Awake() {
    if (!graphic) {
        graphic = node()->GetComponent<Graphic>();
    }
    if (!button) {
        button = node()->GetComponent<Button>();
    }
    if (button) {
        // Its own darkening would fight with this one.
        button->SetFeedback(Feedback::None);
    }
}

void ButtonEffect::OnPointerDown(const PointerEvent&) {
    if (graphic && pressTheMode == PressTheMode::Grayscale) {
        Effect::SetSaturation(graphic, 0, &materialPool_);
    } else if (graphic && pressTheMode == PressTheMode::Highlight) {
        Effect::SetLight(graphic, 1.6F, &materialPool_);
    }
    // Set even when isZoom is off, because Pressed() and the guard in UIReset read it as the mark
    // of a press.
    zoomFlag_ = true;
    zoomEnd_ = false;
    if (enableAudio && !audioItem.empty()) {
        // A name that parses as a number is not played, only logged with the node's name.
        if (TryParseInt(audioItem)) {
            Log::Warning("button effect audio not found ({0} {1})", audioItem, node()->name);
        } else if (AudioManager::IsInited()) {
            AudioManager::PlaySound(audioItem);
        }
    }
}

void ButtonEffect::Update() {
    if (!isZoom || zoomEnd_) {
        return;
    }
    const Vector3 target = zoomFlag_ ? scaleValue : Vector3(1);
    const Vector3 scale =
        LerpUnclamped(node()->LocalScale(), target, Clamp01(Time::DeltaTime() * zoomVelocity));
    node()->SetLocalScale(scale);
    // The scale only nears its target, so the end is a threshold just short of it. With a step of
    // 0.5 a frame, x goes 1, 0.9225, 0.884, 0.864, 0.855, 0.8498 and stops there, below 0.85.
    zoomEnd_ = zoomFlag_ ? scale.x < 0.85F : scale.x > 0.999F;
}

void ButtonEffect::OnPointerUp(const PointerEvent&) { UIReset(); }

void ButtonEffect::OnDisable() { UIReset(); }

void ButtonEffect::UIReset() {
    // Without this guard, disabling a button that is not pressed would strip the grey that
    // SetStatus gave its graphic.
    if (!zoomFlag_) {
        return;
    }
    if (graphic) {
        Effect::ResetSpecialEffect(graphic, &materialPool_);
    }
    zoomFlag_ = zoomEnd_ = false;
    node()->SetLocalScale(1);
}

void ButtonEffect::OnDestroy() { materialPool_.Clear(); }

void ButtonEffect::SetStatus(bool isGrayscale, bool ignoreClick) {
    if (!graphic) {
        return;
    }
    // Grey and deafness are set apart: SetStatus(true, false) gives a grey button that still takes
    // touches. Without a graphic of its own the button returns above, and its children stay as
    // they are.
    for (const Handle<Graphic>& each : node()->GetComponentsInChildren<Graphic>(Search::All)) {
        if (isGrayscale) {
            Effect::SetSaturation(each, 0, &materialPool_);
        } else {
            Effect::ResetSpecialEffect(each, &materialPool_);
        }
        each->raycastTarget = !ignoreClick;
    }
}

// AlphaImageEffect

void AlphaImageEffect::Awake() {
    // A list filled beforehand is kept, which limits the fade to chosen graphics.
    if (images.IsEmpty()) {
        images = node()->GetComponentsInChildren<Graphic>();
    }
}

void AlphaImageEffect::OnEnable() {
    if (!images.IsEmpty()) {
        FadeIn();
    }
}

void AlphaImageEffect::SetAlpha(float alpha) const {
    for (const Handle<Graphic>& image : images) {
        if (image) {
            image->SetAlpha(alpha);
        }
    }
}

Task<> AlphaImageEffect::FadeIn() {
    // Set before the wait, so that the graphics do not stand at their former alpha while delaySec
    // runs.
    SetAlpha(startVal);
    co_await Wait::Seconds(delaySec, this);
    co_await Tweens::Value(WhileEnabled(), 0, endVal, duraion,
                           {this, [this](float alpha) { SetAlpha(alpha); }});
}

// UIFog

void UIFog::Awake() {
    texture_ = New<Texture>(resolution.x, resolution.y);
    // With no circles this paints the whole texture as fog before the image gets it. Set needs the
    // texture made above, so it can't be called before Awake or after OnDestroy.
    Set({});
    if (const Handle<RawImage> image = node()->GetComponent<RawImage>()) {
        image->SetTexture(texture_);
    }
}

void UIFog::OnDestroy() {
    list.Clear();
    texture_ = nullptr;
}

void UIFog::Set(const List<Vector3>& tuples) {
    list.Clear();
    // The list is padded to ZoneCount with zones of size 0, and tuples past the fiftieth are
    // dropped.
    for (int i = 0; i < ZoneCount; ++i) {
        const Vector3 zone = i < tuples.Count() ? tuples[i] : Vector3(0);
        Add(zone.x, zone.y, zone.z);
    }
    Paint();
}

// Only records the zone; Set paints once after it has added them all.
void UIFog::Add(float x, float y, float size) { list.Add({.center = {x, y}, .size = size}); }

void UIFog::Paint() {
    const int width = texture_->Width();
    const int height = texture_->Height();
    const std::span<std::uint8_t> bytes = texture_->EditBytes();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Fractions from the left and from the top, as the map gives its centres.
            const Vector2 point{(static_cast<float>(column) + 0.5F) / static_cast<float>(width),
                                1 - (static_cast<float>(row) + 0.5F) / static_cast<float>(height)};
            float clear = 0;
            for (const Zone& zone : list) {
                // Padding zones end here; a radius of 0 would also make the rim's division below
                // one by zero.
                if (zone.size <= 0) {
                    continue;
                }
                const float radius = zone.size / 2;
                const float distance = glm::distance(point, zone.center);
                // A soft rim, a fifth of the radius wide.
                clear = std::max(clear, Clamp01((radius - distance) / (radius * 0.2F)));
            }
            // Textures hold colours multiplied by their alpha.
            const float alpha = fogColor.a * (1 - clear);
            const Rgba pixel =
                Rgba::From({fogColor.r * alpha, fogColor.g * alpha, fogColor.b * alpha, alpha});
            std::uint8_t* out = &bytes[static_cast<std::size_t>(row * width + column) * 4];
            out[0] = pixel.r;
            out[1] = pixel.g;
            out[2] = pixel.b;
            out[3] = pixel.a;
        }
    }
}

// TweenMask

Handle<TweenMask> TweenMask::instace() { return AppState<Handle<TweenMask>>(); }

void TweenMask::Start() { AppState<Handle<TweenMask>>() = Handle<TweenMask>(this); }

Task<> TweenMask::Show(bool isOpen) {
    // Touches are blocked for the whole fade in both directions; only at the end does isOpen
    // decide whether they stay blocked.
    image->raycastTarget = true;
    const double start = Time::Now();
    for (;;) {
        const float t = std::min(static_cast<float>((Time::Now() - start) / time), 1.0F);
        // Closing runs the same curve backwards: a quarter of the way through, it is read at 0.75.
        image->SetColor({0, 0, 0, alphaAni.Evaluate(isOpen ? t : 1 - t)});
        if (t >= 1) {
            break;
        }
        co_await Wait::NextFrame(node());
    }
    image->raycastTarget = isOpen;
}

// ShookAnimation

void ShookAnimation::Shook(float f) {
    f_ = f;
    // Has to come before the flag is set, since it clears shook_. A call during a throb thus
    // starts afresh from scale 1.
    ResetAnimAtion();
    shook_ = true;
    starShookTime_ = Time::Now();
}

void ShookAnimation::ResetAnimAtion() {
    shook_ = false;
    node()->SetLocalScale(1);
}

// The factor is three times pi, so t from 0 to 1 covers three half waves. With f_ at 0.1 the scale
// is 1.1 at a sixth, 0.9 at a half, 1.1 at five sixths and 1 again at the end.
float ShookAnimation::GetScale(float t) const { return f_ * std::sin(t * 9.424778F) + 1; }

void ShookAnimation::Update() {
    if (!shook_) {
        return;
    }
    const float t = static_cast<float>((Time::Now() - starShookTime_) / ShookTime);
    if (t >= 1) {
        ResetAnimAtion();
        return;
    }
    node()->SetLocalScale(GetScale(t));
}

// Pops

void UIAnimation::OnEnable() { UIUtils::OutBounce(node()); }

void SimpleActiveAnim::OnEnable() { Pop(); }

Task<> SimpleActiveAnim::Pop() { co_await UIUtils::OutBounce(node()); }

// FadeLoopEffect

void FadeLoopEffect::Update() { a -= Speed * Time::DeltaTime(); }

}  // namespace r47
