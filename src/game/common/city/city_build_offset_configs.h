// Where the overlays of each building stand: its name label and progress bar, its menu and its
// upgrade effect, by land id. The asset is loaded once at start-up.
#pragma once

#include "engine/assets/asset.h"
#include "engine/math/math.h"

namespace r47 {

struct CityBuildOffsetConfig {
    int CityBuildUniqueId = 0;
    // Under the building's object.
    Vector3 UpGradeStateOffset{0};
    // From the building's anchor on the screen.
    Vector3 UITextNameOffset{0};
    Vector3 FunBtnOffset{0};
};

// Lets an authoring tool keep the offsets that it moved; the client installs none.
class ICityBuildOffsetConfigModifier : public Object {
public:
    virtual void SaveUpGradeStateOffset(int uniqueId, Vector3 offset) = 0;
    virtual void SaveUITextNameOffset(int uniqueId, Vector3 offset) = 0;
    virtual void SaveFunBtnOffset(int uniqueId, Vector3 offset) = 0;
};

class CityBuildOffsetConfigs : public Asset {
public:
    static void Load();
    // Never null: a land without offsets gets zeros, the same entry every time.
    static Ref<CityBuildOffsetConfig> GetCityBuildOffsetByUniqueId(int uniqueId);
    static Ref<ICityBuildOffsetConfigModifier> Modifier();
    static void SetModifier(Ref<ICityBuildOffsetConfigModifier> modifier);

    List<CityBuildOffsetConfig> Configs;
};

}  // namespace r47
