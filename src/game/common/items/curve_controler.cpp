/*
 * Advances an x by the caller's steps and hands the result to a list of functions, which keep what
 * they derive from it for later reading. Update moves x, then clamps, wraps or folds it by the
 * loop mode, and finally passes it on through Gety, so the functions receive the corrected x.
 */
#include "game/common/items/curve_controler.h"

#include <cmath>
#include <numbers>

#include "app/language_manager.h"
#include "texts/common.h"

namespace r47 {
namespace {

// A curve may be made before the texts can be read; its error still says what is wrong.
std::string RangeBackwards() {
    try {
        return Localized(Texts::CurveRangeBackwards);
    } catch (const Error&) {
        return "A curve's range must run from a smaller x to a larger one";
    }
}

}  // namespace

CurveControler::CurveControler(List<Ref<ICurveControlerFunction>> curves, LoopMods loopMod,
                               float startX, float aimX)
    : LoopMod(loopMod), curves_(std::move(curves)), x_(startX), startX_(startX), aimX_(aimX) {
    if (startX >= aimX) {
        throw Error(RangeBackwards());
    }
}

void CurveControler::Update(float updateStep) {
    float a = isToRight_ ? x_ + updateStep : x_ - updateStep;
    switch (LoopMod) {
    case LoopMods::Once:
        if (a >= aimX_) {
            // Once x rests on the bound, a further step of zero or more lands here again, so
            // OnOnceLoopEnd can be called repeatedly.
            x_ = aimX_;
            LoopEnd();
            a = x_;
        } else {
            x_ = a;
        }
        break;
    case LoopMods::LoopBackToStart:
        if (a >= aimX_) {
            // The overshoot is kept: from 0 to 10, with x at 9 and a step of 3, a is 12 and
            // becomes 2.
            a = a - aimX_ + startX_;
        }
        x_ = a;
        break;
    case LoopMods::LoopBack:
        if (isToRight_ && a >= aimX_) {
            // The overshoot is mirrored: from 0 to 10, 9 plus 3 gives 12, which becomes 8, and the
            // next step goes left.
            a = aimX_ - (a - aimX_);
            isToRight_ = false;
        } else if (!isToRight_ && a <= startX_) {
            a = startX_ + (startX_ - a);
            isToRight_ = true;
        }
        x_ = a;
        break;
    default:
        throw Error(Format("LoopMods out of range: {0}", static_cast<int>(LoopMod)));
    }
    Gety(a);
}

void CurveControler::LoopEnd() {
    for (const Ref<ICurveControlerFunction>& curve : curves_) {
        curve->OnOnceLoopEnd();
    }
    IsLoopEnd = true;
}

void CurveControler::Gety(float x) {
    for (const Ref<ICurveControlerFunction>& curve : curves_) {
        curve->GetYbyX(x);
    }
}

void ItemGetCurvePosy::GetYbyX(float x) {
    // y_ holds the angle, a fixed quarter turn, so the cosine is nearly 0 and the sine 1: x = 2
    // gives about (0, 10).
    y_ = std::numbers::pi_v<float> / 2;
    distance_ = 5 * x;
    pos_ = {distance_ * std::cos(y_), distance_ * std::sin(y_)};
}

}  // namespace r47
