/*
 * Shows the item market: toggles choose a market, and its slots fill one of two lists. Selecting a
 * toggle leads through SetSelectedMarketType to ShowView, which has ReFreshListViewData build the
 * rows and RefreshListView hand them to the list. When the manager has no data for the market,
 * both pages are hidden instead. Events from the managers bring changes in while the window is
 * open, and Update keeps the countdown. The rows in _listViewData are shared: the cells draw them,
 * a change of state is written into them, and the refresh button checks their locks when tapped.
 */
#include "game/shop/windows/item_market_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/item_market_items.h"
#include "texts/main_city.h"
#include "texts/shop.h"
#include "ui/effects/ui_effects.h"
#include "ui/lists/list_view.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ItemMarketWindow, WindowBase,
              Fields(ListView1, ListView2, Slide1, Slide2, LastRefreshCountTxt, TimeCountDownText,
                     Page1, Page2, UperRightIcons, RefreshButton, LeftToggles),
              Methods(OnClose, OnRefreshButton));

using namespace TabtoyLoaderExtension;

namespace {

constexpr int FirstPage = 1;
constexpr int NotOpen = -2;
constexpr const char* IconBackground = "TY157_JGG_ZiyuanBG01";
constexpr float SlideDistance = 20;
constexpr float SlideSeconds = 0.3F;

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), 0.6F, 1.2F); }

ItemMarketManager& Markets() { return Manager<ItemMarketManager>(); }

// The flat bonus of the buff that the market's row names, 0 without one.
int RefreshBonus(const MarketDefine& market) {
    const Ref<AdditiveDefine> additive = ToAdditiveDefine.Find(market.refreshBuffId);
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    return additive && buffs ? buffs->GetBuffPairByType(additive->type).Value : 0;
}

}  // namespace

std::string MarketToggleListData::Name() {
    return MarketDefine ? LanguageManager::ToLanguage(MarketDefine->desId) : "";
}

// The way from a toggle to the page: OpenMarket only selects a toggle, and the market is drawn
// from here. The answer is true even when the window or the row is missing and nothing was
// switched.
bool MarketToggleListData::Selected() {
    if (MarketWindow && MarketDefine) {
        MarketWindow->SetSelectedMarketType(static_cast<wire::MarketType>(MarketDefine->id));
    }
    return true;
}

void ItemMarketWindow::DoEnable() {
    WindowBase::DoEnable();
    Listen(Markets().OnOneMarketDataGet, &ItemMarketWindow::OnOneMarketDataGet);
    Listen(Markets().OnOneGoodsDataChange, &ItemMarketWindow::OnOneGoodsDataChange);
    Listen(Manager<ItemManager>().OnItemChangeAction, &ItemMarketWindow::OnItemChange);
    // The player manager may be absent; then only changes of items reach OnItemChange.
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->OnPlayerOrSourceChange, &ItemMarketWindow::OnItemChange);
    }
}

void ItemMarketWindow::OnStart() { ReFresh(); }

// Without a list, the markets are the rows whose showInBuilding is 1. The market to open must be
// among them or an error is thrown, which is also what an empty list leads to. The toggles are
// shown first because SelectMatch searches them.
void ItemMarketWindow::OpenMarket(wire::MarketType mt, std::optional<List<int>> marketTypeList) {
    List<int> markets;
    if (marketTypeList) {
        markets = *marketTypeList;
    } else {
        for (const Ref<MarketDefine>& row : TabtoyLoader::Config().Market) {
            if (row->showInBuilding == 1) {
                markets.Add(row->id);
            }
        }
    }
    if (!markets.Contains(static_cast<int>(mt))) {
        throw Error(Localized(Texts::MarketTypeNotListed));
    }
    ShowLeftToggles(markets);
    LeftToggles->SelectMatch({this, [mt](const Ref<IToggleListData>& data) {
                                  const auto toggle = data.As<MarketToggleListData>();
                                  return toggle && toggle->MarketDefine &&
                                         toggle->MarketDefine->id == static_cast<int>(mt);
                              }});
}

void ItemMarketWindow::DynamicCall(const List<std::string>& param) {
    if (param.IsEmpty()) {
        Log::Error("商店打开失败,原因是参数没有设置");
        FinishWindow();
        return;
    }
    List<int> markets;
    for (const std::string& text : param) {
        if (const std::optional<int> type = TryParseInt(text)) {
            markets.Add(*type);
        } else {
            Log::Warning("A market to open is not a number: {0}", text);
        }
    }
    if (markets.IsEmpty()) {
        FinishWindow();
        return;
    }
    // The first number that could be read is opened, and the others become its neighbours: "x",
    // "3", "5" logs a warning for "x", lists 3 and 5 and opens 3.
    OpenMarket(static_cast<wire::MarketType>(markets[0]), markets);
}

void ItemMarketWindow::ShowLeftToggles(const List<int>& markets) {
    List<Ref<IToggleListData>> toggles;
    for (const int type : markets) {
        if (const Ref<MarketDefine> define = ToMarketDefine(type)) {
            toggles.Add(New<MarketToggleListData>(this, define));
        }
    }
    LeftToggles->Show(toggles);
}

// The type is stored before drawing because IsFirstPage and RefreshListView read
// _selectedMarketType, not the argument given to ShowView.
void ItemMarketWindow::SetSelectedMarketType(wire::MarketType mt) {
    _selectedMarketType = mt;
    ShowView(mt);
}

void ItemMarketWindow::ReFresh() { SetSelectedMarketType(_selectedMarketType); }

bool ItemMarketWindow::IsFirstPage() const {
    const Ref<MarketDefine> market = ToMarketDefine.Find(static_cast<int>(_selectedMarketType));
    return market && market->type == FirstPage;
}

void ItemMarketWindow::ShowUpperRightIcons(const MarketDefine& market) {
    for (const Handle<ItemShowView>& cell : UperRightIcons) {
        cell->SetActive(false);
    }
    if (IsBlank(market.icons)) {
        return;
    }
    const List<std::string> ids = Split(market.icons, ',');
    // An id keeps the cell of its own place, so a bad one leaves a gap: "12,x,14" fills the first
    // and third cells and the second stays hidden. Ids beyond the last cell are dropped.
    for (int k = 0; k < ids.Count() && k < UperRightIcons.Count(); ++k) {
        const std::optional<int> id = TryParseInt(Trim(ids[k]));
        if (!id) {
            continue;
        }
        const Handle<ItemShowView>& cell = UperRightIcons[k];
        cell->SetActive(true);
        const int held = UIUtils::GetItemNumByConfigId(*id);
        cell->SetConfigId(*id, held, true);
        if (held == 0 && cell->GetItemNumText()) {
            cell->GetItemNumText()->SetText("0");
        }
        if (const Handle<Image> background = cell->GetNomalItemImageViewBG()) {
            background->SetSprite(AC_UI::Container()->GetAsset<Sprite>(IconBackground));
        }
    }
}

void ItemMarketWindow::ShowView(wire::MarketType mt) {
    const Ref<MarketDefine> market = ToMarketDefine(static_cast<int>(mt));
    if (!market) {
        HiddAllPage();
        return;
    }
    ShowUpperRightIcons(*market);
    // These states only tell the player something; none of them leaves the method, and the list is
    // still tried below.
    switch (Markets().GetMarketStateByType(mt)) {
    case ItemMarketManager::MarketState::DataErr:
        Log::Warning("data 商店数据出错");
        Tip(Localized(Texts::MarketDataError));
        break;
    case ItemMarketManager::MarketState::Lock:
        Log::Info("{0}", LogText(Texts::MarketLocked));
        Tip(LanguageManager::ToLanguage(market->unLockDesId));
        break;
    default:
        break;
    }
    Log::Info("show itemMaket");
    // Without data _listViewData still holds the rows of an earlier market, so the method has to
    // leave before RefreshListView would draw them.
    if (!ReFreshListViewData(mt)) {
        Log::Info("Data out of date,now requesting new date.");
        HiddAllPage();
        return;
    }
    if (market->type == FirstPage) {
        ShowPage1();
    } else {
        ShowPage2Or3();
    }
    RefreshListView();
}

// The price is read as a pair, x being the item paid with and y how many of it. One that cannot be
// read gives an empty MarketPrice.
MarketPrice ItemMarketWindow::GetNumOfGoods(const MarketGoodsDefine& goods) {
    const Ref<IntPair> price = ParseExcelStringTool::ToVec2(goods.price);
    if (!price) {
        return {};
    }
    return {.icon = Manager<ItemManager>().GetSpriteByConfigID(price->x),
            .price = price->y,
            .itemId = price->x};
}

bool ItemMarketWindow::ReFreshListViewData(wire::MarketType mt) {
    const Ref<wire::MarketData> data = Markets().GetMarketDataOrRefresh(mt);
    if (!data) {
        return false;
    }
    List<Ref<ItemMarketPage1ListViewData>> open;
    List<Ref<ItemMarketPage1ListViewData>> closed;
    for (const Ref<wire::GoodsData>& slot : data->goodsData) {
        const Ref<MarketGoodsDefine>* goods = Markets().MarketGoodsDefines.Find(slot->index);
        if (!goods) {
            // A slot that no row describes cannot be drawn.
            Log::Error("{0}", slot->index);
            continue;
        }
        const MarketPrice price = GetNumOfGoods(**goods);
        // Rows are made anew at each call, so what was noted on the old ones, such as
        // IsWaitingLock, does not carry over. The slot itself is shared with the market's data,
        // not copied.
        const auto row = New<ItemMarketPage1ListViewData>();
        row->GoodsDefine = *goods;
        row->GoodsData = slot;
        row->MarketType = mt;
        row->CoinIcon = price.icon;
        row->CoinNum = price.price;
        row->CoinItemId = price.itemId;
        row->ItemShowControler = ItemShowControler::Make()->SetConfigID(
            (*goods)->id, UIUtils::GetItemNumByConfigId((*goods)->id));
        (slot->goodsNum == NotOpen ? closed : open).Add(row);
    }
    // Slots not yet open go to the end, and both groups keep the order of the data: counts of 3,
    // -2, 0, -1 come out as 3, 0, -1, -2.
    open.AddRange(closed);
    _listViewData = open;
    if (const Ref<MarketDefine> market = ToMarketDefine.Find(static_cast<int>(mt))) {
        ShowRefreshButton(*data, *market);
    }
    // A negative refreshTime means no countdown. Update then returns early and leaves the text set
    // here in place; otherwise the text is left to Update.
    _isNeedTimeCountDown = data->refreshTime >= 0;
    if (!_isNeedTimeCountDown) {
        TimeCountDownText->SetText(Localized(Texts::MarketNoAutoRefresh));
    }
    return true;
}

void ItemMarketWindow::ShowRefreshButton(const wire::MarketData& marketData,
                                         const MarketDefine& market) {
    if (market.type != FirstPage) {
        return;
    }
    const int total = market.refresh + RefreshBonus(market);
    // handTime is the number of refreshes left, so next is the number of the coming one. With a
    // total of 5 and 3 left, next is 5 - 3 + 1 = 3, and the label below gets 5 - 3 + 1 = 3 of 5.
    // With none left, next is 6, beyond the total, and no price is looked up.
    const int next = total - marketData.handTime + 1;
    const auto type = static_cast<wire::MarketType>(market.id);
    const Ref<MarketRefreshDefine> price =
        next > total
            ? nullptr
            : TabtoyLoader::Config().MarketRefresh.Find([&](const Ref<MarketRefreshDefine>& row) {
                  return row->marketType == market.id && row->time == next;
              });
    const Ref<IntPair> cost = price ? ParseExcelStringTool::ToVec2(price->consume) : nullptr;
    if (!cost) {
        // No refresh left, or none that the tables price.
        refreshAction_ = {this, [] { Tip(Localized(Texts::MarketNoRefreshLeft)); }};
    } else {
        const Ref<ItemDefine> costItem = ToItemDefine.Find(cost->x);
        const std::string costName = costItem ? LanguageManager::ToLanguage(costItem->nameId) : "";
        const int held = UIUtils::GetItemNumByConfigId(cost->x);
        // The amount as the table writes it, used only in the question, while the comparison uses
        // cost->y. It is the part after the colon, so consume has to contain one.
        const std::string needed = Split(price->consume, ':')[1];
        refreshAction_ = {
            this, [this, type, held, need = cost->y, needed, costName] {
                // Read at the tap, so locks changed since the button was set up count, whereas
                // held and need keep the values captured here. A sold-out slot does not count as
                // locked: one such row is enough to let the refresh go on.
                const bool allLocked =
                    _listViewData.All([](const Ref<ItemMarketPage1ListViewData>& row) {
                        return row->GoodsData->lock == 1 && row->GoodsData->goodsNum != 0;
                    });
                if (allLocked) {
                    Tip(Localized(Texts::MarketAllLocked));
                } else if (held >= need) {
                    UIUtils::MsgWindowAsk(Localized(Texts::MarketAskRefresh, needed, costName),
                                          {this, [type] { Markets().GoldRequestData(type); }});
                } else {
                    Tip(Localized(Texts::HealNotEnoughGold, costName));
                }
            }};
    }
    LastRefreshCountTxt->SetText(Localized(Texts::MarketRefreshesLeft, total - next + 1, total));
}

// The action is empty until ShowRefreshButton has run for a market of the first page.
void ItemMarketWindow::OnRefreshButton() {
    if (refreshAction_) {
        refreshAction_();
    }
}

// Sends the request at once, without the question or the lock and coin tests that refreshAction_
// makes.
void ItemMarketWindow::OnRefresClicked() { Markets().GoldRequestData(_selectedMarketType); }

void ItemMarketWindow::ShowPage1() {
    Page1->SetActive(true);
    Page2->SetActive(false);
}

void ItemMarketWindow::ShowPage2Or3() {
    Page1->SetActive(false);
    Page2->SetActive(true);
}

void ItemMarketWindow::HiddAllPage() {
    Page1->SetActive(false);
    Page2->SetActive(false);
}

void ItemMarketWindow::RefreshListView() {
    const bool first = IsFirstPage();
    const Handle<ListView> list = first ? ListView1 : ListView2;
    // The numbers must be set before the cells are compared, since GetCompareNum subtracts them.
    for (int i = 0; i < _listViewData.Count(); ++i) {
        _listViewData[i]->index = i;
    }
    // Cleared before UpdateList, not after, because the cells add themselves in SetData; clearing
    // later would lose the ones just drawn.
    inshowItems.Clear();
    list->UpdateList(_listViewData);
    // Redrawing the same market, after a purchase or a lock for example, stops here and so keeps
    // the scroll position and skips the slide.
    if (static_cast<int>(_selectedMarketType) == _oldRefreshType) {
        return;
    }
    _oldRefreshType = static_cast<int>(_selectedMarketType);
    list->SetScrollPercent(0);
    const Handle<Node> slide = first ? Slide1 : Slide2;
    // A second slide must not start during the first: rest would be read halfway, and the page
    // would settle there. From a resting height of 0 the page starts at -20 and takes 0.3 seconds
    // to return.
    if (_isRightAnimationShowing || !slide) {
        return;
    }
    _isRightAnimationShowing = true;
    const Vector3 rest = slide->LocalPosition();
    slide->SetLocalPosition(rest - Vector3(0, SlideDistance, 0));
    Tweens::LocalMove(slide, rest, SlideSeconds)->OnComplete({this, [this] {
                                                                  _isRightAnimationShowing = false;
                                                              }});
}

void ItemMarketWindow::Update() {
    if (!_isNeedTimeCountDown || !IsFirstPage()) {
        return;
    }
    const int left = Markets().GetCountDownInt(_selectedMarketType);
    // The text is written only when the number has changed, not on each update. A negative number
    // means the time is up and reads as refreshing.
    if (left == _oldTime) {
        return;
    }
    _oldTime = left;
    TimeCountDownText->SetText(left < 0 ? Localized(Texts::MarketRefreshing)
                                        : UIUtils::ToTimespanFormatStrInShort(left, false));
}

void ItemMarketWindow::OnOneGoodsDataChange(Ref<wire::GoodsData> goods, wire::MarketType mt,
                                            ItemMarketManager::OneGoodsChangeType changeType) {
    if (mt != _selectedMarketType) {
        return;
    }
    if (changeType != ItemMarketManager::OneGoodsChangeType::ChageState) {
        ReFresh();
        return;
    }
    // A mere change of state is written into the existing rows, which keeps their order and leaves
    // the prices alone. Clearing IsWaitingLock lets OnLockClicked accept taps on the slot again.
    // The redraw must follow, since the cells read the slot in SetData. Other kinds of change
    // rebuild the rows above.
    for (const Ref<ItemMarketPage1ListViewData>& row : _listViewData) {
        if (ItemMarketManager::IsSameGoods(*row->GoodsData, *goods)) {
            row->GoodsData = goods;
            row->IsWaitingLock = false;
        }
    }
    RefreshListView();
}

Handle<ItemMarketListViewItem> ItemMarketWindow::GetEquipItem() const {
    Handle<ItemMarketListViewItem> best;
    for (const Handle<ItemMarketListViewItem>& cell : inshowItems) {
        // Only cells entered since the last RefreshListView are candidates, and those without data
        // are passed over. The strict comparison keeps the earlier of two equals, and with no
        // candidate the handle returned is empty.
        if (cell && cell->MarketData() &&
            (!best || cell->GetCompareNum() > best->GetCompareNum())) {
            best = cell;
        }
    }
    return best;
}

}  // namespace r47
