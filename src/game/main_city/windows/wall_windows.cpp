/*
 * Runs the small views around the city wall and the calls that open and close the garrison's
 * panel. The panel watches its editor once a frame and finishes after it, while its two switches
 * send their choice through WallManager. A repair option counts down on a timer and sends a quick
 * repair after the player agrees to the price. The cost window compares a need with what is held
 * and leaves the repair itself to a callback.
 */
#include "game/main_city/windows/wall_windows.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "game/common/city/wall_manager.h"
#include "game/common/faces/main_city.h"
#include "game/common/jumps.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(WallArmyWindow, WindowBase, Fields(autoSoldier, priority),
              Optional(autoValue, priorityValue),
              Methods(InitSwitch, OnClick_AutoSoldier, OnClick_Priority));

void UIUtils::OpenWallArmyWindow(const Handle<WindowBase>& editor,
                                 const Ref<wire::WallSetInfo>& settings) {
    if (const Handle<WallArmyWindow> panel =
            UIManager::Instance().OpenWindow<WallArmyWindow>(Unmasked)) {
        panel->CloseWith(editor);
        if (settings) {
            panel->InitSwitch(settings->autoSold, settings->battleSort);
        }
    }
}

bool UIUtils::IsWallArmyWindowOpen() {
    return UIManager::Instance().FindWindow<WallArmyWindow>() != nullptr;
}

void UIUtils::CloseWallArmyWindow() { UIManager::Instance().FinishWindow<WallArmyWindow>(); }

// The editor of the garrison is the record; the switches, when the server gave them, the two texts:
// whether soldiers fill the garrison by themselves, and the order of its battles.
R47_JUMP("OpenWallArmyWindow", [](const JumpArgs& args) {
    // Stays null unless both texts came, and then the switches are not set at all. A text that
    // gives no number counts as 0.
    Ref<wire::WallSetInfo> settings;
    if (args.texts.Count() >= 2) {
        settings = New<wire::WallSetInfo>();
        settings->autoSold = args.Int(0).value_or(0);
        settings->battleSort = args.Int(1).value_or(0);
    }
    UIUtils::OpenWallArmyWindow(args.record.AsOr<Handle<WindowBase>>(), settings);
});
R47_COMPONENT(WallDefItem, Component,
              Fields(name, countDown, repairCost, durable, icon, durableValue, lockObj1, lockObj2,
                     repairObj1, repairObj2, repairObj3),
              Optional(id), Methods(OnClick_QuickRepair, OnClick_Repair));
R47_RECORD(WallRepairWindow::Cost, Fields(cost, yes, btn));
R47_COMPONENT(WallRepairWindow, WindowBase, Fields(costs),
              Methods(OnClick_Confirm, OnClick_BuyResource));

namespace {

constexpr int QuickRepair = 2;

void SetIfShown(const Handle<TagSwitchButton>& button, int value) {
    // With two buttons, 0 and 1 pass while -1 and 2 change nothing, so SetSwitch only gets an
    // index within btns.
    if (value >= 0 && value < button->btns.Count()) {
        button->SetSwitch(value);
    }
}

}  // namespace

WallManager& WallArmyWindow::Manager() { return r47::Manager<WallManager>(); }

void WallArmyWindow::InitSwitch(int autoValue, int priorityValue) {
    SetIfShown(autoSoldier, autoValue);
    SetIfShown(priority, priorityValue);
}

void WallArmyWindow::OnClick_AutoSoldier(int value) {
    // Each handler sends its own value and puts -1, which is no position of a switch, in the place
    // of the other setting.
    Manager().Send_WallSetting(value, -1);
    autoSoldier->OnClick_SelectBtn(value);
}

void WallArmyWindow::OnClick_Priority(int value) {
    Manager().Send_WallSetting(-1, value);
    priority->OnClick_SelectBtn(value);
}

// The handle is taken by value because the coroutine outlives the call that started it. An empty
// editor ends the wait at once.
Task<> WallArmyWindow::CloseWith(Handle<WindowBase> editor) {
    // The editor lies below this panel, so a closing editor only marks itself until the panel
    // has gone.
    while (editor && editor->IsOnStack() && editor->winStatus != WindowStatus::End) {
        co_await Wait::NextFrame();
    }
    // The panel may have been closed on its own during the wait; the check keeps it from being
    // finished twice.
    if (IsOnStack() && winStatus != WindowStatus::End) {
        FinishWindow();
    }
}

void WallDefItem::Start() { manager = FindManager<WallManager>(); }

void WallDefItem::OnDisable() { TimerExtension::TryKill(timer); }

void WallDefItem::SetTime(int seconds) {
    countTime = seconds;
    // With the old timer left alive after a second call, two timers would lower countTime and the
    // time would run too fast. The Tick below already takes one second off: from 3 it shows 3 and
    // leaves 2 for the timer's first tick.
    TimerExtension::TryKill(timer);
    // The time shows at once rather than after the first second.
    Tick();
    timer = Timer::Repeat(static_cast<float>(seconds), 1, {this, &WallDefItem::Tick});
}

void WallDefItem::Tick() {
    countDown->SetText(UIUtils::ToTimespanFormatStrInShort(countTime, false));
    if (countTime > 0) {
        --countTime;
    }
}

void WallDefItem::OnClick_QuickRepair() {
    // The question quotes the price from the repairCost label, so that label must be filled before
    // the button is used.
    UIUtils::MsgWindowAsk(Localized(Texts::AskQuickRepairWall, repairCost->Text()),
                          {this, [] { r47::Manager<WallManager>().Send_Repair(QuickRepair); }});
}

void WallRepairWindow::SetCost(const Cost& row, int index, int need) {
    // Index 3 reads item 15. The comparison below is strict: 500 held of 500 needed is enough and
    // hides the button, 499 shows it.
    const int held = UIUtils::GetItemNumByConfigId(index + FirstResource);
    row.cost->SetText(UIUtils::ResourceFormatByInt(held) + "/" +
                      UIUtils::ResourceFormatByInt(need));
    row.yes->SetSprite(AC_UI::GetAsset<Sprite>(held < need ? AC_UI::Items::TY097_Cha01
                                                           : AC_UI::Items::TY096_GouXuan02));
    row.yes->SetNativeSize();
    row.btn->SetActive(held < need);
}

void WallRepairWindow::OnClick_Confirm() {
    if (callback) {
        callback();
    }
    FinishWindow();
}

}  // namespace r47
