// The season's sign-up: up to ten heroes and eight soldier types chosen, filled by one key or from
// the pickers, and signed up with; the stage of the season with the time left in it, the lords
// signed up and the player's gold; and, once the war is open, the way onto its map. The season's
// shop and rewards open from here.
#pragma once

#include "base/list.h"
#include "config/tables/army.h"
#include "core/timer.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Hero;
class Image;
class Label;
class SpriteNumChar;
class ButtonEffect;

class HeroesWar_Hero : public Component {
public:
    Handle<Node> obj_select;
    Handle<Image> img_back;
    Handle<Image> img_head;
    Handle<Label> text_level;
    Handle<Label> text_name;
    Handle<Node> obj_empty;
    int index = 0;

    void Init(int index);
    void SetSelect(const Ref<Hero>& hero);
    void SetEmpty();
};

class HeroesWar_Sold : public Component {
public:
    Handle<Node> obj_select;
    Handle<Image> img_headback;
    Handle<Image> img_head;
    Handle<Label> text_name;
    Handle<Label> text_num;
    Handle<Node> obj_empty;
    int index = 0;

    void Init(int index);
    void SetSelect(const Ref<SoldierDefine>& define);
    void SetEmpty();
};

class HeroesWarWindow : public WindowBase {
public:
    static constexpr int herocount = 10;
    static constexpr int soldcount = 8;

    struct UI {
        Handle<Image> img_title;
        Handle<HeroesWar_Hero> heroitem;
        Handle<HeroesWar_Sold> solditem;
        Handle<Label> text_gold;
        Handle<Node> obj_timeout;
        Handle<Label> text_timeout;
        Handle<Node> btn_autohero;
        Handle<Node> btn_autosold;
        Handle<Node> btn_sure;
        Handle<Label> text_suer;
        Handle<ButtonEffect> btn_enter;
        Handle<Label> text_enter;
        Handle<Node> obj_Tips;
        Handle<Label> text_tip;
        List<Handle<SpriteNumChar>> time_H;
        List<Handle<SpriteNumChar>> time_m;
        List<Handle<SpriteNumChar>> time_s;
        Handle<Label> currentNum;
    };
    UI ui;

    List<Handle<HeroesWar_Hero>> items_hero;
    List<Handle<HeroesWar_Sold>> items_sold;
    List<Ref<Hero>> herolist;
    List<Ref<SoldierDefine>> soldlist;
    Ref<wire::SC_HeroesWarPanel> panelData;
    Handle<Timer> timer;
    bool changeQueue = false;

    // The city's button: the season's panel, then this window unless no season is open.
    static Task<> Open();
    // The lords signed up, as the last answer counts them.
    void ShowJionNum();
    void ShowUI();
    void OnSelectCall_Hero(const List<Ref<Hero>>& list);
    void OnSelectCall_Sold(const List<Ref<SoldierDefine>>& list);
    void OnClick_SelectHero();
    void OnClick_SelectSold();
    void OnClick_shop();
    void OnClick_award();
    void OnAutoAddHero();
    void OnAutoAddSold();
    Task<> OnSure();
    void OnEnter();
    void OnClose() { FinishWindow(); }

    // The orders of the slots: heroes by power, soldier types by the player's count, then level.
    static void SortHero(List<Ref<Hero>>& heroes);
    static void SortSoldierDefine(List<Ref<SoldierDefine>>& soldiers);
    static int SoldierCount(int soldierId);
    // The time left shown as hours, minutes and seconds; false, and the panel asked for anew, once
    // it has passed.
    bool SetTime(std::int64_t endTime);

protected:
    void OnAwake() override;
    void DoEnable() override;
    void DoDisable() override;

private:
    void SetBtnState();
    void ShowTimeOut();
    void ShowGold();
    Task<> UpdateUI();
    static void SetIimeImage(const std::string& text, const List<Handle<SpriteNumChar>>& digits);

    // The end time for which the panel was last asked anew: a panel that comes back with the same
    // passed end is shown as it stands, and not asked for again.
    std::int64_t refetchedFor_ = -1;
};

}  // namespace r47
