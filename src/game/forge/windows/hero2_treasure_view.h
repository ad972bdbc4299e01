// The exclusive treasure tab of the generals' window: the treasure that the hero wears (or, grey,
// the one that belongs to him), its stars, its five base attributes with their gauges, its star
// bonuses and what the next level-up or star-up costs; and the lookups that find a treasure's rows,
// items and heroes, which the treasure screens share.
#pragma once

#include "bundles/material_pool.h"
#include "engine/animation/curve.h"
#include "engine/scene/node.h"
#include "game/common/heroes/hero_page.h"
#include "game/forge/equip_only.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Hero;
class IconAndText;
class Image;
class ItemShowView;
class Label;
class ProgressBall;

// One base attribute of the tab: its value and a gauge of where it stands in the star's range,
// run from the old value to the new when the same treasure changes.
class Hero2treasureBasePrrop : public Component {
public:
    Handle<ProgressBall> ballView;
    Handle<Label> nameTxt;
    Handle<Label> valTxt;
    Handle<Node> expAddEffect;
    Handle<Node> expFlyEffect;
    Handle<Node> target;
    float aniTime = 0.5F;
    Curve curve = Curve::Linear({{0, 0}, {1, 1}});

    int key = 0;
    int oldVal = 10000;
    int oldStar = 0;
    int newVal = 0;
    int newStar = 0;
    float SliderVal = 0;
    bool isFull = false;

    void Show(int key, const Ref<Hero>& hero, const Ref<ItemBase>& equip,
              const Ref<EquipOnlyCatchData>& data, int val);
    Task<> ShowAdd(Handle<Hero2treasureBasePrrop> row, int key, Ref<Hero> hero, Ref<ItemBase> equip,
                   int val);
    void SetVal(float sliderVal, int val, int star);
    void ShowVallToTextAndBall(float sliderVal, int val, int star);
    void ShowValToBall(float val);
    Task<> PlayEffect();
    bool Animating() const { return _ani; }

protected:
    void Update() override;

private:
    Ref<Hero> _hero;
    Ref<ItemBase> _equip;
    float _oldSlidVal = 0;
    float _inShowSlideVal = 0;
    float _inShowTextVal = 0;
    int _inShowStar = 0;
    bool _ani = false;
    double _startTime = 0;
};

class Hero2treasureView : public HeroPage {
public:
    struct TreasureItemData {
        int id = 0;
        int nextStarItemId = 0;
    };

    // --- the lookups; each keeps what it found for the rest of the run ---
    static List<int> GetBaseProps();
    // The later one in the bag's order, should the hero wear two.
    static Ref<ItemBase> GetTreasureOnHero(int heroId);
    // -1, logged, for a hero without one.
    static int GetDelfaultTreasureOfHero(int heroId);
    static const List<int>& GetHeroListOfTreasure(int treasureId);
    static std::optional<TreasureItemData> GetTreasureDataOfItem(const Ref<ItemDefine>& item);
    static Ref<EquipOnlyCatchData> GetData(int id, int star);
    static Ref<EquipOnlyCatchData> GetData(const Ref<EquipOnlyDefine>& def);
    static Ref<EquipOnlyCatchData> GetData(const Ref<ItemBase>& item);
    static Ref<EquipOnlyCatchData> GetData(const Ref<ItemDefine>& item);

    // --- the tab ---
    List<Handle<Hero2treasureBasePrrop>> props;
    Handle<HeroTreasureAddProps> addProps;
    Handle<Image> treasureIcon;
    Handle<Label> nameTxt;
    List<Handle<Node>> stars;
    Handle<Node> upStarEffect;
    List<Handle<Node>> haveTreasureShowpObjs;
    List<Handle<Node>> haveNoTreasureShowpObjs;
    List<Handle<Node>> normalObj;
    List<Handle<Node>> maxPropObj;
    List<Handle<Node>> maxStarObj;
    Handle<ItemShowView> costItemMod;
    Handle<IconAndText> oneTimeConsume;
    Handle<IconAndText> tenTimeConsume;
    Curve starAnimCurve = Curve::Linear({{0, 0}, {0.6F, 1.3F}, {1, 1}});
    float starAnimTime = 0.25F;

    void Show(const Ref<Hero>& hero);
    void ShowHero(const Ref<Hero>& hero) override { Show(hero); }
    void Reset() { _hero = nullptr; }
    void Release() override { Reset(); }
    void ShowStars(int star);
    Task<bool> ShowStarAnim();
    void OnTreasureClicked();
    void OnGotoMakeClicked();
    void OnUpClick(int num);
    Task<> OnStarUpClick();
    Task<> EquipOnlyUp(std::int64_t id, int num);
    Task<> UpStarEffect();

    const Ref<Hero>& hero() const { return _hero; }
    // The star-up cells in sight.
    const List<Handle<ItemShowView>>& CostCells() const { return _costCells; }

protected:
    void OnDisable() override;

private:
    Ref<Hero> _hero;
    std::optional<MaterialPool> _mPool;
    Ref<EquipOnlyCatchData> _inShowData;
    bool _isInStarUp = false;
    bool _inPresentation = false;
    // The window whose mask the presentation put up.
    // The mask of the hero window that the presentation covers.
    Handle<Node> _maskWindow;
    List<ParseExcelStringTool::Paras> _starUpCost;
    List<ParseExcelStringTool::Paras> _propUpCost;
    std::optional<GamePool<ItemShowView>> _costPool;
    List<Handle<ItemShowView>> _costCells;
};

}  // namespace r47
