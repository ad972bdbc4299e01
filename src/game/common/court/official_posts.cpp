/*
 * Reads the text columns of the posts' table and answers questions about the ladder of posts. The
 * parsers are lenient: a malformed entry is dropped or read as a default, and the rest of the
 * column still counts. The ladder is filtered from the table on each call and nothing is kept
 * between calls, while difficulty checks and coloured names look a post up by its id directly.
 */
#include "game/common/court/official_posts.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "texts/court.h"
#include "ui/utils/realm_texts.h"

namespace r47::OfficialPosts {

// With '|' as separator, "12:5000|24:x|-1:7|9" gives (12, 5000) and (24, 0). Parts after the
// second are ignored.
List<IntPair> IntPairs(std::string_view column, char listSeparator) {
    List<IntPair> pairs;
    for (const std::string& entry : Split(column, listSeparator)) {
        const List<std::string> parts = Split(entry, ':');
        if (parts.Count() < 2 || IsBlank(parts[0]) || IsBlank(parts[1])) {
            continue;
        }
        const std::optional<int> first = TryParseInt(Trim(parts[0]));
        if (!first || *first < 0) {
            continue;
        }
        pairs.Add({*first, TryParseInt(Trim(parts[1])).value_or(0)});
    }
    return pairs;
}

List<Vec2<std::string, std::string>> StringPairs(std::string_view column) {
    List<Vec2<std::string, std::string>> pairs;
    for (const std::string& entry : SplitNonEmpty(column, ',')) {
        // The first colon splits, so "a:b:c" gives "a" and "b:c". Neither part is trimmed.
        const int colon = IndexOf(entry, ":");
        if (colon < 0) {
            pairs.Add({entry, ""});
        } else {
            pairs.Add({entry.substr(0, colon), entry.substr(colon + 1)});
        }
    }
    return pairs;
}

// Order, duplicates and negative numbers are kept: "3,x,-1,3" gives 3, -1, 3.
List<int> Ids(std::string_view column) {
    List<int> ids;
    for (const std::string& entry : Split(column, ',')) {
        if (const std::optional<int> id = TryParseInt(Trim(entry))) {
            ids.Add(*id);
        }
    }
    return ids;
}

int RequiredCount(std::string_view data) {
    // Without a colon the whole text is read: "7" gives 7 and "5:12" gives 12.
    const int colon = LastIndexOf(data, ":");
    const std::string_view last = colon < 0 ? data : data.substr(colon + 1);
    return TryParseInt(Trim(last)).value_or(0);
}

List<Ref<GuanZhiDefine>> Ladder() {
    return UIUtils::FilterOfficial(TabtoyLoader::Config().GuanZhi);
}

List<int> LadderIds() {
    List<int> ids = Ladder().Select([](const Ref<GuanZhiDefine>& row) { return row->id; });
    // Comparing instead of subtracting avoids overflow between ids that lie far apart.
    ids.Sort([](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); });
    return ids;
}

int TopId() {
    const List<Ref<GuanZhiDefine>> ladder = Ladder();
    if (const Ref<GuanZhiDefine> top =
            ladder.Find([](const Ref<GuanZhiDefine>& row) { return row->max == 1; })) {
        return top->id;
    }
    // Starting from 0 also makes 0 the answer for an empty ladder.
    int highest = 0;
    for (const Ref<GuanZhiDefine>& row : ladder) {
        highest = std::max(highest, row->id);
    }
    return highest;
}

bool IsDifficultyOpen(int trueGuanzhi, int difficulty) {
    if (difficulty <= 0) {
        return true;
    }
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(trueGuanzhi);
    // The column is the highest difficulty that the post opens: a value of 3 opens 1, 2 and 3. An
    // unknown post opens none above 0.
    return row && row->challengeDifficult >= difficulty;
}

Ref<GuanZhiDefine> PostOpening(int difficulty) {
    // The first match in table order wins, which is the lowest post only if the table lists the
    // lower ones first.
    return Ladder().Find(
        [&](const Ref<GuanZhiDefine>& row) { return row->challengeDifficult >= difficulty; });
}

std::string ColoredName(int guanzhiId) {
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(guanzhiId);
    return row ? ColorUtils::withColor(LanguageManager::ToLanguage(row->nameId), row->grade) : "";
}

// A null row gives the "undefined" text in white; a row with a blank name gives the same text in
// the row's own colour. nameColor must come without '#', which is added here.
std::string CardName(const Ref<GuanZhiDefine>& row) {
    std::string name = row ? LanguageManager::ToLanguage(row->nameId) : "";
    if (IsBlank(name)) {
        name = Localized(Texts::CourtPostUndefined);
    }
    return "<color=#" + (row ? row->nameColor : std::string("FFFFFF")) + ">" + name + "</color>";
}

}  // namespace r47::OfficialPosts
