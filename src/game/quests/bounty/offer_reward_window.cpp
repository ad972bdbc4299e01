/*
 * Draws the bounty window with its two pages, and the search window that adds a target to the
 * second. The left toggles choose the page, the page asks the manager for its rows, and the
 * recycled list rows are filled from the answer. Rows and buttons send their requests through the
 * manager, whose RewardDataRefresh and SearchAddPlayer events bring the window to redraw. On the
 * posting page a selected target fills the right panel, where kind, rate and reward cells are
 * worked out together. A coroutine that goes on to touch its window or row after a wait first
 * checks a handle to it, as it may be gone by then.
 */
#include "game/quests/bounty/offer_reward_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/toggle.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "texts/quests.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/sliders.h"

namespace r47 {

R47_COMPONENT(AcceptItemShow, Component, Fields(item));
R47_COMPONENT(ReleaseItemShow, Component, Fields(item, Text_Num));
R47_COMPONENT(OfferRewardAcceptListItem, Component,
              Fields(Text_Name, Text_Pos, Text_Power, Text_TargetType, Text_Target, Text_Time0,
                     Text_Time1, RT_ItemParent, Item, Btn_Accept, Btn_Award, Btn_Forgive,
                     Btn_Rewarded),
              Methods(OnClickPos));
R47_COMPONENT(OfferRewardAcceptListView, RecyclingList);
R47_COMPONENT(OfferRewardReleaseListItem, Component,
              Fields(Img_Select, Img_Head, Text_Name, Text_State, Btn_Item));
R47_COMPONENT(OfferRewardReleaseListView, RecyclingList);
R47_COMPONENT(OfferRewardWindow, WindowBase,
              Fields(UTG_Left, Middle_Accept, Listview_Reward, Text_Shengyu, acceptEmpty,
                     Middle_Release, Listview_Release, releaseEmpty, Btn_Search, rightPanel,
                     Text_Name, Text_Pos, Text_Power, Toggles, ReleaseItemParent, ReleaseItem,
                     Slidermodule, unpostedGroup, Text_Free, Img_XSL, Text_Fabuling, Btn_Fabu,
                     Btn_Chexiao, searchHint),
              Methods(OnClickPos, OnClose));
R47_COMPONENT(OfferRewardSearchWindow, WindowBase,
              Fields(Input_Search, resultPanel, Img_Head, Text_Name, Btn_Add, notFound),
              Methods(OnSearch, OnClose));

namespace {

// The lowest level at which a lord may accept or post a bounty.
constexpr int BountyLevel = 8;
// Fabu looks for this item id among a kind's rewards, and asks the lord to confirm a bounty that
// pays it.
constexpr int GoldItem = 10;
// Red and Green only open the colour; each text that uses one must close it with </color>.
constexpr const char* Red = "<color=#ff3333>";
constexpr const char* Green = "<color=#41ff00>";

OfferRewardManager& Offers() { return Manager<OfferRewardManager>(); }

// The hold is a parameter, so it lives in the coroutine until the answer comes. It is let go
// before the result is returned, so the row can ask again by the time the caller goes on. A row
// destroyed in the meantime turns the answer to false, and the caller then touches nothing.
Task<bool> Answered(std::optional<ClaimGuard::Hold> hold, Handle<OfferRewardAcceptListItem> row,
                    Task<bool> request) {
    const bool taken = co_await request;
    hold.reset();
    co_return taken&& row;
}

// A row's request, sent while `guard` holds no other: whether the server took it and the row still
// stands.
template <class Request>
Task<bool> AskOnce(ClaimGuard& guard, Handle<OfferRewardAcceptListItem> row, Request request) {
    // The hold is taken before the request goes out, so a tap that comes meanwhile finds
    // IsClaiming true. The callers test IsClaiming first; what Begin gives is not tested here.
    // This is a plain function, so `request` and its captures are used up before it returns.
    std::optional<ClaimGuard::Hold> hold = guard.Begin();
    Task<bool> sent = request();
    return Answered(std::move(hold), std::move(row), std::move(sent));
}

Ref<wire::PlayerData> Lord() { return Manager<PlayerManager>().mPlayerData(); }
std::int64_t MyId() { return Lord() ? Lord()->id : 0; }
int MyLevel() { return Lord() ? Lord()->playerLevel : 0; }

// Empty when the table has no such id; the callers test for that.
Ref<XuanShangDefine> Kind(int id) { return TabtoyLoaderExtension::ToXuanShangDefine.Find(id); }

List<IntPair> Pairs(const std::string& text) { return ParseExcelStringTool::GetIntVec2(text); }

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text)); }

std::string Position(int x, int y) { return Format("({0},{1})", x, y); }

}  // namespace

// Reward cells.

void ReleaseItemShow::SetText(int itemId, int baseNum, double rate, int isxs) {
    // The base amount is kept, so that UpdateRate can work out the text again for each slider step
    // without the table.
    configid = itemId;
    num = baseNum;
    UpdateRate(rate, isxs);
}

void ReleaseItemShow::UpdateRate(double rate, int isxs) {
    Text_Num->SetText(RateText(num, UIUtils::GetItemNumByConfigId(configid), rate, isxs != 0));
}

// Colours the amount by what the lord holds. With a base of 200 and a rate of 1.5 the extra is
// 100: holding 150 turns the whole text red, holding 250 only the extra, and holding 300 shows the
// extra in green. At a rate of 1 or less there is no extra. Once the bounty is posted, what the
// lord holds no longer matters and nothing is red.
std::string ReleaseItemShow::RateText(int base, int held, double rate, bool posted) {
    const std::string baseText = UIUtils::ResourceFormatByInt(base);
    if (rate <= 1) {
        return !posted && held < base ? Red + baseText + "</color>" : baseText;
    }
    // Rounded, not cut off: a rate of 1.2 on 100 gives 19.999999999999996 in floating point, which
    // must become 20. In the default rounding mode a half goes to the even number, so 2.5 gives 2.
    const int extra = static_cast<int>(std::nearbyint((rate - 1) * base));
    const std::string extraText = UIUtils::ResourceFormatByInt(extra);
    if (!posted && held < base) {
        return Format("{0}{1} +{2}</color>", Red, baseText, extraText);
    }
    if (!posted && held < base + extra) {
        return Format("{0} {1}+{2}</color>", baseText, Red, extraText);
    }
    return Format("{0} <color=#00ff18>+{1}</color>", baseText, extraText);
}

// A bounty.

void OfferRewardAcceptListItem::Awake() {
    pool_ = GoPool<AcceptItemShow>(Item);
    // The cell in the scene serves only as the pattern for the pool and is not shown itself.
    Item->node()->SetActive(false);
    Btn_Accept->onClick.Add(this, [this] { [[maybe_unused]] const Task<> t = Accept(); });
    Btn_Forgive->onClick.Add(this, [this] { [[maybe_unused]] const Task<> t = Forgive(); });
    Btn_Award->onClick.Add(this, [this] { [[maybe_unused]] const Task<> t = Award(); });
    Btn_Rewarded->onClick.Add(this, [] {});
}

// Stops the countdown of a row that is switched off. Only SetData starts it again, so a row that
// comes back must be filled anew.
void OfferRewardAcceptListItem::OnDisable() { TimerExtension::TryKill(timer); }

// The buttons' handlers are the row's own, and go with it.

List<IntPair> OfferRewardAcceptListItem::Scaled(const XuanShangDefine* kind, int awardRate) {
    // Scales each reward by a rate in percent, multiplying before the whole-number division: 5 at
    // 130 gives 650 / 100 = 6. Dividing first would lose the part of the rate above the hundred.
    // An unknown kind gives an empty list.
    List<IntPair> reward;
    if (kind) {
        for (const IntPair& pair : Pairs(kind->award)) {
            reward.Add({pair.x, pair.y * awardRate / 100});
        }
    }
    return reward;
}

void OfferRewardAcceptListItem::SetData(const Ref<wire::TaskOne>& task, int) {
    // A reused row may still count down for its former bounty; that timer has to end before the
    // row takes another, or two would run at once.
    TimerExtension::TryKill(timer);
    info = task;
    if (!info) {
        return;
    }
    node()->name = Format("bounty{0}", info->xsId);
    const Ref<XuanShangDefine> kind = Kind(info->taskId);
    Text_Name->SetText(info->name);
    Text_Pos->SetText(Position(info->posx, info->posy));
    Text_Power->SetText(ToString(info->power));
    Text_TargetType->SetText(kind ? Localized(kind->desId, kind->tar) : "");
    // The goal sent with the task wins; the table's own goal stands in when planMax is 0.
    const int goal = info->planMax != 0 ? info->planMax : (kind ? kind->tar : 0);
    // State 0 is open, 1 is accepted and under way, 2 is done with its reward waiting. Progress
    // shows for the last two, as in a red 3 of 10 or a green 10 of 10.
    Text_Target->SetText(info->state == 1 ? Format("({0}{1}</color>/{2})", Red, info->plan, goal)
                         : info->state == 2
                             ? Format("({0}{1}</color>/{2})", Green, info->plan, goal)
                             : "");
    Text_Time0->SetText("");
    Text_Time1->SetText("");
    Btn_Accept->node()->SetActive(info->state == 0);
    Btn_Forgive->node()->SetActive(info->state == 1);
    Btn_Award->node()->SetActive(info->state == 2);
    Btn_Rewarded->node()->SetActive(false);
    // A finished task has no countdown. For the others the first Tick is called by hand, so the
    // time shows at once and not a second later.
    if (info->state == 0 || info->state == 1) {
        timer = Timer::EndlessRepeat(1, {this, &OfferRewardAcceptListItem::Tick});
        Tick();
    }
    pool_.RecycleAll();
    for (const IntPair& pair : Scaled(kind.Get(), info->awardRate)) {
        RewardRow::Show(*pool_.Get(true)->item, pair);
    }
    const Vector2 at = RT_ItemParent->AnchoredPosition();
    RT_ItemParent->SetAnchoredPosition({0, at.y});
}

void OfferRewardAcceptListItem::Tick() {
    if (!info) {
        return;
    }
    // The time text is read before it is written: a bounty that ran out rebuilds the list.
    const Ref<wire::TaskOne> task = info;
    if (task->state == 0) {
        const std::string left = GetTimeStr(task->endTime);
        // When the time is up, GetTimeStr takes the bounty away, and the refresh may already have
        // filled this row with another one. That fill wrote its own time, which the text for the
        // old task must not replace.
        if (info == task) {
            Text_Time0->SetText(left.empty() ? "" : Localized(Texts::BountyOpenFor, left));
        }
    } else if (task->state == 1) {
        const std::string left = GetTimeStr(task->endTimeExe);
        if (info == task) {
            Text_Time1->SetText(left.empty() ? "" : Localized(Texts::BountyDueIn, left));
        }
    }
}

// Turns an end time in milliseconds into the text of the time left, and removes the bounty when
// none is left. With 90,400 ms to go it rounds to 90 seconds; with 300 ms it rounds to 0 but the
// bounty stays until the next tick.
std::string OfferRewardAcceptListItem::GetTimeStr(std::int64_t timestamp) {
    const double seconds = static_cast<double>(timestamp - Time::UnixMilliseconds()) / 1000;
    if (seconds > 0) {
        return UIUtils::ToTimespanFormatStrInShort(static_cast<int>(std::lround(seconds)), true);
    }
    // The timer is killed before DeleteTimeOut, not after. The removal raises RewardDataRefresh,
    // the list may refill this very row, and SetData then starts a new timer that a later kill
    // would stop.
    TimerExtension::TryKill(timer);
    if (info) {
        Offers().DeleteTimeOut(info->xsId);
    }
    return "";
}

// A second tap while the first is answered sends nothing.
Task<> OfferRewardAcceptListItem::Accept() {
    if (asking_.IsClaiming() || !info) {
        co_return;
    }
    if (Offers().rewardNum() == 0) {
        Tip(Localized(Texts::BountyNoAcceptsLeft));
        co_return;
    }
    // SaveAccept already keeps the lord's postings and bounties on him out of the open list, by
    // the id known when the page came. These two checks go by the id known at the tap.
    if (info->playerId == MyId()) {
        Tip(Localized(Texts::BountyOwnPosting));
        co_return;
    }
    if (info->tarPlayerId == MyId()) {
        Tip(Localized(Texts::BountyOnYou));
        co_return;
    }
    if (MyLevel() < BountyLevel) {
        Tip(Localized(Texts::BountyLevelNeeded, BountyLevel));
        co_return;
    }
    if (co_await AskOnce(asking_, this,
                         [id = info->xsId] { return Offers().Send_CS_XSReceive(id); })) {
        // The manager has started its list again from the first page, so the view goes back to its
        // first row as well.
        Offers().RewardDataRefresh.Invoke(true);
    }
}

Task<> OfferRewardAcceptListItem::Forgive() {
    if (asking_.IsClaiming() || !info) {
        co_return;
    }
    if (co_await AskOnce(asking_, this,
                         [id = info->xsId] { return Offers().Send_CS_XSGiveUp(id); })) {
        Offers().RewardDataRefresh.Invoke(true);
    }
}

Task<> OfferRewardAcceptListItem::Award() {
    if (asking_.IsClaiming() || !info) {
        co_return;
    }
    // The row may hold another bounty when the answer comes, because the list can be refilled
    // meanwhile. The task is kept here so that the tips show the reward of the one that was
    // claimed.
    const Ref<wire::TaskOne> task = info;
    if (co_await AskOnce(asking_, this, [task] { return Offers().Send_CS_XSAward(task->xsId); })) {
        UIUtils::SimpleItemTipsResList(Scaled(Kind(task->taskId).Get(), task->awardRate));
        Offers().RewardDataRefresh.Invoke(true);
    }
}

void OfferRewardAcceptListItem::OnClickPos() {
    if (info) {
        UIUtils::EnterWorldMap(info->posx, info->posy, true);
    }
}

// The bounty list.

void OfferRewardAcceptListView::Awake() {
    RecyclingList::Awake();
    onEndDrag.Add(this, [this] { [[maybe_unused]] const Task<> more = OnBottomQuest(); });
}

void OfferRewardAcceptListView::SetData(const List<Ref<wire::TaskOne>>& list, bool repos) {
    // SetItemData reads from datalist, so the rows are set before the count.
    datalist = list;
    SetCount(datalist.Count(), repos);
}

void OfferRewardAcceptListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<OfferRewardAcceptListItem> item =
            row->node()->GetComponentInChildren<OfferRewardAcceptListItem>()) {
        item->SetData(datalist.GetOr(index), index);
    }
}

Task<> OfferRewardAcceptListView::OnBottomQuest() {
    // More rows are asked for at the end of a drag, and only with the last row in view and pages
    // still to come.
    if (!IsLastRowShown() || Offers().rewardEnd()) {
        co_return;
    }
    const Handle<OfferRewardAcceptListView> self = this;
    // The view is tested after the wait and used only through `self`. False keeps the scroll
    // position, so the new rows simply follow below. When no page comes the list stays as it is,
    // and the next drag to the bottom asks again.
    if (co_await Offers().GetPanelLB() == OfferRewardManager::PageCame && self) {
        self->SetData(Offers().rewardInfos(), false);
    }
}

// The targets.

void OfferRewardReleaseListItem::Awake() {
    Btn_Item->onClick.Add(this, [this] {
        // The view makes itself the owner each time it fills the row; a tap before that does
        // nothing.
        if (owner) {
            owner->Select(this);
        }
    });
}

void OfferRewardReleaseListItem::SetData(const Ref<wire::ReleaseInfo>& info, int index) {
    itemInfo = info;
    itemIn = index;
    if (!info) {
        return;
    }
    node()->name = Format("target{0}", index);
    if (const Ref<Sprite> head = PlayerUi::FindSprite(info->head)) {
        Img_Head->SetSprite(head);
    }
    Text_Name->SetText(info->name);
    Text_State->SetText(info->isxs == 2   ? Localized(Texts::BountyTargetLocked)
                        : info->isxs == 1 ? Localized(Texts::BountyTargetPosted)
                                          : "");
    // The mark always starts off, since the row may have been the selected one before its reuse.
    // SetItemData turns it on again through Select when this index is the selected one.
    Img_Select->node()->SetActive(false);
}

// `select` is a position in `list`. The selected row object is forgotten, because rows are handed
// out anew; the selection itself lives on in selectIn and finds its row when that is filled.
void OfferRewardReleaseListView::SetData(const List<Ref<wire::ReleaseInfo>>& list, int select,
                                         bool repos) {
    datalist = list;
    selectIn = select;
    selectItem = nullptr;
    SetCount(datalist.Count(), repos);
}

void OfferRewardReleaseListView::SetItemData(Handle<ListRow> row, int index) {
    const Handle<OfferRewardReleaseListItem> item =
        row->node()->GetComponentInChildren<OfferRewardReleaseListItem>();
    if (!item) {
        return;
    }
    item->owner = this;
    item->SetData(datalist.GetOr(index), index);
    // The row that carried the selection has been reused for another index. Keeping it would tie
    // the selection to the wrong row while the selected target is out of view.
    if (selectItem == item && index != selectIn) {
        selectItem = nullptr;
    }
    // Selecting here also raises onSelected, so the right panel fills without a tap as soon as the
    // selected row is shown.
    if (index == selectIn) {
        Select(item);
    }
}

void OfferRewardReleaseListView::Select(const Handle<OfferRewardReleaseListItem>& item) {
    if (!item || !item->itemInfo) {
        return;
    }
    // Only another row loses its mark; a tap on the selected row keeps it and raises onSelected
    // again.
    if (selectItem && selectItem != item) {
        selectItem->Img_Select->node()->SetActive(false);
    }
    item->Img_Select->node()->SetActive(true);
    selectItem = item;
    selectIn = item->itemIn;
    onSelected.Invoke(item->itemInfo);
}

void OfferRewardReleaseListView::OnDisable() {
    selectItem = nullptr;
    datalist.Clear();
    SetCount(0);
}

// The window.

void OfferRewardWindow::OnAwake() {
    const List<Ref<XuanShangDefine>>& kinds = TabtoyLoader::Config().XuanShang;
    // Toggles and table rows belong together by position: toggle 0 stands for the first kind,
    // toggle 1 for the second. With six toggles and four kinds the last two are hidden and taken
    // out of the list, so the loops over Toggles do not reach them.
    while (Toggles.Count() > kinds.Count()) {
        Toggles[Toggles.Count() - 1]->node()->SetActive(false);
        Toggles.RemoveAt(Toggles.Count() - 1);
    }
    for (const Handle<Toggle>& toggle : Toggles) {
        toggle->onValueChanged.Add(this, [this, toggle](bool) { OnToggleValueChange(toggle); });
    }
    ReleaseItem->node()->SetActive(false);
    pool_.emplace(ReleaseItem);
}

void OfferRewardWindow::DoEnable() {
    Listen(Offers().RewardDataRefresh, &OfferRewardWindow::OnAcceptRefresh);
    Listen(Offers().SearchAddPlayer, &OfferRewardWindow::OnSearcheAddPlayer);
    Listen(UTG_Left->OnSelect, &OfferRewardWindow::OnSelect_Lfet);
    Listen(Listview_Release->onSelected, &OfferRewardWindow::OnReleaseItemSelect);
    Listen(Btn_Fabu->onClick, &OfferRewardWindow::OnFabu);
    Listen(Btn_Chexiao->onClick, &OfferRewardWindow::OnChexiao);
    // Set directly, as a single callback and not through Listen, which is why DoDisable clears it
    // by hand.
    Slidermodule->OnCurrentValue = {WhileEnabled(), [this](int value) { OnSliderValue(value); }};
    Listen(Btn_Search->onClick, &OfferRewardWindow::OnSearch);
}

void OfferRewardWindow::DoDisable() {
    // The next opening then asks the server for both pages afresh instead of showing what was
    // held.
    Offers().ClearCache();
    Slidermodule->OnCurrentValue = nullptr;
}

// Opens page 0, the list to accept from, or page 1, the posting page. Both are hidden first, and
// any other value leaves them so.
void OfferRewardWindow::ShowData(int oper) {
    Middle_Accept->SetActive(false);
    Middle_Release->SetActive(false);
    if (oper != 0 && oper != 1) {
        Log::Warning("传入类型不对");
        return;
    }
    UTG_Left->Select(oper);
}

// Moving to one page drops the rows of the other. Coming back then asks for them from the start:
// GetPanelLB begins at index 0, and GetPanelFB finds no held rows to answer with. A value that is
// not a number matches neither page.
void OfferRewardWindow::OnSelect_Lfet(const std::string& value) {
    const std::optional<int> page = TryParseInt(value);
    if (page == 1) {
        Offers().ClearAccept();
        [[maybe_unused]] const Task<> shown = ShowUI_Release();
    } else if (page == 0) {
        Offers().ClearRelease();
        [[maybe_unused]] const Task<> shown = ShowUI_Accept();
    }
}

// The bounty list.

Task<> OfferRewardWindow::ShowUI_Accept() {
    const Handle<OfferRewardWindow> self = this;
    const int got = co_await Offers().GetPanelLB();
    // Without an answer the pages stay as they were. AllPagesHeld goes on, because the held rows
    // can still be shown.
    if (!self || got == OfferRewardManager::NoPage) {
        co_return;
    }
    // Must come before OnAcceptRefresh, which does nothing while this page is inactive.
    Middle_Accept->SetActive(true);
    Middle_Release->SetActive(false);
    OnAcceptRefresh(true);
}

void OfferRewardWindow::OnAcceptRefresh(bool repos) {
    // RewardDataRefresh is heard for as long as the window is enabled, also while the posting page
    // is open; there is nothing to redraw then.
    if (!Middle_Accept->ActiveSelf()) {
        return;
    }
    const List<Ref<wire::TaskOne>>& infos = Offers().rewardInfos();
    acceptEmpty->SetActive(infos.IsEmpty());
    Listview_Reward->SetData(infos, repos);
    const int left = Offers().rewardNum();
    Text_Shengyu->SetText(Localized(Texts::BountyAcceptsLeft,
                                    left == 0 ? Format("{0}0</color>", Red) : ToString(left)));
}

// The posting page.

Task<> OfferRewardWindow::ShowUI_Release() {
    // This page appears before its answer comes, so the right panel and the hint are hidden until
    // ShowRelease knows whether there are targets.
    Middle_Accept->SetActive(false);
    Middle_Release->SetActive(true);
    rightPanel->SetActive(false);
    searchHint->SetActive(false);
    const Handle<OfferRewardWindow> self = this;
    if (co_await Offers().GetPanelFB() && self) {
        self->ShowRelease();
    }
}

void OfferRewardWindow::ShowRelease() {
    const List<Ref<wire::ReleaseInfo>>& infos = Offers().releaseinfos();
    if (infos.IsEmpty()) {
        rightPanel->SetActive(false);
        searchHint->SetActive(true);
    }
    releaseEmpty->SetActive(infos.IsEmpty());
    // Index 0 is selected: filling that row raises onSelected, and this fills the right panel. The
    // sort puts targets without a bounty first, so the panel opens on one of those if there is
    // any.
    Listview_Release->SetData(infos, 0, true);
}

void OfferRewardWindow::OnSearcheAddPlayer() {
    releaseEmpty->SetActive(false);
    const List<Ref<wire::ReleaseInfo>>& infos = Offers().releaseinfos();
    const int last = infos.Count() - 1;
    Listview_Release->SetData(infos, last, false);
    Listview_Release->ScrollTo(last);
}

void OfferRewardWindow::OnReleaseItemSelect(const Ref<wire::ReleaseInfo>& info) {
    // Fabu, Chexiao and OnClickPos act on this target, so it is kept apart from the list's own
    // selection.
    currentInfo = info;
    ShowUI_ReleaseRight(info);
}

void OfferRewardWindow::ShowUI_ReleaseRight(const Ref<wire::ReleaseInfo>& info) {
    if (!info) {
        return;
    }
    rightPanel->SetActive(true);
    searchHint->SetActive(false);
    Text_Name->SetText(info->name);
    Text_Pos->SetText(Position(info->posx, info->posy));
    Text_Power->SetText(ToString(info->power));
    // Toggles and slider are enabled while their values are set, and locked again below if the
    // target already has a bounty.
    for (const Handle<Toggle>& toggle : Toggles) {
        toggle->SetInteractable(true);
    }
    Slidermodule->SetEnabelState(true);
    int kindIndex = 0;
    if (info->isxs == 0) {
        awardRate = 100;
    } else {
        const List<Ref<XuanShangDefine>>& kinds = TabtoyLoader::Config().XuanShang;
        const int taskId = info->info ? info->info->taskId : 0;
        // A kind that is no longer in the table gives -1, which becomes 0, the first kind.
        kindIndex = std::max(0, kinds.FindIndex([&](const Ref<XuanShangDefine>& kind) {
            return kind->id == taskId;
        }));
        awardRate = info->info ? info->info->awardRate : 100;
    }
    // Read before the loop below changes the toggles. They are set without notice, so the panel is
    // drawn once by the call that follows and not for each toggle. awardRate must be settled by
    // now, since ShowKind shows the rewards at that rate.
    const bool wasOn = Toggles.GetOr(kindIndex) && Toggles[kindIndex]->IsOn();
    for (int at = 0; at < Toggles.Count(); ++at) {
        Toggles[at]->SetOnWithoutNotify(at == kindIndex);
    }
    // Turning on a toggle that is on already raises nothing; a kind turned on newly shows itself.
    if (Toggles.GetOr(kindIndex)) {
        wasOn ? ShowKind() : OnToggleValueChange(Toggles[kindIndex]);
    }
    // With isxs 0 a bounty can be set up and posted, with 1 it can only be withdrawn, and with 2
    // neither button shows.
    const bool open = info->isxs == 0;
    for (const Handle<Toggle>& toggle : Toggles) {
        toggle->SetInteractable(open);
    }
    Slidermodule->SetSlider(100, 300, 10, 100);
    Slidermodule->SetText("%");
    Slidermodule->SetEnabelState(open);
    unpostedGroup->SetActive(open);
    Btn_Fabu->node()->SetActive(open);
    Btn_Chexiao->node()->SetActive(info->isxs == 1);
}

// Finds the kind by the position of the first toggle that is on. It gives 0 when none is, and the
// callers then look that id up and stop if no kind has it.
int OfferRewardWindow::SelectTaskId() const {
    const List<Ref<XuanShangDefine>>& kinds = TabtoyLoader::Config().XuanShang;
    for (int at = 0; at < Toggles.Count() && at < kinds.Count(); ++at) {
        if (Toggles[at]->IsOn()) {
            return kinds[at]->id;
        }
    }
    return 0;
}

void OfferRewardWindow::OnToggleValueChange(const Handle<Toggle>& toggle) {
    // Switching kinds also reports the toggle that goes off; only the one that goes on draws, so
    // the panel is built once.
    if (toggle && toggle->IsOn()) {
        ShowKind();
    }
}

void OfferRewardWindow::ShowKind() {
    const Ref<XuanShangDefine> kind = Kind(SelectTaskId());
    if (!kind) {
        Log::Error("没有找到对应的悬赏任务:{0}", SelectTaskId());
        return;
    }
    const List<IntPair> fee = Pairs(kind->consume);
    // The fee is the first pair of `consume`, item and amount. It shows only when no free post is
    // left, as held over needed: 3 held of 5 gives a red 3, 7 held a green 7. A kind without a fee
    // counts as free.
    if (Offers().freeNum() < 1 && !fee.IsEmpty()) {
        const int held = UIUtils::GetItemNumByConfigId(fee[0].x);
        Text_Free->node()->SetActive(false);
        Img_XSL->node()->SetActive(true);
        if (const Ref<ItemDefine> item = Manager<ItemManager>().GetItemDefineByID(fee[0].x)) {
            if (const Ref<Sprite> icon = PlayerUi::FindSprite(item->iconName)) {
                Img_XSL->SetSprite(icon);
            }
        }
        Text_Fabuling->SetText(
            Format("{0}{1}</color>/{2}", held < fee[0].y ? Red : Green, held, fee[0].y));
    } else {
        Text_Free->node()->SetActive(true);
        Img_XSL->node()->SetActive(false);
        Text_Fabuling->SetText("");
    }
    // Cells go back to the pool and out of currentShowItems together; otherwise the slider would
    // write to cells that are no longer on show.
    pool_->RecycleAll();
    currentShowItems.Clear();
    for (const IntPair& pair : Pairs(kind->award)) {
        const Handle<ReleaseItemShow> cell = pool_->Get(true);
        RewardRow::Show(*cell->item, pair);
        // The rate is held in percent and the cells take a factor: 150 becomes 1.5.
        cell->SetText(pair.x, pair.y, awardRate / 100.0, IsXs());
        currentShowItems.Add(cell);
    }
    const Vector2 at = ReleaseItemParent->AnchoredPosition();
    ReleaseItemParent->SetAnchoredPosition({0, at.y});
}

void OfferRewardWindow::OnSliderValue(int value) {
    // Fabu sends this rate. The cells still know their base amounts from SetText, so only their
    // texts are worked out again.
    awardRate = value;
    for (const Handle<ReleaseItemShow>& cell : currentShowItems) {
        cell->UpdateRate(value / 100.0, 0);
    }
}

void OfferRewardWindow::OnFabu() { [[maybe_unused]] const Task<> posted = Fabu(); }

// Posts a bounty on the selected target. Everything that can be told without the server is checked
// first: the kind, the fee, the reward, the level. Then comes the question about gold, if the
// reward holds any, and last the request.
Task<> OfferRewardWindow::Fabu() {
    if (asking_ || !currentInfo) {
        co_return;
    }
    const int taskId = SelectTaskId();
    const Ref<XuanShangDefine> kind = Kind(taskId);
    if (!kind) {
        Log::Error("没有找到对应的悬赏任务:{0}", taskId);
        co_return;
    }
    const List<IntPair> fee = Pairs(kind->consume);
    // The fee counts only when the free posts are used up.
    if (Offers().freeNum() == 0 && !fee.IsEmpty() &&
        UIUtils::GetItemNumByConfigId(fee[0].x) < fee[0].y) {
        Tip(Localized(Texts::BountyFeeMissing));
        co_return;
    }
    const List<IntPair> reward = Pairs(kind->award);
    for (const IntPair& pair : reward) {
        if (UIUtils::GetItemNumByConfigId(pair.x) < pair.y) {
            const Ref<ItemDefine> item = Manager<ItemManager>().GetItemDefineByID(pair.x);
            Tip(Localized(Texts::BountyRewardMissing, item ? Localized(item->nameId) : "", ""));
            co_return;
        }
    }
    if (MyLevel() < BountyLevel) {
        Tip(Localized(Texts::BountyLevelNeeded, BountyLevel));
        co_return;
    }
    // The rate is fixed before the question, because the slider could move while it is open; the
    // amount the lord agrees to and the one sent then come from the same rate.
    const int rate = awardRate;
    const int gold = reward.FindIndex([](const IntPair& pair) { return pair.x == GoldItem; });
    const Handle<OfferRewardWindow> self = this;
    // Only one post is asked at a time, from the first tap to the answer.
    asking_ = true;
    // A reward without gold needs no question. With 1000 gold at a rate of 150 the question names
    // 1500.
    const bool confirmed =
        gold < 0 ||
        co_await UIUtils::MsgWindowAskAwait(Localized(
            Texts::BountyGoldConfirm, ToString(reward[gold].y * rate / 100.0), currentInfo->name));
    if (!self) {
        co_return;
    }
    // A refusal ends here without a request. It still runs on to the lines below, so that asking_
    // is cleared and the button works again.
    const bool posted = confirmed && currentInfo &&
                        co_await Offers().Send_CS_XSRelease(currentInfo->playerId, taskId, rate);
    if (!self) {
        co_return;
    }
    asking_ = false;
    if (posted) {
        // The answer has already replaced the manager's targets, so they are only drawn again,
        // with the first one selected. After a failure the panel keeps the lord's choices.
        ShowRelease();
    }
}

void OfferRewardWindow::OnChexiao() { [[maybe_unused]] const Task<> withdrawn = Chexiao(); }

// Shares asking_ with Fabu, so a post and a withdrawal are never under way at the same time.
Task<> OfferRewardWindow::Chexiao() {
    if (asking_ || !currentInfo) {
        co_return;
    }
    const Handle<OfferRewardWindow> self = this;
    asking_ = true;
    const bool withdrawn = co_await Offers().Send_CS_XSCancel(currentInfo->playerId);
    if (!self) {
        co_return;
    }
    asking_ = false;
    if (withdrawn) {
        ShowRelease();
    }
}

void OfferRewardWindow::OnClickPos() {
    if (currentInfo) {
        UIUtils::EnterWorldMap(currentInfo->posx, currentInfo->posy, true);
    }
}

void OfferRewardWindow::OnSearch() {
    if (const Handle<OfferRewardSearchWindow> search =
            UIManager::Instance().OpenWindow<OfferRewardSearchWindow>(PopUp)) {
        search->ShowUI();
    }
}

// The search window.

void OfferRewardSearchWindow::DoEnable() {
    Listen(Btn_Add->onClick, &OfferRewardSearchWindow::OnAddPlayer);
}

void OfferRewardSearchWindow::ShowUI() {
    Input_Search->SetText("");
    resultPanel->SetActive(false);
    notFound->SetActive(false);
}

void OfferRewardSearchWindow::OnSearch() { [[maybe_unused]] const Task<> found = Search(); }

Task<> OfferRewardSearchWindow::Search() {
    const std::string name = Input_Search->Text();
    if (name.empty() || searching_) {
        co_return;
    }
    // The lord's own name is turned away before anything is sent.
    if (Lord() && name == Lord()->name) {
        Tip(Localized(Texts::BountySearchSelf));
        co_return;
    }
    const Handle<OfferRewardSearchWindow> self = this;
    // Set until the answer comes, so a second tap sends nothing.
    searching_ = true;
    const Ref<wire::SC_SearchNamePlayer> found = co_await Offers().Send_CS_SearchNamePlayer(name);
    if (!self) {
        co_return;
    }
    searching_ = false;
    // Kept for OnAddPlayer, which takes the player from here and not from the texts on show.
    result = found;
    Input_Search->SetText("");
    const bool any = found && found->playerId != 0;
    notFound->SetActive(!any);
    resultPanel->SetActive(any);
    if (any) {
        if (const Ref<Sprite> head = PlayerUi::FindSprite(found->head)) {
            Img_Head->SetSprite(head);
        }
        Text_Name->SetText(found->name);
    }
}

void OfferRewardSearchWindow::OnAddPlayer() {
    if (!result || result->playerId == 0) {
        return;
    }
    // Adds the player to the manager's targets without a request, and the bounty window redraws
    // through SearchAddPlayer before this one closes. The row is held only here: the next answer
    // to a post or a withdrawal replaces the whole list.
    Offers().AddSearchPlayer(*result);
    FinishWindow();
}

}  // namespace r47

namespace r47 {

// The bounties' button in the city's menu, which opens them on their list.
class OfferRewardCityButton : public HubEntry {
public:
    void OfferReward() { OfferRewardWindow::Open(); }
};

R47_COMPONENT(OfferRewardCityButton, HubEntry, Methods(OfferReward));

void OfferRewardWindow::Open() {
    if (const Handle<OfferRewardWindow> window =
            UIManager::Instance().OpenWindow<OfferRewardWindow>()) {
        // Opening alone chooses no page; 0 selects the list to accept from, which sends the first
        // request.
        window->ShowData(0);
    }
}

}  // namespace r47
