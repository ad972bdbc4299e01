// The war map editor's store of the war map file: it opens the document, creates and deletes maps,
// saves both copies, and lists the pictures that a new map may lie on. The open map is one of the
// document's, and the editor's cells and obstructs change its records in place.
#pragma once

#include <filesystem>
#include <optional>

#include "game/common/warboard/war_map_file.h"
#include "game/tools/editor_output.h"

namespace r47 {

class WarMapFileEditor {
public:
    // Under the editors' output folder (editor_output.h).
    static std::filesystem::path SvrOutputPath();
    static std::filesystem::path ClientOutputPath();

    // Reads the client copy, or the server copy where there is no client copy, and starts an
    // empty document only when neither exists. A copy that cannot be read throws, and then the
    // store writes nothing until a later open succeeds, so that it never saves an empty document
    // over maps it could not read. A save that stopped between the copies is ended first
    // (EditorOutput::FinishStoppedSave), and its answer is given back to be told; where a copy
    // could not be given the save's maps, they are what opens.
    static std::optional<EditorOutput::StoppedSave> OpenFromServer();
    static List<std::string> GetWarMapNames();
    // A map of the picture with a full grid of 449 cells of terrain 4, under the smallest free id.
    // Nothing is written.
    static Ref<WarMap> CreateMap(std::string name);
    // Removes the map, if the document holds it, and saves. With no document open it does nothing
    // and answers false.
    static bool DeleteMap(int id);
    static void SaveToFile();
    static void Release();

    static Ref<WarMapDictionary>& data();
    static Ref<WarMap>& currentMap();
    static List<std::string>& MapNames();

    inline static const std::string_view SvrOutputPath_GodsWar =
        "r47-server/r47-game-server/cfg/GodsWarMapData.json";
    inline static const std::string_view ClientOutputPath_GodsWar =
        "r47_client/Assets/StaticAssets/WorldMap/GodsWarMapData/GodsWarMapData.bytes";

private:
    static void CheckWritable();
};

}  // namespace r47
