// The friends' button in the city: its badge follows the friends' news, and a tap opens the friend
// screen on the relation of the first friend with unread messages.
#include "game/chat/friends/windows/friend_main_window.h"
#include "game/common/chat/friend_manager.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class FriendCityButton : public HubEntry {
public:
    Handle<Node> badge;

    void Open() {
        if (const auto window = UIManager::Instance().OpenWindow<FriendMainWindow>(PopUp)) {
            window->InitData(Manager<FriendManager>().redType());
        }
    }

    void OnHubEnable(const Handle<Object>& whileShown) override {
        if (const Handle<FriendManager> friends = FindManager<FriendManager>()) {
            friends->red_NewCheck.Add(whileShown, [this] { ShowBadge(); });
        }
    }

    void OnHubBadges() override { ShowBadge(); }

private:
    void ShowBadge() {
        const Handle<FriendManager> friends = FindManager<FriendManager>();
        badge->SetActive(friends && friends->red_MainBtn());
    }
};

R47_COMPONENT(FriendCityButton, HubEntry, Fields(badge), Methods(Open));

}  // namespace r47
