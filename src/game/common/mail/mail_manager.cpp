/*
 * Mirrors the mailbox, the recent contacts and the block list on the client, and sends the
 * player's mail requests. Pushes arrive in the OnSC_ handlers, which update the dictionaries
 * through Merge, Remove and FillPlayers; the mail handlers then raise the events that the badges
 * follow. Most requests await an answer of their own type, but claims and saves share the general
 * change message and sort out their answer in AwaitChange. Queries look only at the mirror and
 * send nothing.
 */
#include "game/common/mail/mail_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "game/common/mail/mail_utils.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "texts/common.h"
#include "texts/mail.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(MailManager);

namespace {

// A claim or a save passes over this many changes of other mails before it gives up.
constexpr int MaxForeignChanges = 8;

bool IsSaved(const wire::MailInfo& mail) { return mail.save == 1; }

// A saved mail leaves the category of its type, so it is listed once: a report with `save` 1
// matches SavedCategory and no longer REPORT.
bool InCategory(const wire::MailInfo& mail, int type) {
    if (type == MailManager::SavedCategory) {
        return IsSaved(mail);
    }
    return static_cast<int>(mail.mailType) == type && !IsSaved(mail);
}

}  // namespace

MailManager::MailManager() = default;

void MailManager::OnGameDocInit() {
    // The badge's number is counted from the mirror whenever it is asked for, so no separate
    // counter has to be kept in step. Both events are followed because a mail that arrives and a
    // mail that is read each change that number.
    badges::mailCount.Answer({this, [this](int state) { return CountMails(state); }});
    RedPointItem::Follow(this, OnMailChange, {RedPointTypeUtils::MailMainBtn});
    RedPointItem::Follow(this, OnMailRecieveOrRead, {RedPointTypeUtils::MailMainBtn});
}

void MailManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_MailAdd.Add(this, &MailManager::OnSC_MailAdd);
    dispatcher.onSC_MailList.Add(this, &MailManager::OnSC_MailList);
    dispatcher.onSC_MailChange.Add(this, &MailManager::OnSC_MailChange);
    dispatcher.onSC_MailDelete.Add(this, &MailManager::OnSC_MailDelete);
    dispatcher.onSC_GetLinkmanList.Add(this, &MailManager::OnSC_GetLinkmanList);
    dispatcher.onSC_GetPreventList.Add(this, &MailManager::OnSC_GetPreventList);
}

// Queries.

int MailManager::ShowMailCount() const {
    int count = 0;
    for (const auto& [id, mail] : mailDics) {
        count += mail->showMail == 1 && mail->state == 0 ? 1 : 0;
    }
    return count;
}

List<Ref<wire::MailInfo>> MailManager::GetMailByType(int type) const {
    return mailDics.Values().Where([&](const auto& mail) { return InCategory(*mail, type); });
}

List<IntPair> MailManager::GetMailItems(int type) const {
    List<IntPair> items;
    for (const Ref<wire::MailInfo>& mail : GetMailByType(type)) {
        // Claimed mails keep their item text, so `receive` has to be checked as well as the text.
        if (mail->receive == 0 && !mail->items.empty()) {
            items.AddRange(ParseExcelStringTool::GetIntVec2(mail->items, ';', '#'));
        }
    }
    return items;
}

// The single argument is a state, not a category, and the count covers the whole mirror, saved
// mails included. The overload with two arguments narrows it to one category first.
int MailManager::CountMails(int state) const {
    return mailDics.Values().Count([&](const auto& mail) { return mail->state == state; });
}

int MailManager::CountMails(int type, int state) const {
    return GetMailByType(type).Count([&](const auto& mail) { return mail->state == state; });
}

Ref<wire::MailInfo> MailManager::GetMailByID(std::int64_t id) const { return mailDics.GetOr(id); }

std::string MailManager::GetTypeName(int type) {
    switch (static_cast<ClientMailType>(type)) {
    case ClientMailType::FIGHT:
        return Localized(Texts::MailTabFight);
    case ClientMailType::GROUP:
        return Localized(Texts::MailTabGroup);
    case ClientMailType::SYSTEM:
        return Localized(Texts::System);
    case ClientMailType::REPORT:
        return Localized(Texts::MailTabReport);
    case ClientMailType::SAVE:
        return Localized(Texts::MailTabSaved);
    // MESSAGE lands here, as do WRITE and any number outside the enum.
    default:
        return Localized(Texts::MailTabMessage);
    }
}

bool MailManager::IsInBlack(const std::string& name) const { return blackDics.ContainsKey(name); }

// Sorts by time, oldest first, and walks from the end, so the first mail that passes is the
// newest. The call changes state: it records its find in currentPopMailInfo, and a repeated call
// then finds only something else.
Ref<wire::MailInfo> MailManager::GetCurrentPopMailInfo() {
    List<Ref<wire::MailInfo>> mails = mailDics.Values();
    mails.SortBy([](const Ref<wire::MailInfo>& mail) { return mail->time; });
    for (int i = mails.Count() - 1; i >= 0; --i) {
        const Ref<wire::MailInfo>& mail = mails[i];
        // The time test is strict and the id test covers the banner's own mail. With a banner mail
        // of time 100, another mail of time 100 still qualifies, while one of time 99 does not.
        if (mail->state == 1 || mail->special.empty() ||
            (currentPopMailInfo &&
             (mail->time < currentPopMailInfo->time || mail->eid == currentPopMailInfo->eid))) {
            continue;
        }
        const Ref<wire::SpecialMail> special = MailUtils::GetSpecialMail(*mail);
        if (special && MailUtils::IsPopUpReport(special->type)) {
            currentPopMailInfo = mail;
            return mail;
        }
    }
    return nullptr;
}

// Pushes.

void MailManager::Merge(const List<Ref<wire::MailInfo>>& mails) {
    for (const Ref<wire::MailInfo>& mail : mails) {
        if (mail) {
            // A known id gets the new record in place of the old one. A Ref taken earlier keeps
            // pointing to the old record, so code that holds a mail for long should look it up
            // again by id.
            mailDics.Set(mail->eid, mail);
        }
    }
}

void MailManager::Remove(const List<std::int64_t>& ids) {
    for (const std::int64_t id : ids) {
        mailDics.Remove(id);
    }
}

void MailManager::OnSC_MailAdd(const Ref<wire::SC_MailAdd>& message) {
    Merge(message->mails);
    OnMailChange.Invoke();
}

void MailManager::OnSC_MailList(const Ref<wire::SC_MailList>& message) {
    // The list is merged into the mirror without clearing it first, so mails it does not name stay
    // until a delete removes them.
    Merge(message->mails);
    OnMailChange.Invoke();
    currentPopMailInfo = GetCurrentPopMailInfo();
}

void MailManager::OnSC_MailChange(const Ref<wire::SC_MailChange>& message) {
    Merge(message->mails);
    // Merged before the event, so that listeners who query the mirror see the new states. They
    // receive the list just as it came, which may include the null entries that Merge skips.
    OnMailRecieveOrRead.Invoke(message->mails);
}

void MailManager::OnSC_MailDelete(const Ref<wire::SC_MailDelete>& message) {
    Remove(message->mailIds);
    OnMailChange.Invoke();
}

void MailManager::FillPlayers(Dict<std::string, Ref<wire::MailPlayerInfo>>& players,
                              const List<Ref<wire::MailPlayerInfo>>& list) {
    // The incoming list replaces the old one entirely. If a name occurs twice, the first entry
    // wins. The push handlers and the requests both come through here, and filling twice from the
    // same list gives the same result.
    players.Clear();
    for (const Ref<wire::MailPlayerInfo>& player : list) {
        if (player) {
            players.TryAdd(player->playerName, player);
        }
    }
}

void MailManager::OnSC_GetLinkmanList(const Ref<wire::SC_GetLinkmanList>& message) {
    FillPlayers(recentDics, message->players);
}

void MailManager::OnSC_GetPreventList(const Ref<wire::SC_GetPreventList>& message) {
    FillPlayers(blackDics, message->players);
}

// Requests.

void MailManager::ReadMail(std::int64_t id) {
    const Ref<wire::MailInfo> mail = mailDics.GetOr(id);
    if (!mail) {
        UIUtils::SimpleTips(Localized(Texts::MailMissing));
        return;
    }
    ServerConnector::SendToGameSvr(wire::CS_MailRead{.mailId = id});
    // Set on the mirror's own record, since no answer will do it. This raises no event itself.
    mail->state = 1;
}

Task<bool> MailManager::RecieveMail(std::int64_t id) { return RecieveMail(List<std::int64_t>{id}); }

Task<bool> MailManager::RecieveMail(List<std::int64_t> ids) {
    // The ids are copied into the message, not moved, because AwaitChange still needs them to
    // recognise the answer.
    ServerConnector::SendToGameSvr(wire::CS_MailReceive{.mailIds = ids});
    co_return co_await AwaitChange(ids, Wanted::Claimed);
}

Task<bool> MailManager::SaveMails(std::int64_t id, int option) {
    return SaveMails(List<std::int64_t>{id}, option);
}

Task<bool> MailManager::SaveMails(List<std::int64_t> ids, int option) {
    ServerConnector::SendToGameSvr(wire::CS_MailSave{.mailId = ids, .option = option});
    // Option 1 waits for the mails to show as saved; any other option waits for them to show as
    // unsaved.
    co_return co_await AwaitChange(ids, option == 1 ? Wanted::Saved : Wanted::Unsaved);
}

// Changes come as pushes too, and a change of another mail (a read, a claim on another device) may
// come before the answer: it is passed over. An answer that names no mail at all is the server's
// refusal.
Task<bool> MailManager::AwaitChange(List<std::int64_t> ids, Wanted wanted) {
    // Example: after a claim of mails 5 and 7, a change that names only 9 uses up one round, and a
    // later one that names 7 with `receive` 1 ends the wait with true. After eight rounds of other
    // mails the result is false, which then means unconfirmed, not refused.
    for (int answers = 0; answers < MaxForeignChanges; ++answers) {
        const MessageAwaitRequest<wire::SC_MailChange> answer =
            co_await ServerConnector::GameSvrMsgSender().WithAwaiter<wire::SC_MailChange>(true);
        if (!answer.Result || answer.Result->mails.IsEmpty()) {
            co_return false;
        }
        // Null entries are dropped here, which lets the check below dereference each mail freely.
        const List<Ref<wire::MailInfo>> named = answer.Result->mails.Where(
            [&](const Ref<wire::MailInfo>& mail) { return mail && ids.Contains(mail->eid); });
        if (named.IsEmpty()) {
            continue;
        }
        // The push has put the server's records in the mirror already.
        co_return named.Exists([&](const Ref<wire::MailInfo>& mail) {
            // One named mail in the wanted state is enough: if 5 shows as claimed and 7 does not,
            // the result is still true.
            switch (wanted) {
            case Wanted::Claimed:
                return mail->receive == 1;
            case Wanted::Saved:
                return IsSaved(*mail);
            case Wanted::Unsaved:
                return !IsSaved(*mail);
            }
            return false;
        });
    }
    co_return false;
}

Task<bool> MailManager::DeleteMailAsync(std::int64_t id) {
    return DeleteMailsAsync(List<std::int64_t>{id});
}

Task<bool> MailManager::DeleteMailsAsync(List<std::int64_t> ids) {
    const Ref<wire::SC_MailDelete> answer = co_await Request<wire::SC_MailDelete>(
        wire::CS_MailDelete{.mailIds = std::move(ids)}, OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    // Only the ids that the server confirms are removed, not those asked for. The manager is
    // looked up after the wait, so the removal goes to the one registered at that moment.
    Manager<MailManager>().Remove(answer->mailIds);
    // An answer that lists no ids counts as a failure, although it did arrive.
    co_return !answer->mailIds.IsEmpty();
}

Task<std::optional<List<std::string>>> MailManager::SendMailsAsync(std::string title,
                                                                   std::string content, int type,
                                                                   List<std::string> names) {
    const Ref<wire::SC_MailSend> answer = co_await Request<wire::SC_MailSend>(
        wire::CS_MailSend{.title = std::move(title),
                          .content = std::move(content),
                          .mailType = static_cast<wire::MailType>(type),
                          .playerNames = std::move(names)},
        OnFailure::GiveNull);
    // Callers must tell the two results apart: nothing means that no answer came, while an empty
    // list means that no name was reported as missed.
    if (!answer) {
        co_return std::nullopt;
    }
    co_return answer->playerNames;
}

// The ids are gathered before anything is sent, so mails that arrive during the wait do not join
// this claim.
Task<bool> MailManager::OneKeyRecieved(int type) {
    const List<std::int64_t> ids =
        GetMailByType(type)
            .Where([](const Ref<wire::MailInfo>& mail) { return MailUtils::CanMailRecieve(mail); })
            .Select([](const Ref<wire::MailInfo>& mail) { return mail->eid; });
    return RecieveMail(ids);
}

// Takes the whole category, unread mails and unclaimed attachments included. Saved mails of the
// type survive, because InCategory leaves them out, unless the type is SavedCategory itself.
Task<bool> MailManager::OneKeyDelete(int type) {
    return DeleteMailsAsync(
        GetMailByType(type).Select([](const Ref<wire::MailInfo>& mail) { return mail->eid; }));
}

Task<bool> MailManager::GetLinkManList() {
    const Ref<wire::SC_GetLinkmanList> answer =
        co_await Request<wire::SC_GetLinkmanList>(wire::CS_GetLinkmanList{}, OnFailure::GiveNull);
    // Without an answer the earlier contacts stay as they were, since FillPlayers clears them only
    // once there is something to put in their place.
    if (!answer) {
        co_return false;
    }
    MailManager& self = Manager<MailManager>();
    FillPlayers(self.recentDics, answer->players);
    co_return true;
}

Task<bool> MailManager::GetPreventList() {
    const Ref<wire::SC_GetPreventList> answer =
        co_await Request<wire::SC_GetPreventList>(wire::CS_GetPreventList{}, OnFailure::GiveNull);
    // As with the contacts, a failed request leaves the known block list in force.
    if (!answer) {
        co_return false;
    }
    MailManager& self = Manager<MailManager>();
    FillPlayers(self.blackDics, answer->players);
    co_return true;
}

Task<bool> MailManager::AddPreventList(std::string playerName) {
    const Ref<wire::SC_MailPrevent> answer = co_await Request<wire::SC_MailPrevent>(
        wire::CS_MailPrevent{.playerName = std::move(playerName)}, OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    if (const Ref<wire::MailPlayerInfo>& player = answer->playerInfo) {
        // A player who is already on the list keeps the existing entry. The key is the name in the
        // server's record, not the text that was typed.
        Manager<MailManager>().blackDics.TryAdd(player->playerName, player);
    }
    co_return true;
}

Task<bool> MailManager::DeleteBlackList(std::string playerName) {
    return DeleteBlackList(List<std::string>{std::move(playerName)});
}

Task<bool> MailManager::DeleteBlackList(List<std::string> playerNames) {
    const Ref<wire::SC_MailNoPrevent> answer = co_await Request<wire::SC_MailNoPrevent>(
        wire::CS_MailNoPrevent{.playerNames = std::move(playerNames)}, OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    // Follows the names in the answer, so a player whom the server did not release stays blocked
    // here too.
    for (const std::string& name : answer->playerNames) {
        Manager<MailManager>().blackDics.Remove(name);
    }
    co_return true;
}

}  // namespace r47
