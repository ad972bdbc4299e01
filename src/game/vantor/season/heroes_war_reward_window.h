// The season's rewards, in three tabs: by the camp's score rank, for victory and defeat, and for
// the season's titles, each a block of items from the war's settings.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Label;
class UIToggleGroup;

class HeroesWarRewardItem : public UIGridItemBase {
public:
    Handle<Label> title;
    Handle<UIGridCount> itemGrid;

    void ShowBlock(const std::string& title, const List<IntPair>& items);
};

class HeroesWarRewardWindow : public WindowBase {
public:
    struct TransformData {
        Handle<UIToggleGroup> toggle;
        Handle<Node> ScoreAndReview;
        Handle<Node> WinAndLose;
        Handle<UIGridCount> winGrid;
        Handle<UIGridCount> loseGrid;
        Handle<UIGridCount> rewardGrid;
        Handle<Label> descTxt;
    };
    TransformData data;
    int currentIndex = 0;

    static void OpenWindow();
    void ShowData();
    void OnSelect(const std::string& str);
    void ShowScoreReward();
    void ShowWinOrLose();
    void ShowRewardReview();
    // One cell a pair of item and count, in order.
    static void SetItems(const Handle<UIGridCount>& itemGrid, const List<IntPair>& items);
    void OnClose() { FinishWindow(); }

protected:
    void DoEnable() override;

private:
    // A block a pair of title text and drop team.
    void ShowBlocks(const List<IntPair>& pairs, const List<int>& titles);
};

}  // namespace r47
