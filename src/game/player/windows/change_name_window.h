// A dialog that takes a line or a paragraph of text, checks it against a pattern, and may ask for
// an item in payment.
#pragma once

#include "game/common/faces/player.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class InputField;
class Label;

class ChangeNameWindow : public WindowBase {
public:
    // With the text, and whether it matches.
    using Confirm = Action<std::string, bool>;

    Handle<InputField> Input;
    Handle<Node> OkObj;
    Handle<Node> NotOkObj;
    Handle<Node> ConfimButton;
    Handle<Label> TextDescriptonText;
    Handle<Label> TittleText;
    Handle<Node> CostItemObj;
    Handle<Image> CostItem;
    Handle<Label> CostNum;
    Handle<Label> ConfirmButtonText;

    ChangeNameWindow() { CacheType = UICacheType::NoCache; }

    // `onConfirm` runs when the item is at hand or none is asked for, `onByItemConfirm` when it is
    // missing. An item id below 1 asks for none. A text longer than `longestUnits` 16-bit units
    // does not match, unless it is 0.
    void Show(std::string tittle, std::string textDescripton, std::string regexPatten,
              Confirm onConfirm, int itemConfigID, Confirm onByItemConfirm, bool isLine,
              std::string delfutString, int itemNum, int longestUnits = 0);

    void Regix();
    void OnChangeButtonClicked();
    void OnClose() { FinishWindow(); }

    bool IsTextOk() const { return isTextOk_; }
    bool IsItemEnough() const { return isItemEnough_; }

private:
    Confirm onConfirm_;
    Confirm onByItemConfim_;
    std::string regexPatten_;
    std::string defaultString_;
    int longestUnits_ = 0;
    bool isTextOk_ = false;
    bool isItemEnough_ = true;
};

}  // namespace r47
