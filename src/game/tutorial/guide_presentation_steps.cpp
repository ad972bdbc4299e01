// The steps that present something on the tutorial's behalf: a lesson in the guide book, an object
// of the interface switched on.
#include "engine/scene/wait.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/main_city_btn_unlock.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/shop.h"
#include "game/common/facts.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/guide_log.h"
#include "game/tutorial/guide_step.h"
#include "game/tutorial/guide_utils.h"
#include "game/tutorial/windows/guide_book_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/routines.h"

namespace r47 {

Task<bool> GuideStep::OpenPPTWindow() {
    if (!BeginLookup()) {
        co_return false;
    }
    // For this step `targetPath` holds the number of the lesson, not a path.
    const int kind = ParseInt(define->targetPath);
    const Handle<GuideBookWindow> book =
        UIManager::Instance().OpenWindow<GuideBookWindow>({.oldTop = OldTop::Keep});
    if (!book) {
        co_return false;
    }
    book->ShowPPT(kind);
    // The step lasts until the lesson has played through, so the tutorial does not move on behind
    // the open book.
    co_await book->PlayPPT();
    co_return true;
}

Task<bool> GuideStep::SetSceneObjectActive() {
    if (!group || !define) {
        co_return false;
    }
    const Handle<Node> found = GuideUtils::FindBelowCanvas(define->targetPath);
    if (!found) {
        co_return false;
    }
    found->SetActive(true);
    // The object gets a frame as an active one before the step reports success.
    co_await Wait::NextFrame();
    co_return true;
}

namespace {

// The three heroes that the tutorial hands over, each after its dialogue, and the last word.
struct HeroHandOver {
    int dialogId;
    int heroId;
};
// Each pair is a dialogue id and the id of the hero given after it; the order here is the order on
// screen.
constexpr HeroHandOver HandOvers[] = {{10025, 10027}, {10034, 10054}, {10035, 10072}};
constexpr int HandOverEnd = 10036;

constexpr float WarningSeconds = 1.5F;
constexpr float WarningStepSeconds = 0.4F;
constexpr float BeforeUnlockSeconds = 0.3F;
constexpr float UnlockSeconds = 0.9F;

}  // namespace

Task<bool> GuideStep::UnLockMianCityBtn() {
    if (!group || !define) {
        co_return false;
    }
    const Handle<Node> found = GuideUtils::FindBelowCanvas(define->targetPath);
    if (!found) {
        Log::Error("can't find obj [{0}]", define->targetPath);
        co_return false;
    }
    // The path must lead to the node that carries MainCityBtnState itself, as its children are not
    // searched here. Both failures are logged with the path and end the step with false.
    const Handle<MainCityBtnState> button = found->GetComponent<MainCityBtnState>();
    if (!button) {
        Log::Error("can't find MainCityBtnState on [{0}]", define->targetPath);
        co_return false;
    }
    co_await button->UnlockBtnSelf();
    co_return true;
}

Task<> GuideStep::GuideDialog(int id, float waitTime) {
    if (waitTime > 0) {
        // The wait comes before the dialogue, not during it; with 0 the dialogue opens at once.
        co_await Wait::Seconds(waitTime);
    }
    co_await DialogManager::ShowDialog(id, 0, std::nullopt);
}

Task<> GuideStep::GetHero(int heroId) {
    // The flag is shared with the window's callback, so it stays valid for whichever of the two
    // lives longer. The loop looks at it once a frame and ends after the callback has set it.
    const Ref<bool> closed = Share(false);
    UIUtils::OpenHeroGainWindow(heroId, {this, [closed] { *closed = true; }});
    while (!*closed) {
        co_await Wait::NextFrame();
    }
}

Task<bool> GuideStep::GotHeroAnimation() {
    co_await Wait::NextFrame();
    for (const HeroHandOver& handOver : HandOvers) {
        // Dialogue and hero window are awaited in turn, so they do not overlap: 10025 is read to
        // its end before hero 10027 appears, and that window must close before 10034 starts.
        co_await GuideDialog(handOver.dialogId, 0);
        co_await GetHero(handOver.heroId);
        co_await Wait::NextFrame();
    }
    co_await GuideDialog(HandOverEnd, 0);
    co_await Wait::NextFrame();
    co_return true;
}

Task<bool> GuideStep::CloseVantorPanel(bool person) {
    // `person` picks which of the two panels to hide. If the call reports false, the step fails at
    // once, without the frame's wait.
    if (!facts::hideVantorTipPanel(person)) {
        co_return false;
    }
    co_await Wait::NextFrame();
    co_return true;
}

Task<bool> GuideStep::CloseVantorPersonal() { return CloseVantorPanel(true); }

Task<bool> GuideStep::CloseVantorCamp() { return CloseVantorPanel(false); }

Task<bool> GuideStep::OpenFirstCharge() {
    const bool shown = co_await OpenFirstRechargeWindow(Unmasked);
    // The time is saved whether or not the window was shown; the step's result still tells which
    // it was.
    UIUtils::SaveFirstChargeTime();
    co_return shown;
}

Task<bool> GuideStep::ShowWarning() {
    if (const Handle<WarningTowerMsg> warning = WarningTowerMsg::Instance()) {
        warning->Show(WarningSeconds, nullptr);
    }
    // The step ends after 0.4 seconds while the warning is given 1.5, so the next step can start
    // with the warning still up. A missing warning does not fail the step.
    co_await Wait::Seconds(WarningStepSeconds);
    co_return true;
}

Task<bool> GuideStep::UnlockGuideBuild() {
    co_await Wait::Seconds(BeforeUnlockSeconds);
    if (const Handle<CitySceneManager> city = CitySceneManager::Instance()) {
        city->SetGuideBuildUnlock();
    }
    co_await Wait::Seconds(UnlockSeconds);
    // Here `targetPath` is a list of pairs, a land id and the number passed to BuildBuilding with
    // it. From "4:101|:7|-1:5" only 101 on land 4 is built: the second pair lacks its land id and
    // the third has a negative one. Skipped pairs do not fail the step.
    for (const std::string& pair : Split(define ? define->targetPath : "", '|')) {
        const List<std::string> parts = Split(pair, ':');
        if (parts.Count() < 2 || Trim(parts[0]).empty() || Trim(parts[1]).empty()) {
            continue;
        }
        const int landId = ParseInt(parts[0]);
        if (landId < 0) {
            continue;
        }
        // Awaited inside the loop, so the buildings go up one after another in the order of the
        // list.
        co_await BuildingManager::BuildBuilding(landId, ParseInt(parts[1]));
    }
    co_return true;
}

Task<bool> GuideStep::OpenMainCityBtns() {
    // A missing definition, node or button all lead to the same quiet false below, with nothing
    // logged.
    const Handle<Node> found = define ? GuideUtils::FindBelowCanvas(define->targetPath) : nullptr;
    const Handle<MainCityBtnState> button =
        found ? found->GetComponent<MainCityBtnState>() : nullptr;
    if (!button) {
        co_return false;
    }
    co_await button->OpenTopBar();
    co_return true;
}

}  // namespace r47
