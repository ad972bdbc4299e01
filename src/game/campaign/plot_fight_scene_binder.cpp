/*
 * Sets up the scenario's scene and takes it down again. OnEnable makes this binder the one in
 * show, InitData then leads the map's host and the manager through the set-up, and OnDisable
 * unloads the map. As the set-up is suspended between steps, it asks Leaving after its waits and
 * fetches the host anew instead of keeping the pointer. Without a host the steps of the map are
 * skipped, while the lesson and the ready request still run.
 */
#include "game/campaign/plot_fight_scene_binder.h"

#include "app/scene_director.h"
#include "config/tabtoy_loader.h"
#include "engine/scene/wait.h"
#include "game/campaign/scenario_battle_manager.h"
#include "ui/utils/messages.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(PlotFightSceneBinder, Component, Fields(mapRoot), Optional(dragImage));

namespace {

struct SceneState {
    Handle<PlotFightSceneBinder> shown;
};

SceneState& State() { return AppState<SceneState>(); }

// Registered as the program starts, as the client's steps are.
ScenarioMapHost*& RegisteredHost() {
    static ScenarioMapHost* host = nullptr;
    return host;
}

void RaiseSceneState(bool shown) {
    // The manager may be missing, and then no one is told.
    if (const Handle<ScenarioBattleManager> manager = FindManager<ScenarioBattleManager>()) {
        manager->OnSceneEnableStateChange.Invoke(shown);
    }
}

}  // namespace

// Gone, or going: the scene stands until the switch to the next has loaded it, and a step that
// waited may come back in between.
bool PlotFightSceneBinder::Leaving(const Handle<PlotFightSceneBinder>& binder) {
    // Another binder in show means that the scene was entered anew, and the steps of the old one
    // must not run on in it.
    return !binder || InShowInstance() != binder || SceneDirector::Instance().IsLoading();
}

Handle<PlotFightSceneBinder> PlotFightSceneBinder::InShowInstance() { return State().shown; }

void PlotFightSceneBinder::SetMapHost(ScenarioMapHost* host) { RegisteredHost() = host; }

ScenarioMapHost* PlotFightSceneBinder::MapHost() { return RegisteredHost(); }

void PlotFightSceneBinder::OnEnable() {
    // Set before the event, so that a listener already finds the binder through InShowInstance.
    State().shown = this;
    RaiseSceneState(true);
}

void PlotFightSceneBinder::OnDisable() {
    // The unloading is started but not waited for, as this method can't suspend.
    if (ScenarioMapHost* map = MapHost()) {
        map->UnloadScenario();
    }
    // A newer binder may have taken the place already and must keep it.
    if (State().shown == Handle<PlotFightSceneBinder>(this)) {
        State().shown = nullptr;
    }
    RaiseSceneState(false);
}

Task<> PlotFightSceneBinder::InitData(Ref<PlotFightDefine> define, bool isContinue) {
    if (!define) {
        Log::Error("The scenario's scene was entered without its row");
        co_return;
    }
    // Each step waits, and the scene may be left meanwhile (the back key, a sign-out, a scene that
    // the console enters): what is left of the set-up is then no one's.
    const Handle<PlotFightSceneBinder> self(this);
    const auto left = [self] { return Leaving(self); };
    ScenarioMapHost* map = MapHost();
    if (map) {
        co_await map->LoadScenario(define->mapName, mapRoot, dragImage);
        if (left()) {
            co_return;
        }
        // The host may have been taken back during the loading, which would leave the old pointer
        // dangling.
        map = MapHost();
    }
    if (map) {
        map->InitScenarioMap();
        map->OpenHud(!isContinue);
    }
    // A scenario that goes on has no lesson, countdown or ready request.
    if (isContinue) {
        co_return;
    }
    co_await Guide(define->id);
    if (left()) {
        co_return;
    }
    if (ScenarioMapHost* hud = MapHost()) {
        co_await hud->ShowTimeCountDown();
    }
    if (left()) {
        co_return;
    }
    // The reply carries the end of the scenario, which the manager writes into the mirror.
    co_await Manager<ScenarioBattleManager>().Send_CS_PlotFightReady();
    if (left()) {
        co_return;
    }
    const List<Ref<wire::PlotFightArmyInfo>> armies =
        Manager<ScenarioBattleManager>().fightData().ArmyListSelf();
    if (ScenarioMapHost* hud = MapHost()) {
        // The view goes to the city of the first army that isn't borrowed; with no such army it
        // stays where it is.
        if (!armies.IsEmpty()) {
            hud->ViewGotoCity(armies[0]->cityId);
        }
        hud->CanEnable();
    }
}

void PlotFightSceneBinder::MoveToPos(int id) {
    if (ScenarioMapHost* map = MapHost()) {
        map->ViewGotoCity(id);
    }
}

void PlotFightSceneBinder::HighLightCites(const List<int>& cities, bool open) {
    if (ScenarioMapHost* map = MapHost()) {
        map->SetCityGuideSelect(cities, open);
    }
}

Task<> PlotFightSceneBinder::Guide(int id) {
    // The id is that of the row, not the plotId. Without a row or a lesson this only logs, and
    // InitData goes on to the countdown.
    const Ref<PlotFightDefine> row = TabtoyLoader::Config().PlotFight.Find(
        [id](const Ref<PlotFightDefine>& each) { return each->id == id; });
    if (!row) {
        Log::Error("id {0} can't find define int plotfight table!", id);
        co_return;
    }
    if (row->tutorialId <= 0) {
        Log::Error("id {0} has not guide id !", id);
        co_return;
    }
    const int tutorial = row->tutorialId;
    const Handle<PlotFightSceneBinder> self(this);
    for (const Ref<PlotFightTutorialDefine>& step : TabtoyLoader::Config().PlotFightTutorial) {
        // The steps of a lesson are the rows that share its id, shown one after another in table
        // order.
        if (step->id == tutorial) {
            co_await GuideStep(step);
            if (Leaving(self)) {
                co_return;
            }
        }
    }
}

Task<> PlotFightSceneBinder::GuideStep(Ref<PlotFightTutorialDefine> row) {
    List<int> cities;
    for (const std::string& city : Split(row->lightCityId, ',')) {
        // Parts that are no number are dropped: "3, 5,x" lights cities 3 and 5, and the view moves
        // to 3.
        if (const std::optional<int> id = TryParseInt(Trim(city))) {
            cities.Add(*id);
        }
    }
    if (!cities.IsEmpty()) {
        MoveToPos(cities[0]);
    }
    HighLightCites(cities, true);
    // The time is in milliseconds, and the cast comes before the division to keep the fraction:
    // 1500 waits 1.5 seconds, not 1.
    co_await Wait::Seconds(static_cast<float>(row->lightTime) / 1000, node());
    HighLightCites(cities, false);
    co_await UIUtils::ShowDialog(row->dialogId);
}

}  // namespace r47
