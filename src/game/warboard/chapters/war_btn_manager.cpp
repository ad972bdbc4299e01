/*
 * Runs the bar of order buttons on the war board. The board's selection calls SetBtnsState with a
 * mask of buttons and the unit's energy; each shown order button then looks up its row in the
 * table of operations and keeps the verdicts on target, energy and time of day. A press reads
 * those stored verdicts, so it judges the unit as it was at the last SetBtnsState, and either
 * shows a tip with the reason or passes on to the manager, which hands the order to the selection.
 * The switch of automatic battle goes its own way, through GodsWarManager and a countdown of its
 * lock.
 */
#include "game/warboard/chapters/war_btn_manager.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/warboard.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/board/war_time_manager.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "texts/warboard_chapters.h"
#include "ui/effects/ui_effects.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(WarBtnItem, Component, Optional(btn, btnEffect, operId));
R47_COMPONENT(WarBtnManager, Component,
              Fields(normalAttackBtn, nightAttackBtn, nightRest, normalRest, cancleBtn, nextBtn),
              Fields(firstAttackBtn, moveBtn, autoBtn, toggleGroup, cdText, cdImage, cdBtn, mask));

namespace {

// The operations of the table that the buttons give.
constexpr int MoveOper = 1;
// The normal, night and first attack buttons all carry this id, so one table row sets the cost and
// the hours of all three.
constexpr int AttackOper = 3;
constexpr int NightRestOper = 5;
constexpr int RestOper = 6;

// The looks of the switch.
constexpr int AutoOn = 1;
constexpr int AutoOff = 2;

Ref<GodsWarOperDefine> OperRow(int operId) {
    return TabtoyLoaderExtension::ToGodsWarOperDefine(operId);
}

// What the order costs, a move before it included.
int Cost(const GodsWarOperDefine& oper, bool move) {
    int cost = oper.energyRed;
    // The move's own price is left out when the order is the move itself, or it would be paid
    // twice. If an attack takes 2 energy and a move 1, an attack after a move costs 3, while the
    // move alone costs 1 whatever the flag says.
    if (move && oper.id != MoveOper) {
        if (const Ref<GodsWarOperDefine> moving = OperRow(MoveOper)) {
            cost += moving->energyRed;
        }
    }
    return cost;
}

// An id without a row gives an empty name, so that the tips can still be put together.
std::string OperName(int operId) {
    const Ref<GodsWarOperDefine> oper = OperRow(operId);
    return oper ? LanguageManager::ToLanguage(oper->nameId) : std::string();
}

// The board's time of day; the server's clock's before the board's panel has shown it.
int BoardTime() {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (board && board->TimeManager) {
        return board->TimeManager->currentTime;
    }
    // With neither a board nor a clock the time is 0. In SetBtnState that lets through only the
    // orders whose row lists 0, those bound to no time of day.
    const Ref<wire::SC_GodsWarInfo>& clock = Manager<GodsWarManager>().warInfo;
    return clock ? clock->timeType : 0;
}

}  // namespace

// Fields that are already set stay as they are; only empty ones are filled from the node. Both may
// still be empty afterwards, which is why later uses test them.
void WarBtnItem::Awake() {
    if (!btn) {
        btn = node()->GetComponent<Button>();
    }
    if (!btnEffect) {
        btnEffect = node()->GetComponent<ButtonEffect>();
    }
    if (btn) {
        btn->onClick.Add(this, &WarBtnItem::BtnClick);
    }
}

void WarBtnItem::OnDestroy() {
    if (btn) {
        btn->onClick.RemoveAll(this);
    }
}

// Works out the three verdicts and leaves storing and drawing them to SetGray. It has to be called
// again whenever the energy, the target or the time of day changes, since a press does not judge
// anew.
void WarBtnItem::SetBtnState(int energy, bool hasTarget, bool withMove) {
    const int timeOfDay = BoardTime();
    const Ref<GodsWarOperDefine> oper = OperRow(operId);
    // An order without a row counts as neither affordable nor allowed now, so its button stays
    // grey.
    if (!oper) {
        SetGray(hasTarget, false, false, withMove);
        return;
    }
    // An order that gives energy back can be paid for by any unit, even one with none left.
    const bool enough = oper->energyAdd > 0 || energy >= Cost(*oper, withMove);
    // A 0 in the row's list stands for any time. A list of only 2 refuses the order at time 1,
    // while a list with 0 in it allows the order at both.
    const bool allowedNow = oper->timeLimt.Contains(0) || oper->timeLimt.Contains(timeOfDay);
    SetGray(hasTarget, enough, allowedNow, withMove);
}

// Stores the verdicts for BtnClick. Despite its name, timeLimit is true when the order is allowed
// at this time, not when it is barred.
void WarBtnItem::SetGray(bool hasTarget, bool energy, bool allowedNow, bool withMove) {
    target = hasTarget;
    energyEnaugh = energy;
    timeLimit = allowedNow;
    move = withMove;
    if (btnEffect) {
        // The time of day does not grey the button. An order that fails only on time looks usable,
        // and the player learns the reason from the tip when pressing it.
        const bool possible = target && energyEnaugh;
        btnEffect->SetStatus(!possible, false);
        btnEffect->SetEnabled(possible);
    }
}

// The checks run in a fixed order, target, energy, then time, and the first that fails gives the
// one tip shown. onClick fires only when all have passed.
void WarBtnItem::BtnClick() {
    // Cancel and stay carry id 0. They have no row and are never judged, so their stored verdicts
    // are still false and must not be read here.
    if (operId == 0) {
        onClick.Invoke();
        return;
    }
    if (!target) {
        UIUtils::SimpleTips(Localized(Texts::WarOrderNoTarget));
        return;
    }
    const Ref<GodsWarOperDefine> oper = OperRow(operId);
    if (!energyEnaugh) {
        // The tip names the move only when its price is part of the cost, so that the player sees
        // why the sum is higher than the order's own.
        const std::string withMove =
            move ? Localized(Texts::WarOrderAfterMove,
                             ColorUtils::withColor(OperName(MoveOper), ColorUtils::BLUE))
                 : std::string();
        // The same sum that SetBtnState compared with the energy, so the figure in the tip matches
        // the verdict.
        const int cost = oper ? Cost(*oper, move) : 0;
        UIUtils::SimpleTips(Localized(
            Texts::WarOrderNoEnergy, ColorUtils::withColor(OperName(operId), ColorUtils::BLUE),
            withMove, ColorUtils::withColor(std::to_string(cost), ColorUtils::LightYellow)));
        return;
    }
    if (!timeLimit) {
        const Ref<wire::SC_GodsWarInfo>& clock = Manager<GodsWarManager>().warInfo;
        // Before the server has sent its clock, or when the time has no row, the tip goes out with
        // an empty name for the time.
        const Ref<GodsWarTimeDefine> time =
            clock ? TabtoyLoaderExtension::ToGodsWarTimeDefine.Find(clock->timeType) : nullptr;
        const std::string timeName = time ? LanguageManager::ToLanguage(time->nameId) : "";
        UIUtils::SimpleTips(Localized(Texts::WarOrderWrongTime,
                                      ColorUtils::withColor(OperName(operId), ColorUtils::BLUE),
                                      ColorUtils::withColor(timeName, ColorUtils::GREEN)));
        return;
    }
    onClick.Invoke();
}

// Binds each press to its handler and gives each button its operation. The ids must be set before
// the first SetBtnsState: a button still at 0 would pass its presses on without any check.
void WarBtnManager::Awake() {
    normalAttackBtn->onClick.Add(this, &WarBtnManager::NormalAttack);
    nightAttackBtn->onClick.Add(this, &WarBtnManager::NormalAttack);
    nightRest->onClick.Add(this, &WarBtnManager::NightRest);
    normalRest->onClick.Add(this, &WarBtnManager::NormalRest);
    cancleBtn->onClick.Add(this, &WarBtnManager::Cancle);
    nextBtn->onClick.Add(this, &WarBtnManager::Next);
    firstAttackBtn->onClick.Add(this, &WarBtnManager::FirstActtck);
    moveBtn->onClick.Add(this, &WarBtnManager::Next);
    // The lambda drops the task that AutoBtn returns. The wait for the server's answer goes on
    // inside AutoBtn.
    autoBtn->onClick.Add(this, [this] { AutoBtn(); });
    cdBtn->onClick.Add(this, &WarBtnManager::CdClick);

    normalAttackBtn->SetOperId(AttackOper);
    nightAttackBtn->SetOperId(AttackOper);
    nightRest->SetOperId(NightRestOper);
    normalRest->SetOperId(RestOper);
    cancleBtn->SetOperId(0);
    nextBtn->SetOperId(0);
    firstAttackBtn->SetOperId(AttackOper);
    moveBtn->SetOperId(MoveOper);
}

// Each helper reads its own bit of the mask, so their order does not matter. A state of 37 is 32 +
// 4 + 1 and shows first attack, cancel and normal attack, hiding the rest. A button that is hidden
// is not judged and keeps its old verdicts until it is shown again.
void WarBtnManager::SetBtnsState(int state, int action, bool target, bool move) {
    NextSate(state);
    CancleState(state);
    NormalRestState(state);
    NightRestState(state);
    NormalAttackState(state, action, target, move);
    NightAttackState(state, action, target, move);
    FirstAttackState(state, action, target, move);
    MoveState(state, action);
}

void WarBtnManager::NextSate(int state) { nextBtn->SetActive((state & NextBit) != 0); }

void WarBtnManager::CancleState(int state) { cancleBtn->SetActive((state & CancelBit) != 0); }

void WarBtnManager::NormalRestState(int state) {
    // One bit serves both rest buttons, and the time decides which appears. This test and the one
    // in NightRestState are exact opposites, so the two never stand side by side.
    const bool shown = (state & RestBit) != 0 && !Manager<GodsWarManager>().IsNight();
    normalRest->SetActive(shown);
    if (shown) {
        // Rest needs no target and is judged at 0 energy, as if the unit had none. It therefore
        // passes when its row gives energy or costs nothing.
        SetBtnGray(normalRest, 0, true, false);
    }
}

void WarBtnManager::NightRestState(int state) {
    const bool shown = (state & RestBit) != 0 && Manager<GodsWarManager>().IsNight();
    nightRest->SetActive(shown);
    if (shown) {
        SetBtnGray(nightRest, 0, true, false);
    }
}

void WarBtnManager::NormalAttackState(int state, int action, bool target, bool move) {
    const bool shown = (state & AttackBit) != 0;
    normalAttackBtn->SetActive(shown);
    if (shown) {
        SetBtnGray(normalAttackBtn, action, target, move);
    }
}

void WarBtnManager::NightAttackState(int state, int action, bool target, bool move) {
    const bool shown = (state & NightAttackBit) != 0;
    nightAttackBtn->SetActive(shown);
    if (shown) {
        SetBtnGray(nightAttackBtn, action, target, move);
    }
}

void WarBtnManager::FirstAttackState(int state, int action, bool target, bool move) {
    const bool shown = (state & FirstAttackBit) != 0;
    firstAttackBtn->SetActive(shown);
    if (shown) {
        SetBtnGray(firstAttackBtn, action, target, move);
    }
}

void WarBtnManager::MoveState(int state, int action) {
    const bool shown = (state & MoveBit) != 0;
    moveBtn->SetActive(shown);
    if (shown) {
        // A move needs no enemy, so the target counts as given. Its price is the row's own, with
        // no second move on top.
        SetBtnGray(moveBtn, action, true, false);
    }
}

void WarBtnManager::SetBtnGray(const Handle<WarBtnItem>& btn, int energy, bool target, bool move) {
    btn->SetBtnState(energy, target, move);
}

void WarBtnManager::NormalAttack() {
    // The board may have no selection at the moment; the press then does nothing. The handlers
    // below hold to the same rule.
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->AttackClick(false);
    }
}

void WarBtnManager::NightActtck() {
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->AttackClick(true);
    }
}

void WarBtnManager::FirstActtck() {
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->AttackClick(true);
    }
}

void WarBtnManager::NightRest() {
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->RestClick(true);
    }
}

void WarBtnManager::NormalRest() {
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->RestClick(false);
    }
}

void WarBtnManager::Cancle() {
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->CancleClick();
    }
}

void WarBtnManager::Next() {
    if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
        selection->NextClick();
    }
}

Task<> WarBtnManager::AutoBtn() {
    // Fixed before the wait, so that the look set afterwards is the one that was asked for, even
    // if the manager's state has changed in the meantime.
    const bool wanted = !Manager<GodsWarManager>().IsAutoBattle();
    // A press while the last switch waits for its answer sends nothing, and changes nothing.
    const bool done = co_await Manager<GodsWarManager>().SetAuto(wanted);
    // Nothing was touched before this point, so a refused or unsent switch leaves the look and the
    // countdown as they were.
    if (!done) {
        co_return;
    }
    toggleGroup->Show(wanted ? AutoOn : AutoOff);
    SetAutoCd();
    // Turning the switch on also cancels everything in the selection, while turning it off leaves
    // the selection alone.
    if (wanted) {
        if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
            selection->CancleAll();
        }
    }
}

void WarBtnManager::CdClick() {
    // The lock can run out between the last tick of the countdown and the press, and there is then
    // nothing to explain.
    if (GetCdTime() > 0) {
        UIUtils::SimpleTips(Localized(Texts::WarAutoLocked, Manager<GodsWarManager>().IsAutoBattle()
                                                                ? Localized(Texts::WarAutoTurnOff)
                                                                : Localized(Texts::WarAutoTurnOn)));
    }
}

// Sends nothing: it only brings the switch, the mask and the countdown in line with what the
// manager already holds.
void WarBtnManager::SetAuto() {
    const bool on = Manager<GodsWarManager>().IsAutoBattle();
    toggleGroup->Show(on ? AutoOn : AutoOff);
    mask->SetActive(on);
    if (on) {
        if (const Ref<WarSelectManager> selection = GodsWarInstance::Selection()) {
            selection->CancleAll();
        }
    }
    SetAutoCd();
}

// The lock's countdown stands over the switch, and takes its presses, only while it runs.
void WarBtnManager::ShowLock(bool locked) {
    cdBtn->node()->SetActive(locked);
    cdImage->SetActive(locked);
    if (!locked) {
        // The label is emptied, not hidden, and the fill set to nothing, so that no old figure
        // shows when the next lock begins.
        cdText->SetText("");
        cdImage->SetFillAmount(0);
    }
}

// The lock is held as the moment it ends, in milliseconds on the client's clock. An end at 10000
// seen at 7500 leaves 2500. Without a state from the server there is no lock, and the result is 0.
std::int64_t WarBtnManager::GetCdTime() {
    const Ref<wire::SC_GodsWarAuto>& state = Manager<GodsWarManager>().warAuto;
    return state ? state->insTime - UIUtils::ClientTimeMillisecond() : 0;
}

void WarBtnManager::SetAutoCd() {
    const std::int64_t cd = GetCdTime();
    // The timer is looked up first and added only when missing, so repeated calls start or stop
    // the same one.
    const Handle<UITextTime> countdown = cdText->node()->GetOrAddComponent<UITextTime>();
    // A lock that is over has nothing to count down, and no share of it to fill.
    if (cd <= 0) {
        countdown->Stop();
        ShowLock(false);
        return;
    }
    // The time left at this call counts as the full circle. With a cd of 10000 and 2500 left, the
    // fill is 0.25 and the label reads 2. A later call in the middle of a lock starts again from a
    // full circle.
    countdown->SetTimeWithRemainMillisecond(
        cd, {this, [this, cd](std::int64_t left) {
                 if (left <= 0) {
                     ShowLock(false);
                     return;
                 }
                 ShowLock(true);
                 cdImage->SetFillAmount(
                     std::clamp(static_cast<float>(left) / static_cast<float>(cd), 0.0F, 1.0F));
                 // Whole seconds, rounded down, so the last second of the lock reads 0.
                 cdText->SetText(std::to_string(left / 1000));
             }});
}

}  // namespace r47
