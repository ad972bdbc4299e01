#include "sandbox/features/common/wording.h"

#include "engine/assets/bundle_file.h"
#include "engine/host/files.h"
#include "net/codec.h"
#include "net/wire/app.h"

namespace r47::sandbox {
namespace {

// Where the client keeps its language file, and the row of a text in English.
constexpr std::string_view LanguageBundle = "AssetBundles/languagebytes.bundle";
constexpr std::string_view LanguageFile = "Assets/Etc/language.bytes";
constexpr int English = EnglishTexts;

using Rows = Dict<int, Ref<wire::LanguageInfo>>;

// The file's rows, read once from each content folder; a folder without a readable file gives
// none.
struct Texts {
    std::optional<std::filesystem::path> content;
    std::filesystem::path read;
    std::shared_ptr<const Rows> rows;
};

// Never destroyed: its rows may outlive the objects' own bookkeeping at the program's end.
Texts& Shared() {
    static Texts& texts = *new Texts;
    return texts;
}

std::shared_ptr<const Rows> RowsOf(const std::filesystem::path& content) {
    auto rows = std::make_shared<Rows>();
    try {
        const BundleFile bundle(content / LanguageBundle);
        if (bundle.Has(LanguageFile)) {
            const Ref<wire::LanguageTable> table =
                Decode<wire::LanguageTable>(bundle.Read(LanguageFile));
            for (const Ref<wire::LanguageInfo>& row : table->infos) {
                rows->Set(row->id, row);
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("The stand-in reads no texts from {0}: {1}", content.string(), error.what());
    }
    return rows;
}

std::shared_ptr<const Rows> Current() {
    Texts& texts = Shared();
    const std::filesystem::path content = texts.content.value_or(Folders::Content());
    if (!texts.rows || texts.read != content) {
        texts.rows = RowsOf(content);
        texts.read = content;
    }
    return texts.rows;
}

}  // namespace

void ReadTextsFrom(std::filesystem::path content) {
    Texts& texts = Shared();
    texts.content = std::move(content);
    texts.rows.reset();
}

std::string Wording(Session& session, int textId) {
    return Wording(session.account ? session.account->language : English, textId);
}

std::string Wording(int language, int textId) {
    const Ref<wire::LanguageInfo> row = Current()->GetOr(textId);
    if (!row) {
        return "";
    }
    const std::string* text =
        language >= 0 && language < row->content.Count() ? &row->content[language] : nullptr;
    return text && !text->empty()           ? *text
           : row->content.Count() > English ? row->content[English]
                                            : "";
}

}  // namespace r47::sandbox
