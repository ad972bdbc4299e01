/*
 * Reads what a war city's kind and its table columns mean for the map and its panels. The kind
 * functions work on the bare type number, Load and Supplies parse text columns of a row, and the
 * two searches walk the whole config table, skipping null rows. Nothing is cached, so each call
 * parses or searches again.
 */
#include "game/common/vantor/war_cities.h"

#include "config/tabtoy_loader.h"
#include "texts/ui_utils.h"

namespace r47::WarCities {

std::optional<int> KindNameText(int type) {
    switch (type) {
    case 0:
        return Texts::SmallTown;
    case 1:
        return Texts::CountyTown;
    case 2:
        return Texts::PrefectureSeat;
    case 3:
        return Texts::ImperialCity;
    default:
        return std::nullopt;
    }
}

// Kinds 0 to 3 take markers 1 to 4, and 101 to 103 share marker 5. Any other kind falls back to
// marker 1, so 2 gives 3, 102 gives 5 and 50 gives 1.
int MiniMapMarker(int type) {
    if (type >= 0 && type <= 3) {
        return type + 1;
    }
    if (type >= 101 && type <= 103) {
        return 5;
    }
    return 1;
}

bool Gathers(int type) { return type < 100; }

bool IsLarge(int type) { return type != 0; }

Ref<IntPair> Load(const HeroesWarCityDefine& city) {
    return ParseExcelStringTool::ToVec2(city.resGet);
}

std::optional<int> Supplies(const HeroesWarCityDefine& city) {
    for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(city.resGive)) {
        // The first matching pair wins; counts of a repeated item are not added up.
        if (pair.x == SuppliesItem) {
            return pair.y;
        }
    }
    return std::nullopt;
}

Ref<HeroesWarCityDefine> FirstOfKind(int type) {
    for (const Ref<HeroesWarCityDefine>& city : TabtoyLoader::Config().HeroesWarCity) {
        if (city && city->type == type) {
            return city;
        }
    }
    return nullptr;
}

Ref<HeroesWarCityDefine> FirstWithId(int cityId) {
    for (const Ref<HeroesWarCityDefine>& city : TabtoyLoader::Config().HeroesWarCity) {
        if (city && city->cityId == cityId) {
            return city;
        }
    }
    return nullptr;
}

Vec2<float, float> OnMiniMap(const HeroesWarCityDefine& city, const MapRect& map, float width,
                             float height) {
    // A map of no extent has nowhere to put a city but its corner.
    const float across = map.right - map.left;
    const float up = map.top - map.bottom;
    // With a map from 0 to 200 across and a width of 100, posx 50 lands at 25. Positions outside
    // the rectangle are not clamped.
    return {across == 0 ? 0 : width / across * (static_cast<float>(city.posx) - map.left),
            up == 0 ? 0 : height / up * (static_cast<float>(city.posy) - map.bottom)};
}

}  // namespace r47::WarCities
