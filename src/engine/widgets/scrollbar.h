// A bar whose handle shows, and moves, the visible part of a scroll view or list.
#pragma once

#include "engine/widgets/track.h"

namespace r47 {

class Scrollbar : public Track {
public:
    Event<float> onValueChanged;

    // From 0 to 1. The bar of a vertical view runs `BottomToTop`.
    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    // The part of the bar that the handle covers.
    float Size() const { return size_; }
    void SetSize(float size);

protected:
    void OnEnable() override;
    void MoveTo(float fraction) override { SetValue(fraction); }
    float HandleSpan() const override { return size_; }

private:
    void Show();

    float value_ = 0;
    float size_ = 0.2F;
};

}  // namespace r47
