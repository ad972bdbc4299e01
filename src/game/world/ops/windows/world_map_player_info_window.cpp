/*
 * Fills a popup card with the profile of a lord as the server sent it, and turns its buttons into
 * requests about him. Open hands the reply to Show, which keeps it in playerInfo and draws it. The
 * friend, blacklist and enemy buttons each start a coroutine that waits for the server, edits
 * friendType in that same record and calls the UpdateState methods. Those read friendType again,
 * so the relation labels follow the record and not the click. ShieldingMail goes through
 * MailManager by name instead, with IsQuesting holding off a second request.
 */
#include "game/world/ops/windows/world_map_player_info_window.h"

#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/faces/mail.h"
#include "game/common/jumps.h"
#include "game/common/mail/mail_manager.h"
#include "net/wire/social.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_RECORD(WorldMapPlayerInfoWindow::UI,
           Fields(name, lv, gang, power, vip, city, btnName, data1, data2, data3, data4, icon,
                  img_friend, img_friendcancel, text_friend, text_back, obj_delete));
R47_COMPONENT(WorldMapPlayerInfoWindow, WindowBase, Fields(ui),
              Methods(OnClick_SendMail, OnClick_AddFriend, OnClick_ShieldingMail,
                      OnClick_DeleteEnemy, ShieldingMail, OnClick_Close));

// The handle comes back empty when no window could be opened, so the card is filled only after the
// test.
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
    ui.lv->SetText(UIUtils::CountText(card.level));
    ui.gang->SetText(card.gang.empty() ? Localized(Texts::OpsCardNoGuild) : card.gang);
    ui.power->SetText(UIUtils::CountText(card.power));
    ui.vip->SetText(UIUtils::CountText(card.vip));
    ui.city->SetText(UIUtils::CountText(card.cityLv));
    // An icon name that finds no sprite leaves the image as it was.
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(card.icon)) {
        ui.icon->SetSprite(sprite);
    }
    ui.data1->SetText(UIUtils::CountText(card.one));
    ui.data2->SetText(UIUtils::CountText(card.two));
    ui.data3->SetText(UIUtils::CountText(card.three));
    ui.data4->SetText(UIUtils::CountText(card.four));
    UpdateState_Friend();
    UpdateState_Back();
    UpdateState_Enemy();
    // ShieldingMail refuses to start while this is set, so a newly shown card begins with it
    // cleared.
    IsQuesting = false;
    // One beauty of the lord shown, in a short dialogue of her own.
    Jumps::Open("ShowPlayersBeauty", {.texts = {std::to_string(card.id)}});
}

// False without a card, so the UpdateState methods then draw a lord with no relation to the
// player.
bool WorldMapPlayerInfoWindow::Has(int friendType) const {
    return playerInfo && playerInfo->friendType.Contains(friendType);
}

// Exactly one of the two images is active at a time. The text names what a click will do, not the
// present state: a friend reads as the offer to end the friendship.
void WorldMapPlayerInfoWindow::UpdateState_Friend() {
    const bool friends = Has(static_cast<int>(wire::FriendType::FtNormal));
    ui.img_friend->SetActive(!friends);
    ui.img_friendcancel->SetActive(friends);
    ui.text_friend->SetText(Localized(friends ? Texts::OpsCardUnfriend : Texts::OpsCardAddFriend));
}

void WorldMapPlayerInfoWindow::UpdateState_Back() {
    ui.text_back->SetText(Localized(Has(static_cast<int>(wire::FriendType::FtBlack))
                                        ? Texts::OpsCardUnblock
                                        : Texts::OpsCardBlacklist));
}

void WorldMapPlayerInfoWindow::UpdateState_Enemy() {
    ui.obj_delete->SetActive(Has(static_cast<int>(wire::FriendType::FtEnemy)));
}

void WorldMapPlayerInfoWindow::OnClick_SendMail() {
    if (playerInfo) {
        UIUtils::ShowSendMail(playerInfo->name);
    }
}

namespace {

using wire::FriendType;

// The card's own copy of the relations, after the server accepted a change.
void Relate(List<int>& types, FriendType add, FriendType drop) {
    // The list is changed in place through the reference, so the card's record sees it. Dropping
    // FtNormal and adding FtBlack turns [FtNormal] into [FtBlack]. FtNull as the added type means
    // removal only, and a type already listed is not added twice.
    types = types.Where([drop](int type) { return type != static_cast<int>(drop); });
    if (add != FriendType::FtNull && !types.Contains(static_cast<int>(add))) {
        types.Add(static_cast<int>(add));
    }
}

// A friend is given up; anyone else is asked, and stops being on the black list.
Task<> ToggleFriend(Handle<WorldMapPlayerInfoWindow> card, Ref<wire::SC_CheckPlayerInfo> info) {
    FriendManager& friends = Manager<FriendManager>();
    // Read once before the wait, so the change made afterwards matches the request that was sent
    // even if the list changes in between.
    const bool befriended = info->friendType.Contains(static_cast<int>(FriendType::FtNormal));
    const bool done = befriended
                          ? co_await friends.Send_CS_FriendDelete(FriendType::FtNormal, info->id)
                          : co_await friends.Send_CS_FriendApply({info->id});
    // The window may be gone when the answer arrives, so card is tested after the wait. The
    // coroutine holds its own reference to info, so the edit stays with the lord who was asked
    // about even if the card shows another by then.
    if (done && card) {
        befriended ? Relate(info->friendType, FriendType::FtNull, FriendType::FtNormal)
                   : Relate(info->friendType, FriendType::FtNormal, FriendType::FtBlack);
        card->UpdateState_Friend();
        // One change can touch both relations, since befriending also drops FtBlack, so both texts
        // are drawn again.
        card->UpdateState_Back();
    }
}

// The black list is lifted, or the player goes on it and stops being a friend.
Task<> ToggleBlack(Handle<WorldMapPlayerInfoWindow> card, Ref<wire::SC_CheckPlayerInfo> info) {
    FriendManager& friends = Manager<FriendManager>();
    const bool black = info->friendType.Contains(static_cast<int>(FriendType::FtBlack));
    const bool done = black ? co_await friends.Send_CS_FriendDelete(FriendType::FtBlack, info->id)
                            : co_await friends.Send_CS_FriendBlack(info->id);
    if (done && card) {
        // Lifting the blacklist does not bring back a friendship that blacklisting removed.
        black ? Relate(info->friendType, FriendType::FtNull, FriendType::FtBlack)
              : Relate(info->friendType, FriendType::FtBlack, FriendType::FtNormal);
        card->UpdateState_Friend();
        card->UpdateState_Back();
    }
}

// The operands of && run in order, so card is tested only after the server has answered. A refusal
// leaves the list and the button untouched.
Task<> DeleteEnemy(Handle<WorldMapPlayerInfoWindow> card, Ref<wire::SC_CheckPlayerInfo> info) {
    if (co_await Manager<FriendManager>().Send_CS_FriendDelete(FriendType::FtEnemy, info->id) &&
        card) {
        Relate(info->friendType, FriendType::FtNull, FriendType::FtEnemy);
        card->UpdateState_Enemy();
    }
}

}  // namespace

void WorldMapPlayerInfoWindow::OnClick_AddFriend() {
    if (playerInfo) {
        ToggleFriend(this, playerInfo);
    }
}

void WorldMapPlayerInfoWindow::OnClick_ShieldingMail() {
    if (playerInfo) {
        ToggleBlack(this, playerInfo);
    }
}

void WorldMapPlayerInfoWindow::OnClick_DeleteEnemy() {
    if (playerInfo) {
        DeleteEnemy(this, playerInfo);
    }
}

Task<> WorldMapPlayerInfoWindow::ShieldingMail() {
    if (IsQuesting || !playerInfo) {
        co_return;
    }
    // Set before the first wait, so a second click returns at the guard above until the answer is
    // in.
    IsQuesting = true;
    // Copied because playerInfo may be replaced while the request is under way.
    const std::string name = playerInfo->name;
    const bool blocked = Manager<MailManager>().IsInBlack(name);
    const bool done = blocked ? co_await Manager<MailManager>().DeleteBlackList(name)
                              : co_await Manager<MailManager>().AddPreventList(name);
    // Cleared before the result is looked at, so a failed request can be tried again.
    IsQuesting = false;
    if (done) {
        // The text offers the opposite of what was just done: after a block is lifted it offers
        // the blacklist again.
        ui.btnName->SetText(Localized(blocked ? Texts::OpsCardBlacklist : Texts::OpsCardUnblock));
    }
}

}  // namespace r47
