// The lines and answers of a story dialogue, as the Dialog table's rows give them: a script in the
// language file, one line to a line of text, each spoken on the left or the right by the lord, a
// hero, a beauty or the guide, or a narration.
#pragma once

#include <optional>

#include "base/base.h"
#include "config/parse_excel_string_tool.h"

namespace r47 {

inline namespace tables {
struct DialogDefine;
struct HaremBeautyDefine;
struct HeroDefine;
}  // namespace tables

struct DialogItem {
    enum class DialogType { Raw = 0, Player = 1, Hero = 2, Guide = 3, Beauty = 4 };
    enum class Direction { Left = 0, Right = 1 };

    DialogType Type = DialogType::Raw;
    Direction Dir = Direction::Left;
    std::string Word;
    // Possibly empty.
    std::string audioClip;
    Ref<HeroDefine> HeroConfig;
    Ref<HaremBeautyDefine> BeautyConfig;
    bool isShadowHero = false;
};

// One answer: the decimal text of a language text id, and the items it asks the lord to hold.
struct DialogAnswer {
    std::string answerContent;
    std::optional<List<IntPair>> consumeItems;
};

namespace DialogDefineExtension {

inline constexpr std::string_view RoleSymbol = "#";
inline constexpr std::string_view PlayerNickKeyword = "[nick]";
inline constexpr std::string_view PlayerKeyword = "#p";
inline constexpr std::string_view HeroKeyword = "#h";
inline constexpr std::string_view GuideKeyword = "#g";
inline constexpr std::string_view BeautyKeyword = "#b";

// The script of the row's contentId, formatted with the arguments when there are any (also when the
// list is empty), split into lines. A fault of the script throws a FormatError, and nothing is
// shown.
List<DialogItem> GetAllDialogItems(const DialogDefine& dialogDefine, std::string_view playerNick,
                                   const std::optional<List<std::string>>& dynamicArgs);
// The lines of a script, in its order; `playerNick` takes the place of "[nick]" in spoken lines.
List<DialogItem> GetDialogItems(std::string_view content, const List<std::string>& audioClip,
                                std::string_view playerNick);
// The answers that are not empty, in the table's order, with the items they need; none when the row
// has no answer at all.
std::optional<List<DialogAnswer>> GetAllAnswers(const DialogDefine& dialogDefine);

}  // namespace DialogDefineExtension
}  // namespace r47
