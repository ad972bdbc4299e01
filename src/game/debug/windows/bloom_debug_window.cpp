/*
 * Ties each slider of the window to one value of the bloom profile, in both directions. Show lists
 * the pairs as bindings, attaches the handlers the first time, and at every call sets the sliders
 * and labels from the profile. From then on a moved slider writes to the profile and renews its
 * label without passing through Show.
 */
#include "game/debug/windows/bloom_debug_window.h"

#include "core/components/bloom_bhv.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"

namespace r47 {
namespace {

// The slider's own value, as it stands: 2.7 shows as 2.7 where the profile keeps 2.
std::string Shown(float value) { return Format("{0}", value); }

}  // namespace

void BloomDebugWindow::Show() {
    if (!Profile) {
        throw Error("The bloom window has no profile to tune");
    }
    struct Binding {
        Handle<Slider> slider;
        Handle<Label> text;
        std::function<float()> read;
        std::function<void(float)> write;
    };
    // The write functions keep a reference to the profile itself, not to the window's field.
    BloomEffectProfile& profile = *Profile;
    const Binding bindings[] = {
        {BloomQ, BloomQTest, [&profile] { return profile.LightQ; },
         [&profile](float v) { profile.LightQ = v; }},
        {BloomSize, BloomSizeTest, [&profile] { return profile.BloomSize; },
         [&profile](float v) { profile.BloomSize = v; }},
        {BloomMax, BloomMaxTest, [&profile] { return profile.LightThreshold; },
         [&profile](float v) { profile.LightThreshold = v; }},
        {InterNum, InterNumTest, [&profile] { return static_cast<float>(profile.InterNum); },
         [&profile](float v) { profile.InterNum = static_cast<int>(v); }},
        {DownSimplNum, DownSimplNumTest,
         [&profile] { return static_cast<float>(profile.DownSampleNum); },
         [&profile](float v) { profile.DownSampleNum = static_cast<int>(v); }},
    };
    // Each handler holds this Ref, so the profile that its write function refers to outlives the
    // window's own hold on it.
    const Ref<BloomEffectProfile> held = Profile;
    for (const Binding& binding : bindings) {
        if (!bound_) {
            binding.slider->onValueChanged.Add(
                this, [held, write = binding.write, text = binding.text](float value) {
                    // For the two whole-number settings the write cuts off the fraction: 2.7 is
                    // stored as 2, and the next Show puts slider and label at 2.
                    write(value);
                    if (text) {
                        text->SetText(Shown(value));
                    }
                });
        }
        binding.slider->SetValue(binding.read());
        binding.text->SetText(Shown(binding.read()));
    }
    if (!bound_) {
        IsSizeStar->onValueChanged.Add(this, [held](bool on) {
            held->Style = on ? BloomBhv::Style::Star : BloomBhv::Style::Glow;
        });
    }
    // Set after both groups of handlers are attached; a second set would write every change twice.
    bound_ = true;
}

R47_COMPONENT(BloomDebugWindow, WindowBase,
              Fields(BloomSize, BloomMax, BloomQ, InterNum, DownSimplNum, BloomSizeTest,
                     BloomMaxTest, BloomQTest, InterNumTest, DownSimplNumTest, IsSizeStar, Profile),
              Methods(OnClose));

}  // namespace r47
