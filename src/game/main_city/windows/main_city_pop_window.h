// The small panel that pops up beside an opener of the main city window with a group of further
// feature buttons. It lives in the window's template; a tap outside it closes it.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace r47 {

class Image;

// An opener and the buttons that the panel shows for it: the feature entries laid out under
// `ButtonsIn`, from the menu's ordered table.
struct MainCityPopBtnGroup {
    Handle<Node> OpenBtn;
    Handle<Node> ButtonsIn;

    // In the order of the tree, hidden or not.
    List<Handle<Node>> ShowBtn() const;
    bool ContainBtn(const Handle<Node>& btn) const { return ShowBtn().Contains(btn); }
};

class MainCityPopWindow : public Component, public IPointerClickHandler {
public:
    // The panel's size for so many buttons, at most four a row.
    static Vector2 PanelSize(int shown);

    Task<> Open(Handle<Node> type);
    // Opens the group that holds this button.
    Task<> OpenByButton(Handle<Node> btn);
    Task<> Close();
    Task<> Hide();
    void ShowOpenBtn();
    void SetBtnActive(const MainCityPopBtnGroup& group);
    static bool CheckBtnIsEnable(const Handle<Node>& item);
    bool isOpened(const Handle<Node>& obj) const;
    bool IsChildOfTrigger(const Handle<Node>& tran) const;
    void OnPointerClick(const PointerEvent& eventData) override;

    List<MainCityPopBtnGroup> popBtns;
    Handle<Image> imgback;
    Vector3 offset{0};
    // The column of buttons beside the openers that the panel keeps clear of, shifted leftwards.
    Handle<Node> keepClearOf;
    Handle<Node> currType;

protected:
    void Awake() override;

private:
    const MainCityPopBtnGroup* GroupOf(const Handle<Node>& opener) const;
    // Moves the panel, placed at its full size, leftwards off the shown buttons of `keepClearOf`.
    void KeepClear();
};

}  // namespace r47
