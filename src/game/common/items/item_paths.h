// An item's ways to get it: the rows that lead there or buy it for gold, and the block of them that
// the treasure forge shows.
#pragma once

#include "game/common/items/window_rows.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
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
    Handle<WindowBase> Window;
    // What a row to buy buys: so many of the item.
    int buyItemId = 0;
    int buyNum = 0;

    void ShowPath(std::string description, std::string command);
    void OnButtonClicked();
    void OnGoldBuy();

private:
    static Task<void> Buy(Handle<ItemDetailVIewItem> row, Handle<WindowBase> window, int itemId,
                          int count);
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
