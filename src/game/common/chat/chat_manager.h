// The game server's chat: every line of this login, sorted into the world, guild and system
// channels, the unseen flags of each, the player's sends and the share links of other features, and
// the sign-in to the chat-report server, which keeps a copy of every plain line that is accepted.
#pragma once

#include <atomic>

#include "app/base_manager.h"
#include "game/common/chat/href_hub.h"
#include "net/wire/social.h"
#include "ui/text/emoji_text.h"

namespace r47 {

class ChatManager : public BaseManager {
public:
    static constexpr int capacity = 15;
    // The chat-report channel of the copies.
    static constexpr const char* ChannelId = "TestInner";

    ChatManager();

    void OnGameDocInit() override;
    void OnGameDocRemove() override;

    void PushChatMsgList(const Ref<wire::SC_ChatMsgRecord>& record);
    void PushChatMsg(const Ref<wire::SC_ChatMsgNotice>& notice);
    static void AddSysMsg(List<Ref<wire::ChatMsgNotice>>& list, const std::string& text,
                          wire::ChatChanel chanel);
    void MsgSort();
    void MsgSort(const Ref<wire::ChatMsgNotice>& line);
    // Throws for a text that is not of the text-id form.
    static std::string GetMsg(std::string_view text);
    static std::string GetMsgContent(const std::string& argument);
    void SetChatFlag(wire::ChatChanel chanel);

    wire::ChatChanel chatChanel() const { return chatChanel_; }
    // Loads the cool-down of the world or the guild channel.
    void chatChanel(wire::ChatChanel chanel);

    // A line that the player wrote: link mark-up in it is taken out, so that only links that the
    // game builds act.
    Task<bool> SendMsg(std::string text, wire::ChatChanel chanel);
    Task<bool> SendShareHref(HrefEnum type, std::string content, std::string showText,
                             wire::ChatChanel chanel = wire::ChatChanel::GangChanel);
    Task<bool> SendJoinGangHref(HrefEnum type, std::string content, std::string showText);
    bool SendMsgOverTime();
    int SendMsgRemainingTime() const;

    static EmojiText::Table ReadyTextAsset();

    void RunIMSDKLogin();
    void ConnectIMSDK() { RunIMSDKLogin(); }
    bool IMSDKLogined() const { return imState_->logined; }
    bool IMSDKLogining() const { return imState_->logining; }

    EmojiText::Table EmojiInfoDic;
    List<Ref<wire::ChatMsgNotice>> allMsgList;
    List<Ref<wire::ChatMsgNotice>> sysMsgList;
    List<Ref<wire::ChatMsgNotice>> gangMsgList;
    List<Ref<wire::ChatMsgNotice>> worldChatMsgList;
    Event<Ref<wire::ChatMsgNotice>> systemMsgEvent;
    Event<Ref<wire::ChatMsgNotice>> gangMsgEvent;
    Event<Ref<wire::ChatMsgNotice>> worldMsgEvent;
    Event<> OnChatAction;
    bool systemFlag = false;
    bool worldFlag = false;
    bool organizationFlag = false;
    float chatIntervalTime = 0;
    int unlockChatBuildingLv = 0;
    double worldSendTime = 0;
    double shiliSendTime = 0;
    double currSendTime = 0;
    bool firstChat = true;

private:
    // Shared with the chat-report thread, whose slots outlive no manager but may still be running
    // while one goes.
    struct IMState {
        std::atomic<bool> logined = false;
        std::atomic<bool> logining = false;
    };

    void AddListener(MessageDispatcher& dispatcher) override;
    void InstallIMHandlers();

    wire::ChatChanel chatChanel_ = wire::ChatChanel::WorldChanel;
    std::shared_ptr<IMState> imState_ = std::make_shared<IMState>();
    // The held lines whose links were expanded.
    HashSet<const wire::ChatMsgNotice*> expanded_;
    bool imStarted_ = false;
};

// Takes every "{a href=...}" and "{/a}" out of a text that a player wrote.
std::string StripLinkMarkup(std::string_view text);

}  // namespace r47
