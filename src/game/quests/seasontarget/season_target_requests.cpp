/*
 * Turns each season target action into one server request and returns the reply to the caller. All
 * of them ask for null on failure, so callers must check the reply before reading it. The panel
 * and week queries go through AskWithTip, which also tells the player; the claims, the purchase
 * and the sign-in go through Ask, which stays silent. No state is kept between calls.
 */
#include "game/quests/seasontarget/season_target_requests.h"

#include "app/language_manager.h"
#include "net/server_connector.h"
#include "texts/items.h"
#include "ui/utils/tips.h"

namespace r47::SeasonTarget {
namespace {

// Payment of the purchase: with gold, or otherwise.
constexpr int PaidWithGold = 1;
constexpr int PaidOtherwise = 2;

template <class Reply>
Task<Ref<Reply>> AskWithTip(AnyMessage message) {
    const Ref<Reply> reply = co_await Request<Reply>(std::move(message), OnFailure::GiveNull);
    // The tip does not replace the null, which is still returned below.
    if (!reply) {
        UIUtils::SimpleTips(Localized(Texts::PanelUnavailable));
    }
    co_return reply;
}

Task<Ref<wire::SC_OperState>> Ask(AnyMessage message) {
    return Request<wire::SC_OperState>(std::move(message), OnFailure::GiveNull);
}

}  // namespace

Task<Ref<wire::SC_SeasonTargetPanel>> GetMilityPanelMes() {
    return AskWithTip<wire::SC_SeasonTargetPanel>(wire::CS_SeasonTargetPanel{});
}

Task<Ref<wire::SC_SeasonTaskActivityInfo>> GetMilityWeekMes() {
    return AskWithTip<wire::SC_SeasonTaskActivityInfo>(wire::CS_SeasonTargetInfo{});
}

Task<Ref<wire::SC_OperState>> GetMilityTaskReward(std::int64_t id, int week, int taskId) {
    return Ask(wire::CS_SeasonTargetReward{.id = id, .week = week, .taskId = taskId});
}

Task<Ref<wire::SC_OperState>> GetLevelReward(int level) {
    return Ask(wire::CS_GetSeasonTarget{.level = level});
}

Task<Ref<wire::SC_OperState>> BuySeasonTarget(bool useGold) {
    // The choice travels as a number: true sends type 1, false sends type 2.
    return Ask(wire::CS_BuySeasonTarget{.type = useGold ? PaidWithGold : PaidOtherwise});
}

Task<Ref<wire::SC_OperState>> GetWeekReward(int week) {
    return Ask(wire::CS_GetSeasonTargetWeek{.week = week});
}

Task<Ref<wire::SC_OperState>> SeasonTargetSign(int) { return Ask(wire::CS_SeasonTargetSign{}); }

Task<Ref<wire::SC_SeasontargetRedPoint>> GetSeasonTargetRedPoint() {
    // Sent directly rather than through AskWithTip, so a failed red point query shows the player
    // no message.
    return Request<wire::SC_SeasontargetRedPoint>(wire::CS_SeasontargetRedPoint{},
                                                  OnFailure::GiveNull);
}

}  // namespace r47::SeasonTarget
