// The edict of a grand court, addressed to the lord, which takes him to the palace court.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class OfficialWinObj;

class ShengZhiWindow : public WindowBase {
public:
    Handle<OfficialWinObj> obj;

    static constexpr float ShowSeconds = 30;

    void ShowShengzhi();
    void OnOk();

private:
    Task<> CloseLater();
};

// Enters the city first from elsewhere, then opens the palace court by its name.
Task<> OpenPalaceCourtByName();

}  // namespace r47
