// The honours, a tab for each kind: a row an honour with its progress along a bar and the chests
// of its reward steps on it; a chest shows its reward, and claims a step that can be claimed. The
// guild's quests show the guild's honours in the same list.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "game/common/claim_guard.h"
#include "game/common/items/drop_manager.h"
#include "game/quests/achievements/achievement_manager.h"
#include "game/quests/windows/ui_reward_item_base.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class UIGridCount;
class UIToggleGroup;

// With the step's drop group, the honour, the step's target and whether it can be claimed.
using HonorChestClick = Action<const DropGroupData*, int, int, bool>;

class AchievementRewardItem : public UIRewardItemBase {
public:
    // The length of the bar along which the chests stand.
    float width = 896;
    Ref<wire::HonorAward> honorData;
    Handle<Node> lineObj;
    int honorId = 0;
    HonorChestClick OnClick;

    void SetData(const Ref<wire::HonorAward>& data, int id, int current, int maxvalue,
                 int currentIndex, int max, HonorChestClick onClick);
    void SetPosition(int current, int max, int maxvalue);
    void SetState(int current);
    void GotBtn() override;
    void UnCompleteBtn() override;
};

class AchievementItem : public Component {
public:
    struct TransformData {
        Handle<Label> contentTxt;
        Handle<Label> numTxt;
        Handle<Image> iconImg;
        Handle<Image> progressImg;
        Handle<UIGridCount> gridCount;
    };

    Ref<HonorData> honorData;
    TransformData data;

    void ShowData(const Ref<HonorData>& honor, int index, HonorChestClick onClick);
    void InitData(HonorChestClick onClick);
    // The fill of the bar: a share for each step reached, and the part of the next one.
    static float Fill(const wire::SC_HonorOne& honor);
    void InitSliderProgress();
    void InitItems(HonorChestClick onClick);
};

class AchievementListView : public RecyclingList {
public:
    int currentType = 0;
    List<Ref<HonorData>> datas;
    HonorChestClick OnClick;
    Handle<Node> bottomObj;

    void ShowData(int type, HonorChestClick onClick);
    void UpdateData();

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
    void OnBottom(bool reached) override;
};

// The preview of a step's reward and its claim, for the windows that list honours.
class HonorClaim {
public:
    int id = 0;
    int score = 0;
    ClaimGuard guard;

    void ShowReward(const DropGroupData* dropData, int honorId, int target, bool canGot,
                    Action<List<IntPair>> recieve);
    // Claims the step shown last, unless a claim is under way, and shows `tips` as the tips of the
    // resources among them once it is granted; answers whether it was.
    Task<bool> Claim(List<IntPair> tips);
};

class AchievementWindow : public WindowBase {
public:
    Handle<UIToggleGroup> toggleGroup;
    Handle<AchievementListView> view;
    int currentType = 0;
    HonorClaim claim;

    void ShowData();
    void Select(std::string type);
    void OnOneDataChanged() { view->UpdateData(); }
    void OnClose() { FinishWindow(); }
    void ShowReward(const DropGroupData* dropData, int id, int score, bool canGot);
    Task<> Recieve(List<IntPair> items);
    void DynamicCall(const List<std::string>& param) override;

protected:
    void DoEnable() override;
};

}  // namespace r47
