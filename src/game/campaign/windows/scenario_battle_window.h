// The scenarios' entry: a carousel of cards, one a scenario up to the first still locked, each with
// its picture, its name, its rewards, whether its stars are all won, and what unlocks it; a tap on
// a card shows its difficulties. The title bar holds the challenge items and the rankings.
#pragma once

#include "bundles/go_pool.h"
#include "config/parse_excel_string_tool.h"
#include "game/common/items/item_show_view.h"
#include "net/wire/scenario.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class MyCityResView;
class UGUICenterOnChild;

class ScenarioBattleItem : public Component {
public:
    Handle<Image> img_icon;
    Handle<Image> img_name;
    Handle<Node> listview;
    // The template of a reward's cell, in the list.
    Handle<ItemShowView> rewardItem;
    Handle<Image> img_state;
    Handle<Label> text_state;
    Handle<Node> obj_locked;
    Handle<Label> text_lock;

    Ref<wire::PlotFightData> data;
    List<IntPair> awardList;

    void SetItemData(const Ref<wire::PlotFightData>& entry);
    void ShowRewardItems(const List<IntPair>& list);
    void UpdateState(int state);
    void OnPointerClick();

    List<Handle<ItemShowView>> RewardCells() const {
        return pool_ ? pool_->GetInUseList() : List<Handle<ItemShowView>>();
    }

    // "Opens at break-through {0}, stage {1}", of a stage id; empty for a difficulty unknown.
    static std::string LockText(int needChallenge);

private:
    std::optional<GoPool<ItemShowView>> pool_;
};

class ScenarioBattleWindow : public WindowBase {
public:
    Handle<MyCityResView> resView;
    Handle<Button> btn_left;
    Handle<Button> btn_right;
    Handle<UGUICenterOnChild> centerOnChild;
    Handle<Node> rt_itemparent;
    Handle<Node> item;

    Ref<wire::SC_PlotFightPanel> data;
    List<Ref<wire::PlotFightData>> currentList;

    void ShowUI(const Ref<wire::SC_PlotFightPanel>& panel);
    void ShowItems();
    void UpdateBtnShow();
    void OnClick_Left();
    void OnClick_Right();
    void OnClick_AddRes();
    void OnClick_Rank();
    void OnCenterEndDrag();

    // The cards shown, in order.
    List<Handle<ScenarioBattleItem>> Cards() const;
    int CenteredIndex() const;

    // The lowest card that may stand in the middle: the first only while there are two or fewer.
    static int LowestIndex(int count) { return count >= 3 ? 1 : 0; }

protected:
    void OnAwake() override;
    void DoDisable() override;

private:
    void CenterOn(int index);
    Task<> CenterOnceLaidOut(int index);

    List<Handle<Node>> cards_;
    int centered_ = 0;
};

namespace UIUtils {
// Asks for the scenarios and shows them; logs when no answer comes.
Task<> OpenScenarioBattleWindow();
}  // namespace UIUtils

}  // namespace r47
