// The automatic tools that the server runs for the player: building, research, gathering, and the
// bought period of automatic building. The manager passes the tools' state on to the panel that
// shows it, and sends the panels' requests.
#pragma once

#include "app/base_manager.h"
#include "config/tables/city.h"
#include "net/wire/city.h"

namespace r47 {

class AuxiliaryToolManager : public BaseManager {
public:
    // Whether the player meets a tool row's unlock conditions: VIP levels and the month card.
    static bool IsUnlocked(const Ref<AutoToolDefine>& row);

    void OnAutoToolInfo(const Ref<wire::SC_AutoToolInfo>& info);

    // The panel on screen listens here.
    Event<Ref<wire::SC_AutoToolInfo>> OnAutoToolInfoAction;

    // Every tool's state, or one tool's: the answer comes as a push to OnAutoToolInfoAction, and
    // is also given while `asker` lives.
    static Task<Ref<wire::SC_GetAllAutoToolInfo>> AskAll(Handle<Object> asker);
    static Task<Ref<wire::SC_AutoToolInfo>> AskTool(wire::AutoConfigType type,
                                                    Handle<Object> asker);
    static void RequestTool(wire::AutoConfigType type);
    // Each true on the server's yes: a tool switched on (1) or off (0), the automatic building's
    // period bought, and a tool's settings saved.
    static Task<bool> SwitchTool(wire::AutoConfigType type, int open);
    static Task<bool> BuyAutoBuilding();
    static Task<bool> SaveBuilding(wire::CS_BuildAutoConf settings);
    static Task<bool> SaveResearch(wire::CS_ScienceAutoConf settings);
    static Task<bool> SaveGathering(wire::CS_GatherAutoConf settings);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
