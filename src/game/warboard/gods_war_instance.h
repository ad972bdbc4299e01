// The open board's registry: a component of the board window's template through which the board's
// data, ranges, selection and component managers reach one another. `Instance()` is the live one,
// empty while no board window is open or once the board has been released.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class WarActionManager;
class WarBtnManager;
class WarBuffIconManager;
class WarCameraManager;
class WarCampManager;
class WarCharactorManager;
class WarDamageManager;
class WarDataManager;
class WarEffectManager;
class WarEndManager;
class WarFogManager;
class WarLoadingManager;
class WarMapBuffManager;
class WarObjManager;
class WarRangeManager;
class WarReportManager;
class WarSelectManager;
class WarTerrainManager;
class WarTimeManager;

class GodsWarInstance : public Component {
public:
    static Handle<GodsWarInstance> Instance();
    // The live board's selection; none without a board.
    static Ref<WarSelectManager> Selection();

    // Drops the data, the ranges and the selection, and stops being the live instance.
    void Release();
    bool IsReleased() const { return !DataManager; }

    Ref<WarDataManager> DataManager;
    Ref<WarRangeManager> MoveRange;
    Ref<WarRangeManager> AttackRange;
    Ref<WarSelectManager> SelectManager;

    // Bound in the board window's template.
    Handle<WarObjManager> ObjManager;
    Handle<WarTimeManager> TimeManager;
    Handle<WarBtnManager> BtnManager;
    Handle<WarCharactorManager> CharactorManager;
    Handle<WarCampManager> CampManager;
    Handle<WarActionManager> ActionManager;
    Handle<WarLoadingManager> LoadingManager;
    Handle<WarDamageManager> DamageManager;
    Handle<WarEffectManager> EffectManager;
    Handle<WarCameraManager> CameraManager;
    Handle<WarTerrainManager> TerrainManager;
    Handle<WarFogManager> FogManager;
    Handle<WarReportManager> ReportManager;
    Handle<WarEndManager> EndManager;
    Handle<WarBuffIconManager> BuffIconManager;
    Handle<WarMapBuffManager> MapBuffManager;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace r47
