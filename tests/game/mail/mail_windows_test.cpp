/*
 * Drives the mail panels against the sandbox's mailbox: plain mails, attachments, the list, the
 * write page, scouting and battle reports, shared links and the main city's banner. A test takes a
 * mail by its title or builds one, opens its panel, and often calls ShowData on that same panel
 * with changed data to go through further cases. Where timing matters, an answer or a new mail is
 * pushed by hand while a request or a press is still pending, so the order of start, push and wait
 * is part of what is tested.
 */
#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "core/color_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/chat/href_hub.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/mail/mail_utils.h"
#include "game/common/player/player_manager.h"
#include "game/mail/reports/battle_report_window.h"
#include "game/mail/reports/scout_report_windows.h"
#include "game/mail/reports/search_soldier_group.h"
#include "game/mail/windows/mail_window.h"
#include "game/mail/windows/normal_mail_window.h"
#include "game/mail/windows/pop_mail_window.h"
#include "game/mail/windows/send_mail_window.h"
#include "game/main_city/windows/main_city_mail_pop_window.h"
#include "net/codec.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "texts/heroes.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/text/emoji_text.h"
#include "ui/utils/icons.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {
namespace {

using enum wire::MailType;
using enum wire::SpecialMailType;

struct MailWindows : GameTest {
    MailWindows() { Enter<PlayerManager, ItemManager, MailManager, ChatManager, GangManager>(); }

    // The title must match exactly. The Ref points to the manager's own mail, so a change made
    // through it lasts for the rest of the test; copy the mail first where that is not wanted.
    static Ref<wire::MailInfo> Sample(std::string_view title) {
        return Manager<MailManager>().mailDics.Values().Find(
            [&](const Ref<wire::MailInfo>& mail) { return mail->title == title; });
    }

    // Opens the mail in the pop-up as the game does, lets it settle, and looks for a panel of the
    // wanted type under the window's view parent. The result is null if no window opened or if the
    // mail was given another kind of panel, so callers assert it before use.
    template <class Panel>
    static Handle<Panel> Pop(const Ref<wire::MailInfo>& mail, bool showBtn) {
        MailUtils::Report(mail, showBtn);
        Settle();
        const Handle<PopMailWindow> window = UIManager::Instance().FindWindow<PopMailWindow>();
        return window ? window->data.mailViewParent->GetComponentInChildren<Panel>() : nullptr;
    }

    // Asks for the whole chain of parents, so a button inside a hidden group counts as not shown.
    // A null button does too.
    static bool Shown(const Handle<Button>& button) {
        return button && button->node()->ActiveInHierarchy();
    }
};

// Attachments are written as id#count and joined by semicolons. Each letter has eid 99, so a test
// that puts two of them into one mailbox must give one another eid.
Ref<wire::MailInfo> Letter(wire::MailType type, std::string items, std::string content = "Hi") {
    return Share(wire::MailInfo{.from = "Sun Zhongmou",
                                .title = "A letter",
                                .content = std::move(content),
                                .items = std::move(items),
                                .mailType = type,
                                .eid = 99});
}

// A mail that another player shared is his: nothing of it is claimed from here, and its link, as
// any that a player wrote, is not offered.
TEST_F(MailWindows, APlainMailOffersWhatItsOwnerMayDo) {
    // With something to claim, the page offers Receive and not Reply. Without attachments, further
    // down, it is the other way round.
    const Handle<NormalMailWindow> own = Pop<NormalMailWindow>(Letter(Message, "13#5"), true);
    ASSERT_TRUE(own);
    EXPECT_TRUE(Shown(own->recieveBtn));
    EXPECT_FALSE(Shown(own->replyBtn));

    // The last argument is showBtn. When it is false, the attachment is still there but can be
    // neither claimed nor deleted from this page.
    own->ShowData(Letter(Message, "13#5"), nullptr, false);
    EXPECT_FALSE(Shown(own->recieveBtn));
    EXPECT_FALSE(Shown(own->deleteBtn));

    own->ShowData(Letter(Message, ""), nullptr, true);
    EXPECT_FALSE(Shown(own->recieveBtn));
    EXPECT_TRUE(Shown(own->replyBtn));

    // The text holds a plain address and an in-game link, so one string tests both how the address
    // is cut out and what becomes of the markup.
    const std::string text = "See http://r47.example/rules now, {a href=report|AAAA}_i1_{/a}";
    // Only a system mail shown with its buttons gives a link, and the address ends before the
    // blank. In the other two cases url stays empty.
    for (const auto& [type, showBtn, link] : List<std::tuple<wire::MailType, bool, std::string>>{
             {System, true, "http://r47.example/rules"},
             {System, false, ""},
             {Message, true, ""}}) {
        own->ShowData(Letter(type, "", text), nullptr, showBtn);
        EXPECT_EQ(own->url, link) << static_cast<int>(type) << showBtn;
        EXPECT_EQ(Shown(own->OpenUrlBtn), !link.empty());
        // Where no link is offered, the {a href} markup must be gone from the label as well, so
        // that a player's text brings no link of its own.
        EXPECT_EQ(own->data.contentLbl->Text().find("{a href") != std::string::npos, !link.empty());
    }
    // An address that begins with https is not picked up, so the button stays hidden even in a
    // system mail.
    own->ShowData(Letter(System, "", "Only https://r47.example/rules here"), nullptr, true);
    EXPECT_FALSE(Shown(own->OpenUrlBtn));
}

// However many attachments the server gives, they scroll sideways inside the page; a few take
// only the room that they need.
TEST_F(MailWindows, AMailsAttachmentsScrollInsideItsPageAtAnyLength) {
    std::string items = "13#5";
    // One item is there already, so counting from 1 adds 59 and makes the 60 that the grid must
    // hold.
    for (int i = 1; i < 60; ++i) {
        items += ";13#5";
    }
    const Handle<NormalMailWindow> panel = Pop<NormalMailWindow>(Letter(System, items), true);
    ASSERT_TRUE(panel);
    // Gives the layout two frames before sizes and parents are read.
    Pilot::Step(2);
    const Handle<UIGridCount> grid = panel->data.gridCount;
    const Handle<ScrollView> scroll = grid->node()->GetComponent<ScrollView>();
    ASSERT_TRUE(scroll);
    ASSERT_EQ(grid->ItemUsed.Count(), 60);
    EXPECT_EQ(grid->ItemUsed.Last()->Parent(), scroll->content);
    EXPECT_LE(grid->node()->Size().x, panel->node()->Size().x);
    // The content must be wider than 60 cells of 80, which is 4800, while the grid itself stays
    // within the panel: the cells overflow into the scrolled content and do not stretch the page.
    EXPECT_GT(scroll->content->Size().x, 60 * 80);
    // Position 1 is the right-hand end. The content must then have moved left by more than 50
    // cells of 80, or 4000, which shows that the last items can be reached.
    scroll->SetHorizontalPosition(1);
    Pilot::Step();
    EXPECT_LT(scroll->content->AnchoredPosition().x, -50 * 80);
}

TEST_F(MailWindows, AClaimedMailGreysItsButtonAndSaysSo) {
    const Ref<wire::MailInfo> supplies = Sample("Supplies for the frontier");
    const Handle<NormalMailWindow> panel = Pop<NormalMailWindow>(supplies, true);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->recieveBtn->Interactable());
    // Recieve finishes after the server's answer, so the button's state and label are read only
    // once it has been awaited.
    Pilot::Await(panel->Recieve());
    EXPECT_EQ(Sent<wire::CS_MailReceive>().Last()->mailIds, List<std::int64_t>{supplies->eid});
    EXPECT_FALSE(panel->recieveBtn->Interactable());
    EXPECT_EQ(panel->getBtnLbl->Text(), "Received");
}

// A mail that comes while another's claim is on its way opens in the panel, as any new mail does:
// the answer brings the claimed mail's items and leaves the new one still to claim.
TEST_F(MailWindows,
       AClaimAnsweredAfterANewMailOpenedShowsTheClaimedItemsAndLeavesTheNewOneToClaim) {
    // Opens the full mail window instead of the pop-up, because here the list must choose the new
    // mail by itself and swap it into the panel.
    UIUtils::ShowMail(ClientMailType::SYSTEM);
    Pilot::Wait(1);
    const Handle<MailWindow> window = UIManager::Instance().FindWindow<MailWindow>();
    Pilot::Tap("MailWindow/\"Supplies for the frontier\"");
    const Handle<NormalMailWindow> panel =
        window->data.mailViewParent->GetComponentInChildren<NormalMailWindow>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->mailData->title, "Supplies for the frontier");
    // The claim is started but not awaited, so its answer is still to come when the new mail is
    // pushed.
    Task<> claim = panel->Recieve();
    Ref<wire::MailInfo> stores = Letter(System, "13#777");
    stores->title = "Stores of the court";
    // Times are in milliseconds, so the new mail is one minute younger than the one being claimed
    // and sorts before it.
    stores->time = Sample("Supplies for the frontier")->time + 60'000;
    Push(wire::SC_MailAdd{.mails = {stores}});
    // This must hold before the claim is awaited; otherwise the answer would not arrive on a panel
    // that already shows another mail.
    ASSERT_EQ(panel->mailData->title, "Stores of the court");
    Pilot::Await(std::move(claim));
    // The answer must be applied to the mail that was claimed and not to the one now shown, whose
    // receive mark stays 0 and whose button stays live.
    EXPECT_TRUE(Manager<MailManager>().GetMailByID(stores->eid)->receive == 0);
    EXPECT_TRUE(panel->recieveBtn->Interactable());
    EXPECT_NE(panel->getBtnLbl->Text(), "Received");
    // Tips come and go, so their texts are gathered over 600 frames, each noted once. The claimed
    // mail's 5000 must be among them and the new mail's 777 must not.
    List<std::string> counts;
    for (int frame = 0; frame < 600; ++frame) {
        for (const Handle<TipsItem>& tip : UICanvasRoot::Instance()
                                               ->tipsItemMsg->node()
                                               ->Parent()
                                               ->GetComponentsInChildren<TipsItem>()) {
            if (!counts.Contains(tip->num->Text())) {
                counts.Add(tip->num->Text());
            }
        }
        Pilot::Step();
    }
    EXPECT_TRUE(counts.Contains(" 5000")) << Join("|", counts);
    EXPECT_FALSE(counts.Contains(" 777")) << Join("|", counts);
}

TEST_F(MailWindows, TheListPutsUnreadThenClaimableThenTheRestNewestFirst) {
    const auto mail = [](std::int64_t eid, int state, std::int64_t time, std::string items) {
        return Share(
            wire::MailInfo{.items = std::move(items), .time = time, .eid = eid, .state = state});
    };
    // State 0 is unread. Mails 4 and 2 come first, newer before older; then 3, which has something
    // to claim; then 1 and 5 by time. Mail 5 has the count -1, which is not claimable, or it would
    // stand beside 3.
    List<Ref<wire::MailInfo>> mails = {mail(1, 1, 500, ""), mail(2, 0, 100, ""),
                                       mail(3, 1, 200, "13#1"), mail(4, 0, 300, ""),
                                       mail(5, 1, 400, "13#-1")};
    MailMainListView::SortMailNew(mails);
    EXPECT_EQ(mails.Select([](const auto& one) { return one->eid; }),
              (List<std::int64_t>{4, 2, 3, 1, 5}));
}

TEST_F(MailWindows, TheWritePageChecksSplitsAndSendsOnce) {
    UIUtils::ShowSendMail("Sun Zhongmou");
    Settle();
    const Handle<MailWindow> window = UIManager::Instance().FindWindow<MailWindow>();
    ASSERT_TRUE(window);
    SendMailWindow& page = *window->data.sendMailWindow;
    EXPECT_EQ(page.data.nameInput->Text(), "Sun Zhongmou");

    // A title of blanks alone counts as none, so the page asks for one and sends nothing.
    page.data.titleInput->SetText("  ");
    page.data.contentInput->SetText("Come.");
    Pilot::Await(page.SendBtn());
    Pilot::Expect("~\"Give the mail a title.\"");
    page.data.titleInput->SetText("At dawn");
    // One character over the limit of 100 is refused; exactly 100, further down, goes through.
    // Neither refused attempt may leave a message to the server.
    page.data.contentInput->SetText(std::string(101, 'x'));
    Pilot::Await(page.SendBtn());
    Pilot::Expect("~\"at most 100 characters\"");
    EXPECT_TRUE(Sent<wire::CS_MailSend>().IsEmpty());

    page.data.contentInput->SetText(std::string(100, 'x'));
    // The bytes between the names are the full-width semicolon in UTF-8, which must split names as
    // the plain one does.
    page.data.nameInput->SetText("Sun Zhongmou\xef\xbc\x9bMa Mengqi;;");
    // The sandbox holds back its own answer to this message, so the test can push each answer
    // itself and decide when it comes.
    Stage::Server().withheld.Add(wire::CS_MailSend::Type.msgId);
    const Task<> first = page.SendBtn();
    // A second press while the first still waits must end at once and send nothing, hence the
    // single message below.
    const Task<> second = page.SendBtn();
    EXPECT_TRUE(second.IsCompleted());
    const List<Ref<wire::CS_MailSend>> sent = Sent<wire::CS_MailSend>();
    ASSERT_EQ(sent.Count(), 1);
    // Names are not trimmed, and the empty ones between and after separators go as they are.
    EXPECT_EQ(sent[0]->playerNames, (List<std::string>{"Sun Zhongmou", "Ma Mengqi", "", ""}));
    // The answer lists the names that were not reached. The page then keeps its text so that the
    // lord can correct the names and send again.
    Push(wire::SC_MailSend{.playerNames = {"Ma Mengqi"}});
    Pilot::Await(first);
    Pilot::Expect("~\"It did not reach\"");
    EXPECT_EQ(page.data.titleInput->Text(), "At dawn");

    const Task<> own = page.SendBtn();
    // The lord's own name among the failures brings the message about writing to oneself instead
    // of the general one.
    Push(wire::SC_MailSend{.playerNames = {"Ma Mengqi", "Lord of Xinye"}});
    Pilot::Await(own);
    Pilot::Expect("~\"You cannot write to yourself.\"");

    const Task<> done = page.SendBtn();
    // An empty list of failures means success, and only then is the page cleared.
    Push(wire::SC_MailSend{});
    Pilot::Await(done);
    Pilot::Expect("~\"Mail sent.\"");
    EXPECT_EQ(page.data.titleInput->Text(), "");
}

// A name counts whole between the separators: one that is part of another is a name of its own.
TEST_F(MailWindows, ARecipientIsAddedOnceAfterASeparator) {
    UIUtils::ShowSendMail("");
    Settle();
    SendMailWindow& page = *UIManager::Instance().FindWindow<MailWindow>()->data.sendMailWindow;
    // Each case is the field before, the name added and the field after. "Bo" is added beside
    // "Bob" because whole names are compared. A separator of either kind at the end is not
    // doubled, a field with nothing but a separator gives just the name, and a name already there
    // changes nothing.
    for (const auto& [before, name, after] :
         List<std::tuple<std::string, std::string, std::string>>{{"", "Bob", "Bob"},
                                                                 {"Bob", "Bo", "Bob;Bo"},
                                                                 {"Bob;", "Ann", "Bob;Ann"},
                                                                 {"Bob\xef\xbc\x9b", "Ann",
                                                                  "Bob\xef\xbc\x9b"
                                                                  "Ann"},
                                                                 {";", "Ann", "Ann"},
                                                                 {"Bob;Ann", "Ann", "Bob;Ann"}}) {
        page.data.nameInput->SetText(before);
        page.AddRecieverName(name);
        EXPECT_EQ(page.data.nameInput->Text(), after) << before << " + " << name;
    }
}

TEST_F(MailWindows, AScoutingTellsAsMuchAsItsGapAllows) {
    using enum ArmySizeShown;
    // Each case is the gap, then what the city's and the map's report may tell. The city gives
    // words from 2 and numbers from 6, the map words from 1 and numbers from 9; the values on both
    // sides of each step are listed so that a shifted limit fails.
    for (const auto& [chaju, city, map] :
         List<std::tuple<int, ArmySizeShown, ArmySizeShown>>{{-1, Unknown, Unknown},
                                                             {0, Unknown, Unknown},
                                                             {1, Unknown, Words},
                                                             {2, Words, Words},
                                                             {5, Words, Words},
                                                             {6, Number, Words},
                                                             {8, Number, Words},
                                                             {9, Number, Number}}) {
        EXPECT_EQ(SearchWindow::SizeShown(chaju), city) << chaju;
        EXPECT_EQ(SearchOtherWindow::SizeShown(chaju), map) << chaju;
    }

    const Ref<wire::MailInfo> report = Sample("Scouting Cao Mengde");
    const Handle<SearchWindow> panel = Pop<SearchWindow>(report, true);
    ASSERT_TRUE(panel);
    const Ref<wire::SpecialMailZhencha> city = panel->specialMailData;
    const Ref<wire::MailArmyInfo> own = city->armys[0];
    const Ref<wire::MailArmyInfo> other = city->armys[1];
    // The first army becomes visible at a gap of 6, the second not yet at 6 but by 11.
    for (const auto& [chaju, ownShown, otherShown] :
         List<std::tuple<int, bool, bool>>{{5, false, false}, {6, true, false}, {11, true, true}}) {
        // This is the object the panel itself reads, so IsShowArmy follows the new gap without
        // another ShowData.
        city->chaju = chaju;
        EXPECT_EQ(panel->IsShowArmy(own), ownShown) << chaju;
        EXPECT_EQ(panel->IsShowArmy(other), otherShown) << chaju;
    }
    EXPECT_EQ(panel->data.armyScienceLbl->Text(), "34");
    EXPECT_EQ(panel->data.assistantScienceLbl->Text(), "0");

    city->chaju = 15;
    wire::SpecialMail special{.type = 0, .zhencha = city};
    // ShowData is given what GetSpecialMail reads from the mail, so a changed city must first be
    // encoded back into the report.
    report->special = Encode(special);
    panel->ShowData(report, MailUtils::GetSpecialMail(*report), true);
    EXPECT_EQ(panel->data.armyScienceLbl->Text(), "???");
    city->chaju = -1;
    report->special = Encode(special);
    panel->ShowData(report, MailUtils::GetSpecialMail(*report), true);
    EXPECT_EQ(panel->data.enemyNum->Text(), "(?\?\?)");
    EXPECT_EQ(panel->data.woodItem->NumTxt->Text(), "???");
    // A text with nothing after its lead gets the name there, with a single space. In the second
    // case a name already follows, and the result is the given name alone.
    EXPECT_EQ(ArmyNameAfterLead("Army:  ", "Cao"), "Army: Cao");
    EXPECT_EQ(ArmyNameAfterLead("Army: Lu", "Cao"), "Cao");
}

TEST_F(MailWindows, AWallBattleNamesItsRowsByWhetherTheWallFell) {
    const Ref<wire::MailInfo> report = Sample("The walls of Yuan Benchu");
    const Handle<BattleReportWindow> panel = Pop<BattleReportWindow>(report, true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->data.targetCountTxt->title->Text(), "Wall machinery");
    EXPECT_TRUE(panel->data.contentTxt->node()->ActiveSelf());
    EXPECT_TRUE(panel->data.soldierLast->node()->ActiveSelf());
    EXPECT_EQ(panel->self->name, "Lord of Xinye");

    // Setting hurtP to 0 turns the panel to its other form: the machinery row now names the
    // enemy's troops, and soldierLast and contentTxt are hidden.
    panel->specialMail->fightWALL->hurtP = 0;
    panel->ShowData(report, panel->specialMail, true);
    EXPECT_EQ(panel->data.targetCountTxt->title->Text(), "Enemy troops");
    EXPECT_EQ(panel->data.soldierNum->title->Text(), "Enemy troops");
    EXPECT_FALSE(panel->data.soldierLast->node()->ActiveSelf());
    EXPECT_FALSE(panel->data.contentTxt->node()->ActiveSelf());

    // Seen by another lord, the first side is taken for his.
    panel->specialMail->fightWALL->infos.Reverse();
    // The sides have changed places, yet self is still the lord: his side is found by name and not
    // by position.
    panel->ShowData(report, panel->specialMail, true);
    EXPECT_EQ(panel->self->name, "Lord of Xinye");
    // Now neither side bears the player's name, so the first one is taken, and after the reversal
    // that is Yuan Benchu.
    Manager<PlayerManager>().mPlayerData()->name = "Somebody";
    panel->ShowData(report, panel->specialMail, true);
    EXPECT_EQ(panel->self->name, "Yuan Benchu");
}

// A square that no hero leads, as a monster's beasts, stands under its troops' head and name; one
// of a hero no table knows says so.
TEST_F(MailWindows, ASquareWithoutAHeroShowsItsTroopsAndAnUnknownHeroIsAsked) {
    const Ref<wire::MailInfo> report = Sample("Victory at the ford");
    const Handle<BattleReportWindow> panel = Pop<BattleReportWindow>(report, true);
    ASSERT_TRUE(panel);
    const Ref<SoldierDefine> boars = TabtoyLoaderExtension::ToSoldierDefine.Find(902);
    const Ref<HeroDefine> zhuge = TabtoyLoaderExtension::ToHeroDefine.Find(1005);
    ASSERT_TRUE(boars && zhuge);
    const Handle<BattleMailTeamItem> row =
        panel->node()->GetComponentsInChildren<BattleMailTeamItem>(Search::All).First();
    ASSERT_TRUE(row);
    struct Case {
        int hero;
        int soldier;
        std::string name;
        std::string level;
        std::string head;
    };
    for (const Case& c : List<Case>{
             {0, 902, Localized(boars->nameId), "", boars->headIcon},
             {1005, 101, Localized(zhuge->nameId), Localized(Texts::HeroLevelLine, 7),
              zhuge->headIcon},
             {4242, 101, "???", Localized(Texts::HeroLevelLine, 7), ""},
         }) {
        // The level is 7 in all three cases, so the blank level of the first comes from the absent
        // hero and not from absent data.
        row->ShowData(Any(Share(wire::SquareFightInfo{
            .heroConfigId = c.hero, .heroLv = 7, .sqoConfigId = c.soldier, .allSold = 40})));
        EXPECT_EQ(row->nameTxt->Text(), c.name) << c.hero;
        EXPECT_EQ(row->lvTxt->Text(), c.level) << c.hero;
        EXPECT_EQ(row->headIconImg->sprite(),
                  c.head.empty() ? nullptr : UIUtils::GetIconByString(c.head))
            << c.hero;
    }
}

// A report is dated to the minute with its year in its window, and to the second without it in the
// list of mails, each as its page gives it.
TEST_F(MailWindows, AReportIsDatedToTheMinuteInItsWindowAndToTheSecondInTheList) {
    // The expected texts are in UTC while the labels could follow the machine's zone, so the zone
    // is fixed for as long as this object lives, which is to the end of the test.
    struct Utc {
        Utc() {
            setenv("TZ", "UTC0", 1);
            // The C library takes up a change of TZ when tzset is called, so it follows both the
            // setting and the unsetting.
            tzset();
        }
        ~Utc() {
            unsetenv("TZ");
            tzset();
        }
    } utc;
    const Ref<wire::MailInfo> report = Sample("Victory at the ford");
    ASSERT_TRUE(report);
    // 2024-06-19 12:04:55.
    report->time = 1'718'798'695'000;
    const Handle<BattleReportWindow> panel = Pop<BattleReportWindow>(report, true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->data.timeLbl->Text(), "24-06-19 12:04");
    // The pop-up is closed first so that the list opens on its own.
    UIManager::Instance().FindWindow<PopMailWindow>()->FinishWindow();
    UIUtils::ShowMail(ClientMailType::FIGHT);
    Settle();
    const Handle<MailWindow> window = UIManager::Instance().FindWindow<MailWindow>();
    ASSERT_TRUE(window);
    const List<Handle<MailMainListItem>> rows =
        window->node()->GetComponentsInChildren<MailMainListItem>();
    ASSERT_FALSE(rows.IsEmpty());
    const Handle<MailMainListItem> row = rows[0];
    // The row is filled by hand with the report, so the check does not depend on where the list
    // would have sorted it.
    row->SetData(report, 0, false);
    EXPECT_EQ(row->data.timeLbl->Text(), "06-19 12:04:55");
}

TEST_F(MailWindows, ASharedReportOpensByItselfWithoutItsButtons) {
    const Ref<wire::MailInfo> report = Sample("Victory at the ford");
    // The link carries the packed mail itself after "report|", which is how a report can be opened
    // by a player who never received it.
    HrefHub::GoOut("report|" + MailUtils::EncompressMailInfo(*report));
    Settle();
    const Handle<PopMailWindow> window = UIManager::Instance().FindWindow<PopMailWindow>();
    ASSERT_TRUE(window);
    const Handle<BattleReportWindow> panel =
        window->data.mailViewParent->GetComponentInChildren<BattleReportWindow>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->target->name, "Cao Mengde");
    // A shared report belongs to someone else, so it can be read here but neither shared on nor
    // deleted.
    EXPECT_FALSE(Shown(panel->shareBtn));
    EXPECT_FALSE(Shown(panel->deleteBtn));
    // A payload that cannot be decoded must be survived; reaching the end of the test is the
    // check.
    HrefHub::GoOut("report|not base64!");
    Settle();
}

TEST_F(MailWindows, TheBannerNamesTheEnemyAndTheOutcome) {
    // The banner is put together from bare nodes, so the three fields that SetContent uses must be
    // filled in before the first call.
    const Handle<MainCityMailPopWindow> pop =
        Node::Create("banner")->AddComponent<MainCityMailPopWindow>();
    pop->title = Node::Create("title")->AddComponent<Label>();
    pop->content = Node::Create("content")->AddComponent<Label>();
    pop->select = Node::Create("marks")->AddComponent<UISelectGroup>();
    const auto report = [](List<Ref<wire::FightObjectInfo>> sides) {
        return Share(wire::SpecialMail{
            .type = 2, .fightMailInfo = Share(wire::FightMailInfo{.infos = std::move(sides)})});
    };
    const auto side = [](std::string name, bool win, int x, int y) {
        return Share(wire::FightObjectInfo{.win = win, .name = std::move(name), .x = x, .y = y});
    };
    const auto mail = Share(wire::MailInfo{.title = "Ambush"});
    // The lord lost, so the title says Defeat in red. One negative coordinate is enough to hide
    // both: (12,-1) is shown as question marks.
    pop->SetContent(mail, report({side("Lord of Xinye", false, 1, 1), side("Cao", true, 12, -1)}));
    EXPECT_EQ(pop->title->Text(), "Ambush: " + ColorUtils::withColor("Defeat", ColorUtils::RED));
    EXPECT_EQ(pop->content->Text(), "Against Cao at (?\?\?,?\?\?)");
    // The lord stands second here and is still found by his name, so the outcome is his and the
    // enemy is the first side.
    pop->SetContent(mail, report({side("Cao", false, 12, 7), side("Lord of Xinye", true, 1, 1)}));
    EXPECT_EQ(pop->title->Text(), "Ambush: " + ColorUtils::withColor("Victory", ColorUtils::GREEN));
    EXPECT_EQ(pop->content->Text(), "Against Cao at (12,7)");
    // Neither side is the lord, so the first is taken for his and B is the enemy. With one side
    // alone, below, there is no enemy left to name.
    pop->SetContent(mail, report({side("A", true, 3, 4), side("B", false, 5, 6)}));
    EXPECT_EQ(pop->content->Text(), "Against B at (5,6)");
    pop->SetContent(mail, report({side("A", true, 3, 4)}));
    EXPECT_EQ(pop->content->Text(), "Against ??? at (?\?\?,?\?\?)");
}

// A battle report that comes while the player's finger is on another's replay waits for the tap:
// the replay asked for is the one he pressed. A mail that comes with no finger down is opened at
// once, as the first of its tab.
TEST_F(MailWindows, ANewMailWaitsForTheTapHeldSoThatTheReplayPressedIsPlayed) {
    const auto report = [](std::string title, std::int64_t eid) {
        // Copies the sample so that the mail in the mailbox keeps its own title, time and logs.
        Ref<wire::MailInfo> mail = Share(*Sample("Defeat on the plain"));
        const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mail->special);
        for (const Ref<wire::ArmyFightInfo>& engagement : special->fightMailInfo->armyFightInfo) {
            // The logs are named after the new mail, so a replay asked for from it could be told
            // from the old mail's "report_22".
            engagement->fightLog = title;
        }
        mail->special = Encode(*special);
        // The title is moved away only here, after the loop above has copied it into the logs.
        mail->title = std::move(title);
        mail->eid = eid;
        mail->state = 0;
        // One hour later in milliseconds, which together with the unread state puts the mail at
        // the head of its tab.
        mail->time += 3'600'000;
        return mail;
    };
    UIUtils::ShowMail(ClientMailType::FIGHT);
    Pilot::Wait(1);
    const Handle<MailMainListView> list =
        UIManager::Instance().FindWindow<MailWindow>()->data.loopList;
    Push(wire::SC_MailAdd{.mails = {report("First news", 7001)}});
    EXPECT_EQ(list->currentMail->title, "First news");

    // Goes back to the older mail, then drags the page so that its replay button comes into reach.
    // The wait lets the scrolling come to rest before the button's place on screen is read.
    Pilot::Tap("MailWindow/\"Defeat on the plain\"");
    Pilot::Drag("MailWindow/BattleReportWindow/\"Our side\"", "+0,0.3");
    Pilot::Wait(1);
    const Vector2 replay =
        Canvases::ScreenRect(Pilot::Expect("MailWindow/BattleReportWindow/replay[1]")).Center();
    Pilot::CurrentHands().MouseMove(replay);
    // Presses without letting go, so the next mail arrives in the middle of a tap.
    Pilot::CurrentHands().MouseDown(replay);
    Pilot::Step();
    Push(wire::SC_MailAdd{.mails = {report("Second news", 7002)}});
    Pilot::Step();
    // While the finger is down the panel must stay as it is; a swap here would put another
    // report's button under the finger.
    EXPECT_EQ(list->currentMail->title, "Defeat on the plain");
    // Letting go at the same point completes the tap. Exactly one replay must have been asked for,
    // by the name in the older mail and not "Second news".
    Pilot::CurrentHands().MouseUp(replay);
    Pilot::Step();
    const List<Ref<wire::CS_GetBattleRecord>> asked = Sent<wire::CS_GetBattleRecord>();
    ASSERT_EQ(asked.Count(), 1);
    EXPECT_EQ(asked[0]->recordName, "report_22");
}

}  // namespace
}  // namespace r47
