// The window of the automatic tools: a tab for each panel on the right, an overview of the tools,
// the panels that set automatic building and research, and the banner of the bought builder.
#pragma once

#include "bundles/go_pool.h"
#include "core/bindable_property.h"
#include "core/pairs.h"
#include "net/wire/city.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

class Graphic;
class Image;
class Label;
class NumInputSlider;
class SlidDownUi;
class Toggle;
class ToggleList;

// A panel on the right of the window.
class AuxiliaryToolRightBase : public Component {
public:
    virtual std::string GetName() { return Name; }
    virtual void SetShow(bool isShow);
    virtual void Refresh() {}

    wire::AutoConfigType AutoConfigType = wire::AutoConfigType::Null;
    std::string Name;
};

class AuxiliaryToolWindow;

struct AuxiliaryToolToggleData : IToggleListData {
    AuxiliaryToolToggleData(std::string name, Handle<AuxiliaryToolWindow> window)
        : NameStr(std::move(name)), Window(std::move(window)) {}

    std::string Name() override { return NameStr; }
    bool Selected() override;

    std::string NameStr;
    Handle<AuxiliaryToolWindow> Window;
};

class AuxiliaryToolWindow : public WindowBase {
public:
    // Closes at once, with a tip, when no tool is open to the player.
    void Show();
    // Whether a tool other than the bought builder is open at this VIP level and month card.
    static bool Check(int vip, int mCard);
    void ShowLeft();
    void OnToggleSelected(const std::string& name);
    static std::string Des();

    List<Handle<AuxiliaryToolRightBase>> RightViews;
    Handle<ToggleList> LeftToggles;
};

// One line of the overview: a tool, whether it runs, and how far it has come.
class AutoToolOverviewItem : public Component {
public:
    void Show(Ref<wire::AutoToolProInfo> info);
    void OnButtonClicked(int openState) { RequestOpen(openState); }
    Task<> RequestOpen(int state);

    List<Handle<Label>> Text1To4;
    Handle<Node> InOpenShowObj;
    Handle<Node> InCloseShowObj;
    List<IntAndString> IntAndStrings;

private:
    Ref<wire::AutoToolProInfo> _info;
};

class AuxiliaryToolAll : public AuxiliaryToolRightBase {
public:
    void Refresh() override { AskMes(); }
    Task<> AskMes();
    void OnMes(const Ref<wire::SC_GetAllAutoToolInfo>& mes);

    Handle<Node> EmptyObj;
    Handle<AutoToolOverviewItem> ItemMod;

private:
    GoPool<AutoToolOverviewItem>& Pool();

    std::optional<GoPool<AutoToolOverviewItem>> _pool;
};

// The bought period of automatic building: its time left, or the offer to buy it, and its switch.
class AutoToolBaner : public Component {
public:
    Task<> AskMes();
    void OnMes(const Ref<wire::SC_AutoToolInfo>& info);
    void OnToggleChange(int i);
    Task<> OnToggle();
    void OnBtnClick();

    Handle<Image> icon;
    Handle<ChoiceToggle> toolSwith;
    Handle<Label> timeTxt;
    Handle<Node> BuyBtn;
    bool needAskMes = false;

protected:
    void OnEnable() override;

private:
    void Update() override;
    void UpdateMes();
    void UpdateTime();
    void ShowTime(int seconds);

    Ref<wire::BaseAutoToolInfo> _ifo;
    std::optional<BindableProperty<int>> _time;
};

enum class AutoToolViewType { Building = 0, Science = 1 };

// An option of the sort rules: a rule's number and its name.
struct AutoToolSortItem {
    int Id = 0;
    std::string Name;
};

// A candidate that has been picked, with its button to put it back.
class AuxiliaryToolBuildSelectedItemView : public Component {
public:
    void OnItemButtonCancelClicked();

    int Id = 0;
    Handle<Label> ItemText;
    Action<int> OnCancel;
};

// Automatic building or research: by a named rule, or down the player's own list of up to five.
class AuxiliaryToolBuildAndScience : public AuxiliaryToolRightBase {
public:
    static constexpr int AuxiliaryToolBuildSelectedItemViewNum = 5;

    void Refresh() override;
    virtual void MesGet(const Ref<wire::SC_AutoToolInfo>&) {}
    void TestInit();
    void AskMes();
    void OnAutoToolInfo(const Ref<wire::SC_AutoToolInfo>& info);
    void ShowData(const Ref<wire::BaseAutoToolInfo>& info);
    void OnSlideDown1Selected(int index);
    void OnSelectItemRemove(int id);
    std::string GetSelectItemByListIndex(int index) const;
    void OnToggle1ValueChange() { RefreshState(1); }
    void OnToggle2ValueChange() { RefreshState(2); }
    void OnConfirmClicked() { SendMes(); }
    // Gives the first mode's toggle the input focus; nothing else changes.
    void TestSt();
    wire::CS_BuildAutoConf GetBuildMes() const;
    wire::CS_ScienceAutoConf GetScienceMes() const;
    Task<> SendMes();

    AutoToolViewType AutoToolViewType = AutoToolViewType::Building;
    Handle<Graphic> Item1Mask;
    Handle<Graphic> Item2Mask;
    Handle<Toggle> Item1Toggle;
    Handle<Toggle> Item2Toggle;
    Handle<SlidDownUi> Item1Slide;
    Handle<SlidDownUi> Item2Slide;
    Handle<NumInputSlider> Slider1;
    Handle<NumInputSlider> Slider2;
    Handle<Toggle> UseItemSlider;
    BindableProperty<bool> IsToggl1On;
    List<AutoToolSortItem> AutoToolSortItems;
    Handle<AuxiliaryToolBuildSelectedItemView> AuxiliaryToolBuildSelectedItemViewMod;
    List<int> IdList;
    List<Handle<Node>> Item1List;
    List<Handle<Node>> Item2List;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void RefreshState(int toggleId);
    void ShowMode(bool ownList);
    void Dim(const List<Handle<Node>>& group, bool dimmed);
    // Of the candidates, by position, which are picked.
    List<int> Picked() const;

    List<Handle<AuxiliaryToolBuildSelectedItemView>> _AuxiliaryToolBuildSelectedItemViewList;
    List<std::string> labels_;
    HashSet<int> picked_;
    int sortChoice_ = 0;
    Dict<Handle<Node>, float> ObjAndAlptha;
};

class AuxiliaryToolBuild : public AuxiliaryToolBuildAndScience {
public:
    void MesGet(const Ref<wire::SC_AutoToolInfo>&) override {}
};

class AuxiliaryToolScience : public AuxiliaryToolBuildAndScience {};

class ArmyFormation;
class AuxiliaryToolResource;

// An option of a gathering selector: the value that is sent, and its name.
struct AuxiliaryToolResourceItemData {
    int Id = 0;
    std::string Name;
};

// One selector of a gathering row.
struct AuxiliaryToolResourceItemDataChoosen {
    // The option of the chosen item; the first option when none is chosen.
    int GetSelected() const;

    Handle<SlidDownUi> ResNumSlide;
    List<AuxiliaryToolResourceItemData> ResNumSlideData;
    Action<int> OnItemChoose;
};

// One army team: what it gathers, where and how often, and whether it is sent.
class AuxiliaryToolResourceItem : public Component {
public:
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value);
    bool TeamOk();
    void Show(Ref<wire::GatherAutoConf> info);
    void ShowSlider(AuxiliaryToolResourceItemDataChoosen& slider, int number);
    void OnSelectButtonClicked();

    int Id = 0;
    Ref<ArmyFormation> Team;
    Handle<Label> Name;
    Handle<Label> State;
    AuxiliaryToolResourceItemDataChoosen ResTypeSlide;
    AuxiliaryToolResourceItemDataChoosen ResLevelSlide;
    AuxiliaryToolResourceItemDataChoosen ResTimeSlide;
    AuxiliaryToolResourceItemDataChoosen ResDistanceSlide;
    AuxiliaryToolResourceItemDataChoosen ResNumSlide;
    Handle<AuxiliaryToolResource> Resource;
    Handle<Node> SelectedImage;

private:
    bool _isSelected = false;
    Ref<wire::GatherAutoConf> _info;
};

// Automatic gathering: a row for each regular army team, at most five of them sent.
class AuxiliaryToolResource : public AuxiliaryToolRightBase {
public:
    static constexpr int MaxSelectedNum = 5;

    void Refresh() override;
    void AskMes();
    void OnAutoToolInfo(const Ref<wire::SC_AutoToolInfo>& info);
    void Show(const Ref<wire::GatherAutoToolInfo>& info);
    GoPool<AuxiliaryToolResourceItem>& GetPool();
    void OnItemSelected(const Handle<AuxiliaryToolResourceItem>& item);
    void OnSlidDownOpen(bool isOpen, const Handle<SlidDownUi>& item);
    void OnCommfirmClicked() { SendMes(); }
    Task<> SendMes();

    Handle<AuxiliaryToolResourceItem> ItemMod;
    List<Handle<AuxiliaryToolResourceItem>> _items;

protected:
    void OnEnable() override;

private:
    std::optional<GoPool<AuxiliaryToolResourceItem>> _pool;
    Handle<SlidDownUi> _lastOpenedItem;
};

}  // namespace r47
