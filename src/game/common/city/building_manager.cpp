/*
 * Holds the client's mirror of the player's city and answers questions about it. Server messages
 * enter through the listeners, which replace or patch the held records and then raise events. The
 * request coroutines send a message, await the reply, and some pass its records through the same
 * update methods, so both ways notify the same listeners. Buildings are held twice, as wire
 * records in BuildingDatas and as CityBuilding objects by land id in CityBuildingDic, and adding
 * or removing one must touch both. The unlock checks combine this mirror with the config tables
 * and the player's level and rank.
 */
#include "game/common/city/building_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "catalog/ac_city_build.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/officials.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/codec.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/items.h"
#include "texts/city.h"
#include "texts/ui_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(BuildingManager);

using namespace TabtoyLoaderExtension;

namespace {

constexpr int BuildSuccess = 1;
constexpr int UpgradeSuccess = 1;
constexpr int UnlockSuccess = 1;

// Matches on decimal digits, not on equality: wanted 3 is found in types 3, 13 and 301. A new
// building type whose digits contain an existing id will therefore be found by lookups for that
// id.
bool TypeContains(int buildingType, int wanted) {
    return std::to_string(buildingType).find(std::to_string(wanted)) != std::string::npos;
}

// Compares the encoded bytes, so two separate objects with the same contents count as equal.
bool IsRecordEqual(const Ref<wire::BuildingData>& a, const Ref<wire::BuildingData>& b) {
    return Encode(a) == Encode(b);
}

// Gives 0 while the player manager or its data is not there yet, so a condition that asks for
// level 1 or more stays unmet until then.
int PlayerLevel() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->playerLevel : 0;
}

int OfficialRank() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->trueGuanzhi : 0;
}

std::string RankName(int rank) {
    const Ref<GuanZhiDefine> row = ToGuanZhiDefine(rank);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

}  // namespace

void BuildingManager::OnGameDocInit() {
    facts::buildingLevel.Answer({this, &BuildingManager::BuiltLevel});
    facts::landBonus.Answer({this, &BuildingManager::GetBuffByLandID});
}

void BuildingManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_UpgradeResult.Add(this, &BuildingManager::SC_UpgradeResult_Listener);
    dispatcher.onSC_TerritoryInfo.Add(this, &BuildingManager::SC_TerritoryInfo_Listener);
    dispatcher.onSC_RefreshOneBuild.Add(this, &BuildingManager::SC_ReFreshBuilding_Listener);
    dispatcher.onSC_FreshHandResInfo.Add(this, &BuildingManager::SC_FreshHandResInfo_Listener);
    dispatcher.onSC_UnlockSpace.Add(this, &BuildingManager::OnUnlockCitySpace);
    dispatcher.onSC_HandRes.Add(this, &BuildingManager::OnHandRes);
    dispatcher.onSC_MarketNotice.Add(this, &BuildingManager::OnMarket);
}

// An empty list in the message means "not sent", not "none left", so each part is applied only
// when it has entries. The event comes last, once all the parts are in place, and carries 0 where
// UpdateBuildingData passes a land id.
void BuildingManager::SC_TerritoryInfo_Listener(const Ref<wire::SC_TerritoryInfo>& message) {
    if (!message->landData.IsEmpty()) {
        InitLand(message->landData);
    }
    if (!message->buildingData.IsEmpty()) {
        InitBuilding(message->buildingData);
    }
    if (!message->space.IsEmpty()) {
        InitBuildingSpace(message->space);
    }
    if (!message->res.IsEmpty()) {
        ListResData = message->res;
    }
    OnBuildingDataChanged.Invoke(0);
}

void BuildingManager::InitLand(const List<Ref<wire::LandData>>& lands) { LandDatas = lands; }

void BuildingManager::InitBuilding(const List<Ref<wire::BuildingData>>& buildings) {
    BuildingDatas = buildings;
    for (const Ref<wire::BuildingData>& data : buildings) {
        // A known building is updated in place, so whoever holds its CityBuilding, such as a
        // detail window, keeps seeing the current data.
        if (const Ref<CityBuilding> held = CityBuildingDic.GetOr(data->id)) {
            held->UpdateData(data);
        } else {
            CityBuildingDic.Add(data->id, New<CityBuilding>(data));
        }
    }
}

void BuildingManager::InitBuildingSpace(const List<int>& spaces) {
    for (const int space : spaces) {
        BuildingSpaceDatas.Add(space);
    }
}

// Returns null when an identical record is already held, for instance because the same building
// arrived twice; nothing is raised then.
Ref<CityBuilding> BuildingManager::AddBuilding(Ref<wire::BuildingData> data) {
    if (BuildingDatas.Exists([&](const auto& held) { return IsRecordEqual(held, data); })) {
        return nullptr;
    }
    BuildingDatas.Add(data);
    const Ref<CityBuilding> building = New<CityBuilding>(data);
    // Must come before UpdateBuildingData, which looks the land up in this map and returns without
    // raising anything if it is missing. Set replaces an earlier entry of the same land.
    CityBuildingDic.Set(data->id, building);
    UpdateBuildingData(data, true);
    return building;
}

// Takes the building out of the land record, BuildingDatas and CityBuildingDic before the signal
// is raised, so listeners already find the land empty. Parts that are missing are passed over, but
// the signal is raised in any case.
void BuildingManager::RemoveBuilding(int landId) {
    if (const Ref<wire::LandData> land = GetLandDataById(landId)) {
        land->defaultBuildID = BuildingType::None;
    }
    const int index = BuildingDatas.FindIndex([&](const auto& data) { return data->id == landId; });
    if (index >= 0) {
        BuildingDatas.RemoveAt(index);
    }
    CityBuildingDic.Remove(landId);
    signals::buildingRemoved.Raise(landId);
}

void BuildingManager::UpdateLandData(Ref<wire::LandData> data) {
    const int index = LandDatas.FindIndex([&](const auto& land) { return land->id == data->id; });
    // An unknown land is ignored, not added; new lands come only through InitLand.
    if (index < 0) {
        return;
    }
    LandDatas[index] = data;
    signals::landChanged.Raise(data->id);
}

// Patches a building that is already held; for an unknown land it does nothing, so new ones must
// go through AddBuilding or InitBuilding. With updateScenebuild false the buildingChanged signal
// is left out, while OnBuildingDataChanged still fires.
void BuildingManager::UpdateBuildingData(Ref<wire::BuildingData> data, bool updateScenebuild) {
    const Ref<CityBuilding> building = CityBuildingDic.GetOr(data->id);
    if (!building) {
        return;
    }
    building->UpdateData(data);
    if (updateScenebuild) {
        signals::buildingChanged.Raise(data->id);
    }
    // Outside the city scene, or on a land without a view, no view takes a removed building out
    // of the mirror.
    if (data->buildingType == BuildingType::None && CityBuildingDic.ContainsKey(data->id)) {
        RemoveBuilding(data->id);
    }
    // Raised after a possible removal, so a listener that looks the land up gets null for a
    // building that has gone.
    OnBuildingDataChanged.Invoke(data->id);
}

void BuildingManager::UpLevelEnd(Ref<wire::BuildingData> data) {
    // The mirror is updated before the two signals, so a listener that asks for the building's
    // level gets the new one.
    UpdateBuildingData(data, true);
    signals::buildingUpgraded.Raise(data->buildingType, data->level);
    signals::upgradeEnded.Raise(data->id);
}

void BuildingManager::SC_UpgradeResult_Listener(const Ref<wire::SC_UpgradeResult>& message) {
    if (message->buildingData) {
        UpLevelEnd(message->buildingData);
    }
}

void BuildingManager::SC_ReFreshBuilding_Listener(const Ref<wire::SC_RefreshOneBuild>& message) {
    if (message->build) {
        UpdateBuildingData(message->build, true);
    }
}

// Only writes the new time into the held record and tells the listeners. The overload with an item
// and a count is the one that asks the server.
void BuildingManager::SpeedUp(int landID, std::int64_t time) {
    const Ref<CityBuilding> building = CityBuildingDic.GetOr(landID);
    if (!building) {
        return;
    }
    building->buildingData->needTime = time;
    OnBuildSpeedUp.Invoke();
}

void BuildingManager::OnUnlockCitySpace(const Ref<wire::SC_UnlockSpace>& message) {
    // A refusal carries the block's lands as they still are; it opens nothing.
    if (message->result == 1) {
        for (const Ref<wire::LandData>& land : message->land) {
            UpdateLandData(land);
        }
        BuildingSpaceDatas.Add(static_cast<int>(message->space));
    }
    // Raised for a refusal as well, so listeners have to read the result themselves.
    OnUnlockSpace.Invoke(message);
}

Ref<CityBuilding> BuildingManager::GetBuildingDataByLandId(int LandId) const {
    return CityBuildingDic.GetOr(LandId);
}

// Gives the building of the wanted type, matched by TypeContains, with the lowest or highest
// level; among equal levels the first one met stays.
Ref<CityBuilding> BuildingManager::GetBuildingDataById(int buildId, bool isMin) const {
    // For the soldier camp isMin plays no part: the result is a camp that is not training, or null
    // when all of them are.
    if (buildId == BuildingType::SoldierCamp) {
        return GetIdleSoldierCampBuild(true);
    }
    Ref<CityBuilding> found;
    for (const auto& [landId, building] : CityBuildingDic) {
        if (!TypeContains(building->buildingData->buildingType, buildId)) {
            continue;
        }
        const int level = building->buildingData->level;
        if (!found ||
            (isMin ? level < found->buildingData->level : level > found->buildingData->level)) {
            found = building;
        }
    }
    return found;
}

// Looks over the buildings whose type is unlocked and picks the lowest or highest level. Null
// means that no building passed the filters.
Ref<CityBuilding> BuildingManager::GetMinOrMaxLevelLandData(bool isMin,
                                                            bool isLevelMaxIgnore) const {
    Ref<CityBuilding> found;
    for (const auto& [landId, building] : CityBuildingDic) {
        const Ref<wire::BuildingData>& data = building->buildingData;
        if (!IsUnlock(data->buildingType)) {
            continue;
        }
        if (isLevelMaxIgnore) {
            const Ref<CityBuilding> highest = GetBuildingDataById(data->buildingType, false);
            const Ref<BuildingConfigDefine> row = highest ? highest->StaticData() : nullptr;
            // Buildings at their top level are left out here, and so are those without a config
            // row, since their top level is unknown.
            if (!row || data->level >= row->maxlevel) {
                continue;
            }
        }
        if (!found) {
            found = building;
            continue;
        }
        const int level = data->level;
        const int foundLevel = found->buildingData->level;
        const bool better = isMin ? level < foundLevel : level > foundLevel;
        // Equal levels go to the smaller type id, which keeps the choice independent of the order
        // of the map. With type 12 held and type 7 at the same level, 12 >= 7 holds and 7 takes
        // over.
        const bool tie =
            level == foundLevel && found->buildingData->buildingType >= data->buildingType;
        if (better || tie) {
            found = building;
        }
    }
    return found;
}

// Takes one camp for each type in Camps, as GetBuildingDataById gives it, then compares those.
// Camps of levels 3 and 5 give the first for isMin and the second otherwise; at equal levels the
// later type wins.
Ref<CityBuilding> BuildingManager::GetSoldCampBuild(bool isMin) const {
    Ref<CityBuilding> found;
    for (const int type : BuildingType::Camps) {
        const Ref<CityBuilding> camp = GetBuildingDataById(type, false);
        if (!camp) {
            continue;
        }
        if (found) {
            const int held = found->buildingData->level;
            const int next = camp->buildingData->level;
            if (isMin ? held < next : held > next) {
                continue;
            }
        }
        found = camp;
    }
    return found;
}

Ref<CityBuilding> BuildingManager::GetIdleSoldierCampBuild(bool ilde) const {
    for (const auto& [landId, building] : CityBuildingDic) {
        if (!TypeContains(building->buildingData->buildingType, BuildingType::SoldierCamp)) {
            continue;
        }
        const bool training =
            building->buildingData->state.Contains(wire::BuildingState::BdstTrain);
        // With ilde true this returns the first camp that is not training, with false the first
        // that is.
        if (training != ilde) {
            return building;
        }
    }
    return nullptr;
}

// Asks whether at least one building of the type is in the state, or with inState false, whether
// at least one is in another state. The second is not the opposite of the first: with two
// buildings in states 1 and 2, asking for state 1 gives true both ways, and with no building both
// give false.
bool BuildingManager::IsBuildInState(int buildId, int state, bool inState) const {
    for (const auto& [landId, building] : CityBuildingDic) {
        if (TypeContains(building->buildingData->buildingType, buildId) &&
            (static_cast<int>(building->buildingState) == state) == inState) {
            return true;
        }
    }
    return false;
}

// Counts by exact type, unlike the lookups that use TypeContains, so type 13 does not count
// towards 3.
int BuildingManager::GetNumOfBuildById(int buildId) const {
    return BuildingDatas.Count([&](const auto& data) { return data->buildingType == buildId; });
}

Ref<wire::LandData> BuildingManager::GetLandDataById(int id) const {
    return LandDatas.Find([&](const auto& land) { return land->id == id; });
}

List<int> BuildingManager::GetBuildingSpaceDatas() const {
    List<int> spaces;
    for (const int space : BuildingSpaceDatas) {
        spaces.Add(space);
    }
    return spaces;
}

// The cast comes before the division to keep the fraction: an additive of 250 gives 2.5. A land
// without a building gives 0.
float BuildingManager::GetBuffByLandID(int landId) const {
    const Ref<CityBuilding> building = CityBuildingDic.GetOr(landId);
    return building ? static_cast<float>(building->buildingData->additive) / 100 : 0;
}

// Keeps "not built" apart from a level by returning nothing, where LevelOf turns it into 0.
std::optional<int> BuildingManager::BuiltLevel(int buildType) const {
    const Ref<CityBuilding> building = GetBuildingDataById(buildType, false);
    return building ? std::optional(building->buildingData->level) : std::nullopt;
}

int BuildingManager::LevelOf(int buildType) const {
    const Ref<CityBuilding> building = GetBuildingDataById(buildType, false);
    return building ? building->buildingData->level : 0;
}

std::string BuildingManager::NameOf(int buildType) const {
    const Ref<BuildingConfigDefine> row = ToBuildingConfigDefine(buildType);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

bool BuildingManager::IsUnlock(int buildTypeId) const {
    std::string ignored;
    return IsUnlock(buildTypeId, ignored);
}

// conditionInfo is written only when a known type turns out to be locked. On true, or for a type
// without a row, it keeps what the caller had in it, so callers should pass an empty string.
bool BuildingManager::IsUnlock(int buildTypeId, std::string& conditionInfo) const {
    // A type that the server sent and no table knows was logged when it came.
    const Ref<BuildingConfigDefine> row = ToBuildingConfigDefine.Find(buildTypeId);
    if (!row) {
        return false;
    }
    if (row->defaultUnlock > 0) {
        return true;
    }
    switch (row->unlockConditionType) {
    case 1:
        if (PlayerLevel() >= row->unlockValue) {
            return true;
        }
        conditionInfo = Localized(Texts::NeedLordLevel, row->unlockValue);
        return false;
    case 2: {
        // A building that is not there counts as level 0, so a positive unlockValue also demands
        // that it be built.
        const Ref<CityBuilding> needed = GetBuildingDataById(row->unlockNeedBuildingID, false);
        if ((needed ? needed->buildingData->level : 0) >= row->unlockValue) {
            return true;
        }
        // The digit match may have found a building of a longer type id, so the text names the one
        // whose level was compared.
        const int namedType =
            needed ? needed->buildingData->buildingType : row->unlockNeedBuildingID;
        // The name and the level in words of their own, where the two ran together.
        conditionInfo =
            Localized(Texts::DispatchNeedsBuilding, NameOf(namedType), row->unlockValue);
        return false;
    }
    case 3:
        if (OfficialRank() >= row->unlockValue) {
            return true;
        }
        conditionInfo = Localized(Texts::NeedOfficialPost, RankName(row->unlockValue));
        return false;
    // Locked whatever the player has reached; only defaultUnlock, tested above, opens such a type.
    case 10:
        conditionInfo = Localized(Texts::WindowLockedInBuild);
        return false;
    // A condition type that the code does not know keeps the building locked and puts its number
    // into the text.
    default:
        conditionInfo = Localized(Texts::UnknownUnlockRule, row->unlockConditionType);
        return false;
    }
}

// Without a rule the answer is yes: a missing row, an empty order or one that does not parse all
// count as unlocked. IsUnlock answers no for a missing row.
bool BuildingManager::IsDispatchUnlock(int buildTypeId, std::string& conditionInfo) const {
    const Ref<BuildingConfigDefine> row = ToBuildingConfigDefine(buildTypeId);
    if (!row || row->order.empty()) {
        return true;
    }
    // The pair holds a building type and the level it needs: x 5 and y 3 ask for a building of
    // type 5 at level 3 or more.
    const Ref<IntPair> needed = ParseExcelStringTool::ToVec2(row->order);
    if (!needed || LevelOf(needed->x) >= needed->y) {
        return true;
    }
    conditionInfo = Localized(Texts::DispatchNeedsBuilding, NameOf(needed->x), needed->y);
    return false;
}

Ref<wire::HandResData> BuildingManager::GetHandResDataByPos(int pos) const {
    return ListResData.Find([&](const auto& entry) { return entry->pos == pos; });
}

// Gives the first entry whose wait is over, or null. The division drops part seconds and the
// comparison is strict, so with a wait of 60 an entry at 60,999 ms is not ready and one at 61,000
// ms is.
Ref<wire::HandResData> BuildingManager::GetCanGatherBuild() const {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const int wait = TabtoyLoader::GlobalConfig()->handResWaitTime;
    return ListResData.Find(
        [&](const auto& entry) { return (now - entry->pretime) / 1000 > wait; });
}

void BuildingManager::SC_FreshHandResInfo_Listener(const Ref<wire::SC_FreshHandResInfo>& message) {
    for (const Ref<wire::HandResData>& fresh : message->info) {
        if (const Ref<wire::HandResData> held = GetHandResDataByPos(fresh->pos)) {
            // Only the two times are taken over, so the entry's playState survives the refresh.
            held->endtime = fresh->endtime;
            held->pretime = fresh->pretime;
        } else {
            ListResData.Add(fresh);
        }
    }
    OnGatherInfoChange.Invoke();
}

void BuildingManager::OnHandRes(const Ref<wire::SC_HandRes>& message) {
    bool matched = false;
    for (const Ref<wire::HandResGetInfo>& gain : message->info) {
        if (const Ref<wire::HandResData> entry = GetHandResDataByPos(gain->pos)) {
            entry->playState = true;
            matched = true;
        }
        // The gain is kept even when no entry has its position; only playState and the sound
        // depend on a match.
        handRes.Set(gain->pos, gain);
    }
    for (const Ref<wire::HandResLuck>& card : message->luck) {
        if (card->itemId >= 1) {
            ToItemDefine.FromServer("an item", card->itemId);
        }
    }
    // A card counts only with both an item and an amount, so a message of blank cards does not
    // open the window.
    const bool hasCard = message->luck.Exists(
        [](const auto& card) { return card->itemId >= 1 && card->itemNum >= 1; });
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    // The window opens only after the tutorials have ended and when the scene allows a pushed
    // window. Otherwise the cards are not kept here for a later attempt.
    if (guide && guide->IsGuideEnd() && hasCard && SceneDirector::Instance().CanOpenForPush()) {
        Jumps::Open("OpenRollItemWindow", {.record = message});
    }
    // Raised once for the whole message, so harvesting several positions together plays one sound.
    if (matched) {
        OnPlayResGotSound.Invoke();
    }
}

void BuildingManager::OnMarket(const Ref<wire::SC_MarketNotice>& message) {
    marketData = message;
    AnalysisMarketData();
    OnMarketChange.Invoke();
}

// Moves a notice from state 0 to 1 on the client as soon as its time has passed, without waiting
// for a message. OnMarket calls it before its event, so listeners see the states already settled.
void BuildingManager::AnalysisMarketData() {
    if (!marketData) {
        return;
    }
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    for (const Ref<wire::MarketNotice>& notice : marketData->notice) {
        if (notice->state == 0 && notice->time < now) {
            notice->state = 1;
        }
    }
}

// Most types load by name alone, type 3 as build3, but the soldier camp has an asset for each land
// and adds the land id, as in _12. Returns null when the catalog lacks the name or the asset does
// not load.
Handle<Node> BuildingManager::CreateBuilding(int landId, int buildId,
                                             const Handle<Node>& parent) const {
    std::string name = "build" + std::to_string(buildId);
    if (buildId == BuildingType::SoldierCamp) {
        name += "_" + std::to_string(landId);
    }
    if (!AC_CityBuild::IsIn_AC_CityBuild(name)) {
        return nullptr;
    }
    // The building becomes a sibling of parent, not its child, and so copies parent's position and
    // rotation below.
    const Handle<Node> building =
        AC_CityBuild::GetAssetFromCityBuild<Node>(name, parent ? parent->Parent() : nullptr);
    if (!building) {
        return nullptr;
    }
    building->name = Format("{0}_{1}", landId, buildId);
    if (parent) {
        building->SetPosition(parent->Position());
        building->SetRotation(parent->Rotation());
    }
    return building;
}

Task<bool> BuildingManager::BuildBuilding(int posId, int buildType, Handle<Object> asker) {
    // Noted before the wait, because afterwards an empty handle could mean either that no asker
    // was given or that it has gone.
    const bool asked = static_cast<bool>(asker);
    const auto reply = co_await Request<wire::SC_Build>(
        wire::CS_Build{.id = posId, .buildingType = buildType}, OnFailure::GiveNull, asker);
    // An asker that has gone, such as a window that was closed, takes no answer and hears nothing.
    if (!reply && asked && !asker) {
        co_return false;
    }
    if (!reply || static_cast<int>(reply->retCode) != BuildSuccess) {
        // The text ends where the server's code is to follow: 0 when no answer came.
        UIUtils::SimpleTips(LanguageManager::ToLanguage(Texts::BuildRefused) +
                            std::to_string(reply ? static_cast<int>(reply->retCode) : 0));
        co_return false;
    }
    BuildingManager& buildings = Manager<BuildingManager>();
    // The land goes first, so listeners to the signals that AddBuilding raises already see the new
    // land record.
    if (reply->landData) {
        buildings.UpdateLandData(reply->landData);
    }
    if (reply->buildingData) {
        buildings.AddBuilding(reply->buildingData);
    }
    co_return true;
}

// A success without land data counts as a failure, since there would be nothing to put into the
// mirror. No tip is shown; the caller learns of it from the result.
Task<bool> BuildingManager::UnlockLand(int landId, Handle<Object> asker) {
    const auto reply = co_await Request<wire::SC_UnlockLand>(wire::CS_UnlockLand{.id = landId},
                                                             OnFailure::GiveNull, asker);
    if (!reply || reply->result != UnlockSuccess || !reply->landData) {
        co_return false;
    }
    Manager<BuildingManager>().UpdateLandData(reply->landData);
    co_return true;
}

// Waits for no reply; the answer arrives as SC_UnlockSpace and is handled by OnUnlockCitySpace.
void BuildingManager::UnlockSpace(int space) {
    ServerConnector::SendToGameSvr(
        wire::CS_UnlockSpace{.space = static_cast<wire::UnlockSpaceNum>(space)});
}

Task<bool> BuildingManager::Request_UpdagerBuilding(int landId) {
    const auto reply = co_await Request<wire::SC_BuildingUpgrade>(
        wire::CS_BuildingUpgrade{.id = landId, .mode = 1}, OnFailure::GiveNull);
    if (!reply || static_cast<int>(reply->retCode) != UpgradeSuccess) {
        co_return false;
    }
    if (reply->buildingData) {
        UpdateBuildingData(reply->buildingData, true);
    }
    co_return true;
}

// Sends mode 2 and reports only whether it was accepted. Unlike the mode 1 request, it does not
// write the reply into the mirror.
Task<bool> BuildingManager::Request_UseGoldUpdagerBuilding(int landId) {
    const auto reply = co_await Request<wire::SC_BuildingUpgrade>(
        wire::CS_BuildingUpgrade{.id = landId, .mode = 2}, OnFailure::GiveNull);
    co_return reply&& static_cast<int>(reply->retCode) == UpgradeSuccess;
}

Task<bool> BuildingManager::BuildGangHelp(int pos) {
    return UIUtils::NormalRequest(wire::CS_BuildGangHelp{.postion = pos});
}

Task<bool> BuildingManager::DispatchHero(int heroId, int buildingId) {
    return UIUtils::NormalRequest(wire::CS_HeroDispatch{.id = buildingId, .heroId = heroId});
}

// Only asks the server. The building leaves the mirror when a record of type None reaches
// UpdateBuildingData.
Task<bool> BuildingManager::SendRemoveBuilding(int landId) {
    return UIUtils::NormalRequest(wire::CS_RemoveResBuild{.pos = landId});
}

Task<bool> BuildingManager::ChangeMarket(int marketType) {
    const auto reply = co_await Request<wire::SC_MarketNotice>(
        wire::CS_ChangeMarketNotice{.marketType = marketType}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // The reply replaces the held notices directly, without OnMarketChange, so the caller has to
    // refresh its own view on true.
    marketData = reply;
    co_return true;
}

// Hands back the raw reply, null on failure, and leaves the mirror alone; the caller applies the
// new time through the other SpeedUp.
Task<Ref<wire::SC_BuildingSpeedUp>> BuildingManager::SpeedUp(int landId, int itemId, int count) {
    return Request<wire::SC_BuildingSpeedUp>(
        wire::CS_BuildingSpeedUp{.id = landId, .itemId = itemId, .itemNum = count},
        OnFailure::GiveNull);
}

// Names no item in the request, and on success writes the returned upgradeTime into the building,
// which also raises OnBuildSpeedUp.
Task<bool> BuildingManager::FreeSpeedUp(int landId, Handle<Object> asker) {
    const Ref<wire::SC_BuildingSpeedUp> reply = co_await Request<wire::SC_BuildingSpeedUp>(
        wire::CS_BuildingSpeedUp{.id = landId}, OnFailure::GiveNull, asker);
    if (!reply || reply->retCode != wire::BuildingSpeedUpRet::BsuSuccess) {
        co_return false;
    }
    Manager<BuildingManager>().SpeedUp(landId, reply->upgradeTime);
    co_return true;
}

// True means only that the server accepted the harvest; the gains themselves come in SC_HandRes
// and are taken in by OnHandRes.
Task<bool> BuildingManager::Harvest(int resType, Handle<Object> asker) {
    const Ref<wire::SC_OperState> reply = co_await Request<wire::SC_OperState>(
        wire::CS_HandRes{.resType = resType}, OnFailure::GiveNull, asker);
    co_return reply && reply->state == UIUtils::OperSuccess;
}

Task<Ref<wire::SC_CancelBuildingUpgrade>> BuildingManager::CancelUpgrade(int landId) {
    return Request<wire::SC_CancelBuildingUpgrade>(wire::CS_CancelBuildingUpgrade{.id = landId},
                                                   OnFailure::GiveNull);
}

// Sent without awaiting an answer, so the caller cannot learn from here whether the purchase went
// through.
void BuildingManager::BuyResources(List<Ref<wire::BuyRes>> resources) {
    ServerConnector::SendToGameSvr(wire::CS_BuyManyRes{.res = std::move(resources)});
}

Task<Ref<wire::SC_RollResLuck>> BuildingManager::PickHarvestLuck(Handle<Object> asker) {
    return Request<wire::SC_RollResLuck>(wire::CS_RollResLuck{}, OnFailure::GiveNull, asker);
}

}  // namespace r47
