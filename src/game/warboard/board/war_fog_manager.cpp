/*
 * Lays a fog tile on each cell and hides the tiles that living own units can see. Units feed their
 * view ranges into lightPosIds, which grows until ClearLight or destruction empties it; growth
 * sets isDirty, and UpdateFog redraws only then. Tiles and lit cells are matched by cell id, so
 * both must number cells alike. After CreateFog the new tiles need SetCharactorLightFog, which
 * draws whether or not anything is newly lit.
 */
#include "game/warboard/board/war_fog_manager.h"

#include "engine/scene/node.h"
#include "game/warboard/board/war_time_manager.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/war_map_data.h"
#include "net/wire/warboard.h"

namespace r47 {

R47_COMPONENT(WarFogManager, Component, Fields(fogParent));

namespace {

// The grid that the board's locations are made on; a view reaches no cell beyond it.
constexpr int GridMinX = 0;
// Both ends belong to the grid: x runs over 100 columns and y over 105 rows.
constexpr int GridMaxX = 99;
constexpr int GridMinY = 45;
constexpr int GridMaxY = 149;

}  // namespace

Task<> WarFogManager::CreateFog() {
    ReleaseAllFog();
    // The area is widened by one terrain cell on each side, so that the fog reaches past the map's
    // edges.
    const Dict<int, Location> cells = GodsWarUtil::CreateTerrainLocations(
        -GodsWarUtil::TERRAIN_WIDTH, GodsWarUtil::MAP_MAX_WIDTH + GodsWarUtil::TERRAIN_WIDTH,
        -GodsWarUtil::TERRAIN_HEIGHT, GodsWarUtil::MAP_MAX_HEIGHT + GodsWarUtil::TERRAIN_HEIGHT);
    // Tiles are awaited one by one, so fogDic is only partly filled until the task has finished.
    for (const auto& [id, location] : cells) {
        const Handle<Node> tile =
            co_await CreateObj(AC_UI::Items::WarFogItem, GodsWarUtil::ToVector2(location));
        tile->name = Format("fog{0}", id);
        fogDic.Set(id, tile);
    }
}

Task<Handle<Node>> WarFogManager::CreateObj(AC_UI::Items res, Vector2 pos) {
    const Handle<Node> tile = co_await AC_UI::GetAssetAsync<Node>(res, fogParent);
    if (!tile) {
        throw Error(AC_UI::ToStringQuick(res) + " not found! BattleRaiseViewObj");
    }
    tile->SetLocalPosition({pos.x, pos.y, 0});
    co_return tile;
}

void WarFogManager::SetCharactorLightFog() {
    SetCharactorPosIds();
    SetLightFog(lightPosIds);
}

void WarFogManager::UpdateFog() {
    SetCharactorPosIds();
    if (isDirty) {
        SetLightFog(lightPosIds);
        SetDirty(false);
    }
}

void WarFogManager::SetCharactorPosIds() {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    if (!manager) {
        return;
    }
    for (const auto& [id, area] : manager->normalAreaDic) {
        // The null test has to come first, since the later ones read the record. A unit without a
        // current point has no place to see from.
        if (GodsWarUtil::IsNull(area) || GodsWarUtil::IsDied(area) ||
            area->armyType != GodsWarUtil::ARMY_SELF || !area->currPoint) {
            continue;
        }
        AddLightRange(Location(area->currPoint->x, area->currPoint->y));
    }
}

void WarFogManager::AddLightRange(const Location& location) {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    const Ref<WarTerrain> cell =
        board && board->DataManager ? board->DataManager->GetTerrain(location) : nullptr;
    const int view = board && board->TimeManager ? board->TimeManager->ViewRange() : 0;
    // The sum may be negative, which lights nothing; 0 lights just the unit's own cell.
    const int distance = GodsWarUtil::GetHeroViewDistance(cell) + view;
    if (distance < 0) {
        return;
    }
    // Only the grid's cells can be seen, so a view larger than the grid lights the grid.
    List<Location> range;
    const int fromX = std::max(GridMinX, location.x - distance);
    const int toX = std::min(GridMaxX, location.x + distance);
    for (int x = fromX; x <= toX; ++x) {
        // The steps left after moving sideways bound the vertical reach, which makes a diamond.
        // With a distance of 2, the column one step aside gets 3 cells, and the whole view has 13
        // when no edge cuts it.
        const int left = distance - std::abs(x - location.x);
        for (int y = std::max(GridMinY, location.y - left);
             y <= std::min(GridMaxY, location.y + left); ++y) {
            range.Add(Location(x, y));
        }
    }
    AddToLightposIdList(range);
}

void WarFogManager::AddToLightposIdList(const List<Location>& locations) {
    bool grown = false;
    for (const Location& location : locations) {
        // Add must stand before the ||: the other way round, the first new cell would
        // short-circuit the rest and leave them unlit.
        grown = lightPosIds.Add(GodsWarUtil::LocationToIntId(location)) || grown;
    }
    if (grown) {
        SetDirty(true);
    }
}

void WarFogManager::SetLightFog(const HashSet<int>& lit) {
    for (const auto& [id, tile] : fogDic) {
        // Works both ways: tiles outside the lit set are shown again, which is how the fog returns
        // after ClearLight.
        if (tile) {
            tile->SetActive(!lit.Contains(id));
        }
    }
}

void WarFogManager::ClearLight() {
    lightPosIds.Clear();
    // Marked by hand because an emptied set is not growth; without it UpdateFog would keep the old
    // picture when no unit lights anything.
    SetDirty(true);
}

void WarFogManager::ReleaseAllFog() {
    for (const auto& [id, tile] : fogDic) {
        ReleaseObj(tile);
    }
    fogDic.Clear();
}

void WarFogManager::ReleaseObj(const Handle<Node>& tile) {
    if (tile) {
        AC_UI::Container()->ReleaseToSceneObjectPool(tile);
    }
}

void WarFogManager::ReleaseObj(int posId) { ReleaseObj(fogDic.GetOr(posId)); }

void WarFogManager::OnDestroy() {
    isDirty = true;
    lightPosIds.Clear();
    ReleaseAllFog();
}

}  // namespace r47
