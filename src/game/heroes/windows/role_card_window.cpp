/*
 * Prices, confirms and carries out recruitment rolls. The window asks for the state of the roll
 * types and gives each panel the entry of its type; the panel passes itself to its two buttons,
 * which work out price or free roll from the config row, the items held and the panel's countdown.
 * A confirmed click calls back into the panel, which requests the roll, stores the new Info, fires
 * OnDataChange so that listening buttons price themselves again, and opens the reward window.
 * Changes of items or resources repaint the strip and the panels without restarting the countdown.
 */
#include "game/heroes/windows/role_card_window.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/bar_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_select_window.h"
#include "game/heroes/windows/hero_visit_reward.h"
#include "net/wire/player.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/edition.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(RoleCardButton, Component,
              Fields(ItemIcon, ItemNum, FreeText, TimeText, NameText, TimeType),
              Methods(OnButtonClicked));
R47_COMPONENT(RoleCardItem, Component, Fields(Button1, Button2, RoleCardType),
              Methods(Button1Click, Button2Click, OnHeroListButtonClicked));
R47_COMPONENT(RoleCardWindow, WindowBase, Fields(RoleCards, topItemGrid),
              Methods(OnScoreMarketClicked));

void UIUtils::OpenRoleCardWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<RoleCardWindow>()) {
        window->Show();
    }
}

R47_JUMP("OpenRoleCardWindow", [](const JumpArgs&) { UIUtils::OpenRoleCardWindow(); });

namespace {

// Only this roll type may be paid with gold, and its row holds the gold prices.
constexpr int GoldRollType = 2;
// The recruitment's answers: success is anything else.
constexpr int RollClosed = 0;
constexpr int RollRefused = 1;
// The part of a pool entry that names a visit reward row.
constexpr std::string_view HeroPoolKind = "1";

void SetVisible(const Handle<Node>& node, bool visible) {
    if (node) {
        node->SetActive(visible);
    }
}

// The second number of "id:count", or 0.
int CountOf(const std::string& price) {
    const Ref<IntPair> pair = ParseExcelStringTool::ToVec2(price);
    return pair ? pair->y : 0;
}

// An unknown item gives an empty name, so the question that holds it can still be built.
std::string ItemName(int itemId) {
    const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(itemId);
    return row ? LanguageManager::ToLanguage(row->nameId) : std::string();
}

}  // namespace

Ref<RollCardDefine> RollCardRowOf(int type) {
    return TabtoyLoader::Config().RollCard.Find(
        [type](const Ref<RollCardDefine>& row) { return row->type == type; });
}

// ---------------------------------------------------------------------------------------------
// RoleCardButton

std::string RoleCardButton::TimeOkString() const { return Localized(Texts::RollTimeOk); }

void RoleCardButton::OnEnable() { Subscribe(); }

// Without this reset Subscribe would stop at its first test when the button is enabled again.
void RoleCardButton::OnDisable() { _listening = false; }

// While the button is shown it follows its panel's rolls. A button that was hidden with its window
// listens again when it comes back, or a cached window would offer a roll at a price that no longer
// holds.
void RoleCardButton::Subscribe() {
    // The flag keeps a repeated Show from adding a second handler. Show may run before the button
    // is active, and the button may be enabled before it has a panel, so both paths call this and
    // the later one subscribes.
    if (_listening || !item || !IsActiveAndEnabled()) {
        return;
    }
    Listen(item->OnDataChange, &RoleCardButton::OnDataRefresh);
    _listening = true;
}

// Hands back the callback already held, so only price, texts and flags are worked out anew.
void RoleCardButton::OnDataRefresh() { Show(item, OnClickAction); }

// Nothing to pay with and nothing free: what a button shows before its panel knows its state.
void RoleCardButton::Unpayable() {
    // Clearing this keeps Update from running the countdown. With both payment flags off, a click
    // ends in the tip that the cost is short.
    _isInited = false;
    CanClicke = false;
    useGold = false;
    _askMes.clear();
    SetVisible(FreeText, false);
    SetVisible(ItemNum ? ItemNum->node()->Parent() : nullptr, false);
    if (TimeText) {
        TimeText->SetText("");
    }
}

// A single roll is paid by the first that applies: a free roll, one token, the coins, or gold for
// the gold roll type. A ten-roll knows only tokens and gold. TimeType has to be set before the
// call, since price, name and countdown handler depend on it.
void RoleCardButton::Show(Handle<RoleCardItem> panel, Action<> onClick) {
    item = std::move(panel);
    Subscribe();
    if (!item || !item->Info) {
        Unpayable();
        return;
    }
    const Ref<wire::RollTypeInfo>& info = item->Info;
    OnClickAction = std::move(onClick);
    _isInited = true;
    TimeText->SetText("");
    ShowName();
    // Only a single roll turns free. The reward window's button serves both kinds in turn, and as
    // a ten roll it must not keep the handler of the single roll before it.
    if (TimeType == 0) {
        _timeCountDown.OnValueChanged.Set({this, &RoleCardButton::OnFreeTimeChanged});
    } else {
        _timeCountDown.OnValueChanged.Clear();
    }
    FreeText->SetActive(false);
    const Handle<Node> costGroup = ItemNum->node()->Parent();
    costGroup->SetActive(false);
    // The branches below only switch these flags on, so a repaint must first drop what the last
    // one left.
    CanClicke = false;
    LevelType = item->RoleCardType;
    useGold = false;
    const RollCost cost = item->Get_CoinId_Num_Item(TimeType);
    const int tokens = UIUtils::GetItemNumByConfigId(cost.itemId);
    // Free needs both a countdown that has run out and a free roll left. A free single roll enters
    // neither branch below and leaves the price hidden; the countdown handler at the end turns it
    // on.
    const bool freeReady = item->GetTimeCountDown() <= 0 && info->freeTime >= 1;
    if (TimeType == 0 && !freeReady) {
        costGroup->SetActive(true);
        // One token pays for a single roll whatever the coin price is.
        if (tokens >= 1) {
            ItemNum->SetText("1");
            ItemNum->SetColor(ColorUtils::GREEN);
            ItemIcon->SetSprite(UIUtils::GetItemIconByConfigID(cost.itemId));
            CanClicke = true;
            _askMes = Localized(Texts::RollTokenAsk, ItemName(cost.itemId));
        } else {
            ItemIcon->SetSprite(UIUtils::GetItemIconByConfigID(cost.coinId));
            ItemNum->SetText(UIUtils::GetItemNumStringByConfigId(cost.coinId, cost.coinNum));
            if (UIUtils::GetItemNumByConfigId(cost.coinId) < cost.coinNum) {
                ItemNum->SetColor(ColorUtils::RED);
                useGold = true;
            } else {
                ItemNum->SetColor(ColorUtils::GREEN);
                CanClicke = true;
                _askMes = Localized(Texts::RollCoinAsk, UIUtils::ResourceFormatByInt(cost.coinNum),
                                    ItemName(cost.coinId));
            }
        }
    } else if (TimeType == 1) {
        // Ten rolls are paid in tokens; the price names them by the coin of the row.
        costGroup->SetActive(true);
        ItemNum->SetText(std::to_string(cost.coinNum));
        ItemIcon->SetSprite(UIUtils::GetItemIconByConfigID(cost.coinId));
        // With a price of 10 and 8 tokens held the number turns red and gold becomes a candidate;
        // with 10 held the roll can be paid.
        if (tokens < cost.coinNum) {
            ItemNum->SetColor(ColorUtils::RED);
            useGold = true;
        } else {
            ItemNum->SetColor(ColorUtils::GREEN);
            CanClicke = true;
        }
        _askMes = Localized(Texts::RollCoinAsk, cost.coinNum, ItemName(cost.coinId));
    }
    // The branches mark any shortage as a case for gold; here the offer is dropped for other roll
    // types, whose click then only gives the tip.
    useGold = useGold && LevelType == GoldRollType;
    _timeCountDown.SetValue(ToInt(item->GetTimeCountDown()));
    // Has to come last: at 0 with a free roll left the handler overrides the price and flags set
    // above. It is called outright because a repaint has just blanked the texts, even if the
    // countdown is the same as before.
    _timeCountDown.invokeThisValue();
}

// Needs a panel with Info, which Show has checked. The row's text holds the names in the order of
// TimeType: from "One,Ten" a ten-roll takes "Ten". If there is no name at that index, the label
// keeps its text.
void RoleCardButton::ShowName() {
    const Ref<RollCardDefine> row = RollCardRowOf(item->Info->type);
    if (!row) {
        return;
    }
    const List<std::string> names = Split(LanguageManager::ToLanguage(row->buttonNameId), ',');
    if (names.HasIndex(TimeType)) {
        NameText->SetText(names[TimeType]);
    }
}

void RoleCardButton::OnFreeTimeChanged(int /*oldValue*/, int newValue) {
    if (!item || !item->Info) {
        return;
    }
    const int freeTime = item->Info->freeTime;
    // While time remains the price stays as Show set it and only the waiting text changes, blank
    // when no free roll is left to wait for.
    if (newValue != 0) {
        TimeText->SetText(freeTime < 1 ? std::string()
                                       : Localized(Texts::RollFreeIn) +
                                             UIUtils::ToTimespanFormatStrInShort(newValue, false));
        return;
    }
    // A countdown at 0 alone is not enough; without free rolls the paid price stands.
    if (freeTime < 1) {
        TimeText->SetText("");
        return;
    }
    FreeText->SetActive(true);
    ItemNum->node()->Parent()->SetActive(false);
    CanClicke = true;
    useGold = false;
    _askMes = Localized(Texts::RollFreeAsk);
    TimeText->SetText(Localized(Texts::RollFreeLeft, freeTime));
}

void RoleCardButton::Update() {
    if (_isInited && item) {
        // Worked out anew from the panel's clock in each frame, in whole seconds. When it reaches
        // 0 the handler turns a single roll free without a new request.
        _timeCountDown.SetValue(ToInt(item->GetTimeCountDown()));
    }
}

Task<> RoleCardButton::OnButtonClicked() {
    // Tested before CanClicke, because a button that offers gold has CanClicke off and would
    // otherwise end in the tip.
    if (useGold) {
        const Ref<RollCardDefine> row = RollCardRowOf(GoldRollType);
        if (!row) {
            co_return;
        }
        const int price = TimeType == 0 ? row->oneGold : row->tenGold;
        // The ten-roll's number comes from the row's price text: "7:10" gives 10.
        const int count = TimeType == 0 ? 1 : CountOf(row->visitTen);
        // Copied before the wait, as a repaint may replace the member while the question is open.
        const Action<> roll = OnClickAction;
        if (co_await UIUtils::MsgWindowAskAwait(Localized(Texts::RollGoldAsk, price, count)) &&
            roll) {
            roll();
        }
        co_return;
    }
    if (!CanClicke) {
        UIUtils::SimpleTips(Localized(Texts::ResetCostShort));
        co_return;
    }
    // A free roll is recognised by its text and goes ahead without a question, so no paid question
    // may read the same as RollFreeAsk.
    if (_askMes == Localized(Texts::RollFreeAsk)) {
        if (OnClickAction) {
            OnClickAction();
        }
        co_return;
    }
    UIUtils::MsgWindowAsk(_askMes, OnClickAction);
}

// ---------------------------------------------------------------------------------------------
// RoleCardItem

void RoleCardItem::Show(Ref<wire::RollTypeInfo> info, bool isNewMes) {
    // Null is allowed, for a type that the reply did not list; both buttons then show as
    // unpayable.
    Info = std::move(info);
    // nextFreeTime counts from the moment Info came. A mere repaint must keep the old moment, or
    // the countdown would jump back to its full length.
    if (isNewMes) {
        TimeRefreshTime = static_cast<float>(Time::Now());
    }
    const Handle<RoleCardItem> self(this);
    Button1->TimeType = 0;
    Button1->Show(self, {this, &RoleCardItem::Button1Click});
    Button2->TimeType = 1;
    Button2->Show(self, {this, &RoleCardItem::Button2Click});
}

void RoleCardItem::Refresh(bool isNew) {
    // Item changes can arrive before the first Info, when there is nothing to repaint.
    if (Info) {
        Show(Info, isNew);
    }
}

float RoleCardItem::GetTimeCountDown() const {
    if (!Info) {
        return 0;
    }
    // With nextFreeTime 3600 and Info taken at 100, the result is 3540 at 160 and 0 at 3800.
    const float elapsed = static_cast<float>(Time::Now()) - TimeRefreshTime;
    return std::max(0.0F, static_cast<float>(Info->nextFreeTime) - elapsed);
}

// A mod of 0 reads the single price, any other the ten-roll price. "5:300" gives coin 5 and amount
// 300; a part that is absent stays 0, as does everything when the type has no row. The token is
// the same for both.
RollCost RoleCardItem::Get_CoinId_Num_Item(int mod) const {
    const Ref<RollCardDefine> row = RollCardRowOf(RoleCardType);
    if (!row) {
        return {};
    }
    const List<std::string> price = Split(mod != 0 ? row->visitTen : row->visitConsume, ':');
    return {.coinId = price.HasIndex(0) ? ParseInt(price[0]) : 0,
            .coinNum = price.HasIndex(1) ? ParseInt(price[1]) : 0,
            .itemId = row->item};
}

Task<Ref<wire::SC_RollCard>> RoleCardItem::RequestRoleCard(int mod) {
    // A second click during a request gets null without a tip. The flag is dropped right after the
    // wait, ahead of the early returns, so a failed roll does not lock the panel.
    if (isAsking) {
        co_return nullptr;
    }
    isAsking = true;
    const Ref<wire::SC_RollCard> reply = co_await BarManager::RollCards(RoleCardType, mod);
    isAsking = false;
    if (!reply || reply->result == RollRefused) {
        UIUtils::SimpleTips(Localized(Texts::RollFailed));
        co_return nullptr;
    }
    if (reply->result == RollClosed) {
        UIUtils::SimpleTips(Localized(Texts::RollRefusedTip));
        co_return nullptr;
    }
    // Info and its time must both be in place before the event, because the buttons read them
    // while handling it.
    Info = reply->info;
    TimeRefreshTime = static_cast<float>(Time::Now());
    OnDataChange.Invoke();
    if (mod == 1 && RoleCardType == GoldRollType) {
        UIUtils::GameEvent("recruit_10th");
    }
    co_return reply;
}

void RoleCardItem::Button1Click() { Roll(0); }

void RoleCardItem::Button2Click() { Roll(1); }

Task<> RoleCardItem::Roll(int mod) {
    const Ref<wire::SC_RollCard> reply = co_await RequestRoleCard(mod);
    // A failed roll arrives here as null and opens nothing; RequestRoleCard has dealt with its
    // tip.
    OpenWindowRewardWindow(reply, mod);
}

void RoleCardItem::OpenWindowRewardWindow(const Ref<wire::SC_RollCard>& res, int timeType) {
    if (!res) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<HeroVisitReward>(PopUp)) {
        // The panel goes along so that the reward window can price and repeat the roll through it.
        window->Show(res, RoleCardType, Handle<RoleCardItem>(this), timeType);
    }
}

// From an entry "1#12:50" the kind is 1 and the pool row is 12; a reward "3001#1" in that row
// names hero 3001. Entries of another kind and ids without a row are passed over. No row for the
// type gives an empty list, while an exception gives nullopt and drops the heroes found so far.
std::optional<List<Ref<HeroDefine>>> RoleCardItem::HeroPool() const {
    const Ref<RollCardDefine> row = RollCardRowOf(RoleCardType);
    List<Ref<HeroDefine>> heroes;
    try {
        for (const std::string& entry : row ? row->recruitReward : List<std::string>()) {
            const List<std::string> parts = Split(entry, '#');
            if (parts.First() != HeroPoolKind || !parts.HasIndex(1)) {
                continue;
            }
            const int poolId = ParseInt(Split(parts[1], ':').First());
            const Ref<VisitRewardDefine> pool = TabtoyLoaderExtension::ToVisitRewardDefine(poolId);
            for (const std::string& reward : pool ? pool->rewards : List<std::string>()) {
                if (const Ref<HeroDefine> hero =
                        TabtoyLoaderExtension::ToHeroDefine(ParseInt(Split(reward, '#').First()))) {
                    heroes.Add(hero);
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Error("{0}", error.what());
        return std::nullopt;
    }
    // The negated grade puts the highest first: 5 sorts as -5, ahead of 3 as -3.
    heroes.SortBy([](const Ref<HeroDefine>& hero) { return -hero->grade; });
    return heroes;
}

void RoleCardItem::OnHeroListButtonClicked() {
    const std::optional<List<Ref<HeroDefine>>> heroes = HeroPool();
    if (!heroes) {
        UIUtils::SimpleTips(Localized(Texts::RollPoolBroken));
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<HeroSelectWindow>(PopUp)) {
        window->ShowHeros(*heroes);
    }
}

// ---------------------------------------------------------------------------------------------
// RoleCardWindow

void RoleCardWindow::DoEnable() {
    // Rolls are paid from items and from resources, so a change in either can alter a price, and
    // both lead to the same repaint.
    Listen(Manager<ItemManager>().OnItemChangeAction, &RoleCardWindow::OnItemAddResRefresh);
    Listen(Manager<PlayerManager>().resourceEvent, &RoleCardWindow::OnItemAddResRefresh);
}

void RoleCardWindow::DynamicCall(const List<std::string>& params) {
    WindowBase::DynamicCall(params);
    Show();
}

Task<> RoleCardWindow::Show() {
    // Without player data, or in another visit state than 2, the window closes before anything is
    // requested.
    const Ref<wire::PlayerData> player = Manager<PlayerManager>().mPlayerData();
    if (!player || player->tiggerVisitState != 2) {
        FinishWindow();
        // The tavern recruits only once the first tiger-hero draw is taken.
        Jumps::Open("OpenRollTigerWindow");
        co_return;
    }
    const Ref<wire::SC_RollCardInfo> reply = co_await BarManager::AskRollCards();
    // Each failed answer ends alike, with its own tip and the window closed, so the panels are not
    // filled from it.
    const auto fail = [this](int text) {
        UIUtils::SimpleTips(LanguageManager::ToLanguage(text));
        FinishWindow();
    };
    if (!reply) {
        fail(Texts::RollInfoFailed);
        co_return;
    }
    if (reply->result == RollClosed) {
        fail(Texts::RollInfoClosed);
        co_return;
    }
    if (reply->result == RollRefused) {
        fail(Texts::RollInfoRefused);
        co_return;
    }
    // Compares counts, not types: three panels need at least three entries. A panel whose type is
    // still absent gets a null Info.
    if (reply->info.Count() < RoleCards.Count()) {
        fail(Texts::RollInfoIncomplete);
        co_return;
    }
    ShowTop();
    for (const Handle<RoleCardItem>& panel : RoleCards) {
        panel->Show(reply->info.Find([&](const Ref<wire::RollTypeInfo>& info) {
            return info->type == panel->RoleCardType;
        }),
                    true);
    }
}

// Leaves each panel's arrival time as it is, so the nextFreeTime of these entries counts from that
// earlier moment.
void RoleCardWindow::ShowCard(const List<Ref<wire::RollTypeInfo>>& infos) {
    for (const Handle<RoleCardItem>& panel : RoleCards) {
        panel->Show(infos.Find([&](const Ref<wire::RollTypeInfo>& info) {
            return info->type == panel->RoleCardType;
        }),
                    false);
    }
}

void RoleCardWindow::ShowTop() {
    List<int> ids;
    // Parts that are not numbers or not above 0 are skipped: "101,x,0,102" leaves 101 and 102.
    for (const std::string& part : Split(TabtoyLoader::GlobalConfig()->heroVisitItemsId, ',')) {
        if (const std::optional<int> id = TryParseInt(part); id && *id > 0) {
            ids.Add(*id);
        }
    }
    // The grid must be sized before its cells are read, since cell i takes ids[i].
    topItemGrid->SetCount(ids.Count());
    // The strip is rebuilt on each item change, so the cells of the last pass have to go first.
    TopItems.Clear();
    for (int i = 0; i < topItemGrid->ItemUsed.Count(); ++i) {
        const Handle<Node>& cell = topItemGrid->ItemUsed[i];
        const Handle<IconAndText> top = cell->GetComponent<IconAndText>();
        if (!top) {
            cell->SetActive(false);
            continue;
        }
        top->Id = ids[i];
        TopItems.Add(top);
    }
    for (const Handle<IconAndText>& top : TopItems) {
        top->Icon->SetSprite(UIUtils::GetItemIconByConfigID(top->Id));
        const int held = UIUtils::GetItemNumByConfigId(top->Id);
        // 999999 is still written by the item's own format; from 1000000 on the shortened form is
        // used.
        top->Num->SetText(held > 999999 ? UIUtils::ResourceFormatByInt(held)
                                        : UIUtils::GetItemNumStringByConfigId(top->Id, held));
    }
}

void RoleCardWindow::OnItemAddResRefresh() {
    ShowTop();
    for (const Handle<RoleCardItem>& panel : RoleCards) {
        // False keeps the arrival time: spending or gaining items must not restart the wait for a
        // free roll.
        panel->Refresh(false);
    }
}

void RoleCardWindow::OnScoreMarketClicked(int marketType) {
    Jumps::Open("OpenMarket", {.texts = {ToString(marketType), ToString(marketType)}});
}

}  // namespace r47
