// The war map's heads-up window: for now the army that the map's orders go to, the way home to the
// camp's city on the map, the way back to the own city, and the battle asked for again whenever the
// connection is verified anew, so that the cross server tells the match again.
// TODO(vantor): the top bar, the army list and its selection, the chat, the mini map, the boxes and
// the tasks, and the path switches.
#pragma once

#include "net/connect_processor.h"
#include "ui/framework/window_base.h"

namespace r47 {

class VantorMain : public WindowBase {
public:
    void ShowUI();
    // The army to which a map order goes: the one chosen, while it stands in its city; else 0,
    // with a tip that says why.
    int OnAction_GetArmyid();
    // The army chosen; the first as the window shows, 0 for none.
    int selectedArmy = 1;
    // Moves the map's camera to the camp's home city.
    void OnHomeCity();
    // Leaves the war for the own city.
    void OnQuit();
    // The back key leaves the war as the way back does: closing the window alone would leave the
    // map without a way out.
    void CloseByBackKey() override { OnQuit(); }

protected:
    void ServerState(ServerState state);
    void DoEnable() override;
    void DoDisable() override;
};

}  // namespace r47
