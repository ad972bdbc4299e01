/*
 * Fills the sign-in page from the manager's three callbacks: one brings the overall reply for the
 * date and count, one the days and one the reward boxes. WaitForShow asks for the information once
 * the callbacks are in place. The cells do not change their own state; a tap sends a request
 * through the manager, and the lists are redrawn when it pushes them again. The box slider reads
 * the sign count from the stored reply, so it stands at zero until Init has run.
 */
#include "game/activity/windows/sign_in_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/activity.h"
#include "texts/heroes.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/sliders.h"

namespace r47 {

using SignInListItemUI = SignInListItem::UI;
using SignInBoxItemUI = SignInBoxItem::UI;
using SignInWindowUI = SignInWindow::UI;
R47_RECORD(SignInListItemUI, Fields(item, day, vipObj, vipInfo, vipRate, buttonText, buttonEffect,
                                    buttonObj, signInState, effect, effectVip));
R47_RECORD(SignInBoxItemUI, Fields(locked, unlocked, nullBox, needDay));
R47_RECORD(SignInWindowUI, Fields(data, day, signInCount, slider, awardBoxs, signInList),
           Optional(bottomBar));
R47_COMPONENT(SignInListItem, EasyGridItem, Fields(ui), Methods(OnClick_SignIn));
R47_COMPONENT(SignInBoxItem, EasyGridItem, Fields(ui),
              Methods(OnClick_OpenBox, OnClick_PreviewBox));
R47_COMPONENT(SignInWindow, Component, Fields(ui));

namespace {

// The titles of days 1 to 7.
constexpr std::array<int, 7> DayNames{14543, 14544, 14545, 14546, 14547, 14548, 14549};
// Make-up signs are offered while fewer than this many have been made.
constexpr int MaxAddTime = 30;

SignInManager& SignIns() { return Manager<SignInManager>(); }

}  // namespace

void SignInListItem::SetData(const Any& entry) {
    data = entry.As<Ref<SignInListItemData>>();
    RefreshShowItem();
    RefrshVipRate();
    RefreshButtonState();
    RefreshOtherUI();
}

void SignInListItem::RefreshShowItem() {
    RewardRow::Show(*ui.item, {data->itemId, data->itemCount});
}

// A vipDay of 0 hides the bonus mark. Rates other than 2 and 3 leave the rate label's text
// untouched.
void SignInListItem::RefrshVipRate() {
    ui.vipObj->SetActive(data->vipDay != 0);
    ui.vipInfo->SetText(ToString(data->vipLv));
    if (data->vipNum == 2) {
        ui.vipRate->SetText(Localized(Texts::SignInDouble));
    } else if (data->vipNum == 3) {
        ui.vipRate->SetText(Localized(Texts::SignInTriple));
    }
}

// State 2 swaps the button for the signed mark. States 0 and 1 carry the sign-in text, 3 and 4 the
// make-up text. In OnClick_SignIn state 1 signs in, 3 asks about a make-up and 4 only shows the
// "too late" tip, so the two switches must be changed together.
void SignInListItem::RefreshButtonState() {
    const int state = data->dyData->state;
    ui.buttonObj->SetActive(state != 2);
    ui.signInState->SetActive(state == 2);
    switch (state) {
    case 0:
    case 1:
        ui.buttonText->SetText(Localized(Texts::SignInButton));
        ui.buttonEffect->SetStatus(state == 0, state == 0);
        break;
    case 3:
    case 4:
        ui.buttonText->SetText(Localized(Texts::SignInMakeUp));
        ui.buttonEffect->SetStatus(state == 4, state == 4);
        break;
    default:
        ui.buttonText->SetText("");
        break;
    }
}

void SignInListItem::RefreshOtherUI() {
    // Days count from 1 and the titles from 0: day 1 takes the first title, and a day outside 1 to
    // 7 gets an empty one.
    const int index = data->day - 1;
    ui.day->SetText(index >= 0 && index < static_cast<int>(DayNames.size())
                        ? Localized(DayNames[static_cast<std::size_t>(index)])
                        : "");
    const int state = data->dyData->state;
    ui.effect->SetActive(state == 1 || state == 3);
    ui.effectVip->SetActive(state == 1 || state == 3);
}

void SignInListItem::OnClick_SignIn() {
    // A cell whose day has not come from the server yet takes no tap.
    if (!data || !data->dyData) {
        return;
    }
    switch (data->dyData->state) {
    case 4:
        UIUtils::SimpleTips(Localized(Texts::SignInTooLate));
        break;
    case 3: {
        const Ref<wire::SC_GetLoginRwInfo>& info = SignIns().Data();
        if (!info || info->addTime > MaxAddTime) {
            break;
        }
        // The price row is that of the next make-up: after two make-ups, row 3 is read. Without a
        // row nothing is asked.
        const Ref<LoginRewardAddDefine> price =
            TabtoyLoaderExtension::ToLoginRewardAddDefine(info->addTime + 1);
        if (!price) {
            break;
        }
        // The price is text with its amount after the colon, so "5:100" puts 100 in the question.
        // Text without a colon leaves the amount empty.
        const List<std::string> parts = Split(price->consume, ':');
        // The day is copied into the callback because the cell may have been given another day's
        // data by the time the player answers.
        const int day = data->day;
        UIUtils::MsgWindowAsk(
            Format(Localized(Texts::SignInMakeUpAsk), parts.Count() > 1 ? parts[1] : ""),
            {this, [day] { Manager<SignInManager>().Send_Repair(day); }});
        break;
    }
    case 1:
        SignIns().Send_SignIn();
        break;
    default:
        break;
    }
}

void SignInBoxItem::SetData(const Any& entry) {
    data = entry.As<Ref<SignInBoxItemData>>();
    RefreshUI();
}

// The box's pictures exclude one another: locked for state 0, unlocked for 1, emptied for 2. In
// another state none of them is shown.
void SignInBoxItem::RefreshUI() {
    ui.needDay->SetText(Format(Localized(Texts::SignInBoxNeed), data->day));
    const int state = data->dyData->state;
    ui.locked->SetActive(state == 0);
    ui.unlocked->SetActive(state == 1);
    ui.nullBox->SetActive(state == 2);
}

void SignInBoxItem::OpenPreviewBox(int btnState) {
    if (!data) {
        return;
    }
    const Ref<LoginTotalRewardDefine> row =
        TabtoyLoaderExtension::ToLoginTotalRewardDefine(data->itemGroupId);
    if (!row) {
        return;
    }
    List<IntPair> items;
    // The reward text lists id:count pairs parted by commas. "101:5,102:x" yields item 101 five
    // times, while the second pair is logged and skipped, so one bad entry does not hide the
    // others.
    for (const std::string& entry : Split(row->reward, ',')) {
        const List<std::string> parts = Split(entry, ':');
        const std::optional<int> id = parts.Count() > 1 ? TryParseInt(parts[0]) : std::nullopt;
        const std::optional<int> count = parts.Count() > 1 ? TryParseInt(parts[1]) : std::nullopt;
        if (!id || !count) {
            Log::Error("签到宝箱奖励表错误 id:{0}", row->id);
            continue;
        }
        items.Add({*id, *count});
    }
    // Nothing is claimed at this point: the request goes out when the reward view calls OpenBox,
    // which sends the box's day.
    UIUtils::OpenRewardView(items, {this, &SignInBoxItem::OpenBox}, btnState != 0, false,
                            Localized(Texts::HandbookRewardTitle));
}

void SignInBoxItem::OpenBox(const List<IntPair>&) { SignIns().Send_GetReward(data->day); }

void SignInWindow::Awake() { Follow(); }

// The page outlives a login, whose manager is a new one.
void SignInWindow::Follow() {
    const Handle<SignInManager> manager = FindManager<SignInManager>();
    // Awake and WaitForShow both come here, so the comparison keeps the callbacks from being added
    // twice to the same manager. With no manager yet, followed_ stays as it was and the next call
    // tries again.
    if (!manager || manager == followed_) {
        return;
    }
    followed_ = manager;
    manager->push_callback1.Add(this, &SignInWindow::Init);
    manager->push_callback2.Add(this, &SignInWindow::RefreshSignInItemList);
    manager->push_callback3.Add(this, &SignInWindow::RefreshSignInBoxList);
}

Task<bool> SignInWindow::WaitForShow() {
    co_await Wait::NextFrame();
    // Following again before the request makes sure that the reply reaches this page even if the
    // manager has changed since Awake.
    Follow();
    SignIns().Send_GetInfo();
    pausing_ = true;
    UIUtils::PauseItemTips(true);
    co_return true;
}

bool SignInWindow::AllowExit() {
    // Cleared first so that the OnDisable that follows an allowed exit does not resume the tips a
    // second time.
    pausing_ = false;
    UIUtils::ResumeItemTips();
    return true;
}

void SignInWindow::OnEnable() {
    // Arms one scroll to today for the next list of days; later refreshes while the page stays
    // open leave the player's scroll position alone.
    jumpAnimation = true;
    if (pausing_) {
        UIUtils::PauseItemTips(false);
    }
}

// Hidden with its window, or left without being asked: the tips of the rest of the game go on.
void SignInWindow::OnDisable() {
    jumpAnimation = true;
    if (pausing_) {
        UIUtils::ResumeItemTips();
    }
}

void SignInWindow::Init(const Ref<wire::SC_GetLoginRwInfo>& reply) {
    data = reply;
    RefreshUI();
}

void SignInWindow::RefreshUI() {
    ui.data->SetText(
        DateTimeUtils::ToMilliDateTimeStrFormat(UIUtils::ClientTimeMillisecond(), "yyyy/MM/dd"));
    ui.day->SetText(Week());
    ui.signInCount->SetText(data ? ToString(data->signTime) : "");
}

std::string SignInWindow::Week() {
    const DateTime now = DateTimeUtils::ToMilliDataTime(UIUtils::ClientTimeMillisecond());
    // The weekday number is used directly as an index, so weekdays must keep the order of
    // DayOfWeek's values.
    return Localized(weekdays[static_cast<std::size_t>(now.DayOfWeek())]);
}

void SignInWindow::RefreshSignInItemList(const SignInDays& days) {
    // The cells must be filled before today's is looked for, since GetCurrentDayItem compares the
    // day each cell holds.
    ui.signInList->UpdateList(days.Values());
    if (!jumpAnimation) {
        return;
    }
    // Where the days scroll, today is scrolled into view. A row that does not scroll stays where
    // its layout puts it: moving the row itself would lay it over the tabs beside the page.
    if (const Handle<Node> cell = GetCurrentDayItem()) {
        const Handle<ScrollView> scroll = ui.signInList->node()->GetComponentInParent<ScrollView>();
        // The search through the parents can find a scroll view outside this page; only one that
        // lies within the page may be moved.
        if (scroll && scroll->node()->IsChildOf(node())) {
            scroll->BringIntoView(cell);
        }
    }
    jumpAnimation = false;
}

Handle<Node> SignInWindow::GetCurrentDayItem() const {
    const int day = SignIns().GetCurrentDay();
    for (const Handle<EasyGridItem>& cell : ui.signInList->ui.list) {
        const Handle<SignInListItem> item = cell.As<SignInListItem>();
        if (item && item->IsEqualDay(day)) {
            return item->node();
        }
    }
    return nullptr;
}

// Each box reached adds two steps, and at least one sign beyond the last reached box adds one
// more. With boxes at 7, 14 and 21, seven signs give 2 and nine give 3; the odd value then stops
// box 21 from adding another. The boxes must come in rising order of day.
int SignInWindow::Progress(const List<Ref<SignInBoxItemData>>& boxes, int signTime) {
    int progress = 0;
    int oldTime = 0;
    for (const Ref<SignInBoxItemData>& box : boxes) {
        if (box->day <= signTime) {
            progress += 2;
            oldTime = box->day;
        } else if (progress % 2 == 0 && signTime - oldTime >= 1) {
            progress += 1;
        }
    }
    return progress;
}

void SignInWindow::RefreshSignInBoxList(const SignInBoxes& boxes) {
    if (ui.bottomBar) {
        ui.bottomBar->SetActive(true);
    }
    const List<Ref<SignInBoxItemData>> list = boxes.Values();
    ui.awardBoxs->UpdateList(list);
    const int signTime = data ? data->signTime : 0;
    // The range is two steps for each box, matching Progress, so three boxes make a slider from 0
    // to 6 that is full when the last one is reached.
    ui.slider->Init(static_cast<float>(Progress(list, signTime)), 0,
                    static_cast<float>(2 * list.Count()));
}

}  // namespace r47
