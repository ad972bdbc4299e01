/*
 * Turns a stack of gems into higher ones in the amount set on a slider. Show looks up the stack
 * and its recipe and sets the slider's range, the slider reports each new amount to OnDataChanged
 * for the texts, and OnConfirm sends the amount to BlackSmithManager.
 */
#include "game/forge/windows/gem_make_window.h"

#include "config/tables/equipment.h"
#include "engine/canvas/label.h"
#include "game/common/faces/forge.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "game/forge/blacksmith_manager.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/equipment.h"
#include "texts/forge.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GemMakeWindow, WindowBase, Fields(lowGem, hightGem, slider, rateText),
              Optional(desText), Methods(OnConfirm, OnClose));

void UIUtils::OpenGemMakeWindow(std::int64_t gemId) {
    if (const auto window = UIManager::Instance().OpenWindow<GemMakeWindow>(PopUp)) {
        window->Show(gemId);
    }
}

// The bag's id of the gem to make from.
R47_JUMP("OpenGemMakeWindow", [](const JumpArgs& args) {
    // The argument is missing or not a number: the jump is logged and opens nothing.
    if (!args.Long(0)) {
        Log::Warning("The gems' making names no gem: \"{0}\"", args.Text(0));
        return;
    }
    UIUtils::OpenGemMakeWindow(*args.Long(0));
});

void GemMakeWindow::Show(std::int64_t id) {
    ItemManager& items = Manager<ItemManager>();
    _lowGemData = items.GetItemBaseByID(id);
    if (!_lowGemData) {
        UIUtils::SimpleTips(Texts::GemMakeNone);
        return;
    }
    _def = items.HighGemIdByLowGemId(static_cast<int>(_lowGemData->ModelID()));
    if (!_def) {
        UIUtils::SimpleTips(Texts::GemMakeNone);
        FinishWindow();
        return;
    }
    lowGem->SetConfigId(_def->lowId, _def->num, true);
    hightGem->SetConfigId(_def->highId, _def->num, true);
    rateText->SetText(Format("{0}%", _def->probability));
    // Whole batches only: 17 gems at 5 each allow 3. A recipe count of 0 or less gives 0 instead
    // of a division by zero.
    const int most = _def->num > 0 ? _lowGemData->ItemNumer() / _def->num : 0;
    slider->Set(0, most, this, most, 1);
    // Fills the texts for the starting amount.
    OnDataChanged(most);
}

void GemMakeWindow::OnDataChanged(int newNum) {
    if (!_def || !_lowGemData) {
        return;
    }
    if (lowGem->vNum) {
        // Shows need against stock: an amount of 3 at 5 each, from 17 gems, gives 15/17.
        lowGem->vNum->SetText(UIUtils::ResourceFormatByInt(newNum * _def->num) + "/" +
                              UIUtils::ResourceFormatByInt(_lowGemData->ItemNumer()));
    }
    if (hightGem->vNum) {
        hightGem->vNum->SetText(UIUtils::ResourceFormatByInt(newNum));
    }
}

Task<> GemMakeWindow::OnConfirm() {
    const int n = slider->Num.Value();
    // The slider reaches down to 0, so an amount of nothing has to be turned away here.
    if (n < 1 || !_lowGemData) {
        UIUtils::SimpleTips(Texts::GemMakeNoneChosen);
        co_return;
    }
    // The window is passed to the call and so must not close before it has ended.
    co_await Manager<BlackSmithManager>().MakeGems(_lowGemData->id, n, this);
    FinishWindow();
}

}  // namespace r47
