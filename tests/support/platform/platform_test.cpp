#include "tests/support/platform/platform_test.h"

#include "app/app_settings.h"

namespace r47 {

PlatformTest::PlatformTest() {
    Stage::Attach(servers->game);
    for (const auto& [path, value] : servers->ClientSettings()) {
        AppSettings::Override(path, value);
    }
    AppSettings::Init();
}

bool PlatformTest::Logged(std::string_view part) {
    return TestLog::Has(LogLevel::Info, part) || TestLog::Has(LogLevel::Warning, part) ||
           TestLog::Has(LogLevel::Error, part);
}

}  // namespace r47
