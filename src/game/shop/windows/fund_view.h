// The growth fund's page of the activity windows: its price and what it returns, the time left to
// buy it, and a cell for each of its rewards, claimable ones first.
#pragma once

#include "config/tables/shop.h"
#include "game/shop/fund_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Button;
class ItemShowView;
class Label;
class UISelectGroup;

class FundListItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<ItemShowView> item;
        Handle<Label> content;
        Handle<Label> num;
        Handle<UISelectGroup> select;
        Handle<Node> GotBtn;
        Handle<Label> btnText;
    };
    TransformData data;
    Ref<FundDefine> define;

    void ShowData(const Any& row) override;
    void SetState(int state);
    void FundBtn();

private:
    Task<> Claim();
};

class FundView : public Component, public ITabPageTemplate {
public:
    Handle<UIGridCount> gridCount;
    Handle<Label> time;
    Handle<Label> timeTitle;
    Handle<Label> cost;
    Handle<Label> got;
    Handle<UISelectGroup> btnSelect;
    Handle<Node> rightObj;
    Handle<Label> condition;

    Task<bool> WaitForShow() override;
    void ShowData(Ref<wire::SC_GetFundPanel> fundData);
    void BuyFund();
    void OpenRechargeWindow();
    void OpenVipWindow();
    // Claimable first, then those to come, then the claimed, each by level.
    static List<Ref<FundDefine>> Sorted();

protected:
    void OnEnable() override;

private:
    Task<> Buy();
    Task<> Reload();
};

}  // namespace r47
