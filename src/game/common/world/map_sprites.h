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

// The map's effects by kind, as the cells and marches show them: a shield over a protected city,
// fire over a burning one, a guild castle's range, the two fights at a march's end, and a city's
// own effect. Each is the first picture of its kind; what shows it places it.
class WorldEffectManager {
public:
    enum class EffectType { Shield = 0, Fire = 1, Castle = 2, Fight1 = 3, Fight2 = 4, City = 5 };

    // The picture of a kind, or null for a kind outside the six.
    static Ref<Sprite> Instantiation(EffectType type);
    // The name of a kind's picture; empty outside the six.
    static std::string_view TemplateOf(EffectType type);
};

}  // namespace r47
