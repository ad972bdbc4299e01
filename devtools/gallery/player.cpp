#include "net/wire/player.h"

#include "devtools/gallery/gallery.h"
#include "game/player/title_system_manager.h"
#include "game/player/windows/player_level_up_window.h"
#include "game/player/windows/title_get_new_window.h"
#include "game/player/windows/title_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

constexpr std::int64_t Hour = 3'600'000;

// Hands the managers a message as though the server had sent it.
template <class Message>
void Feed(Message message) {
    ServerConnector::MsgDispatcher().Invoke(Message::Type.msgId,
                                            AnyMessage(Share(std::move(message))));
}

void FeedLord() {
    Feed(wire::SC_PlayerBaseInfo{
        .playerData = Share(wire::PlayerData{.id = 10001,
                                             .name = "Lord of Xinye",
                                             .playerLevel = 22,
                                             .experience = 5200,
                                             .avatar = "Role03",
                                             .sign = "The empire, long divided, must unite.",
                                             .power = 186420,
                                             .action = 96,
                                             .energy = 80,
                                             .vipLv = 4,
                                             .freeAvatar = 0,
                                             .killNum = 48210,
                                             .gatherNum = 2364000,
                                             .scienceNum = 37,
                                             .achievement = 52}),
        .currency = Share(wire::Currency{.gold = 8600, .silver = 2400, .copper = 1250000})});
}

void FeedTitles() {
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    Feed(wire::SC_PlayerTitlePanel{
        .title = {Share(wire::PlayerTitleData{.id = 2, .time = now + 30 * Hour}),
                  Share(wire::PlayerTitleData{.id = 4, .time = -1}),
                  Share(wire::PlayerTitleData{.id = 5, .time = 0})},
        .useId = 4});
}

}  // namespace

R47_GALLERY_IN(Started, TitleWindow) {
    UIManager::Instance().OpenWindow<TitleWindow>(PopUp);
    FeedTitles();
}

R47_GALLERY_IN(Started, TitleGetNewWindow) {
    const auto window = UIManager::Instance()
                            .OpenWindowReturnWin("TitleGetNewWindow", PopUp)
                            .As<TitleGetNewWindow>();
    window->ShowNewTitle(1);
    window->ShowNewTitle(3);
}

R47_GALLERY_IN(Started, PlayerLevelUpWindow) {
    FeedLord();
    UIManager::Instance().OpenWindow<PlayerLevelUpWindow>(PopUp)->Show(23);
}

}  // namespace r47
