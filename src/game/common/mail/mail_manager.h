// The player's mailbox as the server last told it, with the recent contacts and the players whose
// mail is blocked. The server pushes the whole list after the login and every change after; the
// requests below ask it to read, claim, save, delete and send.
#pragma once

#include "app/base_manager.h"
#include "config/parse_excel_string_tool.h"
#include "net/wire/mail.h"

namespace r47 {

// The tabs of the mail window, and the categories of the queries below: the five mail types, the
// saved mails of every type, and the page that writes one.
enum class ClientMailType { FIGHT, GROUP, SYSTEM, REPORT, MESSAGE, SAVE, WRITE };

class MailManager : public BaseManager {
public:
    static constexpr int SavedCategory = static_cast<int>(ClientMailType::SAVE);

    MailManager();

    void OnGameDocInit() override;

    // Unread mails that the quick notice counts.
    int ShowMailCount() const;
    // A category's mails, in no order: the unsaved ones of a mail type, or the saved ones of all.
    List<Ref<wire::MailInfo>> GetMailByType(int type) const;
    // The attachment pairs of a category's unclaimed mails, in mail order, none merged.
    List<IntPair> GetMailItems(int type) const;
    int CountMails(int state) const;
    int CountMails(int type, int state) const;
    Ref<wire::MailInfo> GetMailByID(std::int64_t id) const;
    static std::string GetTypeName(int type);
    bool IsInBlack(const std::string& name) const;
    // The newest unread battle report that is newer than the one on the banner; it becomes the one
    // on the banner.
    Ref<wire::MailInfo> GetCurrentPopMailInfo();

    // Marks the mail read at once; the server gives no answer.
    void ReadMail(std::int64_t id);
    // The claim and the save count as done only when the server's change names the mails asked
    // for in the state asked for.
    Task<bool> RecieveMail(std::int64_t id);
    Task<bool> RecieveMail(List<std::int64_t> ids);
    Task<bool> DeleteMailAsync(std::int64_t id);
    Task<bool> DeleteMailsAsync(List<std::int64_t> ids);
    Task<bool> SaveMails(std::int64_t id, int option);
    Task<bool> SaveMails(List<std::int64_t> ids, int option);
    // The names that the mail did not reach; nothing without an answer.
    Task<std::optional<List<std::string>>> SendMailsAsync(std::string title, std::string content,
                                                          int type, List<std::string> names);
    Task<bool> OneKeyRecieved(int type);
    Task<bool> OneKeyDelete(int type);
    Task<bool> GetLinkManList();
    Task<bool> GetPreventList();
    Task<bool> AddPreventList(std::string playerName);
    Task<bool> DeleteBlackList(std::string playerName);
    Task<bool> DeleteBlackList(List<std::string> playerNames);

    // The set of mails changed: some came, or went.
    Event<> OnMailChange;
    // Mails the mirror held changed: read, claimed, saved.
    Event<List<Ref<wire::MailInfo>>> OnMailRecieveOrRead;

    Dict<std::int64_t, Ref<wire::MailInfo>> mailDics;
    Dict<std::string, Ref<wire::MailPlayerInfo>> blackDics;
    Dict<std::string, Ref<wire::MailPlayerInfo>> recentDics;
    Ref<wire::MailInfo> currentPopMailInfo;

private:
    // What a change must show of a mail asked about.
    enum class Wanted { Claimed, Saved, Unsaved };

    void AddListener(MessageDispatcher& dispatcher) override;
    void OnSC_MailAdd(const Ref<wire::SC_MailAdd>& message);
    void OnSC_MailList(const Ref<wire::SC_MailList>& message);
    void OnSC_MailChange(const Ref<wire::SC_MailChange>& message);
    void OnSC_MailDelete(const Ref<wire::SC_MailDelete>& message);
    void OnSC_GetLinkmanList(const Ref<wire::SC_GetLinkmanList>& message);
    void OnSC_GetPreventList(const Ref<wire::SC_GetPreventList>& message);

    void Merge(const List<Ref<wire::MailInfo>>& mails);
    void Remove(const List<std::int64_t>& ids);
    static void FillPlayers(Dict<std::string, Ref<wire::MailPlayerInfo>>& players,
                            const List<Ref<wire::MailPlayerInfo>>& list);
    Task<bool> AwaitChange(List<std::int64_t> ids, Wanted wanted);
};

}  // namespace r47
