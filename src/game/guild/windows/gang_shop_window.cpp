/*
 * Offers the goods that the guild's fund can buy and lists past purchases below one window.
 * ShowData takes a purchase record from the caller and fills the list from it, while the goods
 * come from the config table. A good asks for confirmation, buys through GangManager and, on
 * success, calls back into the window. The window then fetches a new record and refills the list
 * alone, leaving the goods as they are.
 */
#include "game/guild/windows/gang_shop_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/faces/guild.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "texts/guild.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_effects.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"

namespace r47 {

R47_COMPONENT(GangShopGoodItem, Component,
              Fields(icon, typeTxt, icon_1, num_1, icon_2, num_2, costIcon, costTxt, buyBtn));
R47_COMPONENT(GangShopRecordItem, ListRow,
              Fields(duty, name, goodType, icon_1, num_1, icon_2, num_2));
R47_COMPONENT(GangShopRecordListView, RecyclingList);
R47_COMPONENT(GangShopWindow, WindowBase, Fields(goods, listView, noRecordObj), Methods(CloseBtn));

void UIUtils::OpenGangShopWindow(const Ref<wire::SC_GangBuyFundRecord>& record) {
    if (const auto window = UIManager::Instance().OpenWindow<GangShopWindow>()) {
        window->ShowData(record);
    }
}

// The record of the guild's purchases, as the server sent it, is the record.
R47_JUMP("OpenGangShopWindow", [](const JumpArgs& args) {
    UIUtils::OpenGangShopWindow(args.record.AsOr<Ref<wire::SC_GangBuyFundRecord>>());
});

namespace {

using namespace TabtoyLoaderExtension;

// An item without a row gives a null sprite, which callers pass on to the image.
Ref<Sprite> ItemIcon(int item) {
    const Ref<ItemDefine> row = ToItemDefine.Find(item);
    return row ? AC_UI::GetAssetFromUI<Sprite>(row->iconName) : nullptr;
}

// Shared by goods and record rows, so both show rewards alike. Pairs (7, 50) and (9, 20) give the
// icons of items 7 and 9 with +50 and +20. Without a define the list is empty and GetOr supplies
// the fallback.
void ShowRewards(const Ref<GangFundShopDefine>& define, const Handle<Image>& icon1,
                 const Handle<Label>& num1, const Handle<Image>& icon2, const Handle<Label>& num2) {
    const List<IntPair> rewards =
        define ? ParseExcelStringTool::GetIntVec2(define->give) : List<IntPair>();
    const IntPair first = rewards.GetOr(0);
    const IntPair second = rewards.GetOr(1);
    icon1->SetSprite(ItemIcon(first.x));
    num1->SetText(Format("+{0}", first.y));
    icon2->SetSprite(ItemIcon(second.x));
    num2->SetText(Format("+{0}", second.y));
}

// The grade's colour travels inside the returned string, which lets the question and the record
// label use it directly.
std::string TypeName(const Ref<GangFundShopDefine>& define) {
    return define ? ColorUtils::withColor(Localized(define->typeId), define->grade) : std::string();
}

}  // namespace

// A good.

void GangShopGoodItem::OnEnable() {
    Component::OnEnable();
    // Bound to WhileEnabled because OnEnable can run again for the same button.
    buyBtn->onClick.Add(WhileEnabled(), [this] { OnBuyGood(); });
}

// define is stored first because the four setters read it. A null define is allowed and blanks the
// slot, which InitGoods relies on.
void GangShopGoodItem::ShowData(const Ref<GangFundShopDefine>& shown, Action<> onBuySuccess) {
    define = shown;
    OnBuySuccess = std::move(onBuySuccess);
    SetIcon();
    SetName();
    SetRewards();
    SetCost();
}

void GangShopGoodItem::SetIcon() {
    icon->SetSprite(define ? AC_UI::GetAssetFromUI<Sprite>(define->icon) : nullptr);
}

void GangShopGoodItem::SetName() {
    typeTxt->SetText(define ? Localized(define->typeId) : std::string());
    // The gradient is optional; without it the name keeps the label's own colours.
    if (const Handle<UITextGradientEffect> gradient =
            typeTxt->node()->GetComponent<UITextGradientEffect>()) {
        gradient->bottomColor = ColorUtils::GetColorByQuality(define ? define->grade : 0);
    }
}

void GangShopGoodItem::SetRewards() { ShowRewards(define, icon_1, num_1, icon_2, num_2); }

// The cost is one pair split at the colon: 7:300 means 300 of item 7. A cost that gives no pair
// leaves costVec at its defaults, so the amount of an earlier good doesn't linger for the question
// in OnBuyGood.
void GangShopGoodItem::SetCost() {
    const Ref<IntPair> cost = define ? ParseExcelStringTool::ToVec2(define->cost, ':') : nullptr;
    costVec = cost ? *cost : IntPair{};
    costIcon->SetSprite(ItemIcon(costVec.x));
    costTxt->SetText(ToString(costVec.y));
}

void GangShopGoodItem::OnBuyGood() {
    // Slots beyond the table hold no good and have nothing to ask.
    if (!define) {
        return;
    }
    const Ref<ItemDefine> item = ToItemDefine.Find(costVec.x);
    UIUtils::MsgWindowAsk(Localized(Texts::GangShopAskBuy, item ? Localized(item->nameId) : "",
                                    costVec.y, TypeName(define)),
                          {this, [this] { Buy(); }}, {this, [] {}});
}

// buying_ is set before the wait, so a second confirmation during a purchase is dropped. It is
// cleared before the callback, so the good can be bought again even while the record is being
// fetched. A refused purchase skips the callback.
Task<> GangShopGoodItem::Buy() {
    const Ref<GangFundShopDefine> good = define;
    if (buying_ || !good) {
        co_return;
    }
    buying_ = true;
    const bool bought = co_await Manager<GangManager>().BuyGangFund(good->goodsId);
    buying_ = false;
    if (bought && OnBuySuccess) {
        OnBuySuccess();
    }
}

// The record.

void GangShopRecordItem::SetData(const Ref<wire::GangBuyFundRecord>& shown, int) {
    // Rows are reused, so this must also switch a previously hidden row back on. The setters below
    // read recordData without a check and therefore run only for a real entry.
    node()->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    recordData = shown;
    SetDuty();
    SetName();
    SetRewards();
}

void GangShopRecordItem::SetDuty() { duty->SetSprite(UIUtils::GetSpByGangDuty(recordData->duty)); }

void GangShopRecordItem::SetName() {
    // The name is a player's own text, so it is shown as typed and not read as mark-up.
    name->SetRichText(false);
    name->SetText(recordData->name);
}

void GangShopRecordItem::SetRewards() {
    // The entry carries just the goodsId; name and rewards come from the present table. An id
    // without a row gives an empty type name.
    const Ref<GangFundShopDefine> good = ToGangFundShopDefine.Find(recordData->goodsId);
    goodType->SetText(TypeName(good));
    ShowRewards(good, icon_1, num_1, icon_2, num_2);
}

void GangShopRecordListView::ShowData(List<Ref<wire::GangBuyFundRecord>> shown) {
    // Stored before SetCount, since binding a row reads records by index.
    records = std::move(shown);
    SetCount(records.Count(), true);
}

void GangShopRecordListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangShopRecordItem> item =
            row->node()->GetComponentInChildren<GangShopRecordItem>()) {
        item->SetData(records.GetOr(index), index);
    }
}

// The window.

void GangShopWindow::ShowData(const Ref<wire::SC_GangBuyFundRecord>& recordData) {
    InitListView(recordData);
    InitGoods();
}

// A null record is treated like an empty one: the marker shows and the list gets no entries.
void GangShopWindow::InitListView(const Ref<wire::SC_GangBuyFundRecord>& recordData) {
    noRecordObj->SetActive(!recordData || recordData->info.IsEmpty());
    listView->ShowData(recordData ? recordData->info : List<Ref<wire::GangBuyFundRecord>>());
}

void GangShopWindow::InitGoods() {
    const List<Ref<GangFundShopDefine>>& rows = TabtoyLoader::Config().GangFundShop;
    // The window has a fixed set of slots. With 6 slots and 4 table rows, slots 0 to 3 show goods
    // and the last two are hidden and given null. Table rows beyond the slots aren't shown.
    for (int i = 0; i < goods.Count(); ++i) {
        goods[i]->node()->SetActive(i < rows.Count());
        goods[i]->ShowData(rows.GetOr(i), {this, [this] { BuyGoods(); }});
    }
}

// Runs after a successful purchase. If no record comes back, the list keeps its former entries.
Task<> GangShopWindow::BuyGoods() {
    if (const Ref<wire::SC_GangBuyFundRecord> record =
            co_await Manager<GangManager>().GetShoppingRecord()) {
        InitListView(record);
    }
}

}  // namespace r47
