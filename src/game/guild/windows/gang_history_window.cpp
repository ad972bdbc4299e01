/*
 * Shows guild records as lines of text in two tabs, split by the position in each record's tip
 * row. ShowData takes the manager's list and selects tab 0; the tab's event runs ToggleGroup,
 * which filters that list and passes the matches to the view, whose rows each format their own
 * record. DoEnable has to come before ShowData, since it ties the tab event to the filter.
 */
#include "game/guild/windows/gang_history_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/faces/main_city.h"
#include "game/common/guild/gang_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/rich_texts.h"

namespace r47 {

using GangHistoryWindowData = GangHistoryWindow::TransformData;
R47_RECORD(GangHistoryWindowData, Fields(toggleGroup, view), Optional(closeBtn));
R47_COMPONENT(GangHistoryListItem, UIHeightFitterListItem);
R47_COMPONENT(GangHistoryListView, RecyclingList);
R47_COMPONENT(GangHistoryWindow, WindowBase, Fields(data), Methods(CloseBtn));

namespace {

constexpr int FirstGroupPos = 5;
constexpr int SecondGroupPos = 6;

// A null record or an id without a tip row gives 0, which neither tab asks for, so such a record
// is listed in neither.
int PosOf(const Ref<wire::GangHistory>& record) {
    const Ref<TipMsgDefine> row =
        record ? TabtoyLoaderExtension::ToTipDefine.Find(record->id) : nullptr;
    return row ? row->pos : 0;
}

}  // namespace

std::string GangHistoryText(const wire::GangHistory& record) {
    const Ref<TipMsgDefine> row = TabtoyLoaderExtension::ToTipDefine.Find(record.id);
    const std::string format = row ? Localized(row->contentId) : std::string();
    List<std::string> arguments;
    for (const std::string& argument : record.parm) {
        arguments.Add(UIUtils::KeepOutOfMarkup(argument));
    }
    // Caught here so that one record whose arguments do not fit cannot stop the rest of the list
    // from being drawn.
    try {
        return FormatAll(format, arguments.Span());
    } catch (const std::exception& error) {
        Log::Error("{0}   {1}", format, record.parm.Count());
        Log::Error(error.what());
        return format;
    }
}

void GangHistoryListItem::SetData(const Ref<wire::GangHistory>& data, int) {
    gangData = data;
    InitData();
}

void GangHistoryListItem::InitData() {
    UIHeightFitterListItem::InitData();
    if (!gangData) {
        return;
    }
    SetDateTime(gangData->time);
    content->SetText(GangHistoryText(*gangData));
    AnalysisContent();
}

void GangHistoryListView::ShowData(List<Ref<wire::GangHistory>> shown) {
    // Stored before SetCount, because SetItemData takes the rows' records from datas.
    datas = std::move(shown);
    SetCount(datas.Count(), true);
}

void GangHistoryListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangHistoryListItem> item =
            row->node()->GetComponentInChildren<GangHistoryListItem>()) {
        item->SetData(datas.GetOr(index), index);
    }
}

void GangHistoryWindow::DoEnable() {
    WindowBase::DoEnable();
    Listen(data.toggleGroup->OnSelect, &GangHistoryWindow::ToggleGroup);
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnBeKick, &GangHistoryWindow::OnBeKicked);
    }
}

void GangHistoryWindow::ShowData() {
    gangDatas = Manager<GangManager>().historyList;
    data.toggleGroup->Select(0);
}

void GangHistoryWindow::ToggleGroup(std::string index) {
    const int type = TryParseInt(index).value_or(0);
    // The text "0", or one that is no number, gives position 5; another number, such as "1", gives
    // 6.
    const int pos = type == 0 ? FirstGroupPos : SecondGroupPos;
    data.view->ShowData(gangDatas.Where(
        [&](const Ref<wire::GangHistory>& record) { return PosOf(record) == pos; }));
}

void GangHistoryWindow::OnBeKicked() { UIUtils::BackToMainCityWindow(); }

}  // namespace r47
