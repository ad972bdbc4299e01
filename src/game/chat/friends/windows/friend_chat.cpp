/*
 * Lays out a private conversation as a scrolling column and keeps bubbles only on the rows in
 * view. SetChatList gives each message a row and a bubble, which measures the row's height;
 * UpdateShow, run at its end and on each scroll, takes bubbles back from rows out of view and
 * gives them to rows that come into view. Rows and bubbles are pooled by their active flag: an
 * inactive one is free, so one that is taken must be activated before the next is taken.
 */
#include "game/chat/friends/windows/friend_chat.h"

#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "game/chat/windows/chat_content_size_fitter.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/player/player_manager.h"
#include "ui/text/emoji_text.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(FriendChatElement, Component,
              Fields(text_Time, img_Head, img_Vip, text_Vip, text_Trade, text_Name, text_Content,
                     rect_Time, rect_Head, rect_Name, rect_Content),
              Optional(selfSend, minContentWidth, maxContentWidth, minContentHeigth));
R47_COMPONENT(FriendChatItem, Component);
R47_COMPONENT(FriendChat, Component, Fields(scroll, chatItem, element_Other, element_Self),
              Optional(fitter));

namespace {

// Ten minutes: a message after a longer pause gets a date line.
constexpr std::int64_t DatePause = 600'000;
constexpr std::string_view TimeFormat = "yy/MM/dd HH:mm:ss";

// The first of a pool that is not in use, or a new copy of its template.
template <class T>
Handle<T> Take(List<Handle<T>>& cache, const Handle<T>& model, const Handle<Node>& parent) {
    for (const Handle<T>& pooled : cache) {
        if (pooled && !pooled->node()->ActiveSelf()) {
            return pooled;
        }
    }
    const Handle<T> made = Instantiate(model, parent);
    cache.Add(made);
    return made;
}

}  // namespace

void FriendChatElement::Init() {
    init_ = true;
    node()->SetPivot({0.5F, 0.5F});
    // The template's places are kept once, before any shift. SetTalkContent starts from them each
    // time; shifting the current positions instead would move a reused bubble higher with every
    // message.
    timePos_ = rect_Time->AnchoredPosition();
    headPos_ = rect_Head->AnchoredPosition();
    namePos_ = rect_Name->AnchoredPosition();
    contentPos_ = rect_Content->AnchoredPosition();
}

float FriendChatElement::SetTalkContent(const Ref<wire::FriendChatData>& _chatData,
                                        bool _showtime) {
    if (!init_) {
        Init();
    }
    chatData = _chatData;
    const Vector2 up = _showtime ? Vector2{} : Vector2{0, rect_Time->Size().y};
    text_Time->SetText(
        _showtime ? DateTimeUtils::ToMilliDateTimeStrFormat(_chatData->time, TimeFormat) : "");
    rect_Time->SetAnchoredPosition(timePos_);
    rect_Head->SetAnchoredPosition(headPos_ + up);
    rect_Name->SetAnchoredPosition(namePos_ + up);
    rect_Content->SetAnchoredPosition(contentPos_ + up);

    std::string head;
    std::string name;
    std::string guild;
    int vip = 0;
    if (selfSend) {
        const Ref<wire::PlayerData> self = Manager<PlayerManager>().mPlayerData();
        if (self) {
            head = self->avatar;
            name = self->name;
            guild = self->gangSimpleName;
            vip = self->vipLv;
        }
    } else if (const Ref<wire::FriendData> sender =
                   Manager<FriendManager>().GetFriendDataById(_chatData->sender);
               sender && sender->base) {
        // A contact who has gone since shows with the default head and no name.
        head = sender->base->head;
        name = sender->base->name;
        guild = sender->base->gangSimpleName;
        vip = sender->base->vip;
    }
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(head)) {
        img_Head->SetSprite(sprite);
    }
    img_Vip->SetActive(vip > 0);
    text_Vip->node()->SetActive(vip > 0);
    text_Vip->SetText(std::to_string(vip));
    text_Name->SetText(name);
    text_Trade->node()->SetActive(!guild.empty());
    text_Trade->SetText("  <" + guild + ">");

    // The words' own margins within the bubble.
    const Handle<Node> words = text_Content->node();
    // The offsets of opposite edges have opposite signs when the words are inset, so the
    // difference is both margins together: 10 and -15 give 25.
    const float across = words->OffsetMin().x - words->OffsetMax().x;
    const float down = words->OffsetMin().y - words->OffsetMax().y;
    // The words' box follows the bubble's at once.
    rect_Content->SetSize({maxContentWidth, minContentHeigth});
    // A private message is a player's words: its mark-up opens nothing.
    if (const Handle<EmojiText> words = text_Content.As<EmojiText>()) {
        words->SetLinks(false);
    }
    text_Content->SetText(_chatData->msg);
    // Measured with the bubble at its widest, so PreferredHeight counts the lines as they wrap
    // there. With the default sizes and 25 across, a line of 60 gives the minimum of 125 and one
    // of 200 gives 225; one of 400 does not fit, so the width stays 385 and the height grows.
    const float oneLine = text_Content->PreferredWidth();
    float width = maxContentWidth;
    float height = minContentHeigth;
    if (oneLine + across <= maxContentWidth) {
        width = std::max(minContentWidth, oneLine + across);
    } else {
        height = std::max(minContentHeigth, text_Content->PreferredHeight() + down);
    }
    rect_Content->SetSize({width, height});
    node()->SetActive(true);
    const float total = height + std::abs(rect_Content->AnchoredPosition().y);
    node()->SetSize({node()->Size().x, total});
    return total;
}

float FriendChatItem::SetItemData(const Ref<wire::FriendChatData>& _chatData,
                                  Handle<FriendChat> _parent, bool _showtime) {
    node()->SetPivot({0.5F, 0.5F});
    chatData = _chatData;
    chatParent = _parent;
    showTime = _showtime;
    return UpdateItemData(false);
}

float FriendChatItem::UpdateItemData(bool check) {
    // With check, a row that has its bubble is left alone, so scrolling does not lay out again the
    // rows that stay in view. Without it the bubble is replaced, as the message may be a new one.
    if (check && element) {
        return 0;
    }
    DeleteElement(chatParent->node()->Parent());
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const bool own =
        player && player->mPlayerData() && chatData->sender == player->mPlayerData()->id;
    element = own ? chatParent->GetSlef() : chatParent->GetOther();
    element->node()->name = own ? "chat_slef" : "chat_other";
    element->node()->SetParent(node());
    element->node()->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    element->node()->SetLocalPosition({0, 0, 0});
    element->node()->SetLocalScale(1);
    const float height = element->SetTalkContent(chatData, showTime);
    // The row keeps this height after its bubble is gone, so the column does not move; Overlaps
    // relies on it too.
    node()->SetSize({node()->Size().x, height});
    node()->SetActive(true);
    return height;
}

void FriendChatItem::DeleteElement(const Handle<Node>& newparent) {
    if (!element) {
        return;
    }
    element->node()->SetParent(newparent);
    // Deactivating is what frees the bubble for Take. It leaves the row first, because the row
    // itself may be hidden and reused.
    element->node()->SetActive(false);
    element = nullptr;
}

void FriendChat::Awake() {
    if (!fitter) {
        fitter = node()->GetComponent<ChatContentSizeFitter>();
    }
    chatItem->node()->SetActive(false);
    element_Other->node()->SetActive(false);
    element_Self->node()->SetActive(false);
}

void FriendChat::OnEnable() { Listen(scroll->onValueChanged, &FriendChat::OnChatScrollChange); }

void FriendChat::OnDisable() {
    // Shown again, it starts from the top as it first did.
    Vector2 position = node()->AnchoredPosition();
    position.y = 0;
    node()->SetAnchoredPosition(position);
}

Handle<Node> FriendChat::Viewport() const { return scroll->Viewport(); }

void FriendChat::OnChatScrollChange(Vector2) { UpdateShow(); }

void FriendChat::SetChatList(List<Ref<wire::FriendChatData>> _list) {
    list = std::move(_list);
    lastTime = 0;
    ClearChildren();
    fitter->ResetSize(Viewport());
    if (list.IsEmpty()) {
        return;
    }
    for (int i = 0; i < list.Count(); ++i) {
        const Ref<wire::FriendChatData>& message = list[i];
        // lastTime is the time of the last dated message, not of the message before, and starts at
        // 0 so that the first is dated. Of messages at minutes 0, 6 and 12 the first and third get
        // a line; exactly ten minutes is not enough.
        const bool dated = message->time > lastTime + DatePause;
        if (dated) {
            lastTime = message->time;
        }
        const Handle<FriendChatItem> row = GetItem();
        row->node()->name = "FriendChatItem" + std::to_string(i);
        row->node()->SetParent(node());
        row->node()->SetSize({node()->Size().x, row->node()->Size().y});
        row->SetItemData(message, this, dated);
        fitter->AddChild(row->node());
    }
    // The newest in view.
    const float hidden = node()->Size().y - Viewport()->Size().y;
    // Content 1000 high in a view of 400 hides 600, and y 600 shows its end. Content that fits is
    // not moved.
    if (hidden > 0) {
        Vector2 position = node()->AnchoredPosition();
        position.y = hidden;
        node()->SetAnchoredPosition(position);
    }
    UpdateShow();
}

void FriendChat::ClearChildren() {
    // SetParent takes the child out of this node, so child 0 is a new one each time and the loop
    // ends. The bubble is given back before the row goes to the pool.
    while (node()->ChildCount() > 0) {
        const Handle<Node> child = node()->Child(0);
        if (const Handle<FriendChatItem> row = child->GetComponent<FriendChatItem>()) {
            row->DeleteElement(Viewport());
        }
        child->SetActive(false);
        child->SetParent(Viewport());
    }
}

void FriendChat::UpdateShow() {
    for (const Handle<Node>& child : fitter->Children()) {
        const Handle<FriendChatItem> row = child ? child->GetComponent<FriendChatItem>() : nullptr;
        if (!row) {
            continue;
        }
        if (Overlaps(child)) {
            row->UpdateItemData(true);
        } else {
            row->DeleteElement(Viewport());
        }
    }
}

bool FriendChat::Overlaps(const Handle<Node>& item) const {
    // Both from the content's top edge down.
    const float scrolled = node()->AnchoredPosition().y;
    const float seen = Viewport()->Size().y;
    // The row's position is its centre, counted up from the content's middle. In content 1000
    // high, a row 100 high at y 300 has its top at 500 - 300 - 50 = 150 and its bottom at 250.
    // Scrolled by 200 with 400 seen, it is in view, as 150 < 600 and 250 > 200.
    const float top = node()->Size().y * 0.5F - item->AnchoredPosition().y - item->Size().y * 0.5F;
    const float bottom = top + item->Size().y;
    return top < scrolled + seen && bottom > scrolled;
}

Handle<FriendChatItem> FriendChat::GetItem() { return Take(itemCache, chatItem, Viewport()); }

Handle<FriendChatElement> FriendChat::GetOther() {
    return Take(otherCache, element_Other, node()->Parent());
}

Handle<FriendChatElement> FriendChat::GetSlef() {
    return Take(selfCache, element_Self, node()->Parent());
}

}  // namespace r47
