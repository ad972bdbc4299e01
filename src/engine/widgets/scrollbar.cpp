/*
 * Keeps a value and a size within 0 to 1 and lays the handle over the part of the bar they
 * describe.
 */
#include "engine/widgets/scrollbar.h"

namespace r47 {

R47_COMPONENT(Scrollbar, Track, Fields(onValueChanged), Properties(Value, Size));

void Scrollbar::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = Clamp01(value);
    Show();
}

void Scrollbar::SetSize(float size) {
    size_ = Clamp01(size);
    Show();
}

void Scrollbar::OnEnable() {
    Track::OnEnable();
    Show();
}

void Scrollbar::Show() {
    if (handle && IsAwake()) {
        // The value spans what the handle leaves free: size 0.2 and value 0.5 cover 0.4 to 0.6.
        const float start = value_ * (1 - size_);
        Span(*handle, start, start + size_);
    }
}

}  // namespace r47
