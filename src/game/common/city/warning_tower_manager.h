// The watchtower's warnings of marches coming at the city, and the guild's help against them. The
// manager tells the watchtower's list, its building and the main screens when they change.
#pragma once

#include "app/base_manager.h"
#include "engine/scene/node.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "net/wire/rally.h"

namespace r47 {

struct WarningTowerData : Object {
    explicit WarningTowerData(Ref<wire::WarningInfo> info) : warningInfo(std::move(info)) {}
    explicit WarningTowerData(const Ref<wire::TowerInfo>& tower)
        : warningInfo(tower->warningInfo), needHelp(tower->needHelp) {}

    Ref<wire::WarningInfo> warningInfo;
    bool needHelp = false;
    // Not yet announced by the banner.
    bool isFirstWarning = true;
};

struct WarningTowerEnemyInfoTeamData : Object {
    WarningTowerEnemyInfoTeamData(int uncertain, Ref<wire::HeroInfoOne> hero,
                                  Ref<wire::GroupInfo> group)
        : uncertain(uncertain), hero(std::move(hero)), group(std::move(group)) {}

    int uncertain = 0;
    Ref<wire::HeroInfoOne> hero;
    Ref<wire::GroupInfo> group;
};

class WarningTowerManager : public BaseManager {
public:
    WarningTowerManager() { InitManager(); }

    void InitManager();
    // In the order in which they came; one replaced keeps its place.
    List<Ref<WarningTowerData>> dataList() const { return datas.Values(); }
    std::int64_t CurrentEnemyID() const { return currentEnemyID; }
    void SetCurrentEnemyID(std::int64_t id);
    bool NeedWarning() const { return !datas.IsEmpty(); }
    // Whether any warning is new; reading it makes them all old.
    bool IsFirstWarning();
    Ref<WarningTowerData> GetDataByID(std::int64_t id) const { return datas.GetOr(id); }

    static bool IsNullOrEmpty(const Ref<wire::WarningGroupInfo>& group);
    // What the watchtower did not reveal shows as "???".
    static std::string GetString(const std::string& text);
    static std::string GetInt(std::int64_t value);
    static std::string AskForHelpLabel();
    static std::string AskedForHelpLabel();

    Task<Ref<wire::SC_WarnHelp>> AskForHelp(std::int64_t id);
    Task<bool> GetHelpList();
    Task<Ref<wire::SC_WarnHelpInfoMore>> GetHelpInfo(std::int64_t playerId, int armyId);
    Task<bool> Help(std::int64_t playerId, int armyId, int myArmyId);

    Dict<std::int64_t, Ref<WarningTowerData>> datas;
    List<Ref<wire::MassUnitHall>> helpLists;
    Event<> updateData;
    Event<> needWarningAction;
    Event<> FirstWarningAction;
    List<Ref<WarningTowerEnemyInfoTeamData>> teamDatas;
    std::int64_t currentEnemyID = -1;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void SC_WaringInfoListener(const Ref<wire::SC_WarningInfo>& message);
    void SC_TowerInfoListener(const Ref<wire::SC_TowerInfo>& message);
    void SC_WarningRelease(const Ref<wire::SC_WarningRelease>& message);
    void AnalysisTeamDatas();
    void FirstWarning();
};

// The banner that flashes on the main screens when a warning comes unseen.
class WarningTowerMsg : public Component {
public:
    static Handle<WarningTowerMsg> Instance();

    void Show(float time, const Action<>& complete);
    void Hide();

    Handle<Node> warningEffect;
    float currentTime = 0;
    float totalTime = 0;
    bool isStart = false;
    Action<> complete;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Update() override;
};

}  // namespace r47
