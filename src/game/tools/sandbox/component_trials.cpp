/*
 * Holds separate trials that do not call each other. In the binding, the field's change event sets
 * value1 of the model, and value1's own event sets the label; the other trials evaluate a label's
 * text as a formula and call the item manager after a delay.
 */
#include "game/tools/sandbox/component_trials.h"

#include "app/base_manager.h"
#include "core/formula/void_lisp.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/input_field.h"
#include "game/common/items/item_manager.h"

namespace r47 {

R47_COMPONENT(ItemView, Component, Fields(input, text));
R47_COMPONENT(LispRuner, Component, Fields(CodeText), Methods(OnRun));
R47_COMPONENT(ItemTestStart, Component);

// The binding.

ItemViewModel::ItemViewModel(const Handle<ItemView>& itemView) : view(itemView) { vmInit(); }

// Runs inside the constructor, before the view subscribes, so neither text reaches the label.
void ItemViewModel::vmInit() {
    ctx.value1.SetValue("222");
    ctx.value1.SetValue("333");
}

void ItemView::Start() {
    const auto model = New<ItemViewModel>(this);
    input->onValueChanged.Add(
        Unowned([model](std::string typed) { model->ctx.value1.SetValue(std::move(typed)); }));
    // The model's own text holds only the view: holding the model too would keep it for ever.
    model->ctx.value1.OnValueChanged.Add(
        Unowned([view = model->view](std::string, std::string value) {
            // The view may be gone by the time the value changes.
            if (view) {
                view->text->SetText(value);
            }
        }));
    // Set after the subscription, so these go the whole way to the label; the input field itself
    // is not written.
    model->ctx.value1.SetValue("test1");
    model->ctx.value1.SetValue("test2");
    Log::Info("vlue get");
}

// The formula runner.

void LispRuner::OnRun() {
    const auto lisp = New<VoidLisp>();
    lisp->Eval(CodeText->Text());
}

// The delayed calls.

void ItemTestStart::Start() {
    static const Action<> first = [] {
        // Looked up when the delay ends, not when it starts, as the manager may come or go
        // meanwhile.
        if (FindManager<ItemManager>()) {
            ItemManager::testOneArg("9", {});
        }
    };
    static const Action<> second = [] {
        if (FindManager<ItemManager>()) {
            ItemManager::testOneArg("13", {});
        }
    };
    SetTimeOut(3, first);
    // SetTimeOut does not await its task, so both delays run side by side.
    SetTimeOut(3, second);
}

void ItemTestStart::SetTimeOut(float second, Action<> action) {
    setTimeOutConti(second, std::move(action));
}

Task<> ItemTestStart::setTimeOutConti(float second, Action<> action) {
    co_await Wait::Seconds(second, this);
    action();
}

}  // namespace r47
