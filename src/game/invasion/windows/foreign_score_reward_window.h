// The defence's score rewards: what each step of the lord's score gives, the most of it, and how
// much of it he has earned.
#pragma once

#include "config/tables/invasion.h"
#include "net/wire/invasion.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class ItemShowView;
class Label;
class ScrollView;

class ForeignScoreRewardItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<ItemShowView> itemShow;
        Handle<Label> maxNum;
        Handle<Label> currentNum;
        Handle<Label> score;
    };

    TransformData data;
    Ref<wire::SC_WKMainPanel> foreignData;
    // The item, its amount a step, the most of it, and the score of a step.
    List<int> rewards;

    using UIGridItemBase::ShowData;
    void ShowData(const Ref<wire::SC_WKMainPanel>& panel, const List<int>& entry);
    void SetItem();
    void SetScore();
    void SetCurrentNum();
};

class ForeignScoreRewardWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Label> currentScore;
        Handle<UIGridCount> itemGrid;
        Handle<ScrollView> scorll;
        Handle<Label> desc;
    };

    TransformData data;
    Ref<wire::SC_WKMainPanel> foreignData;
    Ref<WokouDefine> define;
    List<List<int>> rewards;

    void ShowData(const Ref<wire::SC_WKMainPanel>& panel);
    void AnalysisReward();
    void SetCurrentScore();
    void SetDesc() {}
    void SetReward();
    void OnClose() { FinishWindow(); }

    // The entries of "item:amount:most:score,..." that give four numbers or more; a piece that is
    // no number is left out of its entry.
    static List<List<int>> ParseRewards(std::string_view column);
};

}  // namespace r47
