// The automatic tools that the server runs for the player: building, research, gathering, and the
// bought period of automatic building. The manager only passes the tools' state on to the panel
// that shows it.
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

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
