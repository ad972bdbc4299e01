// A city siege task's page: the period, the rewards, the way to the cities of its type on the
// world map, and the claim.
#pragma once

#include "net/wire/map_operations.h"
#include "ui/lists/easy_grid.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class ButtonEffect;
class Label;

class SiegeTask : public Component, public ITabPageTemplate {
public:
    // The map city types that have titles.
    static constexpr int ZhouFu = 11003;
    static constexpr int JunCheng = 11004;

    struct UI {
        Handle<Label> time;
        Handle<Label> titleDescribe;
        Handle<EasyGrid> rewards;
        Handle<ButtonEffect> buttonEffect;
        Handle<Label> buttonText;
    };

    // The map city type of the page's activity; 0 when its parameter is not a number.
    int sceneType = 0;
    UI ui;

    Task<bool> WaitForShow() override;
    void OnAddPage(int pageCode, const Any& param) override;

    void InitWindow();
    void RefreshUI(Ref<wire::SC_CityAwardAct> message);
    void OnClick_GotoCity() { GotoCity(); }
    void OnClick_GetReward() { GetReward(); }

private:
    Task<> GotoCity();
    void GetReward();
};

}  // namespace r47
