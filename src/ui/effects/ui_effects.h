// Effects that windows put on their graphics and buttons.
#pragma once

#include "bundles/material_pool.h"
#include "engine/animation/curve.h"
#include "engine/input/pointer_event.h"

namespace r47 {

class Button;
class Image;
class Texture;
class Tween;

// Lighter or grey while pressed, a shrink and a click; and the grey, deaf look of what is not
// available.
class ButtonEffect : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class PressTheMode { Highlight, Grayscale, None };

    static constexpr Vector3 scaleValue{0.845F, 0.845F, 0};

    Handle<Graphic> graphic;
    Handle<Button> button;
    PressTheMode pressTheMode = PressTheMode::Highlight;
    bool isZoom = false;
    float zoomVelocity = 25;
    bool enableAudio = true;
    std::string audioItem = "dianji";

    bool Pressed() const { return zoomFlag_; }
    MaterialPool& materialPool() { return materialPool_; }

    // Greys the button and all below it, and makes them deaf to touches, or brings them back.
    void SetStatus(bool isGrayscale, bool ignoreClick);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Update() override;
    void UIReset();

    MaterialPool materialPool_;
    bool zoomFlag_ = false;
    bool zoomEnd_ = true;
};

// Fades the graphics at and below it in, whenever it is enabled.
class AlphaImageEffect : public Component {
public:
    List<Handle<Graphic>> images;
    float delaySec = 0;
    float duraion = 0.3F;
    float startVal = 0;
    float endVal = 1;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Task<> FadeIn();
    void SetAlpha(float alpha) const;
};

// A fog over a map with clear circles in it. Centres and sizes are fractions of its texture.
class UIFog : public Component {
public:
    struct Zone {
        Vector2 center;
        float size = 0;
    };
    static constexpr int ZoneCount = 50;

    Color fogColor{0.08F, 0.06F, 0.05F, 0.85F};
    Vector2Int resolution{256, 256};

    const Ref<Texture>& texture() const { return texture_; }
    const List<Zone>& Zones() const { return list; }

    // The first 50 circles (x, y, diameter), with empty ones for the rest.
    void Set(const List<Vector3>& tuples);
    void Add(float x, float y, float size);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Paint();

    List<Zone> list;
    Ref<Texture> texture_;
};

// The black mask of scene changes, faded in or out; it blocks touches while it is shown.
class TweenMask : public Component {
public:
    Curve alphaAni = Curve::Linear({{0, 0}, {1, 1}});
    Handle<Image> image;
    float time = 1;

    // The mask that started last.
    static Handle<TweenMask> instace();

    Task<> Show(bool isOpen);

protected:
    void Start() override;
};

// Throbs its scale for a moment: up, down and back.
class ShookAnimation : public Component {
public:
    float ShookTime = 1;

    void Shook(float f);
    void ResetAnimAtion();
    float GetScale(float t) const;
    bool IsShooking() const { return shook_; }

protected:
    void OnEnable() override { ResetAnimAtion(); }

private:
    void Update() override;

    float f_ = 0;
    bool shook_ = false;
    double starShookTime_ = 0;
};

// Pops each time it is enabled.
class UIAnimation : public Component {
protected:
    void OnEnable() override;
};

class SimpleActiveAnim : public Component {
protected:
    void OnEnable() override;

private:
    Task<> Pop();
};

// Hands three events of an animation to the handlers that windows set.
class UIAnimationEvent : public Component {
public:
    Action<std::string> ActionOne;
    Action<std::string> ActionTwo;
    Action<std::string> ActionThree;

    void EventOne(const std::string& str) { ActionOne(str); }
    void EventTwo(const std::string& str) { ActionTwo(str); }
    void EventThree(const std::string& str) { ActionThree(str); }
};

// Lowers a value by `Speed` a second; nothing shows it.
class FadeLoopEffect : public Component {
public:
    Handle<Image> img;
    float a = 1;
    float Speed = 1;

private:
    void Update() override;
};

}  // namespace r47
