// The frame of the city's skins. The skins themselves, which one is worn and how one is chosen
// come with the downloaded scripts, as "HotCitySkinWindow"; its rows are CitySkinBuffListItem
// cells, one bonus of a skin each.
#pragma once

#include "config/tables/common.h"
#include "ui/framework/window_base.h"
#include "ui/lists/easy_grid.h"

namespace r47 {

class Label;

class CitySkinWindow : public WindowBase {
public:
    // The holder of the widgets, of which the frame itself has none.
    struct UI {};

    UI ui;

    void Init() {}
    void Close() { FinishWindow(); }
    void OnClick_Close() { Close(); }
};

// One bonus of a skin: its description with its value, and the value alone.
class CitySkinBuffListItem : public EasyGridItem {
public:
    using EasyGridItem::SetData;

    Handle<Label> buffName;
    Handle<Label> buffValue;
    Ref<AdditiveDefine> define;

    // The data is an AdditiveDefine.
    void SetData(const Any& data) override;
    // A bonus whose value has no divisor is an error of the table, and reaches the caller.
    void UpdateUI();
};

}  // namespace r47
