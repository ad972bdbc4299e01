// What the client tells its peers about where it runs, and a way to quit that lets a tip be seen.
#pragma once

#include <filesystem>

#include "base/base.h"

namespace r47::ApplicationUtils {

// The servers know only phones, so every build passes for Android.
constexpr int Platform = 11;
constexpr std::string_view PlatformName = "Android";

// The folder of the files that ship with the client.
std::filesystem::path StreamingAssetsPath();

// After half a second.
Task<> Quit();

}  // namespace r47::ApplicationUtils
