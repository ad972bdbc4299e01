/*
 * Takes rows of the unlock table from "condition met" to "shown to the player", as coroutines that
 * advance frame by frame. A run first drops the rows for which IsServerCondition holds, waits for
 * a running tutorial to end, then tests what is left in cityDatas. A ready row with a guide step
 * takes the run over and ends it; the others gather in showDatas and showEffectDatas and are
 * played after the loop. IsWorking keeps two runs from overlapping, since both would share those
 * lists. Rows stay in cityDatas until a later run finds them reported, so one that was skipped or
 * failed gets another try.
 */
#include "game/common/city/btn_unlock_controller.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "game/common/city/main_city_btn_unlock.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(BtnUnlockController, Component);

namespace {

constexpr std::string_view MainCity = "MainCityWindow";
constexpr int ShownInWindow = 1;
constexpr int ReportedAfterGuide = 1;

Handle<BtnUnlockController>& TheInstance() { return AppState<Handle<BtnUnlockController>>(); }

bool IsMainCityOnTop() {
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    return top && top->WinName() == MainCity;
}

// Windows that a tutorial or a level-up puts over the main city window for a moment.
bool IsPassing(const Handle<WindowBase>& window) {
    const std::string name = window->WinName();
    return name == "DialogWindow" || name == "GuideQuestWindow" || name == "PlayerLevelUpWindow";
}

}  // namespace

// The component keeps its lists and flags between scenes, so its node must survive scene loads.
// InitDatas runs here already, which means the first run finds built_ set and only prunes.
Handle<BtnUnlockController> BtnUnlockController::Instance() {
    Handle<BtnUnlockController>& instance = TheInstance();
    if (!instance) {
        const Handle<Node> node = Node::Create("BtnUnlockController");
        Scenes::KeepAcrossLoads(node);
        instance = node->AddComponent<BtnUnlockController>();
        instance->InitDatas();
    }
    return instance;
}

void BtnUnlockController::InitDatas() {
    cityDatas.Clear();
    for (const Ref<CityBtnUnlockDefine>& row : TabtoyLoader::Config().CityBtnUnlock) {
        const Ref<CityBtnUnlockData> data = New<CityBtnUnlockData>(row);
        if (UIUtils::ToInt(row->controller) >= 1 && !UIBtnUnlockUtils::IsServerCondition(*data)) {
            cityDatas.Add(data);
        }
    }
    // Descending by onlyGuide, so rows with 1 come before rows with 0. OnBtnUnlock stops at the
    // first ready row that has a guide step, and this order decides which one that is.
    cityDatas.Sort(
        [](const auto& a, const auto& b) { return a->Define->onlyGuide > b->Define->onlyGuide; });
    built_ = true;
}

void BtnUnlockController::AnalysisDatas() {
    if (!built_) {
        InitDatas();
    }
    // Walks from the end because RemoveAt shifts the later rows down; going forwards would skip
    // the row after each removed one.
    for (int i = cityDatas.Count() - 1; i >= 0; --i) {
        if (UIBtnUnlockUtils::IsServerCondition(*cityDatas[i])) {
            cityDatas.RemoveAt(i);
        }
    }
}

void BtnUnlockController::ResetShowDatas() {
    showDatas.Clear();
    showEffectDatas.Clear();
}

Task<> BtnUnlockController::OnBtnUnlock() {
    if (IsWorking) {
        co_return;
    }
    // Set before the first co_await, so a second call that comes while this run is waiting already
    // sees it.
    IsWorking = true;
    // A run that fails, or is abandoned, must not keep every later run away.
    const ScopeExit done([this] { IsWorking = false; });
    AnalysisDatas();
    UpdateLockBtn();
    if (cityDatas.IsEmpty()) {
        co_return;
    }
    ResetShowDatas();
    co_await WaitForGuide();
    // The walk goes over a copy, so a Release that clears cityDatas while the guide branch is
    // suspended leaves this list whole.
    for (const Ref<CityBtnUnlockData>& row : List<Ref<CityBtnUnlockData>>(cityDatas)) {
        if (!UIBtnUnlockUtils::IsCommonConditionData(*row)) {
            continue;
        }
        // A guide step ends the run here. Rows gathered before it are neither reported nor played
        // now; they are still in cityDatas, and the next run gathers them again after
        // ResetShowDatas.
        if (row->HasGuideStep()) {
            co_await ExcuteGuideBtnUnlock(row);
            co_return;
        }
        showDatas.Add(row);
        if (row->Define->showEffect == ShownInWindow) {
            showEffectDatas.Add(row);
        }
    }
    co_await ShowUnlockAnimation();
    co_await ShowUnlockWindow();
    UpdateLockBtn();
}

Task<> BtnUnlockController::ShowUnlockAnimation() {
    if (showDatas.IsEmpty() || !IsMainCityOnTop()) {
        co_return;
    }
    for (const Ref<CityBtnUnlockData>& row : List<Ref<CityBtnUnlockData>>(showDatas)) {
        // The report comes before the show: a row whose report fails is skipped without animation
        // or dialog and stays eligible for a later run.
        if (!row || !co_await UIBtnUnlockUtils::SetUnlockIdToServer(row->Define->id)) {
            continue;
        }
        co_await WaitForGuide();
        if (const Handle<MainCityBtnUnlockManager> buttons = MainCityBtnUnlockManager::Find()) {
            co_await buttons->ExcuteBtnAnimaiton(row->Define->id);
        }
        // The animation takes time, and a tutorial may have begun meanwhile, so the wait is
        // repeated before the dialog opens.
        co_await WaitForGuide();
        co_await UIBtnUnlockUtils::OpenDialogWindow(row);
    }
}

Task<> BtnUnlockController::ShowUnlockWindow() {
    if (showEffectDatas.IsEmpty()) {
        co_return;
    }
    co_await WaitForGuide();
    co_await UIBtnUnlockUtils::OpenUnlockShowWindow(showEffectDatas, false);
}

// btnData is taken by value so that the row stays alive over the suspensions; the local row is a
// reference into it. The value of onlyGuide decides the order: with 1 the tutorial runs first and
// the report follows, otherwise the report, animation and dialog come first.
Task<> BtnUnlockController::ExcuteGuideBtnUnlock(Ref<CityBtnUnlockData> btnData) {
    const Ref<CityBtnUnlockDefine>& row = btnData->Define;
    Log::Info("start btn unlock guide {0} {1}", row->id, LogText(row->nameId));
    if (row->showEffect == ShownInWindow) {
        co_await UIBtnUnlockUtils::OpenUnlockShowWindow(row->id, false);
    }
    if (row->onlyGuide != ReportedAfterGuide) {
        if (!co_await UIBtnUnlockUtils::SetUnlockIdToServer(row->id)) {
            co_return;
        }
        UpdateLockBtn();
        co_await BackToMainCity();
        if (const Handle<MainCityBtnUnlockManager> buttons = MainCityBtnUnlockManager::Find()) {
            co_await buttons->ExcuteBtnAnimaiton(row->id);
        }
        co_await UIBtnUnlockUtils::OpenDialogWindow(btnData);
    }
    // The tutorial group is the second part of go: a text of the form a:12 starts group 12.
    // Without a colon there is no group, and the method ends here.
    const List<std::string> parts = Split(row->go, ':');
    if (parts.Count() < 2) {
        co_return;
    }
    co_await BackToMainCity();
    co_await facts::startGuide(UIUtils::ToInt(parts[1]));
    // Reported only once startGuide has finished, so a tutorial abandoned midway leaves the row
    // unreported.
    if (row->onlyGuide == ReportedAfterGuide) {
        co_await UIBtnUnlockUtils::SetUnlockIdToServer(row->id);
    }
}

// Unlike the overload above, this one neither returns to the main city nor plays the button's
// animation. It does nothing when the id has no row or IsServerCondition already holds, and starts
// the tutorial only after a successful report.
Task<> BtnUnlockController::ExcuteGuideBtnUnlock(int id) {
    const Ref<CityBtnUnlockData> data = TabtoyLoaderExtension::ToCityBtnUnlockData(id);
    if (!data || UIBtnUnlockUtils::IsServerCondition(*data)) {
        co_return;
    }
    const List<std::string> parts = Split(data->Define->go, ':');
    if (data->Define->showEffect == ShownInWindow) {
        co_await UIBtnUnlockUtils::OpenUnlockShowWindow(id, true);
    }
    if (co_await UIBtnUnlockUtils::SetUnlockIdToServer(id)) {
        UpdateLockBtn();
        if (parts.Count() >= 2) {
            co_await facts::startGuide(UIUtils::ToInt(parts[1]));
        }
    }
}

Task<> BtnUnlockController::BackToMainCity() {
    UIManager& windows = UIManager::Instance();
    Handle<WindowBase> top = windows.ReturnPeekWin();
    // Passing windows are waited out, not closed. Reading the top window anew each frame lets the
    // loop end when another window, or none, takes its place.
    while (top && IsPassing(top)) {
        co_await Wait::NextFrame(node());
        top = windows.ReturnPeekWin();
    }
    if (top && top->WinName() != MainCity) {
        Jumps::Open("BackToMainCityWindow");
        co_await Wait::NextFrame(node());
    }
}

Task<> BtnUnlockController::WaitForGuide() {
    while (facts::isGuiding()) {
        co_await Wait::NextFrame(node());
    }
}

void BtnUnlockController::StartBtnUnlock() { RunAndUnmask(); }

// The jump with text 0 follows an early return of OnBtnUnlock too, such as when no rows are left.
Task<> BtnUnlockController::RunAndUnmask() {
    co_await OnBtnUnlock();
    Jumps::Open("ShowMainCityEventMask", {.texts = {"0"}});
}

void BtnUnlockController::UpdateUnLockBtn() {
    if (SceneDirector::Instance().IsInCityScene()) {
        StartBtnUnlock();
    }
}

void BtnUnlockController::UpdateLockBtn() {
    if (const Handle<MainCityBtnUnlockManager> buttons = MainCityBtnUnlockManager::Find()) {
        buttons->ShowLockBtn();
    }
}

// built_ has to fall together with the list. Were it left true, AnalysisDatas would take the empty
// cityDatas as built, and later runs would end at the empty check.
void BtnUnlockController::Release() {
    cityDatas.Clear();
    showDatas.Clear();
    showEffectDatas.Clear();
    built_ = false;
}

namespace {

// A new login reads the table again, and its checks run once the login is left.
R47_SCENE_ENTER(Login, 20) {
    BtnUnlockController::Instance()->Release();
    co_return;
}

R47_SCENE_EXIT(Login, 20) {
    BtnUnlockController::Instance()->StartBtn();
    co_return;
}

}  // namespace
}  // namespace r47
