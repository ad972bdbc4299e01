// The war chapters' button in the city, which opens their list on the newest open chapter.
#include "game/warboard/chapters/war_chapter_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class WarChapterCityButton : public HubEntry {
public:
    // TODO(quests): the chapters open from the quests' quick-jump, and this button goes.
    void Open() { UIManager::Instance().OpenWindowByStrAndParam("WarChapterWindow"); }
};

R47_COMPONENT(WarChapterCityButton, HubEntry, Methods(Open));

}  // namespace r47
