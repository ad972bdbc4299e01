// What other features may ask of the world map: to go there, and what its control sends for them.
// Defined in game/world/.
#pragma once

#include "net/wire/worldmap.h"

namespace r47 {
class RenderTexture;
class WorldMapItem;
}  // namespace r47

namespace r47::UIUtils {

// Enters the world map centred on a cell of map coordinates, or where it was with -1, -1; already
// on the map, closes the open windows when asked.
Task<> EnterWorldMapAt(int posX, int posY, bool closeWindow);
void SendWorldSearch(const wire::CS_Search& data);
void SendWorldSearchCity(const wire::CS_Seach_City& data);
// The card of a lord or an army on the map, which the server answers.
void SendCheckPlayerInfo(std::int64_t id, int type);
void SendArmyRecall(const wire::CS_ArmyRecall& data);
// Sends an army to a target of the map known only by its scene type and id.
void SendGotoBattle(int sceneType, std::int64_t targetId, int armyId, wire::GotoType gotoType);
// Null when the server has no such march.
Task<Ref<wire::SC_GotoWorldArmy>> GetGotoArmy(int armyId);
// The speed-up window of a march.
void ShowArmySpeedUpMenu(const Ref<wire::SC_GotoWorldArmy>& army);
// The details of a map city, which the server is asked for; without an answer nothing opens.
Task<> ShowCityInfo(int cityId);
// The map cities that the lord and his guild hold, which the server is asked for.
Task<> ShowOwnCity();
// On the world map, the marker that places the guild's castle, or with `relocate` moves it.
Task<> OpenCastleMarker(bool relocate);

// The drawn cells of the world map, for what points at them: the one that holds the pushed object
// of an id, with 0 the one under the view centre; the one at map coordinates; the lord's city.
// Null when that cell is not drawn or the map is not shown.
Handle<WorldMapItem> FindWorldMapItem(std::int64_t id);
Handle<WorldMapItem> FindWorldMapItemAt(int x, int y);
Handle<WorldMapItem> FindMyCityOnWorldMap();
// Asks the server for the nearest target of a kind, which it answers with its map coordinates, -1
// when it found none; null without an answer.
Task<Ref<wire::SC_Search>> SearchWorldTarget(int sceneType, int level, int arg, int typeSub);
// Whether the monster's details window shows a monster of that level and of one of the types
// listed between colons (none listed: any); nothing while the window is not open, or, when asked
// for the top, not on top.
std::optional<bool> MonsterDetailMatches(const std::string& types, int level, bool onTop);

// A small 2D map of the world map's set, drawn off screen for a window's background: loaded by
// its data's name, its texture made at a size, hidden once drawn, and unloaded.
Task<> Load2DMap(std::string mapName, bool openTerrainOnly);
Ref<RenderTexture> Get2DMapTexture(int width, int height);
void Set2DMapShown(bool shown);
Task<> Unload2DMap();

}  // namespace r47::UIUtils
