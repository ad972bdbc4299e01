// The bloom of the battle's camera, tuned while it shows: five sliders, each with its value, and a
// switch to the star style. The effect reads its profile every frame, so a change shows at once.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class BloomEffectProfile;
class Label;
class Slider;
class Toggle;

class BloomDebugWindow : public WindowBase {
public:
    Handle<Slider> BloomSize;
    Handle<Slider> BloomMax;
    Handle<Slider> BloomQ;
    Handle<Slider> InterNum;
    Handle<Slider> DownSimplNum;
    Handle<Label> BloomSizeTest;
    Handle<Label> BloomMaxTest;
    Handle<Label> BloomQTest;
    Handle<Label> InterNumTest;
    Handle<Label> DownSimplNumTest;
    Handle<Toggle> IsSizeStar;
    Ref<BloomEffectProfile> Profile;

    // Binds the controls to the profile: each slider takes the profile's value and writes back what
    // the player sets. Showing again binds nothing twice.
    void Show();
    void OnClose() { FinishWindow(); }

private:
    bool bound_ = false;
};

}  // namespace r47
