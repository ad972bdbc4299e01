// The scenario maps as the server tells them: the list of scenarios, the mirror of the one that
// runs, and a scenario left running that the city offers to resume. It makes every request of the
// scenarios, enters their scene and leaves it, and keeps the end of a scenario that comes while its
// scene is away (a replay, a load) until the scene is back. The server owns the rules.
#pragma once

#include "app/base_manager.h"
#include "game/campaign/plot_fight_client_data.h"
#include "net/wire/common.h"
#include "net/wire/scenario.h"

namespace r47 {

class ScenarioBattleManager : public BaseManager {
public:
    ScenarioBattleManager();

    void OnGameDocInit() override;

    // Requests. Each gives false or null when no answer comes or the server refuses; one sent
    // again while the first still waits sends nothing and gives false.
    // Keeps the answer as the panel, and an empty one when none came.
    Task<Ref<wire::SC_PlotFightPanel>> Send_CS_PlotFightPanel();
    Task<Ref<wire::SC_PlotfightRankPanel>> Send_CS_PlotfightRankPanel(int id, int level);
    // When it gives true, the mirror holds the new scenario and its row.
    Task<bool> Send_CS_PlotFightStart(int id, int level, List<Ref<wire::PlotFightHeroInfo>> hero);
    // Sets the mirror's end time from the answer.
    Task<bool> Send_CS_PlotFightReady();
    // `type`: 0 march to the city, 1 advance out of a battle, 2 retreat, 3 halt (city 0).
    Task<bool> Send_CS_PlotFightMove(List<int> armyId, int tarCityId, int type);
    Task<bool> Send_CS_PlotFightGiveUp();
    // The same, with the server's answer: true once given up, false when the server refused it,
    // none when no answer came (or one is still awaited).
    Task<std::optional<bool>> GiveUp();
    Task<bool> Send_CS_PlotFightResetArmy(int armyIndex);
    Task<bool> Send_CS_PlotFightCopyArmy(int cityId);
    Task<bool> Send_CS_PlotFightChoice(int eventId, int pos);
    Task<bool> Send_CS_PlotFightBattleOne(int armyIndex);

    // Whether a request of that kind waits for its answer, so that a second press sends nothing.
    bool IsPending(MsgId request) const { return pending_.Contains(request); }

    // Enter the scenario's scene, and have its binder set it up afresh or to go on. A start that
    // no row backs enters nothing: its scene would stand empty.
    static Task<> LoadSceneAndStart(Ref<PlotFightDefine> define);
    static Task<> LoadSceneAndContinue(Ref<PlotFightDefine> define);

    // Back to the city once a scenario is over, and to the scenarios' cards there.
    static Task<> ReturnToMainCity();
    // An end that came while the scenario's scene was away, shown once it is back.
    const Ref<wire::SC_PlotFightEnd>& PendingEnd() const { return pendingEnd_; }

    // The choice of an event's window: logs it, sends it, and logs a refusal. The event's new state
    // comes as a push.
    Task<> ChooseEvent(int eventId, int pos);

    // The name of a camp, 1 to 13; an empty text for another.
    static std::string GroupFormat(int group);
    // The badge of a scenario on the stage list: 3 without a list, 2 when a difficulty was played
    // without a star, else 1.
    static int CustomState(const List<Ref<wire::PlotFightStar>>* list);

    const Ref<wire::SC_PlotFightPanel>& panelData() const { return panelData_; }
    PlotFightClientData& fightData() { return fightData_; }
    const PlotFightClientData& fightData() const { return fightData_; }

    // Set by a reload that passed its test; cleared by the city once it has asked, and by a reset.
    bool ReLoad = false;
    // The state of the last reload taken: 0 to start afresh, 1 to continue.
    int reloadState = 0;

    // Carried for the HUD's team cells and the city battle window: the summon of an army.
    Event<Ref<wire::PlotFightArmyInfo>> action_zhaohun;
    // One of the lord's armies changed, by its index.
    Event<int> action_MyArmyInfo;
    // Any army changed, by its side and index.
    Event<int, int> action_AllArmyInfo;
    Event<Ref<wire::SC_PlotFightYuXiInfo>> action_Yuxi;
    Event<> action_Target;
    // An army came to wait in a city's battle.
    Event<Ref<wire::PlotFightArmyInfo>> action_ArmyInfoToWait;
    // A city's battle changed state.
    Event<Ref<wire::SC_PlotFightCityBattleEnd>> action_FightUIUpdate;
    // Raised by the scene's binder: true as the scenario's scene comes, false as it goes.
    Event<bool> OnSceneEnableStateChange;

    // What the mirror passes on to the map as single cities and events change. A city that
    // changes camp is told first, with its new record, before it is stored; then every city that
    // is pushed, once it is stored. An event is added for any state but the last, and removed
    // (whether it was held or not) for that one.
    Event<Ref<wire::PlotFightCityInfo>> onCityOccupy;
    Event<Ref<wire::PlotFightCityInfo>> onCityChanged;
    // A city's count of defenders, once it is stored.
    Event<Ref<wire::PlotfightCityGroupInfo>> onCityArmyChanged;
    Event<Ref<wire::PlotFightEventInfo>> onEventAdded;
    Event<Ref<wire::PlotFightEventInfo>> onEventRemoved;
    // The scenario is over: raised as its end window opens over the map.
    Event<> onScenarioEnded;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    static Task<> LoadScene(Ref<PlotFightDefine> define, bool isContinue);

    // Sends nothing while a request of the same kind waits for its answer.
    Task<bool> GuardedRequest(AnyMessage message);

    void OnSC_PlotFightStart(const Ref<wire::SC_PlotFightStart>& message);
    void OnSC_PlotFightReload(const Ref<wire::SC_PlotFightReload>& message);
    void OnSC_PlotFightArmyInfoOne(const Ref<wire::SC_PlotFightArmyInfoOne>& message);
    void OnSC_RemoveArmyInfoOne(const Ref<wire::SC_RemoveArmyInfoOne>& message);
    void OnSC_PlotFightCityInfoOne(const Ref<wire::SC_PlotFightCityInfoOne>& message);
    void OnSC_PlotFightEventOne(const Ref<wire::SC_PlotFightEventOne>& message);
    void OnSC_PlotFightCityBattleEnd(const Ref<wire::SC_PlotFightCityBattleEnd>& message);
    void OnSC_PlotFightYuXiInfo(const Ref<wire::SC_PlotFightYuXiInfo>& message);
    void OnSC_PlotFightTimeInfo(const Ref<wire::SC_PlotFightTimeInfo>& message);
    void OnSC_PlotFightTargetInfo(const Ref<wire::SC_PlotFightTargetInfo>& message);
    void OnSC_PlotFightCityGroupInfo(const Ref<wire::SC_PlotFightCityGroupInfo>& message);
    void OnGameEnd(const Ref<wire::SC_PlotFightEnd>& message);
    // A start that the server refuses is answered by a plain no, and its own answer never comes:
    // the start then ends at once rather than at the time-out.
    void OnSC_OperState(const Ref<wire::SC_OperState>& message);
    // Shows the end kept, once the scenario's scene stands and no switch runs.
    Task<> ShowEnd();
    // Once a battle has led back to the scenario's scene: its map and HUD as the mirror holds
    // them, then the end kept, if any.
    Task<> BackFromBattle();

    Ref<wire::SC_PlotFightPanel> panelData_;
    Ref<wire::SC_PlotFightEnd> pendingEnd_;
    // The scene last left was a battle's.
    bool leftBattle_ = false;
    PlotFightClientData fightData_{*this};
    HashSet<MsgId> pending_;
};

}  // namespace r47
