/*
 * Shows the mail windows over a sample mailbox. FeedMailbox supplies the lord and the mails,
 * OpenMail opens the window on a tab, and ShowInMail then puts one mail, found by its title, in
 * that window. The two PopMailWindow entries pass their mail straight to MailUtils::Report
 * instead. The mailbox has to be fed before a mail is looked up or a tab is opened, and the
 * helpers see to that themselves.
 */
#include "sandbox/features/mail/mail.h"

#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/mail/mail_utils.h"
#include "game/common/player/player_manager.h"
#include "game/mail/windows/mail_base_window.h"
#include "game/mail/windows/mail_window.h"
#include "game/mail/windows/pop_mail_window.h"
#include "game/mail/windows/send_mail_window.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using Gallery::Feed;

// The stand-in server's mailbox as it stands before any mail is read, so that each showing is the
// same.
void FeedMailbox() {
    // Only the lord is held back when the server has sent one; the mail list below is fed on each
    // call, whatever came before.
    if (!Manager<PlayerManager>().mPlayerData()) {
        Feed(wire::SC_PlayerBaseInfo{
            .playerData =
                Share(wire::PlayerData{.id = 10001, .name = "Lord of Xinye", .playerLevel = 22})});
    }
    // The id and name repeat those of the sample lord above, so that the mails are written for the
    // same player. Change them in both places.
    Feed(wire::SC_MailList{.mails = sandbox::SampleMails({.id = 10001,
                                                          .name = "Lord of Xinye",
                                                          .avatar = "Role01",
                                                          .power = 186420,
                                                          .x = 120,
                                                          .y = 120},
                                                         {{1003, 32}, {1004, 28}})});
}

// Feeds the mailbox and picks the mail whose title is equal to the one given, with no partial
// match. The titles in the entries therefore have to agree with those of SampleMails letter for
// letter.
Ref<wire::MailInfo> Titled(std::string_view title) {
    FeedMailbox();
    return Manager<MailManager>().mailDics.Values().Find(
        [&](const Ref<wire::MailInfo>& mail) { return mail->title == title; });
}

// The window is looked up after ShowMail has opened it. The handle can be empty, so ShowInMail
// tests it before use; entries that only need the window on screen ignore it.
Handle<MailWindow> OpenMail(ClientMailType tab) {
    FeedMailbox();
    UIUtils::ShowMail(tab);
    return UIManager::Instance().FindWindow<MailWindow>();
}

// A mail of the tab shown in the window once it has come to rest on the tab's first mail, which it
// would show in its place.
void ShowInMail(ClientMailType tab, std::string_view title) {
    // Looked up before the window opens. OpenMail feeds the mailbox once more, so the mail held
    // here comes from the earlier feed.
    const Ref<wire::MailInfo> mail = Titled(title);
    if (const Handle<MailWindow> window = OpenMail(tab)) {
        Pilot::Wait(1);
        window->Report(mail, true);
    }
}

}  // namespace

R47_GALLERY_IN(City, MailWindow) { OpenMail(ClientMailType::FIGHT); }

R47_GALLERY_IN(City, MailWindow_System) { OpenMail(ClientMailType::SYSTEM); }

R47_GALLERY_IN(City, MailWindow_Message) { OpenMail(ClientMailType::MESSAGE); }

R47_GALLERY_IN(City, MailWindow_Archive) { OpenMail(ClientMailType::SAVE); }

R47_GALLERY_IN(City, MailWindow_Empty) {
    FeedMailbox();
    // The delete message names its mails by eid, which is why the mailbox has to be fed before the
    // ids are gathered.
    Feed(wire::SC_MailDelete{.mailIds = Manager<MailManager>().GetMailByType(1).Select(
                                 [](const Ref<wire::MailInfo>& mail) { return mail->eid; })});
    OpenMail(ClientMailType::GROUP);
}

R47_GALLERY_IN(City, MailWindow_Write) {
    FeedMailbox();
    // Two receivers in one string, parted by a semicolon.
    UIUtils::ShowSendMail("Sun Zhongmou;Ma Mengqi");
}

R47_GALLERY_IN(City, MailWindow_Contacts) {
    FeedMailbox();
    UIUtils::ShowSendMail("");
    Feed(wire::SC_GetLinkmanList{
        .players = {Share(wire::MailPlayerInfo{.playerName = "Sun Zhongmou", .head = "Role03"}),
                    Share(wire::MailPlayerInfo{.playerName = "Ma Mengqi", .head = "Role03"}),
                    Share(wire::MailPlayerInfo{.playerName = "Yuan Benchu", .head = "Role06"})}});
    // Yuan Benchu is in the list of linkmen above as well as in this one, while the other two are
    // linkmen only. Both lists are fed before the chooser is filled below.
    Feed(wire::SC_GetPreventList{
        .players = {Share(wire::MailPlayerInfo{.playerName = "Yuan Benchu", .head = "Role06"})}});
    if (const Handle<MailWindow> window = UIManager::Instance().FindWindow<MailWindow>()) {
        const Handle<RecieverView> chooser = window->data.sendMailWindow->data.recieverView;
        chooser->SetActive(true);
        // The callback takes the chosen name and drops it, since the entry only shows the list and
        // nobody picks from it.
        chooser->UpdateList({window, [](std::string) {}});
    }
}

R47_GALLERY_IN(City, MailWindow_Gathering) {
    ShowInMail(ClientMailType::REPORT, "Gathering at the farmland");
}

// A wall that fell, and the lost battle whose place is not known.
R47_GALLERY_IN(City, MailWindow_Wall) {
    ShowInMail(ClientMailType::FIGHT, "The walls of Yuan Benchu");
}

R47_GALLERY_IN(City, MailWindow_Defeat) {
    ShowInMail(ClientMailType::FIGHT, "Defeat on the plain");
}

R47_GALLERY_IN(City, MailWindow_Rally) { ShowInMail(ClientMailType::FIGHT, "Rally on Luoyang"); }

R47_GALLERY_IN(City, MailWindow_Escort) { ShowInMail(ClientMailType::FIGHT, "Convoy robbed"); }

// Needs no title, as the tab comes to rest on its first mail by itself.
R47_GALLERY_IN(City, MailWindow_Scouting) { OpenMail(ClientMailType::REPORT); }

// A scouting that learnt little, by itself.
R47_GALLERY_IN(City, PopMailWindow_Scouting) {
    // The title is compared as it is encoded, so the ü here has to be written with the same bytes
    // as in the sample mails.
    MailUtils::Report(Titled("Scouting Lü Fengxian"), true);
}

R47_GALLERY_IN(City, MailWindow_ScoutingCity) {
    ShowInMail(ClientMailType::REPORT, "Scouting Xuchang");
}

R47_GALLERY_IN(City, MailWindow_Scouted) {
    ShowInMail(ClientMailType::REPORT, "Your city was scouted");
}

// Titled feeds the mailbox on its way, so no call to FeedMailbox is needed first.
R47_GALLERY_IN(City, PopMailWindow) { MailUtils::Report(Titled("Horses from Xiliang"), false); }

// Opened with no mailbox fed, unlike the other entries.
R47_GALLERY_IN(City, MailShareSelectWindow) {
    UIManager::Instance().OpenWindow<MailShareSelectWindow>(Unmasked);
}

}  // namespace r47
