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
    List<Handle<Node>> itemShows_;
    Handle<Node> playerSpine_;
};

}  // namespace r47
