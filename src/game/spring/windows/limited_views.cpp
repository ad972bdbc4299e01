/*
 * Drives two views of the spring window: a recruitment with buttons for one visit and for ten, and
 * a reward for reaching a number of visits. Each view asks the server for its state on Init, then
 * draws it and starts a one-second countdown to the activity's close time. The countdown's timer
 * has to be stopped before another is started and when the view is disabled. Drawing and claiming
 * each pass a guard that lets one run at a time, and changes of gold or of the visit panel come in
 * through listeners set up in OnEnable.
 */
#include "game/spring/windows/limited_views.h"

#include "app/language_manager.h"
#include "base/scope_exit.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/shop.h"
#include "game/common/heroes/bar_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/spring/spring_active_manager.h"
#include "net/wire/heroes.h"
#include "texts/activity.h"
#include "texts/forge.h"
#include "texts/heroes.h"
#include "texts/player.h"
#include "texts/spring.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(LimitedRollCardButton, Fields(text_label, text_free, img_icon, text_need, text_desc));
R47_COMPONENT(LimitedRollCardView, SpringViewBase,
              Fields(text_timetip, text_time, lrcBtn_One, lrcBtn_Ten),
              Methods(OnClick_One, OnClick_Ten, OnClick_Shop));
R47_COMPONENT(LimitedSearchView, SpringViewBase,
              Fields(text_time, text_times, obj_item, text_progress, btn_award, text_label),
              Methods(OnClick_award, OnClick_jump));

namespace {

using namespace TabtoyLoaderExtension;

constexpr int Gold = 10;
constexpr int RollAccepted = 2;
// The luck of a visit that brings a gold general.
constexpr int GoldHeroLuck = 3;
constexpr int Claimable = 1;
constexpr int NotYet = 0;
constexpr float TipSeconds = 0.6F;
constexpr float TipFade = 1.2F;

Ref<RollCardDefine> SpringRoll() {
    return TabtoyLoader::Config().RollCard.Find(
        [](const Ref<RollCardDefine>& row) { return row->type == LimitedRollCardView::RollType; });
}

void Tip(int text) { UIUtils::SimpleTips(Localized(text), TipSeconds, TipFade); }

// Gives 0 when there is no host or no activity manager, and the countdown then works with 0 as its
// close time.
std::int64_t CloseTimeOf(const ISpringViewHost* host) {
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    return host && activities ? activities->ActiveCloseTime(host->ActiveId()) : 0;
}

// Draws the time left now and every second, until the close time, which ends it.
Handle<Timer> CountDown(Handle<Object> whileEnabled, Handle<Label> text,
                        const ISpringViewHost* host, Action<> timeOut) {
    // The close time is looked up once and copied into the tick, so a later change of it shows
    // only when the countdown is started again. The direct call of tick draws the text without
    // waiting for the timer.
    const std::int64_t closeTime = CloseTimeOf(host);
    const auto tick = [text, closeTime, timeOut] {
        text->SetText(UIUtils::CurrentTimeStr(closeTime, timeOut));
    };
    tick();
    return Timer::EndlessRepeat(1, {std::move(whileEnabled), tick});
}

}  // namespace

// A visit button.

void LimitedRollCardButton::SetData(const Ref<wire::RollTypeInfo>& info, int times) {
    const Ref<RollCardDefine> row = SpringRoll();
    const Ref<IntPair> cost = row ? ParseExcelStringTool::ToVec2(row->visitConsume) : nullptr;
    // Free visits count only when they cover the whole button. With 3 free visits and a price of
    // 100, the single visit is free, while the ten cost 10 * 100 = 1000 with nothing taken off.
    if (info->freeTime < times) {
        text_free->SetActive(false);
        img_icon->SetActive(true);
        if (cost) {
            img_icon->SetSprite(UIUtils::GetItemIconByConfigID(cost->x));
        }
        consume_ = times * (cost ? cost->y : 0);
        text_need->SetText(ToString(consume_));
    } else {
        // Free visits cover them: nothing is asked for, whatever they cost before.
        text_free->SetActive(true);
        img_icon->SetActive(false);
        text_need->SetText("");
        consume_ = 0;
    }
    // One text holds both labels, split by a comma: the first part is for the single visit, the
    // second for the ten. A missing part leaves its label blank.
    const List<std::string> labels =
        row ? Split(LanguageManager::ToLanguage(row->buttonNameId), ',') : List<std::string>();
    if (times == 10) {
        text_label->SetText(labels.HasIndex(1) ? labels[1] : "");
        std::string desc;
        // If several entries have this type, the last one is shown. With none the text is still
        // set, to blank, which clears what an earlier state wrote.
        for (const Ref<wire::RollLuckInfo>& luck : info->luck) {
            if (luck->type == GoldHeroLuck) {
                desc = Localized(Texts::SureGoldHero, luck->time);
            }
        }
        text_desc->SetText(desc);
    } else if (times == 1) {
        text_label->SetText(labels.HasIndex(0) ? labels[0] : "");
        text_desc->SetText(info->freeTime >= 1 ? Localized(Texts::RollFreeLeft, info->freeTime)
                                               : "");
    }
}

// The limited recruitment.

void LimitedRollCardView::OnEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->resourceEvent, &LimitedRollCardView::OnResEvent);
    }
}

void LimitedRollCardView::OnDisable() { OnTimeOut(); }

void LimitedRollCardView::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    SpringViewBase::Init(std::move(mainwindow), std::move(tabitem));
    // Shows the gold at once instead of waiting for the first change. The handler ignores its
    // argument and reads the amount anew, so an empty one will do.
    OnResEvent({});
    Init();
}

void LimitedRollCardView::OnResEvent(const PlayerManager::Resources&) {
    if (ISpringViewHost* host = Host()) {
        const Ref<ItemDefine> gold = ToItemDefine.Find(Gold);
        host->SetItemShow(UIUtils::GetItemNumByConfigId(Gold), gold ? gold->iconName : "");
    }
}

Task<> LimitedRollCardView::Init() {
    const Ref<wire::SC_RollCardInfo> reply = co_await BarManager::AskRollCards();
    if (!reply) {
        Log::Error("获取数据失败");
        co_return;
    }
    // Without an entry of this type info is null, and ShowUI returns before it draws anything or
    // starts a countdown.
    info = reply->info.Find(
        [](const Ref<wire::RollTypeInfo>& entry) { return entry->type == RollType; });
    ShowUI();
}

void LimitedRollCardView::ShowUI() {
    if (!info) {
        return;
    }
    text_timetip->SetText(Localized(Texts::LimitedTimeLeft) + ":");
    // ShowUI runs again after each accepted draw. Overwriting the handle without this would leave
    // the earlier endless timer ticking beside the new one.
    OnTimeOut();
    timer = CountDown(WhileEnabled(), text_time, Host(), {this, [this] { OnTimeOut(); }});
    lrcBtn_One.SetData(info, 1);
    lrcBtn_Ten.SetData(info, 10);
}

// Takes one draw from the gold check through the confirmation to the server's answer. c is the
// price in gold, 0 when free visits cover it, and ten goes on to the server unchanged. Gold is
// checked first, so a player who is short of it is told so without being asked to confirm.
Task<> LimitedRollCardView::Roll(int c, int ten) {
    // A second draw would take the first one's answer, which then could never be shown.
    if (drawing_) {
        co_return;
    }
    drawing_ = true;
    // Clears the flag on every way out, also when the player declines or no answer comes. Without
    // it one declined confirmation would block all later draws of this view.
    const ScopeExit done([this] { drawing_ = false; });
    if (UIUtils::GetItemNumByConfigId(Gold) < c) {
        Tip(Texts::SmithGoldShort);
        co_return;
    }
    // Free visits have nothing to confirm.
    if (c > 0 && !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::SpeedUpForGold, c))) {
        co_return;
    }
    const Ref<wire::SC_RollCard> reply = co_await BarManager::RollCards(RollType, ten);
    if (!reply) {
        Tip(Texts::RollFailed);
        co_return;
    }
    ShowResult(reply);
}

void LimitedRollCardView::ShowResult(const Ref<wire::SC_RollCard>& reply) {
    if (reply->result != RollAccepted) {
        Tip(Texts::RollFailed);
        return;
    }
    // The new state is taken before ShowUI, so both buttons show the price and the free visits
    // left after this draw. An answer without one redraws the state already held.
    if (reply->info) {
        info = reply->info;
    }
    ShowUI();
    UIUtils::OpenHeroVisitReward(reply);
}

void LimitedRollCardView::OnClick_Shop(int marketType) {
    UIUtils::OpenMarket(marketType, List<int>{marketType});
}

// Serves the end of the countdown, the disabling of the view and each restart, so it also runs
// when no timer has been started yet.
void LimitedRollCardView::OnTimeOut() { TimerExtension::TryKill(timer); }

void LimitedRollCardView::CloseWindow() {
    SpringViewBase::CloseWindow();
    if (ISpringViewHost* host = Host()) {
        host->CloseUI();
    }
}

// The visit reward.

void LimitedSearchView::OnEnable() {
    if (const Handle<SpringActiveManager> spring = FindManager<SpringActiveManager>()) {
        Listen(spring->action_updateRollPanel, &LimitedSearchView::OnPanel);
    }
}

void LimitedSearchView::OnDisable() { OnTimeOut(); }

void LimitedSearchView::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    SpringViewBase::Init(std::move(mainwindow), std::move(tabitem));
    Load();
}

Task<> LimitedSearchView::Load() {
    const Ref<wire::SC_SpringRollPanel> panel =
        co_await SpringActiveManager::Send_CS_SpringRollPanel();
    if (!panel) {
        Log::Error("获取数据失败");
        co_return;
    }
    Init(panel);
}

void LimitedSearchView::Init(const Ref<wire::SC_SpringRollPanel>& panel) {
    OnTimeOut();
    timer = CountDown(WhileEnabled(), text_time, Host(), {this, [this] { OnTimeOut(); }});
    // The pool is made from the template cell on the first panel and kept, so later panels draw
    // into it again.
    if (!pool) {
        pool.emplace(obj_item);
    }
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    const List<IntPair> rewards = ParseExcelStringTool::GetIntVec2(global->springVisitReward);
    const List<Handle<ItemShowView>> cells = pool->ContentList(rewards.Count());
    for (int i = 0; i < cells.Count(); ++i) {
        RewardRow::Show(*cells[i], rewards[i]);
        if (const Handle<Node> eff = cells[i]->node()->FindDescendant("Eff")) {
            ShowEff(eff, rewards[i].x);
        }
    }
    text_progress->SetText(Format("{0}/{1}", panel->time, global->springVisitCount));
    text_times->SetText(Localized(Texts::SearchGoal, global->springVisitCount));
    // State 1 opens the button and 0 keeps it closed, both under the claim label. Any other state
    // closes it and says that the reward was taken.
    const bool claimable = panel->state == Claimable;
    btn_award->SetStatus(!claimable, !claimable);
    text_label->SetText(Localized(claimable || panel->state == NotYet ? Texts::SearchClaim
                                                                      : Texts::VisitRewardTaken));
}

void LimitedSearchView::ShowEff(const Handle<Node>& tran, int itemid) {
    // Pooled cells can still carry the glow of an earlier panel. The loop runs backwards because
    // detaching a child shifts those behind it: with 3 children it takes 2, 1, 0. Detaching
    // empties the parent at once, whenever the destruction itself takes place.
    for (int i = tran->ChildCount() - 1; i >= 0; --i) {
        const Handle<Node> child = tran->Child(i);
        child->SetParent(nullptr);
        Destroy(child);
    }
    const Ref<ItemDefine> item = ToItemDefine.Find(itemid);
    // The old glow is gone by now, so an item without a row ends up with none rather than with
    // that of the item before.
    if (!item) {
        return;
    }
    if (const Handle<Node> glow = UIUtils::GetItemEffByGrade(item->grade, tran)) {
        glow->SetLocalPosition({});
        glow->SetLocalScale(0.65F);
    }
}

Task<> LimitedSearchView::OnClick_award() {
    // A second claim would take the first one's answer, and tell of a failure that was none.
    const std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    // Begin gives nothing while an earlier claim is held. hold lives until the coroutine ends, so
    // the guard covers the whole wait for the server.
    if (!hold) {
        co_return;
    }
    // Only a failure is told here. After a success the button and the count stay as they are until
    // a panel is drawn.
    if (!co_await SpringActiveManager::Send_CS_SpringRoll()) {
        Tip(Texts::VipClaimFailed);
    }
}

void LimitedSearchView::OnClick_jump() {
    if (ISpringViewHost* host = Host()) {
        host->JumpToActive(RollActivity);
    }
}

void LimitedSearchView::OnTimeOut() { TimerExtension::TryKill(timer); }

// Closing this view also asks the host to close. The base class goes first, and without a host
// nothing more happens.
void LimitedSearchView::CloseWindow() {
    SpringViewBase::CloseWindow();
    if (ISpringViewHost* host = Host()) {
        host->CloseUI();
    }
}

}  // namespace r47
