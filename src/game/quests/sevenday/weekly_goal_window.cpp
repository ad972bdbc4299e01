/*
 * Draws the seven-day event: the window opens on a day's tab, each tab's page shows that day's
 * goals, and each row shows one target. A page gets its config row in OnAddPage, fetches the goals
 * in WaitForShow if the manager has none, and draws them in SetData. While enabled it draws again
 * on each OnDataChanged, so claims and purchases reach the screen through the manager and not from
 * the click handlers. Those handlers only send the request and show what was gained. Closing the
 * window drops the manager's goals, so the next opening asks the server again.
 */
#include "game/quests/sevenday/weekly_goal_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader_extension.h"
#include "core/engine_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/items.h"
#include "game/common/faces/quests.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/common.h"
#include "texts/quests.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(WeeklyGoalWindow, CommonTabPageWindow);
R47_COMPONENT(WeeklyPageListItem, BaseListViewItem,
              Fields(TitleLbl, ProgresLbl, SliderImg, States, Buttons, Items),
              Methods(OnClickGet, OnClickGoto));
R47_COMPONENT(WeeklyGoalPage, Component,
              Fields(OldPrice, NowPrice, TimeRemain, GiftButton, EndSymbol, ListView),
              Methods(OnClickViewGiftButton, OnClickBuyButton));

namespace {

WeeklyGoalManager& Goals() { return Manager<WeeklyGoalManager>(); }

// The targets' states as the server gives them, and the looks that show them.
constexpr int InProgress = 0;
constexpr int Claimable = 1;
constexpr int Claimed = 2;
constexpr float RewardScale = 0.844F;

}  // namespace

// The window.

void WeeklyGoalWindow::OpenWindowByDay(int day) {
    // The day is looked up only to find its titleId, which is the key TabPageHub opens the tab by.
    const Ref<SevenDayConfigDefine> row = TabtoyLoaderExtension::ToSevenDayConfigDefine(day);
    if (!row) {
        UIUtils::SimpleTips(Localized(Texts::SevenDayNoSuchDay));
        return;
    }
    TabPageHub::Open(row->titleId);
}

void WeeklyGoalWindow::DoDisable() {
    CommonTabPageWindow::DoDisable();
    // WaitForShow sends a request only when the manager holds nothing, so clearing here is what
    // makes the next opening fetch fresh goals.
    Goals().ClearData();
}

// A target.

void WeeklyPageListItem::SetData(const Any& data, Handle<ListView> view) {
    BaseListViewItem::SetData(data, view);
    // The day id is taken from the page above the row, since a claim has to name the day as well
    // as the target. Without such a page, or before the page has its config row, the row is left
    // unfilled.
    const Handle<WeeklyGoalPage> page = node()->GetComponentInParent<WeeklyGoalPage>();
    if (data.Is<Ref<wire::SevenDayTargetData>>() && page && page->configDefine()) {
        SetWeeklyData(data.As<Ref<wire::SevenDayTargetData>>(), page->configDefine()->id);
    }
}

void WeeklyPageListItem::SetWeeklyData(const Ref<wire::SevenDayTargetData>& targetData, int dayId) {
    _data = targetData;
    _dayId = dayId;
    node()->name = Format("target{0}", targetData->id);
    const Ref<SevenDayDefine> row = TabtoyLoaderExtension::ToSevenDayTargetDefine(targetData->id);
    TitleLbl->SetText(row ? Localized(row->desId) : "");
    ProgresLbl->SetText(Format("{0}/{1}", targetData->cur, targetData->total));
    // A target without a total shows its bar full once it is reached, else empty.
    const float fill = targetData->total > 0 ? static_cast<float>(targetData->cur) /
                                                   static_cast<float>(targetData->total)
                       : targetData->state >= Claimable ? 1.0F
                                                        : 0.0F;
    // Both numbers are turned into floats before dividing: 3 of 5 fills 0.6, where whole numbers
    // would give 0. With total 0, state 0 gives an empty bar and states 1 and 2 a full one.
    SliderImg->SetFillAmount(fill);
    SetState(targetData->state);
    InitItems();
}

// The indexes follow the order of the nodes in States and Buttons, not the state's own number. In
// progress uses button 1 and claimable button 0, while claimable and claimed share look 1 and
// differ only in the button. An unknown state is logged and leaves the row's look as it was.
void WeeklyPageListItem::SetState(int stateCode) {
    switch (stateCode) {
    case InProgress:
        EngineUtils::ShowIndex(States, 0);
        EngineUtils::ShowIndex(Buttons, 1);
        break;
    case Claimable:
        EngineUtils::ShowIndex(States, 1);
        EngineUtils::ShowIndex(Buttons, 0);
        break;
    case Claimed:
        EngineUtils::ShowIndex(States, 1);
        EngineUtils::ShowIndex(Buttons, 2);
        break;
    default:
        Log::Error("Unknown SevenDayTargetData state: {0}", stateCode);
        break;
    }
}

std::optional<List<WeeklyPageListItem::SevenDayTargetReward>> WeeklyPageListItem::GetRewards(
    int id) {
    // The reward text is a comma-separated list of type:id:count. "2:15:1,1:300:20" gives hero 15
    // and then 20 of item 300. Blank pieces are skipped, so a trailing comma does no harm.
    const Ref<SevenDayDefine> row = TabtoyLoaderExtension::ToSevenDayTargetDefine.Find(id);
    List<SevenDayTargetReward> rewards;
    for (const std::string& piece : Split(row ? row->reward : "", ',')) {
        if (Trim(piece).empty()) {
            continue;
        }
        const List<std::string> parts = Split(piece, ':');
        const std::optional<int> type = TryParseInt(Trim(parts.GetOr(0)));
        const std::optional<int> item = TryParseInt(Trim(parts.GetOr(1)));
        const std::optional<int> num = TryParseInt(Trim(parts.GetOr(2)));
        // One unreadable piece rejects the whole list, so a reward is never shown in part. Callers
        // have to tell nullopt, which means a failure, from an empty list, which means a target
        // without rewards.
        if (!type || !item || !num) {
            Log::Error("尝试解析SevenDayTargetDefine id:{0}的reward时失败!", id);
            Log::Error("The reward \"{0}\" has no type, id and count", piece);
            return std::nullopt;
        }
        rewards.Add({*type, *item, *num});
    }
    // A missing row was read as empty text above, so the loop added nothing; this check turns that
    // empty list into a failure.
    if (!row) {
        Log::Error("尝试解析SevenDayTargetDefine id:{0}的reward时失败!", id);
        Log::Error("No seven-day target has the id {0}", id);
        return std::nullopt;
    }
    return rewards;
}

void WeeklyPageListItem::InitItems() {
    const std::optional<List<SevenDayTargetReward>> rewards = GetRewards(_data->id);
    if (!rewards) {
        return;
    }
    Items->SetCount(rewards->Count());
    for (int i = 0; i < rewards->Count(); ++i) {
        const Handle<ItemShowView> cell =
            Items->ItemUsed[i]->GetComponentInChildren<ItemShowView>();
        // A cell without an ItemShowView is hidden and skipped; the remaining rewards keep their
        // own positions.
        if (!cell) {
            Items->ItemUsed[i]->SetActive(false);
            continue;
        }
        const SevenDayTargetReward& reward = (*rewards)[i];
        // Only the hero's id is used for a hero, while an item shows its count too.
        if (reward.Type == HeroReward) {
            if (const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine.Find(reward.Id)) {
                UIUtils::ShowHeroToItemShow(hero, *cell, 0);
            }
        } else if (reward.Type == ItemReward) {
            RewardRow::Show(*cell, {reward.Id, reward.Num});
        }
        cell->node()->SetLocalScale(Vector3(RewardScale));
    }
}

Task<> WeeklyPageListItem::OnClickGet() {
    // A second tap during a running claim ends here, as does a tap on a row that has not been
    // given a target.
    if (claim_.IsClaiming() || !_data) {
        co_return;
    }
    if (Goals().GetRemainTimeInSec() < 1) {
        UIUtils::SimpleTips(Localized(Texts::EventOver));
    }
    // Read before the wait, because the page may refill its list in the meantime and give this row
    // another target. The rewards shown afterwards are then still those of the target that was
    // claimed.
    const std::optional<List<SevenDayTargetReward>> rewards = GetRewards(_data->id);
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    const Ref<wire::SC_GetSevenDayTargetRw> answer =
        co_await Goals().ClaimTarget(_data->id, _dayId, this);
    // Released as soon as the answer is in, before the result is checked, so a refused claim can
    // be tried again.
    hold.reset();
    // No null check is needed: ClaimTarget asks with NeverResume, so a request that fails does not
    // get this far.
    if (answer->result != 1) {
        UIUtils::SimpleTips(Localized(Texts::SevenDayClaimRefused));
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::SevenDayClaimed));
    ShowReward(rewards);
}

void WeeklyPageListItem::OnClickGoto() { UIUtils::SimpleTips(Localized(Texts::SevenDayNotYet)); }

namespace {

// The heroes one after another, then the items.
void ShowNext(List<WeeklyPageListItem::SevenDayTargetReward> heroes, List<IntPair> items) {
    // Each call shows one window. With heroes A and B and one item, A's window opens first, its
    // callback calls ShowNext with only B left, and B's callback finds no heroes and opens the
    // item window. Without items the chain simply ends.
    if (heroes.IsEmpty()) {
        if (!items.IsEmpty()) {
            UIUtils::ShowItemGotWindow(items, false);
        }
        return;
    }
    const int hero = heroes.RemoveFirst().Id;
    // The lists are captured by value, since the callback runs after this call has returned. The
    // shown hero is already removed from them, which is what makes the chain end.
    UIUtils::OpenHeroGainWindow(hero, Unowned([heroes, items] { ShowNext(heroes, items); }), false);
}

}  // namespace

void WeeklyPageListItem::ShowReward(const std::optional<List<SevenDayTargetReward>>& rewards) {
    if (!rewards) {
        return;
    }
    // The rewards are logged in table order, before they are split by kind. Types other than item
    // and hero appear in this line but in no window.
    Log::Info("[{0}]", Join(", ", rewards->Select([](const SevenDayTargetReward& reward) {
                  return reward.ToString();
              })));
    List<SevenDayTargetReward> heroes;
    List<IntPair> items;
    for (const SevenDayTargetReward& reward : *rewards) {
        if (reward.Type == HeroReward) {
            heroes.Add(reward);
        } else if (reward.Type == ItemReward) {
            items.Add({reward.Id, reward.Num});
        }
    }
    ShowNext(heroes, items);
}

// A day's page.

void WeeklyGoalPage::OnAddPage(int, const Any& param) {
    // The row decides which day this page stands for. SetData, the rows and the purchase each
    // check it for null before using it.
    _configDefine = param.AsOr<Ref<SevenDayConfigDefine>>();
}

void WeeklyGoalPage::OnEnable() {
    if (const Handle<WeeklyGoalManager> goals = FindManager<WeeklyGoalManager>()) {
        // The subscription is bound to the enabled time, so a hidden page is not redrawn;
        // WaitForShow draws it when it is shown.
        goals->OnDataChanged.Add(
            WhileEnabled(), [this](const Ref<wire::SC_GetSevenDayInfo>& info) { SetData(info); });
    }
}

Task<bool> WeeklyGoalPage::WaitForShow() {
    if (!Goals().Data()) {
        co_await Goals().GetData();
    }
    // The request's own result is dropped and the manager's copy read instead, so the page draws
    // the same object that later claims will edit. If there is still none, false is returned and
    // nothing is drawn.
    const Ref<wire::SC_GetSevenDayInfo> info = Manager<WeeklyGoalManager>().Data();
    if (!info) {
        co_return false;
    }
    SetData(info);
    co_return true;
}

// Sort keys, lowest first: claimable 0, in progress 1, claimed 2. Targets with states 2, 0 and 1
// are thus listed as 1, 0, 2. An unknown state also gets 0 and goes to the top.
int WeeklyGoalPage::FromStateToViewSort(int state) {
    switch (state) {
    case InProgress:
        return 1;
    case Claimed:
        return 2;
    default:
        return 0;
    }
}

// An ended event's count-down stops, so that it cannot write its old time over the end.
void WeeklyGoalPage::ShowEnded() {
    TimeRemain->Stop();
    if (const Handle<Label> label = TimeRemain->node()->GetComponent<Label>()) {
        label->SetText(Localized(Texts::SevenDayEnded));
    }
}

void WeeklyGoalPage::SetData(Ref<wire::SC_GetSevenDayInfo> info) {
    if (!info || !_configDefine) {
        return;
    }
    // An endTime of 0 marks an event that is over. The page then changes only its time label and
    // end symbol.
    if (info->endTime == 0) {
        ShowEnded();
        EndSymbol->SetActive(true);
        return;
    }
    // Undoes the mark of an earlier draw, as the same page can be drawn many times.
    EndSymbol->SetActive(false);
    _dayInfo = info->eachDay.Find([&](const Ref<wire::SevenDayEachDayInfo>& day) {
        return day && day->dayId == _configDefine->id;
    });
    // The log names the wanted day and the days that did come; a null entry appears as 0.
    if (!_dayInfo) {
        Log::Error(LogText(
            Texts::SevenDayInfoMissing, _configDefine->id,
            "[" + Join(", ", info->eachDay.Select([](const Ref<wire::SevenDayEachDayInfo>& day) {
                return Format("{0}", day ? day->dayId : 0);
            })) +
                "]"));
        return;
    }
    // Null targets have to go before sorting, because the sort key reads the state of each one.
    List<Ref<wire::SevenDayTargetData>> targets = _dayInfo->data.Where(
        [](const Ref<wire::SevenDayTargetData>& target) { return target != nullptr; });
    targets.SortBy([](const Ref<wire::SevenDayTargetData>& target) {
        return FromStateToViewSort(target->state);
    });
    ListView->UpdateList(targets);
    OldPrice->SetText(Format("{0}", _configDefine->baseConsume));
    NowPrice->SetText(Format("{0}", _configDefine->consume));
    // The gift's state is used directly as an index, so the nodes in GiftButton have to stand in
    // the order of the server's state values.
    EngineUtils::ShowIndex(GiftButton, _dayInfo->giftState);
    // Each redraw starts the count-down anew. It does not jump back, because the manager subtracts
    // the time passed since the goals arrived.
    const int remaining = Goals().GetRemainTimeInSec();
    // Widened to 64 bits before multiplying, since a 32-bit product would overflow from 2,147,484
    // seconds on, a little under 25 days.
    TimeRemain->SetTimeWithRemainMillisecond(
        static_cast<std::int64_t>(remaining) * 1000,
        {this, [this](std::int64_t left) {
             const Handle<Label> label = TimeRemain->node()->GetComponent<Label>();
             // Runs with the milliseconds left. Above 0 it writes whole seconds, so 90,500 is
             // shown as 90 seconds; at 0 or below it gives the tip and writes the end text.
             if (left > 0) {
                 if (label) {
                     label->SetText(
                         UIUtils::ToTimespanFormatStr(static_cast<int>(left / 1000), false));
                 }
                 return;
             }
             UIUtils::SimpleTips(Localized(Texts::SevenDayEnded));
             if (label) {
                 label->SetText(Localized(Texts::SevenDayEnded));
             }
         }});
}

void WeeklyGoalPage::OnClickViewGiftButton() {
    UIUtils::OpenRewardView(TabtoyLoaderExtension::ToSevenDayConfigReward(_configDefine), nullptr,
                            false, true, Localized(Texts::SevenDayGiftTitle),
                            Localized(Texts::QuestRewardButton));
}

Task<> WeeklyGoalPage::OnClickBuyButton() {
    if (!_configDefine) {
        co_return;
    }
    const std::string question = Localized(Texts::SevenDayBuyQuestion, _configDefine->consume,
                                           Localized(_configDefine->titleId));
    // The purchase starts only from the question's callback. Buy is not awaited there, so it
    // guards itself against a second start and checks the config row again.
    co_await UIUtils::MsgWindowAsk(question,
                                   {this, [this] { [[maybe_unused]] const Task<> buy = Buy(); }});
}

Task<> WeeklyGoalPage::Buy() {
    if (buying_ || !_configDefine) {
        co_return;
    }
    buying_ = true;
    // A copy of the reference, so that the reward shown after the wait belongs to the gift that
    // was bought, even if the page has been given another row.
    const Ref<SevenDayConfigDefine> row = _configDefine;
    UIUtils::PauseItemTips(true);
    const Ref<wire::SC_BuySevenDayGift> answer = co_await Goals().BuyGift(row->id, this);
    // BuyGift gives null when the request fails, so the flag is cleared and the item tips resumed
    // then too. Tips stay paused until the reward window has been opened.
    buying_ = false;
    if (answer && answer->result == 1) {
        UIUtils::ShowItemGotWindow(TabtoyLoaderExtension::ToSevenDayConfigReward(row), false);
    }
    UIUtils::ResumeItemTips();
}

}  // namespace r47

namespace r47 {

void UIUtils::OpenWeeklyGoalWindowByDay(int day) { WeeklyGoalWindow::OpenWindowByDay(day); }

}  // namespace r47
