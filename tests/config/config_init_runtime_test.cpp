#include "config/config_init_runtime.h"

#include "catalog/ac_config_bytes.h"
#include "config/tabtoy_loader.h"
#include "tests/support/bundles/test_content.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(ConfigInitRuntimeTest, TheTablesComeFromTheContainerWhichMustHaveEveryItem) {
    const std::string emptyRow("\x0A\x00", 2);
    ConfigInitRuntime::Install();
    TestContent content;
    for (const std::string& name : AC_ConfigBytes::EnumNames()) {
        content.Add("ConfigBytes", "tables", name + ".bytes", name == "Army" ? emptyRow : "");
    }
    content.Install();
    EXPECT_EQ(TabtoyLoader::Config().Army.Count(), 1);
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "ZeroPack(0),ConfigBytes_ugly(0)"));

    ResetAppState();
    ConfigInitRuntime::Install();
    content.containers["ConfigBytes"].Items.RemoveLast();
    content.Install();
    EXPECT_THAT([] { TabtoyLoader::Load(); }, Fails("ConfigBytes_ugly not found in ConfigBytes"));
    TestLog::ExpectError("数据文件和包装类不匹配");
}

}  // namespace
}  // namespace r47
