// The city wall: its durability with repair, its attack and defence against the highest level,
// and its support meter with the purchase of support points.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "net/wire/city.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class SliderPro;

class WallDefWindow : public WindowBase {
public:
    // Support points stop here.
    static constexpr int MaxFly = 100;

    Handle<Label> supportValue;
    Handle<Image> supportSlider;
    Handle<Node> supportEffect;
    Handle<Label> fastBtnCountdown;
    Handle<ButtonEffect> fastBtnEffect;
    Handle<Node> fastBtnCountdownObj;
    Handle<SliderPro> HpShilder;
    Handle<SliderPro> attck;
    Handle<SliderPro> defense;
    Handle<Label> hpCount;
    Handle<Label> helpContent;
    Handle<Label> helpContent1;
    Handle<Label> flyAddCostNum;
    Handle<Label> flyAddNum;

    // The meter's fill and its needle's turn, in degrees, for a share of the capacity.
    static float MeterFill(float share) { return share * 0.88F + 0.06F; }
    static float NeedleAngle(float share) { return share * -312.6F; }

    void Init(const Ref<wire::SC_WallDefenseInfo>& info);
    void UpdateDefValue(const Ref<wire::WallDefenseData>& d);
    void OnClick_Repair(int type);
    void OnAddClick();

    Ref<wire::SC_WallDefenseInfo> _data;
    Ref<wire::WallDefenseData> data;
    Ref<BuildingWallDefine> wallDefine;
    Ref<BuildingWallDefine> maxWallDefine;
    IntPair flyAddCost;

private:
    bool hearsRepairs_ = false;

    void InitHelp();
    void InitUI(float fly);
    Task<> Repair(int type);
    Task<> BuyFly();
};

}  // namespace r47
