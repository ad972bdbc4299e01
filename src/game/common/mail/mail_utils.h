// What the mail windows, the report panels and the chat share about a mail: deleting and claiming
// it with their tips, whether it can be claimed, which panel shows it, the names of the places of
// reports, and a whole mail written as text for a chat link.
#pragma once

#include "catalog/ac_ui.h"
#include "net/wire/mail.h"

namespace r47::MailUtils {

// The report of a special mail; null for a plain mail, or for bytes that are no report.
Ref<wire::SpecialMail> GetSpecialMail(const wire::MailInfo& mail);
// Battle reports that the city's banner announces.
bool IsPopUpReport(int specialType);
// The battle of a report of a battle type: the record of its type, or the field battle's when that
// one is absent. Null when both are.
Ref<wire::FightMailInfo> GetFightRecord(const wire::SpecialMail& special);

// Asks first, then deletes; `result` hears whether the mail went.
void DeleteMail(Ref<wire::MailInfo> mail, Action<bool> result = nullptr);
Task<> DoDeleteMail(Ref<wire::MailInfo> mail, Action<bool> result = nullptr);
// Claims the attachments, with a tip either way.
Task<bool> RecieveMail(Ref<wire::MailInfo> mail);

// Unclaimed attachments that may be claimed.
bool CanMailRecieve(const Ref<wire::MailInfo>& mail);
// Attachments that may be claimed, claimed or not.
bool IsMailHasRecieveBtn(const Ref<wire::MailInfo>& mail);
// The panel that shows the mail.
AC_UI::Items GetMailWindowName(const wire::MailInfo& mail);

// The mail's encoding in base64, and back: null for a text that is neither.
std::string EncompressMailInfo(const wire::MailInfo& mail);
Ref<wire::MailInfo> DecompressMailInfo(std::string_view text);

// The place of a report by its scene code, whose thousands are the kind of map object; empty for
// a code that no name is given for.
std::string GetScenceTypeName(int scType);
std::string GetCityName(int scType);
std::string GetMonsterName(int scType);
std::string GetResName(int scType);
std::string GetNpcName(int scType);

// Opens a mail by itself in the pop-up mail window; a shared mail shows none of its buttons.
void Report(Ref<wire::MailInfo> mail, bool showBtn);

}  // namespace r47::MailUtils
