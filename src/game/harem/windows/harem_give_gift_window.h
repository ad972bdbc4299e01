// A side panel of the items given for some attributes of one of the lord's beauties: her own gifts
// first, then those of everyone, the ones held before the others. The pick goes to the caller; the
// panel stays open and follows the bag.
#pragma once

#include "config/tables/harem.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class ItemShowView;
class Label;
class HaremGiveGiftWindow;

class HaremGiveGiftItem : public UIGridItemBase {
public:
    int itemId = 0;
    Handle<HaremGiveGiftWindow> window;
    Handle<Node> selectedObj;
    Handle<ItemShowView> itemShow;
    Handle<Label> itemName;

    void Show(int item, const Handle<HaremGiveGiftWindow>& owner);
    void OnSelected();
};

class HaremGiveGiftWindow : public WindowBase {
public:
    Handle<Node> mainTransfor;
    Handle<Node> leftPos;
    Handle<Node> rightPos;
    Handle<Node> leftAimStartPos;
    Handle<Node> rightAimStartPos;
    Handle<Node> emptyObj;
    Handle<Node> notEmptyObj;
    Handle<UIGridCount> itemGrid;

    int selectedItemId = -1;
    int beautyId = 0;
    List<int> addProptyId;
    Action<int> onConfirm;
    float aniTime = 0.3F;

    // The main window's gifts, for friendliness and mood, each sent as a gift to her.
    static void ShowGiftWindow(int beautyId, Action<> before, Action<> after);
    static void ShowWindow(int beautyId, List<int> addProptyId, Action<int> onConfirm, bool isLeft);
    static void GiveGift(int beautyId, int itemId);
    // Her own items for the attribute, then everyone's.
    static List<int> GetBeautysGiftItemByPropId(const Ref<HaremBeautyDefine>& beauty, int propId);

    Task<> Show(int beautyId, List<int> addProptyId, Action<int> onConfirm, bool isLeft);
    void Refresh();
    void OnSelected(int itemId);
    void OnClick();
    void OnClose() { FinishWindow(); }

    // The items of each attribute that any beauty takes, by the attribute; made from the item
    // table, and anew once the tables are baked again.
    static const Dict<int, List<int>>& ProperIdMapItemId();

protected:
    void DoEnable() override;
};

}  // namespace r47
