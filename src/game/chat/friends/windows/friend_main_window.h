// The friend screen: on the left the relations (friends, black list, enemies, recent contacts),
// each title with its online and total counts and the expanded one's list under it; on the right
// the conversation with the chosen player, the line to write and the actions his relation allows.
// It reads the friend manager and acts only through its requests.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/social.h"
#include "ui/framework/window_base.h"

namespace r47 {

// These are named here only inside handles, so declarations are enough; code that calls into them
// has to include their own headers.
class Button;
class EmojiPanel;
class FriendChat;
class Image;
class InputField;
class Label;
class PressTrigger;

// The title of one relation.
class FriendTitleItem : public Component {
public:
    wire::FriendType friendType = wire::FriendType::FtNormal;
    Handle<Node> img_select;
    Handle<Node> img_flag;
    Handle<Label> text_name;
    Handle<Button> mButton;
    std::string titleName;
    Action<wire::FriendType> mClickHandler;

    wire::FriendType friendtype() const { return friendType; }
    // Holds a single handler, so a second call replaces the first. The handler is given a
    // relation, which lets one function serve several titles.
    void SetClickCallBack(Action<wire::FriendType> clickHandler) { mClickHandler = clickHandler; }
    void onButtonClick();
    // With the relation that is expanded.
    void UpdateInfo(wire::FriendType _type);

protected:
    void OnEnable() override;
};

// One player of the expanded relation.
class FriendItem : public ListRow {
public:
    Handle<Node> img_select;
    Handle<Image> img_head;
    Handle<Node> text_onLine;
    Handle<Node> text_offLine;
    Handle<Label> text_name;
    Handle<PressTrigger> img_youqing;
    Handle<Label> text_youqing;
    Handle<Node> img_red;
    Handle<Label> text_red;
    Handle<Button> mButton;
    Action<Handle<FriendItem>> mClickHandler;
    Ref<wire::FriendData> itemData;
    int index = 0;

    // The handler gets the row itself and not its data, so the receiver can change the row as well
    // as read `itemData` from it.
    void SetClickCallBack(Action<Handle<FriendItem>> clickHandler) { mClickHandler = clickHandler; }
    void onButtonClick();
    void SetItemData(const Ref<wire::FriendData>& _data, int _index, bool selected);
    void UpdateRedPoint();
    void UpdateSelected(bool selected);
    void OnRed_NewMsg(std::int64_t playerId, int msgNum);
    void OnRed_NewMsgCancel(std::int64_t playerId);
    void OnLongPress(bool pressed);

protected:
    void OnEnable() override;
};

// A click takes two steps through this class: `OnItemClickCall` has the parameter that a row's
// handler needs, a row, while `itemClickCall` carries only the player's data. Code outside the
// list therefore needs to know nothing of rows.
class FriendListView : public RecyclingList {
public:
    void Init(List<Ref<wire::FriendData>> _listData, Action<Ref<wire::FriendData>> _itemClickCall,
              bool showeff, int selectItemIn);

    // `SetItemData` receives only a row and an index, so the players that the index counts have to
    // stay here after `Init` returns.
    List<Ref<wire::FriendData>> listData;
    Action<Ref<wire::FriendData>> itemClickCall;
    // Counts places in `listData`, while `selectItem` below points to a row. Rows of a recycling
    // list can be reused for other places, so the two answer different questions.
    int selectIndex = 0;
    Handle<FriendItem> selectItem;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;

private:
    void OnItemClickCall(Handle<FriendItem> item);
};

class FriendMainWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Node> rect_panel;
        Handle<Node> img_back;
        Handle<Node> listPanel;
        Handle<Node> frientTipLayout;
        Handle<Label> text_Tips;
        List<Handle<FriendTitleItem>> treeItem;
        Handle<FriendListView> friendListview;
        Handle<Node> red_AddFriend;
        Handle<Node> red_FriendGift;
        Handle<Node> chatGroup;
        Handle<Label> text_Title;
        Handle<FriendChat> chatContent;
        Handle<Node> btn_look;
        Handle<Node> btn_addFriend;
        Handle<Node> btn_addBack;
        Handle<Node> btn_deleteFriend;
        Handle<Node> btn_deleteChat;
        Handle<Node> btn_deleteBack;
        Handle<Node> btn_deleteEnemy;
        Handle<Node> btn_send;
        Handle<InputField> chatInput;
        Handle<Node> btn_emoj;
        Handle<Node> chatTips;
        Handle<Node> btn_close;
        Handle<EmojiPanel> emojiPanel;
    };

    void InitData(wire::FriendType _type);
    void UpdateFriendList(bool showeff);
    void OnUpdateList_Friend() { UpdateFriendList(false); }
    void UpdateButtonPoint();
    void OnTreeClicked(wire::FriendType _data);
    // The player is taken by value because a task can outlive the call that started it: the copy
    // lives in the task's own frame, where a reference could dangle after the first wait.
    Task<> OnItemClicked(Ref<wire::FriendData> _data);
    Task<> OnNewMsg(std::int64_t senderId, std::int64_t receiveId);
    void OnQingyiTips(bool pressed, int love);

    void OnClick_OpenAddFriend();
    Task<> OnClick_Kuizeng();
    void OnClick_Look();
    Task<> OnClick_AddFriend();
    Task<> OnClick_AddBack();
    // There are four delete nodes in `TransformData` but one handler without an argument, so the
    // call itself does not tell which of them was pressed.
    Task<> OnClick_Delete();
    void OnEmojiClick(std::string emojiText);
    Task<> OnClick_Send();
    Task<> OnClose();
    void ToggleEmoji();

    TransformData tData;
    // Starts at `FtNull` while a title starts at `FtNormal`, so before a relation is chosen it
    // does not equal the type of a title left at its default.
    wire::FriendType currentSelect = wire::FriendType::FtNull;
    List<Ref<wire::FriendData>> showData;
    Ref<wire::FriendData> currentFriend;

protected:
    void OnAwake() override;
    void DoEnable() override;

private:
    Task<> ShowOpen();
    void ShowActions(wire::FriendType category);

    // Belongs to the window and not to one call, so send tasks that overlap see the same value.
    bool sending_ = false;
};

}  // namespace r47
