// The city's buttons of the official posts and of the palace court, and the jump targets that open
// the posts' window.
#include "game/common/faces/court.h"
#include "game/common/jumps.h"
#include "game/court/windows/official_party_window.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class OfficialCityButton : public HubEntry {
public:
    void OnOfficialClick() { UIUtils::OpenOfficalWindow(-1); }
};

R47_COMPONENT(OfficialCityButton, HubEntry, Methods(OnOfficialClick));

// The palace court opens once the server has said that the lord may enter.
class PalaceCityButton : public HubEntry {
public:
    void OnClick_OpenHuangGong() { OpenPalaceCourt(); }
};

R47_COMPONENT(PalaceCityButton, HubEntry, Methods(OnClick_OpenHuangGong));

// The post that a queue or a link names, or the player's own without one.
R47_JUMP("OpenOfficalWindow",
         [](const JumpArgs& args) { UIUtils::OpenOfficalWindow(args.Int(0).value_or(-1)); });

}  // namespace r47
