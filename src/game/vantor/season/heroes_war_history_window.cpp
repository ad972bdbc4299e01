/*
 * Shows one server message as camp tallies and a list of report lines. The window passes the
 * reports to the list view, which drops null entries, takes one pooled row for each that is left
 * and lets the row build its text from the tip table. A null message gives an empty list and zero
 * tallies.
 */
#include "game/vantor/season/heroes_war_history_window.h"

#include "app/language_manager.h"
#include "base/log.h"
#include "base/strings.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "texts/common.h"
#include "texts/vantor_season.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_COMPONENT(HeroesWarHistoryListItem, Component, Fields(time, content, bgImg));
R47_COMPONENT(HeroesWarHistoryListView, Component, Fields(row));
R47_COMPONENT(HeroesWarHistoryWindow, WindowBase, Fields(view, txts), Methods(OnClose));

// A row.

void HeroesWarHistoryListItem::InitData() { content->SetText(""); }

void HeroesWarHistoryListItem::SetDateTimeNew(std::int64_t timeStramp) {
    time->SetText(
        Localized(Texts::Bracketed, DateTimeUtils::ToMilliDateTimeStrFormat(timeStramp, "HH:mm")));
}

// The report's code picks the tip and its arguments fill the placeholders by position. A code
// without a tip gives an empty line, so the row still shows its time.
std::string HeroesWarHistoryListItem::ContentOf(const wire::HeroesWarReport& report) {
    const Ref<TipMsgDefine> tip = TabtoyLoaderExtension::ToTipDefine.Find(report.tcode);
    if (!tip) {
        return "";
    }
    const std::string pattern = Localized(tip->contentId);
    const std::vector<std::string> values(report.arg.begin(), report.arg.end());
    try {
        return FormatAll(pattern, std::span<const std::string>(values));
    } catch (const FormatError&) {
        // A line that asks for more values than the report carries reads as it stands.
        return pattern;
    }
}

// The report must not be null, which ShowData ensures by filtering before any row is filled.
void HeroesWarHistoryListItem::SetData(const Ref<wire::HeroesWarReport>& report, int row) {
    data = report;
    index = row;
    InitData();
    SetDateTimeNew(report->time);
    content->SetText(ContentOf(*report));
    // The background shows on rows 1, 3, 5 and so on, which stripes the list.
    bgImg->SetEnabled(row % 2 == 1);
}

// The list.

void HeroesWarHistoryListView::ShowData(const List<Ref<wire::HeroesWarReport>>& reports) {
    datas =
        reports.Where([](const Ref<wire::HeroesWarReport>& report) { return report != nullptr; });
    // The pool is built once, on the first call, and later calls reuse it. The row it is made from
    // is then hidden, as it serves as the pattern and not as a line of the list.
    if (!pool_) {
        pool_.emplace(row);
        row->node()->SetActive(false);
    }
    rows_ = pool_->ContentList(datas.Count());
    for (int i = 0; i < rows_.Count(); ++i) {
        SetItemData(rows_[i], i);
    }
}

void HeroesWarHistoryListView::SetItemData(const Handle<HeroesWarHistoryListItem>& item,
                                           int index) {
    // Rows and datas share their index, so datas has to be replaced before the rows are filled.
    item->SetData(datas[index], index);
}

// The window.

void HeroesWarHistoryWindow::OpenWindow(const Ref<wire::KC_HeroesWarReport>& report) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarHistoryWindow>(PopUp)) {
        window->ShowData(report);
    }
}

void HeroesWarHistoryWindow::ShowData(const Ref<wire::KC_HeroesWarReport>& data) {
    view->ShowData(data ? data->reports : List<Ref<wire::HeroesWarReport>>());
    for (int camp = 0; camp < txts.Count(); ++camp) {
        // Tallies are matched by campId and not by their place in the message, so their order is
        // free and gaps are allowed. If only camp 1 is sent, label 0 reads 0 wins and 0 losses.
        const Ref<wire::HeroesWarFail> tally =
            data ? data->winfail.Find([camp](const Ref<wire::HeroesWarFail>& entry) {
                return entry && entry->campId == camp;
            })
                 : nullptr;
        txts[camp]->SetText(Format(Localized(Texts::WinsAndLosses), tally ? tally->winNum : 0,
                                   tally ? tally->failNum : 0));
    }
}

}  // namespace r47
