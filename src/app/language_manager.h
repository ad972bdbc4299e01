// Every text that the player sees is an id, looked up in the language file.
#pragma once

#include "base/base.h"

namespace r47 {

// Also each language's place in a row of the file.
enum class LanguageType { Ch, En, Zh, Jp, Ko, Vn, Tha, Idn };

namespace LanguageManager {

constexpr std::string_view Path = "Assets/Etc/language.bytes";
constexpr std::string_view BundleName = "languagebytes";

// Reads the file; the first lookup does so by itself. After a patch, Reload picks up the new one.
void Init();
void Reload();

// Lets templates resolve their "@id" texts, and the lower layers theirs. It reads nothing yet.
void ServeTemplates();

// The game settings say where the player's choice is kept; without them it is English.
void SetLanguageSource(Callback<LanguageType()> source);
LanguageType CurLanguageType();
// Only announces a change that the settings have made. Screens built afterwards follow it.
void SetCurLanguageType(LanguageType type);
Event<>& OnLanguageTypeChange();

// Shows each text with its id.
bool& debugMod();

bool HasText(int id);
// A missing id is logged, and gives an empty text.
std::string ToLanguage(int id, LanguageType type = CurLanguageType());
// A text that holds data to be read, such as a list of names in JSON, as the file has it: never
// with the id in front, which would spoil it. A missing id is logged, and gives an empty text.
std::string ToLanguageData(int id);
// As ToLanguage, but nothing where no language's texts can be read (before the bundles are loaded,
// or with a damaged language file) or the file has no such text; it never throws.
std::optional<std::string> TryToLanguage(int id);
// What a log line says of a text that cannot be read: its id and its arguments as they stand.
std::string UnreadText(int id, const List<std::string>& arguments);

// The variant of a picture, video or voice for a language: "title" becomes "title__1".
std::string ToLanguageAssetName(std::string_view name, bool isSound = false,
                                LanguageType type = CurLanguageType());
std::string GetLanguageAssetNameSuffix(LanguageType type);
std::string GetLanguageSoundNameSuffix(LanguageType type);

}  // namespace LanguageManager

// A text in the player's language, with its placeholders filled: `Localized(Texts::Level, 12)`.
template <class... Args>
std::string Localized(int id, const Args&... args) {
    const std::string text = LanguageManager::ToLanguage(id);
    return sizeof...(args) ? Format(text, args...) : text;
}

// A text for a log line, which must never throw: where the text cannot be read, is missing, or its
// placeholders do not fit the arguments (a damaged or mistranslated row), it gives the id and its
// arguments as they stand, so that the line still says what happened.
template <class... Args>
std::string LogText(int id, const Args&... args) {
    if (const std::optional<std::string> text = LanguageManager::TryToLanguage(id)) {
        try {
            return sizeof...(args) ? Format(*text, args...) : *text;
        } catch (const FormatError&) {
        }
    }
    return LanguageManager::UnreadText(id, {Format("{0}", args)...});
}

}  // namespace r47
