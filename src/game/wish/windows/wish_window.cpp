/*
 * Shows the wishing pool and carries a wish from the click to the prize window. A panel from the
 * wish manager goes into WishWindow::ShowData, which stores it with its table row and redraws the
 * parts; later panels arrive the same way through the manager's change event. WishOnce and WishTen
 * first settle the cost with the player, then send the roll, keep the record and show the prizes,
 * whose window can start the next wish. The prizes pop in while a showTween flag is set, and the
 * draw that uses the flag clears it.
 */
#include "game/wish/windows/wish_window.h"

#include <cmath>
#include <numbers>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/faces/items.h"
#include "game/common/faces/wish.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "game/wish/windows/wish_shop_window.h"
#include "game/wish/wish_manager.h"
#include "texts/common.h"
#include "texts/items.h"
#include "texts/shop.h"
#include "texts/wish.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/activities.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(WishItem, Component, Fields(icon, frag, bg), Optional(nameText, numText, effectTrans),
              Methods(ShowDetail));
R47_COMPONENT(WishItemGroup, Component, Fields(itemGrid));
R47_COMPONENT(WishTimesAwardItem, MilestoneRewardRow);
using WishWindowData = WishWindow::TransformData;
R47_RECORD(WishWindowData,
           Fields(awardGrid, onceIcon, onceText, tenIcon, tenText, freeText, onceCostObj,
                  countTimeText, luckNum, left, right, descText, ball, ballMask, middleItem),
           Optional(doubleObjs, doubleActiveTime));
R47_COMPONENT(WishWindow, WindowBase, Fields(data),
              Methods(OnWishOnce, OnWishTen, ShowWishRecord, ShowWishPoolItems, OnShop));
R47_COMPONENT(WishPoolWindow, WindowBase, Fields(itemGrid));

namespace {

using TabtoyLoaderExtension::ToItemDefine;

// How every tip of the pool is shown.
void Tip(int textId) { UIUtils::SimpleTips(Localized(textId), 0.6F, 1.2F); }

// A cost's item and count; none for blank text or text without a pair.
std::optional<IntPair> CostOf(const std::string& cost) {
    if (const Ref<IntPair> pair = ParseExcelStringTool::ToVec2(cost)) {
        return *pair;
    }
    return std::nullopt;
}

std::string ColouredName(int itemId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    return item ? ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade)
                : ToString(itemId);
}

// An item no table knows counts as grade 0, which puts it behind the graded ones where
// WishPoolWindow sorts.
int GradeOf(int itemId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    return item ? item->grade : 0;
}

// The kinds whose icon is cut as a puzzle piece: hero souls and fragments.
constexpr int SoulKind = 4;
constexpr int FragmentKind = 18;

constexpr float PopTime = 0.3F;
constexpr float PopStep = 0.1F;
// Counted from the draw: the middle prize starts after 0.5 s and is full at 0.8 s, while the cells
// of a ring start 0.1 s apart.
constexpr float MiddlePopDelay = 0.5F;

}  // namespace

// --- a prize ----------------------------------------------------------------------------------

void WishItem::ShowData(int item, int count) {
    itemDefine = ToItemDefine.Find(item);
    num = count;
    const bool piece =
        itemDefine && (itemDefine->kind == SoulKind || itemDefine->kind == FragmentKind);
    frag->SetActive(piece);
    icon->SetActive(!piece);
    const Ref<Sprite> sprite = UIUtils::GetIconOrFragById(item);
    icon->SetSprite(sprite);
    frag->SetSprite(sprite);
    if (piece) {
        UISpecialEffectExtension::SetMultiplyTex(
            frag, AC_UI::GetAssetFromUI<Texture>("TY273_HeadJigsaw2"));
    }
    const int grade = itemDefine ? itemDefine->grade : 0;
    const std::string frame = std::string(BG_NAME) + ToString(grade);
    // A grade without a frame in the catalogue keeps the frame the cell already has.
    if (AC_UI::IsIn_AC_UI(frame)) {
        bg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(frame));
    }
    SetEffect(grade);
}

// A grade without an effect of its own borrows the one of FallbackEffectGrade. That name is not
// checked here, so SetEffect looks it up again before loading.
std::string WishItem::EffectNameFor(int grade) {
    const std::string name = std::string(EFFECT_NAME) + ToString(grade);
    return AC_UI::IsIn_AC_UI(name) ? name
                                   : std::string(EFFECT_NAME) + ToString(FallbackEffectGrade);
}

void WishItem::SetEffect(int grade) {
    if (!effectTrans) {
        return;
    }
    const std::string name = EffectNameFor(grade);
    if (effectObj && effectObj->name.find(name) != std::string::npos) {
        return;
    }
    if (effectObj) {
        // The node goes back to the pool before another is taken; the handle is cleared because
        // the next step may end without a new one.
        AC_UI::Container()->ReleaseToSceneObjectPool(effectObj);
        effectObj = nullptr;
    }
    if (!AC_UI::IsIn_AC_UI(name)) {
        return;
    }
    effectObj = AC_UI::GetAssetFromUI<Node>(name, effectTrans);
    if (effectObj) {
        effectObj->SetLocalPosition({});
        effectObj->SetLocalRotation({});
        effectObj->SetLocalScale(1);
    }
}

void WishItem::ShowDetail() {
    if (itemDefine) {
        UIUtils::OpenItemDetailWindow(itemDefine->id, false);
    }
}

// --- a ring -----------------------------------------------------------------------------------

Vector3 WishItemGroup::PlaceOf(int i) {
    // Angles run from the top: x is the sine and y the cosine, so 0 degrees gives (0, LENGTH) and
    // 90 gives (LENGTH, 0). The modulo brings index MAX_NUM back to the place of index 0.
    const float angle =
        static_cast<float>((i % MAX_NUM) * ANGLE + START_ANGLE) * std::numbers::pi_v<float> / 180;
    return {std::sin(angle) * LENGTH, std::cos(angle) * LENGTH, 0};
}

void WishItemGroup::ShowData(const List<std::string>& items) {
    itemGrid->SetCount(items.Count());
    itemlists.Clear();
    for (int i = 0; i < itemGrid->ItemUsed.Count(); ++i) {
        const Handle<Node>& cell = itemGrid->ItemUsed[i];
        const Handle<WishItem> item = cell->GetComponent<WishItem>();
        if (!item) {
            cell->SetActive(false);
            continue;
        }
        item->ShowData(TryParseInt(Trim(items[i])).value_or(0), 1);
        cell->SetLocalPosition(PlaceOf(i));
        cell->SetLocalScale(showTween ? 0 : 1);
        itemlists.Add(item);
    }
    if (std::exchange(showTween, false)) {
        PopIn(itemlists);
    }
}

void WishItemGroup::Text() {
    for (int i = 0; i < itemlists.Count(); ++i) {
        if (itemlists[i]) {
            itemlists[i]->node()->SetLocalPosition(PlaceOf(i));
        }
    }
}

Task<> WishItemGroup::PopIn(List<Handle<WishItem>> cells) {
    for (const Handle<WishItem>& cell : cells) {
        if (cell) {
            Tweens::Scale(cell->node(), 1, PopTime)->SetEase(Ease::OutBack);
        }
        // Cells start at 0, 0.1, 0.2 s and so on. The wait also follows a cell that is gone, so
        // the rest keep their beat.
        co_await Wait::Seconds(PopStep, this);
    }
}

// --- a reward for the count of wishes ---------------------------------------------------------

void WishTimesAwardItem::ShowData(const Ref<wire::WishPoolTotal>& data) {
    itemData = data;
    define = TabtoyLoaderExtension::ToWishPoolTotalDefine.Find(data->id);
    // A reward that the table lacks has no count to show and no items to list, so its cell is
    // hidden; ShowReward tests define for the same reason.
    if (!define) {
        Log::Warning("[Log Self] WishPoolTotalDefine is null, Id  is{0}", data->id);
        SetActive(false);
        return;
    }
    valueLbl->SetText(Localized(Texts::TimesCount, define->time));
    ShowState(data->state);
}

void WishTimesAwardItem::ShowReward(bool canGot) {
    if (!define) {
        return;
    }
    const List<IntPair> items = ParseExcelStringTool::GetIntVec2(define->item);
    UIUtils::OpenRewardView(items, {this, [this](List<IntPair> shown) { Recieve(shown); }}, canGot,
                            false);
}

Task<> WishTimesAwardItem::Recieve(List<IntPair> items) {
    if (!itemData) {
        co_return;
    }
    if (co_await WishManager::GetWishTimesAwawrd(itemData->id)) {
        UIUtils::SimpleItemTipsResList(items);
    } else {
        Tip(Texts::DailyRechargeRefused);
    }
}

// --- the window -------------------------------------------------------------------------------

void WishWindow::DoEnable() {
    showTween = true;
    if (const Handle<WishManager> wishes = FindManager<WishManager>()) {
        Listen(wishes->OnWishPanelChange, &WishWindow::UpdateWishPanel);
    }
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &WishWindow::UpdateCost);
    }
}

void WishWindow::DoDisable() { showTween = true; }

void WishWindow::DoReactive() {
    // Drawn again from the panel last shown, without a request; the free wish depends on the clock
    // and may have come due since.
    if (wishData) {
        ShowData(wishData);
    }
}

Task<> UIUtils::OpenWishWindow() { return WishWindow::Open(); }

R47_JUMP("OpenWishWindow", [](const JumpArgs&) { WishWindow::Open(); });

Task<> WishWindow::Open() {
    // The panel is fetched first, so without a reply no window opens. ShowData follows the opening
    // because enabling sets showTween, which the draw uses up.
    const Ref<wire::SC_WishPoolInfo> panel = co_await Manager<WishManager>().GetWishPanel();
    if (!panel) {
        co_return;
    }
    if (const Handle<WishWindow> window = UIManager::Instance().OpenWindow<WishWindow>()) {
        window->ShowData(panel);
    }
}

bool WishWindow::HasFree() const {
    // freeTime is a timestamp in milliseconds, and the wish is free from that moment on: with 5000
    // it is free when the clock reads 5000, not at 4999. Without a panel nothing is free.
    return wishData && UIUtils::ClientTimeMillisecond() >= wishData->freeTime;
}

void WishWindow::UpdateWishPanel() {
    const Handle<WishManager> wishes = FindManager<WishManager>();
    if (!wishes || !wishes->wishData) {
        Log::Warning("wish data is null!");
        return;
    }
    ShowData(wishes->wishData);
}

void WishWindow::UpdateCost() {
    SetOnceCost();
    SetTenCost();
}

void WishWindow::ShowData(const Ref<wire::SC_WishPoolInfo>& panel) {
    // The panel must not be null. It and the table row are stored before the Set methods run, as
    // those read the fields instead of taking arguments.
    wishData = panel;
    define = TabtoyLoaderExtension::ToWishPoolDefine.Find(currentType);
    SetDoubleState();
    SetAwardGrid();
    SetOnceCost();
    SetTenCost();
    SetFreeCountTime();
    SetShowItem();
    SetLuckNum();
    SetDescText();
    SetLuckProgress();
}

void WishWindow::SetDoubleState() {
    const bool doubled = UIUtils::WishDoubleActive();
    for (const Handle<Node>& mark : data.doubleObjs) {
        if (mark) {
            mark->SetActive(doubled);
        }
    }
    if (data.doubleActiveTime) {
        data.doubleActiveTime->SetText(UIUtils::GetWishActiveTimeString());
    }
}

void WishWindow::SetAwardGrid() {
    List<Ref<wire::WishPoolTotal>> totals = wishData->total.Where(
        [](const Ref<wire::WishPoolTotal>& total) { return total != nullptr; });
    const auto timeOf = [](const Ref<wire::WishPoolTotal>& total) {
        const Ref<WishPoolTotalDefine> row =
            TabtoyLoaderExtension::ToWishPoolTotalDefine.Find(total->id);
        // An unknown reward sorts as 0: counts of 50, unknown and 10 come out as unknown, 10, 50,
        // and the first cell then hides itself.
        return row ? row->time : 0;
    };
    totals.Sort([&](const auto& a, const auto& b) { return timeOf(a) < timeOf(b); });
    data.awardGrid->SetCount(totals.Count());
    for (int i = 0; i < data.awardGrid->ItemUsed.Count(); ++i) {
        const Handle<Node>& cell = data.awardGrid->ItemUsed[i];
        const Handle<WishTimesAwardItem> item = cell->GetComponent<WishTimesAwardItem>();
        if (!item) {
            cell->SetActive(false);
            continue;
        }
        item->ShowData(totals[i]);
    }
}

void WishWindow::SetOnceCost() {
    const bool free = HasFree();
    // Either the price or the free mark is visible. The price is still filled in below while
    // hidden; a cost that cannot be read leaves the old icon and text.
    data.onceCostObj->SetActive(!free);
    data.freeText->SetActive(free);
    const std::optional<IntPair> cost = define ? CostOf(define->one) : std::nullopt;
    if (!cost) {
        return;
    }
    data.onceIcon->SetSprite(UIUtils::GetItemIconByConfigID(cost->x));
    data.onceText->SetText(UIUtils::GetItemNumNeedString(cost->y, cost->x, true));
}

void WishWindow::SetTenCost() {
    const std::optional<IntPair> cost = define ? CostOf(define->ten) : std::nullopt;
    if (!cost) {
        return;
    }
    data.tenIcon->SetSprite(UIUtils::GetItemIconByConfigID(cost->x));
    data.tenText->SetText(UIUtils::GetItemNumNeedString(cost->y, cost->x, true));
}

void WishWindow::SetFreeCountTime() {
    const bool counting = !HasFree();
    data.countTimeText->SetActive(counting);
    // Fetched before the branch, so that a countdown left running by an earlier draw can be
    // stopped once the wish is free.
    const Handle<UITextTime> countdown =
        data.countTimeText->node()->GetOrAddComponent<UITextTime>();
    if (!counting) {
        countdown->Stop();
        return;
    }
    // The callback gets the milliseconds left: 90500 shows as 90 seconds, and anything below 0 as
    // 0.
    countdown->SetTimeWithTarMilliTimestamp(
        wishData->freeTime,
        {this, [this](std::int64_t left) {
             // A free time from a hostile server can lie ages away.
             const auto seconds = static_cast<int>(
                 std::clamp<std::int64_t>(left / 1000, 0, std::numeric_limits<int>::max()));
             data.countTimeText->SetText(
                 Localized(Texts::FreeDrawIn, UIUtils::ToTimespanFormatStrInShort(seconds, false)));
             // With 500 ms left the text already stands at 0 seconds, but the new panel is asked
             // for once less than 1 ms remains.
             if (left < 1) {
                 UpdatePanelWhenFree();
             }
         }});
}

Task<> WishWindow::UpdatePanelWhenFree() {
    // The new panel redraws the window as it comes.
    co_await Manager<WishManager>().GetWishPanel();
}

std::pair<List<std::string>, List<std::string>> WishWindow::SplitRings(
    const std::string& showItem) {
    // The first MAX_NUM entries go left and all others right, and a short ring is filled up with
    // the first entry. With MAX_NUM + 2 entries the right ring gets the last two and then MAX_NUM
    // - 2 copies of the first. An empty list fills both with blank text, which a ring draws as
    // item 0.
    const List<std::string> parts = Split(showItem, ',');
    List<std::string> left;
    List<std::string> right;
    for (int i = 0; i < parts.Count(); ++i) {
        (i < WishItemGroup::MAX_NUM ? left : right).Add(parts[i]);
    }
    const std::string first = parts.IsEmpty() ? std::string() : parts[0];
    while (left.Count() < WishItemGroup::MAX_NUM) {
        left.Add(first);
    }
    while (right.Count() < WishItemGroup::MAX_NUM) {
        right.Add(first);
    }
    return {left, right};
}

void WishWindow::SetShowItem() {
    // The row depends on the present luck. Without one the prizes stay as they were and ShowTween
    // is not reached, so the window's showTween stays set for a later draw.
    const Ref<WishPoolItemDefine> row =
        Manager<WishManager>().GetWishPoolItemDefine(wishData->luck);
    if (!row) {
        return;
    }
    const auto [left, right] = SplitRings(row->showItem);
    data.left->ShowData(left);
    data.right->ShowData(right);
    data.middleItem->ShowData(row->bigReward, 1);
    ShowTween();
}

void WishWindow::ShowTween() {
    const Handle<Node> middle = data.middleItem->node();
    if (!std::exchange(showTween, false)) {
        // A pop-in still running would go on changing the scale, so it is ended before full size
        // is set.
        Tweens::Kill(middle);
        middle->SetLocalScale(1);
        return;
    }
    middle->SetLocalScale(0);
    Tweens::Scale(middle, 1, PopTime)->SetDelay(MiddlePopDelay)->SetEase(Ease::OutBack);
}

void WishWindow::SetLuckNum() { data.luckNum->SetText(ToString(wishData->luck)); }

void WishWindow::SetDescText() {
    data.descText->SetText(Localized(Texts::WishCount, wishData->time));
}

// The largest luck in the table is the full gauge: with rows at 100, 300 and 500 a luck of 250
// gives 0.5, and 600 is held at 1.
float WishWindow::LuckRatio(int luck) {
    int max = 0;
    for (const Ref<WishPoolItemDefine>& row : TabtoyLoader::Config().WishPoolItem) {
        max = std::max(max, row->luck);
    }
    // A table without a positive threshold has no gauge to fill.
    if (max <= 0) {
        return 0;
    }
    return std::clamp(static_cast<float>(luck) / static_cast<float>(max), 0.0F, 1.0F);
}

void WishWindow::SetLuckProgress() {
    const float ratio = LuckRatio(wishData->luck);
    data.ball->SetVal(ratio);
    data.ballMask->SetFillAmount(ratio);
}

// A cost that cannot be read counts as affordable. A shortage also shows a tip, so the call is
// more than a test.
bool WishWindow::IsCostEnaugh(const std::string& cost) {
    const std::optional<IntPair> pair = CostOf(cost);
    if (!pair || UIUtils::GetItemNumByConfigId(pair->x) >= pair->y) {
        return true;
    }
    Tip(Texts::NothingToUse);
    return false;
}

// For a cost of 10 of item 7 the price is the coloured name followed by "x10"; without a cost it
// is blank. The other number in the question is how many wishes are made, 1 or 10.
std::string WishWindow::GetWishStr(bool once) const {
    const std::optional<IntPair> cost =
        define ? CostOf(once ? define->one : define->ten) : std::nullopt;
    const std::string price =
        cost ? Format("{0} x{1}", ColouredName(cost->x), cost->y) : std::string();
    return Localized(Texts::WishAsk, price, once ? 1 : 10);
}

// Needs define, which WishOnce and WishTen test first. True means the player agreed; nothing has
// been sent yet.
Task<bool> WishWindow::AskToWish(bool once) {
    const std::string cost = once ? define->one : define->ten;
    const std::optional<IntPair> pair = CostOf(cost);
    if (!pair) {
        // A pool without a cost of that kind cannot be asked for.
        co_return false;
    }
    if (!IsCostEnaugh(cost)) {
        const Ref<ItemDefine> item = ToItemDefine.Find(pair->x);
        // With too few items the player is still asked, now with the row's oneGold or tenGold in
        // the question; agreeing leads to the same request as paying with items.
        co_return co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::WishAskGold, once ? define->oneGold : define->tenGold, pair->y,
                      item ? TabtoyLoaderExtension::ItemNameWithColor(item) : ToString(pair->x)));
    }
    co_return co_await UIUtils::MsgWindowAskAwait(GetWishStr(once));
}

Task<> WishWindow::WishOnce() {
    if (!define || !wishData) {
        co_return;
    }
    // The test for a free wish comes first, so a free one goes out with no question asked. WishTen
    // has no free case and goes through AskToWish each time.
    if (!HasFree() && !co_await AskToWish(true)) {
        co_return;
    }
    co_await WishOneMes();
}

Task<> WishWindow::WishTen() {
    if (!define || !wishData) {
        co_return;
    }
    if (!co_await AskToWish(false)) {
        co_return;
    }
    co_await WishTenMes();
}

Task<> WishWindow::WishOneMes() {
    // Setting the flag and testing its old value in one step drops a second call while the first
    // awaits its reply. Single and tenfold wishes have separate flags, so one kind does not block
    // the other.
    if (std::exchange(isAskingOne, true)) {
        co_return;
    }
    const Ref<wire::SC_WishPoolRoll> reply = co_await WishManager::WishPoolRoll(0);
    // Cleared before the reply is looked at, so a failed or empty reply does not block the next
    // wish.
    isAskingOne = false;
    if (reply && reply->result == 1) {
        Manager<WishManager>().SetRecords(reply->item);
        ShowWishItems(true, reply->item);
    }
}

Task<> WishWindow::WishTenMes() {
    if (std::exchange(isAskingTen, true)) {
        co_return;
    }
    const Ref<wire::SC_WishPoolRoll> reply = co_await WishManager::WishPoolRoll(1);
    isAskingTen = false;
    if (reply && reply->result == 1) {
        Manager<WishManager>().SetRecords(reply->item);
        ShowWishItems(false, reply->item);
    }
}

void WishWindow::ShowWishItems(bool once, const List<Ref<wire::WishPoolRollItem>>& items) {
    List<Ref<wire::RollReward>> rewards;
    for (const Ref<wire::WishPoolRollItem>& item : items) {
        if (item) {
            rewards.Add(Share(wire::RollReward{.rwId = item->item, .rwNum = item->num, .type = 0}));
        }
    }
    const std::optional<IntPair> cost =
        define ? CostOf(once ? define->one : define->ten) : std::nullopt;
    // The callback goes back through WishOnce or WishTen, so cost and free time are settled afresh
    // for each further wish. The last argument is the free time of a single wish; ten wishes have
    // no free case and get the largest possible time.
    UIUtils::OpenHeroAndItemRewardWindow(
        rewards,
        {this,
         [this, once] {
             if (once) {
                 WishOnce();
             } else {
                 WishTen();
             }
         }},
        Localized(once ? Texts::DrawOnce : Texts::DrawTen), cost.value_or(IntPair{0, 0}),
        once && wishData ? wishData->freeTime : std::numeric_limits<std::int64_t>::max());
}

void WishWindow::ShowWishRecord() {
    if (const Handle<WishRecordWindow> window =
            UIManager::Instance().OpenWindow<WishRecordWindow>(PopUp)) {
        window->ShowData();
    }
}

void WishWindow::ShowWishPoolItems() {
    if (!wishData) {
        return;
    }
    const Ref<WishPoolItemDefine> row =
        Manager<WishManager>().GetWishPoolItemDefine(wishData->luck);
    if (!row) {
        return;
    }
    if (const Handle<WishPoolWindow> window =
            UIManager::Instance().OpenWindow<WishPoolWindow>(PopUp)) {
        window->ShowData(row);
    }
}

Task<> WishWindow::ShowShopWindow() {
    const Ref<wire::SC_WishPoolShop> reply = co_await WishManager::WishPoolShop();
    if (!reply) {
        co_return;
    }
    if (const Handle<WishShopWindow> window =
            UIManager::Instance().OpenWindow<WishShopWindow>(PopUp)) {
        window->ShowData(reply);
    }
}

// --- the pool's items -------------------------------------------------------------------------

void WishPoolWindow::ShowData(const Ref<WishPoolItemDefine>& row) {
    define = row;
    List<IntPair> items = ParseExcelStringTool::GetIntVec2(row->item);
    items.Sort([](const IntPair& a, const IntPair& b) { return GradeOf(a.x) > GradeOf(b.x); });
    // The count from the table is not shown: an entry of item 101 with count 5 appears as 1, or as
    // 2 while the doubling runs.
    const int shown = UIUtils::WishDoubleActive() ? 2 : 1;
    RewardRow::Fill(*itemGrid,
                    items.Select([shown](const IntPair& item) { return IntPair{item.x, shown}; }));
}

}  // namespace r47
