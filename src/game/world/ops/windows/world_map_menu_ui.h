// The world map's selection: the blinking frame on the selected cell, and the operation menu
// over the HUD, a title, up to five buttons on a shallow V under the selected object or march,
// the resource left at a gathering spot, and the buttons that save or share the cell.
#pragma once

#include "engine/scene/component.h"
#include "game/world/ops/map_menu_operation.h"
#include "game/world/world_map_control.h"

namespace r47 {

namespace wire {
struct SC_PushArmyOne;
}  // namespace wire

class Button;
class Image;
class Label;
class SpriteRenderer;
class Timer;

// One button of the menu.
class WorldMapMenuItem : public Component {
public:
    Handle<Label> name;
    Handle<Image> icon;
    Handle<Button> button;

    void SetItem(int nameId, const std::string& iconName, Action<> onClick);
    void Hide() { node()->SetActive(false); }
};

class WorldMapMenuUI : public Component {
public:
    using MenuData = WorldMapMenuOperation::MenuData;

    // The button slots, in layout order.
    List<Handle<WorldMapMenuItem>> menuItems;
    Handle<Label> _position;
    // The step between two buttons.
    float width = 120;
    float hight = 0;
    Handle<Node> _resource;
    Handle<Image> _resType;
    Handle<Label> _resValue;
    Handle<Node> _menuBg;
    Handle<Node> _btn1;
    Handle<Node> _btn2;
    // The march the menu follows; none follows the selected cell.
    Handle<ArmyItinerary> followTarget;

    // " ( x,y ) " of a cell, with the save and share buttons.
    void ShowPosition(const WorldMapIndex& index);
    // A march's owner, or the text of an id when it is a number; no save or share.
    void ShowArmyInfo(const std::string& info);
    void ShowMenu(const List<MenuData>* datas, Handle<ArmyItinerary> target);
    void Hide();
    void Show();
    void SetButton(int index, const MenuData& data);
    void RefreshLayout();
    void RefreshPosition();
    // Moves the menu off the bars, the queue column and the column of buttons down the right of
    // the city's window over the map, which would hide the cell's position and its buttons.
    void KeepClearOfHud();
    bool GetMenuState() const { return node()->ActiveSelf(); }

    void OnClick_Enshrine();
    void OnClick_Share();

    // Where the shown buttons stand, in the widget's space.
    static List<Vector2> Layout(int shown, float width);

private:
    void LateUpdate() override;
};

// The frame on the selected cell, and what a selection opens: a panel or the menu.
class WorldMapMenu : public Component, public WorldMapSelectionMenu {
public:
    Handle<SpriteRenderer> _select;
    Handle<WorldMapMenuUI> menu;
    Ref<MapItemData> data;
    bool select = false;
    Color target;
    Color color1{0.9F, 0.9F, 0.9F, 0.2F};
    Color color2{0.9F, 0.9F, 0.9F, 0.75F};

    // Makes the frame under the map and the menu on a layer of the map's windows, or in front of
    // the scene without one; one of each.
    static Handle<WorldMapMenu> Create(Handle<Node> map, Handle<Node> layer = nullptr);
    static void Destroy();

    void OnClick_SelectItem(WorldMapItem& item) override;
    void OnClick_CancelSelect() override;
    bool GetMenuState() const override { return menu && menu->GetMenuState(); }
    void ShowMenu(ArmyItinerary& march) override;
    void ShowMenu(const Ref<MapItemData>& cell);

    // The menu of a march by its owner, state and purpose.
    static int GetArmyMenuOrder(const wire::SC_PushArmyOne& march);

    void SetSelect(bool sw);
    void SetPosition(Vector3 position, float size);
    bool IsBlinking() const { return static_cast<bool>(timer_); }

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Handle<Timer> timer_;
};

}  // namespace r47
