// The gear tab of the generals' window: the six body slots with what the hero wears, the set
// bonuses that the worn pieces complete, a badge while an empty slot could be filled, the buttons
// that dress the best free piece in every slot or take everything off, and a floating list of the
// attribute changes after a change of gear.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/node.h"
#include "game/common/heroes/hero_page.h"
#include "net/wire/heroes.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class EquipAttrNameAndNum;
class Hero;
class Hero2EquipView;
class ItemBase;
class ItemShowView;
class Label;
class ParticleSystem;

// One entry of the floating list.
struct EquipChange {
    int propKey = 0;
    std::string text;
    int index = 0;
    int count = 0;
    bool rose = false;
};

// The floating list of attribute changes: one row starts at a time, each rises and fades.
class Hero2EquipChangeShow : public Component {
public:
    Handle<EquipAttrNameAndNum> itemMod;
    Curve posAnimationCurve = Ease::OutCubic;
    Curve alphaAnimationCurve = Curve::Linear({{0, 1}, {0.7F, 1}, {1, 0}});
    Curve scaleAnimationCurve = Ease::OutBack;
    float maxPosY = 24;
    float minPosY = 20;
    Color Red = Colors::Red;
    Color Green = Colors::Green;
    Handle<ParticleSystem> Effect;
    float DisTime = 0.1F;
    float LifeTime = 1;

    void Show(const List<EquipChange>& propList, bool isAdd);
    // The entries still to start, and the rows that are moving.
    int Queued() const { return queue.Count(); }
    int Flying() const { return flying.Count(); }

protected:
    void Update() override;

private:
    std::optional<GamePool<EquipAttrNameAndNum>> _pool;
    List<EquipChange> queue;
    List<Handle<EquipAttrNameAndNum>> flying;
    List<Handle<EquipAttrNameAndNum>> _markedToRecycleList;
    double _lastFlyTime = -1000;
};

// A body slot of the tab.
class Hero2EquipUiitem : public Component {
public:
    int Pos = 1;
    Handle<ItemShowView> Equips;
    Handle<Node> AddObg;
    Handle<Node> BgObg;
    Handle<Node> selectBg;
    Handle<Hero2EquipView> EquipView;
    Ref<ItemBase> equip;

    void Show(const Ref<Hero>& hero);
    void OnClick();

private:
    Action<> onClickAction;
};

class Hero2EquipView : public HeroPage {
public:
    List<Handle<Hero2EquipUiitem>> EquipUiitems;
    List<Handle<EquipAttrNameAndNum>> EquipAttrNameAndNums;
    Handle<Label> ColorDesTxt;
    Handle<Node> RedPoint;
    Handle<Hero2EquipChangeShow> equipUpShow;
    Handle<Node> OneKeyDress;
    Handle<Node> OneKeyDisDress;

    void Show(const Ref<Hero>& hero);
    void ShowHero(const Ref<Hero>& hero) override { Show(hero); }
    void OnItemChange();
    // What dressing all would put on, slot by slot.
    List<Ref<ItemBase>> GetCanChangeItems() const;
    static std::string GetEquipTypeName(int type);
    static int GetEquitype(const Ref<ItemBase>& equip);
    Task<> OnOneKeyDress();
    Task<> OnOneKeyDisDress();
    // Starts the floating list for what changed between the two states of a hero.
    void ShowEquipAnimation(const wire::HeroInfoOne& oldHero, const wire::HeroInfoOne& newHero,
                            bool isAdd);
    static void SetMask(bool isOpen);
    // The floating list's entries for two sets of attributes, power left out.
    static List<EquipChange> Changes(const List<Ref<wire::Propertys>>& before,
                                     const List<Ref<wire::Propertys>>& after);

    Ref<Hero> _hero;
    bool canRefresh = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> DressAll(int heroId, List<std::int64_t> ids, bool isAdd, int failText);
};

}  // namespace r47
