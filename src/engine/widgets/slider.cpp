/*
 * Keeps a number within a range and shows it by anchoring a handle and a fill, or by the fill
 * amount of a filled image. Every setter takes the value before and after its change through
 * Changed, which redraws once the slider is awake and raises the event only if the effective value
 * differs. Drags come in from Track as a fraction.
 */
#include "engine/widgets/slider.h"

#include "engine/canvas/image.h"

namespace r47 {

R47_COMPONENT(Slider, Track, Optional(fill), Fields(onValueChanged),
              Properties(MinValue, MaxValue, WholeNumbers, Value));

// The upper bound is applied first, so the minimum wins if the two are crossed. Rounding comes
// last and takes halves to the even number: 2.5 gives 2 and 3.5 gives 4.
float Slider::Value() const {
    const float value = std::max(std::min(value_, max_), min_);
    return wholeNumbers_ ? static_cast<float>(RoundHalfEven(value)) : value;
}

void Slider::SetValue(float value) {
    const float before = Value();
    value_ = std::isnan(value) ? min_ : value;
    Changed(before);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::isnan(value) ? min_ : value;
    // The new value is already stored, so before and after are equal and no event is raised.
    Changed(Value());
}

// Moving an end can move the value too: with 2 in a range from 0 to 10, a minimum of 4 makes it 4
// and raises the event.
void Slider::SetMinValue(float min) {
    const float before = Value();
    min_ = min;
    Changed(before);
}

void Slider::SetMaxValue(float max) {
    const float before = Value();
    max_ = max;
    Changed(before);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    const float before = Value();
    wholeNumbers_ = wholeNumbers;
    Changed(before);
}

float Slider::NormalizedValue() const { return InverseLerp(min_, max_, Value()); }

void Slider::SetNormalizedValue(float fraction) { SetValue(Lerp(min_, max_, fraction)); }

void Slider::OnEnable() {
    Track::OnEnable();
    Changed(Value());
}

// Without a handle, the fill's parent is what a drag is measured along.
Handle<Node> Slider::Rail() const { return fill && !handle ? fill->Parent() : Track::Rail(); }

void Slider::Changed(float before) {
    // Until it wakes the value is kept as it came, since a template may give the range after it.
    if (IsAwake()) {
        value_ = Value();
        Show();
    }
    if (Value() != before) {
        onValueChanged.Invoke(Value());
    }
}

void Slider::Show() {
    const float fraction = NormalizedValue();
    if (handle) {
        Span(*handle, fraction, fraction);
    }
    if (!fill) {
        return;
    }
    const Handle<Image> image = fill->GetComponent<Image>();
    if (image && image->Type() == ImageType::Filled) {
        image->SetFillAmount(fraction);
    } else {
        Span(*fill, 0, fraction);
    }
}

}  // namespace r47
