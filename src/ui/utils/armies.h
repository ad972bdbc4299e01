// The camps of the four arms, an army's size in words, and estimates of what a monster can field.
#pragma once

#include <array>

#include "base/base.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"

namespace r47::UIUtils {

// The building types of the camps.
constexpr std::array<int, 4> SoldCampId_New = {10021, 10022, 10023, 10024};

int GetSoldierTypeByLandId(int landId);
int GetLandIdBySoldierType(int soldierType);
int GetBuildTypeByArmType(int armType);

std::string GetSoldierCountDecs(int count);
// CheckArmy, which needs the player's heroes and soldiers, is in game/army/army_check.h.
// ShowEffectChange and OpenTeamBuffWindow stand beside EffectChangeAnimation, which they feed.

// With `max` the most that the tables allow, and otherwise the least.
int GetMonsterTeamPower(int monsterId, bool max);
int GetTeamPower(int teamId, int able, bool max);
int GetSoldPower(const Ref<ArmyHeroTypeDefine>& hero, int heroAble, bool max);
int GetSoldPowerOne(const List<int>& soldIds, bool max);
int GetHeroPower(const Ref<ArmyHeroTypeDefine>& hero, int heroAble);
// An attribute with its value, and with its rate in ten-thousandths.
float GetHeroPowerOne(IntPair able, std::optional<IntPair> pram);

}  // namespace r47::UIUtils
