/*
 * Shares a call for help in chat as a link, built from one string of ids and one of display text.
 */
#include "game/chat/chat_shares.h"

#include "app/language_manager.h"
#include "game/chat/chat_manager.h"
#include "texts/chat.h"
#include "ui/utils/tips.h"

namespace r47::ChatShares {

// The arguments are taken by value, so they outlast the caller while the send is awaited.
Task<> HelpHref(std::string tarName, Ref<wire::SC_WarnHelpInfoMore> resultInfo) {
    const std::string content =
        Format("{0}:{1}:{2}", resultInfo->attPlayerId, resultInfo->attArmyId, resultInfo->id);
    const std::string showText =
        Format("i{0}_({1},{2})_{3}", static_cast<int>(Texts::ChatHelpLink), resultInfo->posx,
               resultInfo->posy, HrefHub::ShowArgument(tarName));
    if (co_await Manager<ChatManager>().SendShareHref(HrefEnum::help, content, showText)) {
        UIUtils::SimpleTips(Localized(Texts::ChatHelpShared));
    }
}

}  // namespace r47::ChatShares
