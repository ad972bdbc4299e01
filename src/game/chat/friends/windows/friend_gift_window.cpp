/*
 * Shows and carries out the claiming and giving of gifts, and lists the intimacy levels. InitUI
 * picks a tab, the toggles lead through OnToggleChange to ShowShouqu or ShowKuizeng, and each of
 * these hands one of two lists to the recycling list, whose rows then show a gift or a friend. The
 * rows don't know the window: they raise events on the manager, and OnUpdateGift answers them by
 * fetching a new day panel and redrawing the open tab. Requests are awaited, so what is needed
 * after the wait is kept in locals.
 */
#include "game/chat/friends/windows/friend_gift_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/items.h"
#include "config/tables/social.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "core/timer.h"
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "game/common/items/item_manager.h"
#include "net/server_connector.h"
#include "texts/chat.h"
#include "texts/main_city.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using FriendGiftWindowData = FriendGiftWindow::TransformData;
R47_RECORD(FriendGiftWindowData,
           Fields(toggle_shouqu, toggle_kuizeng, listsview, text_tips, btn_kuizeng));
R47_COMPONENT(FriendGiftItem, ListRow,
              Fields(look, text_time, btn_getFree, btn_getGold, btn_sendFree, btn_sendGold,
                     btnText_getFree, btnText_getGold, btnText_sendFree, btnText_sendGold),
              Methods(OnGetGift, OnSendFree, OnSendGold));
R47_COMPONENT(FriendGiftListView, RecyclingList, Fields(obj_tips, text_tips));
R47_COMPONENT(FriendGiftWindow, WindowBase, Fields(tData), Methods(OneKeyShouqu, OnClose));
R47_COMPONENT(FriendGiftDescItem, Component, Fields(text_title, text_gift, text_buff));
R47_COMPONENT(FriendGiftDescWindow, WindowBase, Fields(list));

namespace {

using GiftData = Ref<FriendManager::FriendGiftClientData>;

FriendManager& Friends() { return Manager<FriendManager>(); }

std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

// The gift rules, row 1 of the friend table; null without one.
Ref<FriendDefine> Rules() {
    return TabtoyLoader::Config().Friend.Find(
        [](const Ref<FriendDefine>& row) { return row && row->id == 1; });
}

// An item and its count from "id:count"; nothing from a blank or broken text.
Ref<IntPair> PairOf(const std::string& text) { return ParseExcelStringTool::ToVec2(text, ':'); }

// Empty when the item has no row, so a label built from it keeps just the sign and the count, such
// as "+5".
std::string ItemName(int id) {
    const Ref<ItemDefine> row = Manager<ItemManager>().GetItemDefineByID(id);
    return row ? Localized(row->nameId) : std::string();
}

void ShowReward(const std::string& pair) {
    if (const Ref<IntPair> reward = PairOf(pair)) {
        UIUtils::SimpleItemTips(reward->x, reward->y, 0.2F, 2);
    }
}

// The reward of claiming a gift: the free gift's for kind 1, the gold gift's for any other.
std::string ClaimReward(const FriendDefine& rules, int type) {
    return type == 1 ? rules.gift1 : rules.gift2;
}

}  // namespace

// A row

void FriendGiftItem::OnDisable() { StopTimer(); }

// Runs on disable and before each refill. A reused row would otherwise lose the handle of its old
// endless timer and tick twice a second.
void FriendGiftItem::StopTimer() {
    TimerExtension::TryKill(timer_);
    timer_ = nullptr;
}

// The type held in data chooses the view. The old countdown is stopped whatever comes, as the gift
// view starts its own and the giving view has none.
void FriendGiftItem::SetData(const Any& data, int) {
    StopTimer();
    if (data && data.Is<GiftData>()) {
        SetItemView_Gift(data.As<GiftData>());
    } else if (data && data.Is<Ref<wire::FriendData>>()) {
        SetItemView_Send(data.As<Ref<wire::FriendData>>());
    } else {
        Log::Error("没有获取到想要的数据类型");
    }
}

void FriendGiftItem::SetItemView_Gift(const GiftData& _data) {
    // Each view sets its own record and clears the other, so a reused row can't claim or give with
    // what it showed in the other tab.
    getData = _data;
    sendData = nullptr;
    look.Fill(_data->Head, _data->Name, _data->Level, _data->Guanzhi);
    const auto tick = [this] {
        if (getData) {
            text_time->SetText(Localized(Texts::FriendGiftTimeLeft) +
                               GetTimeStr(getData->GiftInfo->time));
        }
    };
    // Draws the time without waiting for the timer. For a gift that has already run out this
    // raises updateGift_TimeOut while the list is still being filled.
    tick();
    timer_ = Timer::EndlessRepeat(1, {this, tick});
    // Kind 1 is the free gift and kind 2 the gold one; a gift of another kind shows neither claim
    // button.
    btn_getFree->SetActive(_data->GiftInfo->type == 1);
    btn_getGold->SetActive(_data->GiftInfo->type == 2);
    btn_sendFree->SetActive(false);
    btn_sendGold->SetActive(false);
    UpdateBtnText();
}

void FriendGiftItem::SetItemView_Send(const Ref<wire::FriendData>& _data) {
    getData = nullptr;
    sendData = _data;
    const wire::FriendDataBase& player = *_data->base;
    look.Fill(player.head, player.name, player.level, player.guanzhi);
    text_time->SetText("");
    btn_getFree->SetActive(false);
    btn_getGold->SetActive(false);
    btn_sendFree->SetActive(true);
    btn_sendGold->SetActive(true);
    UpdateBtnText();
}

std::string FriendGiftItem::GetTimeStr(std::int64_t timestamp) {
    const TimeSpan left =
        DateTimeUtils::ToMilliDataTime(timestamp) - ServerConnector::GameSvrTime().ClientDateTime();
    if (left.TotalSeconds() <= 0) {
        Friends().updateGift_TimeOut.Invoke();
        return "";
    }
    // Rounded to the nearest second: 89.6 seconds left read as 90, and 0.3 as 0 although the gift
    // has not run out yet.
    return UIUtils::ToTimespanFormatStrInShort(static_cast<int>(std::lround(left.TotalSeconds())),
                                               true);
}

void FriendGiftItem::UpdateBtnText() {
    const Ref<FriendDefine> rules = Rules();
    if (!rules) {
        return;
    }
    const auto named = [](const std::string& text, std::string_view format) {
        const Ref<IntPair> pair = PairOf(text);
        return pair ? Format(format, ItemName(pair->x), pair->y) : std::string();
    };
    btnText_getFree->SetText(named(rules->gift1, "{0}+{1}"));
    btnText_getGold->SetText(named(rules->gift2, "{0}+{1}"));
    // A blank cost reads as free. Otherwise "3:20" becomes the name of item 3, a space and 20.
    btnText_sendFree->SetText(IsBlank(rules->consumeGift1) ? Localized(Texts::QueueFree)
                                                           : named(rules->consumeGift1, "{0} {1}"));
    // The gold button shows the bare amount, 20 for "3:20", and stays empty when the cost can't be
    // read.
    const Ref<IntPair> gold = PairOf(rules->consumeGift2);
    btnText_sendGold->SetText(gold ? std::to_string(gold->y) : "");
}

Task<> FriendGiftItem::OnGetGift() {
    // Held in a local, because the row may be refilled with another gift while the request is
    // under way.
    const GiftData gift = getData;
    if (!gift) {
        Log::Warning("数据为空，请检查数据");
        co_return;
    }
    // A gift whose time equals now counts as expired, the same bound that OneKeyShouqu filters by.
    // The event has the window reload its list.
    if (gift->GiftInfo->time <= Now()) {
        UIUtils::SimpleTips(Localized(Texts::FriendGiftExpired), 0.6F, 1.2F);
        Friends().updateGift_Get.Invoke();
        co_return;
    }
    // No hold means that a claim of this row is still under way, so a second tap sends nothing.
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    if (!hold) {
        co_return;
    }
    const bool claimed = co_await Friends().Send_CS_FriendGetGift(
        {Share(wire::FriendGetGift{.playerId = gift->PlayerId, .id = gift->GiftInfo->id})});
    // Released before the event below, which leads to a refill of the rows, and on a refusal too,
    // so the gift can be tried again.
    hold.reset();
    if (!claimed) {
        co_return;
    }
    if (const Ref<FriendDefine> rules = Rules()) {
        ShowReward(ClaimReward(*rules, gift->GiftInfo->type));
    }
    Friends().updateGift_Get.Invoke();
}

Task<> FriendGiftItem::OnSendFree() { co_await Send(1); }

Task<> FriendGiftItem::OnSendGold() { co_await Send(2); }

// Kind 1 gives the free gift, kind 2 the gold one. The friend is kept in a local, as the row may
// show another when the answer comes. After a success the tip takes sendGift1 or sendGift2, the
// giver's reward, not gift1 or gift2, which belong to claiming.
Task<> FriendGiftItem::Send(int type) {
    const Ref<wire::FriendData> to = sendData;
    if (!to) {
        Log::Warning("数据为空，请检查数据");
        co_return;
    }
    if (!co_await Friends().Send_CS_FriendSendGift(type, to->base->playerId)) {
        co_return;
    }
    Friends().updateGift_Send.Invoke();
    if (const Ref<FriendDefine> rules = Rules()) {
        ShowReward(type == 1 ? rules->sendGift1 : rules->sendGift2);
    }
}

// The list

void FriendGiftListView::SetGiftListData(std::optional<List<GiftData>> _list) {
    // No list just empties the rows and leaves the stored lists and the tips as they were. An
    // empty list is another case: it is stored and brings up the tips.
    if (!_list) {
        SetCount(0, false);
        return;
    }
    giftDatalist = std::move(_list);
    // One list holds a value at a time, since SetItemData tells the tabs apart by that. Both are
    // settled before the count is set, because filling the rows reads them.
    sendDatalist.reset();
    obj_tips->SetActive(giftDatalist->IsEmpty());
    text_tips->SetText(Localized(Texts::FriendNoGifts));
    // Going through zero has the rows filled anew even when the new list is as long as the last.
    SetCount(0, false);
    SetCount(giftDatalist->Count(), false);
}

void FriendGiftListView::SetSendListData(List<Ref<wire::FriendData>> _list) {
    sendDatalist = std::move(_list);
    // SetItemData looks at the gifts first, so without this reset the giving tab would go on
    // showing them.
    giftDatalist.reset();
    obj_tips->SetActive(sendDatalist->IsEmpty());
    text_tips->SetText(Localized(Texts::FriendNoneToGive));
    SetCount(0, false);
    SetCount(sendDatalist->Count(), false);
}

// The record goes into the Any with its own Ref type, by which FriendGiftItem::SetData picks the
// view. An index without a record leaves the row untouched.
void FriendGiftListView::SetItemData(Handle<ListRow> row, int index) {
    const Handle<FriendGiftItem> item = row.As<FriendGiftItem>();
    if (!item) {
        return;
    }
    if (giftDatalist) {
        if (const GiftData gift = giftDatalist->GetOr(index)) {
            item->SetData(Any(gift), index);
        }
    } else if (sendDatalist) {
        if (const Ref<wire::FriendData> data = sendDatalist->GetOr(index)) {
            item->SetData(Any(data), index);
        }
    } else {
        Log::Warning("两个列表数据都为空");
    }
}

// The gift window

void FriendGiftWindow::DoEnable() {
    Listen(tData.toggle_shouqu->onValueChanged, &FriendGiftWindow::OnToggleChange);
    Listen(tData.toggle_kuizeng->onValueChanged, &FriendGiftWindow::OnToggleChange);
    FriendManager& friends = Friends();
    Listen(friends.updateGift_Get, &FriendGiftWindow::OnUpdateGift);
    Listen(friends.updateGift_Send, &FriendGiftWindow::OnUpdateGift);
    Listen(friends.updateGift_TimeOut, &FriendGiftWindow::OnUpdateGift);
    // If a refresh of the last showing did not get to clear this flag, OnUpdateGift would return
    // at once from then on.
    refreshing_ = false;
    // A claim that a closed window left under way does not hold the one that opens anew.
    claim_ = ClaimGuard();
}

// A showToggle of 1 opens the claim tab, any other value the giving tab. Turning on a toggle that
// is already on can't be relied on to report a change, so in that case OnToggleChange is called
// directly.
void FriendGiftWindow::InitUI(Ref<wire::SC_GetFriendDayPanel> _result, int showToggle) {
    result = std::move(_result);
    const bool receiving = tData.toggle_shouqu->IsOn();
    if (showToggle == 1) {
        tData.listsview->SetGiftListData(std::nullopt);
        tData.text_tips->SetText("");
        receiving ? OnToggleChange(true) : tData.toggle_shouqu->SetOn(true);
    } else {
        receiving ? tData.toggle_kuizeng->SetOn(true) : OnToggleChange(true);
    }
}

// Switching tabs reports the toggle that goes off as well, and that call is dropped. The value
// doesn't tell which toggle came on, so the tab is read from toggle_shouqu; this also lets
// OnUpdateGift pass true to redraw whichever tab is open.
void FriendGiftWindow::OnToggleChange(bool select) {
    if (!select) {
        return;
    }
    tData.toggle_shouqu->IsOn() ? ShowShouqu() : ShowKuizeng();
}

void FriendGiftWindow::ShowShouqu() {
    tData.text_tips->SetText(Localized(Texts::FriendGiftsToday, result ? result->todayGet : 0,
                                       result ? result->todayMax : 0));
    listData = Friends().giftDatas();
    tData.listsview->SetGiftListData(listData);
    tData.btn_kuizeng->SetActive(true);
}

void FriendGiftWindow::ShowKuizeng() {
    // OneKeyShouqu returns at once without a list, so claiming all at once works from the claim
    // tab alone.
    listData.reset();
    tData.listsview->SetSendListData(Friends().sendGiftDatas());
    tData.btn_kuizeng->SetActive(false);
    tData.text_tips->SetText(Localized(Texts::FriendGiftsSent, result ? result->todaySend : 0));
}

Task<> FriendGiftWindow::OneKeyShouqu() {
    if (claim_.IsClaiming() || !listData || listData->IsEmpty()) {
        co_return;
    }
    // Only what can still be claimed: a batch with an expired gift would be refused whole.
    const std::int64_t now = Now();
    const List<GiftData> gifts =
        listData->Where([now](const GiftData& gift) { return gift->GiftInfo->time > now; });
    // Everything shown has expired: there is nothing to send, but the list is reloaded.
    if (gifts.IsEmpty()) {
        co_await OnUpdateGift();
        co_return;
    }
    // No wait lies between the IsClaiming check above and this line, so the hold needs no second
    // check.
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    const bool claimed =
        co_await Friends().Send_CS_FriendGetGift(gifts.Select([](const GiftData& gift) {
            return Share(wire::FriendGetGift{.playerId = gift->PlayerId, .id = gift->GiftInfo->id});
        }));
    hold.reset();
    if (!claimed) {
        co_return;
    }
    if (const Ref<FriendDefine> rules = Rules()) {
        for (const GiftData& gift : gifts) {
            ShowReward(ClaimReward(*rules, gift->GiftInfo->type));
        }
    }
    co_await OnUpdateGift();
}

Task<> FriendGiftWindow::OnUpdateGift() {
    // One day panel at a time: an expired row asks every second until the list is rebuilt.
    if (refreshing_) {
        co_return;
    }
    refreshing_ = true;
    // Without a panel the old counts stay, and the tab is still redrawn from the manager's lists.
    if (const Ref<wire::SC_GetFriendDayPanel> panel =
            co_await Friends().Send_CS_GetFriendDayPanel()) {
        result = panel;
    }
    // Cleared before the redraw, because filling the rows can meet a gift that has just expired
    // and raise the time-out event, which would be dropped while the flag is set.
    refreshing_ = false;
    OnToggleChange(true);
}

// The intimacy levels

void FriendGiftDescItem::SetData(const GiftDescData& _data) {
    text_title->SetText(Localized(_data.Titleid));
    // A level from 100 to 199 reads "100~199" after the label, and one from 300 without an upper
    // bound "300+".
    text_gift->SetText(Localized(Texts::FriendLoveRange) + std::to_string(_data.Giftmin) +
                       (_data.Giftmax == 0 ? "+" : "~" + std::to_string(_data.Giftmax)));
    // Whole division: a Speed of 550 shows as 5.
    text_buff->SetText(Localized(Texts::FriendLoveBonus, _data.Speed / 100));
    // Both bounds belong to the level: with 100 to 199, a love of 199 marks it in green and 200
    // does not.
    const bool held =
        _data.Giftmin <= _data.Love && (_data.Giftmax == 0 || _data.Love <= _data.Giftmax);
    const Color colour =
        held ? Color::FromBytes(0x33, 0xFF, 0x33) : Color::FromBytes(0xFF, 0xFF, 0xFF);
    text_title->SetColor(colour);
    text_gift->SetColor(colour);
    text_buff->SetColor(colour);
    node()->SetActive(true);
}

void FriendGiftDescWindow::ShowUI(int love) {
    const List<Ref<FriendBuffDefine>>& rows = TabtoyLoader::Config().FriendBuff;
    giftList.Clear();
    for (int i = 0; i < rows.Count(); ++i) {
        // A level ends one below the id of the next row: ids 0, 100 and 300 give 0 to 99, 100 to
        // 299, and 300 upward. This needs the rows in ascending order of id. The last row has no
        // next one and gets 0.
        const Ref<FriendBuffDefine> next = rows.GetOr(i + 1);
        giftList.Add({.Titleid = rows[i]->titleid,
                      .Giftmin = rows[i]->id,
                      .Giftmax = next ? next->id - 1 : 0,
                      .Speed = rows[i]->armySpeed,
                      .Love = love});
    }
    // The rows read giftList by index when they are filled, so it is complete before the list is
    // shown and stays in a member afterwards.
    list->Show<FriendGiftDescItem>(
        giftList.Count(), {this, [this](const Handle<FriendGiftDescItem>& item, int index) {
                               item->SetData(giftList[index]);
                           }});
}

}  // namespace r47
