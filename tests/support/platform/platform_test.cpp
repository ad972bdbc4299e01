/*
 * Attaches the stage to the sandbox's game server and overrides the client's settings with those
 * that the sandbox gives.
 */
#include "tests/support/platform/platform_test.h"

#include "app/app_settings.h"
#include "app/build_config.h"

namespace r47 {

PlatformTest::PlatformTest() {
    Stage::Attach(servers->game);
    for (const auto& [path, value] : servers->ClientSettings()) {
        // A path that BuildConfig does not take goes to AppSettings instead.
        if (!BuildConfig::Override(path, value)) {
            AppSettings::Override(path, value);
        }
    }
    AppSettings::Init();
}

bool PlatformTest::Logged(std::string_view part) {
    return TestLog::Has(LogLevel::Info, part) || TestLog::Has(LogLevel::Warning, part) ||
           TestLog::Has(LogLevel::Error, part);
}

}  // namespace r47
