// The welfare page: a row for each target of the counter, with its gold, its conditions and
// whether it can be claimed.
#pragma once

#include "config/table_lists.h"
#include "net/wire/activities.h"
#include "ui/lists/grid_count.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Button;
class HeroStateAndObjectsToShowProfile;
class ItemShowView;
class Label;
class SpriteNumGroup;
class UISelectGroup;

class WellBeingListItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<ItemShowView> item;
        Handle<Label> content;
        Handle<Label> num;
        Handle<UISelectGroup> select;
        Handle<Button> GotBtn;
        Ref<HeroStateAndObjectsToShowProfile> HeroStateAndStateNameProfile;
    };

    Ref<WellbeingDefine> define;
    TransformData data;

    void ShowData(const Any& row) override;
    void WellBeingBtn() { Claim(); }
    std::string GetColorWithHeroState(std::string_view text, int state) const;
    void SetState(int state);

private:
    Task<> Claim();
};

class WellBeingView : public Component, public ITabPageTemplate {
public:
    Handle<UIGridCount> gridCount;
    Handle<SpriteNumGroup> numGroup;

    Task<bool> WaitForShow() override;
    void ShowData(Ref<wire::SC_GetWellbeingPanel> panel);

protected:
    void OnEnable() override;
};

}  // namespace r47
