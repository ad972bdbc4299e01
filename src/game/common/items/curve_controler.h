// Moves a value between two bounds, once, round and round, or back and forth, and feeds it to
// functions of it that the item gain window animates with.
#pragma once

#include "base/base.h"
#include "engine/animation/curve.h"

namespace r47 {

class ICurveControlerFunction : public Object {
public:
    virtual void GetYbyX(float x) = 0;
    // A run in `Once` has reached its end.
    virtual void OnOnceLoopEnd() {}
};

class CurveControler {
public:
    enum class LoopMods { Once, LoopBackToStart, LoopBack };

    // Throws unless startX is below aimX.
    CurveControler(List<Ref<ICurveControlerFunction>> curves, LoopMods loopMod, float startX,
                   float aimX);

    // A step larger than the range is folded back only once.
    void Update(float updateStep);
    void LoopEnd();
    void Gety(float x);

    float X() const { return x_; }
    LoopMods LoopMod = LoopMods::Once;
    bool IsLoopEnd = false;

private:
    List<Ref<ICurveControlerFunction>> curves_;
    float x_;
    float startX_;
    float aimX_;
    bool isToRight_ = true;
};

// A scale read off an authored curve.
class ItemGetCurveScala : public ICurveControlerFunction {
public:
    explicit ItemGetCurveScala(Curve curve) : curve_(std::move(curve)) {}
    void GetYbyX(float x) override { y_ = curve_.Evaluate(x); }
    float GetLastY() const { return y_; }

private:
    Curve curve_;
    float y_ = 0;
};

// Straight up, 5 units for each unit of x.
class ItemGetCurvePosy : public ICurveControlerFunction {
public:
    void GetYbyX(float x) override;
    float GetLastY() const { return y_; }
    Vector2 GetPos() const { return pos_; }

private:
    float distance_ = 0;
    float y_ = 0;
    Vector2 pos_;
};

}  // namespace r47
