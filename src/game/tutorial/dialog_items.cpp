/*
 * Turns a row of the Dialog table into the lines and answers of one dialogue. GetAllDialogItems
 * fetches the script, sets the debugging mark aside and fills in the arguments; GetDialogItems
 * cuts it into lines, ReadLine splits a line into words and tag, and ReadSpeaker resolves the tag
 * to a table row. A fault on that path throws, so the caller gets no partial list. GetAllAnswers
 * works on its own and is lenient: it skips a bad item entry and keeps the answer.
 */
#include "game/tutorial/dialog_items.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/harem.h"
#include "config/tables/heroes.h"
#include "config/tables/tutorial.h"
#include "texts/tutorial.h"

namespace r47 {
namespace {

using Type = DialogItem::DialogType;
using Dir = DialogItem::Direction;

// The decimal id after a key's prefix.
int KeyId(const std::string& key, std::size_t start) {
    const std::optional<int> id = TryParseInt(std::string_view(key).substr(start));
    if (!id) {
        throw FormatError(Localized(Texts::DialogKeyUnreadable, key));
    }
    return *id;
}

// The tag is matched by its prefix alone, and for the player and the guide whatever follows is
// ignored. A hero or beauty whose id has no row throws, so an item of either type leaves here with
// its config set.
void ReadSpeaker(DialogItem& item, const std::string& key) {
    using namespace DialogDefineExtension;
    using namespace TabtoyLoaderExtension;
    if (key.starts_with(PlayerKeyword)) {
        item.Type = Type::Player;
    } else if (key.starts_with(HeroKeyword)) {
        item.Type = Type::Hero;
        // A 'b' in third place marks the shadow form and pushes the id back by one: "#h12" reads
        // its id from position 2, "#hb12" from position 3, and both find hero 12. The size test
        // covers a bare "#h".
        item.isShadowHero = key.size() > 2 && key[2] == 'b';
        const int id = KeyId(key, item.isShadowHero ? 3 : 2);
        item.HeroConfig = ToHeroDefine.Find(id);
        if (!item.HeroConfig) {
            throw FormatError(Localized(Texts::DialogHeroMissing, id));
        }
    } else if (key.starts_with(GuideKeyword)) {
        item.Type = Type::Guide;
    } else if (key.starts_with(BeautyKeyword)) {
        item.Type = Type::Beauty;
        const int id = KeyId(key, BeautyKeyword.size());
        item.BeautyConfig = ToHaremBeautyDefine.Find(id);
        if (!item.BeautyConfig) {
            throw FormatError(Localized(Texts::DialogBeautyMissing, id));
        }
    } else {
        throw FormatError(Localized(Texts::DialogKeywordUnknown, key));
    }
}

DialogItem ReadLine(const std::string& line, std::string audioClip, std::string_view playerNick) {
    using namespace DialogDefineExtension;
    DialogItem item;
    item.audioClip = std::move(audioClip);
    const List<std::string> parts = Split(line, ':');
    if (parts.Count() == 1) {
        // A tag without a colon has no words to speak, so it is refused and not shown as
        // narration.
        if (line.starts_with(RoleSymbol)) {
            throw FormatError(Localized(Texts::DialogMonologueMarked, line));
        }
        item.Type = Type::Raw;
        item.Word = line;
        return item;
    }
    // The colon is the separator and cannot stand in spoken words: "#p:At 5:30" gives three parts
    // and throws.
    if (parts.Count() != 2) {
        throw FormatError(Localized(Texts::DialogLineParts, Join(", ", parts)));
    }
    // The tag's place picks the side: "#p:Hello" speaks on the left, "Hello:#p" on the right.
    const bool keyFirst = parts[0].starts_with(RoleSymbol);
    item.Dir = keyFirst ? Dir::Left : Dir::Right;
    const std::string& key = keyFirst ? parts[0] : parts[1];
    item.Word = Replace(keyFirst ? parts[1] : parts[0], PlayerNickKeyword, playerNick);
    ReadSpeaker(item, key);
    return item;
}

}  // namespace

List<DialogItem> DialogDefineExtension::GetAllDialogItems(
    const DialogDefine& dialogDefine, std::string_view playerNick,
    const std::optional<List<std::string>>& dynamicArgs) {
    std::string content = LanguageManager::ToLanguage(dialogDefine.contentId);
    // The language's debugging mode marks each text with its id in front, which the script's first
    // line would take for its speaker: the mark goes in front of that line's words instead.
    std::string mark;
    constexpr std::string_view MarkEnd = "</color>";
    if (LanguageManager::debugMod() && content.starts_with("<color=")) {
        // With "<color=red>7</color>#p:Hi" the mark takes everything through the closing tag and
        // the script becomes "#p:Hi". Without a closing tag the content stays whole.
        const std::size_t end = content.find(MarkEnd);
        if (end != std::string::npos) {
            mark = content.substr(0, end + MarkEnd.size());
            content.erase(0, end + MarkEnd.size());
        }
    }
    if (dynamicArgs) {
        try {
            content = FormatAll(content, dynamicArgs->Span());
        } catch (const FormatError&) {
            // The assignment did not happen, so the log shows the script with its placeholders
            // still in it.
            Log::Error("DialogError {0} {1}", content,
                       LogText(Texts::DialogFormatFailed, dialogDefine.id,
                               "[" + Join(", ", *dynamicArgs) + "]"));
            throw;
        }
    }
    List<DialogItem> items = GetDialogItems(content, dialogDefine.audioClip, playerNick);
    if (!mark.empty() && !items.IsEmpty()) {
        items[0].Word = mark + items[0].Word;
    }
    return items;
}

List<DialogItem> DialogDefineExtension::GetDialogItems(std::string_view content,
                                                       const List<std::string>& audioClip,
                                                       std::string_view playerNick) {
    List<DialogItem> items;
    for (const std::string& line : Split(content, '\n')) {
        if (IsBlank(line)) {
            continue;
        }
        // The index counts kept lines, so blank ones use up no clip: "a", a blank and "b" take
        // clips 0 and 1. Lines beyond the list get an empty clip.
        const int k = items.Count();
        items.Add(ReadLine(line, k < audioClip.Count() ? audioClip[k] : std::string(), playerNick));
    }
    return items;
}

// Empty answers are dropped first, and positions count what is left: from "", "501", "502" the
// answer "502" has index 1. The item entries use the same positions.
std::optional<List<DialogAnswer>> DialogDefineExtension::GetAllAnswers(
    const DialogDefine& dialogDefine) {
    List<DialogAnswer> answers;
    for (const std::string& answer : dialogDefine.answers) {
        if (!answer.empty()) {
            answers.Add(DialogAnswer{.answerContent = answer});
        }
    }
    if (answers.IsEmpty()) {
        return std::nullopt;
    }
    if (!dialogDefine.haremDataRed.empty()) {
        // Entries are parted by '#', each an answer index and its items around one '_'. A wrong
        // number of parts is logged, an index that is unreadable or out of range is passed over
        // silently, and a later entry for the same index replaces the earlier one.
        for (const std::string& entry : Split(dialogDefine.haremDataRed, '#')) {
            const List<std::string> parts = Split(entry, '_');
            if (parts.Count() != 2) {
                Log::Error("DialogId:{0}  {1}", dialogDefine.id, dialogDefine.haremDataRed);
                continue;
            }
            const std::optional<int> index = TryParseInt(parts[0]);
            if (!index || *index < 0 || *index >= answers.Count()) {
                continue;
            }
            answers[*index].consumeItems = ParseExcelStringTool::GetIntVec2(parts[1]);
        }
    }
    return answers;
}

}  // namespace r47
