// The lord's treasure window: his figure with the numbered slots, the treasures that fit the chosen
// slot in one of three orders and filtered by a kind of bonus, and the lines that float over the
// figure when a treasure is put on or taken off.
#pragma once

#include "engine/animation/curve.h"
#include "game/common/forge/treasure_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Image;
class Label;
class Toggle;

// A slot of the figure.
class TEquipSelect : public Component {
public:
    // The prefix does not give the type: img_select, img_lock and img_redpoint are Nodes that can
    // only be switched on or off, while img_iconback, img_icon and img_default are Images that can
    // take a sprite.
    Handle<Node> img_select;
    Handle<Node> obj_active;
    Handle<Image> img_iconback;
    Handle<Image> img_icon;
    Handle<Node> obj_lock;
    Handle<Image> img_default;
    Handle<Node> img_lock;
    Handle<Node> obj_tipbg;
    Handle<Label> text_tip;
    Handle<Node> img_redpoint;
    int UIPos = 1;
    // Holds a value only when the slot was given one, so test it before reading.
    std::optional<wire::PlayerTreasurePos> posData;

    void SetData(const std::optional<wire::PlayerTreasurePos>& pos);
    // Switches the mark alone. Which slot counts as chosen is kept apart from it, in
    // TreasureMain's selectEquip and SelectPos, so both sides have to be changed together.
    void SetSelect(bool show) { img_select->SetActive(show); }
    void SetState_Dress();
    void SetState_Open();
    void SetState_Lock();
    void OnGameClick();

protected:
    void Start() override;
};

// One treasure of the list.
class TreasureItem : public BaseListViewItem {
public:
    struct TreasureAdd {
        Handle<Node> obj_;
        Handle<Label> text_title;
        Handle<Label> text_value;
    };
    // Bundles the same three parts that SetItemData takes, so that a cell's whole input fits into
    // the single Any of SetData.
    struct Entry {
        Ref<TreasureClientData> data;
        int index = 0;
        List<int> buffTypeList;
    };

    Handle<Image> img_iconbg;
    Handle<Image> img_icon;
    Handle<Label> text_name;
    Handle<Label> text_lv;
    Handle<Label> text_state;
    Handle<Node> btn_xiexia;
    Handle<Node> btn_chuandai;
    Handle<Node> btn_jinjie;
    Handle<Node> btn_duanzao;
    List<TreasureAdd> addArray;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void SetItemData(const Ref<TreasureClientData>& shown, int at, const List<int>& buffTypeList);
    void AddItemEff(int grade);
    // As a Task it can end after the click has returned, and a list cell may be given other data
    // meanwhile. Values needed after a wait should be copied before it.
    Task<> OnClick_Xiexia();
    Task<> OnClick_Chuandai();
    void OnClick_Jinjie();
    void OnClick_Duanzao();

    Ref<TreasureClientData> data;
    int index = 0;

private:
    Handle<Node> quatity_eff;
};

class TM_SPItem : public Component {
public:
    Handle<Toggle> toggle;
    Handle<Label> text_label;
    int addid = 0;
    // Receives the id, the new state of the toggle and the item itself.
    // TM_ShaixuanPanel::OnItemChooseChange has matching parameters.
    Action<int, bool, Handle<TM_SPItem>> call;

    void SetItemData(int id, bool select, Action<int, bool, Handle<TM_SPItem>> onChange);
    void OnValueChange(bool select);

protected:
    void OnEnable() override;
};

// The filter: the kinds of bonus that treasures give, two to a row, of which one may be chosen.
class TM_ShaixuanPanel : public Component {
public:
    Handle<TM_SPItem> itemMod;
    List<int> currentList;
    List<int> templist;
    // Passes a list although one kind at most may be chosen, which fits TreasureMain::ShaixuanCall
    // and its buffTypeList.
    Action<List<int>> call;
    int mItemCountPerRow = 2;

    void InitPanel(const List<int>& list, Action<List<int>> onChange);
    void OnItemChooseChange(int id, bool select, const Handle<TM_SPItem>& item);
    void OnClick_Close();

private:
    // Holds no pool until one is put in, and reading an empty optional is undefined behaviour, so
    // the pool must be made before items are taken from it.
    std::optional<GamePool<TM_SPItem>> pool_;
    List<Handle<TM_SPItem>> shown_;
    Handle<TM_SPItem> item_select;
    bool isInit = false;
};

class TreasureDressItem : public Component {
public:
    Handle<Image> background;
    Handle<Label> label;
    Color color = Colors::White;
    Vector3 start;
    Vector3 end;
    float stay = 0;

    void Init(const std::string& text, Color lineColor, Vector3 from, Vector3 to);
    // Takes three separate rates, one for each curve of TreasureDressAnimation, so that place,
    // size and opacity can run at different speeds.
    void UpdateAnimation(float posRate, float scaleRate, float alphaRate);
};

class TreasureDressAnimation : public Component {
public:
    // Starts fast and slows towards the end: halfway through the time the curve has already
    // reached 0.875.
    Curve posCurve = Ease::OutCubic;
    // Grows from half to full size in the first fifth and then stays there; at 0.1 the value is
    // 0.75.
    Curve scaleCurve = Curve::Linear({{0, 0.5F}, {0.2F, 1}, {1, 1}});
    // Stays opaque up to 0.8 and then fades out, so that at 0.9 the value is 0.5.
    Curve alphaCurve = Curve::Linear({{0, 1}, {0.8F, 1}, {1, 0}});
    Color addColor = Colors::Green;
    Color removeColor = Colors::Red;
    float stay = 0.2F;
    float duration = 1.2F;
    Vector3 startPoint;
    Vector3 endPoint = {0, 120, 0};
    Handle<TreasureDressItem> item;

    void Play(const List<std::string>& contents, bool add);
    int Running() const { return effects.Count(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<GamePool<TreasureDressItem>> pool;
    List<Handle<TreasureDressItem>> effects;
    List<Handle<TreasureDressItem>> removes;
    double _time = 0;
};

class TreasureMain : public WindowBase {
public:
    struct UI {
        Handle<Node> figureRoot;
        List<Handle<TEquipSelect>> equipArray;
        Handle<ListView> listView;
        Handle<Toggle> toggle_dress;
        Handle<Toggle> toggle_create;
        Handle<Node> obj_right;
        Handle<Node> obj_empty;
        Handle<TM_ShaixuanPanel> panel_shaixuan;
        Handle<TreasureDressAnimation> tda;
    };

    UI ui;
    float figureScale = 55;
    Vector3 figurePosition;
    Handle<TEquipSelect> selectEquip;
    // Starts at 1, the same default as TEquipSelect::UIPos; positions here count from one, unlike
    // indexes into equipArray, which start at zero.
    int SelectPos = 1;
    List<Ref<TreasureClientData>> currentList;
    List<int> buffTypeList;

    void ShowUI(int chooseType);
    void ShowEquip(int selectIn);
    void OnToggleChange(bool select);
    void ShowTreasure(int sorttype);
    // The parameter is the base type, so it has to be cast to TEquipSelect before the slot's
    // position or data can be read.
    void OnEquipSelect(Handle<Component> equip);
    void UpdateTreasureList(Ref<TreasureClientData> shown, bool add);
    bool CheckAddId(const List<int>& list) const;
    void OnClick_Combined();
    void OnClick_Shaixuan();
    void ShaixuanCall(List<int> list);

protected:
    void DoEnable() override;
    void DoReactive() override;

private:
    Handle<Node> figure_;
};

}  // namespace r47
