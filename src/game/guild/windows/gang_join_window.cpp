/*
 * Lets a lord find a guild to apply to, or turn to the page that founds one. The manager's
 * gangSideDic is the common store: the page filters it by tab, sorts it and draws the result,
 * after a search or a new page as well as on the manager's events. The list view adds one
 * load-more cell behind the guilds and moves it through the pull states as the list is dragged and
 * let go. The condition panel's values go with both searching and paging, so the two ask for the
 * same guilds.
 */
#include "game/guild/windows/gang_join_window.h"

#include "app/language_manager.h"
#include "base/strings.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/guild.h"
#include "game/common/faces/mail.h"
#include "game/common/faces/main_city.h"
#include "game/common/guild/force_flag.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/guild/windows/create_gang_view.h"
#include "game/guild/windows/gang_window.h"
#include "texts/guild.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/motion.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/sliders.h"

namespace r47 {

using GangJoinItemData = GangJoinItem::TransformData;
R47_RECORD(GangJoinItemData,
           Fields(name, shortName, memberCount, power, leaderName, condition, cityLv, powerLv,
                  content, applyBtn, cancleBtn, select_, flag),
           Optional(mailBtn));
R47_COMPONENT(GangJoinItem, ListRow, Fields(data), Methods(SendMail, ApplyBtn, CancleBtn));
R47_COMPONENT(GangJoinItemLoadMore, ListRow, Fields(root, text_tip));
R47_COMPONENT(GangJoinListView, RecyclingList, Optional(mLoadingTipItemHeight));
R47_COMPONENT(GangSearchCondition, Component,
              Fields(toggle_all, toggle_need, toggle_notneed, input_minpower, input_maxpower,
                     input_lv, text_lv, slider_lv),
              Methods(OnBtnJian, OnBtnJia));
using GangJoinViewData = GangJoinView::TransformData;
R47_RECORD(GangJoinViewData,
           Fields(searchInput, toggleGroup, view, noSelect, bannerObj, conditionView),
           Optional(searchBtn, searchCondition, oneKeyBtn, createBtn));
R47_COMPONENT(GangJoinView, Component, Fields(data),
              Methods(Search, OnSearchCondition, OneKeyApply));
R47_COMPONENT(GangJoinWindow, WindowBase, Fields(joinView, createView),
              Methods(ShowJoin, JoinView, ShowCreate, CreateView, CLoseWindow));

// Shows the guilds that the manager already holds; DynamicCall is the way in that fetches a list
// first.
void UIUtils::OpenGangJoinWindow() {
    if (const Handle<GangJoinWindow> window = UIManager::Instance().OpenWindow<GangJoinWindow>()) {
        window->ShowJoin();
    }
}

R47_JUMP("OpenGangJoinWindow", [](const JumpArgs&) { UIUtils::OpenGangJoinWindow(); });

namespace {

bool IsOpen(const wire::GangBaseSideInfo& gang) { return gang.unitCurr < gang.unitMax; }

// A power typed into its field: the field emptied reads 0 again, and what is no number changes
// nothing.
void ReadPower(const Handle<InputField>& input, const std::string& text, int& power) {
    if (text.empty()) {
        input->SetTextWithoutNotify("0");
        power = 0;
    } else if (const std::optional<int> value = TryParseInt(text)) {
        power = *value;
    }
}

// With rich text off, a name such as "<size=80>x" is shown letter by letter instead of changing
// the label's look.
void ShowPlayerText(const Handle<Label>& label, const std::string& text) {
    label->SetRichText(false);
    label->SetText(text);
}

}  // namespace

bool GangJoinBefore(const wire::GangBaseSideInfo& x, const wire::GangBaseSideInfo& y) {
    const bool xOpen = IsOpen(x);
    const bool yOpen = IsOpen(y);
    if (xOpen != yOpen) {
        return xOpen;
    }
    // Both are full here, since their openness is equal. False in both directions makes them
    // equivalent, which a sort needs: 30/30 at level 9 and 50/50 at level 2 tie, while an open
    // guild of level 1 precedes both.
    if (!xOpen) {
        return false;
    }
    if (x.level != y.level) {
        return x.level > y.level;
    }
    return x.allPower > y.allPower;
}

// A guild cell.

void GangJoinItem::SetData(const Ref<wire::GangBaseSideInfo>& shown, int) {
    // A cell hidden for a null entry is switched on again when it next gets a guild.
    node()->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    gangData = shown;
    InitData();
}

void GangJoinItem::InitData() {
    const wire::GangBaseSideInfo& gang = *gangData;
    // Names and notices are the players' own words.
    ShowPlayerText(data.name, gang.name);
    ShowPlayerText(data.shortName, gang.nameSimple);
    ShowPlayerText(data.leaderName, gang.headName);
    ShowPlayerText(data.content, gang.noticeSide);
    data.power->SetText(ToString(gang.allPower));
    data.memberCount->SetText(Format("{0}/{1}", gang.unitCurr, gang.unitMax));
    data.cityLv->SetText(ToString(gang.limitLv));
    data.powerLv->SetText(UIUtils::ResourceFormat(static_cast<double>(gang.limitPower)));
    data.condition->SetText(
        Localized(gang.autoJoin == 1 ? Texts::GangJoinFree : Texts::GangJoinApproval));
    // State 1 is a guild already applied to and shows choice 2; other states show choice 1.
    data.select_->Show(gang.state == 1 ? 2 : 1);
    data.flag->ShowFlag(gang.flag);
}

void GangJoinItem::SendMail() {
    if (gangData) {
        UIUtils::ShowSendMail(gangData->headName);
    }
}

Task<> GangJoinItem::ApplyBtn() {
    if (!gangData || sending_) {
        co_return;
    }
    // Set before the wait, so a second tap on either button of this cell is dropped until the
    // reply is in.
    sending_ = true;
    // The server's new entry for the guild redraws the page.
    co_await Manager<GangManager>().JoinGang(gangData->gangId, 1);
    sending_ = false;
}

Task<> GangJoinItem::CancleBtn() {
    // The cell can be given another guild while the reply is on its way, so the one asked about is
    // held here.
    const Ref<wire::GangBaseSideInfo> gang = gangData;
    if (!gang || sending_) {
        co_return;
    }
    sending_ = true;
    const bool done = co_await Manager<GangManager>().JoinGang(gang->gangId, 2);
    sending_ = false;
    if (done) {
        // Looked up again by id, as the store may have changed during the wait. State 0 puts the
        // guild back under tab 1 the next time Sort runs.
        if (const Ref<wire::GangBaseSideInfo>* entry =
                Manager<GangManager>().gangSideDic.Find(gang->gangId)) {
            (*entry)->state = 0;
        }
    }
}

// The load-more cell.

void GangJoinItemLoadMore::ShowState_None() {
    TryStopCorotine();
    root->SetActive(false);
}

void GangJoinItemLoadMore::ShowState_WaitRelease() { ShowTip(Localized(Texts::GangJoinRelease)); }

void GangJoinItemLoadMore::ShowState_WaitLoad() { ShowTip(Localized(Texts::GangJoinLoading)); }

void GangJoinItemLoadMore::ShowState_Nomore() { ShowTip(Localized(Texts::GangJoinNoMore)); }

void GangJoinItemLoadMore::ShowState_Loaded() { TryStopCorotine(); }

void GangJoinItemLoadMore::ShowTip(const std::string& text) {
    // The order matters: the old sweep is ended, the plain text goes in, and only then does a new
    // sweep start. Wave reads its letters back from the label, so size tags left by an earlier
    // step would otherwise be taken for letters.
    TryStopCorotine();
    root->SetActive(true);
    text_tip->SetText(text);
    ShowLabelEff(1);
}

void GangJoinItemLoadMore::ShowLabelEff(int EffType) {
    if (EffType == 1) {
        Wave(++run_);
    }
}

// Nothing is cancelled here. A running Wave finds that its number is no longer run_ when it next
// wakes, and ends without touching the label.
void GangJoinItemLoadMore::TryStopCorotine() { ++run_; }

Task<> GangJoinItemLoadMore::Wave(int run) {
    List<std::string> letters;
    // Split by code points, not bytes, so a letter of several bytes is never cut by a tag.
    for (const char32_t letter : Utf8::Decode(text_tip->Text())) {
        letters.Add(Utf8::Encode(letter));
    }
    const int count = letters.Count();
    const Handle<Node> runner = node();
    int i = 0;
    // For 5 letters, i runs from 0 to 7. At i = 3 letter 2 is largest, with letters 1 and 3 a
    // little smaller beside it; at i = 7 the swell has left the text, so the plain tip stands
    // during the one-second pause before i returns to 0.
    while (run == run_) {
        std::string shown;
        for (int at = 0; at < count; ++at) {
            if (at == i || at == i - 2) {
                shown += Format("<size=24>{0}</size>", letters[at]);
            } else if (at == i - 1) {
                shown += Format("<size=28>{0}</size>", letters[at]);
            } else {
                shown += letters[at];
            }
        }
        text_tip->SetText(shown);
        co_await Wait::Seconds(0.07F, runner);
        if (++i >= count + 3) {
            i = 0;
            co_await Wait::Seconds(1, runner);
        }
    }
}

// The list.

void GangJoinListView::Awake() {
    RecyclingList::Awake();
    onDrag.Add(this, [this] { OnDraging(); });
    onEndDrag.Add(this, [this] { OnListEndDrag(); });
}

void GangJoinListView::ShowData(List<Ref<wire::GangBaseSideInfo>> list,
                                Handle<GangJoinView> owner) {
    gangSideDatas = std::move(list);
    joinview = std::move(owner);
    // One row more than there are guilds: 10 guilds give 11 rows, and index 10 is the load-more
    // cell. An empty list still has that cell, at index 0.
    const int count = gangSideDatas.Count() + 1;
    // The row provider is handed over once; later calls change the count and redraw, the redraw
    // being needed because the guilds can differ while their number stays the same.
    if (!isInit_) {
        isInit_ = true;
        Show(count, Provider(this, &GangJoinListView::OnGetItemByIndex));
        return;
    }
    SetCount(count, false);
    Refresh();
}

Handle<ListRow> GangJoinListView::OnGetItemByIndex(Handle<RecyclingList>, int index) {
    if (index < 0) {
        return nullptr;
    }
    if (index == gangSideDatas.Count()) {
        const Handle<ListRow> row = TakeRow("ItemLoadMore");
        // The status is kept in the list and not in the cell, so a row taken anew is brought to
        // the current state here.
        UpdateLoadingTip(row->node()->GetComponentInChildren<GangJoinItemLoadMore>());
        return row;
    }
    const Handle<ListRow> row = TakeRow("Item");
    if (const Handle<GangJoinItem> item = row->node()->GetComponentInChildren<GangJoinItem>()) {
        item->SetData(gangSideDatas.GetOr(index), index);
    }
    return row;
}

void GangJoinListView::UpdateLoadingTip(const Handle<GangJoinItemLoadMore>& cell) {
    if (!cell) {
        return;
    }
    switch (mLoadingTipStatus) {
    case LoadingTipStatus::None:
        cell->ShowState_None();
        // The row remains in the count but takes up no room.
        cell->node()->SetHeight(0);
        break;
    case LoadingTipStatus::WaitRelease:
        cell->ShowState_WaitRelease();
        cell->node()->SetHeight(mLoadingTipItemHeight);
        break;
    case LoadingTipStatus::WaitLoad:
        cell->ShowState_WaitLoad();
        cell->node()->SetHeight(mLoadingTipItemHeight);
        break;
    case LoadingTipStatus::Nomore:
        cell->ShowState_Nomore();
        cell->node()->SetHeight(mLoadingTipItemHeight);
        break;
    case LoadingTipStatus::Loaded:
        break;
    }
    cell->SizeChanged();
}

// Null while that row is not among the shown ones, so callers have to test the result.
Handle<GangJoinItemLoadMore> GangJoinListView::LoadMoreCell() const {
    const Handle<ListRow> row = ShownRow(gangSideDatas.Count());
    return row ? row->node()->GetComponentInChildren<GangJoinItemLoadMore>() : nullptr;
}

Handle<ListRow> GangJoinListView::LastGuildRow() const {
    return gangSideDatas.IsEmpty() ? nullptr : ShownRow(gangSideDatas.Count() - 1);
}

void GangJoinListView::OnDraging() {
    // The four rows include the load-more cell, so a shorter list does not page. The comparison
    // leans on the enum's order: WaitLoad, Loaded and Nomore all shut out the drag.
    if (ShownRows().Count() < 4 || mLoadingTipStatus >= LoadingTipStatus::WaitLoad) {
        return;
    }
    const Handle<GangJoinItemLoadMore> cell = LoadMoreCell();
    const Handle<ListRow> last = LastGuildRow();
    if (!cell || !last) {
        return;
    }
    // How far the last guild has been pulled in from the end of the view.
    if (RoomAfter(last) >= mLoadingTipItemHeight) {
        // With the default height of 80, a pull to 95 offers the release and easing back to 60
        // takes the offer away. The room is measured from the last guild because the load-more
        // cell's own height changes with the status.
        if (mLoadingTipStatus == LoadingTipStatus::None) {
            mLoadingTipStatus = LoadingTipStatus::WaitRelease;
        }
    } else if (mLoadingTipStatus == LoadingTipStatus::WaitRelease) {
        mLoadingTipStatus = LoadingTipStatus::None;
    }
    UpdateLoadingTip(cell);
}

Task<> GangJoinListView::OnListEndDrag() {
    if (ShownRows().Count() <= 3 || (mLoadingTipStatus != LoadingTipStatus::None &&
                                     mLoadingTipStatus != LoadingTipStatus::WaitRelease)) {
        co_return;
    }
    const Handle<GangJoinItemLoadMore> cell = LoadMoreCell();
    if (!cell) {
        co_return;
    }
    cell->SizeChanged();
    if (mLoadingTipStatus != LoadingTipStatus::WaitRelease) {
        co_return;
    }
    // Set before the request goes out, so drags and releases during the wait fail their status
    // tests and no second page is asked for.
    mLoadingTipStatus = LoadingTipStatus::WaitLoad;
    UpdateLoadingTip(cell);
    GangManager& gang = Manager<GangManager>();
    // Read before the request: a page that turns out to be the last is still shown as an ordinary
    // one, and the pull after it is answered with the no-more tip. The request is sent in both
    // cases.
    const bool ended = gang.listEnd();
    const Handle<GangSearchCondition> condition = joinview ? joinview->data.conditionView : nullptr;
    if (condition) {
        // The name is the one stored by the last search, so text typed since then does not mix
        // other guilds into the paging.
        co_await gang.GetGangLists(false, condition->condition(), condition->power_min,
                                   condition->power_max, condition->level_min, condition->level_max,
                                   condition->gangName);
    }
    if (!ended) {
        if (mLoadingTipStatus == LoadingTipStatus::WaitLoad) {
            // Reset before ShowTab, whose redraw builds the load-more cell from this status.
            mLoadingTipStatus = LoadingTipStatus::None;
            // The new page goes into the tab that is shown, filtered and sorted as ever.
            if (joinview) {
                joinview->ShowTab();
            }
        }
        co_return;
    }
    mLoadingTipStatus = LoadingTipStatus::Nomore;
    // Looked up afresh, since the row may have left the view during the wait; UpdateLoadingTip
    // accepts null.
    UpdateLoadingTip(LoadMoreCell());
    co_await NoMoreForAWhile();
}

Task<> GangJoinListView::NoMoreForAWhile() {
    // During this second the status is Nomore, which keeps drags from starting another load. The
    // Refresh afterwards folds the cell away.
    co_await Wait::Seconds(1, node());
    mLoadingTipStatus = LoadingTipStatus::None;
    Refresh();
}

// The condition panel.

int GangSearchCondition::condition() const {
    if (toggle_all->IsOn()) {
        return 2;
    }
    // toggle_notneed is not consulted: 1 is the answer whenever neither of the other two is on.
    return toggle_need->IsOn() ? 0 : 1;
}

void GangSearchCondition::OnEnable() {
    Component::OnEnable();
    // The powers are read when editing ends, but the level at every change, so that the slider
    // follows the typing.
    input_minpower->onEndEdit.Add(WhileEnabled(),
                                  [this](const std::string& text) { OnInputMinPower(text); });
    input_maxpower->onEndEdit.Add(WhileEnabled(),
                                  [this](const std::string& text) { OnInputMaxPower(text); });
    input_lv->onValueChanged.Add(WhileEnabled(),
                                 [this](const std::string& text) { OnInputLvChange(text); });
    slider_lv->OnCurrentValue = {this, [this](int value) { OnLevel(value); }};
}

void GangSearchCondition::Init(bool reset) {
    // Without a reset the panel keeps what was entered, so opening it again during the same visit
    // does not lose the conditions.
    if (!reset) {
        return;
    }
    // Comes first, as the label and the slider take their upper end from it: a table of 30 rows
    // gives "/30" and a slider from 0 to 30.
    level_max = TabtoyLoader::Config().GangLv.Count();
    text_lv->SetText("/" + ToString(level_max));
    toggle_all->SetOn(true);
    input_minpower->SetTextWithoutNotify(ToString(power_min));
    input_maxpower->SetTextWithoutNotify(ToString(power_max));
    slider_lv->SetSlider(0, level_max, 1, 0);
    level_min = 0;
    input_lv->SetTextWithoutNotify("0");
}

void GangSearchCondition::OnInputMinPower(const std::string& text) {
    ReadPower(input_minpower, text, power_min);
}

void GangSearchCondition::OnInputMaxPower(const std::string& text) {
    ReadPower(input_maxpower, text, power_max);
}

void GangSearchCondition::OnInputLvChange(const std::string& text) {
    if (text.empty()) {
        input_lv->SetTextWithoutNotify("0");
        level_min = 0;
        UpdateLevel();
        return;
    }
    const std::optional<int> value = TryParseInt(text);
    // With a level_max of 30, "31" brings up the tip and level_min keeps its last valid value,
    // though the field still shows what was typed.
    if (!value || *value < 0 || *value > level_max) {
        UIUtils::SimpleTips(Localized(Texts::GangJoinLevelRange, level_max));
        return;
    }
    level_min = *value;
    slider_lv->SetSlider(0, level_max, 1, level_min);
}

void GangSearchCondition::OnLevel(int value) {
    level_min = value;
    // Silent, or the field's change handler would set the slider again from the value it has just
    // reported.
    input_lv->SetTextWithoutNotify(ToString(level_min));
}

void GangSearchCondition::OnBtnJian() {
    // The clamp makes the button do nothing at the end of the range: at 0 the level stays 0, as
    // OnBtnJia stays at level_max.
    level_min = std::clamp(level_min - 1, 0, level_max);
    UpdateLevel();
}

void GangSearchCondition::OnBtnJia() {
    level_min = std::clamp(level_min + 1, 0, level_max);
    UpdateLevel();
}

void GangSearchCondition::UpdateLevel() {
    input_lv->SetTextWithoutNotify(ToString(level_min));
    slider_lv->SetSlider(0, level_max, 1, level_min);
}

// The join page.

void GangJoinView::Awake() {
    Component::Awake();
    data.conditionView->node()->SetActive(false);
    data.toggleGroup->OnSelect.Add(this, [this](const std::string& text) { OnSelect(text); });
}

void GangJoinView::OnEnable() {
    Component::OnEnable();
    data.searchInput->SetTextWithoutNotify("");
    // The stored name is cleared along with the field, because paging reads the stored one and
    // would go on with the last visit's search.
    data.conditionView->gangName.clear();
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnJoinListChange, &GangJoinView::ShowTab);
        Listen(gang->OnGangOtherLoad, &GangJoinView::ShowTab);
    }
}

void GangJoinView::OnDisable() {
    Component::OnDisable();
    // The next opening of the condition panel after this page has been left starts from a reset.
    resetConditon = true;
    data.conditionView->node()->SetActive(false);
}

// The page is drawn through the group's event, which leads to OnSelect; the tab chosen last is
// kept.
void GangJoinView::ShowData() { data.toggleGroup->Select(currentIndex); }

void GangJoinView::OnSelect(const std::string& text) {
    // Tab texts count from 1 and the group's index from 0: "2" gives tab 2 and index 1, "7" is
    // held to 2, and text that is no number gives tab 1.
    currentSelect = std::clamp(TryParseInt(text).value_or(1), 1, 2);
    currentIndex = currentSelect - 1;
    if (data.oneKeyBtn) {
        data.oneKeyBtn->node()->SetActive(currentSelect == 1);
    }
    ShowTab();
}

List<Ref<wire::GangBaseSideInfo>> GangJoinView::Sort() const {
    List<Ref<wire::GangBaseSideInfo>> shown;
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        for (const auto& [id, side] : gang->gangSideDic) {
            // State 0 falls under tab 1 and state 1 under tab 2; a state of 2 would match neither.
            // Null entries are dropped here, which lets the comparison below dereference without a
            // test.
            if (side && side->state + 1 == currentSelect) {
                shown.Add(side);
            }
        }
    }
    shown.Sort([](const Ref<wire::GangBaseSideInfo>& x, const Ref<wire::GangBaseSideInfo>& y) {
        return GangJoinBefore(*x, *y);
    });
    return shown;
}

void GangJoinView::ShowTab() { SetLists(Sort()); }

void GangJoinView::SetLists(List<Ref<wire::GangBaseSideInfo>> list) {
    const bool empty = list.IsEmpty();
    // A copy is kept before the list is moved into the view; emptiness is read earlier for the
    // same reason.
    gangSideDatas = list;
    data.view->ShowData(std::move(list), this);
    data.noSelect->node()->SetActive(empty);
    data.noSelect->Show(currentSelect);
    data.bannerObj->SetActive(!empty);
}

Task<> GangJoinView::Search() {
    data.conditionView->gangName = data.searchInput->Text();
    // Closing the panel does not drop its conditions; they still go with the search.
    data.conditionView->node()->SetActive(false);
    co_await SearchGangList();
}

Task<> GangJoinView::SearchGangList() {
    const Handle<GangSearchCondition> condition = data.conditionView;
    // Equal bounds pass, so the starting 0 and 0 are accepted, while a minimum of 5000 with the
    // maximum left at 0 gets the tip and no request.
    if (condition->power_min > condition->power_max) {
        UIUtils::SimpleTips(Localized(Texts::GangJoinPowerRange));
        co_return;
    }
    // Needed here as well as in Search, because OnSearchCondition comes straight to this method
    // and paging relies on the stored name.
    condition->gangName = data.searchInput->Text();
    co_await Manager<GangManager>().GetGangLists(
        false, condition->condition(), condition->power_min, condition->power_max,
        condition->level_min, condition->level_max, condition->gangName);
    ShowTab();
}

Task<> GangJoinView::OnSearchCondition() {
    const Handle<Node> panel = data.conditionView->node();
    // One button opens and closes the panel, and it is the closing that starts the search.
    if (panel->ActiveSelf()) {
        panel->SetActive(false);
        co_await SearchGangList();
        co_return;
    }
    panel->SetActive(true);
    data.conditionView->Init(resetConditon);
    resetConditon = false;
}

Task<> GangJoinView::OneKeyApply() {
    if (applying_) {
        co_return;
    }
    applying_ = true;
    const Ref<wire::SC_GangApplyFast> reply = co_await Manager<GangManager>().OneKeyJoinGang();
    // Cleared before the reply is examined, so a failed request can be tried again.
    applying_ = false;
    // A join comes as the manager's join event, which takes the window to the guild panel.
    if (!reply || reply->state != 1) {
        ShowData();
    }
}

// The window.

void GangJoinWindow::DoEnable() {
    WindowBase::DoEnable();
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnBeKick, &GangJoinWindow::OnBeKicked);
        Listen(gang->OnJoinSuccess, &GangJoinWindow::ToMainWindow);
    }
}

void GangJoinWindow::EnableJoin(bool join) {
    // Switched before ShowData is called below, so the join page is enabled and listening when its
    // tab is selected.
    createView->node()->SetActive(!join);
    joinView->node()->SetActive(join);
    // The title names the page: joining one, or founding one's own.
    const Handle<Node> bar = node()->FindDescendant("titleBar");
    // Found by node names, and a missing node or label is passed over: renaming either in the
    // layout leaves the old title standing without an error.
    const Handle<Node> title = bar ? bar->FindDescendant("title") : nullptr;
    if (const Handle<Label> label = title ? title->GetComponent<Label>() : nullptr) {
        label->SetText(Localized(join ? Texts::GangJoinTitle : Texts::GangJoinCreate));
    }
    if (join) {
        joinView->ShowData();
    } else {
        UIUtils::OutBounce(createView->node());
    }
}

void GangJoinWindow::OnBeKicked() { UIUtils::BackToMainCityWindow(); }

void GangJoinWindow::ToMainWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<GangWindow>(
            {.loadMaskLayer = true, .oldTop = OldTop::Close})) {
        window->ShowMainView();
    }
}

void GangJoinWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    OpenByName();
}

Task<> GangJoinWindow::OpenByName() {
    // The window shows its page only once the list has arrived; if the request fails it closes
    // itself. Condition 2 asks for every guild, whether or not it needs approval.
    if (!co_await Manager<GangManager>().GetGangLists(true, 2, 0, 0, 0, 0, "")) {
        FinishWindow();
        co_return;
    }
    ShowJoin();
}

}  // namespace r47
