#include "game/common/chat/href_hub.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "game/common/faces/escort.h"
#include "game/common/faces/pvp.h"
#include "game/common/faces/world.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/mail/mail_utils.h"
#include "texts/chat.h"
#include "texts/city.h"
#include "texts/guild.h"
#include "texts/pvp_rally.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/activities.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47::HrefHub {
namespace {

// The three numbers of a rally or a help request; none when there are fewer.
bool HasThreeParts(const std::string& content, int tip) {
    if (Split(content, ':').Count() < 3) {
        UIUtils::SimpleTips(tip);
        return false;
    }
    return true;
}

}  // namespace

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

std::string BuildHref(HrefEnum type, std::string_view content, std::string_view showText) {
    return "{a href=" + TypeName(type) + "|" + std::string(content) + "}_" + std::string(showText) +
           "_{/a}";
}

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
    const std::string& type = parts[0];
    const std::string& content = parts[1];
    if (type == "pos") {
        GotoWorld(content);
    } else if (type == "report") {
        GotoReport(content);
    } else if (type == "mass") {
        GotoMass(content);
    } else if (type == "escort") {
        GotoGangEscort(content);
    } else if (type == "help") {
        GotoHelp(content);
    } else if (type == "joinGang") {
        GotoJoinGang(content);
    } else if (type == "joinTeam") {
        JoinTeam(content);
    } else if (type == "kfPos") {
        KF_GotoPos(content);
    }
}

void GotoWorld(const std::string& content) {
    const List<std::string> parts = Split(content, ',');
    const int x = ParseInt(parts[0]);
    const int y = ParseInt(parts[1]);
    UIUtils::EnterWorldMapAt(x, y, true);
    if (const Handle<WindowBase> chat = UIManager::Instance().FindWindow("ChatWindow")) {
        chat->FinishWindow();
    }
}

void GotoReport(const std::string& content) {
    MailUtils::Report(MailUtils::DecompressMailInfo(content), false);
}

void GotoMass(const std::string& content) {
    if (!HasThreeParts(content, Texts::ChatRallyLinkBroken)) {
        return;
    }
    const List<std::string> parts = Split(content, ':');
    const std::optional<std::int64_t> playerId = TryParseLong(parts[0]);
    const std::optional<int> armyId = TryParseInt(parts[1]);
    const std::optional<std::int64_t> massId = TryParseLong(parts[2]);
    if (!playerId || !armyId || !massId) {
        UIUtils::SimpleTips(Texts::ChatRallyLinkBroken);
        return;
    }
    UIUtils::OpenMassWindow(*playerId, *armyId, *massId);
}

// The link carries nothing: the lord's own guild's convoys open.
Task<> GotoGangEscort(std::string content) {
    static_cast<void>(content);
    std::string locked;
    if (!UIUtils::AnalysisAllUnlockLevel(
            TabtoyLoaderExtension::ToActivityDefine.Find(GangEscortActiveId), locked)) {
        UIUtils::SimpleTips(locked);
        co_return;
    }
    co_await UIUtils::OpenGangEscortWindow();
}

void GotoHelp(const std::string& content) {
    if (!HasThreeParts(content, Texts::HelpRequestGone)) {
        return;
    }
    const List<std::string> parts = Split(content, ':');
    const std::optional<std::int64_t> playerId = TryParseLong(parts[0]);
    const std::optional<int> armyId = TryParseInt(parts[1]);
    const std::optional<std::int64_t> helpId = TryParseLong(parts[2]);
    if (!playerId || !armyId || !helpId) {
        UIUtils::SimpleTips(Texts::HelpRequestGone);
        return;
    }
    UIUtils::OpenMassHelpWindow(*playerId, *armyId, *helpId);
}

Task<> GotoJoinGang(std::string content) {
    const std::int64_t gangId = ParseLong(Split(content, ':')[0]);
    if (co_await UIUtils::MsgWindowAskAwait(Localized(Texts::GangAskJoin))) {
        co_await JoinGang(gangId);
    }
}

Task<> JoinGang(std::int64_t gangId) { co_await Manager<GangManager>().JoinGang(gangId, 1); }

void JoinTeam(const std::string& content) {
    // The link is a player's: a team id that is no number leads nowhere.
    const std::optional<std::int64_t> teamId = TryParseLong(Split(content, ':')[0]);
    if (!teamId) {
        UIUtils::SimpleTips(Localized(Texts::TeamLinkBroken));
        return;
    }
    UIUtils::OpenTeamInfoWindow(*teamId);
}

void KF_GotoPos(const std::string& content) {
    const int cityId = ParseInt(content);
    // TODO(vantor): WarMapManager::CameraGotoCity(cityId).
    static_cast<void>(cityId);
}

}  // namespace r47::HrefHub
