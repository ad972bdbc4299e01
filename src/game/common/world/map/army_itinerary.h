// Marches on the world map: the list that the server pushes, each march bound to a pooled
// drawing that slides its army figure along the line from start to end as the march time passes.
// The server owns every march; the client only advances the elapsed time between pushes.
#pragma once

#include "game/common/world/map/sprite_animation.h"
#include "game/common/world/map/world_map_index.h"
#include "game/common/world/map_sprites.h"
#include "game/common/world/march_kinds.h"

namespace r47 {

namespace wire {
struct SC_PushArmyOne;
struct SC_PushArmyDel;
}  // namespace wire

class Node;
class Timer;
class WorldMapArmyItinerary;

// The drawing of one march.
class ArmyItinerary : public Object {
public:
    // A drawing of a layer tells the layer's listeners of its taps and redraws.
    explicit ArmyItinerary(Handle<WorldMapArmyItinerary> layer = nullptr)
        : layer_(std::move(layer)) {}

    // Raised when a march with health is shown, with its health from 0 to 1: the map's health
    // label points at it.
    static Event<ArmyItinerary&, float>& OnHealthShown();

    // Shows a march; a push of the one shown, in the same state and within a second of its
    // progress, changes nothing.
    void Init(Ref<wire::SC_PushArmyOne> data);
    // The line between two grid indexes, from the visual centres of the end objects.
    void Draw(WorldMapIndex from, WorldMapIndex to);
    // By the march's state: whether the drawing is hidden whole.
    bool SetStatus();
    // Each frame: advances the progress, the dashes and the figure.
    void SetLine(float deltaSeconds);
    // A tap on the army figure selects the march and shows its menu.
    void OnClick_Army();
    // Ends the fight display, and whatever waits for it.
    void Park();

    bool IsShown() const { return active && armyData; }
    // The army figure's place in the map's plane.
    Vector3 ArmyWorldPosition() const;
    // Lengths of the line's dash pattern run; set by the template.
    float wight = 0.5F;

    Ref<wire::SC_PushArmyOne> armyData;
    int length = 0;
    float angle = 0;
    // The midpoint of the line in the map's plane.
    Vector3 linePosition{0};
    float temp_x = 0;
    float lineWidth = 0;
    Vector3 startMarker{0};
    Vector3 endMarker{0};
    // Along the line's axis.
    Vector3 armyPosition{0};
    // -1 mirrors the figure upright on lines that point left.
    float armyScaleY = 1;
    Color color{0, 0, 0, 1};
    // The figure and the sound of the march's purpose.
    MarchKind kind;
    bool active = false;
    bool armyVisible = true;
    // The fight at the end is shown.
    bool fighting = false;
    // The fight at the march's end, and its frames.
    Handle<Node> fightEffect;
    WorldEffectManager::EffectType effectType = WorldEffectManager::EffectType::Fight1;
    world::SpriteAnimation fightAnimation{nullptr,
                                          world::SpriteAnimation::AnimationType::SceneEffect};

private:
    void LoadEffect();
    void UnloadEffect();
    // The one figure of the march's purpose.
    void SetMarthType();
    // The marching sound, unless the march waits.
    void PlayAudio();
    // Tells of the march's health, when it has any.
    void ShowHealth();

    Handle<WorldMapArmyItinerary> layer_;
    Handle<Timer> fightTimer_;
    Handle<Timer> soundTimer_;
};

// The layer of marches: the pushed list, and a drawing for each of its entries.
class WorldMapArmyItinerary : public Object {
public:
    // Once per map load, before the pushes come.
    void Init();
    // The full list replaces the one kept.
    void UpdateList(List<Ref<wire::SC_PushArmyOne>> marches);
    void AddOneArmy(Ref<wire::SC_PushArmyOne> data) { UpdateOneArmy(std::move(data)); }
    void UpdateOneArmy(Ref<wire::SC_PushArmyOne> armyOne);
    void DelOneArmy(const wire::SC_PushArmyDel& data);
    // The lord's own march with that army number, or null.
    Ref<wire::SC_PushArmyOne> GetArmyById(int armyId) const;

    // Each frame.
    void Step(float deltaSeconds);

    const List<Ref<wire::SC_PushArmyOne>>& Datas() const { return datas_; }
    // One per entry of the list; parked ones are not kept here.
    const List<Ref<ArmyItinerary>>& Drawings() const { return lines_; }

    // For the map's selection: a march's figure was tapped; a drawing was drawn anew for a push,
    // which closes the menu; a drawing was handed another march, or none, and is no longer the
    // march it showed.
    Event<ArmyItinerary&> OnTapped;
    Event<> OnRedrawn;
    Event<ArmyItinerary&> OnReleased;

private:
    // Rebinds every entry by position.
    void UpdateList();
    void Resize(int count);

    List<Ref<wire::SC_PushArmyOne>> datas_;
    List<Ref<ArmyItinerary>> lines_;
    List<Ref<ArmyItinerary>> pool_;
};

}  // namespace r47
