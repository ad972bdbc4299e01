/*
 * Keeps the small bodies of world map data and sends the requests behind them. Each request is a
 * coroutine that asks for null on failure, so a missing answer ends it quietly with its data and
 * events untouched. The mini map's lists are kept once filled, and callers that come while a
 * request is under way wait in a queue for it. The boss count widget reads the player manager and
 * sends its purchase through the boss manager. Favourites go from the device's document to a list
 * in memory for the current account and role, and each change writes that list back.
 */
#include "game/world/world_managers.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/map_item_data.h"
#include "game/world/ops/windows/bossgard_info_window.h"
#include "game/world/windows/gather_detail.h"
#include "net/protobuf_local_doc.h"
#include "net/server_connector.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "texts/world.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"

namespace r47 {

R47_MANAGER(WorldMapFavoriteManager);
R47_MANAGER(MiniMapManager);
R47_MANAGER(GatherDetailManager);
R47_MANAGER(WorldDeploymentManager);
R47_MANAGER(BossgardManager);

namespace {

// The filter of the mini map that is neither all cities nor the main ones.
// A favourite updated in place, and one added.
// The boss fights' count, the title of their purchase, and the buff that counts the purchases.
constexpr int BossFightBuysBuff = 124;
// Shown on the mini map without a guild's name.
constexpr int CountyTown = 11003;

}  // namespace

R47_COMPONENT(MiniMapCloud, Component, Fields(target, self));
R47_COMPONENT(BossFightNum, Component, Fields(text), Methods(OnAddClick));

// The mini map.

void MiniMapManager::Send_RequestCityData(Action<> callback) {
    if (hasCityList) {
        if (callback) {
            callback();
        }
        return;
    }
    // An empty callback is queued too, because the count decides who sends: the call that makes it
    // 1 starts the request, and later ones only wait.
    cityWaiters_.Add(std::move(callback));
    if (cityWaiters_.Count() == 1) {
        RequestCities();
    }
}

Task<> MiniMapManager::RequestCities() {
    const Ref<wire::SC_WorldInfo> answer =
        co_await Request<wire::SC_WorldInfo>(wire::CS_WorldInfo{}, OnFailure::GiveNull);
    // The queue is emptied before the answer is looked at. After a failure the waiters are dropped
    // uncalled, and the next call finds an empty queue and asks again; were they left in, the
    // count would pass 1 and no request would go out.
    List<Action<>> waiters = std::exchange(cityWaiters_, {});
    if (!answer) {
        co_return;
    }
    allCityInfos.Clear();
    mainCityInfos.Clear();
    for (const Ref<wire::WorldInfo>& info : answer->infos) {
        if (!info) {
            continue;
        }
        const Ref<MiniMapCity> city =
            Share(MiniMapCity{.x = info->x,
                              .y = info->y,
                              .gangName = info->gangName,
                              .cityId = info->cityId,
                              .cityType = info->cityType,
                              .isShowGang = info->cityType != CountyTown});
        // Both lists hold the same shared city, so a flag changed through one shows in the other.
        // ShowCity relies on this.
        allCityInfos.Add(city);
        if (info->cityType != CountyTown) {
            mainCityInfos.Add(city);
        }
    }
    // Set before the waiters run, so that a waiter that asks again is answered at once instead of
    // starting a second request.
    hasCityList = true;
    for (const Action<>& waiter : waiters) {
        if (waiter) {
            waiter();
        }
    }
}

List<Ref<MiniMapManager::MiniMapCity>> MiniMapManager::ShowCity(int type) {
    if (type != 0 && type != 1) {
        UIUtils::SimpleTips(Texts::WorldNoSuchFilter);
        return {};
    }
    // Filter 0 puts the guild names on the main cities and filter 1 takes them off. County towns
    // are not in this list and keep the false that they were made with.
    for (const Ref<MiniMapCity>& city : mainCityInfos) {
        city->isShowGang = type == 0;
    }
    return type == 0 ? allCityInfos : mainCityInfos;
}

void MiniMapManager::Send_RequestGangData(Action<List<Ref<wire::WorldGangInfo>>> callback) {
    // An empty list counts as not yet asked, so after an answer without guild cities a later call
    // asks the server again.
    if (!gangInfos.IsEmpty()) {
        if (callback) {
            callback(gangInfos);
        }
        return;
    }
    gangWaiters_.Add(std::move(callback));
    if (gangWaiters_.Count() == 1) {
        RequestGang();
    }
}

Task<> MiniMapManager::RequestGang() {
    const Ref<wire::SC_WorldGangInfo> answer =
        co_await Request<wire::SC_WorldGangInfo>(wire::CS_WorldGangInfo{}, OnFailure::GiveNull);
    List<Action<List<Ref<wire::WorldGangInfo>>>> waiters = std::exchange(gangWaiters_, {});
    if (!answer) {
        co_return;
    }
    gangInfos = answer->infos;
    gangInfos.RemoveAll([](const Ref<wire::WorldGangInfo>& info) { return !info; });
    for (const auto& waiter : waiters) {
        if (waiter) {
            waiter(gangInfos);
        }
    }
}

// Makes the next Send_RequestGangData ask the server again.
void MiniMapManager::InitData() { gangInfos.Clear(); }

MiniMapPos& MiniMapPos::Instance() { return AppState<MiniMapPos>(); }

void MiniMapPos::Init(float width, float height) {
    w = width;
    h = height;
}

// Turns the square grid by 45 degrees: x + y runs across and x - y runs up. With w 2 and h 1, cell
// (300, 200) gives 2 * -12 * 0.5 + 50 = 38 across and 100 * 0.5 = 50 up. Before Init both sizes
// are 0 and each cell lands on (50, 0).
Vector2 MiniMapPos::GetMiniPosition(int x, int y) const {
    return {w * static_cast<float>(x + y - 512) * 0.5F + 50, h * static_cast<float>(x - y) * 0.5F};
}

// Undoes GetMiniPosition when given the same sizes: point (38, 50) with 2 and 1 gives across -6
// and up 50, so the cell is (50 - 6 + 256, -6 - 50 + 256) = (300, 200). The casts cut toward zero.
WorldMapIndex MiniMapPos::CellAt(Vector2 point, float width, float height) {
    const auto across = static_cast<int>((point.x - 50) / width);
    const auto up = static_cast<int>(point.y / height);
    return {up + across + 256, across - up + 256};
}

void MiniMapCloud::Update() {
    if (target && self) {
        self->SetLocalPosition(target->LocalPosition() / 2.0F);
    }
}

// The gathering detail.

void GatherDetailManager::OnGameDocInit() {}

void GatherDetailManager::OpenGatherDetail(const Ref<wire::SC_CheckGatherInfo>& data) {
    if (!data) {
        return;
    }
    if (const Handle<GatherDetail> window = UIManager::Instance().OpenWindow<GatherDetail>(PopUp)) {
        window->Init(data);
    }
}

// World bosses.

Task<Ref<wire::SC_BossInfo>> BossgardManager::Send_RequestBossInfo(std::int64_t bossId, int type1,
                                                                   int type2) {
    const Ref<wire::SC_BossInfo> answer = co_await Request<wire::SC_BossInfo>(
        wire::CS_BossInfo{.bossId = bossId}, OnFailure::GiveNull);
    if (answer) {
        // The window opens before the event goes out, so listeners run after it has been opened.
        BossgardInfoWindow::Open(answer, type1, type2);
        OnBossInfo.Invoke(answer, type1, type2);
    }
    co_return answer;
}

Task<bool> BossgardManager::BuyFightTime() {
    // The purchase counts once the server has sent the new counts, not before.
    const Ref<wire::SC_BossNum> counts =
        co_await Request<wire::SC_BossNum>(wire::CS_BossNumBuy{}, OnFailure::GiveNull);
    co_return counts != nullptr;
}

// The boss fights' count.

std::optional<std::pair<int, int>> BossFightNum::FirstCost(std::string_view cost) {
    // Takes the first pair that parses: "a:1,7:x" skips the first pair, whose item is no number,
    // and gives (7, 0), since a bad count becomes 0. Negative items are skipped as well.
    for (const std::string& pair : Split(cost, ',')) {
        const List<std::string> parts = Split(pair, ':');
        if (parts.Count() < 2 || Trim(parts[0]).empty() || Trim(parts[1]).empty()) {
            continue;
        }
        const std::optional<int> item = TryParseInt(parts[0]);
        if (!item || *item < 0) {
            continue;
        }
        return std::pair(*item, TryParseInt(parts[1]).value_or(0));
    }
    return std::nullopt;
}

void BossFightNum::OnEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        // Listens first and then fills in the text once, since the event tells of changes and not
        // of the current count.
        Listen(player->OnScBossNumChange, &BossFightNum::Refresh);
    }
    Refresh();
}

void BossFightNum::Refresh() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    text->SetText(Localized(Texts::BossFights, player ? player->GetBossFightNum() : 0));
}

void BossFightNum::OnAddClick() {
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    const std::optional<std::pair<int, int>> cost = FirstCost(global ? global->bossNumBuy : "");
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    if (!cost || !player) {
        return;
    }
    const Handle<BuyTimesWindow> window = UIManager::Instance().OpenWindow<BuyTimesWindow>(PopUp);
    if (!window) {
        return;
    }
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    window->ShowData(Localized(Texts::BossBuyFights), player->GetBossFightBuyNum(),
                     buffs ? buffs->GetBuffPairByType(BossFightBuysBuff).Value : 0,
                     player->GetBossFightNum(), global->bossNumMax, cost->first, cost->second,
                     {this, &BossFightNum::OnBuyFightTime}, nullptr);
    window->ShowThirdLine(false);
}

Task<bool> BossFightNum::OnBuyFightTime(int /*time*/) {
    const Handle<BossgardManager> bosses = FindManager<BossgardManager>();
    // The && stops before the co_await when there is no boss manager, and the purchase then counts
    // as failed.
    co_return bosses&& co_await bosses->BuyFightTime();
}

// County deployment.

Task<Ref<wire::SC_SysArmyDef>> WorldDeploymentManager::Send_RequestDeployment(int cityId) {
    co_return co_await Request<wire::SC_SysArmyDef>(wire::CS_SysArmyDef{.cityId = cityId},
                                                    OnFailure::GiveNull);
}

Task<> WorldDeploymentManager::Send_RequestRecruit(int armyId, int cityId, int type) {
    const Ref<wire::SC_SysArmyDef> answer = co_await Request<wire::SC_SysArmyDef>(
        wire::CS_SysArmyMake{.oper = type, .cityid = cityId, .armyId = armyId},
        OnFailure::GiveNull);
    if (answer) {
        OnRecruited.Invoke(answer);
    }
}

// Favourites.

std::int64_t WorldMapFavoriteManager::RoleId() {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    // Gives 0 while there is no profile. Owner changes once the real id is there, and the
    // favourites are then read again.
    return profile ? profile->id : 0;
}

std::int64_t WorldMapFavoriteManager::MergeTime() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->hefuTime : 0;
}

std::pair<std::string, std::int64_t> WorldMapFavoriteManager::Owner() {
    return {ProtobufLocalDoc::DocID(), RoleId()};
}

const List<Ref<wire::MapFavoriteItem>>& WorldMapFavoriteManager::Favorites() {
    if (loadedFor_ != Owner()) {
        LoadFavoriteData();
    }
    return favorites_;
}

void WorldMapFavoriteManager::LoadFavoriteData() {
    // Recorded before OnChanged goes out below: a listener that calls Favorites() would otherwise
    // find the owner unmatched and load again without end.
    loadedFor_ = Owner();
    const Ref<wire::MapFavoriteData> document = ProtobufLocalDoc::Load<wire::MapFavoriteData>();
    const std::int64_t role = RoleId();
    favorites_ = document->items.Where(
        [&](const Ref<wire::MapFavoriteItem>& item) { return item && item->id == role; });
    if (favorites_.IsEmpty() && !document->items.IsEmpty()) {
        // Favourites kept before roles were recorded become this role's.
        for (const Ref<wire::MapFavoriteItem>& item : document->items) {
            if (item && item->id == 0) {
                // A copy gets the role's id, and the document's own entry keeps its 0.
                const Ref<wire::MapFavoriteItem> adopted = Share(wire::MapFavoriteItem(*item));
                adopted->id = role;
                favorites_.Add(adopted);
            }
        }
    }
    // A merge of servers since the role last saved empties its favourites. Each role keeps its
    // own stamp, so that two roles of one device do not wipe each other's.
    const std::int64_t merged = MergeTime();
    // The first favourite's stamp speaks for the list, since SaveFavoriteData writes one merge
    // time to each entry; where it is 0, the document's stamp is used. A stamp of 100 against a
    // merge time of 200 empties the list, while 200 against 200 keeps it. Only the list in memory
    // is emptied here, not the document.
    if (merged >= 1 && !favorites_.IsEmpty()) {
        const std::int64_t stamp = favorites_.First()->mergeTime != 0
                                       ? favorites_.First()->mergeTime
                                       : document->timestamp;
        if (stamp != merged) {
            favorites_.Clear();
        }
    }
    OnChanged.Invoke();
}

Ref<wire::MapFavoriteItem> WorldMapFavoriteManager::InitMapFavoriteItem(
    Ref<wire::MapFavoriteItem> entry, const MapItemData& cell) {
    entry->name = cell.staticData.name;
    entry->posX = cell.Index().x;
    entry->posY = cell.Index().y;
    entry->id = RoleId();
    using TabtoyLoaderExtension::ToFavoriteDefine;
    if (cell.dynamicData) {
        const int sceneType = cell.dynamicData->sceneType;
        entry->type = sceneType;
        // A guild castle, a lord's city and what has no kind go by their scene type, the rest
        // by their sub type.
        const int key = sceneType == static_cast<int>(wire::SceneType::GangTowm) ||
                                sceneType < static_cast<int>(wire::SceneType::City)
                            ? sceneType
                            : cell.dynamicData->sceneTypeSub;
        // The icon changes only when the table has a row for the key; otherwise an entry being
        // updated keeps its old icon.
        if (const Ref<MapFavoriteDefine> row = ToFavoriteDefine.Find(key)) {
            entry->icon = row->icon;
        }
    } else {
        entry->type = 0;
        if (const Ref<MapFavoriteDefine> row = ToFavoriteDefine.Find(0)) {
            entry->icon = row->icon;
        }
    }
    return entry;
}

void WorldMapFavoriteManager::AddFavorite(const MapItemData& cell) {
    const WorldMapIndex place = cell.Index();
    // Loads the current owner's list if needed; a search before that could match another role's
    // places.
    Favorites();
    Ref<wire::MapFavoriteItem> entry = favorites_.Find([&](const Ref<wire::MapFavoriteItem>& item) {
        return item->posX == place.x && item->posY == place.y;
    });
    const bool updated = entry != nullptr;
    if (!entry) {
        entry = favorites_.Add(New<wire::MapFavoriteItem>());
    }
    // The entry is shared with the list, so filling it here updates the list and the return value
    // can be ignored.
    InitMapFavoriteItem(entry, cell);
    UIUtils::SimpleTips(updated ? Texts::WorldFavoriteUpdated : Texts::WorldFavoriteAdded);
    SaveFavoriteData();
    OnChanged.Invoke();
}

void WorldMapFavoriteManager::Remove(int posX, int posY) {
    Favorites();
    favorites_.RemoveAll([&](const Ref<wire::MapFavoriteItem>& item) {
        return item->posX == posX && item->posY == posY;
    });
    SaveFavoriteData();
    OnChanged.Invoke();
}

void WorldMapFavoriteManager::SaveFavoriteData() {
    // What is in memory is of the lord who is signed in.
    Favorites();
    const Ref<wire::MapFavoriteData> document = ProtobufLocalDoc::Load<wire::MapFavoriteData>();
    const std::int64_t role = RoleId();
    const std::int64_t merged = MergeTime();
    document->timestamp = merged;
    // Takes out this role's old entries, and the loop below puts the list in memory in their
    // place. With roles 5 and 7 in the document, a save by 7 leaves the entries of 5 as they are.
    document->items.RemoveAll(
        [&](const Ref<wire::MapFavoriteItem>& item) { return !item || item->id == role; });
    for (const Ref<wire::MapFavoriteItem>& item : favorites_) {
        item->mergeTime = merged;
        document->items.Add(item);
    }
    ProtobufLocalDoc::Save(*document);
}

}  // namespace r47
