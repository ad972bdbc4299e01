/*
 * Turns the points of the counter-attack maps from JSON text into FamousData and back. Load
 * fetches the asset and hands it to Read, which passes its text to Parse. Parse throws on data it
 * cannot accept, while Load and Read log the error and give empty data instead, so their callers
 * get an object in either case. ToText writes the same layout that Parse reads.
 */
#include "game/common/invasion/famous_data.h"

#include <charconv>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "catalog/ac_world_map.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json.h"

namespace r47 {
namespace {

// The whole text must be a number that fits an int. 12 is accepted, while 12a, a leading blank or
// plus sign, and an empty text are refused.
int MapKey(const std::string& text) {
    int key = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, key);
    if (text.empty() || error != std::errc() || at != end) {
        throw FormatError(Format("The map key \"{0}\" is no number", text));
    }
    return key;
}

// The number is checked before the cast, so a Camp can hold only a listed value; 4 to 8, for
// example, are refused.
FamousData::Camp CampOf(int value) {
    switch (value) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 9:
        return static_cast<FamousData::Camp>(value);
    default:
        throw FormatError(Format("No camp is numbered {0}", value));
    }
}

Ref<FamousData::FamousMapData> ReadMap(int key, const Json& json) {
    if (!json.IsObject()) {
        throw FormatError(Format("Map {0} is no object", key));
    }
    const Ref<FamousData::FamousMapData> map = New<FamousData::FamousMapData>();
    map->id = json["id"].AsInt();
    map->mapName = json["mapName"].AsString();
    const Json& points = json["points"];
    // Null points mean a map without points, which is valid; any other value that is not a list is
    // an error.
    if (points.IsNull()) {
        return map;
    }
    if (!points.IsArray()) {
        throw FormatError(Format("The points of map {0} are no list", key));
    }
    for (const Json& item : points.Items()) {
        // The id is required to be an integer because points are told apart by it in the duplicate
        // check below.
        if (!item.IsObject() || !item["id"].IsInteger()) {
            throw FormatError(Format("A point of map {0} has no id", key));
        }
        const Ref<FamousData::FamousPointData> point = New<FamousData::FamousPointData>();
        point->id = item["id"].AsInt();
        point->camp = CampOf(item["camp"].AsInt());
        point->x = item["x"].AsFloat();
        point->y = item["y"].AsFloat();
        // Point ids must be unique within a map; another map may use the same id again.
        if (map->points.Exists([&](const auto& other) { return other->id == point->id; })) {
            throw FormatError(Format("Map {0} holds point {1} twice", key, point->id));
        }
        map->points.Add(point);
    }
    return map;
}

}  // namespace

// Accepts the data whole or not at all: one bad map or point throws, and the maps read before it
// are dropped. Null maps give empty data without an error.
Ref<FamousData> FamousData::Parse(std::string_view text) {
    const std::optional<Json> json = Json::TryParse(text);
    if (!json || !json->IsObject()) {
        throw FormatError("The map data is no JSON object");
    }
    const Ref<FamousData> data = New<FamousData>();
    const Json& maps = (*json)["maps"];
    if (maps.IsNull()) {
        return data;
    }
    if (!maps.IsObject()) {
        throw FormatError("The maps of the map data are no object");
    }
    for (const auto& [name, map] : maps.Members()) {
        const int key = MapKey(name);
        // Different names can give the same number, as 7 and 07 do, so the check is made on the
        // parsed key.
        if (data->maps.ContainsKey(key)) {
            throw FormatError(Format("The map data holds map {0} twice", key));
        }
        data->maps.Add(key, ReadMap(key, map));
    }
    return data;
}

// Keys become text because JSON names its members by strings, and MapKey turns them back. The camp
// is written as its number, the form that CampOf expects.
std::string FamousData::ToText() const {
    Json list = Json::Object();
    for (const auto& [key, map] : maps) {
        Json points = Json::Array();
        for (const Ref<FamousPointData>& point : map->points) {
            points.Add(Json::Object({{"id", point->id},
                                     {"camp", static_cast<int>(point->camp)},
                                     {"x", point->x},
                                     {"y", point->y}}));
        }
        list.Set(std::to_string(key),
                 Json::Object(
                     {{"id", map->id}, {"mapName", map->mapName}, {"points", std::move(points)}}));
    }
    return Json::Object({{"maps", std::move(list)}}).ToIndentedString();
}

Ref<FamousData> FamousData::Load() {
    try {
        // Read deals with its own parse errors, so the catch here is for failures while fetching
        // the asset.
        return Read(AC_WorldMap::GetAsset<TextAsset>(AC_WorldMap::Items::famousData));
    } catch (const std::exception& error) {
        Log::Error(Format("The counter-attack maps' points cannot be loaded: {0}", error.what()));
    }
    return New<FamousData>();
}

Ref<FamousData> FamousData::Read(const Ref<TextAsset>& file) {
    if (!file) {
        Log::Error("The counter-attack maps' points are missing");
        return New<FamousData>();
    }
    try {
        return Parse(file->Text());
    } catch (const std::exception& error) {
        Log::Error(Format("The counter-attack maps' points cannot be read: {0}", error.what()));
    }
    return New<FamousData>();
}

}  // namespace r47
