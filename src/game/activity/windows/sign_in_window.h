// The sign-in page of the daily events: today, the count of sign-ins, a cell for each day of the
// row and a box for each count of sign-ins, with the progress towards the boxes.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/activity/sign_in_manager.h"
#include "ui/lists/easy_grid.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class ButtonEffect;
class Image;
class ItemShowView;
class Label;
class SliderPro;

class SignInListItem : public EasyGridItem {
public:
    using EasyGridItem::SetData;

    struct UI {
        Handle<ItemShowView> item;
        Handle<Label> day;
        Handle<Node> vipObj;
        Handle<Label> vipInfo;
        Handle<Label> vipRate;
        Handle<Label> buttonText;
        Handle<ButtonEffect> buttonEffect;
        Handle<Node> buttonObj;
        Handle<Node> signInState;
        Handle<Node> effect;
        Handle<Node> effectVip;
    };

    UI ui;
    Ref<SignInListItemData> data;

    void SetData(const Any& entry) override;
    void RefreshShowItem();
    void RefrshVipRate();
    void RefreshButtonState();
    void RefreshOtherUI();
    void OnClick_SignIn();
    bool IsEqualDay(int day) const { return data && data->day == day; }
};

class SignInBoxItem : public EasyGridItem {
public:
    using EasyGridItem::SetData;

    struct UI {
        Handle<Node> locked;
        Handle<Node> unlocked;
        Handle<Node> nullBox;
        Handle<Label> needDay;
    };

    UI ui;
    Ref<SignInBoxItemData> data;

    void SetData(const Any& entry) override;
    void RefreshUI();
    // The claim, and a look at what is inside.
    void OnClick_OpenBox() { OpenPreviewBox(1); }
    void OnClick_PreviewBox() { OpenPreviewBox(0); }
    // With 0 the box's window cannot claim it.
    void OpenPreviewBox(int btnState);
    void OpenBox(const List<IntPair>& items);
};

class SignInWindow : public Component, public ITabPageTemplate {
public:
    struct UI {
        Handle<Label> data;
        Handle<Label> day;
        Handle<Label> signInCount;
        Handle<SliderPro> slider;
        Handle<EasyGrid> awardBoxs;
        Handle<EasyGrid> signInList;
        Handle<Node> bottomBar;
    };

    UI ui;
    Ref<wire::SC_GetLoginRwInfo> data;
    // The next refresh of the days moves them to the current day.
    bool jumpAnimation = false;

    // Sunday first.
    static constexpr std::array<int, 7> weekdays{13042, 13035, 13037, 13038, 13039, 13040, 13041};

    Task<bool> WaitForShow() override;
    bool AllowExit() override;

    void Init(const Ref<wire::SC_GetLoginRwInfo>& reply);
    void RefreshSignInItemList(const SignInDays& days);
    void RefreshSignInBoxList(const SignInBoxes& boxes);
    void RefreshUI();
    static std::string Week();
    // The cell of the day that the page points at; none when no cell shows it.
    Handle<Node> GetCurrentDayItem() const;
    // The progress of the slider over the boxes, in half steps: two for each box reached, one
    // more for sign-ins past the last box reached.
    static int Progress(const List<Ref<SignInBoxItemData>>& boxes, int signTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();

    Handle<SignInManager> followed_;
    // Shown and not yet left: the ordinary item tips wait.
    bool pausing_ = false;
};

}  // namespace r47
