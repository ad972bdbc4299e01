/*
 * Fills the cells of the real-money shop and carries out a store purchase. A cell's SetData takes
 * a display row, keeps its table row in _config and writes names, goods and prices, with prices
 * coming from the store's product where there is one. Card and time-limited cells also keep an end
 * time, which Update checks at intervals to refresh the time left. An expired offer is announced
 * through one event shared by the cells, and CanBuy holds back purchases that a limit or a running
 * card forbids.
 */
#include "game/shop/windows/rmb_shop_items.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "game/common/faces/shop.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "game/shop/rmb_shop_type1_item_controller.h"
#include "platform/store/store.h"
#include "texts/shop.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/scroll_events.h"
#include "ui/utils/edition.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GoldRmbShopItem, IRmbShopItem, Fields(NameText, BonusText, Icon, BuyMoneyText));
R47_COMPONENT(NormalRmbShopItem, IRmbShopItem,
              Fields(NameText, VipText, ItemParent, OldPriceText, BuyMoneyText, GoodsValueText));
R47_COMPONENT(CountLimitedRmbShopItem, IRmbShopItem,
              Fields(NameText, GoldText, VipText, Icon, ItemParent, OldPriceText, BuyMoneyText,
                     CountLimitText, ItemValueText));
R47_COMPONENT(TimeLimitedRmbShopItem, IRmbShopItem,
              Fields(NameText, TimeText, VipText, Icon, ItemListView, BuyMoneyText),
              Optional(ParentScrollDragger, TimeUpdateInterval));
R47_COMPONENT(RmbShopIconItem, BaseListViewItem, Fields(ItemShowView, NameText, NumText));
R47_COMPONENT(MonthCardRmbShopItem, IRmbShopItem,
              Fields(NameText, PriceText, CurrencyCodeText, DailyCoin, DailyGold, TotalGold,
                     EnjoyingSymbol, EnjoyingTimeParent, EnjoyingTimeText, ItemParent),
              Optional(TimeUpdateInterval));

namespace {

// Gold is an item like the others in the goods texts; this id picks it out where a cell shows it
// apart.
constexpr int GoldItemId = 10;
constexpr int MonthCardCoinId = 12;
constexpr int WeekCardCoinId = 13;
constexpr const char* Dong = "VNĐ";

RmbShopManager& Shop() { return Manager<RmbShopManager>(); }

std::string VipLine(int vipExp) {
    // A pack that gives no points leaves the line blank instead of showing a zero.
    return vipExp >= 1 ? Localized(Texts::ShopVipExp, UIUtils::ResourceFormatByInt(vipExp)) : "";
}

void SetIcon(Image& icon, const std::string& sprite) {
    icon.SetSprite(AC_UI::Container()->GetAsset<Sprite>(sprite));
}

// In the Vietnamese edition the store's own text gives way to the amount in dong.
void EditionPrice(Label& label, int id) {
    if (UIUtils::IsVietnam()) {
        // Without a product the label keeps what it had, so this has to run after the ordinary
        // price has been written.
        if (const std::optional<StoreProduct> product = Store::ProductOf(id)) {
            label.SetText(Format("{0} VNĐ", product->price));
        }
    }
}

// Wraps the event in a type of its own so that AppState can keep one instance for the cells to
// share.
struct ExpiredOffers : Object {
    Event<> event;
};

}  // namespace

namespace {

// The price of a pack as the store writes it; the amount in dong in the Vietnamese edition.
std::string StorePriceText(int id) {
    const std::optional<StoreProduct> product = Store::ProductOf(id);
    // A product the store does not know gives an empty price, and the purchase question is then
    // asked without one.
    if (!product) {
        return "";
    }
    return UIUtils::IsVietnam() ? Format("{0} VNĐ", product->price) : product->priceText;
}

// The crossed-out price in the currency of the store's own price.
std::string CrossedOutPrice(int id, int oldPrice) {
    const std::string number = ToString(oldPrice);
    const std::optional<StoreProduct> product = Store::ProductOf(id);
    // Without a product there is no currency to copy, so the bare number is shown.
    if (!product) {
        return number;
    }
    if (UIUtils::IsVietnam()) {
        return Format("{0} VNĐ", number);
    }
    // The store's own text gives the currency's sign and where it stands: "¥6.00", "6,00 €".
    const std::string& text = product->priceText;
    // Everything from the first digit to the last is replaced, separators included. With an old
    // price of 12, "¥6.00" becomes "¥12" and "6,00 €" becomes "12 €".
    const std::size_t first = text.find_first_of("0123456789");
    const std::size_t last = text.find_last_of("0123456789");
    // A price text without digits has no place for the number. This test also covers the last
    // position, since one digit is enough to set both.
    if (first == std::string::npos) {
        return number;
    }
    return text.substr(0, first) + number + text.substr(last + 1);
}

}  // namespace

Task<> UIUtils::BuyFromStore(int id) {
    // The store's step: the pack and its price, paid only once the player says so.
    const Ref<RmbShopDefine> row = TabtoyLoaderExtension::ToRmbShopDefine.Find(id);
    const std::string price = StorePriceText(id);
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(
            Texts::ShopPayAsk, price, row ? LanguageManager::ToLanguage(row->nameId) : ""))) {
        co_return;
    }
    const BasePlatformOutput result = co_await Store::Purchase(id);
    if (!PlatformInterface::IsSuccess(result)) {
        // The store's own reason is preferred, and the general text stands in when it gives none.
        UIUtils::SimpleTips(result.RetDesc().empty() ? Localized(Texts::ShopPurchaseFailed)
                                                     : result.RetDesc());
        co_return;
    }
    // Reached only after a successful purchase; a refusal or a failure has returned before this.
    RmbShopType1ItemController::MarkPurchased(id);
}

// The pack's id; a text that is no number buys nothing.
R47_JUMP("BuyFromStore", [](const JumpArgs& args) {
    if (const std::optional<int> id = args.Int(0)) {
        UIUtils::BuyFromStore(*id);
    }
});

void ShowGoods(UIGridCount& grid, const List<ParseExcelStringTool::Paras>& goods) {
    // The amounts are cut to whole numbers here, because the row of rewards takes integer pairs.
    RewardRow::Fill(grid, goods.Select([](const ParseExcelStringTool::Paras& good) {
        return IntPair{good.key, static_cast<int>(good.val)};
    }));
}

int GoldRmbShopItem::FindGoldNum(const std::string& goods) {
    for (const ParseExcelStringTool::Paras& entry :
         ParseExcelStringTool::ParseItemStrToListParas(goods)) {
        // The first gold entry decides; further ones are not added. Goods without gold count as 0.
        if (entry.key == GoldItemId) {
            return static_cast<int>(entry.val);
        }
    }
    return 0;
}

void GoldRmbShopItem::SetData(const RmbShopDisplayRow& data) {
    _config = data.row;
    NameText->SetText(LanguageManager::ToLanguage(_config->nameId));
    SetIcon(*Icon, _config->icon);
    // The bonus belongs to the first purchase, so a pack bought before hides it. The label is
    // switched on again in the other branch because the cell may be refilled.
    if (Shop().GetItemBuyNum(_config->id) != 0) {
        BonusText->SetActive(false);
    } else {
        BonusText->SetActive(true);
        try {
            // The bonus is the gold that the first purchase gives beyond the usual: 120 in
            // firstGoods against 60 in goods shows 60.
            BonusText->SetText(
                Format(LanguageManager::ToLanguage(_config->firstSlogan),
                       FindGoldNum(_config->firstGoods) - FindGoldNum(_config->goods)));
        } catch (const Error& error) {
            // A slogan with a broken placeholder makes the formatting throw. Catching it here
            // blanks the bonus alone, so the price below is still written.
            Log::Error("{0}", error.what());
            Log::Error("商城表黄金道具id {0} FirstSlogan {1} 配置出错!", _config->id,
                       _config->firstSlogan);
            BonusText->SetText("");
        }
    }
    BuyMoneyText->SetText(PriceText(_config->id));
    EditionPrice(*BuyMoneyText, _config->id);
}

void NormalRmbShopItem::SetData(const RmbShopDisplayRow& data) {
    _config = data.row;
    NameText->SetText(LanguageManager::ToLanguage(_config->nameId));
    VipText->SetText(VipLine(_config->vipExp));
    BuyMoneyText->SetText(PriceText(_config->id));
    // The old price is worked out from the pack's id and its valueSlogan, then put into the
    // currency layout of the current price.
    OldPriceText->SetText(
        CrossedOutPrice(_config->id, OldPrice(_config->id, _config->valueSlogan)));
    GoodsValueText->SetText(ToString(_config->goodsValue));
    ShowGoods(*ItemParent, ParseExcelStringTool::ParseItemStrToListParas(_config->goods));
    // Comes last, since it overwrites the price text set above.
    EditionPrice(*BuyMoneyText, _config->id);
}

void CountLimitedRmbShopItem::SetData(const RmbShopDisplayRow& data) {
    _config = data.row;
    NameText->SetText(LanguageManager::ToLanguage(_config->nameId));
    List<ParseExcelStringTool::Paras> goods =
        ParseExcelStringTool::ParseItemStrToListParas(_config->goods);
    SetIcon(*Icon, _config->icon);
    // The gold gets a label of its own and is taken out of the list, or the grid would show it a
    // second time. Goods of 300 gold and five of another item show 300 in the label and one entry
    // in the grid.
    const int gold = goods.FindIndex(
        [](const ParseExcelStringTool::Paras& entry) { return entry.key == GoldItemId; });
    if (gold >= 0) {
        GoldText->SetText(ToString(static_cast<int>(goods[gold].val)));
        goods.RemoveAt(gold);
    } else {
        GoldText->SetText("0");
    }
    VipText->SetText(VipLine(_config->vipExp));
    BuyMoneyText->SetText(PriceText(_config->id));
    OldPriceText->SetText(
        CrossedOutPrice(_config->id, OldPrice(_config->id, _config->valueSlogan)));
    ItemValueText->SetText(Format("{0:P0}", _config->valueSlogan));
    CountLimitText->SetText(Localized(Texts::ShopBuyLimit, _config->limitNum));
    ShowGoods(*ItemParent, goods);
    EditionPrice(*BuyMoneyText, _config->id);
}

bool CountLimitedRmbShopItem::CanBuy() const {
    // The limit is checked at the moment of buying, not when the cell is filled, so purchases made
    // since then count.
    if (Shop().ValidateLimitBuyNum(_config->id)) {
        return true;
    }
    Log::Info("ValidateLimitBuyNum failed!");
    UIUtils::SimpleTips("ValidateLimitBuyNum failed!", 0.6F, 1.2F);
    return false;
}

void MonthCardRmbShopItem::SetData(const RmbShopDisplayRow& data) {
    _config = data.row;
    if (!_config) {
        Log::Error("MonthCardRmbShopItem::_config == null");
        return;
    }
    const RmbShopManager& shop = Shop();
    // Any type other than the month card is treated as a week card, and any grade other than low
    // as the advanced one. These two flags choose among the four end times and the four daily
    // amounts below.
    const bool monthCard = _config->type == RmbShopManager::TypeMonthCard;
    const bool low =
        (monthCard ? _config->vipCard : _config->weekCard) == RmbShopManager::MonthCardTypeLow;
    if (monthCard) {
        _endTime = low ? shop.LowMonthCardEndTimeInSec : shop.AdvanceMonthCardEndTimeInSec;
    } else {
        _endTime = low ? shop.LowWeekCardEndTimeInSec : shop.AdvanceWeekCardEndTimeInSec;
    }
    // The end time has to be set first, because the timed refresh works out the time left from it.
    StartTiming();
    NameText->SetText(LanguageManager::ToLanguage(_config->nameId));
    ShowGoods(*ItemParent, ParseExcelStringTool::ParseItemStrToListParas(_config->goods));
    const std::optional<StoreProduct> product = Store::ProductOf(_config->id);
    PriceText->SetText(product ? product->priceText : "");
    CurrencyCodeText->SetText(product ? product->currencyCode : "");

    using namespace TabtoyLoaderExtension;
    const int gold = monthCard ? (low ? LowMonthCardDailyGold() : AdvanceMonthCardDailyGold())
                               : (low ? LowWeekCardDailyGold() : AdvanceWeekCardDailyGold());
    const int coins = monthCard ? (low ? LowMonthCardDailyCoin() : AdvanceMonthCardDailyCoin())
                                : (low ? LowWeekCardDailyCoin() : AdvanceWeekCardDailyCoin());
    const int days = monthCard ? RmbShopManager::MonthCardDays : RmbShopManager::WeekCardDays;
    // The total covers the daily gold alone: 100 a day over a 30-day card makes 3000. Gold among
    // the goods given at purchase is not added.
    TotalGold->SetText(ToString(gold * days));
    DailyCoin->SetText(
        UIUtils::GetItemNumStringByConfigId(monthCard ? MonthCardCoinId : WeekCardCoinId, coins));
    DailyGold->SetText(ToString(gold));
    // This cell has separate labels for amount and currency, so it sets both itself instead of
    // using EditionPrice, which writes them into one text.
    if (UIUtils::IsVietnam() && product) {
        PriceText->SetText(Format("{0}", product->price));
        CurrencyCodeText->SetText(Dong);
    }
}

void MonthCardRmbShopItem::Update() {
    if (IntervalPassed(TimeUpdateInterval)) {
        TimeTriggerAction();
    }
}

void MonthCardRmbShopItem::TimeTriggerAction() {
    // The time left is worked out anew from the end time on each tick, so a late or skipped tick
    // adds no drift. At 0 or below the marks of a running card are hidden.
    const int left = _endTime - UIUtils::ClientTime();
    EnjoyingSymbol->SetActive(left > 0);
    EnjoyingTimeParent->SetActive(left > 0);
    if (left > 0) {
        EnjoyingTimeText->SetText(UIUtils::ToTimespanFormatStr(left, ShowSec));
    }
}

// The event carries no argument, so a listener learns that some offer ended but not which one.
Event<>& TimeLimitedRmbShopItem::OnOneItemExpired() { return AppState<ExpiredOffers>().event; }

void TimeLimitedRmbShopItem::SetData(const RmbShopDisplayRow& data) {
    CacheItem = data.offer;
    // A row without an offer, or an offer whose pack is not in the table, stops the timing and
    // leaves the cell's texts as they were.
    _config =
        CacheItem ? TabtoyLoaderExtension::ToRmbShopDefine.Find(CacheItem->shopItemId) : nullptr;
    if (!_config) {
        timing_ = false;
        return;
    }
    const Ref<RmbShopType1LabelDefine> label =
        TabtoyLoaderExtension::ToRmbShopType1Label(_config->type1LabelId);
    // The offer's stamp is its start and the label gives its length: 1,000,000 with 3600 ends at
    // 1,003,600. Without a label the length is 0 and the offer ends at its stamp.
    _endTimestampInSec =
        static_cast<int>(CacheItem->timeStampInSec) + (label ? label->refreshTimeSec : 0);
    StartTiming();
    NameText->SetText(LanguageManager::ToLanguage(_config->nameId));
    SetIcon(*Icon, _config->icon);
    VipText->SetText(VipLine(_config->vipExp));
    BuyMoneyText->SetText(PriceText(_config->id));
    ItemListView->UpdateList(ParseExcelStringTool::ParseItemStrToListParas(_config->goods));
    EditionPrice(*BuyMoneyText, _config->id);
}

void TimeLimitedRmbShopItem::SetScrollRect(const Handle<Node>& scrollView) {
    // The dragger is an optional field, so a cell may come without one.
    if (ParentScrollDragger) {
        ParentScrollDragger->scroll = scrollView;
    }
}

void TimeLimitedRmbShopItem::Update() {
    if (IntervalPassed(TimeUpdateInterval)) {
        TimeTriggerAction();
    }
}

void TimeLimitedRmbShopItem::TimeTriggerAction() {
    const int left = _endTimestampInSec - UIUtils::ClientTime();
    if (left > 0) {
        TimeText->SetText(UIUtils::ToTimespanFormatStr(left, ShowSec));
        return;
    }
    TimeText->SetText("");
    // Timing stops before the event goes out, so one expiry is announced once. The order matters
    // too: a listener may refill this cell, and clearing the flag afterwards would stop the new
    // count-down.
    timing_ = false;
    OnOneItemExpired().Invoke();
}

void RmbShopIconItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    if (!data.Is<ParseExcelStringTool::Paras>()) {
        return;
    }
    const auto goods = data.As<ParseExcelStringTool::Paras>();
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(goods.key);
    // An item missing from the table is logged and the cell is left as it was, neither switched on
    // nor refilled.
    if (!item) {
        Log::Error("金币商城: goods {0} 找不到配置！", goods.key);
        return;
    }
    SetActive(true);
    NameText->SetText(LanguageManager::ToLanguage(item->nameId));
    NumText->SetText(Format("x{0}", goods.val));
    ItemShowView->SetConfigId(goods.key, static_cast<int>(goods.val), true);
}

bool MonthCardRmbShopItem::CanBuy() const {
    // The times are whole seconds, so this is the exact opposite of the test that shows the card
    // as running: with 1 second left buying is refused, with 0 it is allowed.
    if (_endTime - UIUtils::ClientTime() < 1) {
        return true;
    }
    UIUtils::SimpleTips(Localized(Texts::ShopCardRunning), 0.6F, 1.2F);
    return false;
}

}  // namespace r47
