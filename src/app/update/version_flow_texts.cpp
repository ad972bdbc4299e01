/*
 * Turns a text's enumerator and arguments into the string that an update shows. Each public
 * translator gives Translate a lambda that uses the enumerator's number as an index into its own
 * table and fetches the localized pattern there; Translate then fills in the arguments. A new
 * enumerator therefore needs its entry at the same position in the tables.
 */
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

// The texts of a flow that is given no translator; it has none for the last two.
constexpr std::array DefaultTextIds = {
    Texts::VersionDefaultFetching,       Texts::VersionDefaultFileProblem,
    Texts::VersionDefaultOutOfDate,      Texts::VersionDefaultFailed,
    Texts::VersionDefaultFetchingPatch,  Texts::VersionDefaultParsingPatch,
    Texts::VersionDefaultPatchProblem,   Texts::VersionDefaultWritingPatch,
    Texts::VersionDefaultNeedDownload,   Texts::VersionDefaultDownloading,
    Texts::VersionDefaultDownloadFailed,
};

// The pattern is looked up through a function so that this happens inside the try: a standard
// exception from the lookup or the formatting ends here and does not break off the update.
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
    // FirstDownloadKorean is 11, but this table ends at index 10, so at() throws and the result is
    // empty.
    return Translate("DefaultTranslate", text, args,
                     [](int index) { return Localized(DefaultTextIds.at(index)); });
}

}  // namespace r47
