/*
 * Builds the table of update configurations and looks one up by its key. Edition fills in a whole
 * configuration, and OnAndroid and OnIos then replace one store page each in a copy, so that
 * related editions can share a base. AllConfigs makes the table anew on each call, and Create
 * calls it for each lookup.
 */
#include "app/update/editions.h"

#include "app/build_config.h"

namespace r47 {
namespace {

using Config = VersionFlowConfig;
using enum VersionFlowUploaderType;

// Placeholders, all of them: a real release puts its own addresses here.
constexpr const char* MainEndpoint = "https://update.r47.example";
constexpr const char* KoreanEndpoint = "https://update-kr.r47.example";
constexpr const char* VietnameseEndpoint = "https://update-vn.r47.example";
constexpr const char* ThaiEndpoint = "https://update-th.r47.example";
constexpr const char* DownloadPage = "https://www.r47.example/download";

std::string StorePage(std::string_view store) {
    return Format("https://www.r47.example/stores/{0}", store);
}

// Version and resource files come from the same endpoint, and both store pages start as the common
// download page. The uploader file is given without folder or extension: "external" becomes
// "../../external.json".
Config Edition(const std::string& name, const std::string& endpoint,
               VersionFlowUploaderType uploader, std::string_view uploaderFile) {
    return {.ConfigName = name,
            .VersionUrlPrefix = endpoint,
            .ResourceUrlPrefix = endpoint,
            .AndroidPublishWebsite = DownloadPage,
            .IosPublishWebsite = DownloadPage,
            .UploaderType = uploader,
            .UploaderConfigFilePath = Format("../../{0}.json", uploaderFile)};
}

// These editions differ in their ConfigName alone, and so in their folder on the shared server.
Config External(const std::string& name) { return Edition(name, MainEndpoint, AliCdn, "external"); }

// The parameter is a copy, so the configuration passed in stays as it was and can serve as the
// base of several editions.
Config OnAndroid(Config config, std::string_view store) {
    config.AndroidPublishWebsite = StorePage(store);
    return config;
}

Config OnIos(Config config, std::string_view store) {
    config.IosPublishWebsite = StorePage(store);
    return config;
}

}  // namespace

Dict<std::string, VersionFlowConfig> CustomVersionFlowFactory::AllConfigs() {
    // The internal edition has its server from the build configuration, which is therefore loaded
    // for a lookup of any other edition too.
    const std::string development = BuildConfig::LoadCurrentBuildConfig()->DevelopmentUpdateUrl;
    const Config koreanServers = Edition("korean50", KoreanEndpoint, Ftp, "korean_internal");
    // The editions derived from this one replace only the Android page and so keep the "kr/apple"
    // page set here.
    const Config korean = OnIos(OnAndroid(koreanServers, "kr/community"), "kr/apple");
    // Used as it stands, this keeps the common download page for both stores; the entries with a
    // store of their own change one of the two.
    const Config vietNam = Edition("VietNamese_10.4", VietnameseEndpoint, Ftp, "vietnam_internal");
    // "aisa" is how the builds spell it.
    return {
        {"internal", Edition("internal", development, SFtp, "internal")},
        {"firebase", External("firebase10")},
        {"firebasetest", External("FirebaseTest")},
        {"external", External("external2")},
        {"copyright", External("copyright2")},
        {"release", External("release")},
        {"demo", External("demo")},
        {"another", External("another")},
        {"korean", korean},
        {"koreangoogle", OnAndroid(korean, "kr/google")},
        {"koreanone", OnAndroid(korean, "kr/one")},
        {"koreanwechat", korean},
        {"china", External("China1")},
        {"vietnam", vietNam},
        {"asia", External("Asia1")},
        {"thailand", Edition("Thailand", ThaiEndpoint, AliCdn, "thailand_internal")},
        {"vietnam_ios", OnIos(vietNam, "vn/apple")},
        {"vietnam_android", OnAndroid(vietNam, "vn/google")},
        {"vietnam_aisa_ios", OnIos(vietNam, "sg/apple")},
        {"vietnam_aisa_android", OnAndroid(vietNam, "sg/google")},
        {"vietnam_aisa_huawei", OnAndroid(vietNam, "sg/huawei")},
        {"vietnam_aisa_xiaomi", vietNam},
        {"vietnam_aisa_vivo", vietNam},
    };
}

// The name is a key of the table, not a ConfigName: "firebase" finds the edition whose folder is
// "firebase10", while "firebase10" is itself no key.
VersionFlowConfig CustomVersionFlowFactory::Create(std::string_view name) {
    const Dict<std::string, Config> configs = AllConfigs();
    if (!configs.ContainsKey(name)) {
        throw KeyError(Format("VersionFlowConfigFactory::Create {0} not found", name));
    }
    return configs[name];
}

}  // namespace r47
