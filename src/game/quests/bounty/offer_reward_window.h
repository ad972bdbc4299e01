// The bounties' window: a tab for the list, where the lord accepts bounties, follows those he took
// and claims their rewards, and a tab for posting, where he picks a target, a kind of bounty and a
// reward rate and posts or withdraws it; and the small window that adds a target found by name.
#pragma once

#include "bundles/go_pool.h"
#include "config/parse_excel_string_tool.h"
#include "core/timer.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/claim_guard.h"
#include "game/quests/bounty/offer_reward_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

inline namespace tables {
struct XuanShangDefine;
}

class Button;
class Image;
class InputField;
class ItemShowView;
class Label;
class NewSliderModule;
class Toggle;
class UIToggleGroup;

class AcceptItemShow : public Component {
public:
    Handle<ItemShowView> item;
};

class ReleaseItemShow : public Component {
public:
    Handle<ItemShowView> item;
    Handle<Label> Text_Num;
    int configid = 0;
    int num = 0;

    void SetText(int itemId, int baseNum, double rate, int isxs);
    void UpdateRate(double rate, int isxs);
    // The count text of a base count at a rate, posted or not, for the lord who holds `held`.
    static std::string RateText(int base, int held, double rate, bool posted);
};

class OfferRewardAcceptListItem : public Component {
public:
    Handle<Label> Text_Name;
    Handle<Label> Text_Pos;
    Handle<Label> Text_Power;
    Handle<Label> Text_TargetType;
    Handle<Label> Text_Target;
    Handle<Label> Text_Time0;
    Handle<Label> Text_Time1;
    Handle<Node> RT_ItemParent;
    Handle<AcceptItemShow> Item;
    Handle<Button> Btn_Accept;
    Handle<Button> Btn_Award;
    Handle<Button> Btn_Forgive;
    Handle<Button> Btn_Rewarded;
    Ref<wire::TaskOne> info;
    Handle<Timer> timer;

    void SetData(const Ref<wire::TaskOne>& task, int index);
    void OnClickPos();
    // The time left to a moment of Unix milliseconds; empty, and the bounty gone, once it passed.
    std::string GetTimeStr(std::int64_t timestamp);
    // The reward of a kind at a rate in percent, truncated.
    static List<IntPair> Scaled(const XuanShangDefine* kind, int awardRate);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Tick();
    Task<> Accept();
    Task<> Forgive();
    Task<> Award();

    GoPool<AcceptItemShow> pool_;
    // One request of the row at a time: an acceptance, a giving up or a claim.
    ClaimGuard asking_;
};

class OfferRewardAcceptListView : public RecyclingList {
public:
    List<Ref<wire::TaskOne>> datalist;

    void SetData(const List<Ref<wire::TaskOne>>& list, bool repos);
    Task<> OnBottomQuest();

protected:
    void Awake() override;
    void SetItemData(Handle<ListRow> row, int index) override;
};

class OfferRewardReleaseListView;

class OfferRewardReleaseListItem : public Component {
public:
    Handle<Image> Img_Select;
    Handle<Image> Img_Head;
    Handle<Label> Text_Name;
    Handle<Label> Text_State;
    Handle<Button> Btn_Item;
    Ref<wire::ReleaseInfo> itemInfo;
    int itemIn = 0;
    Handle<OfferRewardReleaseListView> owner;

    void SetData(const Ref<wire::ReleaseInfo>& info, int index);

protected:
    void Awake() override;
};

class OfferRewardReleaseListView : public RecyclingList {
public:
    List<Ref<wire::ReleaseInfo>> datalist;
    Handle<OfferRewardReleaseListItem> selectItem;
    Event<Ref<wire::ReleaseInfo>> onSelected;
    int selectIn = 0;

    void SetData(const List<Ref<wire::ReleaseInfo>>& list, int select, bool repos);
    void Select(const Handle<OfferRewardReleaseListItem>& item);

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
    void OnDisable() override;
};

class OfferRewardWindow : public WindowBase {
public:
    Handle<UIToggleGroup> UTG_Left;
    Handle<Node> Middle_Accept;
    Handle<OfferRewardAcceptListView> Listview_Reward;
    Handle<Label> Text_Shengyu;
    Handle<Node> acceptEmpty;
    Handle<Node> Middle_Release;
    Handle<OfferRewardReleaseListView> Listview_Release;
    Handle<Node> releaseEmpty;
    Handle<Button> Btn_Search;
    Handle<Node> rightPanel;
    Handle<Label> Text_Name;
    Handle<Label> Text_Pos;
    Handle<Label> Text_Power;
    List<Handle<Toggle>> Toggles;
    Handle<Node> ReleaseItemParent;
    Handle<ReleaseItemShow> ReleaseItem;
    Handle<NewSliderModule> Slidermodule;
    Handle<Node> unpostedGroup;
    Handle<Label> Text_Free;
    Handle<Image> Img_XSL;
    Handle<Label> Text_Fabuling;
    Handle<Button> Btn_Fabu;
    Handle<Button> Btn_Chexiao;
    Handle<Node> searchHint;

    int awardRate = 100;
    Ref<wire::ReleaseInfo> currentInfo;
    List<Handle<ReleaseItemShow>> currentShowItems;

    // From the city: the window over the city, on its list.
    static void Open();
    void ShowData(int oper);
    void OnSelect_Lfet(const std::string& value);
    void OnAcceptRefresh(bool repos);
    void OnSearcheAddPlayer();
    void OnReleaseItemSelect(const Ref<wire::ReleaseInfo>& info);
    void OnToggleValueChange(const Handle<Toggle>& toggle);
    void OnSliderValue(int value);
    void OnFabu();
    void OnChexiao();
    void OnSearch();
    void OnClickPos();
    int SelectTaskId() const;
    void OnClose() { FinishWindow(); }

protected:
    void OnAwake() override;
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> ShowUI_Accept();
    Task<> ShowUI_Release();
    void ShowRelease();
    void ShowUI_ReleaseRight(const Ref<wire::ReleaseInfo>& info);
    void ShowKind();
    Task<> Fabu();
    Task<> Chexiao();
    int IsXs() const { return currentInfo ? currentInfo->isxs : 0; }

    std::optional<GoPool<ReleaseItemShow>> pool_;
    bool asking_ = false;
};

class OfferRewardSearchWindow : public WindowBase {
public:
    Handle<InputField> Input_Search;
    Handle<Node> resultPanel;
    Handle<Image> Img_Head;
    Handle<Label> Text_Name;
    Handle<Button> Btn_Add;
    Handle<Node> notFound;
    Ref<wire::SC_SearchNamePlayer> result;

    void ShowUI();
    void OnSearch();
    void OnAddPlayer();
    void OnClose() { FinishWindow(); }

protected:
    void DoEnable() override;

private:
    Task<> Search();
    bool searching_ = false;
};

}  // namespace r47
