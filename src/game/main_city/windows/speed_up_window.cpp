/*
 * Any timed work can be shortened here, because the window knows it only through the logic that it
 * is handed. The jump picks the window by whether the logic has a destination, and Show then
 * builds one option for each usable entry in the item list of the building function. A row uses
 * one item, uses a chosen number, or buys one and uses it; after that it counts the stack again
 * and redraws itself. Meanwhile the window reads the remaining time from the logic at each update,
 * offers the free finish when a buff covers it, and closes when less than a second is left.
 */
#include "game/main_city/windows/speed_up_window.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/city.h"
#include "net/wire/items.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(SpeedUpOption, BaseListViewItem,
              Fields(itemShowView, num, speedUpGold, buyPropGold, go_GoldContent, go_buyContent,
                     go_continuousUse, go_Use),
              Optional(propName, desc), Methods(SpeedUp, ChooseCount, BuyItem));
R47_COMPONENT(SpeedUpWindow, WindowBase,
              Fields(time, unitName, unitNum, speedUpCostNum, slider, uGUIListView),
              Optional(BtnSelect), Methods(Cancel, FreeLevelUp));
R47_COMPONENT(ArmySpeedUpWindow, SpeedUpWindow, Fields(targetName, targetPos),
              Methods(OnClick_OpenDescription, OnClick_CloseWindow));

namespace {

constexpr int GoldId = 10;
// These go to BtnSelect->Show: the first when the window opens, the second once the free time
// covers what is left.
constexpr int ButtonsAtOpen = 1;
constexpr int ButtonsWithFree = 2;

int PlayerGold() { return PlayerResourceNum(wire::ItemResType::Gold); }

// With no BuffManager the bonus is 0, which means no free time.
float BuffValue(int type) {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    return buffs ? buffs->GetValueByType(type) : 0;
}

Color PriceColor(int price) { return price < PlayerGold() ? ColorUtils::WHITE : ColorUtils::RED; }

}  // namespace

// The work to speed up is the record.
R47_JUMP("OpenSpeedUpWindow", [](const JumpArgs& args) {
    const Ref<ISpeedUpMenuLogic> logic = args.record.AsOr<Ref<ISpeedUpMenuLogic>>();
    if (!logic) {
        Log::Warning("The speed-up window was asked for with no work to speed up");
        return;
    }
    const Handle<SpeedUpWindow> window =
        logic->Destination() ? UIManager::Instance().OpenWindow<ArmySpeedUpWindow>(PopUp)
                             : UIManager::Instance().OpenWindow<SpeedUpWindow>(PopUp);
    if (window) {
        // Show is virtual, so this handle to the base class still fills in the target when the
        // army window was opened.
        window->Show(logic);
    }
});

// A row.

void SpeedUpOption::Option::Init() {
    const Handle<ItemManager> items = FindManager<ItemManager>();
    const Ref<ItemBase> stack = items && define ? items->GetItemBaseByModelID(define->id) : nullptr;
    num = stack ? stack->ItemNumer() : 0;
}

void SpeedUpOption::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    node()->SetActive(true);
    option = data.As<Ref<Option>>();
    Refresh();
}

// Refresh relies on a blank start and only switches parts on. Without this, a row whose last item
// was just used would show the use button next to the buy button.
void SpeedUpOption::Reset() {
    go_GoldContent->SetActive(false);
    go_buyContent->SetActive(false);
    go_continuousUse->SetActive(false);
    go_Use->SetActive(false);
}

void SpeedUpOption::Refresh() {
    Reset();
    if (!option || !option->define) {
        return;
    }
    const int id = option->define->id;
    itemShowView->SetConfigId(id, option->num, true);
    node()->name = Format("SpeedUpOption{0}", id);
    num->SetText(ToString(option->num));
    if (propName) {
        propName->SetText(LanguageManager::ToLanguage(option->define->nameId));
    }
    // One of three faces shows: gold by its id, an item in stock, or an item to buy. With the
    // multiple flag, a stock of 3 shows both use buttons, a stock of 1 only the single one, and a
    // stock of 0 the price.
    if (id == GoldId) {
        go_GoldContent->SetActive(true);
        speedUpGold->SetText(ToString(option->price));
        speedUpGold->SetColor(PriceColor(option->price));
    } else if (option->num > 0) {
        go_continuousUse->SetActive(option->multiple && option->num > 1);
        go_Use->SetActive(true);
    } else {
        go_buyContent->SetActive(true);
        buyPropGold->SetText(ToString(option->price));
        buyPropGold->SetColor(PriceColor(option->price));
    }
}

// The function's table row names the buff that grants the free time. An unknown function gives 0.
// The option must be set, as this reads through it.
float SpeedUpOption::GetFreeSpeedUpTime() const {
    const Ref<BuildingFunctionDefine> row =
        TabtoyLoaderExtension::ToBuildingFunctionDefine.Find(option->speedUpMenu->FuncitonID());
    return row ? BuffValue(row->freeTimeBuffId) : 0;
}

bool SpeedUpOption::CheckFreeTime() const {
    if (option->sec == 0) {
        return true;
    }
    // With 300 seconds of free time, 300 seconds left gives 0 and the item is refused, while 301
    // left gives 1 and it may be used.
    if (static_cast<float>(option->speedUpMenu->RemainingTime()) - GetFreeSpeedUpTime() <= 0) {
        UIUtils::SimpleTips(Texts::AlreadyFree);
        return false;
    }
    return true;
}

void SpeedUpOption::SpeedUp() {
    // The order matters: CheckFreeTime reads through the option and must not run without one.
    if (option && CheckFreeTime()) {
        UseOne();
    }
}

Task<> SpeedUpOption::UseOne() {
    // The option is held in a local because SetData may give this row another one during the wait.
    // The recount then still reaches the item that was used, and Refresh draws whatever the row
    // holds by then.
    const Ref<Option> used = option;
    co_await used->speedUpMenu->SpeedUp(used->define->id, 1);
    used->Init();
    Refresh();
}

void SpeedUpOption::ChooseCount() {
    if (!option) {
        return;
    }
    int needed = 0;
    if (option->sec != 0) {
        if (!CheckFreeTime()) {
            return;
        }
        // The count is what brings the work down to its free time. With 1000 seconds left, 100
        // free and 300 per item, 900 / 300 gives 3; one second more and it rounds up to 4. The
        // casts keep the fraction that an integer division would drop.
        needed = static_cast<int>(std::ceil(
            (static_cast<float>(option->speedUpMenu->RemainingTime()) - GetFreeSpeedUpTime()) /
            static_cast<float>(option->sec)));
    }
    // The dialog gets no more than the player holds: with 2 in stock and 4 needed it gets 2.
    const int held = UIUtils::GetItemNumByConfigId(option->define->id);
    UIUtils::OpenItemUseDialogByConfigID(option->define->id, std::min(held, needed),
                                         {this, [this](int count) { UseCallBack(count); }});
}

Task<> SpeedUpOption::UseCallBack(int count) {
    const Ref<Option> used = option;
    co_await used->speedUpMenu->SpeedUp(used->define->id, count);
    used->Init();
    Refresh();
}

void SpeedUpOption::BuyItem() {
    if (!option || !CheckFreeTime()) {
        return;
    }
    // The gold is checked before the question, so a player who is short gets the tip and no
    // dialog.
    if (PlayerGold() < option->price) {
        UIUtils::SimpleTips(Texts::SpeedUpNoGold);
        return;
    }
    // The row of the gold item only lends its name to the question.
    const Ref<ItemDefine> gold = TabtoyLoaderExtension::ToItemDefine.Find(GoldId);
    UIUtils::MsgWindowAsk(Localized(Texts::AskBuySpeedUp, option->price,
                                    gold ? LanguageManager::ToLanguage(gold->nameId) : ""),
                          {this, [this] { BuyItemAsk(); }});
}

Task<> SpeedUpOption::BuyItemAsk() {
    const Ref<Option> bought = option;
    // A failed purchase ends here, so no item is used that was not bought.
    if (!co_await ItemManager::FastBuy(bought->define->id, 1, this)) {
        co_return;
    }
    co_await bought->speedUpMenu->SpeedUp(bought->define->id, 1);
    bought->Init();
    Refresh();
}

// The window.

int SpeedUpWindow::GetItemSpeedUpSec(const Ref<ItemDefine>& define) {
    if (!define) {
        return 0;
    }
    // The seconds are the second field of the item's data: "3,600" gives 600. A single field or
    // one that is no number gives 0.
    const List<std::string> parts = Split(define->data, ',');
    return parts.Count() < 2 ? 0 : TryParseInt(parts[1]).value_or(0);
}

List<Ref<SpeedUpOption::Option>> SpeedUpWindow::SetSpeedOption() const {
    List<Ref<SpeedUpOption::Option>> options;
    if (!currBuildingFunctionDefine) {
        return options;
    }
    const Handle<ItemManager> items = FindManager<ItemManager>();
    // The list has the form "id:flag,id:flag". From "21:1,22" come an option for 21 that allows
    // several at once and one for 22 that does not. The rows keep the order of the table.
    for (const std::string& entry : Split(currBuildingFunctionDefine->speeditem, ',')) {
        const List<std::string> parts = Split(entry, ':');
        const std::optional<int> id = parts.IsEmpty() ? std::nullopt : TryParseInt(parts[0]);
        const Ref<ItemDefine> define = id && items ? items->GetItemDefineByID(*id) : nullptr;
        if (!define) {
            // An item that the table does not know has no price to show.
            continue;
        }
        auto option = New<SpeedUpOption::Option>();
        option->speedUpMenu = speedUpMenu;
        option->define = define;
        option->multiple = parts.Count() > 1 && parts[1] == "1";
        const Ref<ItemBase> stack = items->GetItemBaseByModelID(define->id);
        option->num = stack ? stack->ItemNumer() : 0;
        option->sec = stack && option->multiple ? GetItemSpeedUpSec(define) : 0;
        // A fractional price is rounded up, so 2.5 becomes 3.
        option->price = static_cast<int>(std::ceil(define->gold));
        options.Add(option);
    }
    return options;
}

// The logic must not be null, which the jump checks. The order counts: the options take
// speedUpMenu and the function's row, and the bar divides by sum, so these are set before the list
// and the time.
void SpeedUpWindow::Show(const Ref<ISpeedUpMenuLogic>& logic) {
    speedUpMenu = logic;
    // A window that is shown again for other work may offer the free finish anew.
    freeShown_ = false;
    if (BtnSelect) {
        BtnSelect->Show(ButtonsAtOpen);
    }
    sum = logic->TotalTime();
    unitName->SetText(logic->ProductName());
    unitNum->SetText(logic->ProductNum());
    const int functionId = logic->FuncitonID();
    currBuildingFunctionDefine = TabtoyLoaderExtension::ToBuildingFunctionDefine.Find(functionId);
    // These two flags decide which free check can act. A function has one id, so at most one of
    // them is true and both checks can share freeShown_.
    isBuildingLevelUp = functionId == 2;
    isScienceLevelUp = functionId == 5;
    uGUIListView->UpdateList(SetSpeedOption());
    ShowRemainingTime(logic->RemainingTime());
}

void SpeedUpWindow::ShowRemainingTime(int currentTime) {
    // The bar fills as time runs out: with a total of 200 and 50 left it stands at 0.75. A total
    // of 0 gives a full bar and avoids the division.
    slider->SetValue(sum > 0 ? 1 - static_cast<float>(currentTime) / sum : 1);
    speedUpCostNum->SetText(
        ToString(UIUtils::GetValueByTimeToResOrMoney(static_cast<float>(currentTime), GoldId)));
    // Work that is overdue reports a time below zero, which is shown as 0.
    time->SetText(UIUtils::ToTimespanFormatStrInShort(std::max(currentTime, 0)));
}

// Within the lord's free time the free-finish button shows, once.
void SpeedUpWindow::BuildFreeLvUp(int currentTime) {
    // The button appears as soon as the buff equals the time left. The flag keeps Show from being
    // called again at each later update.
    if (isBuildingLevelUp && BtnSelect && !freeShown_ &&
        BuffValue(AdditiveTypeDefine::BuildFreeTime) >= static_cast<float>(currentTime)) {
        freeShown_ = true;
        BtnSelect->Show(ButtonsWithFree);
    }
}

void SpeedUpWindow::ScienceFreeLvUp(int currentTime) {
    if (isScienceLevelUp && BtnSelect && !freeShown_ &&
        BuffValue(AdditiveTypeDefine::KejiFreeTime) >= static_cast<float>(currentTime)) {
        freeShown_ = true;
        BtnSelect->Show(ButtonsWithFree);
    }
}

void SpeedUpWindow::Update() {
    if (!speedUpMenu) {
        return;
    }
    const int currentTime = speedUpMenu->RemainingTime();
    ShowRemainingTime(currentTime);
    BuildFreeLvUp(currentTime);
    ScienceFreeLvUp(currentTime);
    if (currentTime < 1) {
        // The field is cleared before the callback, so a further update returns at the top and the
        // callback runs once for this work. The local reference keeps the logic alive until it has
        // returned.
        const Ref<ISpeedUpMenuLogic> ended = speedUpMenu;
        speedUpMenu = nullptr;
        ended->TimeOverCallBack();
        FinishWindow();
    }
}

void SpeedUpWindow::Cancel() {
    if (!speedUpMenu) {
        return;
    }
    // For work that cannot be cancelled, the button simply closes the window.
    if (!speedUpMenu->CanCancel()) {
        FinishWindow();
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::AskCancelWork), {this, [this] { CancelCallBack(); }});
}

Task<> SpeedUpWindow::CancelCallBack() {
    // The field is read again after the answer, since the work may have ended while the question
    // was open. It is null then, and nothing is cancelled.
    if (const Ref<ISpeedUpMenuLogic> logic = speedUpMenu) {
        co_await logic->Cancel();
    }
}

void SpeedUpWindow::FreeLevelUp() {
    if (speedUpMenu) {
        speedUpMenu->FreeSpeedUp();
    }
}

void ArmySpeedUpWindow::Show(const Ref<ISpeedUpMenuLogic>& logic) {
    SpeedUpWindow::Show(logic);
    // The jump opens this window only for a logic with a destination. For another caller the
    // default leaves an empty one instead of failing.
    const SpeedUpDestination destination = logic->Destination().value_or(SpeedUpDestination{});
    targetName->SetText(destination.name);
    targetPos->SetText(destination.position);
    help_ = destination.help;
}

void ArmySpeedUpWindow::OnClick_OpenDescription() { UIUtils::SimpleTips(help_); }

}  // namespace r47
