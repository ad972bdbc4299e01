// The player's settings: the account, the sound and music, the picture quality and the language on
// the first tab, the phone's notices on the second, and the gift-code field.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class InputField;
class Label;
class Slider;
class Toggle;
class ChoiceToggle;

// One kind of notice, with its switch.
class PushInfomationToggleItem : public Component {
public:
    Handle<Label> SettingName;
    Handle<Label> SettingDec;
    Handle<ChoiceToggle> Toggle;
};

// A language of the list.
class LanguageItem : public Component {
public:
    Handle<Node> Icon;
    Handle<Label> Num;
};

class GameSettingWindow : public WindowBase {
public:
    Handle<Slider> SoundSlider;
    Handle<Slider> MusicSlider;
    // Position 0 is on, 1 off.
    Handle<ChoiceToggle> SoundToggle;
    Handle<ChoiceToggle> MusicToggle;
    // The position is the level: low, middle, high.
    Handle<ChoiceToggle> GrapghToggle;
    Handle<Image> PlayerIcon;
    Handle<Label> PlayerName;
    Handle<Label> GameServerName;
    Handle<Label> DeviceState;
    List<Handle<LanguageItem>> luanguangeItems;
    Color languangeSelected = Color::FromBytes(227, 190, 107);
    Color languangeUnSelected = Color::FromBytes(183, 166, 138);
    List<Handle<class Toggle>> ToggleGroup;
    Handle<class PushInfomationToggleItem> PushInfomationToggleItem;
    Handle<Node> Tab1;
    Handle<Node> Tab2;
    Handle<Node> Tab3;
    Handle<Node> bindBtn;
    Handle<InputField> giftCodeInput;

    void ShowTab1();
    void ShowTab2();
    void ShowTab3();
    void OnTab(int tab);

    void OnLanguageClick(int id);
    void BindAcount();
    void OnLogOut();
    void OnExitButton() { OnLogOut(); }
    // Stores the preferences and closes; the back key closes the same way.
    void OnClose();
    void CloseByBackKey() override { OnClose(); }
    void OnClick_OpenAchievement();
    void OnClick_OpenLeaderboard();
    Task<> OnGiftCodeButtonClicked();

    int PushRowCount() const { return pushInfomationToggleItems_.Count(); }
    bool IsSending() const { return isSending_; }

protected:
    void DoEnable() override;

private:
    void SetUpPreferences();

    List<Handle<class PushInfomationToggleItem>> pushInfomationToggleItems_;
    bool isSending_ = false;
};

}  // namespace r47
