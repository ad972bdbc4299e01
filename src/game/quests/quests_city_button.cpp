// The quests' button in the city, which opens them on their first tab.
#include "game/common/faces/quests.h"
#include "game/quests/windows/quests_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class QuestsCityButton : public HubEntry {
public:
    void Open() { UIUtils::OpenQuestsWindow(); }
};

R47_COMPONENT(QuestsCityButton, HubEntry, Methods(Open));

void UIUtils::OpenQuestsWindow() {
    if (const Handle<QuestsWindow> window = UIManager::Instance().OpenWindow<QuestsWindow>()) {
        window->ShowData();
    }
}

}  // namespace r47
