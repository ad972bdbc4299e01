/*
 * Gives the rest of the game its ways into the escort windows: functions of UIUtils and jumps
 * registered by name. The jumps go through the same UIUtils functions, with a check or a tip
 * around them where the player needs an answer.
 */
#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "game/common/faces/escort.h"
#include "game/common/jumps.h"
#include "game/escort/windows/breadcar_active.h"
#include "game/escort/windows/escort_info_window.h"
#include "game/escort/windows/escort_window.h"
#include "game/escort/windows/gang_escort_window.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/activities.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// The row of the activity table that gates the guild convoy.
constexpr int GangEscortActiveId = 4;

// The link carries nothing: the lord's own guild's convoys open.
Task<> GotoGangEscort() {
    std::string locked;
    // A failed unlock check fills the text with what to tell the player, and the window stays
    // closed.
    if (!UIUtils::AnalysisAllUnlockLevel(
            TabtoyLoaderExtension::ToActivityDefine.Find(GangEscortActiveId), locked)) {
        UIUtils::SimpleTips(locked);
        co_return;
    }
    co_await UIUtils::OpenGangEscortWindow();
}

Task<> OpenSupplyConvoy() {
    // False means that the convoy's panel did not come, so no window opened and the player gets a
    // tip instead.
    if (!co_await UIUtils::OpenBreadcarActive()) {
        UIUtils::SimpleTips(Localized(Texts::OpsSupplyConvoyFailed));
    }
}

}  // namespace

void UIUtils::OpenEscortInfoWindow(const Ref<wire::SC_SeeCar>& data) {
    EscortInfoWindow::Open(data);
}

Task<bool> UIUtils::OpenBreadcarActive() { return BreadcarActive::Open(); }

Task<> UIUtils::OpenGangEscortWindow() { return GangEscortWindow::OpenFromLink(); }

// The jump starts the task and returns without waiting for the window.
R47_JUMP(Jumps::ChatLink("escort"), [](const JumpArgs&) { GotoGangEscort(); });
// The record is the server's SC_SeeCar.
R47_JUMP("OpenEscortInfoWindow", [](const JumpArgs& args) {
    UIUtils::OpenEscortInfoWindow(args.record.AsOr<Ref<wire::SC_SeeCar>>());
});
R47_JUMP("OpenBreadcarActive", [](const JumpArgs&) { OpenSupplyConvoy(); });

Handle<Node> UIUtils::GetBestEscortItem() {
    // Looks the window up without opening it; null tells the caller that it is not there.
    const Handle<EscortWindow> window = UIManager::Instance().FindWindow<EscortWindow>();
    return window ? window->GetBestItem() : nullptr;
}

}  // namespace r47
