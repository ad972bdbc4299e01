/*
 * Draws the main, daily and random quests with the daily chests, and sends the claims made from
 * them. The window turns on one view for the chosen tab; the view draws itself as it is enabled,
 * then listens to the quests' manager and runs the same update on its signals. A view gives its
 * list a quest type, the list takes the quests from the manager, and each row gets its quest by
 * index. Rows claim through ClaimQuest with their own guard, while chests go through the window,
 * which keeps the score between the preview and the claim.
 */
#include "game/quests/windows/quests_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "game/common/faces/items.h"
#include "game/common/items/drop_manager.h"
#include "game/common/jumps.h"
#include "game/common/quests/task_row.h"
#include "texts/hero_visit.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "texts/quests.h"
#include "texts/shop.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/easy_grid.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/motion.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using QuestsWindowData = QuestsWindow::TransformData;
using QuestsDailyViewData = QuestsDailyView::TransformData;
using QuestsRandomViewData = QuestsRandomView::TransformData;
R47_RECORD(QuestsWindowData, Fields(toggleGroup, views, randomBtnObj));
R47_RECORD(QuestsDailyViewData, Fields(dailyCurrent, freshTime, progress, grid));
R47_RECORD(QuestsRandomViewData,
           Fields(warningBtn, completeTimes, refreshLbl, refreshCount, refreshBtn));
R47_COMPONENT(QuestsListItemBase, Component,
              Fields(titleLbl, descLbl, progresLbl, gridCount, btnSelect, recieveBtn, goBtn),
              Methods(GoBtn, RecieveBtn, ShowReward));
R47_COMPONENT(QuestsMainListItem, QuestsListItemBase, Fields(stateSelect));
R47_COMPONENT(QuestsDailyListItem, QuestsListItemBase, Fields(iconImg, recievedObj));
// The three optional nodes may be unset, so they are switched through ShowNode, which tests the
// handle first.
R47_COMPONENT(QuestsMainListView, RecyclingList, Optional(topObj, bottomObj, noObj));
R47_COMPONENT(QuestsDailyListView, QuestsMainListView);
R47_COMPONENT(QuestsDailyItem, UIRewardItemBase, Fields(line), Optional(width));
R47_COMPONENT(QuestsMainView, Component, Fields(listView));
R47_COMPONENT(QuestsDailyView, Component, Fields(grid, data, chestTemplate));
R47_COMPONENT(QuestsRandomView, Component, Fields(listView, data), Methods(RefreshBtn, WarningBtn));
R47_COMPONENT(QuestsWindow, WindowBase, Fields(data), Methods(ShowData, ToggleGroup, CloseBtn));

namespace {

QuestsManager& Quests() { return Manager<QuestsManager>(); }

constexpr int RandomRulesTip = 20020;
// The daily rows show at most this many rewards.
constexpr int DailyRewardCells = 3;

// One lookup feeds a row's cells, its preview and the items handed to the claim, so all three list
// the same reward.
List<IntPair> FixedItems(int dropId) { return Manager<DropManager>().GetFixedtems(dropId); }

void ShowNode(const Handle<Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

// Plays the rows' entrance, as each tab does when it draws its list.
void PlayEntrance(const Handle<QuestsMainListView>& list) {
    UIUtils::TweenScaleGridItem(list.As<RecyclingList>(), Vector3(1.5F, 1.5F, 1.5F));
}

}  // namespace

Task<bool> ClaimQuest(ClaimGuard guard, const Ref<QuestsData>& quest) {
    // The id is copied out so that the request holds neither the quest nor the row. This is no
    // coroutine: the quest is read in full before the return, so a row that is given another quest
    // during the wait does not change what is claimed.
    const int id = quest->id;
    return TaskRow::Claim(std::move(guard),
                          Unowned([id] { return Manager<QuestsManager>().QuestsAward(id); }),
                          FixedItems(quest->RewardId()), Texts::VisitClaimFailed);
}

bool HasQuickOpen(const QuestsData& quest) {
    // A quest without a definition offers no jump, and GoToQuest then does nothing.
    return quest.questsDefine && TaskRow::CanGo(quest.questsDefine->quickOpen);
}

void GoToQuest(const QuestsData& quest) {
    if (quest.questsDefine) {
        TaskRow::Go(quest.questsDefine->quickOpen);
    }
}

void ShowQuestReward(const QuestsData& quest) {
    UIUtils::OpenRewardView(FixedItems(quest.RewardId()), nullptr, false, true,
                            Localized(Texts::HandbookRewardTitle),
                            Localized(Texts::QuestRewardButton));
}

// What every row does.

void QuestsListItemBase::SetData(const Ref<QuestsData>& data, int) {
    // Stored even when null: the button handlers test this field, so a hidden row has nothing to
    // act on.
    questsData = data;
    if (!data) {
        node()->SetActive(false);
        return;
    }
    // Rows are reused, so one that was hidden for want of a quest has to be shown again. InitData
    // comes last because the overrides read questsData without a test.
    node()->SetActive(true);
    node()->name = Format("item{0}", data->id);
    InitData();
}

void QuestsListItemBase::GoBtn() {
    if (questsData) {
        GoToQuest(*questsData);
    }
}

Task<> QuestsListItemBase::RecieveBtn() {
    if (questsData) {
        // The result is dropped and nothing is redrawn here; the row changes when its list next
        // hands it a quest.
        co_await ClaimQuest(claim_, questsData);
    }
}

void QuestsListItemBase::ShowReward() {
    if (questsData) {
        ShowQuestReward(*questsData);
    }
}

// A main or random row.

void QuestsMainListItem::InitData() {
    const QuestsData& quest = *questsData;
    isRandom = quest.IsRandom();
    const std::string title = Localized(quest.NameId());
    // This class draws main quests too, and those keep the plain title. Only a random quest with a
    // definition is coloured by its quality.
    titleLbl->SetText(isRandom && quest.questsDefine
                          ? ColorUtils::withColor(title, quest.questsDefine->quality)
                          : title);
    descLbl->SetText(Localized(quest.DescId()));
    stateSelect->Show(quest.IsDone() ? 2 : 1);
    progresLbl->SetText(TaskRow::Progress(quest.currentValue, quest.maxValue));
    InitButtons();
    InitItems();
}

void QuestsMainListItem::InitButtons() {
    switch (questsData->state) {
    case QuestsState::Unfinished:
        btnSelect->Show(GoMask);
        // Set after Show so that this has the last word: an unfinished quest without a jump shows
        // no go button.
        goBtn->SetActive(HasQuickOpen(*questsData));
        break;
    case QuestsState::Finished:
        btnSelect->Show(ClaimMask);
        break;
    case QuestsState::Delivered:
        btnSelect->Show(ClaimedMask);
        break;
    case QuestsState::Going:
        btnSelect->Show(GoingMask);
        break;
    default:
        break;
    }
}

void QuestsMainListItem::InitItems() { gridCount->UpdateList(FixedItems(questsData->RewardId())); }

// A daily row.

void QuestsDailyListItem::InitData() {
    const QuestsData& quest = *questsData;
    titleLbl->SetText(Localized(quest.NameId()));
    descLbl->SetText(Localized(quest.DescId()));
    if (quest.questsDefine && !quest.questsDefine->pic.empty()) {
        if (const Ref<Sprite> sprite = AC_UI::GetAssetFromUI<Sprite>(quest.questsDefine->pic)) {
            iconImg->SetSprite(sprite);
        }
    }
    // A claimed row swaps its button switch for recievedObj; the two get opposite values here.
    const bool claimed = quest.state == QuestsState::Delivered;
    recievedObj->SetActive(claimed);
    btnSelect->SetActive(!claimed);
    // Only the current value is coloured, not the maximum: with 2 of 5 it is yellow, with 5 of 5
    // green. The colour follows the raw value, while the text uses ShownValue.
    const Color color =
        quest.currentValue < quest.maxValue ? ColorUtils::LightYellow : ColorUtils::GREEN;
    progresLbl->SetText(ColorUtils::withColor(Format("{0}", quest.ShownValue()), color) +
                        Format("/{0}", quest.maxValue));
    InitItems();
    InitButtons();
}

void QuestsDailyListItem::InitItems() {
    const List<IntPair> items = FixedItems(questsData->RewardId());
    // The smaller number keeps the range inside the list: five rewards are cut to three, two stay
    // two, and none gives an empty list.
    gridCount->UpdateList(items.GetRange(0, std::min(DailyRewardCells, items.Count())));
}

void QuestsDailyListItem::InitButtons() {
    switch (questsData->state) {
    case QuestsState::Delivered:
        btnSelect->Show(ClaimedMask);
        break;
    case QuestsState::Finished:
        btnSelect->Show(ClaimMask);
        break;
    case QuestsState::Unfinished:
        btnSelect->Show(GoMask);
        goBtn->SetActive(HasQuickOpen(*questsData));
        break;
    default:
        break;
    }
}

// The lists.

void QuestsMainListView::SetData(int type) {
    currentType = type;
    // Replaced before SetCount, because SetItemData reads this list by index when a row is drawn.
    lists = Quests().AnalysisQuests(type);
    SetCount(lists.Count(), true);
    ShowNode(noObj, lists.IsEmpty());
}

void QuestsMainListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<QuestsMainListItem> item =
            row->node()->GetComponentInChildren<QuestsMainListItem>()) {
        // Should the index have no quest, the null that comes back hides the row.
        item->SetData(lists.GetOr(index), index);
    }
}

void QuestsDailyListView::SetItemData(Handle<ListRow> row, int index) {
    // The daily rows carry another item class, which the base's search for QuestsMainListItem
    // would not find; hence the override.
    if (const Handle<QuestsDailyListItem> item =
            row->node()->GetComponentInChildren<QuestsDailyListItem>()) {
        item->SetData(lists.GetOr(index), index);
    }
}

void QuestsMainListView::OnTop(bool reached) {
    RecyclingList::OnTop(reached);
    // The marker shows while there is more to scroll to in that direction, and goes once the end
    // is reached. OnBottom does the same for the other end.
    ShowNode(topObj, !reached);
}

void QuestsMainListView::OnBottom(bool reached) {
    RecyclingList::OnBottom(reached);
    ShowNode(bottomObj, !reached);
}

// A daily chest.

void QuestsDailyItem::SetData(const Ref<wire::QuestsDaily>& data, int current, int max) {
    daily = data;
    score = data->score;
    node()->name = Format("chest{0}", score);
    dropId = data->dropId;
    valueLbl->SetText(Format("{0}", score));
    // The chest's own score is the threshold, not the bar's maximum, which serves only for the
    // placing below.
    SetState(current, score, data->state == 1);
    // Until a chest is known the bar has no length: the chests stand at its start.
    const float at = max > 0 ? width * static_cast<float>(score) / static_cast<float>(max) : 0;
    // With the default width of 850 and a maximum of 100, a score of 40 stands at 340. The chest
    // whose score equals the maximum stands at the bar's end and has no line.
    node()->SetLocalPosition({at, 0, 0});
    line->SetActive(score != max);
}

void QuestsDailyItem::ShowChest(bool canGot) {
    // The chest claims nothing itself: the window holds the guard and the score for all chests.
    // Without an open window the press does nothing.
    if (const Handle<QuestsWindow> window = UIManager::Instance().FindWindow<QuestsWindow>()) {
        window->ShowReward(dropId, score, canGot);
    }
}

// The views.

void QuestsMainView::OnEnable() {
    if (!init) {
        init = true;
        return;
    }
    // Drawn at once, since the signal tells only of later changes. Each such change also plays the
    // entrance again.
    UpdateData();
    Listen(Quests().OnChange, &QuestsMainView::UpdateData);
}

void QuestsMainView::UpdateData() {
    listView->SetData(static_cast<int>(QuestsType::Main));
    PlayEntrance(listView);
}

void QuestsDailyView::OnEnable() {
    if (!init) {
        init = true;
        return;
    }
    UpdateData();
    Listen(Quests().OnDailyValueChange, &QuestsDailyView::UpdateData);
    Listen(Quests().OnChange, &QuestsDailyView::UpdateData);
}

void QuestsDailyView::UpdateData() {
    const QuestsManager& quests = Quests();
    grid->SetData(static_cast<int>(QuestsType::Daily));
    PlayEntrance(grid);
    List<Ref<wire::QuestsDaily>> chests = quests.dailys.Values();
    // Sorted by score so that the chest objects, which are reused by position, run from the lowest
    // threshold to the highest.
    chests.SortBy([](const Ref<wire::QuestsDaily>& chest) { return chest->score; });
    // The pool grows to the largest number seen and never shrinks. With five objects and three
    // chests, the loop below hides the last two.
    while (chests_.Count() < chests.Count()) {
        const Handle<Node> copy = Instantiate(chestTemplate, data.grid);
        copy->SetActive(true);
        chests_.Add(copy->GetComponent<QuestsDailyItem>());
    }
    for (int i = 0; i < chests_.Count(); ++i) {
        const bool shown = i < chests.Count();
        chests_[i]->node()->SetActive(shown);
        if (shown) {
            chests_[i]->SetData(chests[i], quests.currentDailyValue(), quests.maxDailyValue);
        }
    }
    UpdateTimes();
    startCountTime = true;
    currentTime = Time::UnscaledNow();
    data.dailyCurrent->SetText(Format("{0}", quests.currentDailyValue()));
    data.progress->SetFillAmount(quests.progress());
}

void QuestsDailyView::UpdateTimes() {
    // The time left stops at zero once the refresh is due. Milliseconds are cut to whole seconds,
    // so 65500 shows as 65.
    const std::int64_t left =
        std::max<std::int64_t>(0, Quests().dailyRefreshTime - UIUtils::ClientTimeMillisecond());
    data.freshTime->SetText(UIUtils::ToTimespanFormatStrInShort(static_cast<int>(left / 1000)));
}

void QuestsDailyView::Update() {
    // The countdown waits for the first UpdateData, then redraws once more than timeInterval has
    // passed. Unscaled time keeps it independent of the game's speed.
    if (!init || !startCountTime || Time::UnscaledNow() - currentTime <= timeInterval) {
        return;
    }
    currentTime = Time::UnscaledNow();
    UpdateTimes();
}

void QuestsRandomView::OnEnable() {
    if (!init) {
        init = true;
        return;
    }
    UpdateData();
    Listen(Quests().OnChange, &QuestsRandomView::UpdateData);
    // A change of the counts alone redraws only the numbers, so the list keeps its place and plays
    // no entrance.
    Listen(Quests().OnRandomChange, &QuestsRandomView::UpdateCountData);
}

void QuestsRandomView::UpdateData() {
    listView->SetData(static_cast<int>(QuestsType::Random));
    PlayEntrance(listView);
    UpdateCountData();
}

void QuestsRandomView::UpdateCountData() {
    const QuestsManager& quests = Quests();
    data.completeTimes->SetText(Format("{0}", quests.completeCount));
    // A gold price above zero decides both texts: at a price of 50 the label is the gold one and
    // the number 50; at zero they show the free refreshes.
    const bool paid = quests.refreshGold > 0;
    data.refreshCount->SetText(Format("{0}", paid ? quests.refreshGold : quests.refreshCount));
    data.refreshLbl->SetText(Localized(paid ? Texts::RandomRefreshGold : Texts::RandomRefreshFree));
}

Task<> QuestsRandomView::RefreshBtn() {
    const QuestsManager& quests = Quests();
    // A finished quest still holds an unclaimed reward, so the question then carries a warning as
    // well.
    const bool anyClaimable = listView->lists.Exists(
        [](const Ref<QuestsData>& quest) { return quest->state == QuestsState::Finished; });
    const std::string warning = anyClaimable ? Localized(Texts::RandomRefreshWarning) : "";
    const std::string question =
        quests.refreshGold >= 1
            ? Localized(Texts::RandomRefreshForGold, warning, quests.refreshGold)
            : Localized(Texts::RandomRefreshForFree, warning, quests.refreshCount);
    // The refresh starts from the confirm callback. What is awaited here is the window itself,
    // needed to rename its button.
    if (const Handle<MsgWindow> window = co_await UIUtils::MsgWindowAsk(
            question, {this, [this] { [[maybe_unused]] const Task<> refresh = Refresh(); }})) {
        window->SetConfirmButtonLabel(Localized(Texts::RandomRefreshConfirm));
    }
}

Task<> QuestsRandomView::Refresh() {
    if (refreshing_) {
        co_return;
    }
    // Raised before the first wait, so a second confirm returns at once, and lowered on either
    // answer so that a refused refresh can be tried again.
    refreshing_ = true;
    AudioManagerExtension::PlaySound(AC_Audio::Items::renwu_shuaxin);
    const bool refreshed = co_await Manager<QuestsManager>().QuestRandomRefresh();
    refreshing_ = false;
    if (refreshed) {
        UpdateData();
    }
}

void QuestsRandomView::WarningBtn() {
    const Ref<TipMsgDefine> tip = TabtoyLoaderExtension::ToTipDefine(RandomRulesTip);
    UIUtils::ShowMessageBox(Localized(Texts::RandomQuestsRules),
                            tip ? Localized(tip->contentId) : "");
}

// The window.

void QuestsWindow::DoEnable() {
    data.toggleGroup->OnSelect.Add(WhileEnabled(),
                                   [this](const std::string& index) { ToggleGroup(index); });
}

void QuestsWindow::ShowData() {
    for (const Handle<Node>& view : data.views) {
        // All views go off first, so that the one ToggleGroup turns on is enabled afresh and draws
        // itself, even if it was showing before.
        view->SetActive(false);
    }
    data.toggleGroup->Select(0);
    data.randomBtnObj->SetActive(Quests().IsChapterComplete(QuestsManager::RandomQuestsChapter));
}

void QuestsWindow::DynamicCall(const List<std::string>& parameters) {
    WindowBase::DynamicCall(parameters);
    ShowData();
}

void QuestsWindow::ToggleGroup(std::string index) {
    // Text that is no number opens the first view. A number outside the views turns them all off.
    const int shown = TryParseInt(index).value_or(0);
    for (int i = 0; i < data.views.Count(); ++i) {
        data.views[i]->SetActive(i == shown);
    }
}

void QuestsWindow::ShowReward(int dropId, int chestScore, bool canGot) {
    // Kept for Recieve, whose callback gets only the items and not the chest they belong to.
    score = chestScore;
    const DropGroupData* group = Manager<DropManager>().GetGroupDataById(dropId);
    // Only the first entry of the drop group is shown. A missing or empty group still opens the
    // view, with no items.
    const List<IntPair> items = group && !group->group.IsEmpty()
                                    ? Manager<DropManager>().GetAllItems(group->group[0]->teamId)
                                    : List<IntPair>();
    UIUtils::OpenRewardView(
        items,
        {this,
         [this](List<IntPair> shown) { [[maybe_unused]] const Task<> claim = Recieve(shown); }},
        canGot, false, Localized(Texts::RewardDetails), Localized(Texts::QuestRewardButton));
}

Task<> QuestsWindow::Recieve(List<IntPair> items) {
    std::optional<ClaimGuard::Hold> hold = chestClaim_.Begin();
    if (!hold) {
        co_return;
    }
    const bool claimed = co_await Manager<QuestsManager>().QuestDailyAward(score);
    // Released as soon as the answer is in, before the tips, so the guard covers only the wait.
    // The items shown are those of the preview, not of the reply.
    hold.reset();
    if (claimed) {
        UIUtils::SimpleItemTipsResList(items);
    } else {
        UIUtils::SimpleTips(Localized(Texts::DailyRechargeRefused));
    }
}

}  // namespace r47
