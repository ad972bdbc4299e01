/*
 * Turns an object sent by the server into what one map cell shows and into the kind that menus act
 * on. Storing an object fills the static data at once from config tables, texts and a script call.
 * The kind is instead worked out at each read from the object and the lord's current profile, so a
 * change of gang shows without the object being sent again. Occupancy lives in the loaded map when
 * the cell belongs to one, and decides the kind only where no object stands.
 */
#include "game/common/world/map/map_item_data.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/invasion.h"
#include "config/tables/worldmap.h"
#include "engine/script/script_host.h"
#include "game/common/player/player_manager.h"
#include "net/wire/worldmap.h"
#include "texts/world.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using Kind = MapItemData::MapObjectType;

// The name of empty land, and of a guild castle.

// An object without the part of its kind reads as one with an empty part.
template <class Part>
const Part& PartOf(const Ref<Part>& part) {
    // One empty part for each part type, static because the caller gets a reference to it. A
    // reference to a real part lasts only while something still holds that part.
    static const Part Empty{};
    return part ? *part : Empty;
}

std::string CitySkinSprite(int skin) {
    constexpr std::string_view Function = "hot.HotUtils.GetCitySkinById";
    // The sprite's name comes from a script that may lack the function; then, or when the result
    // is no string, the icon name is empty.
    if (!ScriptHost::Has(Function)) {
        return {};
    }
    const Any result = ScriptHost::Invoke("hot.HotUtils", "GetCitySkinById", {ToAny(skin)});
    return result.Is<std::string>() ? result.As<std::string>() : std::string();
}

std::string MapCityIcon(int sub) {
    switch (sub) {
    case 11001:
        return "Map_1006";
    case 11002:
        return "Map_1002";
    case 11003:
        return "Map_1003";
    case 11004:
        return "Map_1004";
    default:
        return "Monster_003";
    }
}

// The name and sprite of a table's row, for an object of `kind`; without the row, which `missing`
// logs, nothing usable.
template <class Define, class Missing>
bool TakeRow(MapStaticData& data, const Ref<Define>& define, MapStaticData::Type kind,
             const Missing& missing) {
    if (!define) {
        missing();
        // The type alone marks the failure: name and iconName keep what an earlier object left in
        // them.
        data.type = MapStaticData::Type::Unknown;
        return false;
    }
    data.name = Localized(define->nameId);
    data.iconName = define->imageName;
    data.type = kind;
    return true;
}

}  // namespace

void MapStaticData::SetName(std::string objectName, std::string icon) {
    name = std::move(objectName);
    iconName = std::move(icon);
    // Objects named this way end as Type::Other, cities and players included, so a more exact type
    // has to be set after this call, as is done for scene type 18.
    type = Type::Other;
}

void MapStaticData::SetDefine(const Ref<MonsterModelDefine>& define) {
    TakeRow(*this, define, Type::Monster, [] { Log::Error("静态数据错误 怪物数据为空"); });
}

void MapStaticData::SetDefine(const Ref<ResourcesModelDefine>& define) {
    // Only a found row writes resIconName and no other setter clears it, so it belongs to the
    // present object only while type is Resource.
    if (TakeRow(*this, define, Type::Resource, [] { Log::Error("静态数据错误 资源数据为空"); })) {
        resIconName = define->resIcon;
    }
}

void MapStaticData::SetDefine(const Ref<NpcDefine>& define) {
    TakeRow(*this, define, Type::Npc, [] { Log::Error("静态数据错误 NPC数据为空"); });
}

MapItemData::MapItemData(Handle<WorldMapCells> cells, WorldMapIndex gridIndex)
    : cells_(std::move(cells)) {
    SetIndex(gridIndex);
}

void MapItemData::SetIndex(WorldMapIndex gridIndex) {
    // With a border of 10, grid cell (15, 12) is kept as (5, 2), and grid cell (3, 3) in the
    // border as (-7, -7).
    index_ = {gridIndex.x - WorldMapTool::mapConfine(), gridIndex.y - WorldMapTool::mapConfine()};
}

WorldMapIndex MapItemData::GridIndex() const { return WorldMapIndex(index_.x, index_.y, true); }

int MapItemData::LogicState() const {
    // The map is addressed by grid index, so the stored coordinates are converted first. This test
    // has to match the one in SetEditState, or a state would be written to one place and read from
    // the other.
    if (cells_) {
        const WorldMapIndex grid = GridIndex();
        return cells_->LogicState(grid.x, grid.y);
    }
    return ownLogicState_;
}

void MapItemData::SetEditState(int editable) {
    if (cells_) {
        const WorldMapIndex grid = GridIndex();
        cells_->SetLogicState(grid.x, grid.y, editable);
    } else {
        ownLogicState_ = editable;
    }
}

Ref<wire::PlayerData> MapItemData::playerData() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->mPlayerData() : nullptr;
}

bool MapItemData::isSelf(std::int64_t id) {
    const Ref<wire::PlayerData> profile = playerData();
    // Without a profile nothing counts as the lord's own, whatever the id.
    return profile && profile->id == id;
}

bool MapItemData::isAllies(std::int64_t gangId) {
    const Ref<wire::PlayerData> profile = playerData();
    // Two gangIds of 0 must not match, or lords without a gang would count as allies of each
    // other.
    return profile && profile->gangId != 0 && profile->gangId == gangId;
}

MapObjectType MapItemData::MapType() const {
    if (!dynamicData) {
        return LogicState() != CellState::Free ? Kind::障碍 : Kind::空地;
    }
    switch (dynamicData->sceneType) {
    case 99999:
        return Kind::新手引导主城;
    case 0:
        return Kind::遗迹;
    case 10:
        return AnalyzePlayer();
    case 11:
        return AnalyzeCity();
    case 12:
        return AnalyzeMonster();
    case 13:
        return AnalyzeResource();
    case 14:
        return AnalyzeNpc();
    case 18: {
        const Ref<wire::PlayerData> profile = playerData();
        const std::int64_t own = profile ? profile->gangId : 0;
        return own == PartOf(dynamicData->castle).gangId ? Kind::势力堡垒_友 : Kind::势力堡垒_敌;
    }
    case 19:
        return Kind::Boss怪物;
    default:
        return Kind::空地;
    }
}

// The Analyze methods read dynamicData unchecked, so they need an object on the cell, which
// MapType() makes sure of. The own id is tested first because the lord's own gangId would pass
// isAllies() too.
MapObjectType MapItemData::AnalyzePlayer() const {
    if (isSelf(dynamicData->id)) {
        return Kind::自己;
    }
    return isAllies(PartOf(dynamicData->player).gangId) ? Kind::友军 : Kind::敌人;
}

MapObjectType MapItemData::AnalyzeCity() const {
    const wire::ViewCity& city = PartOf(dynamicData->city);
    const bool ownArmy = city.armys.Exists(
        [](const Ref<wire::ViewCityArmys>& army) { return army && isSelf(army->playerId); });
    switch (dynamicData->sceneTypeSub) {
    case 11001:
    case 11002:
        return city.isAtt == 1 ? Kind::皇城州府_争夺 : Kind::皇城州府_免战;
    case 11003:
        if (isSelf(city.holdId)) {
            return ownArmy ? Kind::县城_已驻防_自己 : Kind::县城_未驻防_自己;
        }
        if (isAllies(city.holdGangId)) {
            return ownArmy ? Kind::县城_已驻防 : Kind::县城_未驻防;
        }
        return city.holdGangId != 0 ? Kind::县城_敌对 : Kind::县城_未占领;
    case 11004:
        if (isSelf(city.holdId)) {
            // Here anyone's army counts, where 11003 asks for the lord's own. When the lord holds
            // the place and only a friend's army stands in it, 11004 gives 小城_已驻防 but 11003 gives
            // 县城_未驻防_自己.
            return city.armys.IsEmpty() ? Kind::小城_未驻防 : Kind::小城_已驻防;
        }
        if (isAllies(city.holdGangId)) {
            return Kind::小城_友军;
        }
        return city.holdGangId != 0 ? Kind::小城_敌人 : Kind::小城_未占领;
    default:
        return Kind::空地;
    }
}

MapObjectType MapItemData::AnalyzeMonster() const {
    const Ref<MonsterModelDefine> monster = ToMonsterDefine(dynamicData->modelId);
    return monster && monster->canmass == 1 ? Kind::野怪_可集结 : Kind::野怪;
}

MapObjectType MapItemData::AnalyzeResource() const {
    const wire::ViewGather& gather = PartOf(dynamicData->gather);
    if (isSelf(gather.playerId)) {
        return Kind::自己占领资源;
    }
    if (gather.playerId == 0) {
        return Kind::资源;
    }
    return isAllies(gather.gangId) ? Kind::友军占领资源 : Kind::敌人占领资源;
}

MapObjectType MapItemData::AnalyzeNpc() const {
    const wire::ViewNpc& npc = PartOf(dynamicData->npc);
    switch (dynamicData->sceneTypeSub) {
    case 14001:
    case 14003: {
        // A shop comes before the table: with a shopType set, funcType is not looked up at all.
        if (npc.shopType != 0) {
            return Kind::商人;
        }
        const Ref<WokouNpcDefine> quartermaster = ToWokouNpcDefine(npc.eventId);
        const int function = quartermaster ? quartermaster->funcType : 0;
        // The six kinds follow 10080 in the order of funcType, so 3 gives 10083, 长城军需官3. The range
        // test keeps the cast on declared kinds: 7 would make 10087, which is none, and so gives
        // 障碍, as a missing row does.
        return function >= 1 && function <= 6 ? static_cast<Kind>(10080 + function) : Kind::障碍;
    }
    case 14002:
        return Kind::外敌堡垒;
    case 14004:
        return Kind::遗迹;
    default:
        return Kind::障碍;
    }
}

void MapItemData::SetDynamicData(Ref<wire::SC_ViewMoveOne> data) {
    if (!data) {
        return;
    }
    // The argument is moved from here, so the rest reads the object through dynamicData.
    dynamicData = std::move(data);
    const wire::SC_ViewMoveOne& object = *dynamicData;
    // A first size by scene type, which has to precede the switch: 11 looks its size up again by
    // sub type, and 18 replaces it with 2.
    staticData.SetSize(MapObjectSize(object.sceneType));
    switch (object.sceneType) {
    case 10: {
        const wire::ViewPlayer& player = PartOf(object.player);
        staticData.SetName(object.name,
                           player.skin == 4 ? std::string() : CitySkinSprite(player.skin));
        break;
    }
    case 11:
        staticData.SetSize(MapObjectSize(object.sceneTypeSub));
        staticData.SetName(object.name, MapCityIcon(object.sceneTypeSub));
        break;
    case 12:
    case 19:
        staticData.SetDefine(ToMonsterDefine(object.modelId));
        break;
    case 13:
        staticData.SetDefine(ToResourceDefine(object.modelId));
        break;
    case 14:
        staticData.SetDefine(ToNpcDefine(object.modelId));
        break;
    case 18:
        staticData.SetName(Localized(Texts::WorldGuildCastle), "Map_1007");
        staticData.type = MapStaticData::Type::GangTower;
        staticData.SetSize(2);
        break;
    case 99999:
        staticData.SetName(object.name, "Map_1001");
        break;
    case 0:
        staticData.SetName(object.name.empty() ? Localized(Texts::WorldRelic) : object.name,
                           "Map_Relic");
        break;
    default:
        staticData.SetName(Localized(Texts::WorldEmptyLand), "");
        break;
    }
}

void MapItemData::ClearDynamicData() {
    // From here MapType() goes by the occupancy again, while staticData.type may still tell of the
    // old object, so HasObject() is the test for an object on the cell.
    dynamicData = nullptr;
    staticData.SetSize(1);
}

int MapObjectSize(int sceneTypeOrSub) {
    const Ref<MapResDescriptionDefine> description = ToMapResDesDefine.Find(sceneTypeOrSub);
    // A row with a size of 0 or less also counts as 1, so a footprint never vanishes.
    return description && description->size > 0 ? description->size : 1;
}

bool CoversFootprint(int sceneType) {
    using enum wire::SceneType;
    // Size plays no part: a type outside this list answers false even where MapObjectSize() gives
    // it several cells.
    return std::ranges::any_of(std::array{Player, City, GangTowm}, [&](wire::SceneType kind) {
        return sceneType == static_cast<int>(kind);
    });
}

}  // namespace r47
