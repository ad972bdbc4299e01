/*
 * Feeds the mail store with pushes and awaits its requests, checking how mails merge, fall into
 * categories, reach the banner and settle claims, saves and deletions. Most tests first clear the
 * mails that the entry brought, so that they can choose ids freely, and then push small records
 * made by Mail or Special. Where the server's answer is withheld, a test starts the request and
 * then pushes SC_MailChange, since the task completes on that message. The last test keeps the
 * sample mailbox and lets the server answer.
 */
#include "game/common/mail/mail_manager.h"

#include "game/common/mail/mail_utils.h"
#include "net/codec.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using enum wire::MailType;
using enum wire::SpecialMailType;

MailManager& Mails() { return Manager<MailManager>(); }

// By default the mail is unread and not saved: state 1 means read, and save 1 puts it among the
// saved mails.
Ref<wire::MailInfo> Mail(std::int64_t eid, wire::MailType type, int state = 0, int save = 0,
                         std::int64_t time = 0) {
    return Share(
        wire::MailInfo{.time = time, .mailType = type, .save = save, .eid = eid, .state = state});
}

// The kind of battle is not a field of the mail itself. It travels encoded inside special, so the
// store has to decode that text to learn it.
Ref<wire::MailInfo> Special(std::int64_t eid, wire::SpecialMailType type, std::int64_t time,
                            int state = 0) {
    const Ref<wire::MailInfo> mail = Mail(eid, Fight, state, 0, time);
    mail->special = Encode(wire::SpecialMail{.type = static_cast<int>(type)});
    return mail;
}

// Sorted by id, so that the comparisons do not depend on the order in which the store hands its
// mails out.
List<std::int64_t> Ids(List<Ref<wire::MailInfo>> mails) {
    mails.SortBy([](const auto& mail) { return mail->eid; });
    return mails.Select([](const auto& mail) { return mail->eid; });
}

struct MailState : GameTest {
    MailState() { Enter<MailManager>(); }
};

TEST_F(MailState, PushesMergeByIdAndRaiseTheirOwnEvent) {
    // Cleared before the handlers are added, so nothing from the entry enters the counts.
    Mails().mailDics.Clear();
    int changes = 0;
    List<int> reads;
    Mails().OnMailChange.Add(Unowned([&] { ++changes; }));
    Mails().OnMailRecieveOrRead.Add(
        Unowned([&](const List<Ref<wire::MailInfo>>& mails) { reads.Add(mails.Count()); }));

    Push(wire::SC_MailList{.mails = {Mail(1, Fight), Mail(2, System)}});
    // A later list adds to the store and does not replace it: mail 1 stays, and mail 2 takes the
    // new record.
    Push(wire::SC_MailList{.mails = {Mail(2, Message, 1)}});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Ids(Mails().mailDics.Values()), (List<std::int64_t>{1, 2}));
    EXPECT_EQ(Mails().GetMailByID(2)->mailType, Message);

    // A change raises the other event, with the number of mails it brought, and leaves the first
    // counter alone. A mail that the store did not know is added by it.
    Push(wire::SC_MailChange{.mails = {Mail(3, Report)}});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(reads, List<int>{1});
    EXPECT_TRUE(Mails().GetMailByID(3));

    Push(wire::SC_MailAdd{});
    // The unknown id 99 is passed over. The empty add before it raised the event too, which brings
    // the count from 2 to 4.
    Push(wire::SC_MailDelete{.mailIds = {1, 99}});
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Ids(Mails().mailDics.Values()), (List<std::int64_t>{2, 3}));

    // Two entries with one name: the first is kept, so the head is "a". Names are matched with
    // their case.
    Push(wire::SC_GetPreventList{
        .players = {Share(wire::MailPlayerInfo{.playerName = "Ann", .head = "a"}),
                    Share(wire::MailPlayerInfo{.playerName = "Ann", .head = "b"})}});
    EXPECT_EQ(Mails().blackDics["Ann"]->head, "a");
    EXPECT_TRUE(Mails().IsInBlack("Ann"));
    EXPECT_FALSE(Mails().IsInBlack("ann"));
}

TEST_F(MailState, CategoriesKeepSavedMailsApart) {
    Mails().mailDics.Clear();
    // Mails 2 and 3 have save 1 and belong to category 5 alone. Mail 4 has save 2, which does not
    // count as saved, so it stays with the battles.
    Push(wire::SC_MailList{.mails = {Mail(1, Fight), Mail(2, Fight, 0, 1), Mail(3, System, 1, 1),
                                     Mail(4, Fight, 1, 2), Mail(5, Message, 0)}});
    Mails().GetMailByID(5)->showMail = 1;
    Mails().GetMailByID(1)->showMail = 1;
    Mails().GetMailByID(4)->showMail = 1;
    EXPECT_EQ(Ids(Mails().GetMailByType(0)), (List<std::int64_t>{1, 4}));
    EXPECT_EQ(Ids(Mails().GetMailByType(5)), (List<std::int64_t>{2, 3}));
    // CountMails(0) gives 3 where GetMailByType(0) lists two mails, so one cannot stand in for the
    // other.
    EXPECT_EQ(Mails().CountMails(0), 3);
    // Of the saved mails 2 and 3 the second has been read, which leaves 1 for state 0.
    EXPECT_EQ(Mails().CountMails(5, 0), 1);
    EXPECT_EQ(Mails().CountMails(0, 0), 1);
    // Three mails carry showMail and 2 are counted, so the flag alone is not enough.
    EXPECT_EQ(Mails().ShowMailCount(), 2);

    Mails().GetMailByID(1)->items = "13#5;14#2";
    Mails().GetMailByID(4)->items = "13#-1";
    Mails().GetMailByID(4)->receive = 1;
    // Mail 1 gives both of its pairs. Mail 4 has been claimed and has a negative count, and adds
    // nothing.
    EXPECT_EQ(Mails().GetMailItems(0), (List<IntPair>{{13, 5}, {14, 2}}));
}

TEST_F(MailState, TheBannerTakesTheNewestUnreadBattleNewerThanTheLastShown) {
    Mails().mailDics.Clear();
    // Forgets the last banner, since its time is what later mails are measured against.
    Mails().currentPopMailInfo = nullptr;
    Push(wire::SC_MailAdd{.mails = {Special(1, FightMail, 100), Special(2, FightWall, 200),
                                    Special(3, Gangcar, 300), Special(4, Mass, 400),
                                    Special(5, FightMailcity, 500, 1), Mail(6, Fight, 0, 0, 600)}});
    // Mail 2 wins with time 200 although later ones exist: 3 and 4 are of kinds that get no
    // banner, 5 has been read, and 6 has no special record.
    EXPECT_EQ(Mails().GetCurrentPopMailInfo()->eid, 2);
    // Taking the banner also marks it as shown, so the second call finds nothing. The method is
    // not a plain getter.
    EXPECT_FALSE(Mails().GetCurrentPopMailInfo());

    // Its time equals that of the banner shown last, 200, and it still gets its turn: only an
    // older time shuts a mail out.
    Push(wire::SC_MailAdd{.mails = {Special(7, FightMail, 200)}});
    EXPECT_EQ(Mails().GetCurrentPopMailInfo()->eid, 7);
    // The list that the login brings counts as shown.
    Push(wire::SC_MailList{.mails = {Special(8, FightMailcity, 700)}});
    // Reads the field and not the method, because the method would change what it reports.
    EXPECT_EQ(Mails().currentPopMailInfo->eid, 8);
    EXPECT_FALSE(Mails().GetCurrentPopMailInfo());
}

// A change of another mail that comes before the answer does not answer the claim.
TEST_F(MailState, AClaimWaitsForTheChangeThatNamesItsMail) {
    Mails().mailDics.Clear();
    Push(wire::SC_MailList{.mails = {Mail(1, System), Mail(2, System)}});
    // Set on the stored mail after the list has arrived, so that mail 1 has something to claim.
    Mails().GetMailByID(1)->items = "13#5";
    Stage::Server().withheld.Add(wire::CS_MailReceive::Type.msgId);

    const Task<bool> claim = Mails().RecieveMail(1);
    // This names mail 2 while the claim is for mail 1, so the task has to go on waiting.
    Push(wire::SC_MailChange{.mails = {Mail(2, System, 1)}});
    EXPECT_FALSE(claim.IsCompleted());
    const Ref<wire::MailInfo> claimed = Mail(1, System, 1);
    // The claim succeeds because the change says so in receive; being named is not enough.
    claimed->receive = 1;
    Push(wire::SC_MailChange{.mails = {claimed}});
    ASSERT_TRUE(claim.IsCompleted());
    EXPECT_TRUE(claim.Result());

    // The change names the right mail but leaves receive at 0. That ends the wait, with false as
    // the answer.
    const Task<bool> again = Mails().RecieveMail(2);
    Push(wire::SC_MailChange{.mails = {Mail(2, System, 1)}});
    EXPECT_FALSE(Pilot::Await(again));
    // Nothing in category 1 can be claimed. The request still goes out with an empty list, and a
    // change without mails answers it with false.
    const Task<bool> none = Mails().OneKeyRecieved(1);
    Push(wire::SC_MailChange{});
    EXPECT_FALSE(Pilot::Await(none));
    EXPECT_EQ(Sent<wire::CS_MailReceive>().Last()->mailIds.Count(), 0);
}

TEST_F(MailState, SavingWantsTheSavedStateNamed) {
    Mails().mailDics.Clear();
    Push(wire::SC_MailList{.mails = {Mail(1, System), Mail(2, System)}});
    Stage::Server().withheld.Add(wire::CS_MailSave::Type.msgId);
    const Task<bool> save = Mails().SaveMails(1, 1);
    // Names the right mail with save 0 where 1 was asked for, so the request ends as failed.
    Push(wire::SC_MailChange{.mails = {Mail(1, System, 1, 0)}});
    EXPECT_FALSE(Pilot::Await(save));
    const Task<bool> saved = Mails().SaveMails(1, 1);
    // A change of mail 2 is no answer, even with the wanted save value; the next push settles it.
    Push(wire::SC_MailChange{.mails = {Mail(2, System, 1, 1)}});
    Push(wire::SC_MailChange{.mails = {Mail(1, System, 1, 1)}});
    EXPECT_TRUE(Pilot::Await(saved));
    // Taking a mail out of the saved ones is the same request with option 0, and then save 0 is
    // what success looks like.
    const Task<bool> unsaved = Mails().SaveMails(1, 0);
    Push(wire::SC_MailChange{.mails = {Mail(1, System, 1, 0)}});
    EXPECT_TRUE(Pilot::Await(unsaved));
    EXPECT_EQ(Sent<wire::CS_MailSave>().Last()->option, 0);
}

TEST_F(MailState, TheSampleMailboxAnswersEveryRequest) {
    const List<Ref<wire::MailInfo>> system = Mails().GetMailByType(2);
    // Searches for a claimable mail instead of relying on an id of the sample data.
    const Ref<wire::MailInfo> supplies =
        system.Find([](const auto& mail) { return MailUtils::CanMailRecieve(mail); });
    ASSERT_TRUE(supplies);
    EXPECT_TRUE(Pilot::Await(Mails().RecieveMail(supplies->eid)));
    EXPECT_EQ(Mails().GetMailByID(supplies->eid)->receive, 1);
    // The single claim above took what the category had to give, so claiming the whole category
    // answers false.
    EXPECT_FALSE(Pilot::Await(Mails().OneKeyRecieved(2)));

    EXPECT_TRUE(Pilot::Await(Mails().SaveMails(supplies->eid, 1)));
    // Saving moves the mail into category 5, whatever its type.
    EXPECT_TRUE(Mails().GetMailByType(5).Contains(Mails().GetMailByID(supplies->eid)));

    Mails().ReadMail(supplies->eid);
    EXPECT_EQ(Sent<wire::CS_MailRead>().Last()->mailId, supplies->eid);
    // An unknown id sends nothing: the server has still received one read request.
    Mails().ReadMail(424242);
    EXPECT_EQ(Sent<wire::CS_MailRead>().Count(), 1);

    EXPECT_TRUE(Pilot::Await(Mails().DeleteMailAsync(supplies->eid)));
    EXPECT_FALSE(Mails().GetMailByID(supplies->eid));
    // The mail is gone after the first deletion, so the second one fails.
    EXPECT_FALSE(Pilot::Await(Mails().DeleteMailAsync(supplies->eid)));

    // The result lists the recipients that could not be reached, an empty name included. The one
    // that was reached is missing from it and heads the recent contacts below.
    EXPECT_EQ(*Pilot::Await(Mails().SendMailsAsync("t", "c", 4, {"Cao Mengde", "", "Nobody"})),
              (List<std::string>{"", "Nobody"}));
    EXPECT_TRUE(Pilot::Await(Mails().GetLinkManList()));
    EXPECT_EQ(Mails().recentDics.Keys().First(), "Cao Mengde");

    EXPECT_TRUE(Pilot::Await(Mails().GetPreventList()));
    // Each step is awaited before the check, because the list held here is brought up to date by
    // the server's answer.
    EXPECT_TRUE(Pilot::Await(Mails().AddPreventList("Ma Mengqi")));
    EXPECT_TRUE(Mails().IsInBlack("Ma Mengqi"));
    EXPECT_TRUE(Pilot::Await(Mails().DeleteBlackList("Ma Mengqi")));
    EXPECT_FALSE(Mails().IsInBlack("Ma Mengqi"));
}

}  // namespace
}  // namespace r47
