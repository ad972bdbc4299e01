// The hero cards of the hero screens: a head on its quality frame with name and level, and the one
// with a row of stars that the hero list and the star tab use.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"

namespace r47 {

class Hero;
class Image;
class Label;
class Sprite;

class HeroShow : public Component {
public:
    Handle<Image> vHeadIcon;
    Handle<Image> HeroHeadBgIcon;
    Handle<Label> vLevel;
    Handle<Label> vName;
    Handle<Node> vSelectedBG;
    Handle<Node> vRecommend;
    // The owned hero last given to SetHero.
    Ref<r47::Hero> Hero;

    // Null clears the card.
    void SetHero(const Ref<r47::Hero>& hero);
    // Shows a row at the caller's level; leaves Hero as it was.
    void SetHeroDefine(const Ref<HeroDefine>& define, int level);
    void SetNull();
    void ShowSelectBG(bool show);
    void ShowRecommend(bool show);
};

// A small portrait filled by hero id: frame, head, coloured name and level line; it can be greyed.
class HeroShowView : public Component {
public:
    Handle<Image> Bg;
    Handle<Image> Head;
    Handle<Label> Name;
    Handle<Label> Lv;

    // Keeps what it showed for an id without a hero row.
    void SetHero(int heroId, int heroLv);
    void SetGray(bool isGray);
};

class HeroShowWithStar : public Component {
public:
    Handle<Image> BgImg;
    Handle<Image> HeroImg;
    Handle<Node> Img_god;
    Handle<Label> LvTxt;
    Handle<Label> nameTxt;
    // Left to right.
    List<Handle<Image>> Stars;
    Handle<Node> StarBg;
    Handle<Node> SelectImg;
    Handle<Node> starObj;

    // An owned hero: god stars once he is awakened.
    void Show(r47::Hero& hero, bool isSelected);
    // A row with no level, as the star tab shows the present and the next star.
    void Show(const Ref<HeroDefine>& hero, int starNum, bool god);
    void SetStar(int num, bool god);
    void SetBgImg(int grade);
    void SetHead(const std::string& name);
    void SetName(const std::string& name);
    void SetLevel(const std::string& level);

protected:
    void Awake() override;

private:
    // Each star's own sprite, which an awakened star replaces for a while.
    List<Ref<Sprite>> ownSprites_;
};

}  // namespace r47
