/*
 * Lists the strategies a lord's post allows against one city and lets him use one or buy more
 * uses. A map jump checks the target owner's post, opens the window and starts Show(), which asks
 * for the panel, keeps the reply in `mes` and has Refresh() draw everything from it. `mes` is null
 * until that reply and again after the window is disabled, so the methods that read it accept
 * null. A frame timer turns the reply's end time into seconds in `timeCountDown`, whose changes
 * redraw the time of the strategy in force. Choosing a row redraws from the held reply, while a
 * purchase asks for a new one.
 */
#include "game/court/windows/strategy_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/court/official_posts.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/court/official_manager.h"
#include "game/court/windows/show_give_window.h"
#include "net/wire/worldmap.h"
#include "texts/court.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(StrategyItem, Component,
              Fields(select, icon, nameTxt, unLockTxt, lockImg, useTimeTxt, timeTxt),
              Methods(OnClick));
R47_COMPONENT(StrategyWindow, WindowBase,
              Fields(nameTxt, desTxt, useTimeTxt, itemMod, useBtn, time),
              Methods(OnUseStrategy, OnBuyBuyTime));

namespace {

OfficialManager& Officials() { return Manager<OfficialManager>(); }

// Null while there is no lord, which both callers test before they read a post.
Ref<wire::PlayerData> Lord() { return Manager<PlayerManager>().mPlayerData(); }

// The strategies that give a notice, and the kind of their notice.
int GiveTypeOf(int strategyId) {
    // The id and the kind are crossed for the first two: strategy 2 gives kind 1 and strategy 1
    // gives kind 2, so an id can't stand in for a kind. Kind 0 sends Use() to a plain tip.
    switch (strategyId) {
    case 2:
        return 1;
    case 1:
        return 2;
    case 5:
        return 3;
    default:
        return 0;
    }
}

// The order is kept beside the sets because UnlockingPost() must answer with the first match,
// which a lookup by post can't tell.
struct StrategySets {
    Dict<int, HashSet<int>> byPost;
    // The ladder's posts in table order.
    List<int> order;
};

const StrategySets& Sets() {
    // Built on the first call and kept until the program ends, so a ladder loaded again later
    // isn't seen here.
    static const StrategySets sets = [] {
        StrategySets made;
        for (const Ref<GuanZhiDefine>& row : OfficialPosts::Ladder()) {
            HashSet<int> strategies;
            for (const int id : OfficialPosts::Ids(row->celue)) {
                strategies.Add(id);
            }
            made.byPost.Set(row->id, strategies);
            made.order.Add(row->id);
        }
        return made;
    }();
    return sets;
}

}  // namespace

const HashSet<int>& StrategyItem::GetGuanzhiCelue(int guanzhiId) {
    // A lasting empty set, so that the reference returned for an unknown post stays valid.
    static const HashSet<int> none;
    const HashSet<int>* found = Sets().byPost.Find(guanzhiId);
    return found ? *found : none;
}

int StrategyItem::UnlockingPost(int strategyId) {
    // If posts 3, 5 and 7 stand in that order and the strategy is listed for 5 and 7, the answer
    // is 5. The king as the fallback agrees with IsStrategyOpen(), which opens every strategy to
    // him.
    for (const int post : Sets().order) {
        if (GetGuanzhiCelue(post).Contains(strategyId)) {
            return post;
        }
    }
    return OfficialPosts::KingId;
}

void StrategyItem::Show(const Ref<GuanzhiCelueDefine>& row, bool notLock,
                        const Ref<wire::CelueData>& data) {
    def = row;
    nameTxt->SetText(LanguageManager::ToLanguage(row->nameId));
    timeTxt->SetText("");
    PlayerUi::ShowSprite(icon, row->icon);
    // `notLock` means open: the lock and the name of the unlocking post show without it, the count
    // of uses received shows with it.
    unLockTxt->node()->SetActive(!notLock);
    lockImg->SetActive(!notLock);
    const Ref<GuanZhiDefine> post =
        TabtoyLoaderExtension::ToGuanZhiDefine.Find(UnlockingPost(row->id));
    unLockTxt->SetText(
        Localized(Texts::StrategyOpensAt, post ? LanguageManager::ToLanguage(post->nameId) : ""));
    // With `tarUse` 2 and `giveTime` 5 this reads 2/5; a strategy the reply has no entry for
    // counts as 0.
    useTimeTxt->SetText(Localized(Texts::StrategyReceived,
                                  Format("{0}/{1}", data ? data->tarUse : 0, row->giveTime)));
    useTimeTxt->node()->SetActive(notLock);
}

void StrategyItem::OnClick() {
    if (win && def) {
        win->OnSelect(def->id);
    }
}

bool StrategyWindow::IsStrategyOpen(int strategyId) {
    const Ref<wire::PlayerData> lord = Lord();
    if (!lord) {
        return false;
    }
    // The king's test reads `guanzhi` and comes first, so it holds even for a strategy that no
    // post lists. The others are judged by `trueGuanzhi`, and a post without a table row opens
    // nothing.
    if (lord->guanzhi == OfficialPosts::KingId) {
        return true;
    }
    return TabtoyLoaderExtension::ToGuanZhiDefine.Find(lord->trueGuanzhi) &&
           StrategyItem::GetGuanzhiCelue(lord->trueGuanzhi).Contains(strategyId);
}

void StrategyWindow::DoEnable() {
    timeCountDown.OnValueChanged.Add(WhileEnabled(),
                                     [this](std::int64_t, std::int64_t now) { OnCountDown(now); });
    // Runs from the moment the window is enabled, before the reply is there; UpdateTime() does
    // nothing until then.
    frameTimer_ = Timer::UpdateInEveryFrame({WhileEnabled(), [this] { UpdateTime(); }});
}

void StrategyWindow::DoDisable() {
    TimerExtension::TryKill(frameTimer_);
    // Dropped so that the window, if enabled again, doesn't show the last city's figures before
    // its own reply comes.
    mes = nullptr;
}

Task<> StrategyWindow::Show(std::int64_t target, std::string tarPlayerName, int seleId) {
    playerName = std::move(tarPlayerName);
    selectedId = seleId;
    objId = target;
    // The window can be gone by the time the reply comes, so it is reached through this handle and
    // tested after the wait.
    const Handle<StrategyWindow> self = this;
    const Ref<wire::SC_CeLuePanel> panel = co_await Officials().GetCeLuePanel(target, self);
    if (!self) {
        co_return;
    }
    // A result other than 1 closes the window rather than leave it without rows. This also holds
    // when Buy() calls Show() again.
    if (!panel || panel->result != 1) {
        self->FinishWindow();
        co_return;
    }
    self->mes = panel;
    self->Refresh();
}

Ref<wire::CelueData> StrategyWindow::EntryOf(int strategyId) const {
    // Null has two causes, no reply yet or no entry for the strategy, and the callers treat both
    // as counts of 0.
    return mes ? mes->celueData.Find(
                     [&](const Ref<wire::CelueData>& entry) { return entry->id == strategyId; })
               : nullptr;
}

void StrategyWindow::Refresh() {
    List<Ref<GuanzhiCelueDefine>> rows = TabtoyLoader::Config().GuanzhiCelue;
    // Highest `sort` first: 10, 30, 20 become 30, 20, 10.
    rows.Sort([](const Ref<GuanzhiCelueDefine>& a, const Ref<GuanzhiCelueDefine>& b) {
        return b->sort < a->sort ? -1 : (b->sort > a->sort ? 1 : 0);
    });
    // Must follow the sorting, since the default choice is the top row as shown. The map's jump
    // passes -1 to get it.
    if (selectedId < 1 && !rows.IsEmpty()) {
        selectedId = rows[0]->id;
    }
    rows_.Begin(itemMod);
    for (const Ref<GuanzhiCelueDefine>& row : rows) {
        const Handle<StrategyItem> item = rows_.Take();
        item->win = this;
        item->Show(row, IsStrategyOpen(row->id), EntryOf(row->id));
        item->select->SetActive(row->id == selectedId);
    }
    rows_.End();
    const Ref<GuanzhiCelueDefine> selected =
        TabtoyLoaderExtension::ToGuanzhiCelueDefine.Find(selectedId);
    const bool open = selected && IsStrategyOpen(selectedId);
    const Ref<wire::CelueData> entry = EntryOf(selectedId);
    const int uses = entry ? entry->use : 0;
    nameTxt->SetText(selected ? LanguageManager::ToLanguage(selected->nameId) : "");
    desTxt->SetText(selected ? LanguageManager::ToLanguage(selected->desId) : "");
    useTimeTxt->SetText(ToString(uses));
    // Needs both: three uses left of a strategy the post no longer allows show no button.
    useBtn->node()->SetActive(uses > 0 && open);
    UpdateTime();
    // Called directly because Show() has just blanked each row's time, and after a mere change of
    // choice the seconds may be the same, which is no change for the listener to hear.
    OnCountDown(timeCountDown.Value());
    time->node()->SetActive(open);
    time->SetText(Localized(Texts::StrategyUseOn,
                            selected ? LanguageManager::ToLanguage(selected->nameId) : ""));
}

void StrategyWindow::OnSelect(int stategyId) {
    selectedId = stategyId;
    Refresh();
}

void StrategyWindow::UpdateTime() {
    if (mes) {
        // From milliseconds to seconds left: an end of 90500 becomes 90, and at a clock of 60 that
        // leaves 30. Past the end the value goes negative.
        timeCountDown.SetValue(mes->buffEndTime / 1000 - UIUtils::ClientTime());
    }
}

void StrategyWindow::OnCountDown(std::int64_t seconds) {
    // An end that has passed counts as 0, which clears the text below.
    seconds = std::max<std::int64_t>(0, seconds);
    if (!mes) {
        return;
    }
    for (const Handle<StrategyItem>& item : rows_.Rows()) {
        const bool inForce = item->def && item->def->id == mes->buffCelue && seconds > 0;
        item->timeTxt->SetText(
            inForce ? Localized(Texts::StrategyInForce,
                                UIUtils::ToTimespanFormatStr(static_cast<int>(seconds), true))
                    : "");
    }
}

void StrategyWindow::OnUseStrategy() { Use(); }

Task<> StrategyWindow::Use() {
    const Handle<StrategyWindow> self = this;
    // Copied before the wait, as another row may be chosen meanwhile and the window is finished
    // before they are used.
    const int strategy = selectedId;
    const std::string target = playerName;
    if (!co_await Officials().UseCelue(objId, strategy) || !self) {
        co_return;
    }
    self->FinishWindow();
    const Ref<GuanzhiCelueDefine> row = TabtoyLoaderExtension::ToGuanzhiCelueDefine.Find(strategy);
    if (const int giveType = GiveTypeOf(strategy); giveType != 0) {
        if (const Handle<ShowGiveWindow> notice =
                UIManager::Instance().OpenWindow<ShowGiveWindow>(PopUp)) {
            // The notice is made here from the kind and the target's name, in the view of the lord
            // who used the strategy.
            notice->Show(
                Share(wire::SC_ShowGivePanel{.giveType = giveType, .fromPlayerName = target}),
                true);
        }
    } else {
        UIUtils::SimpleTips(Localized(Texts::StrategyUsed, target,
                                      row ? LanguageManager::ToLanguage(row->nameId) : ""));
    }
}

void StrategyWindow::OnBuyBuyTime() { Buy(); }

Task<> StrategyWindow::Buy() {
    const Handle<StrategyWindow> self = this;
    const int strategy = selectedId;
    if (!TabtoyLoaderExtension::ToGuanzhiCelueDefine.Find(strategy)) {
        co_return;
    }
    const Ref<wire::CelueData> entry = EntryOf(strategy);
    // Prices are listed by the number of the purchase: after two purchases the row with `time` 3
    // applies.
    const int next = (entry ? entry->buyTime : 0) + 1;
    const Ref<GuanZhiBuyDefine> price =
        TabtoyLoader::Config().GuanZhiBuy.Find([&](const Ref<GuanZhiBuyDefine>& row) {
            return row->celueId == strategy && row->time == next;
        });
    const List<IntPair> pairs = price ? OfficialPosts::IntPairs(price->consume) : List<IntPair>{};
    // No row for the next purchase, or one without a cost, means the limit is reached. Of several
    // costs the first is the one asked about.
    if (pairs.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::StrategyNoMoreBuys));
        co_return;
    }
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(pairs[0].x);
    const std::string name =
        item ? ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade) : "";
    // `self` is tested after the answer, since the window may close while the question is open.
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::StrategyAskBuy, UIUtils::ResourceFormatByInt(pairs[0].y), name)) ||
        !self) {
        co_return;
    }
    if (co_await Officials().BuyCelueTime(strategy) && self) {
        // Asks for the panel again so that the new counts come from the server, and keeps the
        // bought strategy chosen.
        co_await self->Show(self->objId, self->playerName, strategy);
    }
}

namespace {

// The city that the map's tactics name: its object id and name, and the object with its owner's
// post.
void OpenStategyWindow(const JumpArgs& args) {
    const std::optional<std::int64_t> objId = args.Long(0);
    const Ref<wire::SC_ViewMoveOne> object = args.record.AsOr<Ref<wire::SC_ViewMoveOne>>();
    const Ref<wire::PlayerData> lord = Lord();
    if (!objId || !lord) {
        return;
    }
    // A city without a known owner counts as post 0.
    const int targetPost = object && object->player ? object->player->govId : 0;
    // A lord of post 5 may aim at post 4 but not at post 5, and one of post 0 may not aim even at
    // a city without an owner. The king is refused however the numbers compare.
    if (targetPost == OfficialPosts::KingId || targetPost >= lord->guanzhi) {
        UIUtils::SimpleTips(Localized(Texts::StrategyTargetTooHigh));
        return;
    }
    if (const Handle<StrategyWindow> window =
            UIManager::Instance().OpenWindow<StrategyWindow>(PopUp)) {
        window->Show(*objId, args.Text(1), -1);
    }
}

}  // namespace

R47_JUMP("OpenStategyWindow", &OpenStategyWindow);

}  // namespace r47
