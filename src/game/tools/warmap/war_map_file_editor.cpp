#include "game/tools/warmap/war_map_file_editor.h"

#include "engine/host/files.h"
#include "game/common/warboard/war_grid.h"
#include "game/tools/editor_output.h"

namespace r47 {
namespace {

struct WarMapStore {
    Ref<WarMapDictionary> data;
    Ref<WarMap> currentMap;
    List<std::string> mapNames;
    // The last open found a copy that it could not read.
    bool unreadable = false;
};

WarMapStore& Store() { return AppState<WarMapStore>(); }

std::string ReadIfAny(const std::filesystem::path& file) {
    return Files::Exists(file) ? Files::Read(file) : std::string();
}

}  // namespace

Ref<WarMapDictionary>& WarMapFileEditor::data() { return Store().data; }
Ref<WarMap>& WarMapFileEditor::currentMap() { return Store().currentMap; }
List<std::string>& WarMapFileEditor::MapNames() { return Store().mapNames; }

std::filesystem::path WarMapFileEditor::SvrOutputPath() {
    return EditorOutput::Under(SvrOutputPath_GodsWar);
}

std::filesystem::path WarMapFileEditor::ClientOutputPath() {
    return EditorOutput::Under(ClientOutputPath_GodsWar);
}

std::optional<EditorOutput::StoppedSave> WarMapFileEditor::OpenFromServer() {
    // Without an output folder there is nothing to read: a save then says so, not that the file
    // was unreadable.
    const std::filesystem::path client = ClientOutputPath();
    const std::filesystem::path server = SvrOutputPath();
    Store().unreadable = true;
    std::optional<EditorOutput::StoppedSave> stopped =
        EditorOutput::FinishStoppedSave(server, client);
    std::filesystem::path read = client;
    std::string text;
    if (stopped && !stopped->unwritten.empty()) {
        // A copy still lacks the stopped save's maps, the newest, which its note holds.
        read = stopped->note;
        text = stopped->text;
    } else {
        text = ReadIfAny(client);
        if (text.empty()) {
            read = server;
            text = ReadIfAny(server);
        }
    }
    data() = Share(text.empty() ? WarMapDictionary()
                                : EditorOutput::ReadCopy(text, read, &WarMapDictionary::Parse));
    Store().unreadable = false;
    return stopped;
}

List<std::string> WarMapFileEditor::GetWarMapNames() {
    MapNames() = EditorOutput::PictureNames({"godswar_map", "famous_map"});
    return MapNames();
}

Ref<WarMap> WarMapFileEditor::CreateMap(std::string name) {
    if (!data()) {
        // Never an empty document over the files: the maps that they hold come first. One that
        // cannot be read leaves the document empty, and nothing is written over it.
        try {
            OpenFromServer();
        } catch (const std::exception& error) {
            Log::Warning(Format("The war map file was not read: {0}", error.what()));
        }
        if (!data()) {
            data() = Share(WarMapDictionary());
        }
    }
    const Ref<WarMap> map = New<WarMap>();
    map->MapName = std::move(name);
    const Dict<int, Location> cells = GodsWarUtil::CreateTerrainLocations(
        0, GodsWarUtil::MAP_MAX_WIDTH - GodsWarUtil::TERRAIN_WIDTH, 0,
        GodsWarUtil::MAP_MAX_HEIGHT - GodsWarUtil::TERRAIN_HEIGHT);
    for (const auto& [id, location] : cells) {
        map->Terrains.Set(
            id, New<WarTerrain>(WarTerrain{.x = location.x, .y = location.y, .TerrainType = 4}));
    }
    Dict<int, Ref<WarMap>>& maps = data()->Maps;
    for (int k = 1; k < maps.Count() + 2; ++k) {
        if (!maps.ContainsKey(k)) {
            map->id = k;
            maps.Add(k, map);
            break;
        }
    }
    return map;
}

bool WarMapFileEditor::DeleteMap(int id) {
    if (!data()) {
        return false;
    }
    CheckWritable();
    data()->Maps.Remove(id);
    SaveToFile();
    return true;
}

void WarMapFileEditor::SaveToFile() {
    CheckWritable();
    if (!data()) {
        throw FileError("No war map document is open");
    }
    EditorOutput::SaveDocument(SvrOutputPath(), ClientOutputPath(), data()->ToJson());
}

void WarMapFileEditor::Release() {
    data() = nullptr;
    currentMap() = nullptr;
    Store().unreadable = false;
}

void WarMapFileEditor::CheckWritable() {
    if (Store().unreadable) {
        throw FileError("The war map file could not be read, and nothing is written over it");
    }
}

}  // namespace r47
