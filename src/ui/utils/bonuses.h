// How the player's buffs and buildings change an amount, and how bonuses are written.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"
#include "engine/math/math.h"

namespace r47::UIUtils {

// `type` is an additive type; without `add` the bonus is taken off.
int ToBuffValue(int oldValue, int type, bool add);
int ToBuffAndBuildBuffValue(int oldValue, int type, int landId, bool add);
// The bonuses are speeds, so they divide the time.
int ToTimeWithBuffAndBuild(int oldValue, int type, int landId);

// The bonus's name and its value.
std::string GetAdditiveDes(const Ref<AdditiveDefine>& define);
std::string GetAdditiveDes(const Ref<AdditiveDefine>& define, Color color);
// The value alone; throws for a row without a divisor.
std::string GetAdditiveValueDes(const Ref<AdditiveDefine>& define);

// A formation's "kind:percent", with the value in a hexadecimal colour.
std::string GetStringByEffect(std::string_view effect, std::string_view color);

}  // namespace r47::UIUtils
