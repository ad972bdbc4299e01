/*
 * Answers each key with its stored string, filling in the key's own text on first use.
 */
#include "core/string_p.h"

#include "core/language_lookup.h"

namespace r47 {
namespace {

constexpr int TestTextId = 10471;
constexpr int PooledTextId = 10472;

}  // namespace

StringP::StringP() {
    map_.Add("test", Share(LanguageLookup::ToLanguage(TestTextId)));
    Get(LanguageLookup::ToLanguage(PooledTextId));
}

const std::string& StringP::Get(std::string_view key) {
    Ref<std::string>& text = map_.GetOrAdd(key);
    // Empty for a new key; "test" was filled beforehand with a looked-up text.
    if (!text) {
        text = New<std::string>(key);
    }
    return *text;
}

}  // namespace r47
