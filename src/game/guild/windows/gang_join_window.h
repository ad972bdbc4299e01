// The window of a lord without a guild: the guilds that the server offers, in two tabs (not yet
// applied to, applied to), with a search by name and conditions, paging by pulling the list past
// its end, applying and one-key applying; and the page that founds a guild.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/guild.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class CreateGangView;
class ForceFlag;
class InputField;
class Label;
class SliderWithLimit;
class Toggle;
class UISelectGroup;
class UIToggleGroup;
class GangJoinView;

// Open guilds first; among open ones the higher level, then the greater power. A guild with as
// many members as its limit, or more, is full, and full guilds are all alike.
bool GangJoinBefore(const wire::GangBaseSideInfo& x, const wire::GangBaseSideInfo& y);

class GangJoinItem : public ListRow {
public:
    struct TransformData {
        Handle<Label> name;
        Handle<Label> shortName;
        Handle<Label> memberCount;
        Handle<Label> power;
        Handle<Label> leaderName;
        Handle<Label> condition;
        Handle<Label> cityLv;
        Handle<Label> powerLv;
        Handle<Label> content;
        Handle<Button> mailBtn;
        Handle<Button> applyBtn;
        Handle<Button> cancleBtn;
        Handle<UISelectGroup> select_;
        Handle<ForceFlag> flag;
    };

    void SetData(const Ref<wire::GangBaseSideInfo>& shown, int index);
    void InitData();
    void SendMail();
    Task<> ApplyBtn();
    Task<> CancleBtn();

    TransformData data;
    Ref<wire::GangBaseSideInfo> gangData;

private:
    // An application or a withdrawal on its way is not sent again.
    bool sending_ = false;
};

class GangJoinItemLoadMore : public ListRow {
public:
    void ShowState_None();
    void ShowState_WaitRelease();
    void ShowState_WaitLoad();
    void ShowState_Loaded();
    void ShowState_Nomore();
    // Kind 1 sweeps a swell along the tip's letters.
    void ShowLabelEff(int EffType);
    void TryStopCorotine();

    Handle<Node> root;
    Handle<Label> text_tip;

private:
    void ShowTip(const std::string& text);
    Task<> Wave(int run);

    int run_ = 0;
};

class GangJoinListView : public RecyclingList {
public:
    enum class LoadingTipStatus { None = 0, WaitRelease = 1, WaitLoad = 2, Loaded = 3, Nomore = 4 };

    void ShowData(List<Ref<wire::GangBaseSideInfo>> list, Handle<GangJoinView> owner);
    void UpdateLoadingTip(const Handle<GangJoinItemLoadMore>& cell);
    void OnDraging();
    Task<> OnListEndDrag();

    LoadingTipStatus mLoadingTipStatus = LoadingTipStatus::None;
    float mLoadingTipItemHeight = 80;
    Handle<GangJoinView> joinview;
    List<Ref<wire::GangBaseSideInfo>> gangSideDatas;

protected:
    void Awake() override;

private:
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
    Handle<GangJoinItemLoadMore> LoadMoreCell() const;
    Handle<ListRow> LastGuildRow() const;
    Task<> NoMoreForAWhile();

    bool isInit_ = false;
};

class GangSearchCondition : public Component {
public:
    // 2 for every guild, 0 for those that need no approval, 1 for those that do.
    int condition() const;
    void Init(bool reset);
    void OnInputMinPower(const std::string& text);
    void OnInputMaxPower(const std::string& text);
    void OnInputLvChange(const std::string& text);
    void OnLevel(int value);
    void OnBtnJian();
    void OnBtnJia();
    void UpdateLevel();

    Handle<Toggle> toggle_all;
    Handle<Toggle> toggle_need;
    Handle<Toggle> toggle_notneed;
    Handle<InputField> input_minpower;
    Handle<InputField> input_maxpower;
    Handle<InputField> input_lv;
    Handle<Label> text_lv;
    Handle<SliderWithLimit> slider_lv;
    std::string gangName;
    int power_min = 0;
    int power_max = 0;
    int level_min = 0;
    int level_max = 0;

protected:
    void OnEnable() override;
};

class GangJoinView : public Component {
public:
    struct TransformData {
        Handle<InputField> searchInput;
        Handle<Button> searchBtn;
        Handle<Button> searchCondition;
        Handle<Button> oneKeyBtn;
        Handle<Button> createBtn;
        Handle<UIToggleGroup> toggleGroup;
        Handle<GangJoinListView> view;
        Handle<UISelectGroup> noSelect;
        Handle<Node> bannerObj;
        Handle<GangSearchCondition> conditionView;
    };

    void ShowData();
    void OnSelect(const std::string& text);
    // The shown tab's guilds of the manager's list, in the page's order.
    List<Ref<wire::GangBaseSideInfo>> Sort() const;
    void SetLists(List<Ref<wire::GangBaseSideInfo>> list);
    void ShowTab();
    Task<> Search();
    Task<> SearchGangList();
    Task<> OnSearchCondition();
    Task<> OneKeyApply();

    TransformData data;
    List<Ref<wire::GangBaseSideInfo>> gangSideDatas;
    int currentSelect = 1;
    int currentIndex = 0;
    bool resetConditon = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool applying_ = false;
};

class GangJoinWindow : public WindowBase {
public:
    void ShowJoin() { EnableJoin(true); }
    void JoinView() { EnableJoin(true); }
    void ShowCreate() { EnableJoin(false); }
    void CreateView() { EnableJoin(false); }
    void EnableJoin(bool join);
    void CLoseWindow() { FinishWindow(); }
    void DynamicCall(const List<std::string>& param) override;

    Handle<GangJoinView> joinView;
    Handle<CreateGangView> createView;

protected:
    void DoEnable() override;

private:
    void OnBeKicked();
    void ToMainWindow();
    Task<> OpenByName();
};

}  // namespace r47
