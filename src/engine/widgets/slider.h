// A control that picks a number in a range; one that is not interactable serves as a progress bar.
#pragma once

#include "engine/widgets/track.h"

namespace r47 {

// `fill` and `handle` are anchored along their parents, which are the track. A fill that is a
// filled image is filled instead.
class Slider : public Track {
public:
    Handle<Node> fill;
    Event<float> onValueChanged;

    float Value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    float MinValue() const { return min_; }
    void SetMinValue(float min);
    float MaxValue() const { return max_; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);

    // From 0 at the minimum to 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

protected:
    void OnEnable() override;
    void MoveTo(float fraction) override { SetNormalizedValue(fraction); }
    Handle<Node> Rail() const override;

private:
    void Changed(float before);
    void Show();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace r47
