/*
 * Turns the JSON text of the roads into road objects and back, and strings roads together into the
 * points of a march. Roads() runs the asset's text through Parse on its first call and hands out
 * that one object afterwards. Parse throws on malformed roads, while Roads() catches the error and
 * falls back to an object without roads. MarchPoints takes the cities pair by pair, gets a road id
 * from the link table and looks that road up with GetPath.
 */
#include "game/common/vantor/vantor_paths_data.h"

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "catalog/ac_vantor.h"
#include "config/tables/tripartite.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json.h"

namespace r47 {
namespace {

// A null value reads as an empty list, while any other value that is not an array throws. The id
// and the name serve just the error text.
List<Vector3> ReadPoints(const Json& json, int id, std::string_view name) {
    if (json.IsNull()) {
        return {};
    }
    if (!json.IsArray()) {
        throw FormatError(Format("Road {0}: {1} is no list of points", id, name));
    }
    List<Vector3> points;
    for (const Json& point : json.Items()) {
        // The count is tested before the elements, so a point with fewer than three entries is
        // rejected before a missing one is looked at.
        if (!point.IsArray() || point.Items().Count() != 3 || !point[0].IsNumber() ||
            !point[1].IsNumber() || !point[2].IsNumber()) {
            throw FormatError(Format("Road {0}: a point of {1} is not three numbers", id, name));
        }
        points.Add(Vector3(point[0].AsFloat(), point[1].AsFloat(), point[2].AsFloat()));
    }
    return points;
}

Json WritePoints(const List<Vector3>& points) {
    Json list = Json::Array();
    for (const Vector3& point : points) {
        list.Add(Json::Array({point.x, point.y, point.z}));
    }
    return list;
}

}  // namespace

// The first bad road throws, so a caller gets the whole set or nothing. A null list of paths
// counts as valid and gives an object with no roads.
Ref<VantorPathsData> VantorPathsData::Parse(std::string_view text) {
    const Json json = Json::Parse(text);
    if (!json.IsObject() || !(json["paths"].IsArray() || json["paths"].IsNull())) {
        throw FormatError("The roads are no object with a list of paths");
    }
    const Ref<VantorPathsData> data = New<VantorPathsData>();
    if (json["paths"].IsNull()) {
        return data;
    }
    for (const Json& road : json["paths"].Items()) {
        if (!road.IsObject() || !road["id"].IsInteger()) {
            throw FormatError("A road has no id");
        }
        const Ref<VantorPath> path = New<VantorPath>();
        path->id = road["id"].AsInt();
        path->id_show = road["id_show"].AsString();
        // The id must be set before this, since ReadPoints names it in its errors.
        path->pathForward = ReadPoints(road["pathForward"], path->id, "pathForward");
        path->pathBack = ReadPoints(road["pathBack"], path->id, "pathBack");
        path->length = road["length"].AsInt();
        data->paths.Add(path);
    }
    return data;
}

// Writes the same keys that Parse reads; a key renamed in one must be renamed in the other.
std::string VantorPathsData::ToText() const {
    Json list = Json::Array();
    for (const Ref<VantorPath>& path : paths) {
        list.Add(Json::Object({{"id_show", path->id_show},
                               {"id", path->id},
                               {"pathForward", WritePoints(path->pathForward)},
                               {"pathBack", WritePoints(path->pathBack)},
                               {"length", path->length}}));
    }
    return Json::Object({{"paths", std::move(list)}}).ToIndentedString();
}

const VantorPathsData& VantorPathsData::Roads() {
    // The initialiser runs once. An exception leaving it would leave the static unset and make the
    // next call start over, so the failure is caught inside.
    static const Ref<VantorPathsData> roads = [] {
        try {
            if (const Ref<TextAsset> file =
                    AC_Vantor::GetAsset<TextAsset>(AC_Vantor::Items::VantorPathsDatas)) {
                return Parse(file->Text());
            }
            Log::Error("The war map's roads are missing");
        } catch (const std::exception& error) {
            Log::Error(Format("The war map's roads cannot be read: {0}", error.what()));
        }
        // Reached both when the asset is missing and after a caught error, so there is an object
        // to dereference below.
        return New<VantorPathsData>();
    }();
    return *roads;
}

Ref<VantorPath> VantorPathsData::GetPath(int id) const {
    for (const Ref<VantorPath>& path : paths) {
        if (path->id == id) {
            return path;
        }
    }
    return nullptr;
}

void VantorPathsData::UpdateId() {
    for (const Ref<VantorPath>& path : paths) {
        path->id_show = std::to_string(path->id);
    }
}

List<Vector3> VantorPathsData::MarchPoints(const List<int>& cityIds) const {
    List<Vector3> points;
    // An empty list or a single city makes no step. Cities 3, 5, 5, 8 give the steps 3 to 5 and 5
    // to 8.
    for (int i = 0; i + 1 < cityIds.Count(); ++i) {
        const int from = cityIds[i];
        const int to = cityIds[i + 1];
        if (from == to) {
            continue;
        }
        const Ref<HeroesWarCityRelDefine> link =
            TabtoyLoaderExtension::ToHeroesWarCityRelDefine.Find(from, to);
        if (!link) {
            Log::Error(Format("No link of the war map leads from city {0} to {1}", from, to));
            // The march goes on with the next pair, so its points jump from the last road found to
            // the next one.
            continue;
        }
        const Ref<VantorPath> road = GetPath(link->iD);
        if (!road) {
            Log::Error(Format("The link from city {0} to {1} names road {2}, which is not drawn",
                              from, to, link->iD));
            continue;
        }
        // A link whose `forward` is anything but 1 takes pathBack.
        points.AddRange(road->Points(link->forward == 1));
    }
    return points;
}

}  // namespace r47
