// What is fixed when the package is made. It is the built-in resource "BuildConfig", which no patch
// can replace.
#pragma once

#include "app/sdk_settings.h"

namespace r47 {

struct BuildConfig {
    // Read anew on each call; throws an AssetError when the build carries none.
    static Ref<BuildConfig> LoadCurrentBuildConfig();
    // From the command line; false, and without effect, when the path names none of its fields.
    static bool Override(std::string path, std::string value);

    std::string DefineStr() const { return Join(";", DefineList); }
    std::string ToString() const;

    // Four numbers: "1.2.0.0".
    std::string BundleVersion;
    // The edition's key in CustomVersionFlowFactory; empty for a build that never updates itself.
    std::string VersionFlowConfig;
    // The update server of the edition "internal", which differs from one network to the next.
    std::string DevelopmentUpdateUrl;
    // Sent with logins and platform requests.
    int PlatformSource = 0;
    // Where the editors that ship in the client write their files; relative to the data folder.
    // Empty in a player's build, whose editors then write nothing.
    std::string EditorOutputFolder;
    SdkSettings Sdk;

    // These only describe the build in the log.
    std::string PackageName;
    List<std::string> DefineList;
    bool IsAheadOfTime = true;
    int LanguageType = 0;
};

}  // namespace r47
