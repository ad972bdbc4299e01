/*
 * Opens the army's windows for other features, directly or by a named jump. The openers that pass
 * data do so after the window has opened, and do nothing further when no window comes back.
 */
#include "game/army/windows/science_detail.h"
#include "game/army/windows/science_window.h"
#include "game/army/windows/soldier_camp_window.h"
#include "game/army/windows/soldier_windows.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/faces/army.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/armies.h"

namespace r47::UIUtils {

void GotoSoldierCamp() {
    const SoldierCampManager& camps = Manager<SoldierCampManager>();
    // The first key is read below, so an empty dictionary must end here.
    if (camps.SoldierCampDic.IsEmpty()) {
        Log::Error("There is no training camp.");
        return;
    }
    // The first camp is the fallback; a camp in training replaces it, and the last one found wins.
    // If the camps come as 5, 8 and 9 with 8 and 9 training, the window opens on 9.
    int landId = camps.SoldierCampDic.Keys()[0];
    for (const auto& [land, camp] : camps.SoldierCampDic) {
        if (camp->isTraining()) {
            landId = land;
        }
    }
    OpenSoldierCampWindow(landId, GetSoldierTypeByLandId(landId), true, -1, nullptr, 0);
}

R47_JUMP("GotoSoldierCamp", [](const JumpArgs&) { GotoSoldierCamp(); });

void OpenSoldierCampWindow(int landId, int armType, bool isMainCityCamp, int campLv,
                           Ref<wire::CitySimulateCamp> campData, int cityId) {
    if (const Handle<SoldierCampWindow> window =
            UIManager::Instance().OpenWindow<SoldierCampWindow>()) {
        window->Set(landId, armType, isMainCityCamp, campLv, std::move(campData), cityId);
    }
}

void OpenSoldierUpgradeWindow() { UIManager::Instance().OpenWindow<SoldierUpgradeWindow>(); }

void OpenScienceWindow(OpenFlags flags) {
    if (const Handle<ScienceWindow> window =
            UIManager::Instance().OpenWindow<ScienceWindow>(flags)) {
        window->ShowData();
    }
}

void OpenScienceWindowAt(int scienceId, OpenFlags flags) {
    if (const Handle<ScienceWindow> window =
            UIManager::Instance().OpenWindow<ScienceWindow>(flags)) {
        window->OpenWindowWithScienceId(scienceId);
    }
}

// The research's id; a text that is no number opens the tree on none.
R47_JUMP("OpenScienceWindowAt",
         [](const JumpArgs& args) { OpenScienceWindowAt(args.Int(0).value_or(0)); });

void OpenScienceSpeedUp(int scienceId) {
    // Without the manager, or without a block for this id, nothing opens.
    if (const Handle<ScienceManager> science = FindManager<ScienceManager>()) {
        if (const Ref<ScienceBlockData> node = science->GetDataById(scienceId)) {
            OpenSpeedUpWindow(New<ScienceSpeedUpMenu>(node, nullptr));
        }
    }
}

Handle<Node> GetScienceItemBtn(int scienceId) {
    // Looks the window up rather than opening it, so the result is null while there is none.
    const Handle<ScienceWindow> window = UIManager::Instance().FindWindow<ScienceWindow>();
    return window ? window->MoveToScience(scienceId) : nullptr;
}

}  // namespace r47::UIUtils
