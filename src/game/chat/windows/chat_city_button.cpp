// The chat's button in the city.
#include "game/chat/windows/chat_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class ChatCityButton : public HubEntry {
public:
    void Open() { UIManager::Instance().OpenWindow<ChatWindow>(); }
};

R47_COMPONENT(ChatCityButton, HubEntry, Methods(Open));

}  // namespace r47
