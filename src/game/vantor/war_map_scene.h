// What the war map scene is made of: the cities on the map picture with their flags and effects,
// their labels and the marching armies' labels on the scene's layer of the interface, the marches
// along the drawn roads, the map's effects and a city's menu. Each controller registers with the
// war map manager as it wakes; nothing else finds them.
#pragma once

#include <array>
#include <optional>

#include "bundles/go_pool.h"
#include "config/tables/tripartite.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"
#include "game/vantor/war_map_city_state.h"
#include "game/vantor/war_map_menu_operation.h"
#include "net/wire/tripartite.h"
#include "ui/utils/stacked_boxes.h"

namespace r47 {

class ActivitySoldierGroupCtonller;
class Image;
class Label;
class PolygonCollider;
class SpriteRenderer;
class Timer;
class WarMapCityUI;
class WarMapPath;

// Keeps a label of the interface over a point of the war map, as the map's camera moves.
class WarMapFollower : public Component {
public:
    Handle<Node> followed;
    // In the interface's units, from the point on the screen.
    Vector3 offSet{0};
    // Steps off the cities' labels, above or below whichever is nearer, so that neither hides the
    // other's name.
    bool clearOfCities = false;
    // Steps off the labels of the marches placed before it in the frame, on the side where it
    // stepped off a city's or else the nearer, so that the names of marches on one road stand
    // one over the other.
    bool clearOfArmies = false;
    // A name that a crowd of marches never takes out of sight: the player's own march's.
    bool keptInSight = false;

    void Place();

private:
    void KeepClear();

    // The frame in which it was last placed among the marches' labels, and how far it stepped,
    // in its parent's units.
    int stackedFrame_ = -1;
    float stackedShift_ = 0;

protected:
    void LateUpdate() override { Place(); }
};

// A city on the map. A tap opens its menu.
class WarMapCityItem : public Component, public IPointerClickHandler {
public:
    // Where the flag stands on a city of kind 0, and on any other.
    static constexpr std::array<Vector3, 2> FlagPos{Vector3(1, 0.1F, 0), Vector3(1.6F, 0.13F, 0)};
    // The effect of a strategy's mark by the camp that cast it plus a hundred times its id.
    static const Dict<int, int>& strategyDic();

    Ref<HeroesWarCityDefine> define;
    Ref<wire::HeroesWarCityInfo> data;
    Handle<WarMapCityUI> cityUI;

    Handle<SpriteRenderer> icon;
    Handle<PolygonCollider> polygonCollider;
    // The camp's flag, under the node that FlagPos places.
    Handle<SpriteRenderer> flagAnimation;
    // Where the label stands over the city.
    Handle<Node> labelPoint;

    void InitCity(const Ref<HeroesWarCityDefine>& row);
    void SetCityUI(const Handle<WarMapCityUI>& label) { cityUI = label; }
    // The capture effect when the player's camp has just taken it, then the record, the label,
    // the flag and the fighting.
    void UpdateCityState(const Ref<wire::HeroesWarCityInfo>& record);
    void SetFlag(int campId);
    // In place of a strategy's effect already shown; it goes by itself at the entry's end.
    void LoadStrategyEffect(const wire::HWStrategyCity& entry);
    void UnloadStrategyEffect();
    void LoadBuffEffect(const wire::HWStrategyCity& entry);
    void UnloadBuffEffect();
    // The menu's id: the kind times 1000, plus 0 for no camp's city, 2 for the player's camp's and
    // 1 for another's.
    int MenuId() const;
    // Opens the menu after asking the city's state, and then the first word on such a city.
    void OnPointerClick(const PointerEvent& event) override;
    // The fire of a battle, which burns three seconds after the latest news of one.
    void LoadFightingEffect();
    void UnloadFightingEffect();
    void LoadOccupyEffect();
    void UnloadOccupyEffect();
    // Every effect back to its pool.
    void UnloadEffects();
    // The first word on a city of no camp, of the player's or of another, once for each player.
    Task<> ShowDialog();
    int FightType() const;

    Handle<Node> fightEffect;
    Handle<Timer> timer;
    Handle<Node> occupyEffect;
    Handle<Timer> occupyTimer;
    Handle<Node> strategyEffect;
    Handle<Timer> strategyTimer;
    int strategyType = -1;
    Handle<Node> buffEffect;
    Handle<Timer> buffTimer;

protected:
    void OnDestroy() override;

private:
    void SetImage();
    void SetPosition();
    void SetFlagPosition();
    // Puts an effect of the kind over the city at that scale; null without the map's effects.
    Handle<Node> TakeEffect(int type, float scale) const;
};

class WarMapCityCtrl : public Component {
public:
    Handle<WarMapCityItem> cityPrefab;

    void Init();
    Handle<WarMapCityItem> CreateCityItem(const Ref<HeroesWarCityDefine>& row);
    void Recycle(const Handle<WarMapCityItem>& item);

protected:
    void Awake() override;

private:
    Handle<Node> root_;
    std::optional<GoPool<WarMapCityItem>> pool_;
};

// A city's name and its timed state.
class WarMapCityUI : public Component {
public:
    Handle<Label> nameText;
    // The plate behind the name.
    Handle<Node> namePlate;
    Handle<WarMapCityState> cityState;
    // Flies from the city to the box mark when a box is taken.
    Handle<Node> boxEffect;
    Handle<Node> effect_origin;
    Handle<Node> effect_target;
    Handle<WarMapFollower> follower;
    Ref<wire::HeroesWarCityInfo> data;

    void UpdateCityState(WarMapCityState::CityState state, std::int64_t endTime);
    void UpdateCityInfo(const Ref<wire::HeroesWarCityInfo>& record);
    Task<> PlayBoxEffect();
    // What it covers of the interface, in the world: the name's plate, and the state under it
    // while one is shown.
    Rect Covered() const;
};

class WarMapCityUICtrl : public Component {
public:
    Handle<WarMapCityUI> labelPrefab;

    void Init();
    Handle<WarMapCityUI> CreateCityItem(const Handle<WarMapCityItem>& city);
    void Recycle(const Handle<WarMapCityUI>& label);
    // What the labels of the map's cities cover in this frame, each placed over its city first.
    const List<Rect>& Covered();

protected:
    void Awake() override;

private:
    std::optional<GoPool<WarMapCityUI>> pool_;
    List<Rect> covered_;
    int coveredFrame_ = -1;
};

// A marching army's owner, in the colour of its camp, riding with the march. Its text alone, so
// that the labels of many marches on one road still draw in one batch.
class WarMapArmyUI : public Component {
public:
    static Color CampColor(int campId);

    Handle<Label> nameText;
    // The camp's seal, where a template shows one.
    Handle<Image> campIcon;
    Handle<WarMapFollower> follower;
};

class WarMapArmyUICtrl : public Component {
public:
    Handle<WarMapArmyUI> labelPrefab;

    void Init();
    Handle<WarMapArmyUI> CreateArmyUI(const wire::HeroesWarViewInfo& view,
                                      const Handle<Node>& followed);
    void Recycle(const Handle<WarMapArmyUI>& label);
    // Where the marches' labels placed so far in this frame stand, in the world, over the screen;
    // the first to ask in a frame sets its columns' width.
    StackedBoxes& Stacked(float columnWidth, float gap);
    // The screen, in the world of the interface, in this frame.
    const Rect& InSight();

protected:
    void Awake() override;

private:
    std::optional<GoPool<WarMapArmyUI>> pool_;
    StackedBoxes stacked_;
    int stackedFrame_ = -1;
    Rect sight_;
    int sightFrame_ = -1;
};

// The marches by the ids of their views, and the arrows of the own marches.
class WarMapPathCtrl : public Component {
public:
    Handle<WarMapPath> pathPrefab;
    Handle<Node> arrowPrefab;
    Handle<ActivitySoldierGroupCtonller> soldierController;
    // The soldiers' size and turn on the march, and the arrows' size, in the map's units.
    float soldierScale = 1;
    Vector3 soldierRotation{-180, -90, 90};
    float arrowScale = 1;

    // Makes the pool, and sends back every march left from before.
    void Init();
    void InitPathArrow();
    // Null when the cities give no points to walk.
    Handle<WarMapPath> CreatePath(std::int64_t id, const List<int>& cityIds, float seconds,
                                  int colour);
    void StopPath(std::int64_t id);
    Handle<WarMapPath> GetPathForId(std::int64_t id) const;
    void RecylePath(std::int64_t id);
    void RecyleAllPath();
    Handle<Node> CreateArrow();
    void RecyleArrow(const Handle<Node>& made);
    int PathCount() const { return paths_.Count(); }

protected:
    void Awake() override;

private:
    void MakePool();

    Handle<Node> root_;
    Handle<Node> arrowRoot_;
    std::optional<GoPool<WarMapPath>> pool_;
    std::optional<GoPool<GoPoolEmptyMod>> arrowPool_;
    Dict<std::int64_t, Handle<WarMapPath>> paths_;
};

// The map's effects, one template for each kind, pooled: the fire of a battle, the flash of a city
// taken, the three camps' strategy and the friendly blessing.
class WarMapEffectCtrl : public Component {
public:
    enum EffectType {
        CityFire1,
        CityFire2,
        CityFire3,
        EffectOccupy1,
        EffectOccupy2,
        EffectBaGua1,
        EffectBaGua2,
        EffectBaGua3,
        EffectWFMF1,
    };
    static constexpr int EffectTypes = EffectWFMF1 + 1;

    Handle<Node> effect_fire_1;
    Handle<Node> effect_fire_2;
    Handle<Node> effect_fire_3;
    Handle<Node> effect_occupy_1;
    Handle<Node> effect_occupy_2;
    Handle<Node> effect_bagua_1;
    Handle<Node> effect_bagua_2;
    Handle<Node> effect_bagua_3;
    Handle<Node> effect_wfmf_1;

    void Init();
    // A copy of the kind's template under this controller; null for a kind without one.
    Handle<Node> Instantiation(int type);
    // Nothing for a missing effect or a kind that is none.
    void Recycle(const Handle<Node>& item, int type);

protected:
    void Awake() override;

private:
    Handle<Node> Template(int type) const;

    std::array<std::optional<GoPool<GoPoolEmptyMod>>, EffectTypes> pools_;
};

// A button of a city's menu.
class WarMapMenuItem : public Component {
public:
    Handle<Image> icon;
    // The button's name.
    Handle<Label> text;
    Action<> onClick;

    void SetItem(const std::string& name, std::string_view iconName, Action<> action);
    void Hide();
    void OnClick();
};

// The buttons of a city fanned in an arc below it, the city's resources and defending armies, and
// for a city of the player's camp the way to gather there. The buttons' actions leave it open.
class WarMapMenuUI : public Component {
public:
    static constexpr int MostButtons = 6;

    Handle<WarMapCityItem> selectCity;
    // The slots of the buttons, in the order in which they fill.
    List<Handle<WarMapMenuItem>> menuItems;
    // How far apart the buttons stand, as they spread from 0 to 100 on opening.
    float width = 0;
    // The arc's depth: the larger, the flatter.
    float hight = 10;
    // How much each step from the middle pulls a button in, and lowers it.
    float wRate = 0.9F;
    float hRate = 0.9F;
    Handle<Label> armyCount;
    Handle<Image> armyType;
    Handle<Label> resourcesCount;
    Handle<Image> resourcesType;
    Handle<Node> gatherBtn;
    Handle<Node> gatherRes;
    Handle<WarMapFollower> follower;

    // Logs and changes nothing without buttons (a menu id that no row has).
    void ShowMenu(const List<MenuData>* datas, const Handle<WarMapCityItem>& city);
    void HideMenu();
    void UpdateUI();
    void SetButton(int index, const MenuData& data);
    void RefreshLayout();
    void OnClick_Gather();
    // The buttons shown.
    int ShownButtons() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateResourcesInfo();
    void UpdateArmyInfo();
    void UpdateGatherState();
};

// The war map's picture: a tap on it, away from every city, closes a menu.
class WarMapBackdrop : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
};

// Puts the scene's labels and menu into the interface's layer of the scene, and takes them away
// with the scene.
class WarMapSceneUI : public Component {
public:
    Handle<Node> uiPrefab;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Handle<Node> made_;
};

}  // namespace r47
