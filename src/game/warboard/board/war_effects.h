// Short-lived visuals on the board: effects (strikes, deaths, healing, the auras and buffs that
// units carry), which are released after their time, on request, or all at a chapter's end; and
// the floating numbers of damage and healing.
#pragma once

#include "catalog/ac_ui.h"

namespace r47 {

class Graphic;
class Label;
class Tween;
enum class WarEffectType;

class WarEffectManager : public Component {
public:
    // Where the effects placed by kind go.
    Handle<Node> parent;
    // Every effect made here and not yet given back.
    List<Handle<Node>> effects;

    // Null for the kinds that have no effect. A duration of 0 keeps it until it is released.
    Handle<Node> CreateEffect(WarEffectType type, Vector3 pos, float duration);
    Handle<Node> CreateEffectWithParent(const std::string& effectName, const Handle<Node>& under,
                                        Vector3 pos, float duration);
    Handle<Node> CreateObjWithName(const std::string& name, Vector3 pos, float duration,
                                   const Handle<Node>& under);
    Handle<Node> CreateObj(AC_UI::Items res, Vector3 pos, float duration,
                           const Handle<Node>& under);
    void SetObj(const Handle<Node>& obj, Vector3 pos, float duration);
    void AddToEffects(const Handle<Node>& obj);
    void DelayRelease(const Handle<Node>& obj, float duration);
    // Only effects of this manager's list go back; the rest are left alone.
    void ReleaseEffect(const Handle<Node>& obj);
    void ReleaseAll();

protected:
    void OnDestroy() override { ReleaseAll(); }
};

// A number that rises from where it is raised and goes back to the pool when it is done.
class WarRaiseNumber : public Component {
public:
    Handle<Label> text;
    // What the rise carries upwards; the number's own node stays where it was raised.
    Handle<Node> body;
    Handle<Graphic> image;
    float duration = 1.2F;
    float height = 70;

    // Each step of the rise, and its end.
    Event<> onProgress;
    // Owns the handler that holds the number where it was raised, for one rise.
    Ref<Object> pin;
    Action<> onComplete;

    // Shows the number with its sign: "-500", "+20".
    void SetNumber(int number);
    // Colours the text, keeping its alpha, and the image.
    void SetMainColor(Color color);
    void Play();

protected:
    void Update() override;

private:
    float elapsed_ = 0;
    bool playing_ = false;
};

class WarDamageManager : public Component {
public:
    Handle<Node> parent;

    // With `heal` the number is healing, else damage.
    void ShowData(int number, Vector3 pos, bool isEnemy, bool heal);
    void RaiseHealNumber(int number, Vector3 pos, bool isEnemy);
    void RaiseDamageNumber(int number, Vector3 pos, bool isEnemy);
    Handle<WarRaiseNumber> CreateObj(AC_UI::Items res, Vector3 pos);
};

// Shows an effect for a while.
class WarEffectTween {
public:
    Handle<Tween> tween;

    Handle<Tween> CreateEffect(const Handle<Node>& effect, float duration);
};

}  // namespace r47
