/*
 * Leads a scenario on the client: it sends the lord's requests, hands the server's pushes to
 * fightData_, enters the scene and shows the end. Most requests are guarded by pending_, which
 * holds the message ids still waiting for an answer. The end may arrive while a scene loads or a
 * battle is shown, so it is parked in pendingEnd_, and ShowEnd takes it once the scene stands.
 * leftBattle_ holds it back further, until BackFromBattle has rebuilt the map.
 */
#include "game/campaign/scenario_battle_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "app/scene_signals.h"
#include "engine/scene/wait.h"
#include "game/campaign/plot_fight_scene_binder.h"
#include "game/campaign/windows/plot_game_end_window.h"
#include "game/campaign/windows/scenario_battle_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/campaign.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(ScenarioBattleManager);

ScenarioBattleManager::ScenarioBattleManager() = default;

void ScenarioBattleManager::OnGameDocInit() {
    // A replay of a city's battle or a load takes the scenario's scene away for a while; its end
    // waits for the scene to be back. A battle's way back enters the scene anew, bare: the map and
    // the HUD are set up again from the mirror, as for a scenario that goes on.
    signals::sceneLeft.Listen({this, [this](AC_Scenes::Items scene) {
                                   // Set anew for every scene that is left, so only the last one
                                   // counts: leaving a scene that isn't a gameplay scene clears
                                   // it.
                                   leftBattle_ = SceneDirector::IsGameplayScene(scene);
                               }});
    signals::sceneEntered.Listen({this, [this](AC_Scenes::Items scene) {
                                      if (scene != AC_Scenes::Items::PlotFightScene) {
                                          return;
                                      }
                                      // Tested first, because BackFromBattle calls ShowEnd itself
                                      // once the map is back.
                                      if (leftBattle_) {
                                          BackFromBattle();
                                      } else if (pendingEnd_) {
                                          ShowEnd();
                                      }
                                  }});
}

void ScenarioBattleManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_PlotFightStart.Add(this, &ScenarioBattleManager::OnSC_PlotFightStart);
    dispatcher.onSC_PlotFightReload.Add(this, &ScenarioBattleManager::OnSC_PlotFightReload);
    dispatcher.onSC_PlotFightArmyInfoOne.Add(this,
                                             &ScenarioBattleManager::OnSC_PlotFightArmyInfoOne);
    dispatcher.onSC_RemoveArmyInfoOne.Add(this, &ScenarioBattleManager::OnSC_RemoveArmyInfoOne);
    dispatcher.onSC_PlotFightCityInfoOne.Add(this,
                                             &ScenarioBattleManager::OnSC_PlotFightCityInfoOne);
    dispatcher.onSC_PlotFightEventOne.Add(this, &ScenarioBattleManager::OnSC_PlotFightEventOne);
    dispatcher.onSC_PlotFightCityBattleEnd.Add(this,
                                               &ScenarioBattleManager::OnSC_PlotFightCityBattleEnd);
    dispatcher.onSC_PlotFightYuXiInfo.Add(this, &ScenarioBattleManager::OnSC_PlotFightYuXiInfo);
    dispatcher.onSC_PlotFightTimeInfo.Add(this, &ScenarioBattleManager::OnSC_PlotFightTimeInfo);
    dispatcher.onSC_PlotFightTargetInfo.Add(this, &ScenarioBattleManager::OnSC_PlotFightTargetInfo);
    dispatcher.onSC_PlotFightCityGroupInfo.Add(this,
                                               &ScenarioBattleManager::OnSC_PlotFightCityGroupInfo);
    dispatcher.onSC_PlotFightEnd.Add(this, &ScenarioBattleManager::OnGameEnd);
    // This answer isn't particular to scenarios, so its handler has to filter by message id.
    dispatcher.onSC_OperState.Add(this, &ScenarioBattleManager::OnSC_OperState);
}

// Requests.

Task<bool> ScenarioBattleManager::GuardedRequest(AnyMessage message) {
    // Read before the message is moved into the request. The id alone is the key: while a reset of
    // army 1 waits, a reset of army 2 returns false at once and is not sent.
    const MsgId id = message.Type().msgId;
    if (!pending_.Add(id)) {
        co_return false;
    }
    // Runs on every way out, a failed request included; an id left behind would block that request
    // from then on.
    const ScopeExit done([this, id] { pending_.Remove(id); });
    co_return co_await UIUtils::NormalRequest(std::move(message));
}

Task<Ref<wire::SC_PlotFightPanel>> ScenarioBattleManager::Send_CS_PlotFightPanel() {
    if (!pending_.Add(wire::CS_PlotFightPanel::Id)) {
        co_return nullptr;
    }
    const ScopeExit done([this] { pending_.Remove(wire::CS_PlotFightPanel::Id); });
    // The last answer is kept in panelData_, and a failed request overwrites it with null. A call
    // turned away by the guard leaves it alone.
    panelData_ =
        co_await Request<wire::SC_PlotFightPanel>(wire::CS_PlotFightPanel{}, OnFailure::GiveNull);
    co_return panelData_;
}

Task<Ref<wire::SC_PlotfightRankPanel>> ScenarioBattleManager::Send_CS_PlotfightRankPanel(
    int id, int level) {
    // The guard ignores the arguments, so asking for another level while the first answer is
    // awaited gives null. A caller can't tell that from a failure.
    if (!pending_.Add(wire::CS_PlotfightRankPanel::Id)) {
        co_return nullptr;
    }
    const ScopeExit done([this] { pending_.Remove(wire::CS_PlotfightRankPanel::Id); });
    co_return co_await Request<wire::SC_PlotfightRankPanel>(
        wire::CS_PlotfightRankPanel{.id = id, .level = level}, OnFailure::GiveNull);
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightStart(int id, int level,
                                                         List<Ref<wire::PlotFightHeroInfo>> hero) {
    if (!pending_.Add(wire::CS_PlotFightStart::Id)) {
        co_return false;
    }
    const ScopeExit done([this] { pending_.Remove(wire::CS_PlotFightStart::Id); });
    // This waits for SC_PlotFightStart, but a refusal comes as SC_OperState; OnSC_OperState passes
    // it on to this wait. The result tells only whether the scenario started, and the push handler
    // fills the mirror.
    const Ref<wire::SC_PlotFightStart> reply = co_await Request<wire::SC_PlotFightStart>(
        wire::CS_PlotFightStart{.id = id, .level = level, .hero = std::move(hero)},
        OnFailure::GiveNull);
    co_return reply != nullptr;
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightReady() {
    if (!pending_.Add(wire::CS_PlotFightReady::Id)) {
        co_return false;
    }
    const ScopeExit done([this] { pending_.Remove(wire::CS_PlotFightReady::Id); });
    const Ref<wire::SC_PlotFightReady> reply =
        co_await Request<wire::SC_PlotFightReady>(wire::CS_PlotFightReady{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // The end time that the start left at 0 is known from here on. Without a reply the mirror
    // keeps what it had.
    fightData_.UpdateEndTime(reply->endTime);
    co_return true;
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightMove(List<int> armyId, int tarCityId, int type) {
    // Two moves may go out together, for two armies or two targets: only the server orders them.
    return UIUtils::NormalRequest(
        wire::CS_PlotFightMove{.armyId = std::move(armyId), .tarCityId = tarCityId, .type = type});
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightGiveUp() {
    // Joins "no answer" and "refused" into false; GiveUp keeps them apart.
    co_return (co_await GiveUp()).value_or(false);
}

Task<std::optional<bool>> ScenarioBattleManager::GiveUp() {
    // Three outcomes: nothing when a request is already waiting or no answer came, false when the
    // server refused, true when it agreed.
    if (!pending_.Add(wire::CS_PlotFightGiveUp::Id)) {
        co_return std::nullopt;
    }
    const ScopeExit done([this] { pending_.Remove(wire::CS_PlotFightGiveUp::Id); });
    const Ref<wire::SC_OperState> reply =
        co_await Request<wire::SC_OperState>(wire::CS_PlotFightGiveUp{}, OnFailure::GiveNull);
    if (!reply) {
        co_return std::nullopt;
    }
    co_return reply->state == UIUtils::OperSuccess;
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightResetArmy(int armyIndex) {
    return GuardedRequest(wire::CS_PlotFightResetArmy{.armyIndex = armyIndex});
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightCopyArmy(int cityId) {
    return GuardedRequest(wire::CS_PlotFightCopyArmy{.cityId = cityId});
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightChoice(int eventId, int pos) {
    return GuardedRequest(wire::CS_PlotFightChoice{.eventId = eventId, .pos = pos});
}

Task<bool> ScenarioBattleManager::Send_CS_PlotFightBattleOne(int armyIndex) {
    return GuardedRequest(wire::CS_PlotFightBattleOne{.armyIndex = armyIndex});
}

Task<> ScenarioBattleManager::ChooseEvent(int eventId, int pos) {
    Log::Info("选择事件完成 id:{0}  pos:{1}", eventId, pos);
    // False also stands for a choice still waiting for its answer, so a second quick choice logs
    // this error too.
    if (!co_await Send_CS_PlotFightChoice(eventId, pos)) {
        Log::Error("处理事件失败");
    }
}

// The scene.

namespace {

// The scene's own loading fills most of the bar; the rest is the map's, which the binder loads.
class ScenarioLoadHandler final : public Object, public ISceneLoadingHandler {
public:
    float HandlePercent() const override { return 0.2F; }
    // Nothing is loaded here, because the map is loaded by InitData after EnterScene has returned.
    Task<> StartSceneLoadingHandle(Handle<ILoadingView>) override { co_return; }
};

}  // namespace

Task<> ScenarioBattleManager::LoadSceneAndStart(Ref<PlotFightDefine> define) {
    return LoadScene(std::move(define), false);
}

Task<> ScenarioBattleManager::LoadSceneAndContinue(Ref<PlotFightDefine> define) {
    return LoadScene(std::move(define), true);
}

Task<> ScenarioBattleManager::LoadScene(Ref<PlotFightDefine> define, bool isContinue) {
    // Checked before the scene is entered, so that without a row the player stays where he is.
    if (!define) {
        Log::Error("No scenario row is known for the scenario that the server started");
        co_return;
    }
    co_await SceneDirector::Instance().EnterScene(AC_Scenes::Items::PlotFightScene, true,
                                                  New<ScenarioLoadHandler>());
    // The scene may have been left again by now, and then there is no binder to set up.
    if (const Handle<PlotFightSceneBinder> binder = PlotFightSceneBinder::InShowInstance()) {
        // Started and not waited for: LoadScene ends while the map may still be loading, so its
        // end doesn't mean that the scenario is ready.
        binder->InitData(define, isContinue);
    }
}

// The end.

Task<> ScenarioBattleManager::BackFromBattle() {
    // The manager may be gone when a wait returns, so the handle is tested before members are used
    // again.
    const Handle<ScenarioBattleManager> self = this;
    // Covers the early returns as well. If leftBattle_ stayed set, ShowEnd would keep holding the
    // end back.
    const ScopeExit done([self] {
        if (self) {
            self->leftBattle_ = false;
        }
    });
    // The way back still runs, the loading view over it.
    while (self && SceneDirector::Instance().IsLoading()) {
        co_await Wait::NextFrame();
    }
    // The wait may have ended in some other scene, where there is no map to rebuild.
    if (!self || SceneDirector::Instance().CurrentScene() != AC_Scenes::Items::PlotFightScene) {
        co_return;
    }
    const Handle<PlotFightSceneBinder> binder = PlotFightSceneBinder::InShowInstance();
    if (!binder) {
        co_return;
    }
    // With no row but an end pending, neither branch runs, and the end is shown below without a
    // map.
    if (fightData_.define) {
        // Waited for here, unlike in LoadScene, since the view can be put back only on a map that
        // is loaded. Passing true keeps the lesson and the countdown from running again.
        co_await binder->InitData(fightData_.define, true);
        // The map comes back where the player left it for the battle.
        if (ScenarioMapHost* map = PlotFightSceneBinder::MapHost(); map && binder) {
            map->ViewGotoLeftPosition();
        }
    } else if (!pendingEnd_) {
        // No scenario runs any more, and none ends: the scene would stand empty.
        Log::Warning("A battle led back to the scenario's scene, and no scenario runs");
        co_await ReturnToMainCity();
        co_return;
    }
    if (self) {
        // Cleared by hand although the guard above does it too: the guard runs only when this
        // coroutine ends, and ShowEnd returns without showing anything while the flag is set.
        self->leftBattle_ = false;
        co_await self->ShowEnd();
    }
}

void ScenarioBattleManager::OnGameEnd(const Ref<wire::SC_PlotFightEnd>& message) {
    // Parked first, since ShowEnd may find another scene and return. The end then stays here until
    // the scenario's scene is entered again.
    pendingEnd_ = message;
    ShowEnd();
}

Task<> ScenarioBattleManager::ShowEnd() {
    const Handle<ScenarioBattleManager> self = this;
    // The steps of entering the scene may still run, the loading view over them.
    while (self && SceneDirector::Instance().IsLoading()) {
        co_await Wait::NextFrame();
    }
    // On a battle's way back, the end comes once the map is set up again, over it.
    if (!self || !pendingEnd_ || leftBattle_ ||
        SceneDirector::Instance().CurrentScene() != AC_Scenes::Items::PlotFightScene) {
        co_return;
    }
    // Taken out before anything is shown. When the end arrives during loading, OnGameEnd and the
    // entering of the scene can each start a ShowEnd; the first takes the message, and the second
    // finds nothing and returns.
    const Ref<wire::SC_PlotFightEnd> message = std::exchange(pendingEnd_, nullptr);
    // Only result 1 is a victory; any other value counts as a defeat. The message travels along as
    // userData.
    GameEndData endData{
        .IsWinner = message->result == 1, .Star = message->star, .userData = message};
    for (const Ref<wire::PlotFightReward>& reward : message->reward) {
        if (reward) {
            // Each reward is turned into the general item type, with its id and number unchanged.
            endData.Items.Add(
                Share(wire::ItemSturct{.itemid = reward->itemId, .itemNum = reward->itemNum}));
        }
    }
    onScenarioEnded.Invoke();
    const Handle<PlotGameEndWindow> window =
        UIManager::Instance().OpenWindow<PlotGameEndWindow>({.oldTop = OldTop::Hide});
    if (!window) {
        co_return;
    }
    co_await window->ShowGameEnd(std::move(endData));
    // The way back starts only when the task of the end window has finished.
    co_await ReturnToMainCity();
}

Task<> ScenarioBattleManager::ReturnToMainCity() {
    co_await SceneDirector::Instance().EnterScene(AC_Scenes::Items::MyCity, true);
    // Looked up again after the wait instead of using members of this object, which may be gone by
    // then.
    const Handle<ScenarioBattleManager> manager = FindManager<ScenarioBattleManager>();
    if (!manager) {
        co_return;
    }
    // Emptied only after the city has been entered, because the scenario's map and HUD read the
    // mirror as long as they stand.
    manager->fightData_.ReSet();
    // Asked for anew, so that the window shows the state after the scenario. Null also comes back
    // when another panel request is still waiting, and then no window opens.
    const Ref<wire::SC_PlotFightPanel> panel = co_await manager->Send_CS_PlotFightPanel();
    if (!panel) {
        Log::Error("返回数据为空");
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<ScenarioBattleWindow>()) {
        window->ShowUI(panel);
    }
}

// Names and badges.

std::string ScenarioBattleManager::GroupFormat(int group) {
    // The order is the mapping: group 1 takes the first name and group 13 the last, while 0 and 14
    // give an empty text. The bound follows the size of the array, so a new camp is appended at
    // the end.
    static constexpr int Camps[] = {
        Texts::CampName1,  Texts::CampName2,  Texts::CampName3, Texts::CampName4, Texts::CampName5,
        Texts::CampName6,  Texts::CampName7,  Texts::CampName8, Texts::CampName9, Texts::CampName10,
        Texts::CampName11, Texts::CampName12, Texts::CampName13};
    if (group < 1 || group > static_cast<int>(std::size(Camps))) {
        return {};
    }
    return Localized(Camps[group - 1]);
}

int ScenarioBattleManager::CustomState(const List<Ref<wire::PlotFightStar>>* list) {
    // Gives 3 without a list, 2 when some entry has no star yet, and otherwise 1. Stars 3 and 0
    // give 2, stars 3 and 1 give 1, and so does an empty list. Null entries are passed over.
    if (!list) {
        return 3;
    }
    return list->Exists(
               [](const Ref<wire::PlotFightStar>& star) { return star && star->star == 0; })
               ? 2
               : 1;
}

// The server's pushes.

void ScenarioBattleManager::OnSC_PlotFightStart(const Ref<wire::SC_PlotFightStart>& message) {
    // An end not yet shown belongs to the scenario before; left here, it would appear over the new
    // one.
    pendingEnd_ = nullptr;
    if (message) {
        fightData_.UpdateData_SC_PlotFightStart(*message);
    }
}

void ScenarioBattleManager::OnSC_PlotFightReload(const Ref<wire::SC_PlotFightReload>& message) {
    Log::Info("OnSC_PlotFightReload");
    // State 0 is taken whatever its end time, and state 1 only while its end lies ahead of the
    // client's clock in milliseconds: an end of 5000 at 6000 is refused. Any other state is
    // refused too.
    const bool taken = message->state == 0 ||
                       (message->state == 1 && message->endTime > UIUtils::ClientTimeMillisecond());
    if (!taken) {
        Log::Error("OnSC_PlotFightReload 数据无效，时间不对[{0}]", message->endTime);
        return;
    }
    // Dropped only after the check, so a refused reload leaves both the pending end and the mirror
    // untouched.
    pendingEnd_ = nullptr;
    fightData_.UpdateData_SC_PlotFightReload(*message);
    reloadState = message->state;
    // Raised after the mirror is filled, so whoever sees the flag finds the data; ReSet lowers it
    // again.
    ReLoad = true;
}

void ScenarioBattleManager::OnSC_OperState(const Ref<wire::SC_OperState>& message) {
    // Three conditions: the answer concerns the start request, it isn't a success, and a start is
    // really waiting. The refusal is then reported under the id of the reply that
    // Send_CS_PlotFightStart waits for.
    if (message->msgId == wire::CS_PlotFightStart::Id && message->state != UIUtils::OperSuccess &&
        pending_.Contains(wire::CS_PlotFightStart::Id)) {
        ServerConnector::GameSvrMsgSender().Refuse(wire::SC_PlotFightStart::Id);
    }
}

void ScenarioBattleManager::OnSC_PlotFightArmyInfoOne(
    const Ref<wire::SC_PlotFightArmyInfoOne>& message) {
    // The info may be null, which UpdateArmyInfo checks itself; the handlers for cities, events
    // and defenders rely on the same check in theirs.
    fightData_.UpdateArmyInfo(message->info);
}

void ScenarioBattleManager::OnSC_RemoveArmyInfoOne(const Ref<wire::SC_RemoveArmyInfoOne>& message) {
    fightData_.DeleteArmyInfo(*message);
}

void ScenarioBattleManager::OnSC_PlotFightCityInfoOne(
    const Ref<wire::SC_PlotFightCityInfoOne>& message) {
    fightData_.UpdateCityInfo(message->info);
}

void ScenarioBattleManager::OnSC_PlotFightEventOne(const Ref<wire::SC_PlotFightEventOne>& message) {
    fightData_.UpdateEventInfo(message->info);
}

void ScenarioBattleManager::OnSC_PlotFightCityBattleEnd(
    const Ref<wire::SC_PlotFightCityBattleEnd>& message) {
    // The result of a city's battle isn't kept in the mirror: a window that isn't listening at
    // this moment can't read it there later.
    action_FightUIUpdate.Invoke(message);
}

void ScenarioBattleManager::OnSC_PlotFightYuXiInfo(const Ref<wire::SC_PlotFightYuXiInfo>& message) {
    // Passed as a reference and not by its fields, because the mirror holds on to the message
    // itself.
    fightData_.UpdateYuxiInfo(message);
}

void ScenarioBattleManager::OnSC_PlotFightTimeInfo(const Ref<wire::SC_PlotFightTimeInfo>& message) {
    fightData_.UpdateTimesInfo(*message);
}

void ScenarioBattleManager::OnSC_PlotFightTargetInfo(
    const Ref<wire::SC_PlotFightTargetInfo>& message) {
    fightData_.UpdateTargetInfo(*message);
}

void ScenarioBattleManager::OnSC_PlotFightCityGroupInfo(
    const Ref<wire::SC_PlotFightCityGroupInfo>& message) {
    fightData_.UpdateCityArmyInfo(message->info);
}

}  // namespace r47
