// The page of the join window that founds a guild: its name, short name, notice and flag, and the
// fixed cost of founding. The guild panel takes the window's place once the new guild's main data
// comes.
#pragma once

#include "engine/scene/component.h"
#include "net/wire/guild.h"

namespace r47 {

class Button;
class ForceFlag;
class Image;
class InputField;
class Label;
class UISelectGroup;

class CreateGangView : public Component {
public:
    struct TransformData {
        Handle<Button> editBtn;
        Handle<Button> createBtn;
        Handle<Label> costTxt;
        Handle<Image> costIcon;
        Handle<InputField> nameInput;
        Handle<InputField> contentInput;
        Handle<InputField> shortNameInput;
        Handle<UISelectGroup> nameSelect;
        Handle<UISelectGroup> shortNameSelect;
        Handle<ForceFlag> flag;
    };

    void ResetInput();
    void SetFlag(Ref<wire::FlagData> chosen);
    void SetCost();
    void OnNameChanged(const std::string& text);
    void OnContentChanged(const std::string& text);
    void OnShortNameChanged(const std::string& text);
    void EditBtn();
    void CreateBtn() { Create(); }
    Task<> Create();
    void JoinWindow();

    TransformData data;
    Ref<wire::FlagData> flagData =
        Share(wire::FlagData{.colour = 1001, .picture = 2001, .style = 3001});

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void AddListener();
    void RemoveListener();

    // A creation on its way is not sent again.
    bool creating_ = false;
};

}  // namespace r47
