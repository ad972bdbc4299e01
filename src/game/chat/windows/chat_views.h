// The chat's lines outside its lists: the main city's preview of the two newest lines of the
// channel last chosen, and the bubble of one player's line, sized to its visible text.
#pragma once

#include "net/wire/social.h"

namespace r47 {

class EmojiText;
class Image;
class Label;
class TitleModule;

// The preview in the main city window; it follows the channel last chosen in the chat, which a
// tap on it opens.
class MainCityChatPanel : public Component {
public:
    // The older line in the first.
    List<Handle<Label>> texts;
    Handle<Label> pindao;
    float intervalTime = 2;
    float currTime = 0;

    void FillData();
    void OpenChat();
    // A player's line is his name and his words; the server's are its words alone.
    static std::string GetMsg(const Ref<wire::ChatMsgNotice>& line);

protected:
    void OnEnable() override;
    void Update() override;
};

// The background of a line's text, as wide as what is seen of it with a margin on each side: the
// link mark-up does not count. Its layout wraps the text; a longer line wraps at `maxWidth`.
class SpeechBubble : public Component {
public:
    Handle<Node> rectTransform;
    Handle<Label> targetText;
    // Measures the visible text in the text's font; never shown.
    Handle<Label> selfText;
    float maxWidth = 560;
    // Around the text on each side.
    float margin = 15;

    // The mark-up is taken out of a line with links (`href`); one without is drawn, and measured,
    // as it stands.
    void SetSize(const Handle<Label>& text, bool href, bool self);
    // What is seen of a text: every link's mark-up taken out, its visible words kept.
    static std::string VisibleText(std::string_view text);

protected:
    void Awake() override;
};

// The bubble of one player's line: his head, VIP level, guild, name, post, title, time and words.
class MsgUIItem : public Component {
public:
    Handle<Image> headIcon;
    Handle<Label> vip;
    Handle<Label> roleName;
    Handle<EmojiText> msg;
    Handle<Label> date;
    Handle<Label> sendTime;
    Handle<SpeechBubble> speechBubble;
    Handle<Label> duty;
    Handle<TitleModule> title;
    Ref<wire::ChatMsgNotice> data;

    void Set(const Ref<wire::ChatMsgNotice>& line);
    void OnClick_CheckPalyerInfo();

protected:
    void Awake() override;
};

}  // namespace r47
