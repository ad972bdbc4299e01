/*
 * Shows the supply convoy's panel and lets the lord send an army at it. Open asks for the panel
 * first and opens the window once it has come; ShowUI then fills the texts and rewards and starts
 * two timers, one for the cooldown between attacks and one for the event's end. An attack runs
 * from OnAttack through the army chooser to Attack, and closes the window when the server accepts
 * it. Timers are killed before they are replaced and when OnClose runs.
 */
#include "game/escort/windows/breadcar_active.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/escort.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "core/timer.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/faces/army.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/escort/breadcar_manager.h"
#include "game/escort/escort_tables.h"
#include "net/server_connector.h"
#include "texts/common.h"
#include "texts/escort.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(BreadcarActive, WindowBase,
              Fields(text_name, text_lv, text_power, text_times, text_time, text_activetime,
                     itemGrid, scroll, btn_attack, btn_attackEffect, obj_eff),
              Methods(OnAttack, OnClose));

using namespace TabtoyLoaderExtension;

// Reads the reward pairs of the row with this id and puts the highest item grade first. An id
// without a row gives an empty list, and an item missing from the table counts as grade 0.
List<IntPair> BreadcarRewards(int rowId) {
    const Ref<GangSystemCarDefine> row = TabtoyLoader::Config().GangSystemCar.Find(
        [&](const Ref<GangSystemCarDefine>& car) { return car->id == rowId; });
    if (!row) {
        return {};
    }
    List<IntPair> rewards = ParseExcelStringTool::GetIntVec2(row->reward, ',', ':');
    const auto grade = [](const IntPair& pair) {
        const Ref<ItemDefine> item = ToItemDefine.Find(pair.x);
        return item ? item->grade : 0;
    };
    rewards.Sort([&](const IntPair& a, const IntPair& b) { return grade(a) > grade(b); });
    return rewards;
}

Task<bool> BreadcarActive::Open() {
    const Ref<wire::SC_GangSystemCarPanel> panel =
        co_await Manager<BreadcarManager>().Send_CS_GangSystemCarPanel();
    if (!panel) {
        co_return false;
    }
    if (const auto window = UIManager::Instance().OpenWindow<BreadcarActive>(PopUp)) {
        // Not awaited, so Open answers as soon as the window is being filled and does not wait for
        // the first-time dialog at the end of ShowUI.
        window->ShowUI(panel);
    }
    co_return true;
}

Task<> BreadcarActive::ShowUI(Ref<wire::SC_GangSystemCarPanel> request) {
    if (!request) {
        co_return;
    }
    text_times->SetText(Localized(Texts::BreadcarAttacksLeft) + UIUtils::CountText(request->time));
    ShowCDTime(*request);
    ShowActiveTime(*request);
    const Ref<MonsterModelDefine> monster = ToMonsterDefine.Find(request->monsterId);
    text_name->SetText(monster ? Localized(monster->nameId) : std::string());
    text_lv->SetText(monster ? std::to_string(monster->level) : std::string());
    text_power->SetText(monster ? std::to_string(monster->needCP) : std::string());
    const List<IntPair> rewards = BreadcarRewards(request->id);
    RewardRow::Fill(*itemGrid, rewards);
    scroll->SetNormalizedPosition(Vector2(0, 1));
    // Dragging is enabled just when there are more rewards than ShownRewards.
    scroll->vertical = rewards.Count() > ShownRewards;
    co_await UIUtils::ShowFirstDialog(UnlockRow);
}

// Switches the button's colour, its response to taps and both effects together, so that they
// agree.
void BreadcarActive::SetAttackable(bool attackable) {
    UISpecialEffectExtension::SetSaturation(btn_attack->node()->GetComponent<Graphic>(),
                                            attackable ? 1.0F : 0.0F);
    btn_attack->SetInteractable(attackable);
    btn_attackEffect->SetEnabled(attackable);
    obj_eff->SetActive(attackable);
}

void BreadcarActive::ShowCDTime(const wire::SC_GangSystemCarPanel& panel) {
    // A countdown from an earlier panel would go on lowering timecd beside the new one, so it ends
    // first.
    TimerExtension::TryKill(timer_);
    // With no attacks left the cooldown does not matter: its text is emptied and the button goes
    // grey.
    if (panel.time < 1) {
        text_time->SetText({});
        SetAttackable(false);
        return;
    }
    timecd = panel.cd;
    if (timecd < 1) {
        text_time->SetText({});
    } else {
        text_time->SetText(Localized(Texts::BreadcarNextAttack) +
                           EscortTables::CoolDownText(timecd));
        timer_ =
            Timer::EndlessRepeat(1, {WhileEnabled(), [this] {
                                         --timecd;
                                         // Tested after the step down, so 0 is still shown: a
                                         // cooldown of 2 reads 2, 1 and 0, and the tick that
                                         // reaches -1 clears the text and ends the timer.
                                         if (timecd < 0) {
                                             text_time->SetText({});
                                             TimerExtension::TryKill(timer_);
                                             return;
                                         }
                                         text_time->SetText(Localized(Texts::BreadcarNextAttack) +
                                                            EscortTables::CoolDownText(timecd));
                                     }});
    }
    // The button stays active during a cooldown too; OnAttack turns the tap away with a tip that
    // says why.
    SetAttackable(true);
}

void BreadcarActive::ShowActiveTime(const wire::SC_GangSystemCarPanel& panel) {
    if (panel.endTime < 1) {
        UIUtils::SimpleTips(Localized(Texts::EventOver));
        OnClose();
        return;
    }
    TimerExtension::TryKill(timerActive_);
    const std::int64_t endTime = panel.endTime;
    const auto show = [this, endTime] {
        // Worked out before the label is touched, because this call may close the window; hence
        // the check of the label after it.
        const std::string left = GetTimeStr_Active(endTime);
        if (text_activetime) {
            text_activetime->SetText("<color=#F7B6B0>" + Localized(Texts::BreadcarEndsIn) +
                                     "</color>" + left);
        }
    };
    // Run once directly, so the time is there before the timer's first tick.
    show();
    timerActive_ = Timer::EndlessRepeat(1, {WhileEnabled(), show});
}

std::string BreadcarActive::GetTimeStr_Active(std::int64_t endTime) {
    const std::int64_t left = endTime - ServerConnector::GameSvrTime().ClientTimeMillisecond();
    if (left > 0) {
        // Rounds milliseconds to the nearest second: 1500 gives 2 and 1499 gives 1. Below 500 it
        // gives 0, which counts as over, so the window closes up to half a second before the end.
        const int seconds = static_cast<int>((left + 500) / 1000);
        if (seconds > 0) {
            return UIUtils::ToTimespanFormatStrInShort(seconds, true);
        }
    }
    // Reached when the time is up: asking for the text is also what announces the end and closes
    // the window.
    UIUtils::SimpleTips(Localized(Texts::EventOver));
    OnClose();
    return {};
}

Task<> BreadcarActive::OnAttack() {
    // Checks the counted-down value, not the panel's original cd, so an attack is possible again
    // once the count reaches 0.
    if (timecd >= 1) {
        UIUtils::SimpleTips(Localized(Texts::BreadcarCoolingDown));
        co_return;
    }
    // The request goes out from Attack after an army is chosen; leaving the chooser without a
    // choice sends nothing from here.
    UIUtils::OpenArmyChooser({this, [this](int teamId) { Attack(teamId); }},
                             Localized(Texts::BreadcarMarch), true, true);
}

Task<> BreadcarActive::Attack(int teamId) {
    // A refusal leaves the window open, so the lord can try again with another army.
    if (co_await Manager<BreadcarManager>().Send_CS_GangSystemCarFight(teamId)) {
        OnClose();
    }
}

void BreadcarActive::StopTimers() {
    TimerExtension::TryKill(timer_);
    TimerExtension::TryKill(timerActive_);
}

void BreadcarActive::OnClose() {
    // Both timers call back into this window, so they end before it is finished.
    StopTimers();
    FinishWindow();
}

}  // namespace r47
