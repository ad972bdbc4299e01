// The overview of the city: five tabs on its resources, buildings, research, heroes and soldiers.
// Each panel fills itself when its tab is shown and stops listening when it is hidden.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

class OverViewBuilding;
class OverViewHero;
class OverViewScience;
class OverViewSolder;
class OverviewRes;
class OverviewWindow;

struct OverViewToggleData : IToggleListData {
    OverViewToggleData(int id, std::string name, Handle<OverviewWindow> window)
        : Id(id), TxtName(std::move(name)), Window(std::move(window)) {}

    std::string Name() override { return TxtName; }
    bool Selected() override;

    int Id = 0;
    std::string TxtName;
    Handle<OverviewWindow> Window;
};

class OverviewWindow : public WindowBase {
public:
    // The x from which the panels slide in on every change of tab.
    static constexpr float SlideFrom = 1192;

    Handle<ToggleList> Toggles;
    Handle<r47::OverviewRes> OverviewRes;
    Handle<r47::OverViewBuilding> OverViewBuilding;
    Handle<r47::OverViewScience> OverViewScience;
    Handle<r47::OverViewHero> OverViewHero;
    Handle<r47::OverViewSolder> OverViewSolder;
    Handle<Node> rightTra;

    // Builds the tabs from their text and shows the first.
    void MainGate();
    void OnToggleSelected(int id);
    int SelectedType() const { return _selectedType; }

    // The tabs that a text of "id:label,..." lists.
    static List<std::pair<int, std::string>> ParseTabs(std::string_view text);

private:
    int _selectedType = -1;
};

}  // namespace r47
