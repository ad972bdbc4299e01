/*
 * Switches the tabs of the overview window. MainGate parses the tab text into toggle entries,
 * shows them and selects the first; an entry's Selected passes its id to OnToggleSelected, which
 * hides the five panels, shows the one that belongs to the id and slides their holder in.
 * _selectedType keeps the current id between calls.
 */
#include "game/main_city/windows/overview_window.h"

#include "app/language_manager.h"
#include "engine/animation/tween.h"
#include "game/main_city/windows/overview_building.h"
#include "game/main_city/windows/overview_hero.h"
#include "game/main_city/windows/overview_res.h"
#include "game/main_city/windows/overview_science.h"
#include "game/main_city/windows/overview_solder.h"
#include "texts/main_city.h"

namespace r47 {

R47_COMPONENT(OverviewWindow, WindowBase,
              Fields(Toggles, OverviewRes, OverViewBuilding, OverViewScience, OverViewHero,
                     OverViewSolder, rightTra));

bool OverViewToggleData::Selected() {
    if (Window) {
        Window->OnToggleSelected(Id);
    }
    return true;
}

List<std::pair<int, std::string>> OverviewWindow::ParseTabs(std::string_view text) {
    List<std::pair<int, std::string>> tabs;
    for (const std::string& item : Split(text, ",")) {
        const List<std::string> parts = Split(item, ":");
        // A piece without a colon gets an empty label: "1:A,2" gives {1, "A"} and {2, ""}.
        tabs.Add({ParseInt(parts[0]), parts.Count() > 1 ? parts[1] : ""});
    }
    return tabs;
}

void OverviewWindow::MainGate() {
    List<Ref<IToggleListData>> list;
    for (const auto& [id, name] : ParseTabs(LanguageManager::ToLanguageData(Texts::OverviewTabs))) {
        list.Add(New<OverViewToggleData>(id, name, this));
    }
    Toggles->Show(list);
    if (!list.IsEmpty()) {
        Toggles->SelectItem(list[0]);
    }
}

void OverviewWindow::OnToggleSelected(int id) {
    // Choosing the current tab again would switch its panel off and on and replay the slide.
    if (id == _selectedType) {
        return;
    }
    _selectedType = id;
    const Handle<Node> panels[] = {OverviewRes->node(), OverViewSolder->node(),
                                   OverViewBuilding->node(), OverViewHero->node(),
                                   OverViewScience->node()};
    // Hiding the whole set first means that at most one panel is active afterwards; an id outside
    // 1 to 5 leaves them all hidden.
    for (const Handle<Node>& panel : panels) {
        panel->SetActive(false);
    }
    switch (id) {
    case 1:
        OverviewRes->node()->SetActive(true);
        break;
    case 2:
        OverViewBuilding->node()->SetActive(true);
        break;
    case 3:
        OverViewScience->node()->SetActive(true);
        break;
    case 4:
        OverViewHero->node()->SetActive(true);
        break;
    case 5:
        OverViewSolder->node()->SetActive(true);
        break;
    default:
        break;
    }
    // The start has to be set before the tween, which would otherwise have no distance to cover
    // once the holder rests at 0.
    rightTra->SetLocalPosition({SlideFrom, 0, 0});
    Tweens::LocalMove(rightTra, {0, 0, 0}, 0.5F);
}

}  // namespace r47
