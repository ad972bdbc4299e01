/*
 * Keeps one open document of maps and moves it between memory and its two files. OpenFromServer
 * ends a stopped save, then fills the document from the server copy or, failing that, the client
 * copy; CreateMap and the point methods change it in memory, and WriteToServer sends it whole to
 * both copies. The mode flag picks the pair of files, so it must be set before an open or a write.
 * The unreadable flag ties the two directions together: an open that fails bars writing until one
 * succeeds or Release resets it.
 */
#include "game/tools/famousmap/famous_data_manager.h"

#include "app/language_manager.h"
#include "engine/host/files.h"
#include "game/tools/editor_output.h"
#include "texts/tools.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

struct FamousStore {
    Ref<FamousData> data;
    bool isFamous = true;
    bool unreadable = false;
};

FamousStore& Store() { return AppState<FamousStore>(); }

// A missing file and an empty one both give an empty text, which OpenFromServer takes as the sign
// to try the client copy.
std::string ReadIfAny(const std::filesystem::path& file) {
    return Files::Exists(file) ? Files::Read(file) : std::string();
}

void CheckWritable() {
    if (Store().unreadable) {
        throw FileError("The famous map file could not be read, and nothing is written over it");
    }
}

Ref<FamousData::FamousMapData> MapOf(int id) {
    const Ref<FamousData>& data = Store().data;
    return data ? data->maps.GetOr(id) : nullptr;
}

}  // namespace

Ref<FamousData>& FamousDataManager::data() { return Store().data; }
bool& FamousDataManager::isFamous() { return Store().isFamous; }

std::filesystem::path FamousDataManager::SvrOutputPath() {
    return EditorOutput::Under(isFamous() ? SvrOutputPath_Famous : SvrOutputPath_Enemy);
}

std::filesystem::path FamousDataManager::ClientOutputPath() {
    return EditorOutput::Under(isFamous() ? ClientOutputPath_Famous : ClientOutputPath_Enemy);
}

std::optional<EditorOutput::StoppedSave> FamousDataManager::OpenFromServer() {
    std::filesystem::path read = SvrOutputPath();
    // Raised ahead of the recovery and the parse: ReadCopy throws on a bad text, and the flag must
    // then still be up to stop WriteToServer.
    Store().unreadable = true;
    std::optional<EditorOutput::StoppedSave> stopped =
        EditorOutput::FinishStoppedSave(read, ClientOutputPath());
    std::string text;
    if (stopped && !stopped->unwritten.empty()) {
        // A copy still lacks the stopped save's maps, the newest, which its note holds.
        read = stopped->note;
        text = stopped->text;
    } else {
        text = ReadIfAny(read);
        if (text.empty()) {
            // `read` follows the source of the text, because ReadCopy names that path in its
            // error.
            read = ClientOutputPath();
            text = ReadIfAny(read);
        }
    }
    data() =
        text.empty() ? New<FamousData>() : EditorOutput::ReadCopy(text, read, &FamousData::Parse);
    Store().unreadable = false;
    return stopped;
}

void FamousDataManager::WriteToServer() {
    CheckWritable();
    if (!data()) {
        throw FileError("No famous map document is open");
    }
    EditorOutput::SaveDocument(SvrOutputPath(), ClientOutputPath(), data()->ToText());
}

Ref<FamousData::FamousMapData> FamousDataManager::CreateMap(std::string name) {
    if (!data()) {
        // Never an empty document over the files: the maps that they hold come first. One that
        // cannot be read leaves the document empty, and nothing is written over it.
        try {
            OpenFromServer();
        } catch (const std::exception& error) {
            Log::Warning(Format("The famous maps were not read: {0}", error.what()));
        }
        if (!data()) {
            data() = New<FamousData>();
        }
    }
    const auto map = New<FamousData::FamousMapData>();
    map->mapName = std::move(name);
    map->points.Add(New<FamousData::FamousPointData>());
    Dict<int, Ref<FamousData::FamousMapData>>& maps = data()->maps;
    // Among the ids 1 to Count + 1 at least one is free, so the loop is sure to add the map: ids
    // 1, 2 and 4 give a count of 3, and k stops at 3.
    for (int k = 1; k <= maps.Count() + 1; ++k) {
        if (!maps.ContainsKey(k)) {
            map->id = k;
            maps.Add(k, map);
            break;
        }
    }
    return map;
}

bool FamousDataManager::DeleteMap(int id) {
    if (!data()) {
        return false;
    }
    CheckWritable();
    data()->maps.Remove(id);
    WriteToServer();
    return true;
}

Ref<FamousData::FamousPointData> FamousDataManager::CreatePoint(int id, int type, int max) {
    const Ref<FamousData::FamousMapData> map = MapOf(id);
    if (!map) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousNoMapForPoint, id));
        return nullptr;
    }
    // With ids 0, 1 and 3 in use and `max` 30, the new point gets 2. When the ids below `max` are
    // all taken, the loop runs out and null comes back without a message.
    for (int i = 0; i < max; ++i) {
        if (map->points.Exists([&](const auto& point) { return point->id == i; })) {
            continue;
        }
        const auto point = New<FamousData::FamousPointData>();
        point->id = i;
        point->camp = static_cast<FamousData::Camp>(type);
        map->points.Add(point);
        return point;
    }
    return nullptr;
}

void FamousDataManager::DeletePoint(int mapId, int pointId) {
    const Ref<FamousData::FamousMapData> map = MapOf(mapId);
    if (!map) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousNoMapToDelete, mapId));
        return;
    }
    const int index =
        map->points.FindIndex([&](const auto& point) { return point->id == pointId; });
    if (index < 0) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousNoPoint, pointId));
        return;
    }
    // The remaining ids do not shift; a later CreatePoint fills the gap, or ResetIds closes it.
    map->points.RemoveAt(index);
}

void FamousDataManager::ResetIds(FamousData::FamousMapData& map) {
    // Camps compare by number before y counts: a Self point at y 50 gets id 0, ahead of a Normal
    // point at y 10, which gets 1.
    map.points.Sort([](const auto& a, const auto& b) {
        if (a->camp != b->camp) {
            return static_cast<int>(a->camp) < static_cast<int>(b->camp);
        }
        return a->y < b->y;
    });
    for (int i = 0; i < map.points.Count(); ++i) {
        map.points[i]->id = i;
    }
}

void FamousDataManager::Release() {
    data() = nullptr;
    Store().unreadable = false;
}

}  // namespace r47
