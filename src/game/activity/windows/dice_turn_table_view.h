// The dice event's turntable: a wheel of prizes that the server fills and refreshes. One spin or
// ten, at double cost for double prizes if the lord asks; the wheel turns to each prize won in
// turn, easing out, and names it as it stops.
#pragma once

#include "engine/animation/curve.h"
#include "game/activity/windows/dice_view.h"

namespace r47 {

class Toggle;

// One prize of the wheel.
class Item_DiceTurnTableView : public Component {
public:
    Handle<Image> img_icon;
    Handle<Label> text_num;
    Ref<wire::DiceTurnTablePanelData> data;

    void SetData(const Ref<wire::DiceTurnTablePanelData>& entry, bool doubled);
    // Stands the icon upright again.
    void UpdateRotation();
    void OnItemClick();
};

class DiceTurnTableRound : public Component {
public:
    Handle<Node> rotaParent;
    Handle<Node> img_select;
    List<Handle<Item_DiceTurnTableView>> itemlist;
    Curve curve;
    float offsetRota = 0;
    // The wheel's angle that points at each prize.
    List<float> rotalist;
    int currentIn = 0;
    bool isRuning = false;
    float roundTime = 4;

    void ShowItems(const List<Ref<wire::DiceTurnTablePanelData>>& entries, bool doubled);
    void SelectItem(int index);
    // Refuses while it turns, and turns to nothing for an empty list.
    void PlayRotation(const List<int>& targets, Action<int> onStop);
    Task<> Play_Run(List<int> targets, Action<int> onStop);

protected:
    void Awake() override;
};

class DiceTurnTableView : public Component, public IDiceGameView {
public:
    Handle<Label> text_score;
    Handle<Label> text_one;
    Handle<Label> text_ten;
    Handle<DiceTurnTableRound> round;
    Handle<Toggle> toggle_double;
    bool doubleAward = false;

    // False while the wheel turns; a spin that waits for its answer keeps no window open.
    bool canclose() const override { return !(round && round->isRuning); }
    void Init() override;
    void OnTurnTablePanel() { Init(); }
    void OnToggleChange(bool selected);
    Task<> OnClick_One() { return Draw(false); }
    Task<> OnClick_Ten() { return Draw(true); }
    Task<> OnClick_Refresh();
    void OnClick_Shop();
    // The prizes' places on the wheel, in the order won; one that the wheel lacks is left out.
    List<int> RewardIn(const wire::SC_DiceTurnTable& reply) const;
    void OnRotaCall(int segment);

protected:
    void OnEnable() override;

private:
    void ShowLabels();
    Task<> Draw(bool ten);

    bool spinning_ = false;
};

}  // namespace r47
