// The foreign invasion: a server-run event of four stages (donations to the great wall, its
// defence, the raiders' invasion loops and a counter-attack across a fogged map). The manager asks
// for the event's panel, sends donations, starts, moves and leaves the counter-attack, and keeps
// what the server pushes meanwhile: the map's lands, the army's land, the pause before a move, the
// records and whether a counter-attack is to be entered again after a reconnection. It keeps no
// stage of its own: each panel names its stage. It is also the one receiver of the server's GM
// text.
#pragma once

#include <cstdint>
#include <utility>

#include "app/base_manager.h"
#include "base/dict.h"
#include "base/event.h"
#include "base/list.h"
#include "config/tables/invasion.h"
#include "game/common/invasion/famous_data.h"
#include "net/wire/debug.h"
#include "net/wire/invasion.h"

namespace r47 {

// One land of the current event's counter-attack map.
class EnemyLandData {
public:
    // The server's state of the land; null before a push names it.
    Ref<wire::WKLandInfo> landInfo;
    int mapId = 0;
    bool Select = false;
    bool SelectBtn = false;

    // The row of (the manager's event, the land), found once and kept.
    Ref<WokouFGMapDefine> define();
    void SetDefine(Ref<WokouFGMapDefine> row) { define_ = std::move(row); }
    // The land's point on the map, looked up afresh under (the manager's event, the row's land).
    Ref<FamousData::FamousPointData> pointData();
    void SetPointData(Ref<FamousData::FamousPointData> point) { pointData_ = std::move(point); }
    void SetLandInfo(Ref<wire::WKLandInfo> info) { landInfo = std::move(info); }

private:
    Ref<WokouFGMapDefine> define_;
    Ref<FamousData::FamousPointData> pointData_;
};

class RecordData {
public:
    struct SCRecord {
        int Id = 0;
        std::int64_t Time = 0;
        List<std::string> Parm;
    };

    virtual ~RecordData() = default;
    Ref<SCRecord> record;
};

// The counter-attack's record lines that the server sent with one time, in arrival order.
class ForeignRecordData : public RecordData {
public:
    ForeignRecordData();
    explicit ForeignRecordData(const wire::SC_WKFGRecord& line);

    void Add(const wire::SC_WKFGRecord& line);

    List<Ref<SCRecord>> datas;
    std::int64_t time = 0;
};

class ForeignMnager : public BaseManager {
public:
    // The donation kinds of CS_WKjx.
    static constexpr int DonateResources = 1;
    static constexpr int DonateSoldiers = 2;
    static constexpr int DonateHeroes = 3;
    static constexpr int DonateItems = 4;
    // The tally of a panel's awards that is the lord's honour.
    static constexpr int HonourTally = 27;
    // The start of a GM text that carries the administrator's user id.
    static constexpr std::string_view AdminMarker = "uid-1_";

    ForeignMnager();
    void OnGameDocInit() override;

    Event<Ref<wire::SC_WKMainPanel>> OnPanelChange;
    Event<> OnWKQuit;
    // The event whose counter-attack was entered, or is to be entered again; 0 before one.
    int wdID = 0;
    bool needReconnect = false;
    // Null while no pause before a move is in force.
    Ref<wire::SC_WKFGStopTime> stopTime;
    Event<> OnStopTimeChange;
    int currentLandID = 0;
    Ref<wire::SC_WKFGins> ReInfos;
    Ref<FamousData> enemyData;
    Event<> OnRecordChange;
    Event<Ref<EnemyLandData>> OnLandChange;
    Event<> OnLandsChange;
    List<Ref<ForeignRecordData>> records;
    // By land id alone; entries stay while the manager lives.
    Dict<int, Ref<EnemyLandData>> landDatas;
    // By (map key, point id), for every map of the map data.
    Dict<std::pair<int, int>, Ref<FamousData::FamousPointData>> pointDatas;

    // Null when no answer came.
    Task<Ref<wire::SC_WKMainPanel>> GetPanel();
    Task<bool> Donate(int id, int type, List<Ref<wire::WKKeyValue>> datas);
    // Enters the lands of the event's map before it asks; they stay when it is refused.
    Task<bool> StartFG(int id, int armyId);
    Task<bool> FGMove(int landid);
    Task<bool> Quit();
    Task<bool> NormalRequest(AnyMessage message);

    // 0 the army's land, 2 a land in sight, 1 one in the fog.
    int GetType(const Ref<EnemyLandData>& landData) const;
    static bool IsLandVisible(const Ref<EnemyLandData>& landData);
    bool InForeignReattack() const;
    bool NeedReconnect() const { return needReconnect; }

    void AnalysisLandDatas(int mapId);
    // Indexes the points of `data` (the asset's at construction).
    void AddEnemyMapData(Ref<FamousData> data);

    void OnPanel(const Ref<wire::SC_WKMainPanel>& panel);
    void OnRecord(const Ref<wire::SC_WKFGRecord>& line);
    void OnLandInfo(const Ref<wire::SC_WKFGLand>& land);
    void OnLandInfos(const Ref<wire::SC_WKFGins>& instance);
    void OnReConnect(const Ref<wire::SC_WKRepeat>& repeat);
    void OnGMMsg(const Ref<wire::SC_GMmsg>& message);
    void OnQuit(const Ref<wire::SC_WKInsQuit>& quit);
    void OnStopTime(const Ref<wire::SC_WKFGStopTime>& time);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
