/*
 * Shows that a claim lasts as long as the Hold handed out by Begin, and that a second Begin
 * meanwhile gets nothing.
 */
#include "game/common/claim_guard.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(ClaimGuard, ASecondClaimWhileTheFirstIsUnderWayClaimsNothingAndOneAfterItDoes) {
    ClaimGuard guard;
    {
        std::optional<ClaimGuard::Hold> first = guard.Begin();
        ASSERT_TRUE(first);
        EXPECT_TRUE(guard.IsClaiming());
        EXPECT_FALSE(guard.Begin()) << "a second tap while the request is out";
        const ClaimGuard::Hold moved = std::move(*first);
        // Destroying the moved-from hold must not end the claim, which now belongs to moved.
        first.reset();
        EXPECT_TRUE(guard.IsClaiming()) << "a hold moved on still holds";
    }
    EXPECT_FALSE(guard.IsClaiming());
    EXPECT_TRUE(guard.Begin()) << "the next tap, once the request has answered";
}

TEST(ClaimGuard, ARequestThatFailsEndsItsClaim) {
    ClaimGuard guard;
    const auto claim = [&] {
        const std::optional<ClaimGuard::Hold> hold = guard.Begin();
        // Unwinding destroys the hold, which frees the guard.
        throw Error("the request failed");
    };
    EXPECT_THROW(claim(), Error);
    EXPECT_FALSE(guard.IsClaiming());
}

}  // namespace
}  // namespace r47
