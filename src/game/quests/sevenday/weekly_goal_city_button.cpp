// The seven-day goals' button in the city, shown while the event runs and the lord is within his
// first week: it opens the day of his week.
#include "config/table_lookups.h"
#include "game/common/player/player_manager.h"
#include "game/quests/sevenday/weekly_goal_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/activities.h"

namespace r47 {

class WeeklyGoalCityButton : public HubEntry {
public:
    void Open() { WeeklyGoalWindow::OpenWindowByDay(Day()); }

    void OnHubReady() override {
        SetActive(UIUtils::CheckActivityIsOpen(BusinessActivity::SevenDayCode) &&
                  TabtoyLoaderExtension::ToSevenDayConfigDefine.Find(Day()));
    }

private:
    static int Day() {
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        return player ? player->CreateRoleTimeInDay : -1;
    }
};

R47_COMPONENT(WeeklyGoalCityButton, HubEntry, Methods(Open));

}  // namespace r47
