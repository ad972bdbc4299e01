/*
 * Turns text ids into strings in the player's language, and gives pictures and sounds their names
 * per language. A lookup goes through Languages(), which loads the table on first use, and then
 * takes the entry of the row that the language's enum value numbers. Init keeps the last parse
 * beside the table, so that loading an unchanged file again reuses its rows. The current language
 * is not stored here but asked of a callback set from outside, and ServeTemplates hands the
 * lookups on to the templates and the lower layers.
 */
#include "app/language_manager.h"

#include "bundles/asset_bundle_manager.h"
#include "core/language_lookup.h"
#include "engine/assets/text_asset.h"
#include "engine/templates/template.h"
#include "net/codec.h"
#include "net/wire/app.h"

namespace r47 {
namespace {

using Rows = Dict<int, Ref<wire::LanguageInfo>>;

// A file parsed before, by its size and the hash of its bytes, and by its bundle's stamp where
// the bundle gave one, which tells the same file without reading it.
struct Parsed {
    std::size_t size = 0;
    std::size_t hash = 0;
    std::optional<std::pair<std::uint32_t, std::uint64_t>> stamp;
    std::shared_ptr<const Rows> rows;
};

struct Localization {
    std::shared_ptr<const Rows> table;
    // Start-up loads the file three times, and before an update it is the same file each time;
    // nothing changes a row once parsed.
    Parsed parsed;
    Callback<LanguageType()> source;
    Event<> onChange;
    bool debugMod = false;
};

Localization& State() { return AppState<Localization>(); }

// The reference holds only while the table or the kept parse owns these rows. A later Init that
// parses a changed file can free them, so callers use it within one expression.
const Rows& Languages() {
    if (!State().table) {
        LanguageManager::Init();
    }
    return *State().table;
}

}  // namespace

R47_ENUM(LanguageType, Ch, En, Zh, Jp, Ko, Vn, Tha, Idn);

void LanguageManager::Init() {
    Parsed& parsed = State().parsed;
    const auto stamp = AssetBundleManager::StampOfAssetInAssetBundle(Path, BundleName, true);
    // The stamp must be present: two absent ones would compare equal and pass an unknown file off
    // as the one parsed before.
    if (parsed.rows && stamp && parsed.stamp == stamp) {
        State().table = parsed.rows;
        return;
    }
    const auto file = AssetBundleManager::LoadAssetInAssetBundle<TextAsset>(Path, BundleName, true);
    if (!file) {
        // A bundle of another kind in its place opens, but without the texts.
        throw AssetError(Format("the bundle {0}{1} is damaged: it lacks {2}", BundleName,
                                AssetBundleManager::AssetBundleFileExtension, Path));
    }
    const std::string_view bytes = file->bytes;
    const std::size_t hash = std::hash<std::string_view>()(bytes);
    // Without a matching stamp the bytes decide: the same size and hash keep the old rows, and
    // only a difference costs a decode.
    if (!parsed.rows || parsed.size != bytes.size() || parsed.hash != hash) {
        const auto table = Decode<wire::LanguageTable>(bytes);
        // Filled aside and stored once whole, so that a decode that throws leaves the earlier
        // parse untouched.
        auto rows = std::make_shared<Rows>();
        for (const Ref<wire::LanguageInfo>& row : table->infos) {
            rows->Add(row->id, row);
        }
        parsed = {bytes.size(), hash, stamp, std::move(rows)};
    }
    // Also noted when the rows were reused: a new bundle with the same bytes then lets the next
    // Init return before it reads the file.
    parsed.stamp = stamp;
    State().table = parsed.rows;
}

void LanguageManager::Reload() {
    // Dropped first, so that if Init throws, the next lookup tries to load again instead of
    // serving the old texts.
    State().table.reset();
    Init();
    ServeTemplates();
}

void LanguageManager::ServeTemplates() {
    // The default language is worked out at each call, so this lookup follows a change of language
    // without being set again.
    LanguageLookup::Set([](int id) { return ToLanguage(id); });
    Templates::SetTextLookup(
        [](int id) { return HasText(id) ? std::optional(ToLanguage(id)) : std::nullopt; });
}

void LanguageManager::SetLanguageSource(Callback<LanguageType()> source) {
    State().source = std::move(source);
}

LanguageType LanguageManager::CurLanguageType() {
    return State().source ? State().source() : LanguageType::En;
}

void LanguageManager::SetCurLanguageType(LanguageType) {
    ServeTemplates();
    State().onChange.Invoke();
}

Event<>& LanguageManager::OnLanguageTypeChange() { return State().onChange; }

bool& LanguageManager::debugMod() { return State().debugMod; }

bool LanguageManager::HasText(int id) { return Languages().ContainsKey(id); }

std::string LanguageManager::ToLanguage(int id, LanguageType type) {
    const Ref<wire::LanguageInfo> row = Languages().GetOr(id);
    if (!row) {
        Log::Error("languageId {0} not found!", id);
        return debugMod() ? Format("<color=#00ff00>{0}</color>", id) : "";
    }
    // Jp is 3, for example, and reads content[3]. The row held above keeps this reference valid.
    const std::string& text = row->content[static_cast<int>(type)];
    return debugMod() ? Format("<color=#ff0000><size=12>{0}</size></color>{1}", id, text) : text;
}

std::string LanguageManager::ToLanguageData(int id) {
    const Ref<wire::LanguageInfo> row = Languages().GetOr(id);
    if (!row) {
        Log::Error("languageId {0} not found!", id);
        return "";
    }
    return row->content[static_cast<int>(CurLanguageType())];
}

std::optional<std::string> LanguageManager::TryToLanguage(int id) {
    try {
        // Asking HasText first keeps a missing id out of the error log; what a failed load throws
        // ends in the catch.
        return HasText(id) ? std::optional(ToLanguage(id)) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string LanguageManager::UnreadText(int id, const List<std::string>& arguments) {
    return arguments.IsEmpty() ? Format("text {0}", id)
                               : Format("text {0}: {1}", id, Join(", ", arguments));
}

std::string LanguageManager::ToLanguageAssetName(std::string_view name, bool isSound,
                                                 LanguageType type) {
    constexpr std::size_t SuffixLength = 3;
    // The size is tested first because for a name of two characters 2 - 3 wraps round to npos,
    // which is also what find returns when there is no "__". For "title__1", find gives 5, which
    // is 8 - 3, and "title" is left.
    if (name.size() >= SuffixLength && name.find("__") == name.size() - SuffixLength) {
        name.remove_suffix(SuffixLength);
    }
    if (CurLanguageType() == LanguageType::Ch) {
        return std::string(name);
    }
    return std::string(name) +
           (isSound ? GetLanguageSoundNameSuffix(type) : GetLanguageAssetNameSuffix(type));
}

std::string LanguageManager::GetLanguageAssetNameSuffix(LanguageType type) {
    return type == LanguageType::Ch ? "" : Format("__{0:D}", type);
}

std::string LanguageManager::GetLanguageSoundNameSuffix(LanguageType type) {
    const bool chineseVoices = type == LanguageType::Ch || type == LanguageType::Zh;
    return chineseVoices ? "" : Format("__{0:D}", CurLanguageType());
}

}  // namespace r47
