// The season target: a first season level with its first week under way. Its window comes with
// the downloaded scripts, which the sample has not; these answers are for them.
#include "net/wire/common.h"
#include "net/wire/quests.h"
#include "sandbox/session.h"

namespace r47::sandbox {

R47_SANDBOX_ANSWER(CS_SeasonTargetPanel) {
    session.Push(wire::SC_SeasonTargetPanel{
        .level = 1,
        .exp = 40,
        .info = {Share(wire::SeasonTargetInfo{.level = 1})},
        .open = 1,
        .week = {Share(wire::SeasonTargetWeek{.week = 1, .total = 10, .cur = 4})},
        .version = 1,
        .weekId = 1,
        .endTime = NowMilliseconds() + 28LL * 86'400'000});
}

R47_SANDBOX_ANSWER(CS_SeasonTargetInfo) {
    session.Push(wire::SC_SeasonTaskActivityInfo{.version = 1});
}

R47_SANDBOX_ANSWER(CS_SeasontargetRedPoint) { session.Push(wire::SC_SeasontargetRedPoint{}); }

// Nothing of the season can be claimed or bought yet.
R47_SANDBOX_ANSWER(CS_SeasonTargetReward) { session.ReplyState(Refused); }
R47_SANDBOX_ANSWER(CS_GetSeasonTarget) { session.ReplyState(Refused); }
R47_SANDBOX_ANSWER(CS_BuySeasonTarget) { session.ReplyState(Refused); }
R47_SANDBOX_ANSWER(CS_GetSeasonTargetWeek) { session.ReplyState(Refused); }
R47_SANDBOX_ANSWER(CS_SeasonTargetSign) { session.ReplyState(Refused); }

}  // namespace r47::sandbox
