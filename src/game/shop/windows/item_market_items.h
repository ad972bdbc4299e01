// A slot of the item market as a cell of its list, with its buy and lock taps, and the window in
// which the player chooses how many to buy, which other features open for purchases of their own.
#pragma once

#include "game/shop/windows/item_market_window.h"
#include "ui/lists/list_view.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class Image;
class NumInputSlider;

class ItemMarketListViewItem : public BaseListViewItem {
public:
    Handle<ItemShowView> ItemShowView;
    Handle<Image> CoinIcon;
    Handle<Label> CoinNumText;
    Handle<ButtonEffect> BuyButton;
    Handle<Node> LockIcon;
    Handle<Node> DisLockIcon;
    Handle<Node> SealOffObj;
    Handle<Node> SealOffMask;
    Handle<Node> NotOpenMask;
    Handle<Label> OpenConditionText;
    Handle<Node> LeftUperFlag;
    // The word on the flag of a sold-out slot, where the flag gives no discount.
    Handle<Node> SoldOutFlagText;
    Handle<Node> DiscountObj;
    Handle<Label> DiscountNumText;
    Handle<Label> DiscountPrice;
    Handle<Image> DiscountIcon;
    Handle<Label> GroupGoodNumText;
    Handle<Label> NotLimitText;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnBuyButtonClicked();
    void Buy();
    void OnLockClicked();
    // Equipment ranks 1000, an offer for coins 100 more, and the later rows less.
    int GetCompareNum() const;

    // The price before the discount, in tenths of it, raised to a whole number; the price itself
    // without a discount.
    static int FullPrice(int price, float discount);

    const Ref<ItemMarketPage1ListViewData>& MarketData() const { return _marketData; }

private:
    Handle<ItemMarketWindow> Window();

    Ref<ItemMarketPage1ListViewData> _marketData;
    bool _isCoinEnouth = false;
    std::string _coinItemName;
};

class ItemMarketChooseNumWindow : public WindowBase, public INumInputSliderAction {
public:
    Handle<NumInputSlider> Slider;
    Handle<r47::ItemShowView> ToBuyItem;
    Handle<Image> CoinIcon;
    Handle<Label> CoinNeedText;
    Handle<Label> CanBuyNum;
    Handle<Label> InStockNum;
    Handle<ButtonEffect> ButtonEffect;

    // For a slot of a market, bought when the player confirms.
    void Show(Ref<ItemMarketPage1ListViewData> data);
    // For another feature, which is given the number chosen.
    void ShowBuyAndUse(int toBuyItemId, int CoinItemId, int CoinNum, Action<int> buy);
    void OnDataChanged(int newNum) override;
    void OnBuyButtonClicked();
    void OnCancel() { FinishWindow(); }

private:
    Task<> Buy();
    // The slider from 0 to max, at 1 unless max is 0, and its value told at once.
    void SetSlider(int max);

    Ref<ItemMarketPage1ListViewData> _data;
    Action<int> buy_;
    int CoinItemId_ = 0;
    int CoinNum_ = 0;
    int _coinHave = 0;
    bool _isCoinEnough = false;
};

}  // namespace r47
