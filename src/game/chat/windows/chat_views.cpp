/*
 * Turns chat lines into text in two places: a two-line preview that refills itself on a timer from
 * the chat manager's list for the current channel, and a player's bubble that is filled when `Set`
 * is called. Both read the same line record, whose `link` flag decides how mark-up is treated. In
 * the bubble the text has to be set before `SpeechBubble` measures it, since the width comes from
 * the label's current text.
 */
#include "game/chat/windows/chat_views.h"

#include "app/language_manager.h"
#include "base/pattern.h"
#include "config/table_lookups.h"
#include "config/tables/officials.h"
#include "config/tables/social.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/widgets/layout_element.h"
#include "game/chat/windows/chat_window.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/faces/world.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/title_module.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/emoji_text.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(MainCityChatPanel, Component, Fields(texts, pindao), Optional(intervalTime),
              Methods(OpenChat));
R47_COMPONENT(SpeechBubble, Component, Fields(targetText, selfText),
              Optional(rectTransform, maxWidth, margin));
R47_COMPONENT(MsgUIItem, Component, Fields(headIcon, vip, roleName, msg, sendTime),
              Optional(date, speechBubble, duty, title), Methods(OnClick_CheckPalyerInfo));

namespace {

const Pattern LinkMarkup("\\{a href=.*?\\}|\\{/a\\}", {.ignoreCase = true});
// Both parts match as little as they can, so a line with two links gives two matches and not one
// that runs from the first opening tag to the last closing one.
const Pattern LinkWithWords("\\{a href=.*?\\}(.*?)\\{/a\\}",
                            {.ignoreCase = true, .singleLine = true});

// A line that may not carry links shows each link as the words that it would show, in plain text,
// and never its mark-up: the words of a shared place or item are a text of the game's own.
std::string PlainReading(std::string_view text) {
    std::string result;
    // Marks the first character not yet copied. In "see {a href=x}Gate{/a} now" the match starts
    // at 4, so "see " is copied, then the words of the link, and `read` moves past the closing
    // tag, which leaves " now" for the copy after the loop.
    int read = 0;
    for (const PatternMatch& match : LinkWithWords.Matches(text)) {
        result += Substring(text, read, match.index - read);
        const std::string& words = match.groups[1];
        // "_i13268_typed_": a text of the game's by its id, then words, joined by "_".
        List<std::string> parts;
        for (const std::string& part : Split(words, '_')) {
            std::string plain = part;
            try {
                plain = ChatManager::GetMsgContent(part);
            } catch (const Error&) {
                // Words that only begin like a text id stay as they are.
            }
            // Drops pieces that are blank, such as those from an underscore at either end, so that
            // the join adds no stray spaces.
            if (!Trim(plain).empty()) {
                parts.Add(Trim(plain));
            }
        }
        result += Join(" ", parts);
        read = match.index + match.length;
    }
    result += Substring(text, read);
    // A tag without its partner is not found by `LinkWithWords`, so this last pass takes out what
    // is left.
    return LinkMarkup.Replace(result, "");
}

constexpr std::string_view NameColor = "C79D55";
constexpr std::string_view WordsColor = "7795BC";
constexpr std::string_view TimeFormat = "yy/MM/dd HH:mm:ss";

// Returns the manager's own list and not a copy, so the result must not be kept longer than the
// manager. Channels other than world and gang read the system list.
const List<Ref<wire::ChatMsgNotice>>& LinesOf(const ChatManager& chat) {
    switch (chat.chatChanel()) {
    case wire::ChatChanel::WorldChanel:
        return chat.worldChatMsgList;
    case wire::ChatChanel::GangChanel:
        return chat.gangMsgList;
    default:
        return chat.sysMsgList;
    }
}

// Gives false as long as the player's data is not there, so a line then counts as someone else's.
bool IsOwn(std::int64_t playerId) {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() && player->mPlayerData()->id == playerId;
}

}  // namespace

// Fills at once, so that the preview does not show old text for a whole interval after it is
// switched on.
void MainCityChatPanel::OnEnable() {
    currTime = 0;
    const Handle<ChatManager> chat = FindManager<ChatManager>();
    if (!chat) {
        return;
    }
    const Ref<ChatDefine> row =
        TabtoyLoaderExtension::ToChatDefine.Find(static_cast<int>(chat->chatChanel()));
    pindao->SetText(row ? Localized(row->desId) : std::string());
    FillData();
}

// The test comes before the addition, so the refill falls in a frame after the limit is passed.
// With an interval of 2 and frames of 0.5, the fifth frame brings the sum to 2.5 and the sixth
// refills and starts again from 0.
void MainCityChatPanel::Update() {
    if (currTime > intervalTime) {
        FillData();
        currTime = 0;
    } else {
        currTime += Time::DeltaTime();
    }
}

void MainCityChatPanel::OpenChat() { UIManager::Instance().OpenWindow<ChatWindow>(); }

void MainCityChatPanel::FillData() {
    const Handle<ChatManager> chat = FindManager<ChatManager>();
    // A named empty list, so that both sides of the choice below are lasting objects and the
    // reference binds without copying the manager's lines.
    const List<Ref<wire::ChatMsgNotice>> none;
    const List<Ref<wire::ChatMsgNotice>>& lines = chat ? LinesOf(*chat) : none;
    const int count = lines.Count();
    // A single line goes to the first label and leaves the second blank. With no lines the index
    // is -1, and `GetOr` is relied on to give an empty line, which `GetMsg` turns into empty text.
    const Ref<wire::ChatMsgNotice> older = count >= 2 ? lines[count - 2] : lines.GetOr(count - 1);
    const Ref<wire::ChatMsgNotice> newer = count >= 2 ? lines[count - 1] : nullptr;
    if (const Handle<Label> first = texts.GetOr(0)) {
        first->SetText(GetMsg(older));
    }
    if (const Handle<Label> second = texts.GetOr(1)) {
        second->SetText(GetMsg(newer));
    }
}

std::string MainCityChatPanel::GetMsg(const Ref<wire::ChatMsgNotice>& line) {
    if (!line) {
        return "";
    }
    // The preview acts on no link: of a linked line it shows the words.
    const std::string words = line->link ? SpeechBubble::VisibleText(line->msg) : line->msg;
    switch (line->type) {
    case wire::SpeakerType::SysSpk:
    case wire::SpeakerType::GangSpk:
        return ColorUtils::withColor(words, WordsColor);
    case wire::SpeakerType::PlayerSpk:
        // A player's line without a player record is still shown, with an empty name before the
        // colon.
        return ColorUtils::withColor(line->player ? line->player->name : "", NameColor) + ": " +
               ColorUtils::withColor(words, WordsColor);
    default:
        return "";
    }
}

void SpeechBubble::Awake() {
    if (!rectTransform) {
        rectTransform = node();
    }
}

std::string SpeechBubble::VisibleText(std::string_view text) {
    return LinkMarkup.Replace(text, "");
}

void SpeechBubble::SetSize(const Handle<Label>& text, bool href, bool) {
    targetText = text;
    // A line without links is drawn as it stands, and measured so.
    selfText->SetText(href ? VisibleText(text->Text()) : text->Text());
    // With a limit of 560 and a margin of 15, words 300 wide give a text of 300 in a bubble of
    // 330, and words 900 wide give 560 in 590. The same value as minimum and maximum below pins
    // the text to that width.
    const float width = std::min(selfText->PreferredWidth(), maxWidth);
    const Handle<LayoutElement> words = text->node()->GetOrAddComponent<LayoutElement>();
    words->SetMinWidth(width);
    words->SetMaxWidth(width);
    rectTransform->GetOrAddComponent<LayoutElement>()->SetMinWidth(width + 2 * margin);
}

void MsgUIItem::Awake() {
    if (!speechBubble) {
        speechBubble = node()->GetComponentInChildren<SpeechBubble>();
    }
}

void MsgUIItem::Set(const Ref<wire::ChatMsgNotice>& line) {
    // Kept for the tap on the head, which needs the speaker's id long after this call.
    data = line;
    const Ref<wire::ChatPlayer> p = line ? line->player : nullptr;
    // A speaker the server left out shows an empty bubble.
    const wire::ChatPlayer none;
    const wire::ChatPlayer& speaker = p ? *p : none;
    vip->SetText(std::to_string(speaker.vip));
    roleName->SetText(speaker.gangSimple.empty() ? speaker.name
                                                 : "<" + speaker.gangSimple + "> " + speaker.name);
    sendTime->SetText(line ? DateTimeUtils::ToMilliDateTimeStrFormat(line->speakTime, TimeFormat)
                           : "");
    // Only a line that the game built carries links; a player's words are drawn as they stand.
    const bool links = line && line->link;
    msg->SetLinks(links);
    msg->SetText(!line ? "" : links ? line->msg : PlainReading(line->msg));
    headIcon->SetSprite(UIUtils::GetIconByString(speaker.head));
    if (speechBubble) {
        // Has to follow `SetText` above, because the bubble measures what the label holds at this
        // moment.
        speechBubble->SetSize(msg, line && line->link, IsOwn(speaker.playerId));
    }
    node()->SetActive(true);
    if (duty) {
        // No post, or a post without a row in the table, hides the label, so a bubble filled again
        // does not keep the last speaker's post.
        const Ref<GuanZhiDefine> post =
            speaker.guanzhi > 0 ? TabtoyLoaderExtension::ToGuanZhiDefine.Find(speaker.guanzhi)
                                : nullptr;
        duty->node()->SetActive(post != nullptr);
        if (post) {
            duty->SetText(ColorUtils::withColor(Localized(post->nameId), post->grade));
        }
    }
    if (title) {
        title->SetTitle(speaker.playerTitle);
    }
}

void MsgUIItem::OnClick_CheckPalyerInfo() {
    // An empty bubble or a line without a speaker has nobody to look up, so the tap does nothing.
    if (data && data->player) {
        UIUtils::SendCheckPlayerInfo(data->player->playerId, 10);
    }
}

}  // namespace r47
