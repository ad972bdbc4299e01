// The steps of a player's way that are reported through UIUtils::GameEvent.
#pragma once

#include "ui/utils/edition.h"

namespace r47::GameEventId {

constexpr const char* app_start = "app_start";
constexpr const char* app_login = "app_login";
constexpr const char* app_role = "app_role";
constexpr const char* recruit_10th = "recruit_10th";
constexpr const char* tutorial_start = "tutorial_start";
constexpr const char* tutorial_end = "tutorial_end";
constexpr const char* stage_01 = "stage_01";
constexpr const char* feature_open = "feature_open";
constexpr const char* mission_9th = "mission_9th";

}  // namespace r47::GameEventId
