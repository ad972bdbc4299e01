/*
 * Lists the player's titles and shows the details of the selected one, with buttons to put it on
 * or take it off. ShowData asks the manager for the titles; when they arrive, the list is refilled
 * and the row at the remembered index is selected. That selection, like a click, travels through
 * onSelected to OnSelected, which fills the details and starts a countdown if the title has one. A
 * countdown that ends is reported back to the manager.
 */
#include "game/player/windows/title_window.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "game/common/player/title_module.h"
#include "game/player/title_system_manager.h"
#include "net/server_connector.h"
#include "texts/player.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// Both values mean that no countdown runs and the title does not expire; they differ only in the
// text shown.
constexpr std::int64_t Permanent = -1;
constexpr std::int64_t NoCountdown = 0;

TitleSystemManager& Titles() { return Manager<TitleSystemManager>(); }

// The result is negative once the expiry has passed. The present comes from the server
// connection's clock object.
double SecondsLeft(std::int64_t expiry) {
    return (DateTimeUtils::ToMilliDataTime(expiry) -
            ServerConnector::GameSvrTime().ClientDateTime())
        .TotalSeconds();
}

// A title with a countdown that has passed is no longer the player's, whatever the last state
// said.
bool IsOwned(const PlayerTitleClientData& data) {
    return data.UnLocked &&
           (data.Time == Permanent || data.Time == NoCountdown || SecondsLeft(data.Time) > 0);
}

std::string AdditiveDes(const Ref<AdditiveDefine>& define) {
    // A format other than 0 is a divisor, and the whole-number division drops the rest: 255 with a
    // format of 10 shows 25. A format of 0 shows the value as it is, which also avoids dividing by
    // zero.
    const int value = define->format != 0 ? define->value / define->format : define->value;
    return Localized(define->descId) +
           ColorUtils::withColor(Format(define->valueFormat, value), "5AE12E");
}

// Parts that are not numbers or match no row are left out, so "3,x,7" gives at most two bonuses.
std::string BonusesOf(const std::string& column) {
    std::string text;
    for (const std::string& part : SplitNonEmpty(column, ',')) {
        const std::optional<int> id = TryParseInt(part);
        const Ref<AdditiveDefine> define =
            id ? TabtoyLoader::Config().Additive.Find(
                     [&](const Ref<AdditiveDefine>& row) { return row->id == *id; })
               : nullptr;
        if (define) {
            text += AdditiveDes(define) + "  ";
        }
    }
    return text;
}

}  // namespace

R47_COMPONENT(TitleSysListItem, ListRow,
              Fields(btn_Item, img_Selected, titleModule, tog_Adron, img_lock),
              Methods(OnItemClick));
R47_COMPONENT(TitleSysListView, RecyclingList);
R47_COMPONENT(TitleWindow, WindowBase,
              Fields(listView, game_SelectShow, title_Selected, text_Time, text_Target,
                     text_TargetDesc, text_GetEff, text_AdronEff, btn_Xiexia, btn_Peidai),
              Methods(OnPeidai, OnXiexia));

void TitleSysListItem::SetData(const Ref<PlayerTitleClientData>& data, int index) {
    info_ = data;
    itemIn_ = index;
    // Rows are reused for other titles, so an old highlight is removed first; SetItemData puts it
    // back if this index is the selected one.
    SetSelected(false);
    titleModule->SetTitle(data->Id);
    const bool owned = IsOwned(*data);
    tog_Adron->node()->SetActive(owned);
    // Set without notifying, so filling a row does not pass for the player using the toggle.
    tog_Adron->SetOnWithoutNotify(data->Adron);
    img_lock->node()->SetActive(!owned);
}

void TitleSysListItem::SetSelected(bool select) { img_Selected->node()->SetActive(select); }

void TitleSysListView::SetListData(List<Ref<PlayerTitleClientData>> list, int select) {
    dataList = std::move(list);
    // An index of 0 means keep the current selection, so new data does not throw the player back
    // to the top.
    if (select != 0) {
        selectIn = select;
    }
    // Comes after the list is stored, because rows being filled read dataList by index.
    SetCount(dataList.Count());
}

void TitleSysListView::SetItemData(Handle<ListRow> row, int index) {
    const Handle<TitleSysListItem> item = row.As<TitleSysListItem>();
    item->SetData(dataList[index], index);
    if (index == selectIn) {
        // This raises onSelected too, so a refilled list also refreshes the details without a
        // click.
        SetItemSelect(item);
    }
}

void TitleSysListView::ItemOnClick(Handle<ListRow> row) {
    SetItemSelect(row.As<TitleSysListItem>());
}

void TitleSysListView::SetItemSelect(const Handle<TitleSysListItem>& row) {
    // The previous row loses its highlight only if it is a different one.
    if (row != selectItem && selectItem) {
        selectItem->SetSelected(false);
    }
    row->SetSelected(true);
    selectItem = row;
    selectIn = row->itemIn();
    onSelected.Invoke(row->info());
}

void TitleSysListView::OnDisable() {
    RecyclingList::OnDisable();
    selectItem = nullptr;
    // The next opening starts at the first title again.
    selectIn = 0;
    SetCount(0);
}

void TitleWindow::ShowData() { Titles().Send_CS_PlayerTitlePanel(); }

void TitleWindow::DoEnable() {
    game_SelectShow->SetActive(false);
    Listen(Titles().OnDataReceive, &TitleWindow::OnDataReceive);
    Listen(listView->onSelected, &TitleWindow::OnSelected);
}

void TitleWindow::DoDisable() { TimerExtension::TryKill(timer_); }

void TitleWindow::OnDataReceive() {
    // The details stay hidden until a row is selected, so an empty list shows none.
    game_SelectShow->SetActive(false);
    listView->SetListData(Titles().titleDatas, 0);
}

void TitleWindow::OnSelected(const Ref<PlayerTitleClientData>& data) {
    currentData_ = data;
    // Stopped before anything else is filled in, or the countdown of the previous title would go
    // on next to the new one.
    TimerExtension::TryKill(timer_);
    const Ref<PlayerTitleDefine>& row = data->TitleDefine;
    title_Selected->SetTitle(data->Id);
    text_Target->SetText(Localized(row->getid));
    text_TargetDesc->SetText(Localized(row->detailid));
    text_GetEff->SetText(BonusesOf(row->normalAdd));
    text_AdronEff->SetText(BonusesOf(row->useAdd));
    if (IsOwned(*data)) {
        // Of the three time labels, 0 is for a title without a countdown, 1 for a running
        // countdown and 2 for a title not owned; one is visible at a time.
        const bool countdown = data->Time != Permanent && data->Time != NoCountdown;
        text_Time[0]->node()->SetActive(!countdown);
        text_Time[1]->node()->SetActive(countdown);
        if (countdown) {
            // Written once right away, as the timer repeats at intervals of a second.
            text_Time[1]->SetText(GetTimeStr(data->Time));
            timer_ = Timer::EndlessRepeat(
                1, {WhileEnabled(), [this] {
                        if (currentData_) {
                            text_Time[1]->SetText(GetTimeStr(currentData_->Time));
                        }
                    }});
        } else {
            text_Time[0]->SetText(
                Localized(data->Time == Permanent ? Texts::TitlePermanent : Texts::TitleNoExpiry));
        }
        text_Time[2]->node()->SetActive(false);
        const int worn = Titles().UseId;
        // A UseId of 0 means no title is worn. With UseId 5, title 5 offers btn_Xiexia and another
        // owned title offers btn_Peidai.
        btn_Xiexia->node()->SetActive(worn != 0 && worn == data->Id);
        btn_Peidai->node()->SetActive(worn != data->Id);
    } else {
        if (data->UnLocked) {
            // Its time ran out before a new state came.
            Titles().TitleTimeOut(data->Id);
        }
        text_Time[0]->node()->SetActive(false);
        text_Time[1]->node()->SetActive(false);
        text_Time[2]->node()->SetActive(true);
        btn_Xiexia->node()->SetActive(false);
        btn_Peidai->node()->SetActive(false);
    }
    game_SelectShow->SetActive(true);
}

// Besides making the text, this reports the selected title as timed out when no time is left, so
// the timestamp passed in must be the one of currentData_.
std::string TitleWindow::GetTimeStr(std::int64_t timestamp) {
    const double left = SecondsLeft(timestamp);
    if (left <= 0) {
        if (currentData_) {
            Titles().TitleTimeOut(currentData_->Id);
        }
        return "";
    }
    // Rounds to the nearest second, with halves going to the even number: 2.5 becomes 2 and 3.5
    // becomes 4.
    return UIUtils::ToTimespanFormatStrInShort(RoundHalfEvenToInt(left), true);
}

void TitleWindow::OnPeidai() {
    if (currentData_ && Titles().UseId != currentData_->Id) {
        Use(currentData_->Id);
    }
}

void TitleWindow::OnXiexia() {
    if (Titles().UseId != 0) {
        // An id of 0 takes the worn title off, whichever title is selected.
        Use(0);
    }
}

Task<> TitleWindow::Use(int id) {
    // Only failure is answered here; on success no label or button is changed by this method.
    if (!co_await Titles().Send_CS_UsePlayerTitle(id)) {
        UIUtils::SimpleTips(Localized(Texts::TitleUseFailed));
    }
}

}  // namespace r47
