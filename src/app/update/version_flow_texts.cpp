#include "app/update/version_flow_texts.h"

#include "app/language_manager.h"
#include "core/debug_utils.h"
#include "texts/app.h"

namespace r47 {
namespace {

// Both are in the order of the enumeration.
constexpr std::array TextIds = {
    Texts::FetchingVersion,   Texts::VersionFileProblem,  Texts::VersionOutOfDate,
    Texts::VersionFailed,     Texts::FetchingPatch,       Texts::ParsingPatch,
    Texts::PatchFileProblem,  Texts::WritingPatchInfo,    Texts::NeedToDownloadTip,
    Texts::DownloadingFile,   Texts::DownloadFailedRetry, Texts::FirstDownloadKorean,
    Texts::DownloadingKorean,
};

constexpr std::array DefaultTexts = {
    "正在获取新版本信息...",  "version文件有问题 {0} {1}",      "版本错误，请下载{0}",
    "版本更新失败!",          "正在拉取补丁信息 {0}",           "正在解析补丁信息 ...",
    "补丁文件有问题 {0} {1}", "正在写入补丁信息 ...",           "需要下载{0}补丁",
    "正在下载 {0} {1}",       "下载补丁失败!，是否重试?\n{0}!",
};

std::string Translate(std::string_view translator, VersionFlowTextEnum text,
                      const List<std::string>& args, FunctionRef<std::string(int)> patternAt) {
    try {
        return FormatAll(patternAt(static_cast<int>(text)),
                         std::vector<std::string>(args.begin(), args.end()));
    } catch (const std::exception& error) {
        Log::Error("VersionFlow {0}:: {1} {2} translate failed!\n{3}", translator, text,
                   DebugUtils::ToDebuggingStr(args), error.what());
        return "";
    }
}

}  // namespace

std::string VersionFlowCustomTranslator(VersionFlowTextEnum text, const List<std::string>& args) {
    return Translate("CustomTranslate", text, args,
                     [](int index) { return Localized(TextIds.at(index)); });
}

std::string VersionFlowDefaultTranslator(VersionFlowTextEnum text, const List<std::string>& args) {
    return Translate("DefaultTranslate", text, args,
                     [](int index) -> std::string { return DefaultTexts.at(index); });
}

}  // namespace r47
