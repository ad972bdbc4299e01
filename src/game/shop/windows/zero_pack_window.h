// The zero-price packs, one a tab by price: the goods that come at once, the two gold rewards
// that come later with their count-downs, and the purchase.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/shop/zero_pack_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class Timer;
class Toggle;
class UIGridCount;

// A reward slot's claim, shared by the two kinds of cell.
class ZeroPackItemBase : public Component {
public:
    Handle<Label> text_State;
    Handle<Node> btn_Award;
    Ref<wire::ZeroPackRewardData> currentData;
    int currentId = 0;

    void OnAward();

protected:
    void ShowState(const std::string& waiting);
    virtual void OnClaimed() = 0;

private:
    Task<> Claim();
};

// The goods of the first slot, given as soon as the pack is bought.
class ZeroPackItemNow : public ZeroPackItemBase {
public:
    Handle<UIGridCount> itemParent;
    List<IntPair> rewardlist;

    void SetData(int id, const IntPair& pair, Ref<wire::ZeroPackRewardData> slot);

protected:
    void OnClaimed() override;
};

// A gold reward that becomes claimable later, counting down to it.
class ZeroPackItemAfter : public ZeroPackItemBase {
public:
    Handle<Label> text_Title;
    Handle<Label> text_Shouyi;

    void SetData(int id, const IntPair& pair, Ref<wire::ZeroPackRewardData> slot, bool isbuy);
    std::string GetTimestr() const;
    // The share of the price that the slot gives back: 30 % for the second, 70 % for the third.
    static int GoldOf(int buyGold, int pos);

protected:
    void OnClaimed() override;
    void OnDisable() override;

private:
    Handle<Timer> timer;
};

class ZeroPackWindow : public WindowBase {
public:
    struct TransformData {
        List<Handle<Toggle>> toggles;
        List<Handle<Label>> text_Toggles;
        Handle<ZeroPackItemNow> item0;
        Handle<ZeroPackItemAfter> item1;
        Handle<ZeroPackItemAfter> item2;
        Handle<Node> btn_Buy;
        Handle<Node> game_Buy;
    };
    TransformData tData;
    Ref<wire::ZeroPackData> currentData;

    void ShowUI();
    void OnDataReceive(bool setToggle);
    void OnToggleValueChange(int tab);
    void ShowData();
    void OnButtonBuy();

protected:
    void OnAwake() override;
    void DoEnable() override;

private:
    void ShowTabChosen(int tab, bool on);
    Task<> Open();
    Task<> Buy();
};

}  // namespace r47
