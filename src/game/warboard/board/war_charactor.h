// The armies on the board: each unit shows its hero's head on its cell, a bar that floats above
// it (soldier kind, the hero's first character, strength, energy, side and buffs), and the effects
// of the camps around it and of the buffs it has just received. Camps share the base.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Image;
class Label;
class Tween;
class UIGridCount;
class UISelectGroup;
class WarCharactorManager;
struct WarTerrain;

namespace wire {
struct GodsWarArea;
struct GodsWarBuffItem;
}  // namespace wire

// What a unit shows, taken from its record at each refresh.
class WarCharactor : public Object {
public:
    int Id = 0;
    Ref<WarTerrain> warTerrain;
    int heroId = 0;
    int heroHp = 0;
    int heroHpMax = 0;
    int soldId = 0;
    int soldNum = 0;
    int soldNumMax = 0;
    int energyCount = 0;
    bool isDied = false;
    int armyType = 0;
    List<Ref<wire::GodsWarBuffItem>> buffs;
};

// Something that stands on a cell of the board: a unit or a camp.
class WarCharactorBase : public Component {
public:
    // The floating part: a unit's bar, a camp's label.
    Handle<Node> HpObj;
    int posId = 0;
    int serverId = 0;
    Ref<WarTerrain> warTerrain;
    bool isDied = false;

    // Takes the cell and the identity from the record; none is ignored.
    virtual void SetData(const Ref<wire::GodsWarArea>& area);
    // Refreshes from the board state, unless it has died.
    virtual void UpdateNewArea();
    virtual void Died() {}
    void SetPosition();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A unit's floating bar.
class WarCharactorUI : public Component {
public:
    struct TransformData {
        Handle<Image> soldierIcon;
        Handle<Label> heroName;
        Handle<Image> selfHpSlider;
        Handle<Image> enemyHpSlider;
        Handle<UIGridCount> energyCount;
        // The unit that the bar follows.
        Handle<Node> charactor;
        Handle<UISelectGroup> flagSelect;
        Handle<UISelectGroup> hpSelect;
        Handle<UIGridCount> buffGrid;
        // "+3" after the buffs that fit on the bar, when the unit has more.
        Handle<Label> moreBuffs;
    };

    // The buffs that the bar has room for; the rest it counts.
    static constexpr int BarBuffs = 3;

    Ref<WarCharactor> warCharactor;
    Handle<Node> Root;
    TransformData data;

    void ShowData(const Ref<WarCharactor>& charactor);
    void SetVisible(bool visible);

    // Strength left, from 0 to 1; nothing left when the maxima are nothing.
    static float Fill(const WarCharactor& charactor);
    // The energy pips shown: 0 to 10.
    static int Pips(int energy);

    void SetSoldierHp();
    void SetEnergyCount();
    void SetHeroName();
    void SetSoldierIcon();
    void SetFlag();
    void SetBuff();

protected:
    void LateUpdate() override;
};

// The base of a unit's detail panel; each step fills one widget, when the panel has it.
class WarCharactorBaseUI : public Component {
public:
    struct TransformData {
        Handle<Image> soldierIcon;
        Handle<Label> soldierName;
        Handle<Label> soldierCount;
        Handle<Label> soldierType;
        Handle<Image> heroIcon;
        Handle<Label> heroName;
        Handle<Image> hpSlider;
        Handle<Label> actionCount;
    };

    Ref<WarCharactor> warCharactor;
    TransformData data;

    virtual void ShowData(const Ref<WarCharactor>& charactor) { warCharactor = charactor; }
    virtual void SetSoldierIcon();
    virtual void SetSoldierName();
    virtual void SetSoldierType();
    virtual void SetSoldierHp();
    virtual void SetHeroIcon();
    virtual void SetHeroName();
    virtual void SetEnergyCount();
};

class WarCharactorItem : public WarCharactorBase {
public:
    Handle<WarCharactorUI> HpUI;
    // The hero's head: the unit as the player sees it.
    Handle<Image> headIcon;
    // Hidden while the unit's cell lies under fog.
    Handle<Node> Root;
    Ref<WarCharactor> warCharactor;
    Ref<wire::GodsWarArea> area;
    Dict<std::string, Handle<Node>> effects;
    // The buffs of the last refresh that the unit did not have before.
    List<Ref<wire::GodsWarBuffItem>> buffGot;
    // The manager that keeps it, which takes it back when it has died.
    Handle<WarCharactorManager> owner;
    // Takes a dead unit back to its maker.
    Handle<Tween> dying;

    void SetData(const Ref<wire::GodsWarArea>& area) override;
    void Died() override;

    void AnalysisBuffGot(const wire::GodsWarArea& area);
    void SetCharactorData(const Ref<wire::GodsWarArea>& area);
    void SerHero();
    void UpdateActionState();
    void UpdateCampBuff();
    void UpdateMapBuff();
    void SetTreeState();
    void UpdateFogView();
    void SetBuff(const std::string& type);
    void CreateBuff(const std::string& effectName);
    void HideEffect(bool hide);
    void ReleaseEffect();

protected:
    void OnDestroy() override { ReleaseEffect(); }
};

class WarCharactorManager : public Component {
public:
    // The bars' parent, above every unit.
    Handle<Node> hpParent;
    Dict<int, Handle<WarCharactorItem>> selfs;
    Dict<int, Handle<WarCharactorItem>> enemys;
    Dict<int, Handle<WarCharactorItem>> all;

    void CreateCharator(const Ref<wire::GodsWarArea>& data);
    void UpdateAllCharator();
    Handle<WarCharactorItem> GetCharItem(int serverId) const { return all.GetOr(serverId); }
    void ReleaseCharator(const Handle<WarCharactorItem>& charactorItem);
    void RemoveFromDictionary(int serverId);
    void AddToList(const wire::GodsWarArea& area, const Handle<WarCharactorItem>& item);
    static void AddToDic(const Handle<WarCharactorItem>& item,
                         Dict<int, Handle<WarCharactorItem>>& dic);
    // Gives every unit back, so that a chapter opened next on this board starts without them.
    void ReleaseAll();

protected:
    void OnDestroy() override;
};

}  // namespace r47
