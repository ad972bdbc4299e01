// The formation of one army of the war: the heroes of the match in a list on the left, a field of
// grid points on the right on which up to five of them stand, and a panel that gives a hero his
// soldier type and count. Heroes are dragged from the list onto the field and about it, and back
// onto the list to leave; a drop takes the nearest point that keeps a point of room around every
// other hero. All is edited on a copy of the match's heroes and idle soldiers, and only the
// confirm button sends the formation.
#pragma once

#include "base/dict.h"
#include "base/list.h"
#include "bundles/go_pool.h"
#include "config/parse_excel_string_tool.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class Image;
class Label;
class NumInputSlider;
class TouchablePanel;
class VantorArmyFormationWindow;

// A hero placed on the field: his head, its frame, his soldiers' type and count.
class VantorArmyFormationElem : public Component {
public:
    Handle<Node> leftTop;
    Handle<Node> rightBotton;
    Handle<Image> HeroIcon;
    Handle<Image> HeroIconBg;
    Handle<Image> SoldierType;
    Handle<Label> soldierNum;
    Handle<VantorArmyFormationWindow> window;

    int x = 0;
    int y = 0;
    int heroId = 0;
    int soldierId = 0;
    int soldierNum_ = 0;

    void UpdateData(int heroId, int soldierId, int soldierNum);
    // A tap: the soldier panel opens for the hero, at the element.
    void OnClick();
};

// A hero of the list, free, placed here, or in another army.
class VantorArmyFormationHero : public Component {
public:
    static constexpr int Free = 0;
    static constexpr int InOtherArmy = 1;
    static constexpr int Placed = 2;

    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Label> nameTxt;
    Handle<Node> mask;
    Handle<Node> inFormationPanel;
    Handle<Node> inOtherArmy;
    Handle<Label> ArmyTxt;
    Handle<Node> leftTop;
    Handle<Node> rightBottom;

    Ref<wire::HeroesWarHeroInfo> data;
    int state = Free;
    int heroId() const { return data ? data->heroId : 0; }
};

// A soldier type that the edited hero may lead, with how many.
class VantorArmySoldierItem : public Component {
public:
    Handle<Node> selectObj;
    Handle<Image> soldierIcon;
    Handle<Image> soldierIconBg;
    Handle<Label> soldierNameTxt;
    Handle<Label> soldierNumTxt;
    Handle<VantorArmyFormationWindow> window;
    int soldierID = 0;

    void OnClick();
};

class VantorArmyFormationWindow : public WindowBase, public INumInputSliderAction {
public:
    static constexpr int Idle = 0;
    static constexpr int Dragging = 1;
    static constexpr int Snapping = 2;
    static constexpr int Pressed = 3;
    static constexpr int MostPlaced = 5;

    Handle<TouchablePanel> touchablePanel;
    Handle<Node> armyPanelLeftTop;
    Handle<Node> armyPanelRightBottom;
    Handle<Node> leftPanelLeftTop;
    Handle<Node> leftPanelRightBottom;
    int armyPanelXNum = 10;
    int armyPanelYNum = 6;
    Handle<VantorArmyFormationHero> leftHeroMod;
    Handle<VantorArmyFormationElem> elemMod;
    Handle<VantorArmySoldierItem> sodlierMod;
    Handle<Node> soldierPanel;
    Handle<NumInputSlider> numInput;
    Handle<Label> soldierMaxTxt;
    // A mark copied onto every grid point of the field.
    Handle<Node> gridDot;
    // Made-up heroes and soldiers in place of the match's, for a template that asks for them.
    bool isTest = false;

    static void OpenWindow(int armyId);
    // Answers what the tutorial asks of the window: whether it is open, whether a hero of its list
    // is marked as placed, and the soldiers of the first placed hero that shows a type.
    static void AnswerGuideFacts();
    void Open(int armyId);
    void ShowLeft(int armyId);
    void RefreshLeft(int armyId, const List<Ref<wire::HeroesWarHeroInfo>>& heroes);
    Task<> ShowRight(int armyId);
    void SetSoldiersToDic(const List<Ref<wire::KeyValue>>& soldiers);
    // The match's idle soldiers, copied into the free counts again.
    void ReSuitSoldierNum();
    static List<Ref<wire::HeroesWarHeroInfo>> DeepCopyHeroList(
        const List<Ref<wire::HeroesWarHeroInfo>>& list);

    void OpenSoldierSelectPanel(int heroId);
    int selectedSoldierId() const { return selectedSoldierId_; }
    void SetSelectedSoldierId(int id);
    void OnEditorConfird();
    void CloseSoldierSelectPanel();
    // The soldier panel at a point of the window, kept inside the list and the field.
    void PlaceSoldierPanel(Vector3 at);
    void OnDataChanged(int num) override { selectedSoldierNum = num; }
    void OnekeyArmy();
    Task<> OnOKClicked();
    void OnClose() { FinishWindow(); }

    // A grid point from its id on the wire, (y - 1) * 1000 + (x - 1), and back.
    static IntPair PosIdToPosition(int posId);
    static int PositionToPosId(IntPair position);
    static bool IsInBox(Vector3 point, float left, float right, float top, float bottom);
    // The first point, from `base` outwards ring by ring, that keeps a point of room around each
    // of `others` and lies on the grid of `xNum` by `yNum` divisions; `base` when none does.
    static IntPair FindFreePoint(const List<IntPair>& others, IntPair base, int xNum, int yNum);
    // The message that the confirm button sends for the placed elements, in their order.
    wire::CK_HeroesWarArmy BuildArmyMessage() const;
    // The world position of a grid point, from the field's corners as they stand.
    Vector3 GridPosition(int x, int y) const;
    // The elements on the field, in the order they were placed.
    const List<Handle<VantorArmyFormationElem>>& Placed() const { return placed_; }
    const List<Handle<VantorArmyFormationHero>>& LeftRows() const { return leftRows_; }

    List<Ref<wire::HeroesWarHeroInfo>> leftHeroList;
    // Idle soldiers that no hero of the copy leads, in the soldier table's order.
    Dict<int, int> soldierNumDic;
    int thisArmyId = 0;
    int selectedSoldierNum = 0;
    Ref<wire::HeroesWarHeroInfo> inEditorHeroData;
    int state = Idle;
    Handle<VantorArmyFormationElem> inDraggingElem;
    bool dragFromLeft = false;
    Vector3 startDragElemPos{0};
    Vector3 startDragElemLocalPos{0};
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    Vector3 touchPos{0};
    bool lastFrameTouched = false;

private:
    void Update() override;
    void ReadEdges();
    float CellWidth() const { return (right - left) / static_cast<float>(armyPanelXNum); }
    float CellHeight() const { return (top - bottom) / static_cast<float>(armyPanelYNum); }
    void TouchStart();
    void TouchEnd();
    Handle<VantorArmyFormationElem> TakeElem();
    void ReturnElem(const Handle<VantorArmyFormationElem>& elem);
    void ReturnAllElems();
    void SnapTo(const Handle<VantorArmyFormationElem>& elem, Vector3 to);
    Ref<wire::HeroesWarHeroInfo> HeroOf(int heroId) const;

    std::optional<GoPool<VantorArmyFormationElem>> Pool;
    std::optional<GoPool<VantorArmyFormationHero>> LeftPool;
    std::optional<GoPool<VantorArmySoldierItem>> soldierPool;
    List<Handle<VantorArmyFormationElem>> placed_;
    List<Handle<VantorArmyFormationHero>> leftRows_;
    List<Handle<Node>> dots_;
    int selectedSoldierId_ = -1;
    // The depth of the window's plane in the world. The window's canvas stands before a camera
    // that moves, so the points of the field, the finger and the elements all take the depth of
    // the field's corner as they stand, and nothing leaves the plane in which it is drawn.
    float plane_ = 0;
};

}  // namespace r47
