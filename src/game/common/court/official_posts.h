// The ladder of official posts and the columns of its table, for every feature that gates on a
// post: the ladder's order and ends, the pairs and lists that the columns hold, and the difficulty
// of the break-through that a post opens.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/officials.h"

namespace r47::OfficialPosts {

// The post types of GuanZhiDefine.type.
inline constexpr int LadderPost = 0;
inline constexpr int KingPost = 1;
inline constexpr int HonourPost = 2;
inline constexpr int DisgracePost = 3;
inline constexpr int DynamicPost = 4;
inline constexpr int KingId = 32;
// The ladder post that a dynamic post asks of its holder.
inline constexpr int DynamicNeedsPost = 10;

// Pairs of numbers such as "12:5000|24:300": an entry with a blank part, or whose first part is
// no number or is negative, is left out; a second part that is no number reads as 0.
List<IntPair> IntPairs(std::string_view column, char listSeparator = ',');
// Pairs such as "ui_icon:1203,...": a missing second part is empty.
List<Vec2<std::string, std::string>> StringPairs(std::string_view column);
// Numbers separated by ',', leaving out the blank entries and those that are no number.
List<int> Ids(std::string_view column);
// What a condition's data asks: the number after its last ':', or 0 when that is no number.
int RequiredCount(std::string_view data);

// The ladder's rows, in table order.
List<Ref<GuanZhiDefine>> Ladder();
// The ladder's ids, ascending.
List<int> LadderIds();
// The first ladder row marked as its top, or the highest id when none is.
int TopId();

// Difficulty 0 is open to all; a higher one to the holder of a ladder post that opens it.
bool IsDifficultyOpen(int trueGuanzhi, int difficulty);
// The first ladder row that opens the difficulty, or null.
Ref<GuanZhiDefine> PostOpening(int difficulty);

// The post's name in the colour of its grade; empty without a row.
std::string ColoredName(int guanzhiId);
// The post's name as a court card writes it: in its own colour, "Undefined" in the session's
// language when blank.
std::string CardName(const Ref<GuanZhiDefine>& row);

}  // namespace r47::OfficialPosts
