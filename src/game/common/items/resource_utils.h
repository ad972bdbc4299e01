// Which packs give which resource, and which of the held ones cover a shortfall.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/items.h"

namespace r47 {

// The packs of one resource, from the packs that the constants offer for a shortfall.
class GameResource : public Object {
public:
    // Throws for an offered pack without data.
    explicit GameResource(wire::ItemResType type);

    // Shared by every resource.
    static const HashSet<int>& fastBuyItemId();

    // Pack id to the amount of one pack, in the order of the item table.
    Dict<int, int> SupplyMap;
    int id = 0;
    wire::ItemResType resType = wire::ItemResType::ItemresNull;
};

class GameResourceContainer {
public:
    GameResourceContainer();

    static GameResourceContainer& Instance() { return AppState<GameResourceContainer>(); }
    Ref<GameResource> GetResourceByType(wire::ItemResType resType) const {
        return resMap.GetOr(resType);
    }

    Dict<wire::ItemResType, Ref<GameResource>> resMap;
};

struct PackHeld {
    int itemId = 0;
    int held = 0;
    // What one pack gives.
    int effect = 0;
};

namespace ResourceUtils {

struct GameResourceNeed {
    GameResourceNeed(int resType, std::int64_t itemAdd, List<IntPair> itemUse,
                     List<PackHeld> itemHaveEffect);

    int resType = 0;
    // What the chosen packs add; below the need when all of them are not enough.
    std::int64_t itemAdd = 0;
    List<IntPair> itemUse;
    List<IntPair> itemHave;
    List<PackHeld> itemHaveEffect;
    bool hasItem = false;
};

List<IntPair> ToHaveItems(wire::ItemResType resType);
List<PackHeld> ToHaveItemsAndEffectValue(wire::ItemResType resType);
// The smallest packs first, each used up before the next; the last only as far as the need.
GameResourceNeed ToUseItems(wire::ItemResType resType, std::int64_t resNeed);
// "name x3  name x1  ", the names in their qualities' colours.
std::string ToItemsStr(const List<IntPair>& items);

}  // namespace ResourceUtils
}  // namespace r47
