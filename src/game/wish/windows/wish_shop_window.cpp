/*
 * Draws the goods of the wish shop and sells them, and lists the player's past wins. A panel
 * enters through WishShopWindow::ShowData, which matches each entry to its table row and hands the
 * row and the purchases left to a cell; the cell then checks, asks and sends the purchase itself.
 * The window redraws from the wish manager when that announces a shop change, so a cell may be
 * given a new row while it is in use. The record window reads its list from the same manager and
 * passes it to a recycling list that sorts and draws it.
 */
#include "game/wish/windows/wish_shop_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/faces/heroes.h"
#include "texts/items.h"
#include "texts/wish.h"
#include "ui/effects/ui_effects.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(WishShopItem, Component,
              Fields(itemIcon, tool, itemName, costIcon, costNum, soldOutObj, buyBtn),
              Methods(OnBuy));
R47_COMPONENT(WishShopWindow, WindowBase, Fields(itemGrid, icon, num));
R47_COMPONENT(WishRecordListItem, UIHeightFitterListItem);
R47_COMPONENT(WishRecordListView, RecyclingList);
R47_COMPONENT(WishRecordWindow, WindowBase, Fields(listView, noObjTip));

namespace {

using TabtoyLoaderExtension::ToItemDefine;

constexpr int HeroGoods = 1;
constexpr float PopTime = 0.3F;
constexpr float PopStep = 0.1F;

std::optional<IntPair> PriceOf(const std::string& consume) {
    // In the pair, x is the item paid with and y is how many; text that yields no pair gives none.
    if (const Ref<IntPair> pair = ParseExcelStringTool::ToVec2(consume)) {
        return *pair;
    }
    return std::nullopt;
}

}  // namespace

// --- a good -----------------------------------------------------------------------------------

void WishShopItem::OnDisable() { UIUtils::ResumeItemTips(); }

void WishShopItem::ShowData(const Ref<WishPoolShopDefine>& row, int left) {
    define = row;
    num = left;
    const bool hero = row->type == HeroGoods;
    tool->SetActive(hero);
    itemIcon->SetActive(!hero);
    std::string name;
    if (hero) {
        if (const Ref<HeroDefine> heroRow = TabtoyLoaderExtension::ToHeroDefine.Find(row->itemId)) {
            tool->SetModel(heroRow->model, 1, false, false);
            name =
                ColorUtils::withColor(LanguageManager::ToLanguage(heroRow->nameId), heroRow->grade);
        }
    } else if (const Ref<ItemDefine> item = ToItemDefine.Find(row->itemId)) {
        itemIcon->SetSprite(UIUtils::GetItemIconByConfigID(item->id));
        name = ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade);
    }
    ItemNameStr = name;
    itemName->SetText(name);
    if (const std::optional<IntPair> price = PriceOf(row->consume)) {
        costIcon->SetSprite(UIUtils::GetItemIconByConfigID(price->x));
        costNum->SetText(UIUtils::GetItemNumNeedString(price->y, price->x, true));
    }
    const bool soldOut = left < 1;
    soldOutObj->SetActive(soldOut);
    buyBtn->SetStatus(soldOut, soldOut);
}

std::string WishShopItem::AskStr(IntPair cost) const {
    const Ref<ItemDefine> currency = ToItemDefine.Find(cost.x);
    const std::string currencyName =
        currency
            ? ColorUtils::withColor(LanguageManager::ToLanguage(currency->nameId), currency->grade)
            : ToString(cost.x);
    // With a cost of item 7 and count 20 the price part is the coloured name of item 7 followed by
    // "x20 "; an item no table knows appears as its bare id, 7.
    return Localized(Texts::WishShopAsk, Format("{0} x{1} ", currencyName, cost.y), ItemNameStr);
}

Task<> WishShopItem::Buy() {
    if (!define || num < 1) {
        co_return;
    }
    const std::optional<IntPair> price = PriceOf(define->consume);
    // Checked against what the client holds, so a shortage is told before the question and nothing
    // is sent.
    if (price && UIUtils::GetItemNumByConfigId(price->x) < price->y) {
        UIUtils::SimpleTips(Localized(Texts::NothingToUse), 0.6F, 1.2F);
        co_return;
    }
    if (!co_await UIUtils::MsgWindowAskAwait(AskStr(price.value_or(IntPair{})))) {
        co_return;
    }
    // The row is held in a local because a shop change while the request is out can give this cell
    // another one, and the hero window must show the hero that was bought.
    const Ref<WishPoolShopDefine> bought = define;
    // Tips are held back from the request until the hero window has been opened, then resumed
    // below. OnDisable resumes them too, for a cell that goes away while its purchase is still
    // out.
    UIUtils::PauseItemTips(false);
    const bool done = co_await WishManager::BuyItem(bought->id, 1);
    if (done && bought->type == HeroGoods) {
        UIUtils::OpenHeroGainWindow(bought->itemId, nullptr, false);
    }
    UIUtils::ResumeItemTips();
}

// --- the shop ---------------------------------------------------------------------------------

void WishShopWindow::DoEnable() {
    showTween = true;
    if (const Handle<WishManager> wishes = FindManager<WishManager>()) {
        Listen(wishes->OnWishShopChange, &WishShopWindow::UpdateShop);
    }
}

void WishShopWindow::UpdateShop() {
    if (const Handle<WishManager> wishes = FindManager<WishManager>(); wishes && wishes->wishShop) {
        ShowData(wishes->wishShop);
    }
}

void WishShopWindow::ShowData(const Ref<wire::SC_WishPoolShop>& shop) {
    shopData = shop;
    // Null entries are dropped before the grid is counted, so that cell i and entries[i] stay the
    // same good.
    const List<Ref<wire::WishPoolShop>> entries =
        shop->shop.Where([](const Ref<wire::WishPoolShop>& entry) { return entry != nullptr; });
    itemGrid->SetCount(entries.Count());
    itemlists.Clear();
    Ref<WishPoolShopDefine> first;
    for (int i = 0; i < itemGrid->ItemUsed.Count(); ++i) {
        const Handle<Node>& cell = itemGrid->ItemUsed[i];
        const Handle<WishShopItem> item = cell->GetComponent<WishShopItem>();
        // A good that no table knows cannot be drawn, nor bought.
        const Ref<WishPoolShopDefine> row = TabtoyLoaderExtension::ToWishPoolShopDefine.FromServer(
            "a wish shop good", entries[i]->id);
        if (!item || !row) {
            cell->SetActive(false);
            continue;
        }
        // Only the entry in the first place can set the currency; if its row is unknown the loop
        // has already moved on and first stays null.
        if (i == 0) {
            first = row;
        }
        item->ShowData(row, entries[i]->time);
        // The first draw after enabling starts the cells at scale 0 for PopIn; a later redraw
        // shows them at full size at once.
        cell->SetLocalScale(showTween ? 0 : 1);
        itemlists.Add(item);
    }
    // The currency is the price item of the first good; a shop without one shows none.
    const std::optional<IntPair> currency = first ? PriceOf(first->consume) : std::nullopt;
    icon->SetActive(currency.has_value());
    num->SetActive(currency.has_value());
    if (currency) {
        icon->SetSprite(UIUtils::GetItemIconByConfigID(currency->x));
        num->SetText(Format("x{0}", UIUtils::GetItemNumByConfigId(currency->x)));
    }
    if (std::exchange(showTween, false)) {
        PopIn(itemlists);
    }
}

Task<> WishShopWindow::PopIn(List<Handle<WishShopItem>> cells) {
    // The pause grows with the index: 0.1 s after cell 1, 0.2 s after cell 2, and none after cell
    // 0. Cells therefore start at about 0, 0, 0.1, 0.3 and 0.6 s.
    for (int i = 0; i < cells.Count(); ++i) {
        if (cells[i]) {
            Tweens::Scale(cells[i]->node(), 1, PopTime)->SetEase(Ease::OutBack);
        }
        if (i > 0) {
            co_await Wait::Seconds(static_cast<float>(i) * PopStep, this);
        }
    }
}

// --- the record -------------------------------------------------------------------------------

void WishRecordListItem::SetData(const WishRecord& record, int row) {
    data = record;
    index = row;
    InitData();
}

void WishRecordListItem::InitData() {
    UIHeightFitterListItem::InitData();
    if (!data) {
        return;
    }
    content->SetText(data->GetDesc());
    AnalysisContent();
}

void WishRecordListView::ShowData(const List<WishRecord>& records) {
    // Sorted before SetCount, because SetItemData looks rows up in datas by index. Times 10, 30
    // and 20 are listed as 30, 20, 10.
    datas = records;
    datas.Sort([](const WishRecord& a, const WishRecord& b) { return a.time > b.time; });
    SetCount(datas.Count(), true);
}

void WishRecordListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<WishRecordListItem> item =
            row->node()->GetComponentInChildren<WishRecordListItem>();
        item && index < datas.Count()) {
        item->SetData(datas[index], index);
    }
}

void WishRecordWindow::ShowData() {
    WishManager& wishes = Manager<WishManager>();
    // Called before the records are read; if the manager still has none, an empty list is shown
    // with the tip.
    wishes.GetRecords();
    const List<WishRecord> records = wishes.records ? wishes.records->records : List<WishRecord>();
    listView->ShowData(records);
    noObjTip->SetActive(records.IsEmpty());
}

}  // namespace r47
