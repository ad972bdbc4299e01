// The cities of the scenario map and what stands over them: each city finds its row for the running
// difficulty, shows its icon, name and the flag of the camp that holds it, an event marker with the
// speaker's head and a countdown or a hint, a highlight when it is a target of an advance, a
// retreat or a tutorial step, fire while a battle runs in it and a short flourish when the lord's
// side takes it. The menu serves one city at a time: the city panel sends idle armies there and
// opens its battle, the army strip lists the armies about to advance or retreat.
#pragma once

#include <optional>

#include "base/list.h"
#include "bundles/go_pool.h"
#include "config/tables/scenario.h"
#include "engine/scene/component.h"
#include "engine/widgets/button.h"
#include "net/wire/scenario.h"
#include "ui/lists/easy_grid.h"

namespace r47 {

class EasyGrid;
class Image;
class Label;
class SceneObjectPool;
class SkeletonGraphic;
class Sprite;
class TweenAnimation;

enum class ScenarioTargetType { None = 0, Attack = 1, Back = 2, Select = 3 };

enum class CitySpriteEnum {
    juben_da1 = 1,
    juben_da1sha = 2,
    juben_da2 = 3,
    juben_da2sha = 4,
    juben_guanka1 = 5,
    juben_guanka1sha = 6,
    juben_guanka2 = 7,
    juben_guanka2sha = 8,
    juben_huangcheng = 9,
    juben_xiao1 = 10,
    juben_xiao1sha = 11,
    juben_xiao2 = 12,
    juben_xiao2sha = 13,
    juben_zhong1 = 14,
    juben_zhong1sha = 15,
    juben_zhong2 = 16,
    juben_zhong2sha = 17,
    juben_guanka3 = 18,
    juben_guanka3sha = 19,
};

// The fire of a battle and the flourish of a capture, pooled.
class ScenarioMapEffect : public Component {
public:
    enum class EffectType { CityFire1 = 0, CityFire2 = 1, CityFire3 = 2, EffectOccupy = 3 };

    Handle<Node> effect_fire_1;
    Handle<Node> effect_fire_2;
    Handle<Node> effect_fire_3;
    Handle<Node> effect_occupy;
    Handle<SceneObjectPool> pool;

    void Init();
    // None for a type outside the enumeration.
    Handle<Node> Instantiation(EffectType type);
    void Recycle(const Handle<Node>& item, EffectType type);
    // How many are out of the pool.
    int Shown() const;

private:
    Handle<Node> Template(EffectType type) const;

    int shown_ = 0;
};

class ScenarioMapCity : public Component {
public:
    // The slot key: the `pos` of its city rows.
    int cityId = 0;
    CitySpriteEnum spriteEnum = CitySpriteEnum::juben_xiao1;
    Handle<Image> cityIcon;
    Handle<Label> cityName;
    Handle<Node> eventObj;
    Handle<Image> eventIcon;
    Handle<Label> eventTime;
    Handle<Label> eventHint;
    Handle<TweenAnimation> eventHintAnimation;
    Handle<Node> select;
    Handle<SkeletonGraphic> flagAnimation;

    Ref<PlotFightCityDefine> define;
    ScenarioTargetType type = ScenarioTargetType::None;
    int campId = 0;
    Ref<wire::PlotFightEventInfo> eventInfo;
    Handle<Node> cityFireEffect;
    Handle<Node> cityOccupyEffect;

    // The city's id at the running difficulty; 0 for a city without a row.
    int Id() const;

    void InitCity();
    void UpdateGroupFlag(int camp);
    void AddEvent(const Ref<wire::PlotFightEventInfo>& info);
    void RemoveEvent();
    void UpdateLimitEvent();
    void UpdateEvent();
    void UpdateTarget(ScenarioTargetType target);
    void UpdateFireEffect(int state);
    void UpdateOccupyEffect();
    void SetGuideSelect(bool flag);
    void SetIcon();
    void OnClick_Select();
    void OnClick_Event();
    // The hint of an event opens towards the middle of the screen, so that it stays on the screen
    // wherever the map has taken its city.
    void PlaceHint();

    // The flag animation of a camp, in the current language's variant but for the lord's own.
    static std::string FlagName(int camp);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool hintOnTheLeft_ = false;
};

// An army in the menu's lists: its hero's head and name.
class ScenarioMapMenuItem : public EasyGridItem {
public:
    Handle<Label> name;
    Handle<Image> icon;
    Ref<wire::PlotFightArmyInfo> armyInfo;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
    void UpdateUI();
    void OnClick();
};

class ScenarioMapMenu : public Component {
public:
    Handle<Node> cityMenu;
    Handle<EasyGrid> cityGrid;
    Handle<Node> otherMenu;
    Handle<EasyGrid> otherGrid;
    Handle<Node> campObj;
    Handle<Image> campIcon;
    Handle<Label> campArmyCount;
    // Shown when the city panel has no army to send.
    Handle<Node> emptyHint;
    // Send all, which takes no tap while there is none to send.
    Handle<Button> sendAll;
    List<Ref<wire::PlotFightArmyInfo>> armyList;

    void ShowCityMenu(const Handle<ScenarioMapCity>& city);
    void HideCityMenu();
    void ShowOtherMenu(const List<Ref<wire::PlotFightArmyInfo>>& armies,
                       const Handle<ScenarioMapCity>& city);
    void HideOtherMenu();
    void UpdateMenu(int armyInfo);
    // Stands at the city, with its open panels placed beside it anew.
    void MoveTo(const Handle<ScenarioMapCity>& city);
    void UpdateCampArmyCount(int camp, int city);
    // The open city panel follows its city: a battle that begins or ends there, the camp that
    // takes it and the count of its defenders.
    void UpdateCity(const Handle<ScenarioMapCity>& city);
    static Ref<Sprite> GetCampIcon(int camp);

    void OnClick_WarLog();
    void OnClick_Convene();
    void OnClick_SelectHero(const Handle<ScenarioMapMenuItem>& menuItem);
    void OnClick_CancelOtherMenu();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Puts a panel beside the menu's city, on the side and at the height where the least of it
    // lies off the screen or under the scenario's window over the map. A panel standing on the
    // screen at `standing` stays there, its top kept, unless another place hides less.
    void PlaceBeside(const Handle<Node>& panel, const Handle<ScenarioMapCity>& city,
                     std::optional<Rect> standing = {});
    // A city panel that grew or shrank while open, from `before` on the screen, stays where it
    // stood if it fits there as well as anywhere, or moves to a place where it fits.
    void KeepPlaced(const Rect& before, Vector2 sizeBefore, const Handle<ScenarioMapCity>& city);
};

}  // namespace r47
