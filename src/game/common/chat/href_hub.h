// The links of chat lines: "{a href=TYPE|CONTENT}_SHOWTEXT_{/a}", where the show text is a text id
// and its arguments, "iID_ARG_ARG", so that each reader sees it in his own language. A tap on a
// link jumps to its type's target, `Jumps::ChatLink(type)`, with its content as the one text; the
// feature that owns what the link leads to registers it (game/common/jumps.h).
#pragma once

#include "base/base.h"

namespace r47 {

enum class HrefEnum { pos = 1, report, mass, escort, help, joinGang, joinTeam, kfPos };

namespace HrefHub {

std::string TypeName(HrefEnum type);
// The link text, with nothing escaped: the content holds no "|", "}" or "_".
std::string BuildHref(HrefEnum type, std::string_view content, std::string_view showText);
// An argument of a show text that came from a player, such as a guild's name: without the "_"
// that would split it, and never read as a text id.
std::string ShowArgument(std::string_view text);

// `href` is the part between "{a href=" and the first "}": the type, "|" and the content.
void GoOut(const std::string& href);

void GotoWorld(const std::string& content);
void GotoReport(const std::string& content);
Task<> GotoJoinGang(std::string content);
Task<> JoinGang(std::int64_t gangId);

}  // namespace HrefHub

}  // namespace r47
