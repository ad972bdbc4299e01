/*
 * Draws one market slot in a list cell and lets the player buy it, lock it or pick an amount in a
 * popup. SetData receives a row that ItemMarketWindow built, and the taps then work on that same
 * row, going through ItemMarketManager. A slot with exactly one left is bought after a question,
 * while other counts open the popup. The popup serves two kinds of caller, Show for market slots
 * and ShowBuyAndUse for other features, and its Buy tells them apart by whether buy_ is set.
 */
#include "game/shop/windows/item_market_items.h"

#include <cmath>
#include <limits>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/shop.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "texts/shop.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

// The names under Optional may be unbound, so SetData tests them or goes through ShowNode, which
// skips an empty handle. Those under Fields are used there without a test.
R47_COMPONENT(ItemMarketListViewItem, BaseListViewItem,
              Fields(ItemShowView, CoinIcon, CoinNumText, BuyButton, LeftUperFlag),
              Optional(GroupGoodNumText, NotLimitText, LockIcon, DisLockIcon, SealOffObj,
                       SealOffMask, NotOpenMask, OpenConditionText, SoldOutFlagText, DiscountObj,
                       DiscountNumText, DiscountPrice, DiscountIcon),
              Methods(OnBuyButtonClicked, OnLockClicked));
R47_COMPONENT(ItemMarketChooseNumWindow, WindowBase,
              Fields(Slider, ToBuyItem, CoinIcon, CoinNeedText, CanBuyNum, InStockNum,
                     ButtonEffect),
              Methods(OnBuyButtonClicked, OnCancel));

using namespace TabtoyLoaderExtension;

namespace {

constexpr int FirstPage = 1;
// Comes in goodsNum in place of a count. Unlike the sold-out 0 it does not grey the cell by
// itself, but shows NotOpenMask.
constexpr int NotOpen = -2;
constexpr int Unlimited = -1;
constexpr int Lockable = 1;
constexpr int CoinsItemId = 12;
constexpr int EquipmentRank = 1000;
constexpr int CoinsRank = 100;
constexpr int NoEnd = std::numeric_limits<int>::max();

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), 0.6F, 1.2F); }

void ShowNode(const Handle<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

std::string ItemName(int itemId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    return item ? LanguageManager::ToLanguage(item->nameId) : "";
}

}  // namespace

int ItemMarketListViewItem::FullPrice(int price, float discount) {
    if (discount <= 0) {
        return price;
    }
    // The discount is the tenths paid, so dividing by a tenth of it gives back the full price: 75
    // at a discount of 8 is 75 / 0.8 = 93.75, raised to 94. The test above also keeps 0 out of the
    // division.
    return static_cast<int>(std::ceil(static_cast<float>(price) / (discount / 10.0F)));
}

Handle<ItemMarketWindow> ItemMarketListViewItem::Window() {
    return node()->GetComponentInParent<ItemMarketWindow>();
}

void ItemMarketListViewItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    const Handle<ItemMarketWindow> window = Window();
    if (window) {
        // The window's GetEquipItem picks among the cells that enter themselves here.
        // RefreshListView empties the list before it updates the cells, so those entries belong to
        // the present rows.
        window->inshowItems.Add(this);
    }
    ShowNode(node(), true);
    _marketData = data.Is<Ref<ItemMarketPage1ListViewData>>()
                      ? data.As<Ref<ItemMarketPage1ListViewData>>()
                      : nullptr;
    if (!_marketData) {
        return;
    }
    const wire::GoodsData& slot = *_marketData->GoodsData;
    const MarketGoodsDefine& goods = *_marketData->GoodsDefine;
    const Ref<MarketDefine> market = ToMarketDefine.Find(static_cast<int>(_marketData->MarketType));
    const int n = slot.goodsNum;
    _marketData->ItemShowControler->ShowItemToView(*ItemShowView);

    bool outOfStock = false;
    // On the first page goodsTotalNum is ignored, and a slot turns grey only when its own goodsNum
    // is 0.
    if (market && market->type != FirstPage) {
        if (GroupGoodNumText) {
            GroupGoodNumText->SetActive(slot.goodsTotalNum != Unlimited);
            GroupGoodNumText->SetText(ToString(slot.goodsTotalNum));
        }
        if (NotLimitText) {
            NotLimitText->SetActive(slot.goodsTotalNum == Unlimited);
            NotLimitText->SetText(Localized(Texts::MarketNoLimit));
        }
        outOfStock = slot.goodsTotalNum == 0;
    }
    // Written after ShowItemToView because the controler was built with the number the player
    // holds, while this label has to tell what the slot has left.
    if (const Handle<Label> count = ItemShowView->GetItemNumText()) {
        count->SetText(n >= 0 ? ToString(n) : Localized(Texts::MarketNoLimit));
    }
    const bool grey = outOfStock || n == 0;
    ShowNode(SealOffObj, grey);
    ShowNode(SealOffMask, grey);
    ShowNode(NotOpenMask, n == NotOpen);
    if (OpenConditionText) {
        OpenConditionText->SetText(
            goods.unlockDesId != 0 ? LanguageManager::ToLanguage(goods.unlockDesId) : "");
    }

    const bool discounted = goods.discount > 0;
    LeftUperFlag->SetActive(discounted || grey);
    if (DiscountNumText) {
        // The discount is the share of the full price paid, in tenths: 8 reads "20% off".
        DiscountNumText->SetText(
            Localized(Texts::MarketPercent,
                      RoundHalfAwayToInt((10 - static_cast<double>(goods.discount)) * 10)));
    }
    // A discounted slot with goodsNum 3 but goodsTotalNum 0 is grey and still shows its discount;
    // with goodsNum 0 the discount gives way to the sold-out word.
    const bool discountShown = discounted && n != 0;
    ShowNode(DiscountObj, discountShown);
    // A grey slot's flag that gives no discount says why it is grey.
    ShowNode(SoldOutFlagText, grey && !discountShown);
    if (DiscountPrice) {
        DiscountPrice->SetText(ToString(FullPrice(_marketData->CoinNum, goods.discount)));
        ShowNode(DiscountPrice->node()->Parent(), discounted);
    }
    if (DiscountIcon) {
        DiscountIcon->SetSprite(_marketData->CoinIcon);
    }
    BuyButton->SetStatus(grey, grey);

    CoinIcon->SetSprite(_marketData->CoinIcon);
    CoinNumText->SetText(ToString(_marketData->CoinNum));
    // Measured against the price of one, at the time the cell is set. OnBuyButtonClicked relies on
    // this result, so a change in the coins held counts only once SetData has run again.
    _isCoinEnouth = UIUtils::GetItemNumByConfigId(_marketData->CoinItemId) >= _marketData->CoinNum;
    _coinItemName = ItemName(_marketData->CoinItemId);
    CoinNumText->SetColor(_isCoinEnouth ? ColorUtils::GREEN : ColorUtils::RED);

    const bool lockable = market && market->bgType == Lockable;
    ShowNode(LockIcon, lockable && slot.lock == 1 && !grey);
    ShowNode(DisLockIcon, lockable && slot.lock != 1 && !grey);
}

void ItemMarketListViewItem::OnBuyButtonClicked() {
    if (!_marketData) {
        return;
    }
    if (!_isCoinEnouth) {
        Tip(Localized(Texts::MarketCoinShort));
        return;
    }
    // Unlimited slots carry a negative count and so come here too; Show turns it into NoEnd.
    if (_marketData->GoodsData->goodsNum != 1) {
        if (const Handle<ItemMarketChooseNumWindow> window =
                UIManager::Instance().OpenWindow<ItemMarketChooseNumWindow>(PopUp)) {
            window->Show(_marketData);
        }
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::MarketAskBuyOne, _marketData->CoinNum, _coinItemName,
                                    ItemName(_marketData->GoodsDefine->id)),
                          {this, [this] { Buy(); }});
}

// Runs once the player has confirmed, so the row is tested again: SetData can have emptied it
// since the tap.
void ItemMarketListViewItem::Buy() {
    if (_marketData) {
        Manager<ItemMarketManager>().BuyGoods(_marketData->MarketType,
                                              _marketData->GoodsData->index,
                                              _marketData->GoodsData->position, 1);
    }
}

void ItemMarketListViewItem::OnLockClicked() {
    if (!_marketData || _marketData->IsWaitingLock) {
        return;
    }
    const Ref<MarketDefine> market = ToMarketDefine.Find(static_cast<int>(_marketData->MarketType));
    if (!market || market->bgType != Lockable) {
        return;
    }
    // Set before the request so that a second tap is ignored until the window's
    // OnOneGoodsDataChange clears it. It sits on the row rather than the cell, so it stays with
    // the slot when the list gives the cell another row.
    _marketData->IsWaitingLock = true;
    const wire::GoodsData& slot = *_marketData->GoodsData;
    Manager<ItemMarketManager>().LockGoods(
        _marketData->MarketType, slot.position,
        slot.lock == 1 ? wire::GoodsUnlockType::GultUnlock : wire::GoodsUnlockType::GultLock,
        slot.index);
}

// Equipment offered for coins in row 3 gives 1000 + 100 - 3 = 1097, ahead of equipment for another
// currency in row 0 with 1000. Rows numbered below 100 cannot outweigh the coin step. A cell
// without data gets the lowest int and loses to those with data.
int ItemMarketListViewItem::GetCompareNum() const {
    if (!_marketData) {
        return std::numeric_limits<int>::min();
    }
    const Ref<ItemDefine> item = ToItemDefine.Find(_marketData->GoodsDefine->id);
    return (item && item->position > 0 ? EquipmentRank : 0) +
           (_marketData->CoinItemId == CoinsItemId ? CoinsRank : 0) - _marketData->index;
}

void ItemMarketChooseNumWindow::Show(Ref<ItemMarketPage1ListViewData> data) {
    _data = std::move(data);
    // Has to be emptied, because Buy looks at buy_ first: one left from ShowBuyAndUse would take
    // the number and the market would not be asked.
    buy_ = nullptr;
    CoinItemId_ = _data->CoinItemId;
    CoinNum_ = _data->CoinNum;
    const wire::GoodsData& slot = *_data->GoodsData;
    const int stock = slot.goodsTotalNum < 0 ? NoEnd : slot.goodsTotalNum;
    const int left = slot.goodsNum < 0 ? NoEnd : slot.goodsNum;
    _coinHave = UIUtils::GetItemNumByConfigId(CoinItemId_);
    // The test keeps a price of 0 out of the division, which rounds down: 100 coins at 30 pay for
    // 3.
    const int affordable = CoinNum_ > 0 ? _coinHave / CoinNum_ : 0;
    CanBuyNum->SetText(left == NoEnd ? "" : UIUtils::ResourceFormatByInt(left));
    InStockNum->SetText(stock == NoEnd ? Localized(Texts::MarketStockUnlimited)
                                       : UIUtils::ResourceFormatByInt(stock));
    InStockNum->node()->Parent()->SetActive(stock != 0);
    ToBuyItem->SetConfigId(_data->GoodsDefine->id, 0, true);
    CoinIcon->SetSprite(_data->CoinIcon);
    // A limited slot lets the slider run to what is left, even past what the coins pay for. With 5
    // left at 30 and 100 coins held it ends at 5, and OnDataChanged refuses 4, which costs 120.
    // Without a limit, the coins set the end.
    SetSlider(left == NoEnd ? affordable : left);
}

void UIUtils::OpenBuyAndUseChooser(int toBuyItemId, int coinItemId, int coinNum, Action<int> buy) {
    if (const Handle<ItemMarketChooseNumWindow> chooser =
            UIManager::Instance().OpenWindow<ItemMarketChooseNumWindow>(PopUp)) {
        chooser->ShowBuyAndUse(toBuyItemId, coinItemId, coinNum, std::move(buy));
    }
}

// The popup's Buy leaves the window open after handing the number to buy_, so a feature that
// opened it closes it through here.
void UIUtils::CloseBuyAndUseChooser() {
    UIManager::Instance().FinishWindow<ItemMarketChooseNumWindow>();
}

// The item to buy, the coin and the price of one, each a number; as the record what buys the
// number chosen.
R47_JUMP("OpenBuyAndUseChooser", [](const JumpArgs& args) {
    // These tests have to come before the dereferences below; a call lacking one of the four is
    // logged and dropped.
    if (!args.Int(0) || !args.Int(1) || !args.Int(2) || !args.record.Is<Action<int>>()) {
        Log::Warning("The choice of a number to buy and use lacks its item, coin, price or buyer");
        return;
    }
    UIUtils::OpenBuyAndUseChooser(*args.Int(0), *args.Int(1), *args.Int(2),
                                  args.record.As<Action<int>>());
});
R47_JUMP("CloseBuyAndUseChooser", [](const JumpArgs&) { UIUtils::CloseBuyAndUseChooser(); });

void ItemMarketChooseNumWindow::ShowBuyAndUse(int toBuyItemId, int CoinItemId, int CoinNum,
                                              Action<int> buy) {
    _data = nullptr;
    CoinItemId_ = CoinItemId;
    CoinNum_ = CoinNum;
    buy_ = std::move(buy);
    _coinHave = UIUtils::GetItemNumByConfigId(CoinItemId_);
    const int affordable = CoinNum_ > 0 ? _coinHave / CoinNum_ : 0;
    CanBuyNum->SetText(UIUtils::ResourceFormatByInt(affordable));
    InStockNum->SetText(UIUtils::ResourceFormatByInt(0));
    InStockNum->node()->Parent()->SetActive(false);
    ToBuyItem->SetConfigId(toBuyItemId, 0, true);
    CoinIcon->SetSprite(Manager<ItemManager>().GetSpriteByConfigID(CoinItemId_));
    SetSlider(affordable);
}

void ItemMarketChooseNumWindow::SetSlider(int max) {
    Slider->Set(0, max, this, max == 0 ? 0 : 1, 1);
    // Draws the cost and the button for the starting number. OnDataChanged reads CoinItemId_,
    // CoinNum_ and _coinHave, so Show and ShowBuyAndUse set those before they call SetSlider.
    OnDataChanged(Slider->Num.Value());
}

void ItemMarketChooseNumWindow::OnDataChanged(int newNum) {
    const int cost = newNum * CoinNum_;
    _isCoinEnough = _coinHave >= cost;
    CoinNeedText->SetText(UIUtils::GetItemNumStringByConfigId(CoinItemId_, _coinHave) + "/" +
                          UIUtils::GetItemNumStringByConfigId(CoinItemId_, cost));
    CoinNeedText->SetColor(_isCoinEnough ? ColorUtils::WHITE : ColorUtils::RED);
    // Zero costs nothing and would pass the coin test, hence its own condition.
    const bool refused = !_isCoinEnough || newNum == 0;
    ButtonEffect->SetStatus(refused, refused);
}

void ItemMarketChooseNumWindow::OnBuyButtonClicked() {
    if (!_isCoinEnough) {
        Tip(Localized(Texts::MarketCoinShortForAmount));
        return;
    }
    Buy();
}

Task<> ItemMarketChooseNumWindow::Buy() {
    const int count = Slider->Num.Value();
    if (buy_) {
        buy_(count);
        co_return;
    }
    if (!_data) {
        co_return;
    }
    // Keeps the row alive across the wait, even if Show replaces _data meanwhile. The window
    // closes only after BuyGoods has completed.
    const Ref<ItemMarketPage1ListViewData> data = _data;
    co_await Manager<ItemMarketManager>().BuyGoods(data->MarketType, data->GoodsData->index,
                                                   data->GoodsData->position, count);
    FinishWindow();
}

}  // namespace r47
