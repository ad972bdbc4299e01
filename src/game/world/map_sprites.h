// The map's sprites by number ("Map_1001" is 1001) and by name, from the world map's container.
// It keeps the 20 most used numbered sprites.
#pragma once

#include "engine/render/sprite.h"

namespace r47 {

class GetSpriteInAtlas : public Object {
public:
    static GetSpriteInAtlas& Instance();
    static Ref<Sprite> GetMapSprite(int id) { return Instance().GetSprite(id); }
    // Null for a number that no name of the container gives.
    Ref<Sprite> GetSprite(int spriteId);
    // Any sprite of the container by name; null when there is none.
    static Ref<Sprite> Named(std::string_view name);

    // Number to name, from the container's names.
    Dict<int, std::string> spriteNames;

    struct SpriteData {
        Ref<Sprite> sprite;
        int useCount = 0;
        std::string name;
    };
    List<SpriteData> spritePool;

    GetSpriteInAtlas();
};

}  // namespace r47
