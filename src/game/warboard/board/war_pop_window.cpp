/*
 * Puts a war's buffs and reports into words. The pop-up finds a row of the buff table by id and
 * shows its icon, name and description, with the amount worked in for a buff. Reports go from
 * WarReportManager to a recycling list, whose rows each build a sentence from a text template and
 * the words the server sent, then report their changed size.
 */
#include "game/warboard/board/war_pop_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/warboard.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/list_row.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/warboard.h"
#include "texts/heroes.h"
#include "texts/warboard_board.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_RECORD(WarPopWindow::TransformData, Fields(group, buffIcon, title, name, desc));
R47_COMPONENT(WarPopWindow, WindowBase, Fields(data));
R47_COMPONENT(WarReportListItem, Component, Fields(time, content));
R47_COMPONENT(WarReportListView, RecyclingList, Optional(Arrow));
R47_COMPONENT(WarReportManager, Component, Fields(listView), Optional(emptyText));

namespace {

constexpr int BuffLayout = 1;
constexpr int ItemLayout = 2;
// Report templates take no more words than this.
constexpr int MostWords = 32;

}  // namespace

// The buff pop-up.

void WarPopWindow::Show(int id, int num, bool isBuff) {
    // Both kinds read the same table; they differ in the layout and in that an item's description
    // takes no number.
    data.group->Show(isBuff ? BuffLayout : ItemLayout);
    isBuff ? InitBuff(id, num) : InitItem(id);
}

std::string WarPopWindow::Describe(int descId, int descFormatId, int num) {
    const std::string withNumber = LanguageManager::ToLanguage(descFormatId);
    // The plain description serves when there is no amount to tell or when the numbered text has
    // no place for one.
    if (num == 0 || withNumber.find('{') == std::string::npos) {
        return LanguageManager::ToLanguage(descId);
    }
    // Only the plus has to be added, as a negative number brings its own sign: 5 becomes "+5" and
    // -3 stays "-3".
    const std::string amount = Format("{0}{1}", num >= 1 ? "+" : "", num);
    return Format(withNumber, amount);
}

Ref<GodsWarBuffDefine> WarPopWindow::ShowRow(int id) {
    const Ref<GodsWarBuffDefine> row = TabtoyLoaderExtension::ToGodsWarBuffDefine.Find(id);
    if (!row) {
        // An unknown id closes the pop-up, and the null tells the caller to write no description.
        FinishWindow();
        return nullptr;
    }
    data.title->SetText(Localized(Texts::WarBuffTitle));
    data.buffIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->icon));
    data.name->SetText(row->name);
    return row;
}

void WarPopWindow::InitBuff(int id, int num) {
    if (const Ref<GodsWarBuffDefine> row = ShowRow(id)) {
        data.desc->SetText(Describe(row->descId, row->descFormatId, num));
    }
}

void WarPopWindow::InitItem(int id) {
    if (const Ref<GodsWarBuffDefine> row = ShowRow(id)) {
        data.desc->SetText(LanguageManager::ToLanguage(row->descId));
    }
}

// A report line.

std::string WarReportListItem::Sentence(const wire::GodsWarRepot& report) {
    const Ref<TipMsgDefine> tip = TabtoyLoaderExtension::ToTipDefine.Find(report.id);
    if (!tip) {
        return {};
    }
    const std::string pattern = LanguageManager::ToLanguage(tip->contentId);
    std::vector<std::string> words(report.parm.begin(), report.parm.end());
    // Missing words are filled up with empty ones, so that a template naming more than the server
    // sent still formats. With two words sent, a place {3} finds an empty string among the 32
    // instead of failing.
    if (words.size() < MostWords) {
        words.resize(MostWords);
    }
    try {
        return FormatAll(pattern, std::span<const std::string>(words));
    } catch (const FormatError&) {
        // A template that cannot be formatted is shown as it stands, so one bad text does not
        // break the list.
        return pattern;
    }
}

void WarReportListItem::SetData(const Ref<wire::GodsWarRepot>& report, int) {
    data = report;
    InitData();
}

void WarReportListItem::InitData() {
    content->SetText({});
    // A line without a report shows round 0 and no sentence, so a reused row keeps nothing of its
    // former report.
    time->SetText(Localized(Texts::WarReportRound, data ? data->round : 0));
    content->SetText(data ? Sentence(*data) : std::string());
    AnalysisContent();
}

void WarReportListItem::AnalysisContent() {
    // Called once the text is set, since the row's height follows from it. An item outside a list
    // row has nothing to tell.
    if (const Handle<ListRow> row = node()->GetComponentInParent<ListRow>()) {
        row->SizeChanged();
    }
}

std::string WarReportListItem::GetString(bool isSelf) const {
    return isSelf ? Localized(Texts::TraitTargetOwn) : Localized(Texts::WarEnemySide);
}

// The reports.

void WarReportListView::ShowData(const List<Ref<wire::GodsWarRepot>>& reports) {
    // Kept before the count is set, because SetItemData reads this list by index whenever a row is
    // filled, also later as rows are reused in scrolling.
    datas = reports;
    SetCount(datas.Count(), true);
}

void WarReportListView::SetItemData(Handle<ListRow> row, int index) {
    RecyclingList::SetItemData(row, index);
    if (const Handle<WarReportListItem> item =
            row->node()->GetComponentInChildren<WarReportListItem>()) {
        item->SetData(datas[index], index);
    }
}

void WarReportListView::OnBottom(bool reached) {
    RecyclingList::OnBottom(reached);
    if (Arrow) {
        Arrow->SetActive(reached);
    }
}

void WarReportManager::Show() {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    // Without a manager the list is shown empty, together with the note for no reports.
    const List<Ref<wire::GodsWarRepot>> reports =
        manager ? manager->reports : List<Ref<wire::GodsWarRepot>>{};
    listView->ShowData(reports);
    if (emptyText) {
        emptyText->SetActive(reports.IsEmpty());
    }
}

}  // namespace r47
