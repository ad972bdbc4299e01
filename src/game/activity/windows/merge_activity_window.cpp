/*
 * Shows the activities of one panel type as tabs, each with either a task list or a ranking.
 * InitTab builds the tabs and loads the first content; tab clicks, reactivation and pushed task
 * lists redraw it later. `curDefine` is the shared state: it names the activity on show, and an
 * answer for another one is dropped. Ranking rows come from the table's brackets, with the names
 * of the top places filled in from the reply. Rows below those places open a panel with the
 * players held under their bracket.
 */
#include "game/activity/windows/merge_activity_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "engine/animation/tween_animation.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/activity/common_activity_manager.h"
#include "game/activity/windows/common_activity_page.h"
#include "game/common/activity/activity_manager.h"
#include "texts/activity.h"
#include "ui/lists/easy_tab_toggle.h"
#include "ui/utils/tips.h"

namespace r47 {

using MergeCheckItemUI = MergeAcitvityCheckRankingItem::UI;
using MergeRankingItemUI = MergeActivityRankingItem::UI;
using MergeWindowUI = MergeActivityWindow::UI;
R47_RECORD(MergeCheckItemUI, Fields(playerName, rank));
R47_RECORD(MergeRankingItemUI, Fields(rewards, playerName, rank, ranks, checkBtn, rankingPanel));
R47_RECORD(MergeWindowUI, Fields(toggleGroup, toggleItem, title, titleBg, time, desc, count,
                                 myTaskInfo, taskListView, rankListView, taskArrow, rankArrow,
                                 myRankingInfo, myRanking, myValue));
R47_COMPONENT(MergeAcitvityCheckRankingItem, BaseListViewItem, Fields(ui));
R47_COMPONENT(MergeActivityCheckRankingPanel, Component, Fields(rankingList),
              Methods(OnClick_CloseCheckPanel));
R47_COMPONENT(MergeActivityRankingItem, BaseListViewItem, Fields(ui),
              Methods(OnClick_OpenCheckPanel));
R47_COMPONENT(MergeActivityWindow, WindowBase, Fields(ui));

namespace {

MergeActivityManager& Merge() { return Manager<MergeActivityManager>(); }

// Places 1 to 3 show a name and a rank picture. Rows below them stand for a bracket, with a text
// and a button that lists its players.
constexpr int Podium = 3;

// The catalogue is asked before the sprite is loaded. Null stands for an empty or unknown name,
// and SetSpriteAndColor accepts it.
Ref<Sprite> SpriteOrNone(const std::string& name) {
    return !name.empty() && AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name) : nullptr;
}

// Black without a picture, as the title's places show a missing one.
void SetSpriteAndColor(const Handle<Image>& image, const Ref<Sprite>& sprite) {
    image->SetSprite(sprite);
    image->SetColor(sprite ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
}

List<IntPair> Rewards(const std::string& award) { return ParseExcelStringTool::GetIntVec2(award); }

}  // namespace

std::string MergeRankName(std::string_view name) {
    if (name.empty()) {
        return "<color=#E0D5BB><size=17>" + Localized(Texts::MergeVacant) + "</size></color>";
    }
    // Players choose their names, and the label reads tags. A "<" in a name becomes its full-width
    // form, so a name such as "<size=90>" is shown as text and cannot alter the row.
    return "<color=#FFDF95>" + Replace(name, "<", "\uFF1C") + "</color>";
}

void MergeAcitvityCheckRankingItem::SetData(const Any& entry, Handle<ListView> view) {
    BaseListViewItem::SetData(entry, view);
    // An entry of another type leaves the row's texts as they were.
    if (!entry.Is<Ref<wire::RankList>>()) {
        return;
    }
    data = entry.As<Ref<wire::RankList>>();
    ui.rank->SetText(ToString(data->rankId));
    ui.playerName->SetText(MergeRankName(data->name));
}

void MergeActivityCheckRankingPanel::InitRankingPanel(int rankId) {
    // `rankId` is the first rank of a bracket and the key under which SetRankingDic has grouped
    // the players. The list is filled before the panel appears.
    rankingList->UpdateList(Merge().rankingDic.GetOr(rankId));
    node()->SetActive(true);
}

// The entry must hold a MergeRankData as RefreshListContent builds it: the activity's id is needed
// beside the rank to find the table row. Without such a row the rank text is blank and there are
// no rewards.
void MergeActivityRankingItem::SetData(const Any& entry, Handle<ListView> view) {
    BaseListViewItem::SetData(entry, view);
    data = entry.As<Ref<MergeRankData>>();
    const int rankId = data->rankList->rankId;
    define = TabtoyLoaderExtension::ToActivityRankDefine(data->actId, rankId);
    ui.checkBtn->SetActive(rankId > Podium);
    ui.rank->SetText(rankId > Podium && define ? Localized(define->desc) : "");
    // Picture i stands for place i + 1: place 2 lights only the second, and place 4 lights none.
    // Setting all of them each time also clears what a reused row showed before.
    for (int i = 0; i < ui.ranks.Count(); ++i) {
        ui.ranks[i]->SetActive(rankId == i + 1);
    }
    ui.playerName->SetText(MergeRankName(data->rankList->name));
    ui.rewards->UpdateList(define ? Rewards(define->award) : List<IntPair>());
}

void MergeActivityRankingItem::OnClick_OpenCheckPanel() {
    // The button can do nothing before SetData has given the row its rank.
    if (data) {
        ui.rankingPanel->InitRankingPanel(data->rankList->rankId);
    }
}

List<Ref<ActivityDefine>> MergeActivityWindow::Activities() {
    return TabtoyLoader::Config().Activity.Where(
        [](const Ref<ActivityDefine>& row) { return row->panelType == 5; });
}

void MergeActivityWindow::DoEnable() {
    WindowBase::DoEnable();
    // The window makes itself the receiver by assignment, not by adding to a list, so an earlier
    // receiver is replaced.
    Manager<CommonActivityManager>().push_task = {this, &MergeActivityWindow::PushTaskList};
    Manager<ActivityManager>().push_refresh = {this, &MergeActivityWindow::RefreshActivityTab};
}

void MergeActivityWindow::DoReactive() {
    WindowBase::DoReactive();
    // The content is asked for again, since it may have changed while the window was covered.
    // Without a chosen activity InitContent returns at once.
    InitContent(curDefine);
}

Task<> MergeActivityWindow::InitTab() {
    // This comes first because it creates the tabs and sets `curDefine`, which the next two steps
    // rely on.
    RefreshActivityTab();
    SetDefaultToggle();
    co_await InitContent(curDefine);
}

// The activity shown stays while its tab does; otherwise the first one becomes it.
void MergeActivityWindow::RefreshActivityTab() {
    const List<Ref<ActivityDefine>> activities = Activities();
    if (activities.IsEmpty()) {
        return;
    }
    // The tabs are built once, for open and closed activities alike; later calls only show or hide
    // them. Each tab's node is named after its activity's id, which the loop below reads back, so
    // the name must stay a plain number.
    if (!inited) {
        for (const Ref<ActivityDefine>& activity : activities) {
            const Handle<EasyTabToggle> tab = Instantiate(ui.toggleItem, ui.toggleGroup->node());
            tab->node()->name = ToString(activity->id);
            tab->onSelectTextId = activity->nameId;
            tab->unSelectTextId = activity->nameId;
            tab->node()->SetActive(true);
            tab->button->onClick.Add(this, [this, activity] { OnClick_SwitchTab(activity); });
        }
        ui.toggleItem->node()->SetActive(false);
        inited = true;
    }
    // The loop walks a copy, so a change to the group's own list while tabs are switched cannot
    // upset it. The template is passed over and stays hidden.
    for (const Handle<EasyTabToggle>& tab : List<Handle<EasyTabToggle>>(ui.toggleGroup->toggles)) {
        if (tab == ui.toggleItem) {
            continue;
        }
        tab->node()->SetActive(
            Manager<ActivityManager>().IsActivityOpen(TryParseInt(tab->node()->name).value_or(0)));
    }
    const bool shown = curDefine && Manager<ActivityManager>().IsActivityOpen(curDefine->id);
    if (!shown) {
        curDefine = activities.First();
    }
}

void MergeActivityWindow::SetDefaultToggle() {
    // Goes by the order of the nodes and stops at the first visible tab. With none visible,
    // nothing is selected.
    for (const Ref<Node>& child : ui.toggleGroup->node()->Children()) {
        const auto tab = child->GetComponent<EasyTabToggle>();
        if (tab && tab != ui.toggleItem && child->ActiveSelf()) {
            tab->SetSelect(true);
            return;
        }
    }
}

Task<> MergeActivityWindow::OnClick_SwitchTab(Ref<ActivityDefine> define) {
    if (define == curDefine) {
        co_return;
    }
    // Set before the request, because InitContent compares it with its own activity once the
    // answer is there.
    curDefine = define;
    co_await InitContent(define);
}

// An answer that comes after the player has chosen another tab is not drawn under it.
Task<> MergeActivityWindow::InitContent(Ref<ActivityDefine> define) {
    if (!define) {
        co_return;
    }
    if (IsRanking(define->id)) {
        const Ref<wire::SC_RankingActivityInfo> reply = co_await Merge().GetRankingData(define->id);
        if (!reply) {
            UIUtils::SimpleTips(Localized(Texts::MergeNoData));
            // No answer may mean that the activity has ended, so the tabs are checked again.
            RefreshActivityTab();
            co_return;
        }
        if (define != curDefine) {
            co_return;
        }
        // Groups the players by bracket before the rows are drawn, so that a row's button finds
        // them.
        Merge().SetRankingDic(curDefine);
        List<Ref<wire::RankList>> rows;
        for (const Ref<ActivityRankingDefine>& bracket :
             TabtoyLoaderExtension::ToActivityRankingDefines(define->id)) {
            // Each bracket starts as a row without a name, which MergeRankName shows as vacant.
            rows.Add(Share(wire::RankList{.rankId = bracket->rank}));
        }
        for (const Ref<wire::RankList>& entry : reply->rlist) {
            if (entry->rankId > Podium) {
                continue;
            }
            // Picks the last bracket that starts at or before the player's rank, which needs the
            // brackets in ascending order. With brackets at 1, 2, 3 and 4, rank 2 goes to index 1.
            // A rank before the first bracket gives -1 and is left out.
            const int index = rows.FindLastIndex(
                [&](const Ref<wire::RankList>& row) { return row->rankId <= entry->rankId; });
            if (index >= 0) {
                rows[index]->name = entry->name;
            }
        }
        // The null task is what switches the top to its ranking form, with the lord's rank instead
        // of a count.
        RefreshTopContent(curDefine, nullptr);
        RefreshMyRankingInfo();
        RefreshListContent(rows);
        co_return;
    }
    const Ref<wire::SC_TaskActivityInfo> reply = co_await Merge().GetTaskData(define->id);
    if (!reply || reply->infos.IsEmpty() || define != curDefine) {
        co_return;
    }
    // The last task's progress stands for the whole activity in the count at the top. It is taken
    // from the server's order, before the list is sorted for display.
    RefreshTopContent(curDefine, reply->infos.Last());
    RefreshListContent(reply->infos);
}

void MergeActivityWindow::PushTaskList(Ref<wire::SC_TaskActivityInfo> taskData) {
    if (!taskData) {
        UIUtils::SimpleTips(Localized(Texts::MergeNoData));
        return;
    }
    // A push without tasks keeps the list on show; Last() also needs at least one.
    if (!taskData->infos.IsEmpty() && curDefine) {
        RefreshTopContent(curDefine, taskData->infos.Last());
        RefreshListContent(taskData->infos);
    }
}

void MergeActivityWindow::RefreshTopContent(const Ref<ActivityDefine>& define,
                                            const Ref<wire::TaskOneInfo>& data) {
    SetSpriteAndColor(ui.title,
                      SpriteOrNone(LanguageManager::ToLanguageAssetName(define->descIcon)));
    SetSpriteAndColor(ui.titleBg, SpriteOrNone(define->icon));
    // The dates belong to the activity's instance, in milliseconds, not to its table row.
    if (const Ref<ActivityInstance> instance =
            Manager<ActivityManager>().activityInstancesList.Find(
                [&](const Ref<ActivityInstance>& each) { return each->Id() == define->id; })) {
        ui.time->SetText(Format("{0} - {1}",
                                DateTimeUtils::ToMilliDataTime(instance->infoData->bigBeginTime),
                                DateTimeUtils::ToMilliDataTime(instance->infoData->bigEndTime)));
    }
    // For these activities `clientData` holds the id of the description's text; if it is no
    // number, text 0 is asked for.
    ui.desc->SetText(Localized(TryParseInt(define->clientData).value_or(0)));
    ui.count->SetText(data ? Format("{0}\uFF1A{1}", Localized(define->nameId), data->currVal) : "");
    ui.myTaskInfo->SetActive(data != nullptr);
    ui.myRankingInfo->SetActive(data == nullptr);
}

void MergeActivityWindow::RefreshMyRankingInfo() {
    // Read from the manager rather than passed in. A `myRank` of 0 means that the lord has no
    // place.
    const Ref<wire::SC_RankingActivityInfo>& data = Merge().rankingData;
    if (!data) {
        return;
    }
    ui.myRanking->SetText(Format(Localized(Texts::MergeMyRank), data->myRank != 0
                                                                    ? ToString(data->myRank)
                                                                    : Localized(Texts::Unranked)));
    ui.myValue->SetText(Format("{0}", data->myVue));
}

void MergeActivityWindow::RefreshListContent(const List<Ref<wire::TaskOneInfo>>& tasks) {
    // Both lists share one area, so each overload switches the other list and its arrow off. The
    // rows are updated before the animation starts, because it walks the cells that exist by then.
    ui.taskListView->UpdateList(CommonActivityPage::Sorted(tasks));
    ui.taskListView->node()->SetActive(true);
    ui.taskArrow->SetActive(true);
    ui.rankListView->node()->SetActive(false);
    ui.rankArrow->SetActive(false);
    ui.taskListView->SetScrollPercent(0);
    PlayContentAnimation(ui.taskListView->content);
}

void MergeActivityWindow::RefreshListContent(const List<Ref<wire::RankList>>& ranks) {
    List<Ref<MergeRankData>> rows;
    for (const Ref<wire::RankList>& entry : ranks) {
        const auto row = New<MergeRankData>();
        // The activity's id travels with each row because the row looks up its rewards by activity
        // and rank. `curDefine` must be set here.
        row->actId = curDefine->id;
        row->rankList = entry;
        rows.Add(row);
    }
    ui.rankListView->UpdateList(rows);
    ui.taskListView->node()->SetActive(false);
    ui.taskArrow->SetActive(false);
    ui.rankListView->node()->SetActive(true);
    ui.rankArrow->SetActive(true);
    ui.rankListView->SetScrollPercent(0);
    PlayContentAnimation(ui.rankListView->content);
}

void MergeActivityWindow::PlayContentAnimation(const Handle<Node>& listRoot) {
    for (const Ref<Node>& child : listRoot->Children()) {
        // Only cells cloned from these two prefabs are animated. The match is by name, so renaming
        // a prefab would silently end its entrance.
        if (child->name == "TaskItem(Clone)" || child->name == "RankItem(Clone)") {
            PlayItemAnimation(child);
        }
    }
}

Task<> MergeActivityWindow::PlayItemAnimation(Handle<Node> cell) {
    cell->SetActive(false);
    // Cells lie at negative heights, so lower ones wait longer and the list comes in from the top:
    // -170 waits 0.2 seconds and -850 waits one. The cell is hidden until then.
    co_await Wait::Seconds(cell->LocalPosition().y / -850);
    // The list may have destroyed the cell during the wait.
    if (!cell) {
        co_return;
    }
    cell->SetActive(true);
    if (const Handle<Node> content = cell->FindDescendant("Content")) {
        if (const auto motion = content->GetComponent<TweenAnimation>()) {
            // A reused cell may have its motion already at the end, so it is set back before it
            // plays.
            motion->Rewind();
            motion->Play();
        }
    }
}

}  // namespace r47
