// Showing something once a day, and waiting until the player is back in the city.
#pragma once

#include "base/base.h"

namespace r47::wire {
struct SC_OpenFirstPayPannel;
}

namespace r47::UIUtils {

// Enters the world map centred on a cell of map coordinates, closing the open windows when asked;
// the world map fills it, and until then it does nothing.
struct WorldMapEntry {
    Callback<void(int, int, bool)> enter;
};
inline WorldMapEntry& WorldMapEntryState() { return AppState<WorldMapEntry>(); }
inline void EnterWorldMap(int x, int y, bool closeWindow) {
    if (const auto& enter = WorldMapEntryState().enter) {
        enter(x, y, closeWindow);
    }
}

// IsCurrentDay is true when the key has *not* been saved today. Days change at midnight UTC.
void SaveCurrentDay(std::string_view saveKey);
bool IsCurrentDay(std::string_view saveKey);

std::string firstChargeSaveKey();
void SaveFirstChargeTime();

struct FirstCharge {
    // While the first-recharge window that the city opened by itself is up; it clears this when
    // it closes.
    bool firstRechargeInOpenning = false;
    // Lets the city's queue go on, once; and opens the first-recharge window over everything with
    // the panel, saying whether it opened. The gold shop answers both.
    Callback<void()> onFirstChargeOpenComplet;
    Callback<bool(Ref<wire::SC_OpenFirstPayPannel>)> showFirstRecharge;
};
inline FirstCharge& FirstChargeState() { return AppState<FirstCharge>(); }

// Once a day, once the tutorial is over and the city's window is on top, the first recharge's
// window, if there is a reward to show. The city's queue goes on when OnFirstChargeOpenComplet
// runs: at once when nothing shows, else when that window closes. The day counts as shown even
// when the panel does not come.
Task<> ShowFirstChargeWindow();
// Asks for the gold shop's state, and opens its window over what is shown once the state came.
Task<> OpenShopWindow();

// Whether the main city window is on top.
bool IsCityWindow();
// Ends once it is and no tutorial runs; it closes nothing itself.
Task<> BackMaincityWindow();
// For a window that the city offers by itself: ends true once the main city window is on top
// again, with no scene loading and no tutorial running, and false if the lord has gone back to the
// login meanwhile.
Task<bool> WaitUntilCityOnTop();
// Gives it a frame to settle if it is on top, and otherwise ends at once.
Task<> WaitCityWindow();

// Opens the notice board, which only a script supplies.
void OpenNoticeBoad(const std::string& text);

}  // namespace r47::UIUtils
