// Where a player without a role on the chosen server picks a lord's look and a name.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class InputField;
class Toggle;

class CreateRoleWindow : public WindowBase {
public:
    // 1 to 7 letters, digits or Chinese characters.
    static bool IsStrEnable(std::string_view name);
    static std::string GetNameMatchRegex();

    List<Handle<Toggle>> toggles;
    List<Handle<Image>> toggleImgs;
    Handle<InputField> nameInput;
    Handle<Node> spineParent;
    // The figure of each look, made when the window wakes.
    List<Handle<Node>> spines;

    // The chosen look: a row of the PlayerShow table.
    int avator = 0;
    // Whether the name was drawn rather than typed.
    bool isRandomName = true;

    void Toggle(int index);
    void LeftBtn();
    void RightBtn();
    void RandomBtn();
    void InputFiledChange(const std::string& text);
    void StartBtn();
    void BackBtn();

protected:
    void OnAwake() override;
    void OnStart() override { avator = 0; }

private:
    void InitData();
    void AddBtnListener();
    void Select(int index);
};

}  // namespace r47
