/*
 * Runs the weekly event window: a panel reply decides which tabs are offered, and choosing a tab
 * creates or reuses its view and fills it. Score views are handed the window's panel, while the
 * spending view requests its own. List rows hold just their threshold and read the week type and
 * the total from the view above them, so a view must store its data before it updates its list. A
 * successful claim is announced through the manager's actions, which lead the window or the
 * spending view to redraw. The chosen tab is remembered, so that re-reads and badge changes can
 * rebuild the tabs around it.
 */
#include "game/activity/windows/reward_week_window.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/activity/windows/reward_week_rank_window.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/activity.h"
#include "ui/badges/red_point_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_board_group.h"
#include "ui/pages/tab_page_root.h"
#include "ui/utils/items.h"
#include "ui/utils/time_texts.h"

namespace r47 {

using RewardWeekWindowUI = RewardWeekWindow::UI;
R47_RECORD(RewardWeekWindowUI, Fields(pageroot, tabgroup, text_starstone));
R47_COMPONENT(RWViewBase, Component, Fields(img_res, obj_timeout, text_time));
R47_COMPONENT(ViewTypeItem0, BaseListViewItem,
              Fields(text_title, text_progress, grid, btn_get, btn_goto, text_get),
              Methods(OnClick_Get, OnClick_Goto));
R47_COMPONENT(RW_ViewType0, RWViewBase, Fields(text_jifen, text_jifennum, text_desc, listview),
              Methods(OnClick_Rank));
R47_COMPONENT(ViewTypeItem2, BaseListViewItem,
              Fields(text_title, text_progress, grid, btn_get, btn_goto, text_get, obj_notfinish),
              Methods(OnClick_Get, OnClick_Goto));
R47_COMPONENT(RW_ViewType2, RWViewBase, Fields(text_jifen, text_jifennum, listview));
R47_COMPONENT(RewardWeekWindow, WindowBase, Fields(ui), Methods(OnClose));

namespace {

RewardWeekManager& Week() { return Manager<RewardWeekManager>(); }

// The label of a spending row, whatever the week.

Ref<PlayerRewardWeekDefine> FirstWeekRow(int weekType) {
    // A week type has a row for each threshold, so this takes the first one for texts that concern
    // the whole week, such as the title and the rules.
    for (const Ref<PlayerRewardWeekDefine>& row : TabtoyLoader::Config().PlayerRewardWeek) {
        if (row->weekType == weekType) {
            return row;
        }
    }
    return nullptr;
}

Ref<ClientRewardWeekDefine> TabRow(int type) {
    for (const Ref<ClientRewardWeekDefine>& row : TabtoyLoader::Config().ClientRewardWeek) {
        if (row->type == type) {
            return row;
        }
    }
    return nullptr;
}

int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The template of a tab's view; empty for a type that has none.
std::string ViewTemplate(int type) {
    // The three score weeks share one template; GetViewByType still creates a separate instance
    // for each type.
    switch (type) {
    case 1:
    case 2:
    case 3:
        return "RW_ViewType0";
    case 4:
        return "RW_ViewType2";
    case 5:
        return "RW_ViewType3";
    default:
        return "";
    }
}

// Fills a row's button states: the go button, the claim button and the claimed mark.
void ShowState(int state, const Handle<Node>& go, const Handle<Node>& get,
               const Handle<Node>& done) {
    // State 0 is under way, 1 claimable and 2 claimed; another value hides all three.
    go->SetActive(state == 0);
    get->SetActive(state == 1);
    done->SetActive(state == 2);
}

}  // namespace

// Callers that test the result treat 0 as no text and leave their label alone.
int RewardWeekScoreText(int weekType) {
    switch (weekType) {
    case 1:
        return 8751;
    case 2:
        return 19559;
    case 3:
        return 19558;
    default:
        return 0;
    }
}

// The key turns states 1, 0, 2 into -1, 0, 2. The factor 10 lets the state outweigh the threshold,
// whose comparison adds at most 1: a claimable row at 500 against one under way at 100 gives -10 +
// 1 = -9 and goes first. Equal rows give 0, which is not below 0, as a sort's ordering requires.
void SortRewardWeekRows(List<Ref<wire::RewardWeekData>>& rows) {
    const auto key = [](const Ref<wire::RewardWeekData>& row) {
        return row->state == 1 ? -1 : row->state;
    };
    rows.Sort([&](const Ref<wire::RewardWeekData>& a, const Ref<wire::RewardWeekData>& b) {
        return 10 * Compare(key(a), key(b)) + Compare(a->score, b->score) < 0;
    });
}

// Reaching the threshold exactly counts as done: 80 of 100 is red, 100 of 100 is green.
std::string RewardWeekProgress(int have, int need) {
    return Format(
        have < need ? "(<color=#FF0000>{0}</color>/{1})" : "(<color=#00FF00>{0}</color>/{1})", have,
        need);
}

// The base of the views.

void RWViewBase::SetImgRes(const std::string& res) {
    // An empty setting keeps the images as they stand, rather than hiding them all.
    if (res.empty()) {
        return;
    }
    // Names and images pair up by position, and names beyond the last image are ignored. The
    // language's own variant is preferred, with the plain name as the fallback.
    const List<std::string> parts = Split(res, ",");
    for (int i = 0; i < img_res.Count(); ++i) {
        const Handle<Image>& image = img_res[i];
        if (i < parts.Count()) {
            const std::string variant = LanguageManager::ToLanguageAssetName(parts[i]);
            const std::string name = AC_UI::IsIn_AC_UI(variant) ? variant : parts[i];
            image->SetSprite(AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name)
                                                     : nullptr);
            image->SetActive(true);
        } else {
            image->SetActive(false);
        }
    }
}

void RWViewBase::SetTime(std::int64_t time) {
    if (time == 0) {
        obj_timeout->SetActive(false);
        return;
    }
    obj_timeout->SetActive(true);
    text_time->SetText(UIUtils::ToTimespanFormatStr(UIUtils::EndSeconds(time), true));
    // Views are kept and given the time again whenever their tab is chosen, so the former timer
    // has to go before a new one is stored in its place.
    TimerExtension::TryKill(timer);
    timer = Timer::EndlessRepeat(
        1, {this, [this, time] {
                // The label is written before the check, so the last tick shows the final value
                // and then ends the timer.
                text_time->SetText(UIUtils::ToTimespanFormatStr(UIUtils::EndSeconds(time), true));
                if (UIUtils::EndSeconds(time) <= 0) {
                    TimerExtension::TryKill(timer);
                }
            }});
}

Task<> RWViewBase::Init(Any) { co_return; }

// A hidden view needs no ticking; ChangeTab calls SetTime again when the view is next shown.
void RWViewBase::OnDisable() { TimerExtension::TryKill(timer); }

// The score of the week.

void ViewTypeItem0::SetData(const Any& entry, Handle<ListView> view) {
    // The entry carries only the threshold and its state. The week type and the lord's score come
    // from the view that holds the list, and without that view or its data the row is not filled.
    BaseListViewItem::SetData(entry, view);
    const auto owner = view ? view->node()->GetComponentInParent<RW_ViewType0>() : nullptr;
    if (owner && owner->data && entry.Is<Ref<wire::RewardWeekData>>()) {
        SetItemData(owner->data->type, owner->data->score, entry.As<Ref<wire::RewardWeekData>>());
    }
}

void ViewTypeItem0::SetItemData(int type, int myscore, const Ref<wire::RewardWeekData>& row) {
    mType = type;
    myScore = myscore;
    data = row;
    if (const int title = RewardWeekScoreText(type)) {
        text_title->SetText(Localized(title));
    }
    text_progress->SetText(RewardWeekProgress(myscore, row->score));
    ShowState(row->state, btn_goto, btn_get, text_get);
    // Week type and threshold together identify the reward row, because the same threshold may
    // occur in several weeks. A threshold that the table lacks is logged with both values.
    for (const Ref<PlayerRewardWeekDefine>& define : TabtoyLoader::Config().PlayerRewardWeek) {
        if (define->weekType == type && define->score == row->score) {
            grid->UpdateList(ParseExcelStringTool::GetIntVec2(define->reward, ',', ':'));
            return;
        }
    }
    Log::Error("找不到配置{0}    {1}", type, row->score);
}

void ViewTypeItem0::OnClick_Goto() { Week().JumpUI(mType); }

// The threshold itself tells the server which reward is meant. Only after a successful claim is
// the panel requested again and passed on, so the new states come from the server and are not
// guessed here. RewardWeekWindow::UpdateType0 receives it and copes with an empty one.
Task<> ViewTypeItem0::Claim() {
    if (!data || !co_await Week().Send_CS_RewardWeekReward(data->score)) {
        co_return;
    }
    const Ref<wire::SC_RewardWeekPanel> panel = co_await Week().Send_CS_RewardWeekPanel();
    Week().action_UpdateType0.Invoke(panel);
}

Task<> RW_ViewType0::Init(Any panel) {
    co_await RWViewBase::Init(panel);
    // The type is tested before the value is taken out, and then the value itself, since the
    // window can pass an Any that holds a null panel.
    if (!panel.Is<Ref<wire::SC_RewardWeekPanel>>() || !panel.As<Ref<wire::SC_RewardWeekPanel>>()) {
        Log::Error("传入数据不对");
        co_return;
    }
    // Stored before the list is updated, because each row reads the type and score from here.
    data = panel.As<Ref<wire::SC_RewardWeekPanel>>();
    if (const int label = RewardWeekScoreText(data->type)) {
        text_jifen->SetText(Localized(label));
    }
    text_jifennum->SetText(ToString(data->score));
    const Ref<PlayerRewardWeekDefine> row = FirstWeekRow(data->type);
    text_desc->SetText(row && row->guizeid != 0 ? Localized(row->guizeid) : "");
    currentList = data->data;
    SortRewardWeekRows(currentList);
    listview->UpdateList(currentList);
}

// The ranking is fetched before the window opens, so a failed request opens nothing. Without a
// panel the type passed is 0, which has no banner or label.
Task<> RW_ViewType0::OpenRank() {
    const Ref<wire::SC_RewardWeekRankPanel> reply = co_await Week().Send_CS_RewardWeekRankPanel();
    if (!reply) {
        Log::Error("获取数据失败");
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<RewardWeekRankWindow>()) {
        window->ShowUI(reply, data ? data->type : 0);
    }
}

// What was spent.

void ViewTypeItem2::SetData(const Any& entry, Handle<ListView> view) {
    BaseListViewItem::SetData(entry, view);
    const auto owner = view ? view->node()->GetComponentInParent<RW_ViewType2>() : nullptr;
    if (owner && owner->data && entry.Is<Ref<wire::RewardWeekData>>()) {
        SetItemData(owner->data->type, owner->data->cost, entry.As<Ref<wire::RewardWeekData>>());
    }
}

// Spending has no page to go to, so the go button stays hidden and a row under way shows the
// not-finished mark instead. Rewards come from the separate cost table.
void ViewTypeItem2::SetItemData(int type, int spent, const Ref<wire::RewardWeekData>& row) {
    mType = type;
    cost = spent;
    data = row;
    text_title->SetText(Localized(Texts::SpendGoldTitle));
    text_progress->SetText(RewardWeekProgress(spent, row->score));
    btn_goto->SetActive(false);
    obj_notfinish->SetActive(row->state == 0);
    btn_get->SetActive(row->state == 1);
    text_get->SetActive(row->state == 2);
    for (const Ref<PlayerRewardWeekCostDefine>& define :
         TabtoyLoader::Config().PlayerRewardWeekCost) {
        if (define->weekType == type && define->score == row->score) {
            grid->UpdateList(ParseExcelStringTool::GetIntVec2(define->reward, ',', ':'));
            return;
        }
    }
    Log::Error("找不到配置{0}    {1}", type, row->score);
}

// Unlike the score claim, this announces success without a panel; RW_ViewType2 listens and
// requests fresh data itself.
Task<> ViewTypeItem2::Claim() {
    if (data && co_await Week().Send_CS_RewardWeekCostReward(data->score)) {
        Week().action_UpdateType2.Invoke();
    }
}

void RW_ViewType2::OnEnable() { Listen(Week().action_UpdateType2, &RW_ViewType2::OnUpdateUI); }

// Takes nothing from its argument, so the same call serves both the opening of the tab and the
// refresh after a claim. A failed request leaves the earlier contents in place.
Task<> RW_ViewType2::Init(Any ignored) {
    co_await RWViewBase::Init(ignored);
    const Ref<wire::SC_RewardWeekCostPanel> reply = co_await Week().Send_CS_RewardWeekCostPanel();
    if (!reply) {
        Log::Error("获取数据失败");
        co_return;
    }
    // Has to precede UpdateList: the rows take the type and the amount spent from this panel.
    data = reply;
    text_jifennum->SetText(ToString(reply->cost));
    currentList = reply->data;
    SortRewardWeekRows(currentList);
    listview->UpdateList(currentList);
}

// The window.

Task<> RewardWeekWindow::Open() {
    Week().SetRedPoint_First(false);
    const Ref<wire::SC_RewardWeekPanel> reply = co_await Week().Send_CS_RewardWeekPanel();
    if (!reply) {
        Log::Error("获取数据为空");
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<RewardWeekWindow>()) {
        window->ShowUI(reply, 1);
    }
}

void RewardWeekWindow::DoEnable() {
    Listen(Week().action_UpdateType0, &RewardWeekWindow::UpdateType0);
    Listen(Manager<PlayerManager>().resourceEvent, &RewardWeekWindow::ShowStarStone);
    Listen(Manager<RedPointManager>().OnPointChange, &RewardWeekWindow::OnPointChange);
}

// From the next frame, so that a window closed at once after it, as at a sign-out, asks nothing.
void RewardWeekWindow::DoReactive() {
    Timer::DelayActionNextFrame({WhileEnabled(), [this] { Reread(); }});
}

Task<> RewardWeekWindow::Reread() {
    const Ref<wire::SC_RewardWeekPanel> reply =
        co_await Manager<RewardWeekManager>().Send_CS_RewardWeekPanel();
    // Closed meanwhile, or going with the scene that a switch leaves, as at a sign-out: there is
    // nothing left to show.
    if (!IsActiveAndEnabled() || SceneDirector::Instance().IsLoading()) {
        co_return;
    }
    // Tested after the closed check, so that a request cut short by closing or a sign-out logs no
    // error.
    if (!reply) {
        Log::Error("获取数据为空");
        co_return;
    }
    ShowUI(reply, sType);
}

void RewardWeekWindow::ShowStarStone() {
    ui.text_starstone->SetText("x" + ToString(UIUtils::GetItemNumByConfigId(
                                         static_cast<int>(wire::ItemResType::Xingchengshi))));
}

// The panel is stored first, because UpdateTabGroup filters the tabs by its type and ChangeTab
// hands it to the score views.
void RewardWeekWindow::ShowUI(const Ref<wire::SC_RewardWeekPanel>& panel, int selectType) {
    data = panel;
    sType = selectType;
    ShowStarStone();
    const Ref<PlayerRewardWeekDefine> row = panel ? FirstWeekRow(panel->type) : nullptr;
    ui.pageroot->Title->SetText(row ? Localized(row->windowtitle) : "");
    UpdateTabGroup(selectType);
}

void RewardWeekWindow::UpdateTabGroup(int selectType) {
    List<TabBoardGroup::TabInfo> tabs;
    for (const Ref<ClientRewardWeekDefine>& row : TabtoyLoader::Config().ClientRewardWeek) {
        // Rows with checktype 0 are offered in every week, the others only in the week of their
        // own type. In week 2, rows 1 and 3 with a nonzero checktype drop out and row 2 stays.
        // Without a panel nothing is filtered.
        if (!data || row->checktype == 0 || row->type == data->type) {
            tabs.Add(TabBoardGroup::TabInfo(Localized(row->nameid), row->type, row->redpointtype));
        }
    }
    ui.tabgroup->InitTabs(tabs, {this, &RewardWeekWindow::OnTabChange}, selectType);
}

// Creates a view on first use and keeps it by tab type, so coming back to a tab reuses its node.
// Null means that the type has no template.
Handle<Node> RewardWeekWindow::GetViewByType(int type) {
    if (const Handle<Node> view = tempDic.GetOr(type)) {
        return view;
    }
    const std::string name = ViewTemplate(type);
    if (name.empty()) {
        return nullptr;
    }
    const Handle<Node> view = AC_UI::GetAssetFromUI<Node>(name, ui.pageroot->PageNode);
    tempDic.Add(type, view);
    return view;
}

// Deselecting needs no work, since the selection that follows hides the other views itself.
Task<> RewardWeekWindow::ChangeTab(bool select, int tabtype) {
    if (!select) {
        co_return;
    }
    sType = tabtype;
    const Ref<ClientRewardWeekDefine> row = TabRow(tabtype);
    // Hiding must come before showing: the chosen view may already be in the dictionary and would
    // be hidden along with the rest.
    for (const auto& [type, view] : tempDic) {
        if (view) {
            view->SetActive(false);
        }
    }
    const Handle<Node> view = GetViewByType(tabtype);
    if (!view) {
        co_return;
    }
    view->SetActive(true);
    const Handle<RWViewBase> shown = view->GetComponent<RWViewBase>();
    if (!shown) {
        co_return;
    }
    shown->SetImgRes(row ? row->imgres : "");
    shown->SetTime(Week().nexttime);
    // Types 1 to 3 are the score views and depend on the window's panel; the spending view ignores
    // what it is given.
    if (tabtype >= 1 && tabtype <= 3) {
        co_await shown->Init(Any(data));
    } else {
        co_await shown->Init(Any());
    }
}

void RewardWeekWindow::UpdateType0(Ref<wire::SC_RewardWeekPanel> panel) {
    // An empty re-read keeps the panel shown: the claim succeeded, and storing none would offer
    // the tabs of every week.
    if (!panel) {
        return;
    }
    data = panel;
    // ChangeTab leaves at most one view shown, so the loop can stop at the first match. Hidden
    // score views get the stored panel when their tab is next chosen.
    for (const auto& [type, view] : tempDic) {
        if (view && view->ActiveInHierarchy() && type >= 1 && type <= 3) {
            if (const Handle<RWViewBase> shown = view->GetComponent<RWViewBase>()) {
                shown->Init(Any(panel));
            }
            return;
        }
    }
}

// Only the event's own two badges matter here; passing sType keeps the current tab selected
// through the rebuild.
void RewardWeekWindow::OnPointChange(int type) {
    if (type == RewardWeekManager::ActiveBadge || type == RewardWeekManager::SpendingBadge) {
        UpdateTabGroup(sType);
    }
}

}  // namespace r47
