/*
 * Runs a prize wheel: a paid draw goes to the server, the prizes in the answer are matched to
 * places on the wheel, and the wheel turns to each in order. The view guards the draw with
 * spinning_ until the answer comes; from then on the round's isRuning guards the turning, and new
 * draws are refused while either holds. Item tips are switched off before the request and have to
 * be switched on again afterwards. Filling the wheel and matching prizes both read the panel kept
 * by DiceManager, so a place is an index into its reward list.
 */
#include "game/activity/windows/dice_turn_table_view.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/toggle.h"
#include "game/activity/dice_manager.h"
#include "game/common/faces/items.h"
#include "game/common/faces/shop.h"
#include "game/common/items/item_manager.h"
#include "texts/activity.h"
#include "texts/common.h"
#include "texts/items.h"
#include "texts/ui.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(Item_DiceTurnTableView, Component, Fields(img_icon, text_num), Methods(OnItemClick));
R47_COMPONENT(DiceTurnTableRound, Component,
              Fields(rotaParent, img_select, itemlist, curve, offsetRota));
R47_COMPONENT(DiceTurnTableView, Component,
              Fields(text_score, text_one, text_ten, round, toggle_double),
              Methods(OnToggleChange, OnClick_One, OnClick_Ten, OnClick_Refresh, OnClick_Shop));

namespace {

// The game's own tip of a refresh speaks of the map's ruins.
// The game asks with the words of a gold heal here; the wheel has a question of its own.
constexpr float TipSeconds = 0.6F;
constexpr float TipFade = 1.2F;
// A frame longer than this does not turn the wheel.
constexpr float LongFrame = 1;

}  // namespace

// The prizes.

void Item_DiceTurnTableView::SetData(const Ref<wire::DiceTurnTablePanelData>& entry, bool doubled) {
    // The entry must exist, but its reward may be missing; the number is then 0 and OnItemClick
    // does nothing. The amount is held in 64 bits so that doubling cannot overflow an int.
    data = entry;
    const int itemId = entry->reward ? entry->reward->itemId : 0;
    const std::int64_t num = entry->reward ? entry->reward->itemNum : 0;
    img_icon->SetSprite(TabtoyLoaderExtension::ToItemDefine.Find(itemId)
                            ? UIUtils::GetItemIconByConfigID(itemId)
                            : nullptr);
    text_num->SetText(ToString(doubled ? 2 * num : num));
}

// Sets the icon's overall angles, not its local ones, which cancels the turn inherited from the
// wheel.
void Item_DiceTurnTableView::UpdateRotation() { img_icon->node()->SetEulerAngles({0, 0, 0}); }

void Item_DiceTurnTableView::OnItemClick() {
    if (data && data->reward) {
        UIUtils::OpenItemDetailWindow(data->reward->itemId, false);
    }
}

// The wheel.

void DiceTurnTableRound::Awake() {
    // Places are spread evenly: eight prizes would give a step of 45 degrees, so with an offset of
    // 10 place 3 sits at 145. The test for an empty list avoids a division by zero.
    const float step = itemlist.IsEmpty() ? 0 : 360.0F / static_cast<float>(itemlist.Count());
    for (int i = 0; i < itemlist.Count(); ++i) {
        rotalist.Add(step * static_cast<float>(i) + offsetRota);
    }
    SelectItem(0);
}

void DiceTurnTableRound::ShowItems(const List<Ref<wire::DiceTurnTablePanelData>>& entries,
                                   bool doubled) {
    for (int i = 0; i < itemlist.Count(); ++i) {
        if (entries.HasIndex(i)) {
            itemlist[i]->SetData(entries[i], doubled);
        } else {
            Log::Error("返回道具数量不对");
        }
    }
}

void DiceTurnTableRound::SelectItem(int index) {
    if (!rotalist.HasIndex(index)) {
        return;
    }
    currentIn = index;
    img_select->SetActive(false);
    rotaParent->SetLocalEulerAngles({0, 0, rotalist[index]});
    for (const Handle<Item_DiceTurnTableView>& item : itemlist) {
        item->UpdateRotation();
    }
}

void DiceTurnTableRound::PlayRotation(const List<int>& targets, Action<int> onStop) {
    // Only one playback may run, since Play_Run drives the angle and currentIn over many frames.
    // It also reads the last target straight away, hence the refusal of an empty list.
    if (isRuning) {
        UIUtils::SimpleTips(Localized(Texts::StayOnPage), TipSeconds, TipFade);
        return;
    }
    if (targets.IsEmpty()) {
        Log::Error("索引列表为空");
        return;
    }
    Play_Run(targets, std::move(onStop));
}

Task<> DiceTurnTableRound::Play_Run(List<int> targets, Action<int> onStop) {
    isRuning = true;
    // A playback that its window's closing cuts short leaves the wheel still on its last prize and
    // the item tips going, so that the wheel turns again when the window comes back.
    const ScopeExit done([self = Handle<DiceTurnTableRound>(this), last = targets.Last()] {
        // After a normal end isRuning is already false, so the wheel is left alone and only the
        // tips are restored. The handle is tested because the component may be gone by then.
        if (self && self->isRuning) {
            self->isRuning = false;
            self->SelectItem(last);
        }
        if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
            items->showItemTips = true;
        }
    });
    // A single prize gets a spin of 4 seconds, a series 1.5 seconds each; with the pauses, ten
    // prizes take about 20 seconds.
    roundTime = targets.Count() > 1 ? 1.5F : 4;
    for (int n = 0; n < targets.Count(); ++n) {
        const int target = targets[n];
        // RewardIn yields places in the panel, which can hold more entries than the wheel has
        // cells; such a target is passed over.
        if (!rotalist.HasIndex(target)) {
            continue;
        }
        img_select->SetActive(false);
        Log::Info("Run {0} 第{1}次", target, n + 1);
        const float from = rotalist.HasIndex(currentIn) ? rotalist[currentIn] : 0;
        float to = rotalist[target];
        // The angle has to grow, so a target at or behind the start is moved on by a whole turn.
        // From 90 to 45 becomes 405, and with 5 extra turns 2205, which leaves 2115 degrees to
        // travel.
        if (to <= from) {
            to += 360;
        }
        to += 360.0F * static_cast<float>(Random::Range(5, 7));
        float elapsed = 0;
        float turned = 0;
        while (turned < to - from) {
            rotaParent->SetLocalEulerAngles({0, 0, from + turned});
            if (Time::DeltaTime() < LongFrame) {
                elapsed += Time::DeltaTime();
            }
            // The curve turns the share of time into a share of the way: after 1 of 4 seconds it
            // is read at 0.25, and a value of 0.5 there puts the wheel halfway.
            turned = curve.Evaluate(std::clamp(elapsed / roundTime, 0.0F, 1.0F)) * (to - from);
            // A curve that stops short of 1 would turn for ever; the time is the spin's end.
            if (elapsed >= roundTime) {
                break;
            }
            co_await Wait::NextFrame(this);
        }
        // Sets the exact target angle without the added turns, whatever the last frame reached;
        // the next spin starts from this place through currentIn.
        rotaParent->SetLocalEulerAngles({0, 0, rotalist[target]});
        currentIn = target;
        if (onStop) {
            onStop(target);
        }
        img_select->SetActive(true);
        co_await Wait::Seconds(0.5F, this);
    }
    img_select->SetActive(false);
    isRuning = false;
}

// The view.

void DiceTurnTableView::OnEnable() {
    Listen(Manager<DiceManager>().action_turntablepanel, &DiceTurnTableView::OnTurnTablePanel);
}

// Also runs on each panel event, which puts the double choice back to off. The toggle is set
// without notifying so that OnToggleChange does not run from here.
void DiceTurnTableView::Init() {
    text_score->SetText(
        ToString(Manager<DiceManager>().Item(DiceItemType::TURNNORMAL).currentNum()));
    doubleAward = false;
    toggle_double->SetOnWithoutNotify(false);
    ShowLabels();
    if (const Ref<wire::SC_DiceTurnTablePanel> panel =
            Manager<DiceManager>().Data_DiceTurnTablePanel) {
        round->ShowItems(panel->reward, doubleAward);
    }
}

void DiceTurnTableView::ShowLabels() {
    text_one->SetText(Format("x{0}", doubleAward ? 2 : 1));
    text_ten->SetText(Format("x{0}", doubleAward ? 20 : 10));
}

void DiceTurnTableView::OnToggleChange(bool selected) {
    // A change during a draw is undone on the toggle, because OnRotaCall reads doubleAward when
    // the wheel stops and would name an amount other than the one paid for.
    if (spinning_ || !canclose()) {
        toggle_double->SetOnWithoutNotify(doubleAward);
        return;
    }
    doubleAward = selected;
    ShowLabels();
    if (const Ref<wire::SC_DiceTurnTablePanel> panel =
            Manager<DiceManager>().Data_DiceTurnTablePanel) {
        round->ShowItems(panel->reward, doubleAward);
    }
}

Task<> DiceTurnTableView::Draw(bool ten) {
    const DiceItemInfo& item =
        Manager<DiceManager>().Item(ten ? DiceItemType::TURNHIGH : DiceItemType::TURNNORMAL);
    // A doubled draw needs twice the price: with a need of 10 the lord must hold 20. The factor is
    // 64-bit so that the product cannot overflow.
    const bool affordable = doubleAward ? item.currentNum() >= 2LL * item.need : item.enough();
    if (!affordable) {
        UIUtils::SimpleTips(Localized(Texts::NothingToUse), TipSeconds, TipFade);
        co_return;
    }
    if (spinning_ || !canclose()) {
        UIUtils::SimpleTips(Localized(Texts::StayOnPage), TipSeconds, TipFade);
        co_return;
    }
    // Set before the wait so that a second click is refused while the answer is on its way. It is
    // cleared right after, and no wait lies between that and PlayRotation, whose isRuning takes
    // over.
    spinning_ = true;
    Manager<ItemManager>().showItemTips = false;
    const Ref<wire::SC_DiceTurnTable> reply =
        co_await Manager<DiceManager>().Send_CS_DiceTurnTable(ten ? 1 : 0, doubleAward);
    spinning_ = false;
    if (!reply) {
        Log::Error("处理失败");
        Manager<ItemManager>().showItemTips = true;
        co_return;
    }
    text_score->SetText(
        ToString(Manager<DiceManager>().Item(DiceItemType::TURNNORMAL).currentNum()));
    const List<int> targets = RewardIn(*reply);
    // With nothing to turn to, PlayRotation only logs and returns, so neither OnRotaCall nor the
    // end of Play_Run would bring the tips back.
    if (targets.IsEmpty()) {
        Manager<ItemManager>().showItemTips = true;
    }
    round->PlayRotation(targets, {this, &DiceTurnTableView::OnRotaCall});
}

List<int> DiceTurnTableView::RewardIn(const wire::SC_DiceTurnTable& reply) const {
    List<int> targets;
    const Ref<wire::SC_DiceTurnTablePanel> panel = Manager<DiceManager>().Data_DiceTurnTablePanel;
    if (!panel) {
        return targets;
    }
    const auto same = [](const Ref<wire::DiceTurnTablePanelData>& a,
                         const Ref<wire::DiceTurnTablePanelData>& b) {
        return a->type == b->type && (a->reward != nullptr) == (b->reward != nullptr) &&
               (!a->reward || (a->reward->itemId == b->reward->itemId &&
                               a->reward->itemNum == b->reward->itemNum));
    };
    // The first matching place is taken, so equal prizes on the wheel share one index, and a prize
    // won twice appears twice in the result.
    for (const Ref<wire::DiceTurnTablePanelData>& won : reply.reward) {
        const int index = panel->reward.FindIndex(
            [&](const Ref<wire::DiceTurnTablePanelData>& entry) { return same(entry, won); });
        if (index >= 0) {
            targets.Add(index);
        }
    }
    return targets;
}

void DiceTurnTableView::OnRotaCall(int segment) {
    Manager<ItemManager>().showItemTips = true;
    const Ref<wire::SC_DiceTurnTablePanel> panel = Manager<DiceManager>().Data_DiceTurnTablePanel;
    if (!panel || !panel->reward.HasIndex(segment) || !panel->reward[segment]->reward) {
        return;
    }
    const Ref<wire::DiceTurnTableReward> reward = panel->reward[segment]->reward;
    // Capped after doubling, since the tip takes an int: 3,000,000,000 would be shown as
    // 2,147,483,647.
    const std::int64_t num = doubleAward ? 2LL * reward->itemNum : reward->itemNum;
    UIUtils::SimpleItemTips(reward->itemId,
                            static_cast<int>(std::min<std::int64_t>(num, INT32_MAX)), 0.2F, 2.0F);
}

Task<> DiceTurnTableView::OnClick_Refresh() {
    if (spinning_ || !canclose()) {
        UIUtils::SimpleTips(Localized(Texts::StayOnPage), TipSeconds, TipFade);
        co_return;
    }
    const Ref<wire::SC_DiceTurnTablePanel> panel = Manager<DiceManager>().Data_DiceTurnTablePanel;
    // The price follows refreshTime: at 2 the row with id 3 applies, and without a panel the row
    // with id 1. If the row is missing or its cost is empty, the request goes out without a
    // question.
    const int next = (panel ? panel->refreshTime : 0) + 1;
    const Ref<DiceTurnTableTimeDefine> row = TabtoyLoader::Config().DiceTurnTableTime.Find(
        [next](const Ref<DiceTurnTableTimeDefine>& time) { return time->id == next; });
    if (row && !row->consume.empty()) {
        const Ref<IntPair> cost = ParseExcelStringTool::ToVec2(row->consume);
        const Ref<ItemDefine> item =
            cost ? TabtoyLoaderExtension::ToItemDefine.Find(cost->x) : nullptr;
        if (!co_await UIUtils::MsgWindowAskAwait(
                Localized(Texts::TurnTableRefreshAsk, cost ? cost->y : 0,
                          item ? Localized(item->nameId) : std::string()))) {
            co_return;
        }
    }
    if (co_await Manager<DiceManager>().Send_CS_DiceTurnTableRef()) {
        UIUtils::SimpleTips(Localized(Texts::Refreshed), TipSeconds, TipFade);
    }
}

void DiceTurnTableView::OnClick_Shop() {
    UIUtils::OpenMarket(wire::MarketType::MktpDiceturnroll,
                        List<int>{static_cast<int>(wire::MarketType::MktpDiceturnroll)});
}

}  // namespace r47
