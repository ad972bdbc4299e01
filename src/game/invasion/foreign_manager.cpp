/*
 * Holds the client's side of a counter-attack: which map is fought, where the army stands, what
 * the server has told about each land, the records and the stop time. Requests go out through
 * NormalRequest, while the server's pushes come in through the handlers bound in AddListener;
 * state is stored before the event that announces it is raised. wdID has to be set, by StartFG or
 * OnReConnect, before land rows and points are looked up, because it is half of their key.
 */
#include "game/invasion/foreign_manager.h"

#include "app/manager_registry.h"
#include "base/format.h"
#include "base/log.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/host/settings.h"
#include "game/common/facts.h"
#include "game/invasion/windows/enemy_console_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "platform/login/login_windows.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(ForeignMnager);

using namespace TabtoyLoaderExtension;

// Looks the row up on first need and caches it once found; a failed search is tried again on the
// next call. The lookup takes the land id from landInfo and the map from the manager's wdID.
Ref<WokouFGMapDefine> EnemyLandData::define() {
    if (!define_ && landInfo) {
        define_ = ToWaidiFGMapDefine.Find(Manager<ForeignMnager>().wdID, landInfo->landId);
    }
    return define_;
}

// Searched anew on each call with the current wdID, unlike the row, which define() caches. A
// missing point gives null and a warning, whose land id comes from the row, else from landInfo,
// else is 0.
Ref<FamousData::FamousPointData> EnemyLandData::pointData() {
    const Ref<WokouFGMapDefine> row = define();
    const ForeignMnager& manager = Manager<ForeignMnager>();
    pointData_ = nullptr;
    if (row) {
        pointData_ = manager.pointDatas.GetOr({manager.wdID, row->landId});
    }
    if (!pointData_) {
        Log::Warning(Format("The counter-attack map {0} has no point for land {1}", manager.wdID,
                            row ? row->landId : (landInfo ? landInfo->landId : 0)));
    }
    return pointData_;
}

ForeignRecordData::ForeignRecordData() { record = New<SCRecord>(); }

ForeignRecordData::ForeignRecordData(const wire::SC_WKFGRecord& line) : time(line.time) {
    Add(line);
}

void ForeignRecordData::Add(const wire::SC_WKFGRecord& line) {
    datas.Add(Share(SCRecord{.Id = line.id, .Time = line.time, .Parm = line.parm}));
}

ForeignMnager::ForeignMnager() { AddEnemyMapData(FamousData::Load()); }

void ForeignMnager::OnGameDocInit() {
    facts::invasionCounterAttackOpen.Answer({this, &ForeignMnager::InForeignReattack});
    facts::invasionNeedsReconnect.Answer({this, &ForeignMnager::NeedReconnect});
}

void ForeignMnager::AddListener(MessageDispatcher& dispatcher) {
    BaseManager::AddListener(dispatcher);
    dispatcher.onSC_WKMainPanel.Add(this, &ForeignMnager::OnPanel);
    dispatcher.onSC_WKFGRecord.Add(this, &ForeignMnager::OnRecord);
    dispatcher.onSC_WKFGLand.Add(this, &ForeignMnager::OnLandInfo);
    dispatcher.onSC_WKFGins.Add(this, &ForeignMnager::OnLandInfos);
    dispatcher.onSC_WKRepeat.Add(this, &ForeignMnager::OnReConnect);
    dispatcher.onSC_GMmsg.Add(this, &ForeignMnager::OnGMMsg);
    dispatcher.onSC_WKInsQuit.Add(this, &ForeignMnager::OnQuit);
    dispatcher.onSC_WKFGStopTime.Add(this, &ForeignMnager::OnStopTime);
}

// A document that cannot be read leaves the counter-attack maps without points (and an error in
// the log): only their window cannot open, and the login goes on.
void ForeignMnager::AddEnemyMapData(Ref<FamousData> data) {
    // Not null after this line, so an unreadable document simply gives no maps to walk.
    enemyData = data ? std::move(data) : New<FamousData>();
    pointDatas.Clear();
    // Flattens the maps so that pointData() needs one lookup: a map with key 3 and points 1 and 2
    // gives the keys (3, 1) and (3, 2).
    for (const auto& [key, map] : enemyData->maps) {
        for (const Ref<FamousData::FamousPointData>& point : map->points) {
            pointDatas.Set({key, point->id}, point);
        }
    }
}

Task<Ref<wire::SC_WKMainPanel>> ForeignMnager::GetPanel() {
    return Request<wire::SC_WKMainPanel>(wire::CS_WKMainPanel{}, OnFailure::GiveNull);
}

Task<bool> ForeignMnager::Donate(int id, int type, List<Ref<wire::WKKeyValue>> datas) {
    return NormalRequest(wire::CS_WKjx{.waidiId = id, .jxType = type, .data = std::move(datas)});
}

Task<bool> ForeignMnager::StartFG(int id, int armyId) {
    // Both steps come before the request, so that land pushes from the server find wdID and the
    // entries in place.
    wdID = id;
    AnalysisLandDatas(id);
    return NormalRequest(wire::CS_WKFG{.waidiId = id, .armyId = armyId});
}

Task<bool> ForeignMnager::FGMove(int landid) {
    const bool moved = co_await NormalRequest(wire::CS_WKFGMove{.landId = landid});
    if (moved) {
        Manager<ForeignMnager>().currentLandID = landid;
    }
    co_return moved;
}

// State is dropped only when the server agrees, so a refused request leaves it as it was. The
// records go here, while OnQuit leaves them.
Task<bool> ForeignMnager::Quit() {
    const bool left = co_await NormalRequest(wire::CS_WKInsQuit{});
    if (left) {
        ForeignMnager& manager = Manager<ForeignMnager>();
        manager.stopTime = nullptr;
        manager.records.Clear();
        manager.needReconnect = false;
    }
    co_return left;
}

Task<bool> ForeignMnager::NormalRequest(AnyMessage message) {
    return UIUtils::NormalRequest(std::move(message));
}

// Gives 0 for the land the army stands on, 2 for another land that is visible and 1 for the rest,
// a null one included. The army's land is tested first, so it gives 0 even when it is also
// visible.
int ForeignMnager::GetType(const Ref<EnemyLandData>& landData) const {
    if (!landData) {
        return 1;
    }
    if (const Ref<WokouFGMapDefine> row = landData->define(); row && row->landId == currentLandID) {
        return 0;
    }
    return IsLandVisible(landData) ? 2 : 1;
}

// A land known only from the tables has no landInfo and stays hidden. With state 0, an answer of
// -1 hides a land and an answer of 0 shows it.
bool ForeignMnager::IsLandVisible(const Ref<EnemyLandData>& landData) {
    return landData && landData->landInfo &&
           (landData->landInfo->answer >= 0 || landData->landInfo->state > 0);
}

// A pending re-entry counts even while the map window is not open.
bool ForeignMnager::InForeignReattack() const {
    return needReconnect || UIManager::Instance().FindWindow("EnemyMapWindow");
}

// The event's id comes from the server: one that no table knows is its error, said once.
void ForeignMnager::AnalysisLandDatas(int mapId) {
    if (!ToWokouFGDefine.FromServer("a counter-attack", mapId)) {
        return;
    }
    // A land that already has an entry keeps it and is given the new row, so code holding the
    // entry sees the change.
    for (const Ref<WokouFGMapDefine>& row : ToWokouFGMapListDefine(mapId)) {
        if (const Ref<EnemyLandData>* land = landDatas.Find(row->landId)) {
            (*land)->SetDefine(row);
        } else {
            const Ref<EnemyLandData> entry = New<EnemyLandData>();
            entry->SetDefine(row);
            landDatas.Add(row->landId, entry);
        }
    }
}

void ForeignMnager::OnPanel(const Ref<wire::SC_WKMainPanel>& panel) { OnPanelChange.Invoke(panel); }

void ForeignMnager::OnRecord(const Ref<wire::SC_WKFGRecord>& line) {
    // Lines with the same time share a group: times 100, 100 and 160 give two groups, the first
    // with two lines.
    if (const Ref<ForeignRecordData> group =
            records.Find([&](const auto& each) { return each->time == line->time; })) {
        group->Add(*line);
    } else {
        records.Add(New<ForeignRecordData>(*line));
    }
    OnRecordChange.Invoke();
}

// A land that the map does not hold, or a push without its land, moves the army only.
void ForeignMnager::OnLandInfo(const Ref<wire::SC_WKFGLand>& land) {
    currentLandID = land->currLandId;
    if (!land->land) {
        Log::Warning("The server changed a land of the counter-attack map without naming it");
        return;
    }
    const Ref<EnemyLandData> entry = landDatas.GetOr(land->land->landId);
    if (!entry) {
        Log::Warning(
            Format("The server changed land {0}, which the counter-attack map does not hold",
                   land->land->landId));
        return;
    }
    entry->landInfo = land->land;
    OnLandChange.Invoke(entry);
}

void ForeignMnager::OnLandInfos(const Ref<wire::SC_WKFGins>& instance) {
    ReInfos = instance;
    currentLandID = instance->currLandId;
    for (const Ref<wire::WKLandInfo>& info : instance->lands) {
        if (!info) {
            continue;
        }
        if (const Ref<EnemyLandData>* land = landDatas.Find(info->landId)) {
            (*land)->landInfo = info;
        } else {
            const Ref<EnemyLandData> entry = New<EnemyLandData>();
            // Goes in before define() is called, which reads the land id from it; when define()
            // finds no row, FromServer is given the id to report.
            entry->landInfo = info;
            landDatas.Add(info->landId, entry);
            if (!entry->define()) {
                ToWaidiFGMapDefine.FromServer("a land of the counter-attack map", wdID,
                                              info->landId);
            }
        }
    }
    // Raised once after the whole batch, so listeners do not see a half-updated map.
    OnLandsChange.Invoke();
}

// A re-entry into a counter-attack that no table knows has no map to open, nor one that the lord
// could leave: it is said once, as the server's error, and dropped.
void ForeignMnager::OnReConnect(const Ref<wire::SC_WKRepeat>& repeat) {
    if (!ToWokouFGDefine.FromServer("a counter-attack", repeat->insId)) {
        return;
    }
    // Makes InForeignReattack true from here until Quit or OnQuit clears it.
    needReconnect = true;
    wdID = repeat->insId;
    AnalysisLandDatas(repeat->insId);
}

// Only a text that begins with the marker carries the user id; the console shows every text whole.
void ForeignMnager::OnGMMsg(const Ref<wire::SC_GMmsg>& message) {
    if (message->info.starts_with(AdminMarker)) {
        const std::string userId = message->info.substr(AdminMarker.size());
        Log::Info(userId);
        StoredSettings::SetString(AdminLoginWindow::UserIdKey, userId);
    }
    if (const Handle<EnemyConsoleWindow> window =
            UIManager::Instance().OpenWindow<EnemyConsoleWindow>()) {
        window->Show(*message);
    }
}

// A re-entry that a reconnection asked for while the map was still open ends with the
// counter-attack: the next entry to the city would open the map of one that is over, whose leaving
// the server refuses.
void ForeignMnager::OnQuit(const Ref<wire::SC_WKInsQuit>&) {
    // Cleared before the event, so a listener that asks InForeignReattack no longer finds a
    // pending re-entry.
    stopTime = nullptr;
    needReconnect = false;
    OnWKQuit.Invoke();
}

void ForeignMnager::OnStopTime(const Ref<wire::SC_WKFGStopTime>& time) {
    stopTime = time;
    OnStopTimeChange.Invoke();
}

}  // namespace r47
