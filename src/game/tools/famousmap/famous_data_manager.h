// The famous-map editor's store: the document of famous maps, or of enemy maps in the enemy mode,
// with the rules by which maps and points get their ids, and the two copies that every write
// fills. Nothing else writes these files.
#pragma once

#include <filesystem>
#include <optional>

#include "game/common/invasion/famous_data.h"
#include "game/tools/editor_output.h"

namespace r47 {

class FamousMapWindowEditor;

// The editor's point types, stored as a point's camp by their numbers.
enum class FamousCityType { Self = 0, Normal = 1, Enemy = 2, Help = 3, Empty = 4 };

class FamousDataManager {
public:
    // Of the current mode, under the editors' output folder.
    static std::filesystem::path SvrOutputPath();
    static std::filesystem::path ClientOutputPath();

    // The server copy of the current mode, or the client copy when the server's is missing or
    // empty; an empty document only when neither holds anything. A copy that cannot be read
    // throws and leaves the document as it was, and nothing is written until an open succeeds.
    // A save that stopped between the copies is ended first (EditorOutput::FinishStoppedSave),
    // and its answer is given back to be told; where a copy could not be given the save's maps,
    // they are what opens.
    static std::optional<EditorOutput::StoppedSave> OpenFromServer();
    static void WriteToServer();
    // A map of the picture with its own city, point 0 at (0, 0), under the lowest free id from 1.
    // Nothing is written.
    static Ref<FamousData::FamousMapData> CreateMap(std::string name);
    // Removes the map, if there is one, and writes. With no document open it does nothing and
    // answers false.
    static bool DeleteMap(int id);
    // A point of camp `type` under the lowest id below `max` that the map does not use; null, with
    // a message, for a map that the document lacks.
    static Ref<FamousData::FamousPointData> CreatePoint(int id, int type, int max);
    static void DeletePoint(int mapId, int pointId);
    // Ids 0, 1, 2, … by camp and then by y, lower first. Nothing is written.
    static void ResetIds(FamousData::FamousMapData& map);
    static void Release();

    static Ref<FamousData>& data();
    static bool& isFamous();

    inline static const std::string_view SvrOutputPath_Famous =
        "r47-server/r47-game-server/cfg/FamousData.json";
    inline static const std::string_view ClientOutputPath_Famous =
        "r47_client/Assets/StaticAssets/WorldMap/FamousMap/famousData.bytes";
    inline static const std::string_view SvrOutputPath_Enemy =
        "r47-server/r47-game-server/cfg/EnemyData.json";
    inline static const std::string_view ClientOutputPath_Enemy =
        "r47_client/Assets/StaticAssets/WorldMap/EnemyMapData/enemyData.bytes";
};

}  // namespace r47
