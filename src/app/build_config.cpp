/*
 * Parses the built-in JSON into a new BuildConfig on each call and lays the stored command-line
 * overrides over it. The overrides live in app state, not in a config, so an Override reaches the
 * loads that follow it and leaves configs already handed out as they were.
 */
#include "app/build_config.h"

#include "app/setting_overrides.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json_records.h"
#include "engine/templates/field_path.h"

namespace r47 {
namespace {

struct BuildOverrides {
    SettingOverrides values;
};

}  // namespace

R47_RECORD(BuildConfig,
           Fields(BundleVersion, VersionFlowConfig, DevelopmentUpdateUrl, PlatformSource,
                  EditorOutputFolder, Sdk, PackageName, DefineList, IsAheadOfTime, LanguageType));

Ref<BuildConfig> BuildConfig::LoadCurrentBuildConfig() {
    const auto file = Resources::Load<TextAsset>("BuildConfig");
    if (!file) {
        throw AssetError("the built-in resource BuildConfig is missing");
    }
    const Ref<BuildConfig> config = Share(FromJson<BuildConfig>(Json::Parse(file->bytes)));
    ApplyOverrides(*config.GetObject(), AppState<BuildOverrides>().values);
    return config;
}

bool BuildConfig::Override(std::string path, std::string value) {
    // The path is tried on a throwaway default config, so one that matches no field is refused
    // before it can reach the stored overrides.
    if (!FirstField(*New<BuildConfig>().GetObject(), path)) {
        return false;
    }
    AppState<BuildOverrides>().values.Set(path, std::move(value));
    return true;
}

std::string BuildConfig::ToString() const {
    return Format("{0} {1} ({2}) aot:{3} language:{4}", PackageName, VersionFlowConfig, DefineStr(),
                  IsAheadOfTime, LanguageType);
}

}  // namespace r47
