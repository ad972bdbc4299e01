// The small pieces of the drill ground: a hero of the list, the drag handle of heroes, a drop point
// of the formation grid, a general standing on it, and a soldier of the soldier editor's list.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/widgets/list_row.h"
#include "game/common/soldier.h"
#include "net/wire/heroes.h"

namespace r47 {

class DrillGroundManager;
class DrillGroundWindow;
class Hero;
class Image;
class InputField;
class Label;
class RenderTextureTool;
class Slider;
class Toggle;

// A hero of the window's list, dragged from there onto the grid.
class DrillGroundListItem : public ListRow {
public:
    Handle<DrillGroundWindow> _window;
    Handle<Label> _status;
    Handle<Label> _name;
    Handle<Image> _icon;
    Handle<Image> _statusBg;
    Handle<Image> heroIconBg;
    Handle<Node> _edit;
    Handle<Image> heroTypeIcon;
    Handle<Label> heroDistanceTypeText;
    Handle<Slider> loyalSlider;
    Handle<Label> loyalValue;

    using ListRow::Init;
    void Init(const Ref<Hero>& data);
    void SetShowStatus(wire::HeroState state);
    void OnClick_Edit();

    Ref<Hero> hero;
};

// Drags a hero of the list, showing a copy of the cell under the finger, or a general on the grid,
// moving him cell by cell; a general let go over the hero list leaves his team.
class DragImage : public Component, public IDragHandler {
public:
    // The grid point of a general.
    int Index = 0;
    bool IsDragSelf = false;
    // The list that a drag over its left part scrolls instead.
    Handle<Node> scrollTarget;
    // Lit while a general is moved on the grid.
    Handle<Node> selectEffectObj;
    // The copy of a hero of the list that follows the pointer.
    Handle<Node> dragedObj;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) override;
};

// One point of the formation grid, where heroes are dropped.
class DropImage : public Component, public IDropHandler, public IPointerEnterHandler {
public:
    int Index = 0;

    void OnDrop(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    // A drop at a grid point, on the point itself or on the general who stands there.
    static Ref<Hero> DropAt(int index, const PointerEvent& event);

    Ref<Hero> curHero;
};

// A general standing on the grid with the soldiers he leads, under a panel of his name, level and
// soldier count.
class DrillGroundGeneralItem : public Component,
                               public IPointerClickHandler,
                               public IDropHandler,
                               public IPointerEnterHandler {
public:
    static constexpr int SoldiersPerModel = 100;

    Handle<DragImage> _dragImage;
    List<Handle<Label>> _generalInfo;
    Handle<RenderTextureTool> _leader;
    List<Handle<RenderTextureTool>> _soldiers;
    // The ground under each soldier figure, shown with it.
    List<Handle<Node>> _soldierShadows;
    Handle<Node> _info;
    // The head, for a hero whose row names no figure.
    Handle<Image> _portrait;
    Action<> onClick;

    void Init(const Ref<Hero>& data);
    void SetHeroModel(const std::string& modelName);
    void SetSoldier(int type, int count);
    void OnPointerClick(const PointerEvent& event) override;
    // He stands over the points of his block, and takes what is dropped on them.
    void OnDrop(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;

    Ref<Hero> heroData;
};

class SoldierCountItemData : public Object {
public:
    SoldierCountItemData(Ref<Soldier> soldInfo, int maxCount)
        : soldInfo(std::move(soldInfo)), maxCount(maxCount) {}

    Ref<Soldier> soldInfo;
    // The hero's troop size.
    int maxCount = 0;
};

// A soldier of the pool with the count of them to give the hero being edited.
class SoldierCountListItem : public ListRow {
public:
    struct UI {
        Handle<Slider> slider;
        Handle<Image> icon;
        Handle<Image> iconBg;
        Handle<Label> count;
        Handle<Label> maxCount;
        Handle<Label> power;
        Handle<Label> name;
    };

    UI ui;

    using ListRow::Init;
    virtual void AddListeners();
    virtual void RemoveListeners();
    virtual void Init(const Ref<SoldierCountItemData>& data);
    virtual void RefreshCountShow() {}
    void SetData(const Ref<SoldierCountItemData>& data) { Init(data); }
    void OnClick_AddSoldier();
    void OnClick_RemoveSoldier();
    void OnClick_ChangeSoldier(int value);

    Ref<SoldierCountItemData> data;
    int maxCount = 0;
    int seleteCount = 0;
};

class DrillGroundSoldierListItem : public SoldierCountListItem {
public:
    Handle<Label> _troops;
    Handle<Node> _onSelected;
    Handle<Node> _notSelected;
    Handle<InputField> _input;
    Handle<Toggle> _toggle;
    // Each a text and an image.
    List<Handle<Node>> SoldierTypes;

    void AddListeners() override;
    void RemoveListeners() override;
    using SoldierCountListItem::Init;
    void Init(const Ref<SoldierCountItemData>& data) override;
    void RefreshCountShow() override;
    void RefreshItem();
    void FoldItem(bool isFold);
    void OnClick_SelectItem(bool on);

private:
    void ShowSoldierTypes();
    void OnInput(const std::string& text);
};

}  // namespace r47
