/*
 * Checks that the config tables load from the ConfigBytes container and fail by name when an item
 * is missing, then bakes the sample tables and looks up a colour for seven grades.
 */
#include "config/config_init_runtime.h"

#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_config_bytes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "tests/support/bundles/test_content.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(ConfigInitRuntimeTest, TheTablesComeFromTheContainerWhichMustHaveEveryItem) {
    // The explicit length keeps the zero byte, which would otherwise end the string. In protobuf
    // these two bytes are field 1 with length 0: one row with no fields set, hence the count of 1
    // below.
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
    // The last item added is the one the error must name, so this relies on the order of
    // EnumNames().
    content.containers["ConfigBytes"].Items.RemoveLast();
    content.Install();
    EXPECT_THAT([] { TabtoyLoader::Load(); }, Fails("ConfigBytes_ugly not found in ConfigBytes"));
    TestLog::ExpectError("数据文件和包装类不匹配");
}

TEST(ConfigInitRuntimeTest, TheSampleTablesBake) {
    AssetBundleManager::LoadManifest();
    ConfigInitRuntime::Install();
    TabtoyLoaderExtension::Bake();
    const ConfigFacade& tables = TabtoyLoader::Config();
    EXPECT_EQ(List({tables.GlobalConfig.Count(), tables.HeroesWarConf.Count(),
                    tables.DiceTurnTableConfig.Count(), tables.RecallPlayerConf.Count()}),
              List({1, 1, 1, 1}));
    for (const int grade : {1, 3, 5, 7, 9, 11, 13}) {
        EXPECT_NO_THROW(ColorUtils::GetColorByQuality(grade)) << grade;
    }
}

}  // namespace
}  // namespace r47
