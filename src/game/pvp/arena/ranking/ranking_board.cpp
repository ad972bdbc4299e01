/*
 * Choices from the tree and from the tabs meet in OnTypeSlected, which sets _selectRank; the list,
 * the answers to its rows and the page requests follow that field. A row and the board talk
 * through their Tell methods: the row asks for the total, gets an int, asks for its data and gets
 * the same message back filled, or nothing while the page is missing. AskMissingPage, run from
 * Update, requests the missing page, which returns through the manager's listeners to OnPage.
 * MainGate must run first, since it fills the tree and the cache that the rest looks into.
 */
#include "game/pvp/arena/ranking/ranking_board.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/pvp/arena/ranking/ranking_manager.h"
#include "net/game_network_setting.h"
#include "net/server_connector.h"
#include "texts/activity.h"
#include "texts/pvp_arena.h"
#include "texts/ui.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"

namespace r47 {

// BuildTree sets Window on the rows it makes, and Draw resizes the row's own node when Rect is
// unset.
R47_COMPONENT(SlideToggleListItem, Component,
              Fields(Arrow, ParentSelected, ChildSelected, ChildNormal, NameText, NormalColor,
                     HighLightColor, ParentSize, ChildSize),
              Optional(Window, Rect), Methods(OnSelected));
R47_COMPONENT(SlideToggleList, Component, Fields(ItemMod), Methods(OnSelected));
R47_COMPONENT(RankListViewItem, PagedListItem,
              Fields(Index, IconList, TextList, InLoading, Loaded, InnerObg), Optional(RankBoad));
R47_COMPONENT(AnimationTimer, Component);
R47_COMPONENT(WaveAnimationObj, Component, Fields(AniTimer));
R47_COMPONENT(RankingBoard, WindowBase,
              Fields(VListView, TittlList, MyRankText, RefreshTimeText, RankEmptyText, EmptyObj,
                     ArrowObj, TopToggleList, ToggleList, SliderItemMod),
              Methods(OpenHelp, OnClose, OnNextPageButtonClicked));

namespace {

constexpr int GroupFontSize = 24;
constexpr int BoardFontSize = 22;
constexpr float ArrowSeconds = 0.2F;
// A list that has this much more below it shows the arrow.
constexpr float ArrowSlack = 10;

// Groups are told apart by the localized words, not by typeId, so two ids with the same words make
// one group.
std::string GroupName(const Ref<RankDefine>& row) { return Localized(row->typeId); }

List<Ref<RankDefine>> BoardsOf(const std::string& group) {
    return TabtoyLoader::Config().Rank.Where(
        [&](const Ref<RankDefine>& row) { return GroupName(row) == group; });
}

// The request of a page as the manager takes it.
Ref<wire::CS_Get_rank_info> PageRequest(int rankId, int page) {
    // Wrapped in a Ref because the manager's Tell tests for exactly that type and ignores a bare
    // struct.
    return Share(wire::CS_Get_rank_info{.rankType = rankId, .index = page});
}

}  // namespace

List<std::string> RankGroups() {
    List<std::string> groups;
    // Rows whose types read A, B, A give the groups A, B.
    for (const Ref<RankDefine>& row : TabtoyLoader::Config().Rank) {
        if (!groups.Contains(GroupName(row))) {
            groups.Add(GroupName(row));
        }
    }
    return groups;
}

// The tree

void ToggleTreeItem::BindView(const Handle<SlideToggleListItem>& view) {
    View = view;
    // Data has to be set before Draw, which returns at once without it.
    view->Data = this;
    view->Draw();
}

void SlideToggleListItem::Draw() {
    if (!Data) {
        return;
    }
    const bool parent = Data->IsParent;
    const bool selected = Data->IsSelected;
    // A selected group shows ParentSelected and an unselected one none of the three backgrounds; a
    // leaderboard shows either ChildSelected or ChildNormal.
    Arrow->SetActive(parent);
    ChildNormal->SetActive(!parent && !selected);
    ChildSelected->SetActive(!parent && selected);
    ParentSelected->SetActive(parent && selected);
    NameText->SetFontSize(parent ? GroupFontSize : BoardFontSize);
    NameText->SetColor(selected ? HighLightColor : NormalColor);
    (Rect ? Rect : node())->SetSize(parent ? ParentSize : ChildSize);
}

void SlideToggleListItem::SetName(const std::string& name) {
    NameText->SetText(Data && Data->IsParent ? name + "    " : name);
}

void SlideToggleListItem::OnSelected() {
    if (!Window || !Data) {
        return;
    }
    // The row does not mark itself here: IsSelected is changed in SelectRank, which also clears
    // the former mark.
    if (Data->IsParent) {
        Window->ToggleTypeItem(Data->Name);
    } else {
        Window->SelectRank(Data->Rank);
    }
}

// The copies become siblings of ItemMod under its parent, which is why Open and Close can fold
// them all by scaling that parent. Copies of an earlier call are destroyed first, so calling it
// again replaces the rows.
void SlideToggleList::SetChildren(int num) {
    for (const Handle<SlideToggleListItem>& child : Children) {
        if (child) {
            Destroy(child->node());
        }
    }
    Children.Clear();
    for (int i = 0; i < num; ++i) {
        const Handle<Node> copy = Instantiate(ItemMod->node(), ItemMod->node()->Parent());
        copy->SetActive(true);
        Children.Add(copy->GetComponent<SlideToggleListItem>());
    }
}

void SlideToggleList::Open() {
    if (!Children.IsEmpty()) {
        ItemMod->node()->Parent()->SetLocalScale({1, 1, 1});
    }
    IsOpened = true;
}

// Folds by a height scale of 0 and keeps the rows alive. Without rows only the flag changes.
void SlideToggleList::Close() {
    if (!Children.IsEmpty()) {
        ItemMod->node()->Parent()->SetLocalScale({1, 0, 1});
    }
    IsOpened = false;
}

void SlideToggleList::OnSelected() {
    UIUtils::SimpleTips("selected: " + node()->name);
    IsOpened ? Close() : Open();
}

// The toggles

bool RankTopToggleData::Selected() {
    if (!board) {
        return true;
    }
    List<Ref<IToggleListData>> entries;
    for (const Ref<RankDefine>& row : BoardsOf(RankTypeName)) {
        const auto entry = New<RankLeftToggleData>();
        entry->board = board;
        entry->RankDefine = row;
        entries.Add(entry);
    }
    // Shown even when empty, so that the entries of the group chosen before do not stay under this
    // tab.
    board->ToggleList->Show(entries);
    if (entries.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::RankGroupEmpty));
        return true;
    }
    // The first entry stays chosen when there is no default or when no leaderboard of the group
    // has its rankId.
    Ref<IToggleListData> chosen = entries.First();
    for (const Ref<IToggleListData>& entry : entries) {
        if (DelfaultSelectedRank &&
            entry.As<RankLeftToggleData>()->RankDefine->rankId == DelfaultSelectedRank->rankId) {
            chosen = entry;
        }
    }
    board->ToggleList->SelectItem(chosen);
    return true;
}

std::string RankLeftToggleData::Name() { return RankDefine ? Localized(RankDefine->nameId) : ""; }

// Goes to OnTypeSlected and not through SelectRank, so a choice made in the tabs leaves the tree's
// marks and its open group as they were.
bool RankLeftToggleData::Selected() {
    if (board && RankDefine) {
        board->OnTypeSlected(RankDefine);
    }
    return true;
}

// Rows

void RankListViewItem::SetData(int index) {
    // Set before the board is asked, because the answers come back within that call and are
    // checked against it.
    index_ = index;
    if (!RankBoad) {
        RankBoad = node()->GetComponentInParent<RankingBoard>();
    }
    // With three icons, rows 0 to 2 show their badge and no number, and row 3 shows the number 4.
    for (int i = 0; i < IconList.Count(); ++i) {
        IconList[i]->SetActive(i == index);
    }
    Index->SetText(std::to_string(index + 1));
    Index->SetActive(index >= IconList.Count());
    if (RankBoad) {
        RankBoad->Tell(RankMes::AskCount, this);
    }
}

void RankListViewItem::Tell(const Any& mes, const Handle<ISimActor>&) {
    if (mes.Is<int>()) {
        // The int is the total. While it is unknown the row's inside stays hidden, and ShowData
        // shows it again once there is data.
        InnerObg->SetActive(mes.As<int>() != RankTypeData::UnknownCount);
        InLoading->SetActive(true);
        Loaded->SetActive(false);
        if (RankBoad) {
            const auto ask = New<AskDataMes>();
            ask->Index = index_;
            RankBoad->Tell(ask, this);
        }
    } else if (mes.Is<Ref<AskDataMes>>()) {
        // An answer for another place is dropped, so a row that was given a new index cannot show
        // the data of its old one.
        if (const Ref<AskDataMes> answer = mes.As<Ref<AskDataMes>>();
            answer && answer->Index == index_) {
            ShowData(answer->Data);
        }
    }
}

void RankListViewItem::ShowData(const Ref<wire::RankStruct>& data) {
    data_ = data;
    InnerObg->SetActive(true);
    Loaded->SetActive(true);
    InLoading->SetActive(false);
    // All cells are hidden first, since the row may have shown more of them before. With four
    // labels and two infos the last two stay hidden; infos beyond the labels are left out.
    for (const Handle<Label>& text : TextList) {
        text->SetActive(false);
    }
    for (int k = 0; data && k < TextList.Count() && k < data->infos.Count(); ++k) {
        TextList[k]->SetText(data->infos[k]);
        TextList[k]->SetActive(true);
    }
}

// Decorations

void AnimationTimer::Update() {
    if (t_ >= 314159264.0F) {
        t_ = 0;
    }
    t_ += Time::DeltaTime();
}

void WaveAnimationObj::Start() {
    // The children are gathered once, so a node added later does not join the wave.
    for (int i = 0; i < node()->ChildCount(); ++i) {
        children_.Add(node()->Child(i));
    }
}

void WaveAnimationObj::Update() {
    const float t = AniTimer ? AniTimer->GetTime() : 0;
    const float n = static_cast<float>(children_.Count());
    for (int i = 0; i < children_.Count(); ++i) {
        // The scale runs between 0.5 and 1.5, each child a phase of pi / n from its neighbour.
        // With four children at t = 0, child 0 has scale 1 and child 2, at sin(pi / 2), has 1.5.
        // Without a timer t stays 0 and the wave stands still.
        const float scale =
            1 + 0.5F * std::sin(static_cast<float>(i) * std::numbers::pi_v<float> / n - 10 * t);
        children_[i]->SetLocalScale(Vector3(scale));
    }
}

// The board

int RankingBoard::SecondsToFullHour(std::int64_t serverSeconds) {
    // The second modulo keeps the rest from 0 to 3599 for negative times too. 7265 is 65 seconds
    // into its hour and gives 3535, a full hour gives 3600, and -1 gives 1.
    const int intoHour = static_cast<int>(((serverSeconds % 3600) + 3600) % 3600);
    return 3600 - intoHour;
}

void RankingBoard::DoEnable() {
    WindowBase::DoEnable();
    // Shown again after a window over it hid it, it takes the pages once more.
    if (gated_) {
        Manager<RankingManager>().Listeners.Add(this);
    }
}

void RankingBoard::DoDisable() {
    WindowBase::DoDisable();
    // With no manager there is no listener list to leave, so null is accepted here.
    if (const Handle<RankingManager> manager = FindManager<RankingManager>()) {
        manager->Listeners.Remove(this);
    }
}

void RankingBoard::MainGate(Ref<RankDefine> rank,
                            Action<Handle<RankingBoard>, Ref<RankDefine>> plugin) {
    // From now on DoEnable registers the board again after each DoDisable; before this it does not
    // listen.
    gated_ = true;
    Manager<RankingManager>().Listeners.Add(this);
    // At least one page must be kept, because a full cache takes a new page by replacing a kept
    // one.
    _cachePageNum = std::max(TabtoyLoader::GlobalConfig()->rankCachePageNum, 1);
    BuildTree();
    // Every leaderboard of the table starts with an empty entry, and pages kept from an earlier
    // opening are forgotten. OnPage drops pages of a leaderboard that has no entry here.
    _cache.Clear();
    for (const Ref<RankDefine>& row : TabtoyLoader::Config().Rank) {
        _cache.Set(row->rankId, RankTypeData{});
    }
    // Stored before SelectRank, which leads to OnTypeSlected and so to the plugin's first call.
    _plugin = std::move(plugin);
    if (!rank) {
        rank = TabtoyLoader::Config().Rank.GetOr(0);
    }
    if (!rank) {
        return;
    }
    SelectRank(rank);
    List<Ref<IToggleListData>> tabs;
    Ref<IToggleListData> chosen;
    for (const std::string& group : RankGroups()) {
        const auto tab = New<RankTopToggleData>();
        tab->RankTypeName = group;
        tab->board = this;
        // Only this tab gets a default, so choosing it lands on `rank` instead of on the group's
        // first leaderboard.
        if (group == GroupName(rank)) {
            tab->DelfaultSelectedRank = rank;
            chosen = tab;
        }
        tabs.Add(tab);
    }
    TopToggleList->Show(tabs);
    if (chosen) {
        TopToggleList->SelectItem(chosen);
    }
}

void RankingBoard::BuildTree() {
    for (const Handle<SlideToggleListItem>& row : _slidToggleItems) {
        if (row) {
            Destroy(row->node());
        }
    }
    _slidToggleItems.Clear();
    // The template itself stays hidden; each copy is switched on by itself below.
    SliderItemMod->SetActive(false);
    ToggleTree = New<RankTree>();
    for (const std::string& group : RankGroups()) {
        const auto groupItem = New<ToggleTreeItem>();
        groupItem->Name = group;
        groupItem->IsParent = true;
        const Ref<RankTree> groupNode = ToggleTree->Add(groupItem);
        for (const Ref<RankDefine>& row : BoardsOf(group)) {
            const auto item = New<ToggleTreeItem>();
            item->Name = Localized(row->nameId);
            item->Rank = row;
            groupNode->Add(item);
        }
    }
    // Level 0 is the root, which has no Elem and gets no row. Level 1 holds the groups and level 2
    // their leaderboards, and the walk goes depth first, so each group's row is made just before
    // those of its leaderboards.
    ToggleTree->ForEach([this](RankTree& node, int level) {
        if (level == 0) {
            return;
        }
        const Handle<Node> copy =
            Instantiate(SliderItemMod->node(), SliderItemMod->node()->Parent());
        copy->SetActive(true);
        const Handle<SlideToggleListItem> row = copy->GetComponent<SlideToggleListItem>();
        row->Window = this;
        node.Elem->BindView(row);
        // After BindView, since SetName reads Data to tell a group from a leaderboard.
        row->SetName(node.Elem->Name);
        _slidToggleItems.Add(row);
    });
}

void RankingBoard::SelectRank(const Ref<RankDefine>& rank) {
    if (!ToggleTree || !rank) {
        return;
    }
    Ref<RankTree> found;
    // One walk both clears the former mark and finds the new node. The former group's row is not
    // redrawn here, as RefreshGroups redraws every group.
    ToggleTree->ForEach([&](RankTree& node, int) {
        if (node.Elem && !node.Elem->IsParent) {
            if (node.Elem->IsSelected) {
                node.Elem->IsSelected = false;
                node.Parent->Elem->IsSelected = false;
                if (node.Elem->View) {
                    node.Elem->View->Draw();
                }
            }
            if (node.Elem->Rank == rank) {
                found = &node;
            }
        }
    });
    if (!found) {
        Log::Error("The ranking board has no leaderboard {0} in its tree", rank->rankId);
        return;
    }
    // This is the one place that adds to the set, and it clears it first, so at most one group is
    // open.
    OpendTypes.Clear();
    OpendTypes.Add(found->Parent->Elem->Name);
    found->Elem->IsSelected = true;
    found->Parent->Elem->IsSelected = true;
    if (found->Elem->View) {
        found->Elem->View->Draw();
    }
    // After the marks are set, because the groups are redrawn from them.
    RefreshGroups();
    OnTypeSlected(rank);
}

void RankingBoard::RefreshGroups() {
    for (const Ref<RankTree>& group : ToggleTree->Children) {
        // Open and selected are separate: a folded group that holds the chosen leaderboard keeps
        // its selected look.
        const bool open = OpendTypes.Contains(group->Elem->Name);
        if (const Handle<SlideToggleListItem> view = group->Elem->View) {
            Tweens::LocalRotate(view->Arrow, {0, 0, open ? 180.0F : 0.0F}, ArrowSeconds);
            view->Draw();
        }
        for (const Ref<RankTree>& board : group->Children) {
            if (board->Elem->View) {
                board->Elem->View->SetActive(open);
            }
        }
    }
}

bool RankingBoard::ToggleTypeItem(const std::string& name) {
    if (OpendTypes.Contains(name)) {
        // Folding only hides the rows; the chosen leaderboard stays in the list.
        OpendTypes.Remove(name);
        RefreshGroups();
        return false;
    }
    // The name enters OpendTypes by way of SelectRank, not here.
    SelectType(name);
    return true;
}

void RankingBoard::SelectType(const std::string& typeName) {
    if (const Ref<RankDefine> first = BoardsOf(typeName).GetOr(0)) {
        SelectRank(first);
    }
}

void RankingBoard::OnTypeSlected(const Ref<RankDefine>& data) {
    // Set first: UpdataList ignores any leaderboard but this one, and the rows are answered from
    // its cache. The plugin sees it already changed, while the headings and the list are still the
    // former ones.
    _selectRank = data;
    if (_plugin) {
        _plugin(this, data);
    }
    for (const Handle<Label>& head : TittlList) {
        head->SetActive(false);
    }
    // A heading keeps its position when another one is no number: "12,x,15" fills the first and
    // third labels and leaves the second hidden.
    const List<std::string> heads = Split(data->rowHeadNameId, ',');
    for (int k = 0; k < heads.Count() && k < TittlList.Count(); ++k) {
        if (const std::optional<int> id = TryParseInt(heads[k])) {
            TittlList[k]->SetText(Localized(*id));
            TittlList[k]->SetActive(true);
        }
    }
    RankEmptyText->SetText(Localized(data->notInRankDesId));
    RankTypeData* cache = CacheOf(data->rankId);
    // An unknown total gives the list UnknownCount rows, so its first rows exist, find their page
    // missing and thereby bring about the first request.
    UpdataList(data->rankId, cache ? cache->MaxCount : RankTypeData::UnknownCount);
    VListView->ToggleToIndexQuik(0);
    SetMyIndex(cache ? cache->GetMyIndex() : -1);
    // Made once and kept, so the handler is added a single time however many leaderboards are
    // chosen.
    if (!_refreshTime) {
        _refreshTime.emplace();
        _refreshTime->OnValueChanged.Add(this, &RankingBoard::OnRefreshTimeChange);
    }
    _refreshTime->SetValue(SecondsToFullHour(ServerConnector::GameSvrTime().ClientTime()));
    _refreshTime->invokeThisValue();
    // The countdown runs for every leaderboard, but only those with a refreshTime of 1 show it.
    RefreshTimeText->SetActive(data->refreshTime == 1);
}

void RankingBoard::OnRefreshTimeChange(int, int newValue) {
    RefreshTimeText->SetText(Format(Localized(Texts::RankRefreshIn),
                                    UIUtils::ToTimespanFormatStrInShort(newValue, false)));
}

void RankingBoard::OpenHelp() {
    if (!_selectRank) {
        return;
    }
    if (const auto help = UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        help->Show(Localized(_selectRank->desId), Localized(Texts::HelpTitle));
    }
}

void RankingBoard::OnNextPageButtonClicked() {
    // Moves on by one server page of rows: from index 3 to 11.
    VListView->ToggleToIndex(VListView->InIndex() + RankingManager::PageSize);
}

void RankingBoard::OnRefreshNeed() {
    UIUtils::MsgWindowAsk(Localized(Texts::RankRefreshAsk), {this, [this] { FinishWindow(); }});
}

void RankingBoard::SetMyIndex(int index) {
    MyRankText->SetText(index < 0 ? Localized(Texts::Unranked) : UIUtils::CountText(index));
}

void RankingBoard::SetEmpty(bool isEmpty) { EmptyObj->SetActive(isEmpty); }

void RankingBoard::UpdataList(int rankType, int count) {
    // A page can come after another leaderboard was chosen, and its total must not resize the list
    // now shown.
    if (!_selectRank || rankType != _selectRank->rankId) {
        return;
    }
    // An unknown total is not 0, so the empty sign waits until a total of 0 is known.
    SetEmpty(count == 0);
    VListView->UpdateCount(count);
}

// Pages

void RankingBoard::Tell(const Any& mes, const Handle<ISimActor>& sender) {
    if (mes.Is<Ref<wire::SC_Get_rank_info>>()) {
        if (const Ref<wire::SC_Get_rank_info> page = mes.As<Ref<wire::SC_Get_rank_info>>()) {
            OnPage(page);
        }
        return;
    }
    // Every message other than a page is a row's question and is answered to that row alone.
    const Handle<RankListViewItem> row = sender.As<RankListViewItem>();
    if (!row || !_selectRank) {
        return;
    }
    if (mes.Is<RankMes>()) {
        const RankTypeData* cache = CacheOf(_selectRank->rankId);
        row->Tell(cache ? cache->MaxCount : RankTypeData::UnknownCount, this);
    } else if (mes.Is<Ref<AskDataMes>>()) {
        if (const Ref<AskDataMes> ask = mes.As<Ref<AskDataMes>>()) {
            AnswerRow(row, ask);
        }
    }
}

void RankingBoard::AnswerRow(const Handle<RankListViewItem>& row, const Ref<AskDataMes>& ask) {
    RankTypeData* cache = CacheOf(_selectRank->rankId);
    if (!cache) {
        return;
    }
    // Rows made while the total was unknown can lie past the real one. With a total of 5, row 7
    // gets no answer and the list is cut to 5 rows.
    if (ask->Index >= cache->MaxCount) {
        VListView->UpdateCount(cache->MaxCount);
        return;
    }
    // On a miss the row keeps its loading look, and Row has noted the page for AskMissingPage. The
    // question itself goes back as the answer, so its Index still names the place asked for.
    if (const Ref<wire::RankStruct> data = cache->Row(_selectRank->rankId, ask->Index)) {
        ask->Data = data;
        row->Tell(ask, this);
    }
}

void RankingBoard::OnPage(const Ref<wire::SC_Get_rank_info>& page) {
    RankTypeData* cache = CacheOf(page->rankType);
    if (!cache) {
        Log::Warning("A ranking page came of a leaderboard that no table knows: {0}",
                     page->rankType);
        return;
    }
    // Stored whichever leaderboard is shown, so switching to this one later finds the page. The
    // list is updated afterwards, from the MaxCount that holds then.
    if (cache->Store(page, _cachePageNum)) {
        OnRefreshNeed();
    }
    UpdataList(page->rankType, cache->MaxCount);
    if (_selectRank && page->rankType == _selectRank->rankId) {
        SetMyIndex(page->myIndex);
    }
}

void RankingBoard::Update() {
    if (!_selectRank) {
        return;
    }
    const bool touched = VListView->GetMoveState() == PagedList::MoveState::ControleByTouch;
    // Hidden under a finger and near the end: with 10 left below it is off, with 11 it is on.
    ArrowObj->SetActive(!touched && VListView->GetPos() - VListView->GetEndPos() > ArrowSlack);
    // A newer miss overwrites NearlyNeedAskIndex, so rows passed in a swipe cost no requests of
    // their own; the page asked for is the last one missed.
    if (VListView->GetMoveState() == PagedList::MoveState::InStatic) {
        AskMissingPage();
    }
    if (_refreshTime) {
        _refreshTime->SetValue(SecondsToFullHour(ServerConnector::GameSvrTime().ClientTime()));
    }
}

void RankingBoard::AskMissingPage() {
    RankTypeData* cache = CacheOf(_selectRank->rankId);
    if (!cache) {
        return;
    }
    const double now = DateTimeUtils::NowDateTimestampInSec();
    // A page that never came frees its leaderboard once a reply would have timed out.
    if (cache->IsAsking && now - cache->askedAt > GameNetworkSetting::Value()->GetMsgTimeout()) {
        cache->IsAsking = false;
    }
    // The flag belongs to one leaderboard, so a page still awaited for one does not block another
    // after a switch.
    if (cache->IsAsking || cache->NearlyNeedAskIndex < 0) {
        return;
    }
    // _lastAskTime is shared by all leaderboards, so switching does not shorten the pause: after a
    // request at 10.0 another leaderboard's request at 10.1 has to wait until about 10.2.
    if (now - _lastAskTime < waitAskTime) {
        return;
    }
    _lastAskTime = now;
    cache->IsAsking = true;
    cache->askedAt = now;
    // The wanted page is not cleared on sending, so if no reply comes the same page can be asked
    // for again after the timeout.
    Manager<RankingManager>().Tell(PageRequest(_selectRank->rankId, cache->NearlyNeedAskIndex),
                                   this);
}

}  // namespace r47
