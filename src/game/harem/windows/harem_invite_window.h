// Another lord's invitation to a card or a dance party of his harem: the card opens, and then the
// lord accepts, which enters the host's house, or refuses.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Animator;
class Button;
class Image;
class Label;

class HaremInviteWindow : public WindowBase {
public:
    Handle<Image> contentImg;
    Handle<Image> titleImg;
    Handle<Animator> animation;
    List<Handle<Label>> nameTxt;
    Handle<Button> reciveBtn;
    Handle<Button> refuseBtn;

    Action<> click;
    Action<> cancle;
    // While the card opens, both buttons are hidden and do nothing.
    bool isPlaying = false;
    bool isDance = false;

    void ShowData(std::string nameStr, Action<> click, Action<> cancle, bool isDance);
    void SetImg();
    void Go();
    void CloseWindow();

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> WatchOpening();
    // Once the opening has played: the player's answer, and the window goes.
    void Answer(const Action<>& answer);

    bool shown_ = false;
};

}  // namespace r47
