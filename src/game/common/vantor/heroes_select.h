// The pickers of several owned heroes or soldier types: a grid from which the player chooses up to
// a given number, handed back through a callback when he confirms. The three-camp war's sign-up and
// the scenario campaign's army choice open them, with the caller's choice so far, the most that may
// be chosen, and the ids that are not to be offered.
#pragma once

#include "base/callback.h"
#include "base/dict.h"
#include "base/list.h"
#include "config/tables/army.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Hero;
class Image;
class Label;
class Node;
class Toggle;

// Asked by a cell whether its selected state may change to `select`.
template <class T1, class T2>
using Action_SelectHero = Callback<bool(T1, T2)>;

class HeroesSelect_HeroItem : public Component {
public:
    Handle<Node> img_select;
    Handle<Image> img_back;
    Handle<Image> img_head;
    Handle<Label> text_name;

    bool selected = false;
    Ref<Hero> data;
    int index = 0;
    Action_SelectHero<bool, Ref<Hero>> selectCall;

    void SetItemData(const Ref<Hero>& hero, bool select, int index,
                     const Action_SelectHero<bool, Ref<Hero>>& call);
    void OnItemClick();
};

class HeroesSelect_SoldItem : public Component {
public:
    Handle<Node> obj_select;
    Handle<Image> img_headbg;
    Handle<Image> img_head;
    Handle<Label> text_name;
    Handle<Label> text_num;

    Ref<SoldierDefine> data;
    bool selected = false;
    int index = 0;
    Action_SelectHero<bool, Ref<SoldierDefine>> selectCall;

    void SetItemData(const Ref<SoldierDefine>& sold, bool select, int index,
                     const Action_SelectHero<bool, Ref<SoldierDefine>>& call);
    void OnItemClick();
};

// A line of the grid: its cells in column order. The list hands it its line's number.
class HeroesSelect_HeroLine : public BaseListViewItem {
public:
    List<Handle<HeroesSelect_HeroItem>> mItemList;
    void SetData(const Any& data, Handle<ListView> listView) override;
};

class HeroesSelect_SoldLine : public BaseListViewItem {
public:
    List<Handle<HeroesSelect_SoldItem>> mItemList;
    void SetData(const Any& data, Handle<ListView> listView) override;
};

class HeroesSelectHero : public WindowBase {
public:
    Handle<ListView> listView;

    Action<List<Ref<Hero>>> call;
    bool isInit = false;
    List<Ref<Hero>> currentList;
    int mItemCountPerRow = 7;
    // By hero id, in the order chosen.
    Dict<int, Ref<Hero>> selectDic;
    int selectableNum = 0;

    void ShowUI(const List<Ref<Hero>>& selectlist, const Action<List<Ref<Hero>>>& call,
                int selectableNum, const std::optional<HashSet<int>>& excludeId);
    void OnSure();
    void OnClose() { FinishWindow(); }
    bool OnHeroItemClick(bool select, const Ref<Hero>& hero);
    // The grid's lines.
    int LineCount() const;
    void ShowLine(const Handle<HeroesSelect_HeroLine>& line, int row);
};

class HeroesSelectSold : public WindowBase {
public:
    Handle<Toggle> toggle_dao;
    Handle<Toggle> toggle_qiang;
    Handle<Toggle> toggle_gong;
    Handle<Toggle> toggle_qi;
    Handle<ListView> listView;

    bool isInit = false;
    int mItemCountPerRow = 4;
    List<Ref<SoldierDefine>> currentList;
    Action<List<Ref<SoldierDefine>>> call;
    Dict<int, Ref<SoldierDefine>> selectDic;
    int selectableNum = 0;
    std::optional<HashSet<int>> excludeId;

    void ShowUI(const List<Ref<SoldierDefine>>& selectlist,
                const Action<List<Ref<SoldierDefine>>>& call, int selectableNum,
                const std::optional<HashSet<int>>& excludeId);
    void OnSure();
    void OnClose() { FinishWindow(); }
    void OnToggleChange();
    bool OnSoldItemClick(bool select, const Ref<SoldierDefine>& sold);
    int LineCount() const;
    void ShowLine(const Handle<HeroesSelect_SoldLine>& line, int row);
};

namespace UIUtils {
// Open the pickers over the caller's window, which stays beneath.
void OpenHeroesSelectHero(const List<Ref<Hero>>& selectlist, const Action<List<Ref<Hero>>>& call,
                          int selectableNum, const std::optional<HashSet<int>>& excludeId);
void OpenHeroesSelectSold(const List<Ref<SoldierDefine>>& selectlist,
                          const Action<List<Ref<SoldierDefine>>>& call, int selectableNum,
                          const std::optional<HashSet<int>>& excludeId);
}  // namespace UIUtils

}  // namespace r47
