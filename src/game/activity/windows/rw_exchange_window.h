// The goods of one element of the weekly event's five-element exchange, each for star stones: a
// first exchange unlocks the next element and closes the window, a later one marks the good taken.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/activities.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class ListRow;
class RecyclingList;

class RWExchangeItem : public Component {
public:
    Handle<Label> text_name;
    Handle<Label> text_num;
    Handle<Image> img_icon;
    Handle<Node> obj_slodout;
    Handle<Image> img_costicon;
    Handle<Label> text_costnum;
    Handle<ButtonEffect> btneff;
    Ref<wire::RewardFivePanel> data;
    // No good of the element had been taken when the cell was filled.
    bool nextUnlock = false;
    // The good: item id and count.
    IntPair fivereward;

    void SetItemData(const Ref<wire::RewardFivePanel>& entry, bool nextunlock);
    Task<> OnItemClick();
};

class RWExchangeWindow : public WindowBase {
public:
    struct UI {
        Handle<Label> text_current;
        Handle<Image> img_icon;
        Handle<Label> text_num;
        Handle<RecyclingList> listView;
    };

    UI ui;
    // The element's own entries, which an exchange marks.
    List<Ref<wire::RewardFivePanel>> currentList;
    bool isInit = false;

    void ShowUI(const List<Ref<wire::RewardFivePanel>>& list);
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);

protected:
    void DoEnable() override;

private:
    void OnResEvent();
};

}  // namespace r47
