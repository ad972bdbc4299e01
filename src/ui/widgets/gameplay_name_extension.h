// The names that battles and model views derive from a model's: its low model, its rider, the
// configuration of an effect, and its voices.
#pragma once

#include <string>
#include <string_view>

namespace r47::GameplayNameExtension {

std::string GetLowModelName(std::string_view modelName);
std::string GetHorseName(std::string_view modelName);
bool ModelNameIsRider(std::string_view modelName);
std::string GetBattleEffectConfigName(std::string_view effectName);
// A random one of the model's voices in the characters catalogue, in the language's variant:
// "<model>_Sound" and then "<model>_Sound2", "_Sound3", ... as long as they go on, or from
// "<model>_Sound1" when there is no unnumbered one; empty when it has none.
std::string GetRandomSoundFromModeName(std::string_view modelName);

}  // namespace r47::GameplayNameExtension
