/*
 * Turns the data of a help call, a rally, a guild or a team into the two halves of a chat link, a
 * content for the tap and a show text for the reader, and hands both to ChatManager. Each link
 * function waits for the send and shows its tip once the answer is true, so a refused send brings
 * no such tip. The filled text of a tip goes out as a plain line through SendMsg instead.
 */
#include "game/common/chat/chat_shares.h"

#include "app/language_manager.h"
#include "core/color_utils.h"
#include "game/common/chat/chat_manager.h"
#include "texts/chat.h"
#include "texts/guild.h"
#include "ui/utils/tips.h"

namespace r47::ChatShares {
namespace {

void Shared(int tip) { UIUtils::SimpleTips(Localized(tip), 0.6F, 1.2F); }

}  // namespace

Task<> HelpHref(std::string tarName, Ref<wire::SC_WarnHelpInfoMore> resultInfo) {
    // The ids are joined with ":" because "|", "}" and "_" already delimit the link around them.
    const std::string content =
        Format("{0}:{1}:{2}", resultInfo->attPlayerId, resultInfo->attArmyId, resultInfo->id);
    // The coloured place is the first argument and the name the second; MassHref has them the
    // other way round, so the two formats cannot be swapped.
    const std::string showText =
        Format("i{0}_{1}_{2}", static_cast<int>(Texts::ChatHelpLink),
               ColorUtils::withColor(Format("({0},{1})", resultInfo->posx, resultInfo->posy),
                                     ColorUtils::GREEN),
               HrefHub::ShowArgument(tarName));
    if (co_await Manager<ChatManager>().SendShareHref(HrefEnum::help, content, showText)) {
        Shared(Texts::ChatHelpShared);
    }
}

Task<> MassHref(Ref<wire::SC_MassInfo> resultInfo) {
    const std::string content =
        Format("{0}:{1}:{2}", resultInfo->playerId, resultInfo->armyId, resultInfo->massId);
    const std::string showText =
        Format("i{0}_{1}_{2}", static_cast<int>(Texts::ChatRallyLink),
               HrefHub::ShowArgument(resultInfo->nameTar),
               ColorUtils::withColor(Format("({0},{1})", resultInfo->posx, resultInfo->posy),
                                     ColorUtils::GREEN));
    if (co_await Manager<ChatManager>().SendShareHref(HrefEnum::mass, content, showText)) {
        Shared(Texts::ChatRallyShared);
    }
}

Task<> JoinGangHref(std::int64_t gangId, std::string gangname) {
    const std::string showText = Format("i{0}_{1}_", static_cast<int>(Texts::ChatJoinGuildLink),
                                        HrefHub::ShowArgument(gangname));
    if (co_await Manager<ChatManager>().SendJoinGangHref(HrefEnum::joinGang, std::to_string(gangId),
                                                         showText)) {
        Shared(Texts::GangAdSent);
    }
}

Task<> JoinTeamHref(std::int64_t teamId, int bossNameId, std::int64_t power,
                    wire::ChatChanel chatChanel) {
    // The boss goes in as "i" and its name id, which is read as a text id of its own: id 500 with
    // a power of 12000 gives the arguments "i500" and "12000".
    const std::string showText =
        Format("i{0}_i{1}_{2}", static_cast<int>(Texts::ChatTeamLink), bossNameId, power);
    if (co_await Manager<ChatManager>().SendShareHref(HrefEnum::joinTeam, std::to_string(teamId),
                                                      showText, chatChanel)) {
        Shared(chatChanel == wire::ChatChanel::GangChanel ? Texts::ChatTeamShared
                                                          : Texts::GangAdSent);
    }
}

Task<> SendTipsToChat(int tipId, List<std::string> params) {
    const std::string text = UIUtils::ToTipsContent(tipId, params);
    if (!text.empty()) {
        co_await Manager<ChatManager>().SendMsg(text, wire::ChatChanel::GangChanel);
    }
}

}  // namespace r47::ChatShares
