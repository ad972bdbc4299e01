/*
 * Runs the chat screen on top of the chat manager, which holds the lines, the chosen channel and
 * the flags for new lines. `OpenChannel` stores the channel, shows its page, refills its list,
 * clears its flag and then redraws the marks on the tabs. New lines arrive as events: the list is
 * refilled if its channel is on show, and the marks are redrawn either way. A refill that has
 * lines also sets `currActiveListView`, the list that `Send` scrolls once a message has gone out.
 */
#include "game/chat/windows/chat_window.h"

#include "app/language_manager.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout_element.h"
#include "game/chat/windows/chat_views.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/faces/guild.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/chat.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/emoji_text.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ChatMsgItem, ListRow, Fields(left, right, sys, content, time),
              Optional(chatHigh, sysHigh));
R47_COMPONENT(ChatWindow, WindowBase,
              Fields(flag_world, flag_shili, flag_system, go_lockShili, tab_World, tab_shili,
                     tab_system, go_World, go_shili, go_system, go_chatInput, worldlistView,
                     systemlistView, shililistView, chatInput),
              Optional(emojiPanel),
              Methods(Send, OpenTab, OnCheck_RichText, ChooseEmoji, ToggleEmoji));

namespace {

using enum wire::ChatChanel;

constexpr std::string_view TimeFormat = "yy/MM/dd HH:mm:ss";

// Gives 0 when there is no player data, which the callers' tests treat the same as having no
// guild.
std::int64_t OwnGangId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->gangId : 0;
}

std::int64_t OwnId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->id : 0;
}

}  // namespace

// The line must not be null. Both bubbles are hidden first because the row may have shown another
// line before; `Set` switches the one it fills back on. A server line uses `sys`, and a player's
// line goes to the right if it is his own and to the left otherwise.
void ChatMsgItem::SetData(const Ref<wire::ChatMsgNotice>& line) {
    data = line;
    node()->SetActive(true);
    left->node()->SetActive(false);
    right->node()->SetActive(false);
    const bool server =
        line->type == wire::SpeakerType::SysSpk || line->type == wire::SpeakerType::GangSpk;
    sys->SetActive(server);
    const Handle<LayoutElement> element = node()->GetOrAddComponent<LayoutElement>();
    if (server) {
        content->SetLinks(line->link);
        content->SetText(line->msg);
        time->SetText(DateTimeUtils::ToMilliDateTimeStrFormat(line->speakTime, TimeFormat));
        element->SetMinHeight(static_cast<float>(sysHigh));
    } else if (line->type == wire::SpeakerType::PlayerSpk) {
        const bool own = line->player && line->player->playerId == OwnId();
        (own ? right : left)->Set(line);
        element->SetMinHeight(static_cast<float>(chatHigh));
    }
    SizeChanged();
}

ChatManager& ChatWindow::Manager() const { return r47::Manager<ChatManager>(); }

void ChatWindow::OnStart() { currActiveListView = worldlistView; }

void ChatWindow::DoEnable() {
    if (!currActiveListView) {
        currActiveListView = worldlistView;
    }
    ChatManager& chat = Manager();
    Listen(chat.worldMsgEvent, &ChatWindow::WorldData);
    Listen(chat.systemMsgEvent, &ChatWindow::SystemData);
    Listen(chat.gangMsgEvent, &ChatWindow::ShiliData);
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnBeKick, &ChatWindow::UpdateCurrentPanel);
        Listen(gang->OnJoinSuccess, &ChatWindow::ToGangWindow);
    }
    if (emojiPanel) {
        Listen(emojiPanel->onPick, &ChatWindow::ChooseEmoji);
        emojiPanel->node()->SetActive(false);
    }
    // Cleared on enabling, so a send that had not finished when the window was last left cannot
    // keep `Send` blocked.
    sending_ = false;
    // Opens the channel that the manager remembers, so the window comes back where the player left
    // it.
    OpenChannel(chat.chatChanel());
    if (!chat.IMSDKLogined()) {
        chat.ConnectIMSDK();
    }
}

void ChatWindow::OpenChannel(wire::ChatChanel channel) {
    ChatManager& chat = Manager();
    chat.chatChanel(channel);
    go_World->SetActive(channel == WorldChanel);
    go_shili->SetActive(channel == GangChanel);
    go_system->SetActive(channel == SystemChanel);
    tab_World->SetActive(channel == WorldChanel);
    tab_shili->SetActive(channel == GangChanel);
    tab_system->SetActive(channel == SystemChanel);
    // Has to come before the refill below: for the gang channel `RefreshShili` sets this again and
    // hides the input from a player without a guild.
    go_chatInput->SetActive(channel != SystemChanel);
    go_lockShili->SetActive(OwnGangId() < 1);
    switch (channel) {
    case SystemChanel:
        RefreshSystem();
        chat.systemFlag = false;
        break;
    case GangChanel:
        RefreshShili();
        chat.organizationFlag = false;
        break;
    case WorldChanel:
        RefreshWorld();
        chat.worldFlag = false;
        break;
    default:
        break;
    }
    // Comes after the switch, so that the marks are drawn from flags already cleared.
    CheckFlag();
}

void ChatWindow::CheckFlag() {
    const ChatManager& chat = Manager();
    const wire::ChatChanel channel = chat.chatChanel();
    flag_world->SetActive(chat.worldFlag && channel != WorldChanel);
    flag_shili->SetActive(chat.organizationFlag && channel != GangChanel);
    flag_system->SetActive(chat.systemFlag && channel != SystemChanel);
}

// Opening the same channel again reads the guild id anew, so after the player is expelled the
// lock, the input and the guild's list follow his new state.
void ChatWindow::UpdateCurrentPanel() { OpenChannel(Manager().chatChanel()); }

void ChatWindow::ToGangWindow() { UIUtils::OpenGangWindow(); }

// The new line itself is not used: the refill reads the manager's whole list, so the manager must
// have added the line before it raises the event.
void ChatWindow::WorldData(const Ref<wire::ChatMsgNotice>&) {
    if (Manager().chatChanel() == WorldChanel) {
        RefreshWorld();
    }
    CheckFlag();
}

void ChatWindow::ShiliData(const Ref<wire::ChatMsgNotice>&) {
    if (Manager().chatChanel() == GangChanel) {
        RefreshShili();
    }
    CheckFlag();
}

void ChatWindow::SystemData(const Ref<wire::ChatMsgNotice>&) {
    if (Manager().chatChanel() == SystemChanel) {
        RefreshSystem();
    }
    CheckFlag();
}

void ChatWindow::Refresh(const Handle<RecyclingList>& list,
                         const List<Ref<wire::ChatMsgNotice>>& lines) {
    // The row filler captures its own copy of the lines. Rows can be filled after this call
    // returns, and the copy keeps each index in step with the count given here, even if the
    // manager's list has changed since.
    list->Show<ChatMsgItem>(lines.Count(),
                            {this, [lines](const Handle<ChatMsgItem>& item,
                                           int index) { item->SetData(lines[index]); }},
                            false);
    if (!lines.IsEmpty()) {
        // Not awaited, so `Refresh` returns before the list scrolls.
        UpdateViewState(list);
    }
}

void ChatWindow::RefreshWorld() { Refresh(worldlistView, Manager().worldChatMsgList); }

void ChatWindow::RefreshShili() {
    const bool member = OwnGangId() > 0;
    go_chatInput->SetActive(member);
    shililistView->node()->SetActive(member);
    Refresh(shililistView, Manager().gangMsgList);
}

void ChatWindow::RefreshSystem() { Refresh(systemlistView, Manager().sysMsgList); }

// The handle is taken by value because the task goes on a frame after its caller has returned. The
// wait comes before the rows are asked for, so that the refilled list has had a frame to place
// them.
Task<> ChatWindow::UpdateViewState(Handle<RecyclingList> list) {
    currActiveListView = list;
    co_await Wait::NextFrame(this);
    const int count = list->Count();
    // Empty when the last row is not among those shown, which counts as far from the end and
    // scrolls. For a shown row, room of -40 scrolls and room of -5 does not.
    const Handle<ListRow> last = list->ShownRow(count - 1);
    // Within 10 of its end it stays where it is.
    if (count > 0 && (!last || list->RoomAfter(last) < -10)) {
        list->ScrollToEnd();
    }
}

Task<> ChatWindow::Send() {
    // Stops a second press while the first message is still on its way. Every refusal below
    // returns before the flag is set, so none of them has to clear it.
    if (sending_) {
        co_return;
    }
    ChatManager& chat = Manager();
    const wire::ChatChanel channel = chat.chatChanel();
    const Ref<CityBuilding> palace =
        r47::Manager<BuildingManager>().GetBuildingDataById(BuildingType::MainBuilding, false);
    // A city without its palace has the world channel locked.
    const int level = palace && palace->buildingData ? palace->buildingData->level : 0;
    // If the unlock level is 5, a palace of level 4 is refused and one of level 5 may send. The
    // other channels pass whatever the level.
    if (level < chat.unlockChatBuildingLv && channel == WorldChanel) {
        const Ref<BuildingConfigDefine> row = palace ? palace->StaticData() : nullptr;
        UIUtils::SimpleTips(
            Localized(Texts::ChatWorldLocked, (row ? Localized(row->nameId) : std::string()) +
                                                  std::to_string(chat.unlockChatBuildingLv)));
        co_return;
    }
    const std::string text = chatInput->Text();
    if (IsBlank(text)) {
        UIUtils::SimpleTips(Localized(Texts::ChatNothingToSend));
        co_return;
    }
    // The guild is checked again at the moment of sending, whatever the input line showed when the
    // channel was opened.
    if (channel == GangChanel && OwnGangId() < 1) {
        UIUtils::SimpleTips(Localized(Texts::ChatNoGuild));
        co_return;
    }
    sending_ = true;
    const bool sent = co_await chat.SendMsg(text, channel);
    sending_ = false;
    // The input is emptied only on success, so after a failure the player still has his words and
    // can send them again.
    if (sent) {
        chatInput->SetText("");
        if (currActiveListView) {
            currActiveListView->ScrollToEnd();
        }
    }
}

// The tag goes to the end of the text, wherever the cursor stands.
void ChatWindow::ChooseEmoji(std::string tag) { chatInput->SetText(chatInput->Text() + tag); }

void ChatWindow::ToggleEmoji() {
    if (emojiPanel) {
        emojiPanel->ToggleActive();
    }
}

void ChatWindow::OnCheck_RichText(std::string text) {
    const std::string kept = UIUtils::AnalysisRichText(text);
    // Writes back only a real change, so a check raised by that write ends once the analysis
    // leaves the text as it is.
    if (kept != text) {
        chatInput->SetText(kept);
    }
}

void ChatWindow::DynamicCall(const List<std::string>& parameters) {
    WindowBase::DynamicCall(parameters);
    // Without parameters the world channel opens. Otherwise the first parameter is read as a
    // channel's number, and text that is not a number counts as 1.
    const wire::ChatChanel channel =
        parameters.IsEmpty()
            ? WorldChanel
            : static_cast<wire::ChatChanel>(TryParseInt(parameters[0]).value_or(1));
    Manager().chatChanel(channel);
    OpenChannel(channel);
}

}  // namespace r47
