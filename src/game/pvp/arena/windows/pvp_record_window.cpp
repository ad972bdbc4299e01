/*
 * Fills the fight-log window from one server reply. The window passes the entries to the list
 * view, which keeps them and hands one to each row as it is filled; the row then writes its time
 * and its sentence. The two free functions build those strings and touch no widget.
 */
#include "game/pvp/arena/windows/pvp_record_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "ui/utils/rich_texts.h"

namespace r47 {

R47_COMPONENT(PvpRecordItem, UIHeightFitterListItem);
R47_COMPONENT(PvpRecordListView, RecyclingList);
R47_COMPONENT(PvpRecordWindow, WindowBase, Fields(listView, noObjTip), Methods(OnClose));

std::string PvpRecordTime(std::int64_t milliseconds) {
    return "[" + DateTimeUtils::ToMilliDateTimeStrFormat(milliseconds, "MM/dd HH:mm") + "]";
}

std::string PvpRecordText(const wire::PvpFightInfo& entry) {
    const Ref<TipMsgDefine> row = TabtoyLoaderExtension::ToTipDefine.Find(entry.id);
    if (!row) {
        Log::Error("The arena's log has an entry of a tip that no table knows: {0}", entry.id);
        return {};
    }
    const std::string format = Localized(row->contentId);
    List<std::string> words;
    for (const std::string& word : entry.params) {
        words.Add(UIUtils::KeepOutOfMarkup(word));
    }
    // A tip whose placeholders ask for more than the entry carries makes the formatting throw;
    // catching it here keeps one bad entry from stopping the row.
    try {
        return FormatAll(format, words.Span());
    } catch (const std::exception& error) {
        Log::Error("The arena's log entry {0} does not fit its tip: {1}", entry.id, error.what());
        return format;
    }
}

void PvpRecordItem::SetData(Ref<wire::PvpFightInfo> entry, int index) {
    // The entry must be in place before InitData, which reads it and leaves the labels as they are
    // when it is null.
    data = std::move(entry);
    index_ = index;
    InitData();
}

void PvpRecordItem::InitData() {
    UIHeightFitterListItem::InitData();
    if (!data) {
        return;
    }
    if (time) {
        time->SetText(PvpRecordTime(data->time));
    }
    content->SetText(PvpRecordText(*data));
    AnalysisContent();
}

void PvpRecordListView::ShowData(List<Ref<wire::PvpFightInfo>> list) {
    // Stored before the count is set, because SetItemData reads its entries from here by index.
    datas = std::move(list);
    SetCount(datas.Count(), true);
}

void PvpRecordListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<PvpRecordItem> item = row->node()->GetComponentInChildren<PvpRecordItem>()) {
        item->SetData(datas.GetOr(index), index);
    }
}

void PvpRecordWindow::ShowData(const Ref<wire::SC_PvpFightLog>& data) {
    // A missing reply is treated like an empty log, so the hint appears in both cases.
    const List<Ref<wire::PvpFightInfo>> entries =
        data ? data->logs : List<Ref<wire::PvpFightInfo>>{};
    listView->ShowData(entries);
    noObjTip->SetActive(entries.IsEmpty());
}

}  // namespace r47
