/*
 * Checks the easing forms and the curves read from text, by value at chosen times and by the
 * errors for malformed text.
 */
#include "engine/animation/curve.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(Ease, EveryFormRunsFromZeroToOneWithoutAJump) {
    for (const EnumInfo::Entry& entry : TypeRegistry::FindEnum(typeid(Ease))->entries) {
        const auto ease = static_cast<Ease>(entry.value);
        for (int i = 0; i < 1000; ++i) {
            // Neighbouring inputs lie 0.001 apart, so a change of up to 0.05 passes even a steep
            // form.
            ASSERT_NEAR(Eased(ease, i / 1000.0F), Eased(ease, (i + 1) / 1000.0F), 0.05F)
                << entry.name << " at " << i;
        }
    }
}

TEST(Curve, ReadsEachTextForm) {
    const struct {
        const char* text;
        float time;
        float value;
    } cases[] = {
        {"", 0.5F, 0},
        {"2", 9, 2},
        {"InCubic", 0.5F, 0.125F},
        {"OutQuad", 0.5F, 0.75F},
        {"OutBack", 0.5F, 1.0877F},
        {"OutBounce", 0.5F, 0.765625F},
        {"linear 0 0, 2 4, 3 0", 2.25F, 3},
        {"linear 1 5, 0 3", -1, 3},
        {"linear 0 0, 1 0, 1 7", 1, 7},
        {"0 0, 1 1", 0.25F, 0.15625F},
        {"0 0, 0.1 1, 1 1", 0.5F, 1},
        {"0 0 0 0, 2 4 4 0", 1, 1},
    };
    // Linear keys 2 4 and 3 0 give 4 - 0.25 * 4 = 3 at 2.25; without "linear", 0 0 and 1 1 give
    // 3t² - 2t³ = 0.15625 at 0.25.
    for (const auto& [text, time, value] : cases) {
        EXPECT_NEAR(TextForm<Curve>::Parse(text).Evaluate(time), value, 1e-4F) << text;
    }
    for (const char* text : {"0 0, 1", "Sideways", "0 0, 1 1 0 0"}) {
        EXPECT_THROW(TextForm<Curve>::Parse(text), FormatError) << text;
    }
}

}  // namespace
}  // namespace r47
