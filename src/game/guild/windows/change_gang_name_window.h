// Renames the guild for one rename item: a name of up to seven characters and a short name of one.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class InputField;
class Label;

class ChangeGangNameWindow : public WindowBase {
public:
    // Opens it for a duty that may rename the guild, else says why not.
    static void ShowWindow();

    void Show();
    // The tip of the first rule that the inputs break; empty when they keep them all.
    std::string Check() const;
    void OnConfirmClicked();
    Task<> SendMess(std::string name, std::string shortName);
    void OnInputChanged() {}

    Handle<InputField> nameInput;
    Handle<Node> nameInputCheck;
    Handle<InputField> shortNameInput;
    Handle<Node> shortNameInputCheck;
    Handle<Image> ItemIcon;
    Handle<Label> ItemNum;

private:
    // A rename that is on its way is not sent again.
    bool sending_ = false;
};

}  // namespace r47
