/*
 * Runs the day dream event: a window of cards, one for each reward of each grade, a window that
 * picks the item to wish for, and a separate window that picks several entries from a list. The
 * server's panel is kept whole and indexed by grade and reward id; Refresh deals the cards from
 * the config tables, and each card reads its state from that index. A claim or a wish does not
 * change the cards itself: they are redrawn when a push reaches OnMesPanel or OnMesOneReward. The
 * panel must therefore be set before the cards are dealt, since a card whose grade is not open in
 * it shows as locked.
 */
#include "game/wish/windows/dream_windows.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/host/settings.h"
#include "engine/scene/wait.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/wish/wish_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/common.h"
#include "texts/items.h"
#include "texts/wish.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/motion_widgets.h"

namespace r47 {

R47_COMPONENT(DreamActivityItem, Component,
              Fields(lockObj, mask, recievedObj, wishedObj, notWishedObj, conditionOk,
                     recieveTomarrowBtn, recieveNowBtn, rewardItemView, addObj, helpObj,
                     conditionText, rotable),
              Optional(rotateTime), Methods(AddWish, Back, Recieve));
R47_COMPONENT(DreamActivityWindow, WindowBase,
              Fields(highLockObj, rewardMod, bg1, bg2, bg1Pos, bg2Pos, bg3, days, UnLockEffect,
                     highCostNumTxt, highCostIconImage, dayTxt, timeCountDownTxt),
              Optional(bgTime1, bgTime2, rewardDelayTime, miniScale, maxScale, time1, time2),
              Methods(OnUnlock, OnWindowCloseClick));
R47_COMPONENT(DreamWishItem, Component, Fields(itemView, btnTxt, btnEffect), Optional(window),
              Methods(OnBtnClicked));
R47_COMPONENT(DreamWishWindow, WindowBase, Fields(centerPos, rewardPos, itemMod, tittle),
              Optional(flyTime, btnEffctTime));
R47_COMPONENT(DreamSelectItemItem, Component, Fields(item, selectedObj), Optional(window),
              Methods(OnClick));
R47_COMPONENT(DreamSelectItemWindow, WindowBase, Fields(itemMod), Methods(OnConfirm));

namespace {

using TabtoyLoaderExtension::ToDayDreamRewardDefine;
using TabtoyLoaderExtension::ToItemDefine;

// The conditions of a wish.
constexpr int LordLevel = 1;
constexpr int Power = 2;
constexpr int MainBuildingLevel = 3;
// The land whose building gives the level that MainBuildingLevel conditions are measured against.
constexpr int MainBuildingLand = 101;

// Seconds between one pair of cards starting its pop and the next; after an unlock, between single
// cards.
constexpr float PairStep = 0.05F;
constexpr float UnlockEffectTime = 1;

void Tip(const std::string& text) { UIUtils::SimpleTips(text, 0.6F, 1.2F); }
void Tip(int textId) { Tip(Localized(textId)); }

// A part that is no number becomes 0 and keeps its place, so "11, x, 13" gives 11, 0, 13 and the
// later ids do not shift.
List<int> RewardIdsOf(const DayDreamDefine& row) {
    return Split(row.rewards, ',').Select([](const std::string& part) {
        return TryParseInt(Trim(part)).value_or(0);
    });
}

// The row's id is also the grade: Refresh hands it to the cards as theirs, and HighPrice looks a
// row up by HighGrade.
Ref<DayDreamDefine> DreamRow(int id) {
    return TabtoyLoader::Config().DayDream.Find(
        [id](const Ref<DayDreamDefine>& row) { return row->id == id; });
}

// A missing manager, building or building data counts as level 0, so a condition on the hall stays
// unmet until they are there.
int MainBuildingLevelNow() {
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    const Ref<CityBuilding> hall =
        buildings ? buildings->GetBuildingDataByLandId(MainBuildingLand) : nullptr;
    return hall && hall->buildingData ? hall->buildingData->level : 0;
}

// A card's pop: from small to past its size, and back.
void Pop(const Handle<Node>& card, float from, float peak, float up, float down) {
    // An earlier pop may still be running on the card; left alone, it would pull the scale against
    // this one.
    Tweens::Kill(card);
    card->SetLocalScale(from);
    Tweens::Scale(card, peak, up)->OnComplete({card, [card, down] {
                                                   Tweens::Scale(card, 1, down);
                                               }});
}

}  // namespace

// --- a card -----------------------------------------------------------------------------------

void DreamActivityItem::HideAll() {
    for (const Handle<Node>& part :
         {lockObj, mask, recievedObj, wishedObj, notWishedObj, conditionOk, addObj, helpObj}) {
        part->SetActive(false);
    }
    recieveTomarrowBtn->SetActive(false);
    recieveNowBtn->SetActive(false);
    rewardItemView->SetActive(false);
}

// Picks the card's state; the order of the tests matters, as a received wish also has a confirmed
// item and a day that has come. With openDay 3, a confirmed wish of getDay 2 or 3 can be claimed
// now, one of 4 shows the button for tomorrow, and one of 5 only the wished mark.
void DreamActivityItem::Show(int reward, int ofGrade) {
    rewardId = reward;
    grade = ofGrade;
    // A card from the pool may still be turned to its back from its last use.
    rotable->RotateQuik(true);
    HideAll();
    if (!win || !win->IsGradeOpen(grade)) {
        data = nullptr;
        lockObj->SetActive(true);
        mask->SetActive(true);
        return;
    }
    // The tables name the cards and the server their states, so either the grade or the wish can
    // be missing here. The card then stays blank, with the mismatch logged and shown.
    const Dict<int, Ref<wire::DayDreamReward>>* wishes = win->rewards.Find(grade);
    const Ref<wire::DayDreamReward> found = wishes ? wishes->GetOr(rewardId) : nullptr;
    if (!found) {
        const std::string text =
            Format("can not get data from server grade={0} rewardId={1}", grade, rewardId);
        Log::Error(text);
        Tip(text);
        HideAll();
        return;
    }
    data = found;
    const Ref<DayDreamRewardDefine> row = ToDayDreamRewardDefine.Find(rewardId);
    const int openDay = win->mes() ? win->mes()->openDay : 0;
    if (data->state == 1) {
        recievedObj->SetActive(true);
        mask->SetActive(true);
        // confirm is the id of the item wished for, and 0 while none has been chosen.
        ShowRewardToItemShowView(row, data->confirm);
    } else if (data->confirm == 0) {
        // The call also writes the unmet conditions into conditionText, so the text is ready
        // before the card is turned.
        const bool ok = isConditionOk(rewardId);
        conditionOk->SetActive(ok);
        addObj->SetActive(ok);
        notWishedObj->SetActive(!ok);
        helpObj->SetActive(!ok);
    } else if (data->getDay <= openDay) {
        recieveNowBtn->SetActive(true);
        recieveNowBtn->SetStatus(false, false);
        ShowRewardToItemShowView(row, data->confirm);
    } else if (data->getDay == openDay + 1) {
        recieveTomarrowBtn->SetActive(true);
        recieveTomarrowBtn->SetStatus(true, true);
        ShowRewardToItemShowView(row, data->confirm);
    } else {
        wishedObj->SetActive(true);
        ShowRewardToItemShowView(row, data->confirm);
    }
}

// The panel gives only the item's id; its count comes from the reward row's id and count pairs.
// With the pairs (501, 20) and (502, 5), item 502 shows 5. An id that the row lacks is still
// shown, with a count of 0 and a warning in the log.
void DreamActivityItem::ShowRewardToItemShowView(const Ref<DayDreamRewardDefine>& def, int itemId) {
    rewardItemView->SetActive(true);
    const List<IntPair> items =
        def ? ParseExcelStringTool::GetIntVec2(def->items) : List<IntPair>();
    const int at = items.FindIndex([itemId](const IntPair& each) { return each.x == itemId; });
    const std::optional<IntPair> pair = at >= 0 ? std::optional(items[at]) : std::nullopt;
    if (!pair) {
        Log::Warning("can not find the itemiId=={0} where rewardId == {1} ", itemId,
                     def ? def->id : rewardId);
    }
    const int count = pair ? pair->y : 0;
    rewardItemView->SetConfigId(itemId, count, true);
    if (rewardItemView->vNum) {
        rewardItemView->vNum->SetText(UIUtils::ResourceFormatByInt(count));
    }
}

// Each limit is a pair of kind and minimum, and all must be met; a reward without limits is open
// to everyone. With the limits (1, 10) and (3, 5), a lord of level 12 whose hall is at level 4
// gets one line, for the hall, and false. Player data that is not there counts as 0.
bool DreamActivityItem::isConditionOk(int reward) {
    const Ref<DayDreamRewardDefine> row = ToDayDreamRewardDefine.Find(reward);
    const List<IntPair> limits =
        row ? ParseExcelStringTool::GetIntVec2(row->limit) : List<IntPair>();
    const Handle<PlayerManager> players = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> lord = players ? players->mPlayerData() : nullptr;
    List<std::string> lines;
    for (const IntPair& limit : limits) {
        int value = 0;
        int textId = 0;
        switch (limit.x) {
        case LordLevel:
            value = lord ? lord->playerLevel : 0;
            textId = Texts::DreamNeedLevel;
            break;
        case Power:
            value = lord ? lord->power : 0;
            textId = Texts::DreamNeedPower;
            break;
        case MainBuildingLevel:
            value = MainBuildingLevelNow();
            textId = Texts::DreamNeedHall;
            break;
        // A kind not listed keeps the value 0, so any minimum above 0 fails it. Its empty line
        // still counts as unmet and keeps the wish closed.
        default:
            break;
        }
        if (value < limit.y) {
            lines.Add(textId ? Localized(textId, UIUtils::ResourceFormatByInt(limit.y)) : "");
        }
    }
    conditionText->SetText(Join("\n", lines));
    return lines.IsEmpty();
}

// The conditions are tested again at the click, as the lord may have grown since the card was
// drawn. Met, they lead to the wish window with the reward's items; otherwise the card turns over.
Task<> DreamActivityItem::OnAddWishClick() {
    if (isConditionOk(rewardId)) {
        const Ref<DayDreamRewardDefine> row = ToDayDreamRewardDefine.Find(rewardId);
        if (const Handle<DreamWishWindow> window =
                UIManager::Instance().OpenWindow<DreamWishWindow>(PopUp)) {
            co_await window->Show(
                row ? ParseExcelStringTool::GetIntVec2(row->items) : List<IntPair>(), grade,
                rewardId);
        }
        co_return;
    }
    // Only this card shows its back.
    if (win) {
        for (const Handle<DreamActivityItem>& card : win->Pool().GetInUseList()) {
            if (card && card != this) {
                card->rotable->RotateQuik(true);
            }
        }
    }
    co_await rotable->TogleRotate(false, rotateTime);
}

Task<> DreamActivityItem::OnBackClick() { co_await rotable->TogleRotate(true, rotateTime); }

Task<> DreamActivityItem::OnRecieveClick() {
    // The card changes with the server's push.
    co_await WishManager::ClaimDayDream(grade, rewardId, this);
}

Task<> DreamActivityItem::Wish(int itemId) {
    co_await WishManager::ConfirmDayDream(grade, rewardId, itemId, this);
}

// --- the event window -------------------------------------------------------------------------

std::string DreamActivityWindow::firstOpenKey() {
    // The player's id is part of the key, so that lords who share a device each have their own
    // daily offer.
    return "DreamWishWindow" + ToString(facts::playerId());
}

// Offers the event once a day. As used here, IsCurrentDay is true while today's offer is still
// due, and SaveCurrentDay uses it up. Each way out runs onComplete, at once or as the window
// closes, because the queue behind it waits for that call.
Task<> DreamActivityWindow::FirstOpen(Action<> onComplete) {
    // The city's queue moves on once, whichever way the step ends.
    struct Once {
        Action<> action;
        void operator()() {
            // Emptied before the call, so that an action which leads back here cannot run a second
            // time.
            if (const Action<> done = std::exchange(action, nullptr)) {
                done();
            }
        }
    };
    // Shared, because the window's close action can outlive this step and both must see the same
    // spent state.
    const Ref<Once> once = Share(Once{std::move(onComplete)});
    const Action<> complete = Unowned([once] { (*once)(); });
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    if (!UIUtils::IsCurrentDay(firstOpenKey()) || !guide || !guide->IsGuideEnd()) {
        complete();
        co_return;
    }
    // Outside the city the queue is let go at once, yet the offer goes on and waits for the city
    // below. The later calls of complete then do nothing.
    if (!SceneDirector::Instance().IsInCityScene()) {
        complete();
    }
    const Ref<wire::SC_DayDreamPanel> reply = co_await WishManager::GetDayDreamPanel();
    if (!reply || reply->finish == 1) {
        // An event over for the lord is not offered again today; a panel that did not come is
        // asked for again as the city next comes up.
        if (reply) {
            UIUtils::SaveCurrentDay(firstOpenKey());
        }
        complete();
        co_return;
    }
    // The lord may have opened another window or left the city while it was asked: the offer
    // waits until the city is on top again, and the day counts only once it has been shown.
    if (!co_await UIUtils::WaitUntilCityOnTop() || !UIUtils::IsCurrentDay(firstOpenKey())) {
        complete();
        co_return;
    }
    // Counted as it shows, so that an offer of an earlier coming-up that waited beside this one
    // does not show it again; an offer that could not show gives the day back.
    const int counted = StoredSettings::GetInt(firstOpenKey());
    UIUtils::SaveCurrentDay(firstOpenKey());
    // From here on ShowPanel sees to complete: it runs it at once if nothing opens, and otherwise
    // leaves it to the window's close.
    if (!co_await ShowPanel(reply, false, complete)) {
        StoredSettings::SetInt(firstOpenKey(), counted);
    }
}

// onclose runs even when no panel came, so a caller that waits for the close is not left hanging.
// showTips decides whether the player is told why nothing opened.
Task<> DreamActivityWindow::AskAndShow(bool showTips, Action<> onclose) {
    const Ref<wire::SC_DayDreamPanel> reply = co_await WishManager::GetDayDreamPanel();
    if (!reply) {
        if (onclose) {
            onclose();
        }
        if (showTips) {
            Tip(Texts::PanelUnavailable);
        }
        co_return;
    }
    co_await ShowPanel(reply, showTips, std::move(onclose));
}

// False when no window opened, in which case onclose has already run. True comes when the window's
// Show has ended, not when the window closes; until the close, onclose is held in OnCloseAction.
Task<bool> DreamActivityWindow::ShowPanel(Ref<wire::SC_DayDreamPanel> reply, bool showTips,
                                          Action<> onclose) {
    if (reply->finish == 1) {
        // The event is over: nothing opens, and the city's queue goes on.
        if (onclose) {
            onclose();
        }
        if (showTips) {
            Tip(Texts::EventOver);
        }
        co_return false;
    }
    const Handle<DreamActivityWindow> window =
        UIManager::Instance().OpenWindow<DreamActivityWindow>(PopUp);
    if (!window) {
        if (onclose) {
            onclose();
        }
        co_return false;
    }
    if (const Action<> before = std::exchange(window->OnCloseAction, std::move(onclose))) {
        // An opening that replaces another must not leave its caller waiting.
        before();
    }
    // The window may already be open from an earlier call. The flag keeps it to one waiter on its
    // close, which runs whatever action is held by then.
    if (!std::exchange(window->watchingClose_, true)) {
        window->RunCloseActionOnClose();
    }
    co_await window->Show(reply, true);
    co_return true;
}

// Covers the closes that do not come from the button, such as UpdateTime finding the event over.
// The flag is cleared before the action runs, so that an action which opens the window again gets
// a new waiter.
Task<> DreamActivityWindow::RunCloseActionOnClose() {
    co_await Closed();
    watchingClose_ = false;
    if (const Action<> done = std::exchange(OnCloseAction, nullptr)) {
        done();
    }
}

// Takes the action out before running it, so RunCloseActionOnClose finds nothing left when the
// window closes and the action runs once.
void DreamActivityWindow::OnWindowCloseClick() {
    if (const Action<> done = std::exchange(OnCloseAction, nullptr)) {
        done();
    }
    FinishWindow();
}

// Made at the first call and kept for the window's life; go through here rather than to pool_,
// which is empty until then.
GoPool<DreamActivityItem>& DreamActivityWindow::Pool() {
    if (!pool_) {
        pool_.emplace(rewardMod);
    }
    return *pool_;
}

// Rebuilds the index from nothing, so wishes of the previous panel do not linger; a null panel
// leaves it empty and each grade closed. Null entries are dropped here, which lets the readers of
// rewards use its values unchecked. Closed grades are indexed too, as IsGradeOpen reads the panel
// itself.
void DreamActivityWindow::SetMes(const Ref<wire::SC_DayDreamPanel>& panel) {
    mes_ = panel;
    rewards.Clear();
    if (!panel) {
        return;
    }
    for (const Ref<wire::DayDreamGrade>& grade : panel->grade) {
        if (!grade) {
            continue;
        }
        // A grade or a wish given twice: the later counts.
        Dict<int, Ref<wire::DayDreamReward>> wishes;
        for (const Ref<wire::DayDreamReward>& reward : grade->reward) {
            if (reward) {
                wishes.Set(reward->id, reward);
            }
        }
        rewards.Set(grade->grade, std::move(wishes));
    }
}

bool DreamActivityWindow::IsGradeOpen(int grade) const {
    return mes_ && mes_->grade.Exists([grade](const Ref<wire::DayDreamGrade>& each) {
        return each && each->grade == grade && each->open == 1;
    });
}

void DreamActivityWindow::DoEnable() {
    UnLockEffect->SetActive(false);
    // The countdown's text is written here alone: UpdateTime only sets the value, and each change
    // of it arrives as the seconds left.
    timeCountDown.OnValueChanged.Add(WhileEnabled(), [this](int, int seconds) {
        timeCountDownTxt->SetText(
            Localized(Texts::DreamTimeLeft, UIUtils::ToTimespanFormatStr(seconds, false)));
    });
    Listen(ServerConnector::MsgDispatcher().onSC_DayDreamPanel, &DreamActivityWindow::OnMesPanel);
    Listen(ServerConnector::MsgDispatcher().onSC_DayDreamOne, &DreamActivityWindow::OnMesOneReward);
}

// The panel must not be null; its fields are read right after SetMes. Data and cards are put in
// place first and the entrance plays over them, so a call without animation differs only in
// setting the backgrounds straight to their places.
Task<> DreamActivityWindow::Show(Ref<wire::SC_DayDreamPanel> panel, bool showAni) {
    SetMes(panel);
    if (panel->finish == 1) {
        Tip(Texts::EventOver);
        FinishWindow();
        co_return;
    }
    // An end from a hostile server can lie ages away: keep the seconds within an int.
    endDayTimeSpan = static_cast<int>(
        std::clamp<std::int64_t>(panel->endtime / 1000, 0, std::numeric_limits<int>::max()));
    dayTxt->SetText(Localized(Texts::DreamToday, panel->openDay));
    UpdateTime();
    // Runs the handler for the value just set, so that the text is there at once and not only from
    // the next change.
    timeCountDown.invokeThisValue();
    ShowDays();
    Refresh();
    if (!showAni) {
        bg1->SetLocalPosition(bg1Pos->LocalPosition());
        bg2->SetLocalPosition(bg2Pos->LocalPosition());
        co_return;
    }
    // The cards have just been dealt at full size; at scale 0 they stay unseen until ShowAnimation
    // pops them.
    for (const Handle<DreamActivityItem>& card : Pool().GetInUseList()) {
        card->node()->SetLocalScale(0);
    }
    Pop(bg3, 0.5F, 1.2F, 0.2F, 0.2F);
    // The two backgrounds come in from opposite sides. With bg1Pos at x 40, bg1 starts at 540 and
    // slides left to 40 straight away, while bg2 starts 100 to the left of its place and sets off
    // only after the delay.
    bg1->SetLocalPosition(bg1Pos->LocalPosition() + Vector3{500, 0, 0});
    bg2->SetLocalPosition(bg2Pos->LocalPosition() + Vector3{-100, 0, 0});
    Tweens::LocalMove(bg1, bg1Pos->LocalPosition(), bgTime1);
    co_await Wait::Seconds(rewardDelayTime, this);
    // Not awaited, so that bg2 slides in while the cards are popping.
    ShowAnimation();
    Tweens::LocalMove(bg2, bg2Pos->LocalPosition(), bgTime2);
}

// Despite its name, endDayTimeSpan is a moment, the event's end in seconds on the clock of
// ClientTimeMillisecond. An endtime of 90500 is kept as 90; at clock 30900, which counts as 30, 60
// seconds are left. At 0 or below the window closes.
void DreamActivityWindow::UpdateTime() {
    if (!mes_) {
        dayTxt->SetText("");
        timeCountDownTxt->SetText("");
        return;
    }
    const auto remaining =
        static_cast<int>(endDayTimeSpan - UIUtils::ClientTimeMillisecond() / 1000);
    if (remaining <= 0) {
        FinishWindow();
        Tip(Texts::EventOver);
        return;
    }
    timeCountDown.SetValue(remaining);
}

// The labels follow the first row of the DayDream table alone. With seven labels and five reward
// ids only the first five labels are written.
void DreamActivityWindow::ShowDays() {
    // An empty table and a missing reward row end in the same handler: the error is logged and
    // shown, the labels already written stay, and the window still opens.
    try {
        const List<Ref<DayDreamDefine>>& rows = TabtoyLoader::Config().DayDream;
        if (rows.IsEmpty()) {
            throw Error("the DayDream table is empty");
        }
        const List<int> ids = RewardIdsOf(*rows.First());
        for (int i = 0; i < std::min(days.Count(), ids.Count()); ++i) {
            const Ref<DayDreamRewardDefine> reward = ToDayDreamRewardDefine.Find(ids[i]);
            if (!reward) {
                throw Error(Format("no DayDreamReward row {0}", ids[i]));
            }
            days[i]->SetText(Localized(Texts::DreamDay, reward->day));
        }
    } catch (const std::exception& error) {
        Log::Error("error when show days: {0}", error.what());
        Tip("error when show days");
    }
}

// The price is the first pair of the row's consume column, item id and then amount. Without one,
// Refresh hides the cost icon and the unlock goes ahead without a question.
std::optional<IntPair> DreamActivityWindow::HighPrice() {
    const Ref<DayDreamDefine> row = DreamRow(HighGrade);
    const List<IntPair> price =
        row ? ParseExcelStringTool::GetIntVec2(row->consume) : List<IntPair>();
    return price.IsEmpty() ? std::nullopt : std::optional(price.First());
}

// Puts all cards back and deals them again, so a card handle from before the call may now stand
// for another reward. Look cards up again afterwards, as OnMesOneReward and the unlock do.
void DreamActivityWindow::Refresh() {
    Pool().RecycleAll();
    for (const Ref<DayDreamDefine>& row : TabtoyLoader::Config().DayDream) {
        for (const int id : RewardIdsOf(*row)) {
            ShowOneReward(id, row->id);
        }
    }
    highLockObj->SetActive(!IsGradeOpen(HighGrade));
    const std::optional<IntPair> price = HighPrice();
    highCostNumTxt->SetText(price ? ToString(price->y) : "");
    highCostIconImage->SetActive(price.has_value());
    if (price) {
        highCostIconImage->SetSprite(UIUtils::GetItemIconByConfigID(price->x));
    }
}

void DreamActivityWindow::ShowOneReward(int id, int grade) {
    const Handle<DreamActivityItem> card = Pool().Get(true);
    // Set before Show, which asks the window for the grade and the wish; a card without its window
    // shows as locked.
    card->win = this;
    // A card from the pool may have been left at scale 0 or in the middle of a pop.
    card->node()->SetLocalScale(1);
    card->Show(id, grade);
}

List<Handle<DreamActivityItem>> DreamActivityWindow::CardsInUse() {
    // The cards as laid out: their order among their siblings.
    List<Handle<DreamActivityItem>> cards = Pool().GetInUseList();
    cards.Sort([](const Handle<DreamActivityItem>& a, const Handle<DreamActivityItem>& b) {
        return a->node()->SiblingIndex() < b->node()->SiblingIndex();
    });
    return cards;
}

// Pops the cards in pairs, the next of grade 1 together with the next of the other grades, each in
// layout order. The pops are not waited for, only the step between pairs: with seven in each group
// the last pair starts after six steps, 0.3 seconds in.
Task<> DreamActivityWindow::ShowAnimation() {
    List<Handle<DreamActivityItem>> first;
    List<Handle<DreamActivityItem>> others;
    for (const Handle<DreamActivityItem>& card : CardsInUse()) {
        (card->grade == 1 ? first : others).Add(card);
    }
    for (int i = 0; i < std::min(first.Count(), others.Count()); ++i) {
        AniOneReward(first[i]);
        AniOneReward(others[i]);
        co_await Wait::Seconds(PairStep, this);
    }
}

void DreamActivityWindow::AniOneReward(const Handle<DreamActivityItem>& one) {
    if (one) {
        Pop(one->node(), miniScale, maxScale, time1, time2);
    }
}

// The looper must not change rewards while it is being walked. OnMesOneReward therefore only notes
// the grade inside and stores the new state afterwards.
void DreamActivityWindow::LoopDataDic(
    const FunctionRef<void(int, const Ref<wire::DayDreamReward>&)>& looper) const {
    for (const auto& [grade, wishes] : rewards) {
        for (const auto& [id, reward] : wishes) {
            looper(grade, reward);
        }
    }
}

void DreamActivityWindow::OnMesPanel(const Ref<wire::SC_DayDreamPanel>& panel) {
    SetMes(panel);
    Refresh();
}

// Replaces a single wish in the index. Its grade is found through its id, which is taken to belong
// to one grade; an id that is not indexed is not stored. The cards are redrawn in either case.
void DreamActivityWindow::OnMesOneReward(const Ref<wire::SC_DayDreamOne>& one) {
    if (!one->reward) {
        return;
    }
    const Ref<wire::DayDreamReward> pushed = one->reward;
    int grade = -1;
    LoopDataDic([&](int each, const Ref<wire::DayDreamReward>& reward) {
        if (reward->id == pushed->id) {
            grade = each;
        }
    });
    if (Dict<int, Ref<wire::DayDreamReward>>* wishes = rewards.Find(grade)) {
        wishes->Set(pushed->id, pushed);
    }
    Refresh();
    // Searched after Refresh, which may have given the reward a different card.
    for (const Handle<DreamActivityItem>& card : CardsInUse()) {
        if (card->rewardId == pushed->id) {
            AniOneReward(card);
            break;
        }
    }
}

// Asks, buys, plays the effect, fetches the new panel and then pops the opened cards. A refusal or
// a failed purchase returns before anything on screen has changed.
Task<> DreamActivityWindow::OnUnLockHightClick() {
    if (const std::optional<IntPair> price = HighPrice()) {
        const Ref<ItemDefine> item = ToItemDefine.Find(price->x);
        const std::string name =
            item ? TabtoyLoaderExtension::ItemNameWithColor(item) : ToString(price->x);
        if (!co_await UIUtils::MsgWindowAskAwait(
                Localized(Texts::DreamUnlockAsk, price->y, name))) {
            co_return;
        }
    }
    if (!co_await WishManager::BuyDayDream(HighGrade, this)) {
        co_return;
    }
    // The lock goes as soon as the purchase succeeds, ahead of the new panel; the Refresh that
    // follows sets it again from the server's state.
    highLockObj->SetActive(false);
    UnLockEffect->SetActive(true);
    co_await Wait::Seconds(UnlockEffectTime, this);
    // Without the entrance, as the high cards get their own pops below. They are gathered only
    // after this, because the refresh deals the cards anew.
    co_await RefreshAsk(false);
    List<Handle<DreamActivityItem>> high = CardsInUse().Where(
        [](const Handle<DreamActivityItem>& card) { return card->grade == HighGrade; });
    // All are shrunk before the first pop; otherwise the later ones would stand at full size while
    // waiting their turn.
    for (const Handle<DreamActivityItem>& card : high) {
        card->node()->SetLocalScale(0);
    }
    for (const Handle<DreamActivityItem>& card : high) {
        co_await Wait::Seconds(PairStep, this);
        AniOneReward(card);
    }
    UnLockEffect->SetActive(false);
}

Task<> DreamActivityWindow::RefreshAsk(bool showAni) {
    const Ref<wire::SC_DayDreamPanel> reply = co_await WishManager::GetDayDreamPanel(this);
    if (!reply) {
        Tip(Texts::PanelUnavailable);
        co_return;
    }
    // Not awaited, so with showAni the caller goes on while the entrance still plays.
    Show(reply, showAni);
}

// --- the wish window --------------------------------------------------------------------------

void DreamWishItem::Show(int itemId, int itemNum) {
    // A cell from the pool may still carry the effect of an earlier wish.
    btnEffect->SetActive(false);
    itemIdV = itemId;
    itemNumV = itemNum;
    itemView->SetConfigId(itemId, itemNum, true);
    btnTxt->SetText(Localized(Texts::DreamWishFor));
}

void DreamWishItem::OnBtnClicked() {
    if (window) {
        window->OnSelected(itemIdV, itemNumV);
    }
}

GoPool<DreamWishItem>& DreamWishWindow::Pool() {
    if (!pool_) {
        pool_.emplace(itemMod);
    }
    return *pool_;
}

// Fills the slots from the centre outwards. With slots at distances 300, 0 and 120, the first item
// goes to the one at 0, the second to 120 and the third to 300; fewer items leave the outer slots
// empty. More items than slots close the window with a tip.
Task<> DreamWishWindow::Show(List<IntPair> items, int ofGrade, int ofReward) {
    grade = ofGrade;
    rewardId = ofReward;
    Pool().RecycleAll();
    const Vector3 center = centerPos->Position();
    // A copy, so that sorting leaves the order of rewardPos itself alone.
    List<Handle<Node>> slots = rewardPos;
    slots.Sort([center](const Handle<Node>& a, const Handle<Node>& b) {
        return glm::distance(a->Position(), center) < glm::distance(b->Position(), center);
    });
    if (items.Count() > slots.Count()) {
        Tip("too much reward");
        FinishWindow();
        co_return;
    }
    for (int i = 0; i < items.Count(); ++i) {
        const Handle<DreamWishItem> cell = Pool().Get(true);
        cell->window = this;
        cell->Show(items[i].x, items[i].y);
        cell->node()->SetPosition(slots[i]->Position());
        cell->node()->SetLocalScale(1);
    }
    // Cleared on each Show, as a window used again would otherwise refuse every choice after its
    // first wish.
    wished = false;
    isAni = false;
    Tweens::Kill(tittle);
    Tweens::Scale(tittle, 1.5F, flyTime)->OnComplete({tittle, [this] {
                                                          Tweens::Scale(tittle, 1, flyTime);
                                                      }});
}

// isAni blocks further clicks from the first one until the request and the flight are over, and
// wished blocks them once the wish is made. A failed request clears isAni alone, so the player can
// choose again.
Task<> DreamWishWindow::OnSelected(int itemId, int itemNum) {
    if (isAni || wished) {
        co_return;
    }
    isAni = true;
    // Found by id and count together, before the waits; of two cells with the same pair the first
    // is taken.
    const Handle<DreamWishItem> chosen =
        Pool().GetInUseList().Find([&](const Handle<DreamWishItem>& cell) {
            return cell->GetItemId() == itemId && cell->GetItemNum() == itemNum;
        });
    co_await Wait::Seconds(btnEffctTime, this);
    if (!co_await WishManager::ConfirmDayDream(grade, rewardId, itemId, this)) {
        isAni = false;
        co_return;
    }
    for (const Handle<DreamWishItem>& cell : Pool().GetInUseList()) {
        if (cell != chosen) {
            Pool().Recycle(cell);
        }
    }
    // The server has accepted the wish, so it counts as made even when there is no cell to fly to
    // the centre.
    if (!chosen) {
        wished = true;
        isAni = false;
        co_return;
    }
    // Off and on again, so that the effect starts from its beginning.
    chosen->btnEffect->SetActive(false);
    chosen->btnEffect->SetActive(true);
    chosen->btnTxt->SetText(Localized(Texts::DreamWished));
    const Handle<Node> node = chosen->node();
    // Not awaited: the move and the growth share flyTime, so the cell reaches the centre as it is
    // largest and then settles to its normal size.
    Tweens::Move(node, centerPos->Position(), flyTime);
    co_await Tweens::Scale(node, 1.2F, flyTime);
    co_await Tweens::Scale(node, 1, flyTime);
    wished = true;
    isAni = false;
}

// --- choosing items ---------------------------------------------------------------------------

void DreamSelectItemItem::Show(int entry) {
    // An index into the window's itemAndNums, not an item id, so two entries of the same item can
    // be picked separately.
    itemIDAndNum = entry;
    if (window && entry >= 0 && entry < window->itemAndNums.Count()) {
        const IntPair& pair = window->itemAndNums[entry];
        item->SetConfigId(pair.x, pair.y, true);
    }
    RefreshSelectedState();
}

void DreamSelectItemItem::RefreshSelectedState() {
    selectedObj->SetActive(window && window->selectedItems.Contains(itemIDAndNum));
}

void DreamSelectItemItem::OnClick() {
    if (window && itemIDAndNum >= 0) {
        window->OnSelected(itemIDAndNum);
    }
}

// An empty list closes the window without calling confirm. The entries and the cleared selection
// must be in place before the cells are shown, since each cell reads both through its window.
void DreamSelectItemWindow::Show(const List<IntPair>& entries, Action<List<IntPair>> confirm,
                                 int maxSelect, int miniSelect) {
    if (entries.IsEmpty()) {
        Tip(Texts::DreamNothingToPick);
        FinishWindow();
        return;
    }
    onConfirm = std::move(confirm);
    itemAndNums = entries;
    // Keeps the limits reachable: the most is at least 1 and no more than there are entries, and
    // the least no more than the most. Three entries with maxSelect 5 and miniSelect 4 give 3 and
    // 3; maxSelect 0 and miniSelect 2 give 1 and 1.
    maxSlelectNum = maxSelect < 1 ? 1 : std::min(maxSelect, entries.Count());
    selectedItems.Clear();
    miniSelectNum = std::min(miniSelect, maxSlelectNum);
    if (!pool_) {
        pool_.emplace(itemMod);
    }
    pool_->RecycleAll();
    for (int i = 0; i < entries.Count(); ++i) {
        const Handle<DreamSelectItemItem> cell = pool_->Get(true);
        cell->window = this;
        cell->Show(i);
    }
}

// A second click takes an entry back out, and a click beyond the limit pushes out the oldest pick.
// With a limit of 2, clicking 0, 1 and 2 leaves 1 and 2; with a limit of 1 a new click simply
// replaces the pick. As the limit is at least 1, a full selection has a first entry to drop.
void DreamSelectItemWindow::OnSelected(int selectedVec) {
    if (selectedItems.Contains(selectedVec)) {
        selectedItems.Remove(selectedVec);
    } else {
        if (selectedItems.Count() + 1 > maxSlelectNum) {
            selectedItems.RemoveAt(0);
        }
        selectedItems.Add(selectedVec);
    }
    Refresh();
}

void DreamSelectItemWindow::Refresh() {
    if (!pool_) {
        return;
    }
    for (const Handle<DreamSelectItemItem>& cell : pool_->GetInUseList()) {
        cell->RefreshSelectedState();
    }
}

void DreamSelectItemWindow::OnConfirm() {
    if (selectedItems.Count() < miniSelectNum) {
        Tip(Localized(Texts::DreamPickAtLeast, miniSelectNum));
        return;
    }
    // The action and the picks are copied out while the window still stands, and the action runs
    // after it is finished, so it may open another window. The picks come in the order of the
    // clicks, not of the list.
    const Action<List<IntPair>> confirm = onConfirm;
    const List<IntPair> picks =
        selectedItems.Select([this](int entry) { return itemAndNums[entry]; });
    FinishWindow();
    if (confirm) {
        confirm(picks);
    }
}

}  // namespace r47
