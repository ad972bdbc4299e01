// The rankings of the scenarios: down the left the scenarios, the chosen one opened out on its
// difficulties; on the right the ranking of the chosen difficulty with each lord's time, and the
// lord's own place. A ranking is asked once a showing.
#pragma once

#include "config/tables/scenario.h"
#include "net/wire/scenario.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Image;
class Label;
class ScenarioBattleRank;

class SB_RankChooseItem : public UIGridItemBase {
public:
    Handle<Node> obj_chooseitem;
    Handle<Image> img_cselect;
    Handle<Image> img_arrowup;
    Handle<Image> img_arrowdown;
    Handle<Label> text_cname;
    Handle<Node> obj_toggleitem;
    Handle<Image> img_tselect;
    Handle<Label> text_tname;

    Handle<ScenarioBattleRank> sbr;
    // One of the two: a scenario's header, or one of its difficulties.
    int dropIndex = -1;
    Ref<PlotFightDefine> pfDeine;

    void SetItemData(const Any& data, int at, const Handle<ScenarioBattleRank>& window);
    void SetSelect_Toggle(bool selected);
    void OnClick_Item();
};

class SB_RankItem : public UIGridItemBase {
public:
    Handle<Image> img_one;
    Handle<Image> img_two;
    Handle<Image> img_three;
    Handle<Label> text_rank;
    Handle<Label> text_name;
    Handle<Label> text_gang;
    Handle<Label> text_time;
    Ref<wire::PlotfightRankPlayer> data;

    void SetItemData(const Ref<wire::PlotfightRankPlayer>& player, int at);

    // Minutes and seconds, "12:34", with at least two digits of minutes.
    static std::string TimeText(int milliseconds);
};

class ScenarioBattleRank : public WindowBase {
public:
    // A scenario of the chooser.
    struct DropData {
        int Index = 0;
        int NameId = 0;
        bool Selected = false;
        List<Ref<PlotFightDefine>> Customs;
    };

    Handle<UIGridCount> listview_choose;
    Handle<UIGridCount> listview_rank;
    Handle<Node> obj_empty;
    Handle<Label> text_myrank;

    Dict<int, DropData> dropdic;
    // The chooser's rows: a scenario's index in `dropdic`, or a difficulty's row.
    List<Any> droplist;
    Handle<SB_RankChooseItem> sItem_Choose;
    Handle<SB_RankChooseItem> sItem_Toggle;
    Dict<std::pair<int, int>, Ref<wire::SC_PlotfightRankPanel>> serverData;
    List<Ref<wire::PlotfightRankPlayer>> ranklist;

    void ShowUI();
    void ShowChooseList(int index);
    List<Any> GetDropList(int index);
    void ShowRankList();
    Task<> GetDataFromServer();
    void OnSelectItem_Choose(const Handle<SB_RankChooseItem>& item);
    void OnSelectItem_Toggle(const Handle<SB_RankChooseItem>& item);

    List<Handle<SB_RankChooseItem>> ChooserRows() const;
};

}  // namespace r47
