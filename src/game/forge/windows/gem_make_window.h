// Composes gems of the bag into higher ones: so many of a lower gem make one of the gem that the
// compose table names for it.
#pragma once

#include "config/table_lists.h"
#include "game/common/items/item_base.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class ItemShowView;
class Label;

class GemMakeWindow : public WindowBase, public INumInputSliderAction {
public:
    Handle<ItemShowView> lowGem;
    Handle<ItemShowView> hightGem;
    Handle<NumInputSlider> slider;
    Handle<Label> rateText;
    Handle<Label> desText;

    // The uuid of the stack of lower gems.
    void Show(std::int64_t id);
    void OnDataChanged(int newNum) override;
    Task<> OnConfirm();
    void OnClose() { FinishWindow(); }

private:
    Ref<ItemBase> _lowGemData;
    Ref<GemMakeDefine> _def;
};

}  // namespace r47
