// An event of the fast horse race on the lord's road through his city: a hero speaks and offers two
// ways, each with its gold price and the distance that it gains. The choice goes to the server,
// which decides what comes of it; the window closes at once.
#pragma once

#include "config/tables/seasonal.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ItemShowView;
class Image;
class Label;

class FastHorseEventWindow : public WindowBase {
public:
    // The two ways, as the server numbers them.
    static constexpr int Left = 0;
    static constexpr int Right = 1;

    Handle<Label> leftGoldTxt;
    // The coins beside the prices.
    Handle<Image> leftGoldIcon;
    Handle<Image> rightGoldIcon;
    Handle<Label> righGoldtTxt;
    Handle<Label> leftLongTxt;
    Handle<Label> righLongtTxt;
    Handle<ItemShowView> heroHead;
    Handle<Label> heroWordTxt;
    Ref<FastHorseEventDefine> def;

    // Opens on the event of that row; an id that the table lacks opens nothing.
    static void OpenWindow(int eventId);
    void Open(const Ref<FastHorseEventDefine>& event);
    static void ShowGoldToTxt(int goldNum, const Handle<Label>& txt);
    void OnleftClick() { SelectEvent(Left); }
    void OnRightClick() { SelectEvent(Right); }
    void SelectEvent(int type);
};

}  // namespace r47
