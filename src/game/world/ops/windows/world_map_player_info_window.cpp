#include "game/world/ops/windows/world_map_player_info_window.h"

#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/mail/mail_manager.h"
#include "game/mail/windows/mail_window.h"
#include "net/wire/social.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"

namespace r47 {
namespace {

constexpr int NoGuildText = 10455;
constexpr int EndFriendshipText = 16137;
constexpr int MakeFriendText = 16044;
constexpr int UnblockText = 10546;
constexpr int BlockText = 10547;

}  // namespace

R47_RECORD(WorldMapPlayerInfoWindow::UI,
           Fields(name, lv, gang, power, vip, city, btnName, data1, data2, data3, data4, icon,
                  img_friend, img_friendcancel, text_friend, text_back, obj_delete));
R47_COMPONENT(WorldMapPlayerInfoWindow, WindowBase, Fields(ui),
              Methods(OnClick_SendMail, OnClick_AddFriend, OnClick_ShieldingMail,
                      OnClick_DeleteEnemy, ShieldingMail, OnClick_Close));

Handle<WorldMapPlayerInfoWindow> WorldMapPlayerInfoWindow::Open(
    const Ref<wire::SC_CheckPlayerInfo>& info) {
    const Handle<WorldMapPlayerInfoWindow> window =
        UIManager::Instance().OpenWindow<WorldMapPlayerInfoWindow>(PopUp);
    if (window) {
        window->Show(info);
    }
    return window;
}

void WorldMapPlayerInfoWindow::Show(const Ref<wire::SC_CheckPlayerInfo>& info) {
    playerInfo = info;
    if (!playerInfo) {
        return;
    }
    const wire::SC_CheckPlayerInfo& card = *playerInfo;
    ui.name->SetText(card.name);
    ui.lv->SetText(std::to_string(card.level));
    ui.gang->SetText(card.gang.empty() ? Localized(NoGuildText) : card.gang);
    ui.power->SetText(std::to_string(card.power));
    ui.vip->SetText(std::to_string(card.vip));
    ui.city->SetText(std::to_string(card.cityLv));
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(card.icon)) {
        ui.icon->SetSprite(sprite);
    }
    ui.data1->SetText(Format("{0}", card.one));
    ui.data2->SetText(Format("{0}", card.two));
    ui.data3->SetText(Format("{0}", card.three));
    ui.data4->SetText(Format("{0}", card.four));
    UpdateState_Friend();
    UpdateState_Back();
    UpdateState_Enemy();
    IsQuesting = false;
    // TODO(harem): HaremFunction.ShowPlayersBeauty of the lord shown, not awaited.
}

bool WorldMapPlayerInfoWindow::Has(int friendType) const {
    return playerInfo && playerInfo->friendType.Contains(friendType);
}

void WorldMapPlayerInfoWindow::UpdateState_Friend() {
    const bool friends = Has(static_cast<int>(wire::FriendType::FtNormal));
    ui.img_friend->SetActive(!friends);
    ui.img_friendcancel->SetActive(friends);
    ui.text_friend->SetText(Localized(friends ? EndFriendshipText : MakeFriendText));
}

void WorldMapPlayerInfoWindow::UpdateState_Back() {
    ui.text_back->SetText(
        Localized(Has(static_cast<int>(wire::FriendType::FtBlack)) ? UnblockText : BlockText));
}

void WorldMapPlayerInfoWindow::UpdateState_Enemy() {
    ui.obj_delete->SetActive(Has(static_cast<int>(wire::FriendType::FtEnemy)));
}

void WorldMapPlayerInfoWindow::OnClick_SendMail() {
    if (playerInfo) {
        UIUtils::ShowSendMail(playerInfo->name);
    }
}

void WorldMapPlayerInfoWindow::OnClick_AddFriend() {
    // TODO(chat): FriendManager's delete of FtNormal for a friend, else its apply; on success edit
    // friendType (a new friend leaves the blacklist) and refresh the buttons.
}

void WorldMapPlayerInfoWindow::OnClick_ShieldingMail() {
    // TODO(chat): FriendManager's delete of FtBlack when blacklisted, else its blacklist; on
    // success edit friendType (a blacklisted friend stops being one) and refresh the buttons.
}

void WorldMapPlayerInfoWindow::OnClick_DeleteEnemy() {
    // TODO(chat): FriendManager's delete of FtEnemy; on success take it from friendType and
    // refresh the enemy button.
}

Task<> WorldMapPlayerInfoWindow::ShieldingMail() {
    if (IsQuesting || !playerInfo) {
        co_return;
    }
    IsQuesting = true;
    const std::string name = playerInfo->name;
    const bool blocked = Manager<MailManager>().IsInBlack(name);
    const bool done = blocked ? co_await Manager<MailManager>().DeleteBlackList(name)
                              : co_await Manager<MailManager>().AddPreventList(name);
    IsQuesting = false;
    if (done) {
        ui.btnName->SetText(Localized(blocked ? BlockText : UnblockText));
    }
}

}  // namespace r47
