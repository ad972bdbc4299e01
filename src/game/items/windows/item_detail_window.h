// One item with the ways to get it, and optionally two rows to buy it for gold; and the block of
// ways that the treasure forge shows.
#pragma once

#include "game/items/windows/window_rows.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class ItemDetailWindow;
class ItemShowView;
class Label;
class Met;

namespace ItemPaths {

struct Path {
    std::string description;
    // "_" when there is nowhere to go.
    std::string command;
};

// An item's `getPath`: ((textId command) ...). Throws for a malformed one.
List<Path> ToItemDescAndPath(std::string_view getPath);
// Splits a command at its commas and goes there.
void Go(std::string_view command);

}  // namespace ItemPaths

// A way to get the item, or a row to buy it.
class ItemDetailVIewItem : public Component {
public:
    Handle<Label> Des;
    Handle<Button> PathButton;
    Handle<Node> normaObj;
    Handle<Node> goldObj;
    Handle<Label> goldObjTxt;
    Handle<Label> goldNumTxt;
    std::string cmd;
    // The window that closes before a jump; none in a block of the forge.
    Handle<ItemDetailWindow> Window;
    int buyNum = 0;

    void ShowPath(std::string description, std::string command);
    void OnButtonClicked();
    void OnGoldBuy();

private:
    static Task<void> Buy(Handle<ItemDetailVIewItem> row, Handle<ItemDetailWindow> window,
                          int itemId, int count);
};

class ItemDetailWindow : public WindowBase {
public:
    Handle<ItemShowView> ItemShowView;
    Handle<Label> itemDesc;
    Handle<ItemDetailVIewItem> Mod;
    Handle<Node> Empty;
    int itemId = 0;

    void showItemByConfigID(int configID, bool showGoldList);
    void OnClose() { FinishWindow(); }

private:
    WindowRows<ItemDetailVIewItem> rows_;
};

class ItemGotoView : public Component {
public:
    Handle<Label> itemName;
    Handle<ItemDetailVIewItem> _gotoMod;

    // (itemId (text command) ...)
    void Show(const Ref<Met>& met);

private:
    WindowRows<ItemDetailVIewItem> rows_;
};

}  // namespace r47
