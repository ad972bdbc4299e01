/*
 * Decides from a mail's fields how it is shown and claimed, runs the delete and claim requests,
 * and turns whole mails into text and back. The window choice and the fight record both start from
 * the decoded report in `special`, so GetSpecialMail comes first on that path. Claiming and
 * deleting go through MailManager and end in a tip. Sharing runs Encode and then ToBase64, and
 * reading a shared mail undoes the two in reverse order. The place names come from a scene code
 * that is split by its thousands and then looked up.
 */
#include "game/common/mail/mail_utils.h"

#include "app/language_manager.h"
#include "game/common/mail/mail_manager.h"
#include "net/codec.h"
#include "texts/mail.h"
#include "texts/ui_utils.h"
#include "texts/world.h"
#include "texts/world_ops.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47::MailUtils {
namespace {

using enum wire::SpecialMailType;

// A character's position is its 6-bit value, so ToBase64 indexes into this string and FromBase64
// searches it. The order must not change, or texts already shared would read differently. '=' is
// absent on purpose: a search for it fails unless the padding rule has accepted it first.
constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// RFC 4648, with padding and without line breaks.
std::string ToBase64(std::string_view bytes) {
    std::string text;
    // Rounds up to whole blocks of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast to an unsigned byte comes before the shift. Where char is signed, a byte from
        // 0x80 up would otherwise spread its sign over the whole block.
        std::uint32_t block = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) {
            block |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            block |= static_cast<std::uint8_t>(bytes[i + 2]);
        }
        text += Alphabet[(block >> 18) & 63];
        text += Alphabet[(block >> 12) & 63];
        // A short last block still yields four characters. The single byte 0x4D gives the values
        // 19 and 16 and then two pads: "TQ==".
        text += left > 1 ? Alphabet[(block >> 6) & 63] : '=';
        text += left > 2 ? Alphabet[block & 63] : '=';
    }
    return text;
}

// Strict about its input: any character outside the alphabet, line breaks included, makes the
// whole text fail. An empty text succeeds with empty bytes, so a caller must not take success to
// mean that there is content.
std::optional<std::string> FromBase64(std::string_view text) {
    // Whole groups of four also keep the look ahead at `text[i + 3]` inside the text.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t block = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            const bool last = i + 4 == text.size();
            // Padding counts in the last group alone, as its fourth character, or as its third
            // when the fourth is '=' too. The shift by 6 keeps the real bits in place: "TWE="
            // becomes block 0x4D6100, and one pad drops the last byte, leaving 0x4D 0x61.
            if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++padding;
                block <<= 6;
                continue;
            }
            const std::size_t value = Alphabet.find(c);
            if (value == std::string_view::npos || padding > 0) {
                return std::nullopt;
            }
            block = (block << 6) | static_cast<std::uint32_t>(value);
        }
        bytes += static_cast<char>((block >> 16) & 255);
        if (padding < 2) {
            bytes += static_cast<char>((block >> 8) & 255);
        }
        if (padding < 1) {
            bytes += static_cast<char>(block & 255);
        }
    }
    return bytes;
}

// A '-' anywhere in the item text rules out claiming for the whole mail. A null mail and a blank
// item text count as nothing to claim.
bool HasClaimableItems(const Ref<wire::MailInfo>& mail) {
    return mail && !IsBlank(mail->items) && mail->items.find('-') == std::string::npos;
}

}  // namespace

// Null has two causes, no report and an unreadable one, and only the second is logged. A caller
// that must tell them apart checks `special` itself, as GetMailWindowName does.
Ref<wire::SpecialMail> GetSpecialMail(const wire::MailInfo& mail) {
    if (mail.special.empty()) {
        return nullptr;
    }
    try {
        return Decode<wire::SpecialMail>(mail.special);
    } catch (const DecodeError& error) {
        Log::Error("The server sent mail {0} with a report that does not read: {1}", mail.eid,
                   error.what());
        return nullptr;
    }
}

bool IsPopUpReport(int specialType) {
    // A number that the enum does not name is harmless here: it equals none of the three types and
    // gives false.
    const auto type = static_cast<wire::SpecialMailType>(specialType);
    return type == FightMail || type == FightMailcity || type == FightWall;
}

Ref<wire::FightMailInfo> GetFightRecord(const wire::SpecialMail& special) {
    Ref<wire::FightMailInfo> record;
    switch (static_cast<wire::SpecialMailType>(special.type)) {
    case FightMailcity:
        record = special.fightMailCity;
        break;
    case Gangcar:
        record = special.gangCar;
        break;
    case FightWall:
        record = special.fightWALL;
        break;
    default:
        record = special.fightMailInfo;
        break;
    }
    // This fallback matters for the three types with a record of their own; for the default case
    // it repeats the same choice.
    return record ? record : special.fightMailInfo;
}

// The callbacks hold their own references to the mail and to `result`, since the player answers
// after this method has returned. Declining reports false, just as a failed deletion does, so a
// listener cannot tell the two apart.
void DeleteMail(Ref<wire::MailInfo> mail, Action<bool> result) {
    UIUtils::MsgWindowAsk(Localized(Texts::MailDeleteAsk, mail->title),
                          Unowned([mail, result] { DoDeleteMail(mail, result); }),
                          Unowned([result] {
                              if (result) {
                                  result(false);
                              }
                          }));
}

// The parameters are taken by value because the coroutine uses them again after the wait, when a
// caller's references could be gone.
Task<> DoDeleteMail(Ref<wire::MailInfo> mail, Action<bool> result) {
    const bool deleted = co_await Manager<MailManager>().DeleteMailAsync(mail->eid);
    UIUtils::SimpleTips(Localized(deleted ? Texts::OpsDeleted : Texts::MailDeleteFailed));
    if (result) {
        result(deleted);
    }
}

Task<bool> RecieveMail(Ref<wire::MailInfo> mail) {
    const bool claimed = co_await Manager<MailManager>().RecieveMail(mail->eid);
    UIUtils::SimpleTips(Localized(claimed ? Texts::MailClaimed : Texts::MailClaimFailed));
    co_return claimed;
}

// Adds the unclaimed test to the one behind IsMailHasRecieveBtn, so a claimed mail can keep its
// button while this gives false.
bool CanMailRecieve(const Ref<wire::MailInfo>& mail) {
    return HasClaimableItems(mail) && mail->receive == 0;
}

bool IsMailHasRecieveBtn(const Ref<wire::MailInfo>& mail) { return HasClaimableItems(mail); }

AC_UI::Items GetMailWindowName(const wire::MailInfo& mail) {
    if (mail.special.empty()) {
        return AC_UI::Items::NormalMailWindow;
    }
    const Ref<wire::SpecialMail> special = GetSpecialMail(mail);
    // A report that does not decode is treated as a FightMail and so lands in the default case,
    // the battle window.
    switch (special ? static_cast<wire::SpecialMailType>(special->type) : FightMail) {
    case Zhencha:
        return AC_UI::Items::SearchWindow;
    case BeiZhencha:
        return AC_UI::Items::BeSearchedWindow;
    case Gather:
        return AC_UI::Items::CollectWindow;
    case Zhenchacity:
        return AC_UI::Items::SearchOtherWindow;
    case Escort:
        return AC_UI::Items::EscortReportWindow;
    case Mass:
        return AC_UI::Items::MassReportWindow;
    default:
        return AC_UI::Items::BattleReportWindow;
    }
}

std::string EncompressMailInfo(const wire::MailInfo& mail) { return ToBase64(Encode(mail)); }

Ref<wire::MailInfo> DecompressMailInfo(std::string_view text) {
    const std::optional<std::string> bytes = FromBase64(text);
    if (!bytes) {
        return nullptr;
    }
    try {
        return Decode<wire::MailInfo>(*bytes);
    } catch (const DecodeError&) {
        return nullptr;
    }
}

std::string GetScenceTypeName(int scType) {
    if (scType < 0) {
        return {};
    }
    // The thousands pick the kind and the helper matches the full code: 13004 / 1000 is 13, and
    // GetResName then names the iron mine. Kinds 10, 17 and 18 have one name whatever the last
    // three digits are.
    switch (scType / 1000) {
    case 10:
        return Localized(Texts::MailPlacePlayer);
    case 11:
        return GetCityName(scType);
    case 12:
        return GetMonsterName(scType);
    case 13:
        return GetResName(scType);
    case 14:
        return GetNpcName(scType);
    case 17:
        return Localized(Texts::MailPlaceGangCar);
    case 18:
        return Localized(Texts::WorldGuildCastle);
    default:
        return {};
    }
}

std::string GetCityName(int scType) {
    switch (scType) {
    case 11001:
        return Localized(Texts::ImperialCity);
    case 11002:
        return Localized(Texts::PrefectureSeat);
    case 11003:
        return Localized(Texts::CountyTown);
    case 11004:
        return Localized(Texts::SmallTown);
    default:
        return {};
    }
}

std::string GetMonsterName(int scType) {
    switch (scType) {
    case 12001:
        return Localized(Texts::WorldKindWolf);
    case 12002:
        return Localized(Texts::WorldKindBoar);
    case 12003:
        return Localized(Texts::WorldKindBandit);
    case 12004:
        return Localized(Texts::WorldKindTiger);
    case 12050:
        return Localized(Texts::MailPlaceFrontierArmy);
    case 12051:
        return Localized(Texts::MailPlaceInvaders);
    case 12100:
        return Localized(Texts::MailPlaceGuildBoss);
    case 12101:
        return Localized(Texts::MailPlaceRebels);
    default:
        return {};
    }
}

std::string GetResName(int scType) {
    switch (scType) {
    case 13001:
        return Localized(Texts::MailPlaceFarm);
    case 13002:
        return Localized(Texts::MailPlaceLumber);
    case 13003:
        return Localized(Texts::MailPlaceQuarry);
    case 13004:
        return Localized(Texts::MailPlaceIronMine);
    case 13005:
        return Localized(Texts::MailPlaceGoldMine);
    default:
        return {};
    }
}

std::string GetNpcName(int scType) {
    switch (scType) {
    case 14001:
        return Localized(Texts::MailPlaceOutlandGarrison);
    case 14003:
        return Localized(Texts::MailPlaceOutlandEnvoy);
    default:
        return {};
    }
}

}  // namespace r47::MailUtils
