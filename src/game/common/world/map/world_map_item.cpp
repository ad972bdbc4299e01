/*
 * Holds what one drawn cell shows: ground layers from the map asset, the object standing on it
 * with its effects, a label and a tap area. The grid calls Realize to place a pooled view,
 * SetBaseData gives it its record and ground, RefreshDynamicSprite draws the object, and ClearData
 * empties it before it returns to the pool. Layers are written through Edit, which queues the view
 * once in the grid's change list; animation frames are reported separately, as they alter less.
 */
#include "game/common/world/map/world_map_item.h"

#include <cmath>

#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/guild.h"
#include "config/tabtoy_loader.h"
#include "game/common/world/map/world_map_grid.h"
#include "game/common/world/map_sprites.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"

namespace r47 {
namespace {

constexpr float StandingTilt = -11;
using EffectType = WorldEffectManager::EffectType;

// The animation's number follows the first '_' of the picture's name: "Monster_100" plays set 100.
std::optional<int> AnimationOf(const std::string& iconName) {
    const std::size_t cut = iconName.find('_');
    return cut == std::string::npos ? std::nullopt : TryParseInt(iconName.substr(cut + 1));
}

// A standing sprite is lifted so that its foot stays on the cell.
Vector3 RefreshPositionZ(const CellSprite& layer, float offset) {
    if (!layer.sprite) {
        return {0, 0, 0};
    }
    // Needs the layer's sprite, scale and tilt to be final. For a height of 2 and a tilt of -11
    // degrees, q is about -0.096, so the sprite moves up by 0.096 and towards the camera by as
    // much.
    const float h = layer.sprite->Bounds().Size().y * layer.scale;
    const float q = std::sin(glm::radians(layer.tilt) / 2);
    return {offset, -0.5F * h * q, 0.5F * h * q};
}

void SetSprite(CellSprite& layer, Ref<Sprite> sprite, bool standing, int order) {
    layer.sprite = std::move(sprite);
    // An order of -1 keeps the layer's present one.
    if (order != -1) {
        layer.sortingOrder = order;
    }
    layer.tilt = standing ? StandingTilt : 0;
    layer.offset = standing ? RefreshPositionZ(layer, 0) : Vector3(0);
}

}  // namespace

WorldMapItem::~WorldMapItem() {
    // The change list holds bare pointers, so a queued view has to take itself out.
    if (spritesChanged_ && grid_) {
        std::erase(grid_->spriteChanges_, this);
    }
}

// Marks the view as changed before handing out the writable layer, even if the caller then writes
// the same values. A write that bypasses it stays unknown to the drawing.
CellSprite& WorldMapItem::Edit(const CellSprite& layer) {
    SpritesChanged();
    return const_cast<CellSprite&>(layer);
}

void WorldMapItem::SpritesChanged() {
    // Cleared even when the view is already queued, so that a waiting frame change grows into a
    // full one.
    frameAlone_ = false;
    if (!spritesChanged_ && grid_) {
        spritesChanged_ = true;
        grid_->spriteChanges_.push_back(this);
    }
}

// News of anything else that waits for the drawing stays news of more than the frame.
void WorldMapItem::FrameChanged() {
    if (!spritesChanged_ && grid_) {
        spritesChanged_ = true;
        frameAlone_ = true;
        grid_->spriteChanges_.push_back(this);
    }
}

// The animation writes the layer directly, not through Edit, so a change is found by comparing the
// sprite before and after. It may be called only while there is an animation.
void WorldMapItem::StepAnimation() {
    const Sprite* shown = dynamicLayer_.sprite.Get();
    animation_->Update();
    if (dynamicLayer_.sprite.Get() != shown) {
        FrameChanged();
    }
}

void WorldMapItem::Realize(Handle<WorldMapGrid> grid, WorldMapIndex gridIndex, bool debugName) {
    // A view still queued with another grid leaves that list before grid_ is replaced; otherwise
    // the flag would keep it from ever being queued with the new one.
    if (grid_ != grid && spritesChanged_) {
        if (grid_) {
            std::erase(grid_->spriteChanges_, this);
        }
        spritesChanged_ = false;
    }
    grid_ = std::move(grid);
    cells_ = grid_ ? Handle<WorldMapCells>(grid_->Cells()) : nullptr;
    gridIndex_ = gridIndex;
    // Its sprites stand elsewhere.
    SpritesChanged();
    if (debugName) {
        name = Format("Index: {0},{1}", gridIndex.x, gridIndex.y);
    }
}

void WorldMapItem::SetBaseData(Ref<MapItemData> cell, int index) {
    data = std::move(cell);
    // The conditional yields a copy, whose life the reference extends, so this also holds without
    // cells.
    const MapTerrain& terrain = cells_ ? cells_->Terrain(gridIndex_.x, gridIndex_.y) : MapTerrain{};
    CellSprite& base = Edit(baseLayer_);
    base = {};
    base.sprite = GetSpriteInAtlas::GetMapSprite(terrain.terrainLayer1 + 1);
    base.size = WorldMapTool::MapBaseLayerSize;
    // Far below the orders of objects, which are worked out from the grid index.
    base.sortingOrder = -32000;
    // A cell with a negative state, such as CellState::Outside, takes no taps.
    colliderEnabled = data->LogicState() >= 0;
    colliderOffset = Vector2(0);
    colliderSize = 1;
    Edit(terrainLayer_) = {};
    if (terrain.terrainLayer2 != 0) {
        SetSprite(Edit(terrainLayer_), GetSpriteInAtlas::GetMapSprite(terrain.terrainLayer2), false,
                  index);
    }
    Edit(landformLayer_) = {};
    if (terrain.terrainLayer3 > 0) {
        SetSprite(Edit(landformLayer_), GetSpriteInAtlas::GetMapSprite(terrain.terrainLayer3),
                  terrain.isStand, index);
    }
}

// Returns without touching the layers when there is no object to draw; removing an old one is left
// to ClearDynamicSprite.
void WorldMapItem::RefreshDynamicSprite() {
    if (!data || !data->dynamicData || data->staticData.type == MapStaticData::Type::Unknown) {
        return;
    }
    const MapStaticData& object = data->staticData;
    const wire::SC_ViewMoveOne& pushed = *data->dynamicData;
    const int size = std::max(1, object.size);
    CellSprite& dynamic = Edit(dynamicLayer_);
    if (object.type == MapStaticData::Type::Monster || object.type == MapStaticData::Type::Npc) {
        SetDLayerScale(0.4F);
    } else {
        // Otherwise the former animation would go on writing its frames over the new picture.
        animation_.reset();
        dynamic.sprite = GetSpriteInAtlas::Named(object.iconName);
        dynamic.scale = 0.7F;
    }
    float tilt = StandingTilt;
    if (object.iconName == "Map_1006") {
        tilt = -3;
    } else if (object.iconName == "Map_1002" || object.iconName == "Map_1001") {
        tilt = -5;
    }
    dynamic.tilt = tilt;
    // Cells lower on the screen are drawn in front: y raises the order by 10, x lowers it by 1.
    // Cell (30, 40) gets 371 and its effects 372, while (30, 41) gets 381.
    dynamic.sortingOrder = gridIndex_.y * 10 - gridIndex_.x + 1;
    // Comes after scale and tilt, which it reads. The sideways part, size - 1, is the shift from
    // the anchor to the footprint's centre, and the tap area gets the same.
    dynamic.offset = RefreshPositionZ(dynamic, static_cast<float>(size - 1));
    colliderOffset = {static_cast<float>(size - 1), 0};
    colliderSize = size;
    CastleRangeCheck(object.type == MapStaticData::Type::GangTower);
    if (pushed.proState == 1) {
        LoadEffect(shieldEffect_, WorldEffectManager::Instantiation(EffectType::Shield));
    } else {
        Edit(shieldEffect_) = {};
    }
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    const bool city = pushed.sceneType == static_cast<int>(wire::SceneType::Player);
    // Without the global config the threshold is 0, so only a negative value burns.
    const bool burning =
        city && pushed.player && pushed.player->jifeizhi < (global ? global->wallFireValue : 0);
    if (burning) {
        LoadEffect(fireEffect_, WorldEffectManager::Instantiation(EffectType::Fire));
    } else {
        Edit(fireEffect_) = {};
    }
    if (city) {
        const int texiao = pushed.player && pushed.player->texiao ? pushed.player->texiao->id : 0;
        const int skin = pushed.player ? pushed.player->skin : 0;
        // Skin 4 wins over the player's texiao.
        CityEffectCheck(skin == 4 ? 4 : texiao);
    } else {
        CityEffectCheck(0);
    }
}

void WorldMapItem::SetDLayerScale(float scale) {
    const bool boss = data->dynamicData->sceneType == static_cast<int>(wire::SceneType::Mapboss);
    const std::string& icon = data->staticData.iconName;
    CellSprite& dynamic = Edit(dynamicLayer_);
    if (!animation_) {
        animation_ = std::make_unique<world::SpriteAnimation>(&dynamic);
    }
    const std::optional<int> set = AnimationOf(icon);
    // Loads a set only when it differs or has no frames yet, so a repeated refresh keeps the one
    // loaded.
    if (set && (*set != animation_->index || animation_->sprites.IsEmpty())) {
        animation_->Init(*set);
    }
    if (set && !animation_->sprites.IsEmpty()) {
        animation_->Play();
    } else {
        // A picture that names no frames stands still.
        animation_.reset();
        dynamic.sprite = GetSpriteInAtlas::Named(icon);
    }
    dynamic.scale = boss ? 0.7F : scale;
}

void WorldMapItem::CastleRangeCheck(bool isCastle) {
    if (!isCastle) {
        Edit(castleEffect_) = {};
        return;
    }
    // Levels below 1 are looked up as 1; a level without an entry gives area 0, and the range is
    // then just the footprint.
    const int level = std::max(data->dynamicData->level, 1);
    const Ref<GangCastleDefine> castle = TabtoyLoaderExtension::ToGangCastleDefine.Find(level);
    const int area = castle ? castle->area : 0;
    LoadEffect(castleEffect_, WorldEffectManager::Instantiation(EffectType::Castle));
    CellSprite& range = Edit(castleEffect_);
    // Overwrites the placing that LoadEffect gave. The area counts on both sides: size 2 with area
    // 3 gives a scale of 8.
    range.offset = {1, 0, 0.01F};
    range.scale = static_cast<float>(data->staticData.size + 2 * area);
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    // Without a profile the own id is 0, so a castle of any other gang id counts as hostile.
    const std::int64_t own = profile ? profile->gangId : 0;
    castleHostile = data->dynamicData->castle && data->dynamicData->castle->gangId != own;
    range.color = castleHostile ? Color(1, 0.35F, 0.3F, 0.6F) : Color(0.4F, 0.8F, 1, 0.6F);
}

void WorldMapItem::CityEffectCheck(int id) {
    cityEffectId = id;
    // Emptied first, because LoadEffect leaves a filled slot alone and the old effect would stay.
    // Id 4 then loads "Effect_20004".
    Edit(cityEffect_) = {};
    if (id < 1) {
        return;
    }
    LoadEffect(cityEffect_, GetSpriteInAtlas::Named(Format("Effect_{0}", 20000 + id)));
}

// Fills an empty slot only. A null sprite leaves the slot empty, so the next refresh tries again.
void WorldMapItem::LoadEffect(const CellSprite& layer, Ref<Sprite> sprite) {
    if (layer.sprite) {
        return;
    }
    const int size = data ? std::max(1, data->staticData.size) : 1;
    CellSprite& slot = Edit(layer);
    slot.sprite = std::move(sprite);
    slot.offset = {static_cast<float>(size - 1), 0, -0.01F};
    slot.scale = static_cast<float>(size) * 0.7F;
    slot.sortingOrder = gridIndex_.y * 10 - gridIndex_.x + 2;
}

void WorldMapItem::UnloadAllEffect() {
    for (const CellSprite* mark : {&shieldEffect_, &fireEffect_, &castleEffect_, &cityEffect_}) {
        Edit(*mark) = {};
    }
    cityEffectId = 0;
}

WorldMapLabelLayer* WorldMapItem::Labels() const { return grid_ ? grid_->Labels() : nullptr; }

void WorldMapItem::SetItemUI() {
    WorldMapLabelLayer* labels = Labels();
    if (!labels) {
        return;
    }
    // A label is made only where there is an object; one that exists is shown again even after the
    // object is gone, until RecycleItemUI takes it.
    if (data && data->dynamicData && !itemUI) {
        itemUI = labels->Instantiation(*this);
    } else if (itemUI) {
        labels->ShowItem(*itemUI, *this);
    }
}

void WorldMapItem::RecycleItemUI() {
    if (!itemUI) {
        return;
    }
    if (WorldMapLabelLayer* labels = Labels()) {
        labels->Recycle(*itemUI);
    }
    // Forgotten even when the label layer is gone already.
    itemUI = nullptr;
}

// Removes the object, its effects and its tap area but keeps the cell's record and ground, so
// another object can be drawn here.
void WorldMapItem::ClearDynamicSprite() {
    if (data) {
        data->ClearDynamicData();
    }
    Edit(dynamicLayer_) = {};
    animation_.reset();
    colliderOffset = Vector2(0);
    colliderSize = 1;
    UnloadAllEffect();
}

// Also runs when the cell leaves the window. The footprint is freed first, because
// ClearDynamicSprite drops the dynamic data that tells its kind.
void WorldMapItem::ClearData() {
    // The cells that the object covered are free again, not only the anchor.
    if (data && data->dynamicData && CoversFootprint(data->dynamicData->sceneType) && cells_) {
        // Size 3 at (10, 10) covers 10 to 12 on both axes. Only Covered cells are freed, so
        // blocked terrain keeps its state, and cells beyond the map read as outside and are passed
        // over.
        const int size = std::max(1, data->staticData.size);
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                if (cells_->LogicState(gridIndex_.x + i, gridIndex_.y + j) == CellState::Covered) {
                    cells_->SetLogicState(gridIndex_.x + i, gridIndex_.y + j, CellState::Free);
                }
            }
        }
    } else if (data && data->dynamicData && data->LogicState() == CellState::Covered) {
        data->SetEditState(CellState::Free);
    }
    for (const CellSprite* layer : {&terrainLayer_, &landformLayer_, &baseLayer_}) {
        Edit(*layer) = {};
    }
    ClearDynamicSprite();
    data = nullptr;
}

bool WorldMapItem::HitTest(Vector2 planePoint) const {
    if (!colliderEnabled) {
        return false;
    }
    const Vector3 centre = LocalPosition();
    // Measured from the footprint's centre, not the anchor's. For size 2 the diamond reaches 2
    // sideways and 1 up: (1, 0.4) gives 0.5 + 0.4 = 0.9, a hit, while (1, 0.6) gives 1.1, a miss.
    const Vector2 d = planePoint - Vector2(centre.x, centre.y) - colliderOffset;
    const float half = static_cast<float>(std::max(1, colliderSize));
    // Inside the diamond of half-width `half` and half-height `half / 2`.
    return std::abs(d.x) / half + std::abs(d.y) / (half * 0.5F) <= 1.0F;
}

void WorldMapItem::OnPointerClick() {
    if (grid_) {
        grid_->OnItemTapped.Invoke(*this);
    }
}

}  // namespace r47
