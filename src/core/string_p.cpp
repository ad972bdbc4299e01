#include "core/string_p.h"

namespace r47 {
namespace {

constexpr int TestTextId = 10471;
constexpr int PooledTextId = 10472;

struct LanguageLookup {
    StringP::Translate toLanguage;
};

}  // namespace

// TODO(language): pass LanguageManager's ToLanguage to this at start-up.
void StringP::SetLanguageLookup(Translate toLanguage) {
    AppState<LanguageLookup>().toLanguage = std::move(toLanguage);
}

StringP::StringP() {
    if (const Translate toLanguage = AppState<LanguageLookup>().toLanguage) {
        map_.Add("test", Share(toLanguage(TestTextId)));
        Get(toLanguage(PooledTextId));
    }
}

const std::string& StringP::Get(std::string_view key) {
    Ref<std::string>& text = map_.GetOrAdd(key);
    if (!text) {
        text = New<std::string>(key);
    }
    return *text;
}

}  // namespace r47
