// The buildings to which heroes are dispatched, one for each kind: who sits in each, with the
// buttons that dispatch or recall him. Opened from the palace.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class ListView;
class UIToggleGroup;

namespace wire {
struct BuildingData;
}  // namespace wire

class HeroDispatchWindow : public WindowBase {
public:
    Handle<r47::ListView> ListView;
    Handle<UIToggleGroup> ToggleGroup;

    void OnSelectToggle(const std::string& value);
    void UpdateCurrentTab(int id);
    void OnUpdateTab(int index);
    int currentIndex() const { return _currentIndex; }

    // One building of each kind that takes a hero, fully unlocked kinds first, then by kind and
    // level; of several of a kind, the one at the kind's dispatch position.
    static List<Ref<wire::BuildingData>> DispatchBuildings();

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> ShowFirstTab();

    int _currentIndex = 0;
};

}  // namespace r47
