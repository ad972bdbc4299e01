// The hospital: the wounded by soldier type with how many of each to heal, what that costs in
// resources, time and gold, and the running healing with its speed-up.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "core/bindable_property.h"
#include "game/common/player/player_manager.h"
#include "net/wire/items.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class ButtonEffect;
class HospitalWindow;
class Image;
class Label;
class NumInputSlider;

// One row's choice: a soldier type, how many there are and how many to heal.
class HospitalSoldierData : public Object {
public:
    // All `max` are chosen at first; each later change of the choice calls RefreshRes on `window`.
    HospitalSoldierData(int id, int max, Handle<HospitalWindow> window);

    // Looked up anew at each call; null when the table has no row for `id`, which callers have to
    // check.
    Ref<SoldierDefine> SoldierDef() const;

    int id = 0;
    int max = 0;
    // Runs from 0 to `max`; a row at 0 is left out of the requests.
    BindableProperty<int> curNum;
    // Pairs of an item id and how much of it one soldier takes to heal.
    List<IntPair> cureConsume;
};

class HospitalInjuredListViewItem : public Component, public INumInputSliderAction {
public:
    Handle<NumInputSlider> NumInputSlider;
    Handle<Label> viewSoldierName;
    Handle<Label> viewSoldierLev;
    Handle<Label> viewPower;
    Handle<Image> viewSoldierAvatar;

    void Show(const Ref<HospitalSoldierData>& data);
    void OnDataChanged(int n) override;

private:
    // Null until the first Show. The row follows changes of this data alone, though handlers on
    // earlier data may remain.
    Ref<HospitalSoldierData> data_;
};

class HospitalResItem : public Component {
public:
    Handle<Node> EnoughObj;
    Handle<Node> NotEnoughButton;
    Handle<Image> ResIcon;
    Handle<Label> ResNameText;
    Handle<Label> ResNumText;

    void Init(wire::ItemResType type);
    void UpdataData();
    void SetNeedRes(double amount);
    // Changes the number only; the labels and IsEnough stay until UpdataData runs.
    void Clear() { _aimNum = 0; }
    void OnNotEnough();

    wire::ItemResType resType{};
    double _aimNum = 0;
    int _resHave = 0;
    // Holds as of the last UpdataData, for the need and stock read then.
    bool IsEnough = true;
};

class HospitalWindow : public WindowBase {
public:
    Handle<HospitalInjuredListViewItem> soldierMod;
    Handle<HospitalResItem> resMod;
    Handle<Node> inHealingMask;
    Handle<Node> notNeedResObj;
    Handle<Node> emptyObj;
    Handle<Node> CureQuikBtn;
    Handle<Label> cureNeedTimeTxt;
    Handle<Label> cureNeedGoldTxt;
    Handle<Label> SpeedUpBtnTimeTxt;
    Handle<Label> SelectAllTxt;
    Handle<Label> SoldierNumTxt;
    Handle<Label> NeedTime2;
    List<Handle<Node>> toCureObjs;
    List<Handle<Node>> inCureObjs;
    List<Handle<ButtonEffect>> toCureBtns;

    // The seconds of a healing after the lord's and the hospital's bonuses.
    static int HealSeconds(float baseSeconds);

    void Refresh();
    void RefreshRes();
    void OnHospitalChange() { Refresh(); }
    // The argument is not used: the resource rows that are needed read their own stock again.
    void OnResChange(const PlayerManager::Resources&) { RefreshRes(); }
    void OnSelectAll();
    void OnCureBtnClick();
    void OnQuikCureBtnClick();
    void GiveUpSelectedSoldier();
    void InHealSoldierSpeedUp();

    BindableProperty<int> InHealingTimeCountDown;
    List<Ref<HospitalSoldierData>> leftList;
    List<Handle<HospitalResItem>> leftResItems;
    // Amount needed by item id. InitResView sets the keys, one for each resource item.
    Dict<int, std::int64_t> resNeedDic;
    int goldNeed = 0;
    bool isResEnough = true;

protected:
    void OnStart() override;
    void DoEnable() override;

private:
    void Update() override;
    void InitResView();
    void ShowLeftSoldiers(const List<Ref<HospitalSoldierData>>& list);
    Task<> HealSelectedSoldier(bool isTreatNow);
    Task<> GiveUp();

    // Both pools are made on first use, from the template row and its parent.
    std::optional<GamePool<HospitalInjuredListViewItem>> soldierPool_;
    std::optional<GamePool<HospitalResItem>> resPool_;
    // The rows now taken from the pool; they have to be handed back before the next fill.
    List<Handle<HospitalInjuredListViewItem>> rows_;
    // False only while OnSelectAll is changing the rows.
    bool _shouldRefres = true;
    // True at first, as new rows start with everyone chosen, so the first press clears them.
    bool _isSelecAll = true;
    bool started_ = false;
};

}  // namespace r47
