// The season target's requests. Its window and everything that reads the answers come with the
// downloaded scripts; the client only sends and hands the answers back, null when none came.
#pragma once

#include "net/wire/common.h"
#include "net/wire/quests.h"

namespace r47::SeasonTarget {

// These two say so in a tip when no answer comes.
Task<Ref<wire::SC_SeasonTargetPanel>> GetMilityPanelMes();
Task<Ref<wire::SC_SeasonTaskActivityInfo>> GetMilityWeekMes();
// The answers' states are the callers' to read.
Task<Ref<wire::SC_OperState>> GetMilityTaskReward(std::int64_t id, int week, int taskId);
Task<Ref<wire::SC_OperState>> GetLevelReward(int level);
Task<Ref<wire::SC_OperState>> BuySeasonTarget(bool useGold);
Task<Ref<wire::SC_OperState>> GetWeekReward(int week);
// The week is not sent: the server's sign-in has no field.
Task<Ref<wire::SC_OperState>> SeasonTargetSign(int week);
Task<Ref<wire::SC_SeasontargetRedPoint>> GetSeasonTargetRedPoint();

}  // namespace r47::SeasonTarget
