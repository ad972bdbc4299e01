/*
 * Looks up row 0 afresh on each call, falling back to one default row built once and shared.
 */
#include "game/vantor/season/season_conf.h"

#include "config/tabtoy_loader.h"

namespace r47 {

Ref<HeroesWarConfDefine> SeasonConf() {
    if (const Ref<HeroesWarConfDefine> row = TabtoyLoader::Config().HeroesWarConf.GetOr(0)) {
        return row;
    }
    static const Ref<HeroesWarConfDefine> none = Share(HeroesWarConfDefine{});
    return none;
}

}  // namespace r47
