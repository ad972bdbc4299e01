// The city's buttons of the official posts and of the palace court, and the jump targets that open
// the posts' window.
#include "game/common/faces/court.h"
#include "game/common/jumps.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class OfficialCityButton : public HubEntry {
public:
    void OnOfficialClick() { UIUtils::OpenOfficalWindow(-1); }
};

R47_COMPONENT(OfficialCityButton, HubEntry, Methods(OnOfficialClick));

// The post that a queue or a link names, or the player's own without one.
R47_JUMP("OpenOfficalWindow",
         [](const JumpArgs& args) { UIUtils::OpenOfficalWindow(args.Int(0).value_or(-1)); });

}  // namespace r47
