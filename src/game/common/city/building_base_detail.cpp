/*
 * Fills the name and level labels for one building and frames it with the city's shared detail
 * camera. SetBuildingCity finds the building by its land and throws if there is none, so showView
 * can use CityBuilding without a check. showView switches the camera's node on, and it stays on
 * until CloseCam is called. The two lookup tables are separate from any instance and are built at
 * the first request.
 */
#include "game/common/city/building_base_detail.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tabtoy_loader.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/common/city/building_manager.h"
#include "game/common/facts.h"
#include "texts/city.h"
#include "texts/items.h"

namespace r47 {

namespace {

// Half the height of the smallest view, in the city's units, and the room left round a building.
constexpr float SmallestView = 0.5F;
constexpr float ViewMargin = 1.15F;
constexpr float GlideSeconds = 0.5F;

// The type rows by id and the level rows by type, built once for the life of the tables.
struct DetailMaps {
    Dict<int, Ref<BuildingConfigDefine>> BuidingMap;
    Dict<int, List<Ref<BuildingTimeDefine>>> BuildingTimeListMap;
    bool built = false;
};

// A type listed twice is a fault of the table, and stops the build.
void initBuidingMap(DetailMaps& maps) {
    // Cleared first because a build stopped by a duplicate id leaves built false and the maps half
    // filled; the next request starts over from empty ones.
    maps.BuidingMap.Clear();
    maps.BuildingTimeListMap.Clear();
    for (const Ref<BuildingConfigDefine>& row : TabtoyLoader::Config().BuildingConfig) {
        maps.BuidingMap.Add(row->id, row);
    }
    for (const Ref<BuildingTimeDefine>& row : TabtoyLoader::Config().BuildingTime) {
        maps.BuildingTimeListMap.GetOrAdd(row->type).Add(row);
    }
    maps.built = true;
}

DetailMaps& Maps() {
    DetailMaps& maps = AppState<DetailMaps>();
    if (!maps.built) {
        initBuidingMap(maps);
    }
    return maps;
}

Handle<Camera> DetailCamera() { return facts::buildingDetailCamera(); }

}  // namespace

BuildingBaseDetail::BuildingBaseDetail(int buildingID, Handle<Label> buildingName,
                                       Handle<Label> buildingLv)
    : viewBuildingName(std::move(buildingName)), viewBuildingLv(std::move(buildingLv)) {
    SetBuildingCity(buildingID);
}

// May be called again to turn the object to another building; showView must follow to refresh the
// labels and camera. When it throws, BuildingID already holds the new id and CityBuilding is null.
void BuildingBaseDetail::SetBuildingCity(int buildingID) {
    BuildingID = buildingID;
    CityBuilding = Manager<BuildingManager>().GetBuildingDataByLandId(buildingID);
    if (!CityBuilding) {
        throw Error(LanguageManager::ToLanguage(Texts::NoBuildingOnLand));
    }
}

void BuildingBaseDetail::showView() {
    const Ref<BuildingConfigDefine> row = CityBuilding->StaticData();
    viewBuildingName->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    viewBuildingLv->SetText(Localized(Texts::ItemLevel, CityBuilding->buildingData->level));
    // The labels are filled before this point, so without a camera the window still shows name and
    // level, only with no picture and no sound.
    const Handle<Camera> camera = DetailCamera();
    if (!camera) {
        return;
    }
    camera->node()->SetActive(true);
    if (rawImg) {
        rawImg->SetTexture(camera->targetTexture);
    }
    const std::optional<facts::BuildingPlace> view =
        facts::buildingPlace(CityBuilding->buildingData->id);
    // With no known place the camera keeps its old position and size, but the sound still plays.
    if (!view) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::jianzhu_shengji_tanchu);
        return;
    }
    Vector3 place = view->position;
    if (view->box) {
        // The building's box fills the picture, with a margin, at the picture's proportions:
        // its neighbours stay out of it.
        const Vector3 size = view->box->second;
        const Vector2 picture =
            camera->targetTexture ? camera->targetTexture->Size() : Vector2(4, 3);
        const float aspect = picture.x / std::max(picture.y, 1.0F);
        // orthographicSize is half the height of the view, so the width is halved and divided by
        // the aspect to compare with it. A box 6 wide and 2 high in a 4:3 picture gives max(1,
        // 2.25, 0.5) = 2.25, and with the margin 2.5875.
        camera->orthographicSize =
            std::max({size.y / 2, size.x / 2 / aspect, SmallestView}) * ViewMargin;
        place += view->box->first;
    }
    // Only x and y glide; the camera keeps its own z, so its distance from the city does not
    // change.
    Tweens::Move(camera->node(), {place.x, place.y, camera->node()->Position().z}, GlideSeconds);
    AudioManagerExtension::PlaySound(AC_Audio::Items::jianzhu_shengji_tanchu);
}

void BuildingBaseDetail::CloseCam() {
    if (const Handle<Camera> camera = DetailCamera()) {
        camera->node()->SetActive(false);
    }
}

const Dict<int, Ref<BuildingConfigDefine>>& BuildingBaseDetail::GetBuidingMap() {
    return Maps().BuidingMap;
}

const Dict<int, List<Ref<BuildingTimeDefine>>>& BuildingBaseDetail::GetBuildingTimeListMap() {
    return Maps().BuildingTimeListMap;
}

}  // namespace r47
