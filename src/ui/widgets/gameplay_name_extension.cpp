/*
 * Builds asset names by adding fixed endings to a model's or an effect's name, and picks a voice
 * at random among the names that the characters catalogue holds.
 */
#include "ui/widgets/gameplay_name_extension.h"

#include "app/language_manager.h"
#include "base/base.h"
#include "catalog/ac_characters.h"
#include "core/random_utils.h"

namespace r47 {

namespace GameplayNameExtension {

std::string GetLowModelName(std::string_view modelName) { return std::string(modelName) + "_low"; }
std::string GetHorseName(std::string_view modelName) { return std::string(modelName) + "_rider"; }
bool ModelNameIsRider(std::string_view modelName) {
    return modelName.find("_rider") != std::string_view::npos;
}
std::string GetBattleEffectConfigName(std::string_view effectName) {
    return std::string(effectName) + "_Config";
}

std::string GetRandomSoundFromModeName(std::string_view modelName) {
    const std::string suffix =
        LanguageManager::GetLanguageSoundNameSuffix(LanguageManager::CurLanguageType());
    const Handle<BundleAssetContainer> characters = AC_Characters::Container();
    List<std::string> candidates;
    int number = 1;
    if (const std::string plain = Format("{0}_Sound{1}", modelName, suffix);
        characters->IsInContainer(plain)) {
        candidates.Add(plain);
        number = 2;
    }
    // Counting stops at the first number the catalogue lacks, so a voice after a gap is not found.
    // With the plain name present it begins at 2 and passes over a "_Sound1"; with plain, 2 and 3
    // present, three candidates go into the draw.
    for (;; ++number) {
        const std::string name = Format("{0}_Sound{1}{2}", modelName, number, suffix);
        if (!characters->IsInContainer(name)) {
            break;
        }
        candidates.Add(name);
    }
    return RandomUtils::RandomItem(candidates);
}

}  // namespace GameplayNameExtension

}  // namespace r47
