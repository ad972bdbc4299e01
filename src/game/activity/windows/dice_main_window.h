// The dice event: a tab for each of its games that the server has switched on, the board, the
// turntable and the slot machine, and the lord's dice points. A game's view is made the first time
// its tab is chosen; while a game plays a result back, the tab stays and the window stays open.
#pragma once

#include "net/wire/items.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class Toggle;
struct ResourceInfoItem;

class DiceMainWindow : public WindowBase {
public:
    Handle<Image> img_score;
    Handle<Label> text_score;
    Handle<Toggle> toggle_dice;
    Handle<Node> redpoint_dice;
    Handle<Toggle> toggle_diceTigger;
    Handle<Node> redpoint_tiger;
    Handle<Toggle> toggle_diceTurnTable;
    Handle<Node> redpoint_turn;
    Handle<Node> viewParent;
    Handle<Node> view_dice;
    Handle<Node> view_diceTurntable;
    Handle<Node> view_diceTiger;
    Handle<Toggle> currentToggle;

    void ShowUI();
    void ShowView();
    Task<> Load_Dice() { return Load(toggle_dice); }
    Task<> Load_DiceTigger() { return Load(toggle_diceTigger); }
    Task<> Load_DiceTurnTable() { return Load(toggle_diceTurnTable); }
    void OnToggleValueChange(bool selected);
    // The close button, which waits for a playback. The back key closes the window as any other.
    void OnClose();

protected:
    void OnStart() override;
    void DoEnable() override;

private:
    void OnResEvent(const Dict<wire::ItemResType, Ref<ResourceInfoItem>>&);
    // Whether the game shown may be left.
    bool CanLeave() const;
    Task<> Load(Handle<Toggle> toggle);
};

}  // namespace r47
