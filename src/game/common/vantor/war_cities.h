// What the three-camp war's city table says of a city beyond its columns: the look and the panels
// that its kind gives it, the load that an army gathers there, the supplies that it is worth. The
// war map reads it, and so does the scenario campaign, which names war cities in its events.
#pragma once

#include <optional>

#include "config/parse_excel_string_tool.h"
#include "config/tables/tripartite.h"

namespace r47::WarCities {

// The season's supplies item, of which a city's `resGive` tells the count.
inline constexpr int SuppliesItem = 45;

// The name text of a kind in the city-type panel, or none for kinds that have no name.
std::optional<int> KindNameText(int type);
// The look of a city's marker on the mini map, 1 to 5.
int MiniMapMarker(int type);
// Whether a city's menu offers the gathering of its resource: kinds below 100.
bool Gathers(int type);
// Kind 0 is drawn as a small city, with the small flag, battle and strategy effects; every other
// kind as a large one.
bool IsLarge(int type);

// The item that an army gathers in the city and the count of one load, or null when the column
// holds no pair.
Ref<IntPair> Load(const HeroesWarCityDefine& city);
// The count of the supplies item that the city gives, or none when its `resGive` names none.
std::optional<int> Supplies(const HeroesWarCityDefine& city);

// The first city of a kind in table order, whose scores the city-type panel shows, or null.
Ref<HeroesWarCityDefine> FirstOfKind(int type);
// The first row of a city id in table order, or null: for readers that search the rows rather
// than the lookup baked at start-up.
Ref<HeroesWarCityDefine> FirstWithId(int cityId);

// Where a city stands on a mini map of `width` by `height`: its table position mapped linearly
// from the map's rectangle between its lower-left and upper-right corners.
struct MapRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};
Vec2<float, float> OnMiniMap(const HeroesWarCityDefine& city, const MapRect& map, float width,
                             float height);

}  // namespace r47::WarCities
