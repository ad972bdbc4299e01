// Names, positions and labels with mark-up, and texts without it.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"
#include "engine/math/math.h"

namespace r47 {

class Label;

namespace wire {
struct WarningPosInfo;
}

namespace UIUtils {

// Shows the sentence of a TipMsg row. A missing row is logged, and empties the label.
void SetText(const Handle<Label>& txt, int tipsId);

// Whether the player's language is written in Chinese characters, and so without spaces.
bool WritesHanCharacters();
// Puts a space between them where the language has spaces, and leaves out the empty ones.
std::string JoinPhrases(const List<std::string>& phrases);

// Removes the size, bold and italic tags; colours stay.
std::string AnalysisRichText(std::string_view str);
// A player's words as they were written: each bracket that would open a tag becomes a look-alike
// that does not.
std::string KeepOutOfMarkup(std::string_view text);

// "(x,y)", with `href` as a link that leads nowhere.
std::string GetPositionWithUnderLine(int x, int y, bool href);
// Question marks for a place that is not known.
std::string GetPositionWithUnderLine(const Ref<wire::WarningPosInfo>& pos, bool href);

std::string GetColoredNameOfHero(const Ref<HeroDefine>& heroDef);

// Escapes only what would end or split a value of a query.
std::string FormatHttpGetParam(std::string_view param);

// Of a tab's label; not normal is selected.
constexpr Color GetToggleLableColor(bool normal) {
    return normal ? Color::FromBytes(131, 154, 184) : Color::FromBytes(245, 255, 235);
}

}  // namespace UIUtils
}  // namespace r47
