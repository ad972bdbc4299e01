// The ranking of the week's scores: the theme's banner and lettering, the time left, the lord's own
// place, and a row for each ranked lord with his medal or place, portrait, name, score and the
// reward of his band.
#pragma once

#include "config/tables/activities.h"
#include "core/timer.h"
#include "net/wire/activities.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;

// The band that holds a rank: the first row whose id is at least the rank and whose previous
// row's id is below it; null for none.
Ref<PlayerRewardWeekRankDefine> RewardWeekRankBand(int pos);

class RWRankItem : public BaseListViewItem {
public:
    Handle<Label> text_rank;
    List<Handle<Image>> img_ranks;
    Handle<Image> img_head;
    Handle<Label> text_name;
    Handle<Label> text_score;
    List<Handle<ItemShowView>> items;

    void SetData(const Any& entry, Handle<ListView> view) override;
    void SetItemData(const Ref<wire::RewardWeekRankPanel>& data);
    void ShowReward(const std::string& reward);
};

class RewardWeekRankWindow : public WindowBase {
public:
    struct UI {
        Handle<Image> img_titlebg;
        Handle<Image> img_titlefont;
        Handle<Label> text_time;
        Handle<Label> text_score;
        Handle<Label> text_myscore;
        Handle<UGUIListView> listview;
    };

    UI ui;
    Ref<wire::SC_RewardWeekRankPanel> request;
    int mType = 0;
    Handle<Timer> timer;
    List<Ref<wire::RewardWeekRankPanel>> currentList;

    void ShowUI(const Ref<wire::SC_RewardWeekRankPanel>& ranking, int type);
    void OnClick_Goto();
    void OnClick_MyAward();
    void OnTimeEnd() { TimerExtension::TryKill(timer); }

protected:
    void DoDisable() override { OnTimeEnd(); }

private:
    void ShowTime();
};

}  // namespace r47
