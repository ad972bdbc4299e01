// An opener among the city's event buttons, which keeps a group of further ones folded away: a tap
// shows them in a panel beside it, and a tap anywhere else, or on a button of the panel, folds them
// again. It stands in the column only while a button of its group shows.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class GridLayout;

class MainCityBtnFold : public Component {
public:
    // The buttons of the group lie under it; each decides by itself whether it shows.
    Handle<GridLayout> panel;
    // The round button that opens the panel, and the badge that it shows while a shown button of
    // the group shows one of its own.
    Handle<Node> opener;
    Handle<Node> badge;
    // The panel's buttons in a row, at most.
    int columns = 4;

    void Toggle();
    void Fold();
    bool IsOpen() const;
    // The buttons of the group that show now, in the order of the tree.
    List<Handle<Node>> Shown() const;

protected:
    void OnDisable() override;

private:
    void Update() override;

    bool foldAfterTap_ = false;
    // The panel's children that are buttons, and how many children it had then.
    mutable List<Handle<Node>> buttons_;
    mutable int buttonsOf_ = -1;
    // Where the template puts the panel, beside the opener.
    bool placed_ = false;
    Vector3 besideOpener_;
};

}  // namespace r47
