/*
 * Decides which characters belong to the one before them and where a line may begin. FindBreaks
 * goes over the visible characters once: each either continues the previous one or starts a group,
 * and a group is tested against the base of the group before it. Thai is gathered into runs on the
 * way, in which the dictionary then marks further word starts.
 */
#include "engine/text/line_breaks.h"

#include <hb.h>
#include <thai/thwbrk.h>

#include <memory>

namespace r47 {
namespace {

constexpr char32_t Joiner = 0x200D;
constexpr char32_t ZeroWidthSpace = 0x200B;
constexpr char32_t ThaiSaraAm = 0x0E33;
constexpr std::u32string_view NeverFirst =
    U"!%),.:;?]}’”…、。々〉》」』】〕〗ー！％），．：；？］｝～";
constexpr std::u32string_view NeverLast = U"([{‘“〈《「『【〔〖（［｛￥$";

bool Within(char32_t code, char32_t first, char32_t last) { return code >= first && code <= last; }
bool IsThai(char32_t code) { return Within(code, 0x0E01, 0x0E5B); }
bool IsFlagLetter(char32_t code) { return Within(code, 0x1F1E6, 0x1F1FF); }

bool IsMark(char32_t code) {
    if (code < 0x300) {
        return false;
    }
    const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), code);
    const bool skinTone = Within(code, 0x1F3FB, 0x1F3FF);
    const bool flagTag = Within(code, 0xE0020, 0xE007F);
    const bool syllableTail = Within(code, 0x1160, 0x11FF);
    // The category alone misses some: the joiner is a format character, and sara am and the Hangul
    // vowels and finals count as letters.
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || code == Joiner ||
           code == ThaiSaraAm || skinTone || flagTag || syllableTail;
}

// Flag letters pair up: of four in a row the second continues the first, the third starts anew
// because the second already continues, and the fourth continues the third. A Latin letter after a
// joiner lies below the joiner's code and starts its own group.
bool Continues(const TextCharacter& before, char32_t code) {
    if (before.code < U' ' || code < U' ') {
        return false;
    }
    return IsMark(code) || (before.code == Joiner && code > Joiner) ||
           (IsFlagLetter(code) && IsFlagLetter(before.code) && !before.continues);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsBreakingSpace(after)) {
        return false;
    }
    if (IsBreakingSpace(before)) {
        return true;
    }
    // Digits sort below 'A', so "1-2" stays whole while "well-known" may break after its hyphen.
    if (before == U'-') {
        return after >= U'A';
    }
    const bool loose = IsIdeographic(before) || IsIdeographic(after) || IsPictograph(before) ||
                       IsPictograph(after) || IsThai(before) != IsThai(after);
    return loose && NeverFirst.find(after) == std::u32string_view::npos &&
           NeverLast.find(before) == std::u32string_view::npos;
}

struct ThaiDictionary {
    std::unique_ptr<ThBrk, decltype(&th_brk_delete)> breaker{th_brk_new(nullptr), &th_brk_delete};
};

// Each character gives one wchar_t, so a position that the dictionary reports is also an index
// into `run`. Without a dictionary the marks set by FindBreaks stand.
void FindThaiWords(const List<TextCharacter*>& run) {
    ThBrk* breaker = AppState<ThaiDictionary>().breaker.get();
    if (!breaker) {
        return;
    }
    std::wstring text;
    for (const TextCharacter* character : run) {
        text += static_cast<wchar_t>(character->code);
    }
    std::vector<int> starts(text.size());
    starts.resize(th_brk_wc_find_breaks(breaker, text.c_str(), starts.data(), starts.size()));
    for (const int start : starts) {
        if (run.HasIndex(start)) {
            run[start]->startsWord = !run[start]->continues;
        }
    }
}

}  // namespace

bool IsIdeographic(char32_t code) {
    return Within(code, 0x2E80, 0x312F) || Within(code, 0x3190, 0x9FFF) ||
           Within(code, 0xF900, 0xFAFF) || Within(code, 0xFE30, 0xFE4F) ||
           Within(code, 0xFF00, 0xFFEF) || Within(code, 0x20000, 0x3FFFF);
}

bool IsPictograph(char32_t code) { return Within(code, 0x1F000, 0x1FAFF); }

bool IsBreakingSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\r' || code == 0x3000 ||
           code == ZeroWidthSpace;
}

void FindBreaks(List<TextCharacter>& characters) {
    const TextCharacter* previous = nullptr;
    char32_t base = 0;
    List<TextCharacter*> thai;
    for (TextCharacter& character : characters.Span()) {
        if (character.isMarkup) {
            continue;
        }
        character.continues = previous && Continues(*previous, character.code);
        if (!character.continues) {
            // Tested against `base`, as a mark is no pictograph itself: an emoji followed by a
            // selector still lets a line break after it.
            character.startsWord = previous && MayBreakBetween(base, character.code);
            base = character.code;
        }
        // Tags were skipped above and do not end a run, so a Thai word that is partly bold is
        // looked up whole.
        if (IsThai(character.code)) {
            thai.Add(&character);
        } else if (!thai.IsEmpty()) {
            FindThaiWords(std::exchange(thai, {}));
        }
        previous = &character;
    }
    if (!thai.IsEmpty()) {
        FindThaiWords(thai);
    }
}

}  // namespace r47
