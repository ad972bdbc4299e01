// The view of one drawn cell: its ground, terrain and landform, the server's object on it with
// its marks (shield, fire, castle range, city effect), its label, and its tap area. Views are
// pooled by the grid and drawn together by the map's sprite layer, so a view is no scene node:
// it keeps what its sprites are and where, and the layer turns that into one batch.
#pragma once

#include "engine/render/sprite.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/sprite_animation.h"

namespace r47 {

class WorldMapGrid;
class WorldMapItem;

// The object labels over the map (`WorldMapDynamicUI` of the HUD), which the map's windows build.
class WorldMapLabelLayer {
public:
    // Takes a label for a view and shows it.
    virtual Handle<Object> Instantiation(WorldMapItem& item) = 0;
    virtual void ShowItem(Object& label, WorldMapItem& item) = 0;
    virtual void Recycle(Object& label) = 0;

protected:
    ~WorldMapLabelLayer() = default;
};

// One sprite of a view, in the cell's own space.
struct CellSprite {
    Ref<Sprite> sprite;
    // From the cell's centre.
    Vector3 offset{0};
    // Degrees about x; negative tilts the top towards the camera.
    float tilt = 0;
    float scale = 1;
    // Drawn at this size when set, else at the sprite's own.
    Vector2 size{0};
    int sortingOrder = 0;
    Color color;
};

class WorldMapItem : public Object {
public:
    // Taken from the grid's pool for a cell of the window.
    void Realize(Handle<WorldMapGrid> grid, WorldMapIndex gridIndex, bool debugName);

    // Binds the cell's record and draws its ground, terrain and landform.
    void SetBaseData(Ref<MapItemData> cell, int index);
    // Draws the cell's object and its marks; nothing without one.
    void RefreshDynamicSprite();
    // Makes or refreshes the object's label.
    void SetItemUI();
    void RefreshItemUI() { SetItemUI(); }
    void RecycleItemUI();
    // Takes the object off the cell and the view.
    void ClearDynamicSprite();
    // Unbinds the view when its cell leaves the window.
    void ClearData();

    // A tap on the view's tap area, which the grid passes on to the map's selection.
    bool HitTest(Vector2 planePoint) const;
    void OnPointerClick();

    WorldMapIndex GridIndex() const { return gridIndex_; }
    // Where the view stands in the map's plane.
    Vector3 LocalPosition() const { return gridIndex_.ToVector3(0.0F); }

    // Null while unbound.
    Ref<MapItemData> data;
    Handle<Object> itemUI;
    std::string name;

    const CellSprite& baseLayer() const { return baseLayer_; }
    const CellSprite& terrainLayer() const { return terrainLayer_; }
    const CellSprite& landformLayer() const { return landformLayer_; }
    const CellSprite& dynamicLayer() const { return dynamicLayer_; }
    // The marks, drawn over the object; an empty sprite is no mark.
    const CellSprite& shieldEffect() const { return shieldEffect_; }
    const CellSprite& fireEffect() const { return fireEffect_; }
    const CellSprite& castleEffect() const { return castleEffect_; }
    const CellSprite& cityEffect() const { return cityEffect_; }
    // Every write of one of the view's sprites goes through here: it tells the grid that the
    // view's sprites changed, so that the map's drawing reads them again. `layer` is one of the
    // view's own.
    CellSprite& Edit(const CellSprite& layer);

    // The frame animation of an animated object, on the dynamic layer; made on first need and
    // dropped when the object goes. Null without one.
    const world::SpriteAnimation* animation() const { return animation_.get(); }
    // Once a frame: the animation's next frame, if it is time.
    void Animate() {
        if (animation_) {
            StepAnimation();
        }
    }

    // The tap outline's offset and size in cells; a disabled one takes no taps.
    Vector2 colliderOffset{0};
    int colliderSize = 1;
    bool colliderEnabled = true;

    // Its place among the cells that the map's sprite layer last made quads of, or -1.
    int madeAt = -1;

    // The castle range is drawn hostile.
    bool castleHostile = false;
    int cityEffectId = 0;

    // Its sprites in drawing order, for the map's sprite layer.
    template <class Visit>
    void ForEachSprite(Visit visit) const {
        for (const CellSprite* layer :
             {&terrainLayer_, &landformLayer_, &castleEffect_, &dynamicLayer_, &shieldEffect_,
              &fireEffect_, &cityEffect_}) {
            if (layer->sprite) {
                visit(*layer);
            }
        }
    }

    ~WorldMapItem() override;

private:
    friend class WorldMapGrid;

    // Tells the grid, once until it takes the news, that the view's sprites changed.
    void SpritesChanged();
    // The same where only the animation showed another frame on the dynamic layer.
    void FrameChanged();
    void StepAnimation();
    void UnloadAllEffect();
    void LoadEffect(const CellSprite& layer, Ref<Sprite> sprite);
    void CastleRangeCheck(bool isCastle);
    void CityEffectCheck(int id);
    void SetDLayerScale(float scale);

    WorldMapLabelLayer* Labels() const;

    CellSprite baseLayer_;
    CellSprite terrainLayer_;
    CellSprite landformLayer_;
    CellSprite dynamicLayer_;
    CellSprite shieldEffect_;
    CellSprite fireEffect_;
    CellSprite castleEffect_;
    CellSprite cityEffect_;
    std::unique_ptr<world::SpriteAnimation> animation_;

    Handle<WorldMapGrid> grid_;
    Handle<WorldMapCells> cells_;
    WorldMapIndex gridIndex_;
    // Whether the grid holds news of its sprites that the drawing has not taken yet, and whether
    // that news is only of the animation's frame.
    bool spritesChanged_ = false;
    bool frameAlone_ = false;
};

}  // namespace r47
