// The full-screen chat: the world, guild and system channels, each a list of its lines, badges on
// the tabs of channels with unseen lines, and the input row with its emoji picker. It holds no
// chat of its own: the channel chosen and the flags are the manager's.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/social.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ChatManager;
class EmojiPanel;
class EmojiText;
class InputField;
class Label;
class MsgUIItem;

// One line of a channel's list: another player's bubble on the left, the player's own on the
// right, or the strip of a server line.
class ChatMsgItem : public ListRow {
public:
    Handle<MsgUIItem> left;
    Handle<MsgUIItem> right;
    Handle<Node> sys;
    Handle<EmojiText> content;
    Handle<Label> time;
    // The least heights of a player's line and of a server line.
    int chatHigh = 120;
    int sysHigh = 60;
    Ref<wire::ChatMsgNotice> data;

    void SetData(const Ref<wire::ChatMsgNotice>& line);
};

class ChatWindow : public WindowBase {
public:
    Handle<Node> flag_world;
    Handle<Node> flag_shili;
    Handle<Node> flag_system;
    Handle<Node> go_lockShili;
    Handle<Node> tab_World;
    Handle<Node> tab_shili;
    Handle<Node> tab_system;
    Handle<Node> go_World;
    Handle<Node> go_shili;
    Handle<Node> go_system;
    Handle<Node> go_chatInput;
    Handle<RecyclingList> worldlistView;
    Handle<RecyclingList> systemlistView;
    Handle<RecyclingList> shililistView;
    Handle<InputField> chatInput;
    Handle<RecyclingList> currActiveListView;
    Handle<EmojiPanel> emojiPanel;

    ChatManager& Manager() const;

    void OpenChannel(wire::ChatChanel channel);
    // The tabs' buttons, with the channel's number.
    void OpenTab(int channel) { OpenChannel(static_cast<wire::ChatChanel>(channel)); }
    void CheckFlag();
    void UpdateCurrentPanel();
    void ToGangWindow();
    void WorldData(const Ref<wire::ChatMsgNotice>& line);
    void ShiliData(const Ref<wire::ChatMsgNotice>& line);
    void SystemData(const Ref<wire::ChatMsgNotice>& line);
    void RefreshWorld();
    void RefreshShili();
    void RefreshSystem();
    Task<> UpdateViewState(Handle<RecyclingList> list);
    // Refused with a tip while the world channel is locked, the input is blank or the guild
    // channel is chosen without a guild. A tap while a line is on its way does nothing.
    Task<> Send();
    // Appends the picked emoji's tag to the input.
    void ChooseEmoji(std::string tag);
    // The emoji button shows or hides the picker.
    void ToggleEmoji();
    void OnCheck_RichText(std::string text);
    void DynamicCall(const List<std::string>& parameters) override;

protected:
    void OnStart() override;
    void DoEnable() override;

private:
    void Refresh(const Handle<RecyclingList>& list, const List<Ref<wire::ChatMsgNotice>>& lines);

    bool sending_ = false;
};

}  // namespace r47
