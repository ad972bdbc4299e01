// The hero handbook: every hero of the game, one country at a time, in a grid where owned heroes
// stand in colour with their stars and level and the others in grey with their fragments; beside it
// the country's collection bonuses and a bar of collection rewards.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "engine/widgets/list_row.h"
#include "game/common/heroes/hero_handbook_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class HeroHandbookLayout;
class Image;
class Label;
class RecyclingList;
class Sprite;
class Toggle;

// A hero cell of the grid.
class HeroHandbookItem : public Component {
public:
    Handle<Image> img_bg;
    Handle<Image> img_head;
    Handle<Node> img_god;
    Handle<Label> text_name;
    Handle<Label> text_level;
    Handle<Label> text_num;
    Handle<Node> obj_stars;
    List<Handle<Image>> img_star;
    Handle<Node> img_starbg;
    // Shown when the fragments are enough to compose the hero.
    Handle<Node> obj_active;

    Ref<HeroHandbookClientData> data;
    int index = 0;

    void SetItemData(const Ref<HeroHandbookClientData>& entry, int entryIndex);
    Task<> OnBtnClick();

protected:
    void Awake() override;

private:
    List<Ref<Sprite>> ownStars_;
};

// A line of four cells.
class HeroHandbookLineItem : public ListRow {
public:
    List<Handle<HeroHandbookItem>> mItemList;
    bool inited = false;

    void Init(int childnum);
    // Starts the cells' slide-in and returns at once.
    void ShowEffect();

protected:
    using ListRow::Init;
};

// A collection bonus tier of the country.
class HeroHandbookAddItem : public ListRow {
public:
    Handle<Image> img_font;
    Handle<Label> text_tiaojian;
    Handle<Label> text_jiacheng;
    // Covers a tier that is not active.
    Handle<Node> img_back;

    void SetItemData(const Ref<HeroHandbookAddData>& data, int index);
};

// A reward box on the collection bar.
class HeroHandbookAward : public Component {
public:
    Handle<Label> text_num;
    Handle<Node> obj_unComplete;
    Handle<Node> obj_received;
    Handle<Node> obj_canget;

    Ref<HeroShowRewardDefine> define;
    // 0 not yet earned, 1 to be claimed, 2 claimed.
    int currentState = 0;

    void SetState(const Ref<HeroShowRewardDefine>& row, float x, float y);
    void UpdateState();
    void OnBtnClick();
    Task<> Recieve(List<IntPair> items);
};

class HeroHandbookWindow : public WindowBase {
public:
    Handle<HeroHandbookLayout> heroLayout;
    // The plain and the lit art of each country's button, from WEI.
    List<Handle<Image>> btnImgs;
    List<Handle<Image>> btnImgs_eff;
    Handle<Node> rect_topleft;
    Handle<Node> rect_topright;
    Handle<Node> rect_bottom;
    Handle<Node> obj_View1;
    Handle<Node> obj_View2;
    Handle<Node> tran_Hero;
    Handle<Toggle> toggle_pinzhi;
    Handle<Toggle> toggle_shoucangdu;
    Handle<RecyclingList> listview;
    Handle<Node> tran_Add;
    Handle<RecyclingList> addListview;
    Handle<Node> tran_Award;
    Handle<Label> awardNum;
    Handle<Image> img_progress;
    Handle<Node> rect_layout;
    Handle<HeroHandbookAward> award;

    CountryType currentType = CountryType::NONE;
    bool isInit = false;
    Vector2 anchorPos_TL;
    Vector2 anchorPos_TR;
    Vector2 anchorPos_B;
    int mItemCountPerRow = 4;
    bool addInit = false;

    const List<Ref<HeroHandbookClientData>>& currentList() const;
    const List<Ref<HeroHandbookAddData>>& showList() const;
    const List<Handle<HeroHandbookAward>>& awardInsList() const { return awardInsList_; }

    void ShowUI(CountryType type);
    void OnClose();
    // However the window goes, the next ShowUI loads its country anew.
    void FinishWindow() override;
    void SetType(CountryType type);
    void UpdateShowView();
    void Sort();
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
    void OnToggleChange(bool on);
    Task<> OnHeroMake();
    Task<> OnAnimationCall(CountryType type);
    Task<> ShowLayoutEff();

    void ShowAdd();
    Handle<ListRow> OnGetItemByIndex_Add(Handle<RecyclingList> list, int index);
    void ShowAward();
    Handle<HeroHandbookAward> GetAwardIns();
    void ResetAward();

    // The grid's order: by grade, or by collection.
    static void Sort(List<Ref<HeroHandbookClientData>>& list, bool byQuality);

protected:
    void OnAwake() override;
    void OnStart() override;
    void DoEnable() override;

private:
    // The manager's own lists, sorted in place.
    Ref<List<Ref<HeroHandbookClientData>>> currentList_;
    Ref<List<Ref<HeroHandbookAddData>>> showList_;
    List<Handle<HeroHandbookAward>> awardInsList_;
};

}  // namespace r47
