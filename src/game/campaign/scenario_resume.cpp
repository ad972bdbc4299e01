// The city's offer, as it comes up, to go back into a scenario that the server still runs.
#include "game/campaign/scenario_resume.h"

#include "app/language_manager.h"
#include "game/campaign/scenario_battle_manager.h"
#include "texts/campaign.h"
#include "ui/framework/hub_entry.h"
#include "ui/utils/messages.h"

namespace r47 {

// The answer is awaited first, so the manager is looked up only afterwards. A no, or a yes given
// after ReLoad was cleared in the meantime, counts as not going: the mirror is reset and no scene
// is entered.
Task<> AskToResume(Action<> done) {
    const bool resume = co_await UIUtils::MsgWindowAskAwait(Localized(Texts::ScenarioResumeAsk));
    const Handle<ScenarioBattleManager> manager = FindManager<ScenarioBattleManager>();
    if (manager) {
        // The row and both choices are read here, before done() and the scene switch run, so
        // nothing that those change can alter what was decided.
        const Ref<PlotFightDefine> define = manager->fightData().define;
        const bool going = resume && manager->ReLoad;
        const bool goOn = manager->reloadState == 1;
        if (!going) {
            manager->fightData().ReSet();
        }
        manager->ReLoad = false;
        done();
        if (going) {
            co_await (goOn ? ScenarioBattleManager::LoadSceneAndContinue(define)
                           : ScenarioBattleManager::LoadSceneAndStart(define));
        }
        co_return;
    }
    // With no manager there is nothing to resume or reset, yet done() still runs, so the caller
    // hears that the question is over.
    done();
}

Task<> AskToResume() {
    return AskToResume([] {});
}

R47_HUB_POPUP(
    ScenarioResume,
    .offered =
        [] {
            const Handle<ScenarioBattleManager> manager = FindManager<ScenarioBattleManager>();
            return manager && manager->ReLoad;
        },
    .show = [](Action<> done) { AskToResume(std::move(done)); });

}  // namespace r47
