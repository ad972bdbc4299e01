/*
 * Gives the shared UI layer its way into the world map: named jumps and UIUtils functions pass
 * their arguments on to WorldMapControl, which does the work. The jumps read their arguments as
 * numbers and start work that they do not wait for, while functions with a result hand back what
 * the control returns. Nothing is kept here between calls. One function asks the window manager
 * instead, about an open monster window.
 */
#include "game/common/faces/world.h"
#include "game/common/jumps.h"
#include "game/common/world/map/world_map_item.h"
#include "game/world/windows/monster_detail.h"
#include "game/world/world_map_control.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The world map at the target that the server finds for the search, or without one.
Task<> ToWorld(int type, int level, int arg, int typeSub) {
    // A jump without arguments arrives with type 0 and opens the map without a search; a negative
    // cell makes EnterWorldMap leave the view where it is.
    if (type < 1) {
        co_await WorldMapControl::EnterWorldMap(-1, -1, true);
        co_return;
    }
    const Ref<wire::SC_Search> found =
        co_await WorldMapControl::Instance().SearchTarget(type, level, arg, typeSub);
    // Nothing found is x -1 in the answer, which has the same effect as a missing answer: the map
    // opens and the view does not move.
    co_await (found ? WorldMapControl::EnterWorldMap(found->x, found->y, true)
                    : WorldMapControl::EnterWorldMap(-1, -1, true));
}

}  // namespace

// The search type, the level, the extra argument and the sub-type; what is absent or no number
// counts as 0.
R47_JUMP("ToWorld", [](const JumpArgs& args) {
    ToWorld(args.Int(0).value_or(0), args.Int(1).value_or(0), args.Int(2).value_or(0),
            args.Int(3).value_or(0));
});

// A lord's card, by his id: the server sends the card, which opens over the screen as it comes.
R47_JUMP("OpenPlayerInfoWindow", [](const JumpArgs& args) {
    // Without a readable id nothing is sent. An id of 0 does pass, and SendCheckPlayerInfo then
    // takes the id from the selected cell.
    if (const std::optional<std::int64_t> player = args.Long(0)) {
        WorldMapControl::Instance().SendCheckPlayerInfo(*player,
                                                        static_cast<int>(wire::SceneType::Player));
    }
});

Task<> UIUtils::EnterWorldMapAt(int posX, int posY, bool closeWindow) {
    return WorldMapControl::EnterWorldMap(posX, posY, closeWindow);
}

// The cell's x and y, over whatever the map shows.
R47_JUMP("EnterWorldMapAt", [](const JumpArgs& args) {
    // Missing numbers become 0, and 0 passes the test for a real cell, so a bare jump goes to cell
    // (0, 0).
    WorldMapControl::EnterWorldMap(args.Int(0).value_or(0), args.Int(1).value_or(0), true);
});

void UIUtils::SendWorldSearch(const wire::CS_Search& data) {
    WorldMapControl::Instance().SendSearch(data);
}

void UIUtils::SendWorldSearchCity(const wire::CS_Seach_City& data) {
    WorldMapControl::Instance().SendSearchCity(data);
}

void UIUtils::SendCheckPlayerInfo(std::int64_t id, int type) {
    WorldMapControl::Instance().SendCheckPlayerInfo(id, type);
}

void UIUtils::SendArmyRecall(const wire::CS_ArmyRecall& data) {
    WorldMapControl::Instance().SendArmyRecall(data);
}

// Names the target by kind and id alone; this form puts no cell in the message.
void UIUtils::SendGotoBattle(int sceneType, std::int64_t targetId, int armyId,
                             wire::GotoType gotoType) {
    WorldMapControl::Instance().SendGotoBattle(sceneType, targetId, armyId, gotoType);
}

Task<Ref<wire::SC_GotoWorldArmy>> UIUtils::GetGotoArmy(int armyId) {
    return WorldMapControl::Instance().GetGotoArmy(armyId);
}

void UIUtils::ShowArmySpeedUpMenu(const Ref<wire::SC_GotoWorldArmy>& army) {
    WorldMapControl::ShowArmySpeedUpMenu(army);
}

Handle<WorldMapItem> UIUtils::FindWorldMapItem(std::int64_t id) {
    return WorldMapControl::GetMapItem(id);
}

Handle<WorldMapItem> UIUtils::FindWorldMapItemAt(int x, int y) {
    return WorldMapControl::GetMapItem(x, y);
}

Handle<WorldMapItem> UIUtils::FindMyCityOnWorldMap() { return WorldMapControl::GetMyCityItem(); }

Task<Ref<wire::SC_Search>> UIUtils::SearchWorldTarget(int sceneType, int level, int arg,
                                                      int typeSub) {
    return WorldMapControl::Instance().SearchTarget(sceneType, level, arg, typeSub);
}

std::optional<bool> UIUtils::MonsterDetailMatches(const std::string& types, int level, bool onTop) {
    UIManager& windows = UIManager::Instance();
    const Handle<MonsterDetail> window =
        onTop ? windows.ReturnPeekWin().As<MonsterDetail>() : windows.FindWindow<MonsterDetail>();
    // No window gives nullopt, so callers can tell it from a window that shows another monster,
    // which gives false.
    if (!window) {
        return std::nullopt;
    }
    return window->IsMonster(types, level);
}

Task<> UIUtils::Load2DMap(std::string mapName, bool openTerrainOnly) {
    return WorldMapControl::Load2DMapByName(std::move(mapName), nullptr, openTerrainOnly);
}

Ref<RenderTexture> UIUtils::Get2DMapTexture(int width, int height) {
    return WorldMapControl::GetMapTexture(width, height);
}

void UIUtils::Set2DMapShown(bool shown) { WorldMapControl::Set2dMapState(shown); }

Task<> UIUtils::Unload2DMap() { return WorldMapControl::Unload2DMap(); }

}  // namespace r47
