// The head that the building's detail and level-up windows share: the building's name and level,
// and a close-up of it that the city's detail camera films. It also keeps, for the whole run, the
// building types by id and their level rows by type.
#pragma once

#include "config/tables/city.h"
#include "engine/scene/node.h"

namespace r47 {

class CityBuilding;
class Label;
class RawImage;

class BuildingBaseDetail : public Object {
public:
    // Throws, with text 10887, when no building stands on the land.
    BuildingBaseDetail(int buildingID, Handle<Label> buildingName, Handle<Label> buildingLv);

    void SetBuildingCity(int buildingID);
    void showView();
    void CloseCam();

    static const Dict<int, Ref<BuildingConfigDefine>>& GetBuidingMap();
    // In table order, whatever the levels.
    static const Dict<int, List<Ref<BuildingTimeDefine>>>& GetBuildingTimeListMap();

    Handle<Label> viewBuildingName;
    Handle<Label> viewBuildingLv;
    Handle<RawImage> rawImg;
    int BuildingID = 0;
    Ref<CityBuilding> CityBuilding;
};

}  // namespace r47
