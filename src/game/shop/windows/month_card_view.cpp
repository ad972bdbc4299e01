/*
 * Draws the month card page from a server panel and one row of the card table. The panel arrives
 * either as the answer to WaitForShow or through the manager's push callback, and both go to
 * SetData, which stores it and redraws through Init. The table gives the price, the effects and
 * the reward counts; the panel gives the state of the days and whether the card is held. A claim
 * tap just sends the day, and the cells are redrawn when a new panel comes.
 */
#include "game/shop/windows/month_card_view.h"

#include "app/language_manager.h"
#include "config/tables/shop.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "texts/activity.h"
#include "texts/shop.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(MonthCardItem::UI, Fields(describe, btnStatue, btnContent, reawrdCount, redPoint));
R47_COMPONENT(MonthCardItem, BaseListViewItem, Fields(ui), Methods(OnClick_GetReward));
R47_COMPONENT(MonthCardContentItem, UIGridItemBase, Fields(content));
R47_RECORD(MonthCardView::UI, Fields(statusNotBought, statusBought, monthCardList, price, rewardNum,
                                     contentList, countdown));
R47_COMPONENT(MonthCardView, Component, Fields(ui), Methods(OnClick_Goto));

namespace {

constexpr int NotYet = 0;
constexpr int Claimable = 1;
constexpr int Claimed = 2;

// The first row of the table is the one used; an empty table gives null, which the callers test
// for.
Ref<MonthCardDefine> Card() {
    const List<Ref<MonthCardDefine>>& rows = TabtoyLoader::Config().MonthCard;
    return rows.IsEmpty() ? nullptr : rows[0];
}

// The second part of a text split at the separator, or nothing.
std::optional<std::string> SecondPart(std::string_view text, char separator) {
    // Further parts are ignored: "a#b#c" gives "b", and a text without the separator gives
    // nothing.
    const List<std::string> parts = Split(text, separator);
    return parts.Count() > 1 ? std::optional(parts[1]) : std::nullopt;
}

}  // namespace

std::optional<int> MonthCardItem::RewardCount(int day) {
    const Ref<MonthCardDefine> card = Card();
    // Days count from 1, so day 0 or less has no entry.
    if (!card || day < 1) {
        return std::nullopt;
    }
    const List<std::string> entries = Split(card->reward, ',');
    if (day > entries.Count()) {
        return std::nullopt;
    }
    // Entries are split at commas and each count stands after a '#'. With "10#100,10#150", day 2
    // reads entry 1 and gives 150. An entry without '#' or with a count that is no number gives
    // none, and the cell then leaves the count blank.
    const std::optional<std::string> count = SecondPart(entries[day - 1], '#');
    return count ? TryParseInt(*count) : std::nullopt;
}

void MonthCardItem::SetData(const Any& any, Handle<ListView> listView) {
    BaseListViewItem::SetData(any, listView);
    // Data of another type leaves the cell's previous day and texts as they are.
    if (!any.Is<Ref<wire::MonthCardEachDay>>()) {
        return;
    }
    data = any.As<Ref<wire::MonthCardEachDay>>();
    ui.redPoint->SetActive(data->state == Claimable);
    switch (data->state) {
    case Claimable:
        ui.btnContent->SetText(Localized(Texts::MonthCardClaim));
        ui.btnStatue->SetStatus(false, false);
        break;
    case Claimed:
        ui.btnContent->SetText(Localized(Texts::VisitRewardTaken));
        ui.btnStatue->SetStatus(true, true);
        break;
    // States other than claimable and claimed, unknown ones included, look like a day still to
    // come.
    default:
        ui.btnContent->SetText(Localized(Texts::MonthCardNotYet));
        ui.btnStatue->SetStatus(true, true);
        break;
    }
    ui.describe->SetText(Localized(Texts::MonthCardDay, data->day));
    const std::optional<int> count = RewardCount(data->day);
    ui.reawrdCount->SetText(count ? Format("x {0}", *count) : "");
}

void MonthCardItem::OnClick_GetReward() {
    if (data) {
        // The day itself names the claim, not the cell's place, since the list is sorted by state.
        Manager<MonthCardManager>().Send_GetReward(data->day);
    }
}

void MonthCardContentItem::ShowData(const Any& any) {
    // The entries come from splitting a list at commas, so a space after a comma is trimmed before
    // the number is read. What is no number shows as blank.
    const std::optional<int> id =
        any.Is<std::string>() ? TryParseInt(Trim(any.As<std::string>())) : std::nullopt;
    content->SetText(id ? LanguageManager::ToLanguage(*id) : "");
}

void MonthCardView::Awake() {
    if (const Handle<MonthCardManager> cards = FindManager<MonthCardManager>()) {
        cards->push_callback.Add(this, &MonthCardView::SetData);
    }
}

Task<bool> MonthCardView::WaitForShow() {
    // The page may be destroyed while the request is out, so it is tested through a handle before
    // the reply touches it.
    const Handle<MonthCardView> self = this;
    const Ref<wire::SC_FreshMonthCardInfo> reply =
        co_await Manager<MonthCardManager>().Send_GetMonthCardInfo();
    if (!reply || !self) {
        co_return false;
    }
    self->SetData(reply);
    co_return true;
}

void MonthCardView::SetData(Ref<wire::SC_FreshMonthCardInfo> info) {
    data = std::move(info);
    Init();
}

List<Ref<wire::MonthCardEachDay>> MonthCardView::Sorted(
    const List<Ref<wire::MonthCardEachDay>>& days) {
    // Each state shifts the day into a band of its own. Day 1 claimed, day 2 claimable and day 3
    // to come get 3001, -1998 and -997, so the order is 2, 3, 1. The bands stay apart while the
    // days are below 1000.
    const auto key = [](const wire::MonthCardEachDay& day) {
        switch (day.state) {
        case NotYet:
            return day.day - 1000;
        case Claimable:
            return day.day - 2000;
        case Claimed:
            return day.day + 3000;
        default:
            return day.day;
        }
    };
    List<Ref<wire::MonthCardEachDay>> sorted = days;
    sorted.Sort([&](const Ref<wire::MonthCardEachDay>& a, const Ref<wire::MonthCardEachDay>& b) {
        return key(*a) < key(*b);
    });
    return sorted;
}

void MonthCardView::Init() {
    if (const Ref<MonthCardDefine> card = Card()) {
        ui.rewardNum->SetText(SecondPart(card->buyReward, ':').value_or(""));
        ui.price->SetText(card->price);
        // Despite its name, SetCount is given the entries themselves, and each cell receives its
        // text in ShowData.
        ui.contentList->SetCount(Split(card->effectList, ','));
    }
    // The panel is read without a test from here on, so SetData must not be given null.
    ui.monthCardList->UpdateList(Sorted(data->day));
    const bool held = data->open == 1;
    ui.statusBought->SetActive(held);
    ui.statusNotBought->SetActive(!held);
    if (held) {
        UIUtils::SetCountDownTimeWithDurationCh(ui.countdown, data->time, nullptr);
    }
}

void MonthCardView::GotoBuyMonthCard() {
    // Buying does not start here: the tap only shows a tip.
    UIUtils::SimpleTips(Localized(Texts::MonthCardBuyInShop), 0.6F, 1.2F);
}

}  // namespace r47
