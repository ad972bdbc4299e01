/*
 * Converts between the war board's cells, their integer ids and their positions on the board's
 * picture, and looks up texts and icons for terrain and army types. Table locations carry X_OFFSET
 * and Y_OFFSET so that the picture's origin falls on that cell; ToVector2 takes the offsets off,
 * while ToVector2Normal expects a cell without them.
 */
#include "game/common/warboard/war_grid.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "texts/warboard.h"

namespace r47::GodsWarUtil {

namespace {

using namespace TabtoyLoaderExtension;

// The steps of one cell along x and along y on the board's picture.
const Vector2 StepX{80, -40};
const Vector2 StepY{80, 40};

}  // namespace

Vector2 ToVector2(Location source) {
    return static_cast<float>(source.x - X_OFFSET) * StepX +
           static_cast<float>(source.y - Y_OFFSET) * StepY;
}

// Cell (2, 1) lies at 2 * (80, -40) + (80, 40), which is (240, -40).
Vector2 ToVector2Normal(Location source) {
    return static_cast<float>(source.x) * StepX + static_cast<float>(source.y) * StepY;
}

// Ids stay unique only while y lies from 0 to below TERRAIN_HORIZONTAL_COUNT; beyond that a cell
// shares its id with one of another x.
int LocationToIntId(Location location) {
    return location.x * TERRAIN_HORIZONTAL_COUNT + location.y;
}

// Tries a fixed block of cells without offsets and keeps those whose picture position lies within
// the bounds, edges included. The offsets are added afterwards, so the keys and values are table
// locations.
Dict<int, Location> CreateTerrainLocations(int minX, int maxX, int minY, int maxY) {
    Dict<int, Location> locations;
    for (int i = -X_OFFSET; i < X_OFFSET; ++i) {
        for (int j = -5; j < 100; ++j) {
            const Vector2 p = ToVector2Normal({i, j});
            if (p.y > static_cast<float>(maxY) || p.y < static_cast<float>(minY) ||
                p.x < static_cast<float>(minX) || p.x > static_cast<float>(maxX)) {
                continue;
            }
            const Location location(i + X_OFFSET, j + Y_OFFSET);
            locations.Set(LocationToIntId(location), location);
        }
    }
    return locations;
}

Vector2 MousePointPositionInParent(const Handle<Node>& parent) {
    // A failed conversion gives (0, 0), which a caller cannot tell from a pointer at the parent's
    // origin.
    return Canvases::ScreenToLocal(parent, Input::MousePosition()).value_or(Vector2(0));
}

std::string GetDescByTerrainType(int type) {
    switch (type) {
    case 1:
        return Localized(Texts::WarTerrainMountain);
    case 2:
        return Localized(Texts::WarTerrainRiver);
    case 3:
    case 4:
        return Localized(Texts::WarTerrainForest);
    case 5:
        return Localized(Texts::WarTerrainPlain);
    case 6:
        return Localized(Texts::WarTerrainRoad);
    default:
        return Localized(Texts::WarNothing);
    }
}

std::string GetDescByArmyType(int type) {
    const Ref<GodsWarArmyIconDefine> row = ToGodsWarArmyIconDefine.Find(type);
    return row ? LanguageManager::ToLanguage(row->nameId) : Localized(Texts::WarNothing);
}

// An unknown type gives null here, not a stand-by icon, unlike the text above, which falls back to
// a default.
Ref<Sprite> GetSpriteByArmyType(int type) {
    const Ref<GodsWarArmyIconDefine> row = ToGodsWarArmyIconDefine.Find(type);
    return row ? AC_UI::GetAssetFromUI<Sprite>(row->icon) : nullptr;
}

}  // namespace r47::GodsWarUtil
