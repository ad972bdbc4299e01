/*
 * Drives the friend screen: the relation titles, the players under the open title and the
 * conversation with the chosen one. A tap on a title changes currentSelect and runs
 * UpdateFriendList, which takes the players from the manager and hands them to the list; filling
 * the selected row reports its player to OnItemClicked, which opens the conversation. The buttons
 * act on currentSelect and currentFriend. Events of the manager bring in new messages, changed
 * lists and red points. An action that first asks the player a question keeps its target in
 * locals, since the choice can change meanwhile.
 */
#include "game/chat/friends/windows/friend_main_window.h"

#include "app/language_manager.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/chat/friends/windows/friend_add_window.h"
#include "game/chat/friends/windows/friend_chat.h"
#include "game/chat/friends/windows/friend_gift_window.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/faces/world.h"
#include "game/common/player/player_manager.h"
#include "texts/chat.h"
#include "texts/world_ops.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/emoji_text.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/motion.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gestures.h"

namespace r47 {

using FriendMainWindowData = FriendMainWindow::TransformData;
R47_RECORD(FriendMainWindowData,
           Fields(rect_panel, img_back, listPanel, frientTipLayout, text_Tips, treeItem,
                  friendListview, red_AddFriend, red_FriendGift, chatGroup, text_Title, chatContent,
                  btn_look, btn_addFriend, btn_addBack, btn_deleteFriend, btn_deleteChat,
                  btn_deleteBack, btn_deleteEnemy, btn_send, chatInput, btn_emoj, chatTips,
                  btn_close),
           Optional(emojiPanel));
R47_COMPONENT(FriendTitleItem, Component, Fields(img_select, img_flag, text_name, mButton),
              Optional(friendType));
R47_COMPONENT(FriendItem, ListRow,
              Fields(img_select, img_head, text_onLine, text_offLine, text_name, img_youqing,
                     text_youqing, img_red, text_red, mButton));
R47_COMPONENT(FriendListView, RecyclingList);
R47_COMPONENT(FriendMainWindow, WindowBase, Fields(tData),
              Methods(OnClick_OpenAddFriend, OnClick_Kuizeng, OnClick_Look, OnClick_AddFriend,
                      OnClick_AddBack, OnClick_Delete, OnClick_Send, OnClose, ToggleEmoji));

namespace {

using enum wire::FriendType;

constexpr float Tip = 0.6F;
constexpr float TipFade = 1.2F;
// The backdrop's widths with the conversation closed and open.
constexpr float NarrowBack = 275;
constexpr float WideBack = 791;

FriendManager& Friends() { return Manager<FriendManager>(); }

// Zero while there is no player data, so OnNewMsg then takes no sender with a real id for the
// player himself.
std::int64_t OwnId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->id : 0;
}

int TitleText(wire::FriendType type) {
    switch (type) {
    case FtNormal:
        return Texts::FriendTitleFriends;
    case FtBlack:
        return Texts::FriendTitleBlack;
    case FtEnemy:
        return Texts::FriendTitleEnemies;
    case FtNear:
        return Texts::FriendTitleRecent;
    default:
        return 0;
    }
}

int EmptyText(wire::FriendType type) {
    switch (type) {
    case FtNormal:
        return Texts::FriendNoFriends;
    case FtBlack:
        return Texts::FriendNoBlack;
    case FtEnemy:
        return Texts::FriendNoEnemies;
    case FtNear:
        return Texts::FriendNoRecent;
    default:
        return 0;
    }
}

// TitleText and EmptyText give 0 for a type without a text, such as FtNull; that becomes an empty
// string here instead of a lookup.
std::string TextOf(int id) { return id ? Localized(id) : std::string(); }

void Tell(int text) { UIUtils::SimpleTips(Localized(text), Tip, TipFade); }

}  // namespace

// FriendTitleItem

void FriendTitleItem::OnEnable() {
    // UpdateInfo writes this name into the label, so a title has to be enabled before it is
    // updated.
    titleName = TextOf(TitleText(friendType));
    Listen(mButton->onClick, &FriendTitleItem::onButtonClick);
}

void FriendTitleItem::onButtonClick() {
    if (mClickHandler) {
        mClickHandler(friendType);
    }
}

// The counts belong to this title's own friendType, while _type is the open relation and decides
// just the look. With 3 of 12 players online the label reads the name, then 3/12; the open title
// turns its arrow by -90 degrees and takes the orange colour.
void FriendTitleItem::UpdateInfo(wire::FriendType _type) {
    const auto [online, total] = Friends().GetFriendNumByType(friendType);
    const bool expanded = _type == friendType;
    img_flag->SetLocalEulerAngles({0, 0, expanded ? -90.0F : 0.0F});
    img_select->SetActive(expanded);
    text_name->SetText(Format(expanded
                                  ? "<color=#FF983D>{0}</color> {1}<color=#c6c6c6>/{2}</color>"
                                  : "<color=#6F8CB0>{0}</color> {1}<color=#c6c6c6>/{2}</color>",
                              titleName, online, total));
}

// FriendItem

void FriendItem::OnEnable() {
    Listen(mButton->onClick, &FriendItem::onButtonClick);
    // The intimacy icon handles presses itself for the sake of the long press, so it passes a
    // plain tap on to the row; otherwise tapping there would not choose the player.
    img_youqing->onClick = {this, [this] { onButtonClick(); }};
    img_youqing->onLongPress = {this, [this](bool pressed) { OnLongPress(pressed); }};
    FriendManager& friends = Friends();
    Listen(friends.red_NewMsg, &FriendItem::OnRed_NewMsg);
    Listen(friends.red_NewMsgCancel, &FriendItem::OnRed_NewMsgCancel);
}

void FriendItem::onButtonClick() {
    if (mClickHandler) {
        mClickHandler(this);
    }
}

void FriendItem::SetItemData(const Ref<wire::FriendData>& _data, int _index, bool selected) {
    itemData = _data;
    index = _index;
    const wire::FriendDataBase& player = *_data->base;
    if (const Ref<Sprite> head = UIUtils::GetIconByString(player.head)) {
        img_head->SetSprite(head);
    }
    // The online value serves as the saturation: 0 turns the portrait grey, and 1 or more leaves
    // it in full colour.
    UISpecialEffectExtension::SetSaturation(img_head, Clamp01(static_cast<float>(player.online)));
    // The two labels answer to exactly 1 and 0, so any other online value shows neither.
    text_onLine->SetActive(player.online == 1);
    text_offLine->SetActive(player.online == 0);
    text_name->SetText(player.name);
    text_youqing->SetText(std::to_string(_data->love));
    UpdateRedPoint();
    UpdateSelected(selected);
}

// Takes the count from the record, so newmsg has to be up to date before an event asks for a
// redraw. From 100 on the text is "99+", while 99 is still written out; at 0 the point is hidden.
void FriendItem::UpdateRedPoint() {
    const int unread = itemData ? itemData->newmsg : 0;
    img_red->SetActive(unread > 0);
    text_red->SetText(unread >= 100 ? "99+" : std::to_string(unread));
}

void FriendItem::UpdateSelected(bool selected) {
    text_name->SetColor(selected ? Color::FromBytes(0xFF, 0xFF, 0xFF)
                                 : Color::FromBytes(0xAE, 0xC3, 0xDD));
    img_select->SetActive(selected);
}

// Each enabled row hears of each message and answers just for its own player. The count that comes
// along is left unused, as UpdateRedPoint reads the record.
void FriendItem::OnRed_NewMsg(std::int64_t playerId, int) {
    if (itemData && itemData->base->playerId == playerId) {
        Log::Info("添加红点{0}", playerId);
        UpdateRedPoint();
    }
}

void FriendItem::OnRed_NewMsgCancel(std::int64_t playerId) {
    if (itemData && itemData->base->playerId == playerId) {
        Log::Info("取消红点{0}", playerId);
        UpdateRedPoint();
    }
}

// Raised for the press and for the release alike; a row without data reports a love of 0.
void FriendItem::OnLongPress(bool pressed) {
    Friends().qingyiTips.Invoke(pressed, itemData ? itemData->love : 0);
}

// FriendListView

void FriendListView::Init(List<Ref<wire::FriendData>> _listData,
                          Action<Ref<wire::FriendData>> _itemClickCall, bool showeff,
                          int selectItemIn) {
    // The index, the list and the callback are stored before the count is set, because SetItemData
    // uses all three while the rows are filled.
    selectIndex = selectItemIn;
    listData = std::move(_listData);
    itemClickCall = std::move(_itemClickCall);
    // The handle points to a row that may soon show another player, so it is dropped; SetItemData
    // sets it again on reaching selectIndex.
    selectItem = nullptr;
    // Going through zero has the rows filled anew even when the number of players is unchanged.
    SetCount(0, true);
    SetCount(listData.Count(), true);
    if (showeff) {
        UIUtils::TweenMoveXGridItem(this);
    }
}

void FriendListView::SetItemData(Handle<ListRow> row, int index) {
    const Handle<FriendItem> item = row.As<FriendItem>();
    const Ref<wire::FriendData> data = listData.GetOr(index);
    if (!item || !data) {
        return;
    }
    item->SetClickCallBack(
        {this, [this](Handle<FriendItem> clicked) { OnItemClickCall(clicked); }});
    const bool selected = index == selectIndex;
    item->SetItemData(data, index, selected);
    // Filling the selected row reports its player as if it had been tapped, so Init alone opens a
    // conversation. The report is repeated whenever the list fills that row again.
    if (selected) {
        selectItem = item;
        if (itemClickCall) {
            itemClickCall(data);
        }
    }
}

void FriendListView::OnItemClickCall(Handle<FriendItem> item) {
    // A tap on the chosen row changes nothing, which keeps the typed text and avoids another
    // request. The data is compared besides the index, since a reused row or a new list can put
    // another player at the same place.
    if (selectItem && selectItem->index == item->index && selectItem->itemData == item->itemData) {
        return;
    }
    if (selectItem) {
        selectItem->UpdateSelected(false);
    }
    selectItem = item;
    item->UpdateSelected(true);
    // Remembered so that the row is drawn as chosen when the list fills it again.
    selectIndex = item->index;
    if (itemClickCall) {
        itemClickCall(item->itemData);
    }
}

// FriendMainWindow

void FriendMainWindow::OnAwake() {
    // The list takes what the titles leave of the column, by its layout.
    for (const Handle<FriendTitleItem>& title : tData.treeItem) {
        title->SetClickCallBack({this, [this](wire::FriendType type) { OnTreeClicked(type); }});
    }
}

void FriendMainWindow::DoEnable() {
    FriendManager& friends = Friends();
    Listen(friends.updateList, &FriendMainWindow::OnUpdateList_Friend);
    Listen(friends.newFriendMsg, &FriendMainWindow::OnNewMsg);
    Listen(friends.qingyiTips, &FriendMainWindow::OnQingyiTips);
    Listen(friends.red_NewCheck, &FriendMainWindow::UpdateButtonPoint);
    // The emoji panel is registered as optional, so it is checked here and in ToggleEmoji. It
    // starts closed each time the window is enabled.
    if (tData.emojiPanel) {
        Listen(tData.emojiPanel->onPick, &FriendMainWindow::OnEmojiClick);
        tData.emojiPanel->node()->SetActive(false);
    }
    // A send left unfinished by the last showing could otherwise keep the flag set, and
    // OnClick_Send would do nothing.
    sending_ = false;
}

void FriendMainWindow::InitData(wire::FriendType _type) {
    currentSelect = _type;
    // Cleared first, so the list starts at its first row and not at a player from an earlier
    // showing. ShowOpen below is not awaited: the opening plays on its own.
    currentFriend = nullptr;
    UpdateFriendList(true);
    ShowOpen();
}

// With showeff the conversation is closed and the rows slide in, as for a newly opened relation.
// Without it the chosen player is looked up in the new list and stays chosen at whatever row he
// now has.
void FriendMainWindow::UpdateFriendList(bool showeff) {
    UpdateButtonPoint();
    if (showeff) {
        OnItemClicked(nullptr);
    }
    // Stays 0 when no title is open, which does no harm because the list is hidden then.
    int expandedAt = 0;
    for (int i = 0; i < tData.treeItem.Count(); ++i) {
        tData.treeItem[i]->UpdateInfo(currentSelect);
        if (tData.treeItem[i]->friendType == currentSelect) {
            expandedAt = i;
        }
    }
    // Right under the expanded title.
    const Handle<Node> list = tData.friendListview->node();
    list->SetSiblingIndex(expandedAt + 1);
    showData = Friends().GetFriendDataByType(currentSelect);
    list->SetActive(currentSelect != FtNull);
    int row = 0;
    if (currentFriend) {
        const std::int64_t id = currentFriend->base->playerId;
        row = showData.FindIndex(
            [id](const Ref<wire::FriendData>& data) { return data->base->playerId == id; });
        // The chosen player is no longer in this relation, for example after a deletion. The
        // conversation is closed, and the first row takes over when the list is filled.
        if (row < 0) {
            OnItemClicked(nullptr);
            row = 0;
        }
    }
    // An empty list fills no row, so no player is reported and no conversation opens.
    tData.friendListview->Init(showData,
                               {this, [this](Ref<wire::FriendData> data) { OnItemClicked(data); }},
                               showeff, row);
    const bool empty = showData.IsEmpty();
    tData.text_Tips->node()->Parent()->SetActive(empty);
    if (empty) {
        tData.frientTipLayout->SetActive(true);
        tData.text_Tips->SetText(TextOf(EmptyText(currentSelect)));
    }
}

// Reads both flags afresh, on the manager's red_NewCheck as well as at each rebuild of the list.
void FriendMainWindow::UpdateButtonPoint() {
    FriendManager& friends = Friends();
    tData.red_AddFriend->SetActive(friends.red_AddFriend());
    tData.red_FriendGift->SetActive(friends.red_Gift());
}

void FriendMainWindow::OnTreeClicked(wire::FriendType _data) {
    tData.chatInput->SetText("");
    // Tapping the open title folds it: the type becomes FtNull, which hides the list.
    currentSelect = _data == currentSelect ? FtNull : _data;
    UpdateFriendList(true);
}

// Friends can be viewed, blacklisted and deleted; blacklisted players viewed, asked to be friends
// and removed; enemies get all of these, and recent contacts just viewing and deletion. At most
// one of the four delete buttons shows, in step with OnClick_Delete, which goes by currentSelect.
// FtNull hides the whole set.
void FriendMainWindow::ShowActions(wire::FriendType category) {
    const bool friends = category == FtNormal;
    const bool black = category == FtBlack;
    const bool enemies = category == FtEnemy;
    const bool recent = category == FtNear;
    tData.btn_look->SetActive(friends || black || enemies || recent);
    tData.btn_addFriend->SetActive(black || enemies);
    tData.btn_addBack->SetActive(friends || enemies);
    tData.btn_deleteFriend->SetActive(friends);
    tData.btn_deleteChat->SetActive(recent);
    tData.btn_deleteBack->SetActive(black);
    tData.btn_deleteEnemy->SetActive(enemies);
}

Task<> FriendMainWindow::OnItemClicked(Ref<wire::FriendData> _data) {
    // Set before the wait, so that a later choice replaces it and the check after the wait can
    // tell that this call is out of date.
    currentFriend = _data;
    tData.chatInput->SetText("");
    // Null closes the conversation. This branch has no wait in it, so UpdateFriendList can call it
    // without awaiting and go on with a cleared screen.
    if (!_data) {
        tData.chatTips->SetActive(true);
        ShowActions(FtNull);
        tData.chatInput->node()->SetActive(false);
        tData.btn_emoj->SetActive(false);
        tData.btn_send->SetActive(false);
        tData.text_Title->SetText("");
        tData.chatContent->SetChatList({});
        co_return;
    }
    const std::int64_t id = _data->base->playerId;
    co_await Friends().Send_CS_FriendChatInfo(id);
    // Another player chosen meanwhile keeps the screen: it shows whom the next line goes to.
    if (currentFriend != _data) {
        co_return;
    }
    tData.chatTips->SetActive(false);
    ShowActions(currentSelect);
    tData.chatInput->node()->SetActive(true);
    tData.btn_emoj->SetActive(true);
    tData.btn_send->SetActive(true);
    tData.text_Title->SetText(Localized(Texts::FriendChatTitle, _data->base->name));
    // The lines are read from the manager once the request is over; a player without an entry gets
    // an empty conversation.
    const List<Ref<wire::FriendChatData>>* chat = Friends().chatDic.Find(id);
    tData.chatContent->SetChatList(chat ? *chat : List<Ref<wire::FriendChatData>>());
    // The unread count is taken from the manager's current record, and a read report is sent just
    // when there is something unread.
    const Ref<wire::FriendData> record = Friends().GetFriendDataById(id);
    if (record && record->newmsg >= 1) {
        co_await Friends().Send_CS_FriendChatRead(id);
    }
}

// An own line is redrawn if it went to the open conversation. A line from the chosen player is
// shown and reported as read at once. A line from anyone else the manager knows raises red_NewMsg,
// on which that player's row updates its red point. With nobody chosen, nothing happens here.
Task<> FriendMainWindow::OnNewMsg(std::int64_t senderId, std::int64_t receiveId) {
    if (!currentFriend) {
        co_return;
    }
    const std::int64_t selected = currentFriend->base->playerId;
    const auto showAgain = [&] {
        const List<Ref<wire::FriendChatData>>* chat = Friends().chatDic.Find(selected);
        tData.chatContent->SetChatList(chat ? *chat : List<Ref<wire::FriendChatData>>());
    };
    if (senderId == OwnId()) {
        if (receiveId == selected) {
            showAgain();
        }
    } else if (senderId == selected) {
        showAgain();
        co_await Friends().Send_CS_FriendChatRead(senderId);
    } else if (const Ref<wire::FriendData> sender = Friends().GetFriendDataById(senderId)) {
        Friends().red_NewMsg.Invoke(senderId, sender->newmsg);
    }
}

void FriendMainWindow::OnQingyiTips(bool pressed, int love) {
    Log::Info("OnQingyiTips {0}", pressed ? "True" : "False");
    // Just the press opens the level window; the release is logged and does not close it.
    if (pressed) {
        if (const auto window = UIManager::Instance().OpenWindow<FriendGiftDescWindow>(PopUp)) {
            window->ShowUI(love);
        }
    }
}

void FriendMainWindow::OnClick_OpenAddFriend() {
    if (const auto window = UIManager::Instance().OpenWindow<FriendAddWindow>(PopUp)) {
        window->ShowUI(Friends().red_AddFriend() ? 3 : 2);
    }
}

Task<> FriendMainWindow::OnClick_Kuizeng() {
    // Fetched before the window opens, so a failed request opens nothing and InitUI gets a real
    // panel. The 1 passed below selects the claim tab.
    const Ref<wire::SC_GetFriendDayPanel> panel = co_await Friends().Send_CS_GetFriendDayPanel();
    if (!panel) {
        Log::Error("获取数据失败");
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<FriendGiftWindow>(PopUp)) {
        window->InitUI(panel, 1);
    }
}

void FriendMainWindow::OnClick_Look() {
    if (!currentFriend) {
        Tell(Texts::FriendChooseFirst);
        return;
    }
    UIUtils::SendCheckPlayerInfo(currentFriend->base->playerId, 10);
}

Task<> FriendMainWindow::OnClick_AddFriend() {
    if (!currentFriend) {
        Tell(Texts::FriendChooseFirst);
        co_return;
    }
    // The id is read before the wait and the player is not used after it, so no local copy is
    // needed here.
    if (co_await Friends().Send_CS_FriendApply({currentFriend->base->playerId})) {
        Tell(Texts::FriendApplied);
    }
}

Task<> FriendMainWindow::OnClick_AddBack() {
    // Kept across the question and the request, so the player named in the question is the one
    // blacklisted, even if another row is chosen meanwhile.
    const Ref<wire::FriendData> chosen = currentFriend;
    if (!chosen) {
        Tell(Texts::FriendChooseFirst);
        co_return;
    }
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::FriendAskBlack, chosen->base->name))) {
        co_return;
    }
    if (co_await Friends().Send_CS_FriendBlack(chosen->base->playerId)) {
        Tell(Texts::FriendBlacked);
    }
}

Task<> FriendMainWindow::OnClick_Delete() {
    const Ref<wire::FriendData> chosen = currentFriend;
    if (!chosen) {
        Tell(Texts::FriendChooseFirst);
        co_return;
    }
    // The relation is kept along with the player, as both could change while the question is open.
    // Just the removal from the blacklist asks first; the other relations send the deletion
    // straight away.
    const wire::FriendType category = currentSelect;
    if (category == FtBlack && !co_await UIUtils::MsgWindowAskAwait(
                                   Localized(Texts::FriendAskUnblack, chosen->base->name))) {
        co_return;
    }
    if (co_await Friends().Send_CS_FriendDelete(category, chosen->base->playerId)) {
        Tell(Texts::OpsDeleted);
    }
}

void FriendMainWindow::OnEmojiClick(std::string emojiText) {
    // The emoji goes to the end of the text, wherever the cursor stands.
    tData.chatInput->SetText(tData.chatInput->Text() + emojiText);
}

void FriendMainWindow::ToggleEmoji() {
    if (tData.emojiPanel) {
        tData.emojiPanel->ToggleActive();
    }
}

Task<> FriendMainWindow::OnClick_Send() {
    if (sending_) {
        co_return;
    }
    const Ref<wire::FriendData> chosen = currentFriend;
    if (!chosen) {
        Tell(Texts::FriendChooseFirst);
        co_return;
    }
    const std::string text = tData.chatInput->Text();
    if (IsBlank(text)) {
        Tell(Texts::ChatNothingToSend);
        co_return;
    }
    // Set after the checks, so that none of the early returns leaves it on. Until the answer
    // comes, further taps send nothing.
    sending_ = true;
    const bool sent = co_await Friends().Send_CS_FriendChat(
        chosen->base->playerId, wire::FriendChatType::FctNormal, text, false);
    sending_ = false;
    // After a failed send the text stays in the field for another try.
    if (sent) {
        tData.chatInput->SetText("");
    }
}

Task<> FriendMainWindow::ShowOpen() {
    const Handle<Node> panel = tData.rect_panel;
    const Handle<Node> back = tData.img_back;
    const Handle<Node> chat = tData.chatGroup;
    // The starting state is set without animation: the column 285 to the left, the backdrop narrow
    // and the conversation moved left by its own width and 2.5 more, so a width of 500 gives
    // -502.5.
    panel->SetAnchoredPosition({-285, 0});
    back->SetSize({NarrowBack, back->Size().y});
    chat->SetAnchoredPosition({-2.5F - chat->Size().x, chat->AnchoredPosition().y});
    // Hidden until the opening is over, so that OnClose can't start moving the same nodes in the
    // other direction.
    tData.btn_close->SetActive(false);
    co_await Tweens::AnchoredMoveX(panel, 0, 0.2F);
    // Not awaited, so the backdrop widens during the same 0.4 seconds in which the conversation
    // slides in.
    Tweens::Property(back, Vector2{WideBack, back->Size().y}, 0.4F, &Node::Size, &Node::SetSize);
    co_await Tweens::AnchoredMoveX(chat, 2.5F, 0.4F);
    tData.btn_close->SetActive(true);
}

// Plays the opening backwards: the conversation and the backdrop together for 0.3 seconds, then
// the column for 0.2. The close button goes first, so a second tap can't start this again, and the
// window is finished after the last move, as it would otherwise vanish in the middle.
Task<> FriendMainWindow::OnClose() {
    const Handle<Node> panel = tData.rect_panel;
    const Handle<Node> back = tData.img_back;
    const Handle<Node> chat = tData.chatGroup;
    tData.btn_close->SetActive(false);
    Tweens::Property(back, Vector2{NarrowBack, back->Size().y}, 0.3F, &Node::Size, &Node::SetSize);
    co_await Tweens::AnchoredMoveX(chat, -2.5F - chat->Size().x, 0.3F);
    co_await Tweens::AnchoredMoveX(panel, -285, 0.2F);
    FinishWindow();
}

}  // namespace r47
