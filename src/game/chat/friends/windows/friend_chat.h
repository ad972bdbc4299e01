// The private conversation inside the friend screen: a light row for every message that keeps its
// place and height, and a bubble, taken from a pool of its kind, only for the rows in view.
#pragma once

#include "net/wire/social.h"

namespace r47 {

class ChatContentSizeFitter;
class FriendChat;
class Image;
class Label;
class ScrollView;

// A message's bubble: the time line over it when it has one, the sender's head, VIP, guild and
// name, and the words, as wide as one line needs or as the widest when they wrap.
class FriendChatElement : public Component {
public:
    bool selfSend = false;
    float minContentWidth = 125;
    float maxContentWidth = 385;
    float minContentHeigth = 50;
    Handle<Label> text_Time;
    Handle<Image> img_Head;
    Handle<Node> img_Vip;
    Handle<Label> text_Vip;
    Handle<Label> text_Trade;
    Handle<Label> text_Name;
    Handle<Label> text_Content;
    Handle<Node> rect_Time;
    Handle<Node> rect_Head;
    Handle<Node> rect_Name;
    Handle<Node> rect_Content;
    Ref<wire::FriendChatData> chatData;

    void Init();
    // Its height.
    float SetTalkContent(const Ref<wire::FriendChatData>& _chatData, bool _showtime);

private:
    bool init_ = false;
    Vector2 timePos_;
    Vector2 headPos_;
    Vector2 namePos_;
    Vector2 contentPos_;
};

class FriendChatItem : public Component {
public:
    Ref<wire::FriendChatData> chatData;
    Handle<FriendChat> chatParent;
    bool showTime = false;
    Handle<FriendChatElement> element;

    float SetItemData(const Ref<wire::FriendChatData>& _chatData, Handle<FriendChat> _parent,
                      bool _showtime);
    // 0 with `check` while it holds a bubble.
    float UpdateItemData(bool check);
    void DeleteElement(const Handle<Node>& newparent);
};

class FriendChat : public Component {
public:
    Handle<ChatContentSizeFitter> fitter;
    Handle<ScrollView> scroll;
    Handle<FriendChatItem> chatItem;
    Handle<FriendChatElement> element_Other;
    Handle<FriendChatElement> element_Self;

    void SetChatList(List<Ref<wire::FriendChatData>> _list);
    void UpdateShow();
    void ClearChildren();
    Handle<FriendChatItem> GetItem();
    Handle<FriendChatElement> GetOther();
    Handle<FriendChatElement> GetSlef();
    bool Overlaps(const Handle<Node>& item) const;
    const List<Ref<wire::FriendChatData>>& Shown() const { return list; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Node> Viewport() const;
    void OnChatScrollChange(Vector2 position);

    List<Handle<FriendChatItem>> itemCache;
    List<Handle<FriendChatElement>> otherCache;
    List<Handle<FriendChatElement>> selfCache;
    List<Ref<wire::FriendChatData>> list;
    std::int64_t lastTime = 0;
};

}  // namespace r47
