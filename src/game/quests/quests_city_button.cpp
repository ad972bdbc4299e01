// The quests' button in the city, which opens them on their first tab.
#include "game/quests/windows/quests_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class QuestsCityButton : public HubEntry {
public:
    void Open() {
        if (const Handle<QuestsWindow> window = UIManager::Instance().OpenWindow<QuestsWindow>()) {
            window->ShowData();
        }
    }
};

R47_COMPONENT(QuestsCityButton, HubEntry, Methods(Open));

}  // namespace r47
