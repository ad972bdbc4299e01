// Celebrates the lord's new level: its rewards, talent points and hero level, and his figure.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Label;

class PlayerLevelUpWindow : public WindowBase {
public:
    Handle<Node> ItemMod;
    Handle<Node> PlayerSpineRoot;
    Handle<Label> PlayerLevel;
    Handle<Label> PlayerTalentPoint;
    Handle<Label> HeroLevel;

    void Show(int level);

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void ShowFigure();

    List<Handle<Node>> itemShows_;
    Handle<Node> playerSpine_;
    // Whether a level has been shown, so that the figure comes back with the window after another
    // window hid it.
    bool shown_ = false;
};

}  // namespace r47
