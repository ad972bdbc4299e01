// The star tab of the hero window: the hero at his star and the next, what the next star adds and
// opens, what it costs, and the panel that compares him before and after a star-up.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "engine/animation/curve.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Hero;
class Hero2Window;
class HeroShowWithStar;
class HeroUpStarHead;
class ItemShowView;
class Label;
class UpStarAddAttr;

// One attribute: its name, the value now, an arrow and the value with the next star.
class HeroStarAtrrAddView : public Component {
public:
    Handle<Label> nameTxt;
    Handle<Label> CurTxt;
    Handle<Label> NextTxt;
    Handle<Node> ArrowObj;
    Handle<Node> BgObj;
};

// One item that a step costs, with what the bag holds of it; it shakes when it is short.
class HeroStarItemNeedView : public Component {
public:
    Handle<ItemShowView> ItemView;
    Handle<Label> ItemNeedTxt;
    Handle<Node> ItemNeedButton;
    Curve ShookXPosCurve = Curve::Constant(0);
    Curve ShookScaleCurve = Curve::Constant(1);
    float ShookTime = 1;
    int itemId = 0;
    bool isEnough = false;

    // Whether the bag holds as many as `need`.
    bool Show(int itemId, int need);
    void OnMoreBtnClick();
    // Only a short item shakes.
    void Shook();
    int notEnoughId() const { return isEnough ? 0 : itemId; }
    void ResetAnimAtion();
    bool IsShaking() const { return _shook; }

protected:
    void Update() override;

private:
    bool _shook = false;
    double _shookStart = 0;
};

// The hero before and after a star-up, with what each attribute gained.
class HeroUpStarSuccess : public Component {
public:
    List<Handle<UpStarAddAttr>> upStarAddAttrs;
    Handle<HeroUpStarHead> oldheroUpStarHead;
    Handle<HeroUpStarHead> newheroUpStarHead;
    Handle<Label> starDes;
    Ref<Hero> oldHero;
    Ref<Hero> newHero;

    // The rows stay hidden without gains; the panel stays hidden until Show.
    void SetOldHero(const Ref<Hero>& hero, const List<IntPair>& newStarProps = {});
    Task<> Show(Ref<Hero> hero);
    Task<> Close();

protected:
    void OnDisable() override;

private:
    void HideMask();

    // Whether the screen's mask, which Show opens for a moment, is still this panel's to hide.
    bool holdsMask_ = false;
};

class Hero2StarView : public Component {
public:
    Handle<HeroShowWithStar> HeroShowWithStar1;
    Handle<HeroShowWithStar> HeroShowWithStar2;
    Handle<HeroStarAtrrAddView> AttrAddViewMod;
    Handle<HeroStarItemNeedView> ItemNeedView;
    Handle<r47::HeroUpStarSuccess> HeroUpStarSuccess;
    Handle<Label> StarDescTxt;
    Handle<Node> StarRedPoint;
    List<Handle<Node>> NotMaxObjs;
    List<Handle<Node>> MaxObjs;
    Handle<Hero2Window> win;
    bool isEnough = false;
    // Attribute key and what the next star adds to it.
    List<IntPair> nextStarProps;

    void Show(const Ref<Hero>& hero);
    void ResetHero() { _hero = nullptr; }
    void Reset() { _hero = nullptr; }
    void Refresh();
    void OnStarButtonClick();
    Task<> UpStar();
    const List<Handle<HeroStarItemNeedView>>& costCells() const { return _cells; }
    const List<Handle<HeroStarAtrrAddView>>& attributeRows() const { return _rows; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemChange() { Refresh(); }

    Ref<Hero> _hero;
    std::optional<GamePool<HeroStarAtrrAddView>> _attrPool;
    std::optional<GamePool<HeroStarItemNeedView>> _itemPool;
    List<Handle<HeroStarAtrrAddView>> _rows;
    List<Handle<HeroStarItemNeedView>> _cells;
};

}  // namespace r47
