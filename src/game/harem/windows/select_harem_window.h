// The houses of the harem, the open and empty ones first, from which the lord picks the house of a
// beauty to be conferred a title.
#pragma once

#include "config/tables/harem.h"
#include "net/wire/harem.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class Image;
class Label;
class SelectHaremWindow;

class SelectHaremItem : public UIGridItemBase {
public:
    Handle<Label> haremName;
    Handle<Image> Icon;
    Handle<Node> haveCeFengObj;
    Handle<Label> beautyNameTxt;
    Handle<Node> lockedObj;
    Handle<Button> ceFengBtn;
    Handle<SelectHaremWindow> win;

    // `data` is the house's pair of the list; null for a locked house.
    void Show(const Ref<HaremHouseDefine>& define, const Ref<wire::HaremKV>& data, int toCeFengId);
    void OnCeFengClick();

private:
    Task<> CeFengTask();

    Ref<HaremHouseDefine> _define;
    int _toCeFengId = 0;
};

class SelectHaremWindow : public WindowBase {
public:
    Handle<UIGridCount> itemMod;
    int _beautyId = 0;

    static Task<> Show(int bueatyId);
    void Show(const Ref<wire::SC_HaremHouse>& house, int beautyId);
    void OnClose() { FinishWindow(); }
};

}  // namespace r47
