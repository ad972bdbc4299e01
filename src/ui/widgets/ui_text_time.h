// Ticks about once a second towards a moment of the server's clock. It rests while it is disabled.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class UITextTime : public Component {
public:
    // Told the milliseconds that remain: at once, at each tick, and last with 0.
    using Tick = Action<std::int64_t>;

    void SetTimeWithTarMilliTimestamp(std::int64_t tarTime, Tick callBack);
    void SetTimeWithRemainMillisecond(std::int64_t remainTime, Tick callBack);
    void UpdateTime(std::int64_t tarTime);
    void Stop();

private:
    void Update() override;

    Tick remainTimeAction_;
    std::int64_t tarTime_ = 0;
    std::int64_t remainTime_ = 0;
    double lastTick_ = 0;
};

}  // namespace r47
