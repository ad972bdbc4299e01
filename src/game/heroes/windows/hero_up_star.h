// The star-up panel of a hero screen: the hero now and with the next star, what the step costs,
// and the request.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "engine/scene/component.h"

namespace r47 {

class Hero;
class HeroUpStarSuccess;
class Image;
class Label;
class UIItem;

// A hero's head with its name, level and star marks.
class HeroUpStarHead : public Component {
public:
    Handle<Image> bg;
    Handle<Image> icon;
    Handle<Label> level;
    Handle<Label> heroName;
    List<Handle<Node>> stars;

    // A star of 0 shows the hero's own.
    void Show(const Ref<Hero>& hero, int star);

    Ref<Hero> hero;
};

class HeroUpStar : public Component {
public:
    List<Handle<Node>> buyItemButtons;
    Handle<HeroUpStarHead> heroUpStarHead;
    Handle<HeroUpStarHead> nextHeroUpStarHead;
    List<Handle<UIItem>> uIItems;
    Handle<r47::HeroUpStarSuccess> heroUpStarSuccess;

    // Nothing shows for a hero at its highest star.
    void Show(const Ref<Hero>& sourHero);
    void UpStar();
    void Close();
    void BuyItem(int btnIndex);
    // What the next star adds to each attribute, by key.
    static List<IntPair> StarGains(int heroId, int star);

    const Ref<Hero>& hero() const { return hero_; }

private:
    void Reresh();
    Task<> Request();

    Ref<Hero> hero_;
    int item0Id_ = 0;
    int item1Id_ = 0;
};

}  // namespace r47
