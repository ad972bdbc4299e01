// An edition is a region or store with update servers and store pages of its own.
#pragma once

#include "base/base.h"

namespace r47 {

enum class VersionFlowUploaderType { SFtp, TencentCos, AliCdn, Ftp };

struct VersionFlowConfig {
    // The edition's folder on the servers.
    std::string ConfigName;
    std::string VersionFileName = "version.txt";
    std::string PendingVersionFileName = "pending_version.txt";
    std::string VersionUrlPrefix;
    std::string ResourceUrlPrefix;
    std::string AndroidPublishWebsite;
    std::string IosPublishWebsite;
    // How the edition's patches reach its servers; for whoever publishes them.
    VersionFlowUploaderType UploaderType = VersionFlowUploaderType::AliCdn;
    std::string UploaderConfigFilePath;
};

namespace CustomVersionFlowFactory {

// By the key that a build configuration names.
Dict<std::string, VersionFlowConfig> AllConfigs();
// Throws a KeyError for any other name.
VersionFlowConfig Create(std::string_view name);

}  // namespace CustomVersionFlowFactory
}  // namespace r47
