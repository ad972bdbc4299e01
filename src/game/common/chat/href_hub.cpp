/*
 * Writes the link text of chat lines and acts on a tapped one. BuildHref puts a type's name in
 * front of the content; GoOut splits the two again and jumps to the target registered for that
 * name. The registrations at the end lead places, reports and guild invitations to the functions
 * here.
 */
#include "game/common/chat/href_hub.h"

#include "app/language_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/common/mail/mail_utils.h"
#include "texts/guild.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"

namespace r47::HrefHub {

// These names travel inside the chat line and come back as the jump's key in GoOut, so renaming
// one cuts off links already sent.
std::string TypeName(HrefEnum type) {
    switch (type) {
    case HrefEnum::pos:
        return "pos";
    case HrefEnum::report:
        return "report";
    case HrefEnum::mass:
        return "mass";
    case HrefEnum::escort:
        return "escort";
    case HrefEnum::help:
        return "help";
    case HrefEnum::joinGang:
        return "joinGang";
    case HrefEnum::joinTeam:
        return "joinTeam";
    case HrefEnum::kfPos:
        return "kfPos";
    }
    return "";
}

// Type pos with "12,34" and "i5_Bob" gives "{a href=pos|12,34}_i5_Bob_{/a}".
std::string BuildHref(HrefEnum type, std::string_view content, std::string_view showText) {
    return "{a href=" + TypeName(type) + "|" + std::string(content) + "}_" + std::string(showText) +
           "_{/a}";
}

// "i_am{x}" becomes " i am(x)": braces go too, since they would read as link mark-up.
std::string ShowArgument(std::string_view text) {
    std::string argument = Replace(Replace(Replace(text, "_", " "), "{", "("), "}", ")");
    // A leading "i" would be read as a text id.
    if (!argument.empty() && argument[0] == 'i') {
        argument.insert(0, " ");
    }
    return argument;
}

void GoOut(const std::string& href) {
    const List<std::string> parts = Split(href, '|');
    if (parts.Count() < 2) {
        return;
    }
    // Only the second part is passed on, so a content with a "|" of its own would arrive cut
    // short.
    Jumps::Open(Jumps::ChatLink(parts[0]), {.texts = {parts[1]}});
}

void GotoWorld(const std::string& content) {
    const List<std::string> parts = Split(content, ',');
    const int x = ParseInt(parts[0]);
    const int y = ParseInt(parts[1]);
    Jumps::Open("EnterWorldMapAt", {.texts = {ToString(x), ToString(y)}});
    if (const Handle<WindowBase> chat = UIManager::Instance().FindWindow("ChatWindow")) {
        chat->FinishWindow();
    }
}

void GotoReport(const std::string& content) {
    MailUtils::Report(MailUtils::DecompressMailInfo(content), false);
}

Task<> GotoJoinGang(std::string content) {
    // Takes the id before the first ":", so "77" and "77:5" both give 77.
    const std::int64_t gangId = ParseLong(Split(content, ':')[0]);
    if (co_await UIUtils::MsgWindowAskAwait(Localized(Texts::GangAskJoin))) {
        co_await JoinGang(gangId);
    }
}

Task<> JoinGang(std::int64_t gangId) { co_await Manager<GangManager>().JoinGang(gangId, 1); }

// The names here must match those of TypeName exactly, or a tap finds no target.
R47_JUMP(Jumps::ChatLink("pos"), [](const JumpArgs& args) { GotoWorld(args.Text(0)); });
R47_JUMP(Jumps::ChatLink("report"), [](const JumpArgs& args) { GotoReport(args.Text(0)); });
R47_JUMP(Jumps::ChatLink("joinGang"), [](const JumpArgs& args) { GotoJoinGang(args.Text(0)); });

}  // namespace r47::HrefHub
