// The texts that an update shows. One that cannot be made is logged and comes out empty.
#pragma once

#include "base/base.h"

namespace r47 {

enum class VersionFlowTextEnum {
    FetchingVersion,
    VersionFileProblem,
    VersionOutOfDate,
    VersionFailed,
    FetchingPatch,
    ParsingPatch,
    PatchFileProblem,
    WritingPatchInfo,
    NeedToDownloadTip,
    Downloading,
    DownloadFailedRetry,
    FirstDownloadKorean,
    DownloadingKorean,
};

using VersionFlowTranslator = std::string (*)(VersionFlowTextEnum, const List<std::string>& args);

// From the language file.
std::string VersionFlowCustomTranslator(VersionFlowTextEnum text, const List<std::string>& args);
// In Chinese, and without any asset.
std::string VersionFlowDefaultTranslator(VersionFlowTextEnum text, const List<std::string>& args);

}  // namespace r47
