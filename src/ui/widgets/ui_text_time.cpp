/*
 * Counts down to a moment given in milliseconds and tells a callback what remains. Both ways of
 * starting store the target and report at once through UpdateTime; Update then repeats that report
 * about once a second until the remainder reaches 0.
 */
#include "ui/widgets/ui_text_time.h"

#include "engine/scene/time.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(UITextTime, Component, Methods(Stop));

void UITextTime::SetTimeWithTarMilliTimestamp(std::int64_t tarTime, Tick callBack) {
    tarTime_ = tarTime;
    remainTimeAction_ = std::move(callBack);
    UpdateTime(tarTime);
}

void UITextTime::SetTimeWithRemainMillisecond(std::int64_t remainTime, Tick callBack) {
    SetTimeWithTarMilliTimestamp(UIUtils::ClientTimeMillisecond() + remainTime,
                                 std::move(callBack));
}

void UITextTime::UpdateTime(std::int64_t tarTime) {
    // A copy, because the callback may start the next count-down.
    const std::int64_t remaining =
        std::max<std::int64_t>(0, tarTime - UIUtils::ClientTimeMillisecond());
    // Stored before the callback runs, so that a count-down started inside it keeps its own
    // remainder.
    remainTime_ = remaining;
    remainTimeAction_(remaining);
}

void UITextTime::Stop() {
    remainTimeAction_ = nullptr;
    tarTime_ = remainTime_ = 0;
}

void UITextTime::Update() {
    if (remainTime_ > 0 && Time::RealtimeSinceStartup() - lastTick_ >= 1) {
        lastTick_ = Time::RealtimeSinceStartup();
        UpdateTime(tarTime_);
    }
}

}  // namespace r47
