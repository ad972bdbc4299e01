// The points of the counter-attack maps: for each map, keyed by its event's id, the picture that
// the world map's engine draws and the position of every land on it. The map editor writes the
// document, indented, for the client and the game server alike; the client only reads it.
#pragma once

#include <string>
#include <string_view>

#include "base/dict.h"
#include "base/list.h"
#include "base/ref.h"

namespace r47 {

class TextAsset;

struct FamousData {
    enum class Camp { Self = 0, Normal = 1, Help = 2, Enemy = 3, Empty = 9 };

    struct FamousPointData {
        int id = 0;
        Camp camp = Camp::Self;
        // From the content's centre, in content units, y upwards.
        float x = 0;
        float y = 0;
    };

    struct FamousMapData {
        int id = 0;
        // The two-dimensional map that the world map's engine loads as the picture.
        std::string mapName;
        List<Ref<FamousPointData>> points;
    };

    // By map key, the event's id.
    Dict<int, Ref<FamousMapData>> maps;

    // Throws a FormatError that names what is wrong: text that is no JSON, a map or point that is
    // no object, a key that is no number, a point id that its map holds twice.
    static Ref<FamousData> Parse(std::string_view text);
    std::string ToText() const;

    // The asset "famousData" of the world map's container, as Read reads it.
    static Ref<FamousData> Load();
    // A document without maps, and an error in the log, when the file is missing or cannot be
    // read: the manager that needs it is built at login, which must go on.
    static Ref<FamousData> Read(const Ref<TextAsset>& file);
};

}  // namespace r47
