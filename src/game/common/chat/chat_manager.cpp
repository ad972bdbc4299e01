/*
 * Takes chat lines from the game server, sorts them into system, guild and world lists, and raises
 * events and unread flags for the views. A record of lines replaces everything held, while a
 * notice adds one line; both pass through MsgSort, which expands linked lines and spreads them by
 * channel. Typed text goes to the game server and, once accepted, also to the IM SDK if its
 * sign-in is complete. That sign-in starts in RunIMSDKLogin and is carried on by the installed
 * handlers.
 */
#include "game/common/chat/chat_manager.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/social.h"
#include "config/tabtoy_loader.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/time.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "net/im/im_sdk.h"
#include "net/message_dispatcher.h"
#include "platform/account/platform_api_setting.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "texts/chat.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(ChatManager);

namespace {

using TabtoyLoaderExtension::ToChatDefine;

// The wait between two sendings in a channel, from its chat row; without a row there is no wait.
float RestOf(wire::ChatChanel chanel) {
    const Ref<ChatDefine> row = ToChatDefine.Find(static_cast<int>(chanel));
    return row ? static_cast<float>(row->rest) : 0;
}

Task<bool> SendChat(wire::CS_PlayerChat message) {
    co_return co_await UIUtils::NormalRequest(std::move(message));
}

}  // namespace

// Removes link tags but keeps the words between them: "{a href=x}Hi{/a}" loses the 10 characters
// from 0 to 9 and then the end tag, which leaves "Hi".
std::string StripLinkMarkup(std::string_view text) {
    std::string result(text);
    for (;;) {
        const std::size_t open = result.find("{a href=");
        if (open == std::string::npos) {
            break;
        }
        const std::size_t close = result.find('}', open);
        // Without a closing brace, everything from the tag on goes. Each pass removes the tag it
        // found, so the loop comes to an end.
        result.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    return Replace(result, "{/a}", "");
}

ChatManager::ChatManager() {
    sysMsgList.Reserve(capacity);
    gangMsgList.Reserve(capacity);
    worldChatMsgList.Reserve(capacity);
    unlockChatBuildingLv = TabtoyLoader::GlobalConfig()->chatUnlock;
    EmojiInfoDic = ReadyTextAsset();
}

void ChatManager::OnGameDocInit() {
    badges::hasUnreadChat.Answer(
        {this, [this] { return systemFlag || worldFlag || organizationFlag; }});
    // The badge follows OnChatAction and the answer above reads the flags when asked, so a flag
    // has to be set before that event is raised.
    RedPointItem::Follow(this, OnChatAction, {RedPointTypeUtils::TalkBtn});
    EmojiText::LinkRunner() = {this, [](const std::string& href) { HrefHub::GoOut(href); }};
    // The guild's talk goes with the guild.
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        // Hooked only if the guild manager exists at this point.
        gang->OnGangLeft.Add(this, [this] { gangMsgList.Clear(); });
    }
}

void ChatManager::OnGameDocRemove() {
    im::IMSDK& sdk = im::IMSDK::Instance();
    // The first test covers a sign-in that was begun but has not connected.
    if (imStarted_ || sdk.IsConnected()) {
        // A link that was lost, or never made, would otherwise go on trying with this login's
        // token after the player has left.
        sdk.SetHandler([](im::IMMsgHandler& handlers) {
            handlers.LoginResponse = nullptr;
            handlers.JoinChannelResponse = nullptr;
            handlers.SendMsgResponse = nullptr;
            handlers.Disconnection = nullptr;
        });
        // Comes after the slots are emptied, so that closing the link calls none of this login's
        // handlers.
        sdk.Dispose();
    }
}

void ChatManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ChatMsgRecord.Add(this, &ChatManager::PushChatMsgList);
    dispatcher.onSC_ChatMsgNotice.Add(this, &ChatManager::PushChatMsg);
}

void ChatManager::PushChatMsgList(const Ref<wire::SC_ChatMsgRecord>& record) {
    allMsgList.Clear();
    // The set holds bare addresses of lines and has to be emptied together with them: a new line
    // at a freed address would be taken for one already expanded.
    expanded_.Clear();
    for (const Ref<wire::ChatMsgNotice>& line : record->msg) {
        if (line) {
            allMsgList.Add(line);
        }
    }
    // The welcome is made on the client, so it has to be added again after each record. It stands
    // behind the record's lines, since MsgSort keeps the order of allMsgList and does not compare
    // times.
    AddSysMsg(allMsgList, Localized(Texts::ChatWelcome), wire::ChatChanel::WorldChanel);
    AddSysMsg(allMsgList, Localized(Texts::ChatWelcome), wire::ChatChanel::GangChanel);
    MsgSort();
}

void ChatManager::AddSysMsg(List<Ref<wire::ChatMsgNotice>>& list, const std::string& text,
                            wire::ChatChanel chanel) {
    list.Add(Share(wire::ChatMsgNotice{.chanel = chanel,
                                       .speakTime = UIUtils::ClientTimeMillisecond(),
                                       .msg = text,
                                       .link = false,
                                       .type = wire::SpeakerType::SysSpk,
                                       .sys = Share(wire::ChatSys{})}));
}

void ChatManager::PushChatMsg(const Ref<wire::SC_ChatMsgNotice>& notice) {
    const Ref<wire::ChatMsgNotice>& line = notice->msg;
    if (!line) {
        return;
    }
    // Comes before MsgSort, which raises the event on which the badge is refreshed.
    SetChatFlag(line->chanel);
    // Besides feeding a later full sort, this keeps the line alive, and with it the address that
    // expanded_ may hold.
    allMsgList.Add(line);
    MsgSort(line);
}

void ChatManager::MsgSort() {
    sysMsgList.Clear();
    gangMsgList.Clear();
    worldChatMsgList.Clear();
    // Runs over a copy, so that a listener who causes another line to be added does not disturb
    // the loop. The events are raised for each line anew.
    for (const Ref<wire::ChatMsgNotice>& line : List(allMsgList)) {
        MsgSort(line);
    }
}

void ChatManager::MsgSort(const Ref<wire::ChatMsgNotice>& line) {
    // Expanded once: a later sort of the same record shows it as it is. The line keeps its flag,
    // by which the chat draws its links; a line without it is drawn as plain text.
    if (line->link && !expanded_.Contains(line.Get())) {
        // Marked before the attempt: a line that cannot be expanded keeps its raw text and is not
        // tried again.
        expanded_.Add(line.Get());
        try {
            line->msg = GetMsg(line->msg);
        } catch (const std::exception& error) {
            Log::Warning("超链接解析异常：{0}", std::string(error.what()));
        }
    }
    switch (line->chanel) {
    case wire::ChatChanel::SystemChanel:
        sysMsgList.Add(line);
        systemMsgEvent.Invoke(line);
        break;
    case wire::ChatChanel::GangChanel:
        gangMsgList.Add(line);
        gangMsgEvent.Invoke(line);
        break;
    case wire::ChatChanel::WorldChanel:
        worldChatMsgList.Add(line);
        worldMsgEvent.Invoke(line);
        break;
    // Other channels get no list and no event of their own, yet OnChatAction still follows.
    default:
        break;
    }
    OnChatAction.Invoke();
}

// Expands a line made of a head, a text id, arguments and a tail, parted by underscores. In "{a
// href=x}_i205_Bob_i31_{/a}" the five parts give text 205 filled with "Bob" and text 31, set
// between the two tags. Three parts mean no arguments, and two mean no tail either. Fewer than two
// throw, which MsgSort catches.
std::string ChatManager::GetMsg(std::string_view text) {
    const List<std::string> parts = Split(text, '_');
    if (parts.Count() < 2) {
        throw FormatError(Format("a linked line without a text id: {0}", std::string(text)));
    }
    std::vector<std::string> arguments;
    for (int i = 2; i < parts.Count() - 1; ++i) {
        arguments.push_back(GetMsgContent(parts[i]));
    }
    const std::string& format = parts[1];
    // The first character of the id is dropped without being looked at. An empty part is passed on
    // as it is, because substr(1) on an empty string would throw std::out_of_range.
    const std::string shown =
        FormatAll(LanguageManager::ToLanguage(ParseInt(format.empty() ? format : format.substr(1))),
                  std::span<const std::string>(arguments));
    return parts[0] + shown + (parts.Count() > 2 ? parts[parts.Count() - 1] : "");
}

std::string ChatManager::GetMsgContent(const std::string& argument) {
    // The test for empty comes first, since the other one looks at the first character. An
    // argument marked with "i" is a text id: "i31" gives text 31, while "Bob" stays as it is.
    if (argument.empty() || argument[0] != 'i') {
        return argument;
    }
    return LanguageManager::ToLanguage(ParseInt(argument.substr(1)));
}

void ChatManager::SetChatFlag(wire::ChatChanel chanel) {
    bool* flag = nullptr;
    switch (chanel) {
    case wire::ChatChanel::SystemChanel:
        flag = &systemFlag;
        break;
    case wire::ChatChanel::GangChanel:
        flag = &organizationFlag;
        break;
    case wire::ChatChanel::WorldChanel:
        flag = &worldFlag;
        break;
    default:
        return;
    }
    // A line counts as read only when the chat is the top window and shows this very channel. The
    // flag is written either way, so a line seen at once also clears an older mark.
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    const bool chatOnTop = top && Contains(top->node()->name, "ChatWindow");
    *flag = !(chatOnTop && chatChanel_ == chanel);
}

void ChatManager::chatChanel(wire::ChatChanel chanel) {
    // The choice itself changes for any channel, but only guild and world bring their own wait and
    // last sending time; with another channel the earlier values stay in force.
    chatChanel_ = chanel;
    if (chanel == wire::ChatChanel::GangChanel) {
        chatIntervalTime = RestOf(chanel);
        currSendTime = shiliSendTime;
    } else if (chanel == wire::ChatChanel::WorldChanel) {
        chatIntervalTime = RestOf(chanel);
        currSendTime = worldSendTime;
    }
}

Task<bool> ChatManager::SendMsg(std::string text, wire::ChatChanel chanel) {
    // Noted before the request, so the wait runs from the attempt, whatever the answer. Guild and
    // world keep separate times, which chatChanel picks up again on a switch.
    const double now = Time::Now();
    (chanel == wire::ChatChanel::GangChanel ? shiliSendTime : worldSendTime) = now;
    currSendTime = now;
    // Typed text goes out without link tags; links are sent by SendShareHref, which sets the link
    // flag.
    const std::string line = StripLinkMarkup(text);
    // This coroutine shares ownership of the state, so it can still read the flags after the wait
    // even if the manager has gone by then.
    const std::shared_ptr<IMState> state = imState_;
    const bool accepted = co_await SendChat(wire::CS_PlayerChat{.msg = line, .chanel = chanel});
    if (!accepted) {
        co_return false;
    }
    // The SDK gets the line only after the game server has accepted it. An exception here is
    // logged and does not change the result.
    if (state->logined && !state->logining) {
        Log::Info("send:{0}", line);
        try {
            im::IMSDK::Instance().SendSendMsgRequest(ChannelId, line, "", im::MsgType::GroupInner);
        } catch (const std::exception& error) {
            Log::Error("{0}", std::string(error.what()));
        }
    }
    co_return true;
}

Task<bool> ChatManager::SendShareHref(HrefEnum type, std::string content, std::string showText,
                                      wire::ChatChanel chanel) {
    // The built markup is sent unstripped and flagged as a link, and the sending times stay as
    // they are.
    co_return co_await SendChat(wire::CS_PlayerChat{
        .msg = HrefHub::BuildHref(type, content, showText), .chanel = chanel, .link = true});
}

Task<bool> ChatManager::SendJoinGangHref(HrefEnum type, std::string content, std::string showText) {
    co_return co_await UIUtils::NormalRequest(
        wire::CS_PlayerSendGang2World{.msg = HrefHub::BuildHref(type, content, showText)});
}

bool ChatManager::SendMsgOverTime() {
    // The first question is answered with yes and starts the wait, so asking changes the state.
    if (firstChat) {
        firstChat = false;
        currSendTime = Time::Now();
        return true;
    }
    // With a wait of 10 and the last sending at 100, the answer is no at 105 and yes from 110 on.
    return chatIntervalTime <= Time::Now() - currSendTime;
}

int ChatManager::SendMsgRemainingTime() const {
    // Rounded up, so that a part of a second counts as a whole one: with a wait of 10, the last
    // sending at 100 and the time 105.4, the remaining 4.6 becomes 5. Once the wait is over, the
    // result is 0 or negative.
    return CeilToInt(chatIntervalTime - Time::Now() + currSendTime);
}

EmojiText::Table ChatManager::ReadyTextAsset() {
    return EmojiText::ReadEmojiTable(AC_UI::GetAssetFromUI<TextAsset>("emojiData")->Text());
}

void ChatManager::InstallIMHandlers() {
    // The handlers share this state and do not capture the manager, so an answer that arrives
    // after the manager has gone still has valid memory to write to.
    const std::shared_ptr<IMState> state = imState_;
    im::IMSDK::Instance().SetHandler([state](im::IMMsgHandler& handlers) {
        handlers.LoginResponse = [](im::CodeEnum code, const std::string&, const auto&) {
            if (code == im::CodeEnum::Success) {
                Log::Info("加入频道");
                // A successful login is only the first half: `logined` is set by the answer to
                // this request, and until then SendMsg passes nothing to the SDK.
                im::IMSDK::Instance().SendJoinChannelRequest(
                    {Share(im::ChannelInfo{.channelId = ChannelId,
                                           .msgType = im::MsgType::GroupInner,
                                           .description = "server chat"})});
            } else {
                Log::Error("imsdk login response:{0}", ToString(code));
            }
        };
        handlers.JoinChannelResponse = [state](im::CodeEnum code, const std::string&, const auto&) {
            if (code == im::CodeEnum::Success) {
                state->logined = true;
                state->logining = false;
            } else {
                Log::Error("imsdk join channel response:{0}", ToString(code));
            }
        };
        handlers.SendMsgResponse = [](im::CodeEnum code, const std::string&) {
            if (code != im::CodeEnum::Success) {
                Log::Error("imsdk send msg response:{0}", ToString(code));
            }
        };
        // A connection that the server closed is not made again by itself: the next showing of the
        // chat signs in anew.
        handlers.Disconnection = [state] {
            state->logined = false;
            state->logining = false;
        };
    });
}

void ChatManager::RunIMSDKLogin() {
    Log::Info("IMSDK");
    im::IMSDK& sdk = im::IMSDK::Instance();
    if (sdk.IsConnected()) {
        // A live connection is kept, with its flags untouched.
        return;
    }
    imState_->logined = false;
    imState_->logining = true;
    const std::string address = AppSettings::Value().CurrentPlatform.IMSDKServerUrl;
    if (IsBlank(address)) {
        return;
    }
    sdk.chatMode = im::ChatMode::Report;
    // The slots come first, so that no answer finds them empty.
    InstallIMHandlers();
    // Lets OnGameDocRemove dispose of the link even if it never connects.
    imStarted_ = true;
    Log::Info("登录");
    const Ref<AccountInfo>& account = SDKManager::accountInfo();
    const Ref<wire::PlayerData> player = Manager<PlayerManager>().mPlayerData();
    const Handle<LoginManager> login = FindManager<LoginManager>();
    // Absent account, player or server data does not stop the sign-in: empty texts, and "0" for
    // the player, are sent in their place.
    sdk.SendLoginRequest(
        PlatformAPISetting::Value().ClientId, account ? account->UserId : "",
        account ? account->Token : "", ToString(PlatformAPISetting::Value().Channel), "Android",
        player ? std::to_string(player->id) : "0",
        login && login->server() ? login->server()->serverIndex : "", {}, {}, address);
}

}  // namespace r47
