/*
 * Shows the dice event's games behind toggles and loads the view of the one chosen. ShowUI
 * switches on the toggles of the running games, preselects one and calls ShowView, which records
 * it in currentToggle and starts Load. Load makes the view once, asks DiceManager for the game's
 * panel and reveals the view only if currentToggle is still the same. Changing the tab and the
 * close button both go through CanLeave, which puts the question to the game itself by way of
 * IDiceGameView.
 */
#include "game/activity/windows/dice_main_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "game/activity/dice_manager.h"
#include "game/activity/windows/dice_view.h"
#include "game/common/player/player_manager.h"
#include "texts/ui.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(DiceMainWindow, WindowBase,
              Fields(img_score, text_score, toggle_dice, redpoint_dice, toggle_diceTigger,
                     redpoint_tiger, toggle_diceTurnTable, redpoint_turn, viewParent),
              Methods(OnToggleValueChange, OnClose));

namespace {

constexpr int DicePoints = 50;

// A game's view asset and the request that has to succeed before the view is shown.
struct Game {
    const char* view;
    Task<bool> (DiceManager::*panel)();
};

// Finds the game's interface by a cast from the components on the view's node. A view not made yet
// gives null, which CanLeave reads as free to leave.
IDiceGameView* GameOf(const Handle<Node>& view) {
    if (!view) {
        return nullptr;
    }
    for (const Handle<Component>& component : view->GetComponents<Component>()) {
        if (auto* game = dynamic_cast<IDiceGameView*>(component.Get())) {
            return game;
        }
    }
    return nullptr;
}

}  // namespace

void DiceMainWindow::OnStart() {
    WindowBase::OnStart();
    img_score->SetSprite(UIUtils::GetItemIconByConfigID(DicePoints));
}

void DiceMainWindow::DoEnable() {
    WindowBase::DoEnable();
    Listen(Manager<PlayerManager>().resourceEvent, &DiceMainWindow::OnResEvent);
}

// The event's own data is ignored and the count read afresh, so ShowUI can call this with an empty
// argument.
void DiceMainWindow::OnResEvent(const PlayerManager::Resources&) {
    text_score->SetText("x" + ToString(UIUtils::GetItemNumByConfigId(DicePoints)));
}

void DiceMainWindow::ShowUI() {
    OnResEvent({});
    const DiceManager& dice = Manager<DiceManager>();
    redpoint_dice->SetActive(dice.Item(DiceItemType::DICENORMAL).enough());
    redpoint_tiger->SetActive(dice.Item(DiceItemType::TIGERNORMAL).enough());
    redpoint_turn->SetActive(dice.Item(DiceItemType::TURNNORMAL).enough());
    // Before the server has said which games are on, none is.
    const Ref<wire::SC_DiceTurnRollActInfo> on = dice.Data_DiceTurnInfo;
    toggle_dice->node()->SetActive(on && on->diceActId != 0);
    toggle_diceTurnTable->node()->SetActive(on && on->turnActId != 0);
    toggle_diceTigger->node()->SetActive(on && on->rollActId != 0);
    for (const Handle<Toggle>& toggle : {toggle_dice, toggle_diceTurnTable, toggle_diceTigger}) {
        if (toggle->node()->ActiveSelf()) {
            // Set without notifying, so OnToggleValueChange stays out of it and ShowView runs just
            // once, below.
            toggle->SetOnWithoutNotify(true);
            break;
        }
    }
    ShowView();
}

void DiceMainWindow::ShowView() {
    for (const Handle<Toggle>& toggle : {toggle_dice, toggle_diceTigger, toggle_diceTurnTable}) {
        if (toggle->node()->ActiveSelf() && toggle->IsOn()) {
            currentToggle = toggle;
            const Handle<Node> badge = toggle == toggle_dice         ? redpoint_dice
                                       : toggle == toggle_diceTigger ? redpoint_tiger
                                                                     : redpoint_turn;
            badge->SetActive(false);
            if (toggle == toggle_dice) {
                Load_Dice();
            } else if (toggle == toggle_diceTigger) {
                Load_DiceTigger();
            } else {
                Load_DiceTurnTable();
            }
            return;
        }
    }
}

Task<> DiceMainWindow::Load(Handle<Toggle> toggle) {
    const bool board = toggle == toggle_dice;
    const bool tiger = toggle == toggle_diceTigger;
    const Game game = board   ? Game{"DiceView", &DiceManager::Send_CS_DicePanel}
                      : tiger ? Game{"DiceTiggerView", &DiceManager::Send_CS_DiceTiggerPanel}
                              : Game{"DiceTurnTableView", &DiceManager::Send_CS_DiceTurnTablePanel};
    // A reference to the member, so the view made below is kept and found again when the tab is
    // next chosen.
    Handle<Node>& view = board ? view_dice : tiger ? view_diceTiger : view_diceTurntable;
    for (const Handle<Node>& other : {view_dice, view_diceTiger, view_diceTurntable}) {
        if (other && other != view) {
            other->SetActive(false);
        }
    }
    if (!view) {
        view = AC_UI::GetAssetFromUI<Node>(game.view, viewParent);
    }
    if (!view) {
        co_return;
    }
    // Hidden while the panel is on its way. If the request fails it stays hidden, and choosing the
    // tab again asks anew.
    view->SetActive(false);
    const bool held = co_await (Manager<DiceManager>().*game.panel)();
    if (!held) {
        Log::Error("获取数据失败");
        co_return;
    }
    // The lord may have changed tabs during the wait. If the turntable was chosen while the
    // board's panel was coming, currentToggle no longer matches and the board stays hidden.
    if (IDiceGameView* shown = GameOf(view); shown && currentToggle == toggle) {
        view->SetActive(true);
        shown->Init();
    }
}

bool DiceMainWindow::CanLeave() const {
    const Handle<Node> shown = currentToggle == toggle_dice         ? view_dice
                               : currentToggle == toggle_diceTigger ? view_diceTiger
                                                                    : view_diceTurntable;
    const IDiceGameView* game = GameOf(shown);
    return !game || game->canclose();
}

void DiceMainWindow::OnToggleValueChange(bool selected) {
    // The second test ends the call that SetOn(true) below brings about: when a playback forbids
    // leaving, the old toggle is put back on, reports itself and finds currentToggle already on.
    if (!selected || (currentToggle && currentToggle->IsOn())) {
        return;
    }
    if (!CanLeave()) {
        currentToggle->SetOn(true);
        UIUtils::SimpleTips(Localized(Texts::StayOnPage), 0.6F, 1.2F);
        return;
    }
    ShowView();
}

// With no game on there is nothing to wait for.
void DiceMainWindow::OnClose() {
    if (!currentToggle || CanLeave()) {
        FinishWindow();
        return;
    }
    UIUtils::SimpleTips(Localized(Texts::StayOnPage), 0.6F, 1.2F);
}

}  // namespace r47
