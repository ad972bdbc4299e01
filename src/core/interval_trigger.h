// Calls an action whenever its owner has fed it more than an interval's worth of time.
#pragma once

#include "base/callback.h"

namespace r47 {

class IntervalTrigger {
public:
    IntervalTrigger(Action<> triggerAction, float interval)
        : triggerAction_(std::move(triggerAction)), interval_(interval) {}

    // Time beyond the interval is not carried over.
    void Tick(float deltaTime) {
        checkCd_ += deltaTime;
        if (checkCd_ > interval_) {
            triggerAction_();
            checkCd_ = 0;
        }
    }

private:
    Action<> triggerAction_;
    float interval_;
    float checkCd_ = 0;
};

}  // namespace r47
