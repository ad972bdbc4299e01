// The day dream: an event of several days whose wishes are laid out as cards in two grades, the
// second bought with items. On a card whose conditions the lord meets he wishes for one item of its
// list, and from the card's day on receives it. There is no manager: the event window sends the
// requests and mirrors the panel while it lives; the server sends each changed wish back alone.
#pragma once

#include "bundles/go_pool.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/seasonal.h"
#include "core/bindable_property.h"
#include "net/wire/seasonal.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ButtonEffect;
class DreamActivityWindow;
class DreamSelectItemWindow;
class DreamWishWindow;
class Image;
class ItemShowView;
class Label;
class RotatableUI;

// One wish of a grade, turned over to show the conditions it lacks.
class DreamActivityItem : public Component {
public:
    Handle<Node> lockObj;
    Handle<Node> mask;
    Handle<Node> recievedObj;
    Handle<Node> wishedObj;
    Handle<Node> notWishedObj;
    Handle<Node> conditionOk;
    Handle<ButtonEffect> recieveTomarrowBtn;
    Handle<ButtonEffect> recieveNowBtn;
    Handle<ItemShowView> rewardItemView;
    Handle<Node> addObj;
    Handle<Node> helpObj;
    Handle<Label> conditionText;
    Handle<DreamActivityWindow> win;
    int rewardId = 0;
    int grade = 0;
    // None while the grade is locked.
    Ref<wire::DayDreamReward> data;
    Handle<RotatableUI> rotable;
    float rotateTime = 0.2F;

    void Show(int rewardId, int grade);
    void HideAll();
    void ShowRewardToItemShowView(const Ref<DayDreamRewardDefine>& def, int itemId);
    // Writes the unmet conditions, one a line.
    bool isConditionOk(int rewardId);
    Task<> OnAddWishClick();
    Task<> OnBackClick();
    Task<> OnRecieveClick();
    Task<> Wish(int itemId);

    // The buttons.
    void AddWish() { OnAddWishClick(); }
    void Back() { OnBackClick(); }
    void Recieve() { OnRecieveClick(); }
};

class DreamActivityWindow : public WindowBase {
public:
    static constexpr int HighGrade = 2;

    Handle<Node> highLockObj;
    Handle<DreamActivityItem> rewardMod;
    Handle<Node> bg1;
    Handle<Node> bg2;
    Handle<Node> bg1Pos;
    Handle<Node> bg2Pos;
    Handle<Node> bg3;
    List<Handle<Label>> days;
    Handle<Node> UnLockEffect;
    Handle<Label> highCostNumTxt;
    Handle<Image> highCostIconImage;
    Handle<Label> dayTxt;
    Handle<Label> timeCountDownTxt;
    // By grade, then by wish id.
    Dict<int, Dict<int, Ref<wire::DayDreamReward>>> rewards;
    int endDayTimeSpan = 0;
    BindableProperty<int> timeCountDown;
    float bgTime1 = 0.1F;
    float bgTime2 = 0.1F;
    float rewardDelayTime = 0.1F;
    float miniScale = 0.5F;
    float maxScale = 1.2F;
    float time1 = 0.2F;
    float time2 = 0.2F;
    // Called once, however the window closes.
    Action<> OnCloseAction;

    const Ref<wire::SC_DayDreamPanel>& mes() const { return mes_; }
    void SetMes(const Ref<wire::SC_DayDreamPanel>& panel);
    GoPool<DreamActivityItem>& Pool();

    // "DreamWishWindow" and the lord's id.
    static std::string firstOpenKey();
    // The city's once-a-day step: completes once, when nothing is shown or the window closes.
    static Task<> FirstOpen(Action<> onComplete);
    static Task<> AskAndShow(bool showTips, Action<> onclose);
    // Opens the window on a panel that came, unless the event is over; says whether it opened.
    static Task<bool> ShowPanel(Ref<wire::SC_DayDreamPanel> reply, bool showTips, Action<> onclose);

    Task<> Show(Ref<wire::SC_DayDreamPanel> panel, bool showAni);
    Task<> RefreshAsk(bool showAni);
    void Refresh();
    void UpdateTime();
    Task<> ShowAnimation();
    void AniOneReward(const Handle<DreamActivityItem>& one);
    void ShowOneReward(int id, int grade);
    void LoopDataDic(const FunctionRef<void(int, const Ref<wire::DayDreamReward>&)>& looper) const;
    void OnMesPanel(const Ref<wire::SC_DayDreamPanel>& panel);
    void OnMesOneReward(const Ref<wire::SC_DayDreamOne>& one);
    Task<> OnUnLockHightClick();
    void OnWindowCloseClick();
    bool IsGradeOpen(int grade) const;
    // The cards in use, in the order laid out.
    List<Handle<DreamActivityItem>> CardsInUse();

    // The buttons.
    void OnUnlock() { OnUnLockHightClick(); }

protected:
    // Its subscriptions end by themselves when it is hidden.
    void DoEnable() override;

private:
    void ShowDays();
    // The price of the high grade, from the first pair of its row.
    static std::optional<IntPair> HighPrice();
    Task<> RunCloseActionOnClose();

    Ref<wire::SC_DayDreamPanel> mes_;
    std::optional<GoPool<DreamActivityItem>> pool_;
    bool watchingClose_ = false;
};

class DreamWishItem : public Component {
public:
    Handle<ItemShowView> itemView;
    Handle<DreamWishWindow> window;
    Handle<Label> btnTxt;
    int itemIdV = 0;
    int itemNumV = 0;
    Handle<Node> btnEffect;

    void Show(int itemId, int itemNum);
    int GetItemId() const { return itemIdV; }
    int GetItemNum() const { return itemNumV; }
    void OnBtnClicked();
};

// The items of one wish, of which the lord picks one.
class DreamWishWindow : public WindowBase {
public:
    Handle<Node> centerPos;
    List<Handle<Node>> rewardPos;
    Handle<DreamWishItem> itemMod;
    int grade = 0;
    int rewardId = 0;
    Handle<Node> tittle;
    float flyTime = 0.3F;
    float btnEffctTime = 0.2F;
    bool wished = false;
    bool isAni = false;

    GoPool<DreamWishItem>& Pool();
    Task<> Show(List<IntPair> items, int grade, int rewardId);
    Task<> OnSelected(int itemId, int itemNum);

private:
    std::optional<GoPool<DreamWishItem>> pool_;
};

class DreamSelectItemItem : public Component {
public:
    Handle<ItemShowView> item;
    Handle<Node> selectedObj;
    Handle<DreamSelectItemWindow> window;
    // Its entry's place in the window's list; -1 for none.
    int itemIDAndNum = -1;

    void Show(int entry);
    void RefreshSelectedState();
    void OnClick();
};

// Picks between a fewest and a most of a list of items and their counts.
class DreamSelectItemWindow : public WindowBase {
public:
    Handle<DreamSelectItemItem> itemMod;
    Action<List<IntPair>> onConfirm;
    List<IntPair> itemAndNums;
    // The picked entries' places, in picking order.
    List<int> selectedItems;
    int maxSlelectNum = 1;
    int miniSelectNum = 1;

    void Show(const List<IntPair>& entries, Action<List<IntPair>> confirm, int maxSelect,
              int miniSelect);
    void OnSelected(int selectedVec);
    void Refresh();
    void OnConfirm();

private:
    std::optional<GoPool<DreamSelectItemItem>> pool_;
};

}  // namespace r47
