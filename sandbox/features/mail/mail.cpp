// The mailbox: one mail of every kind on entering, the answers to reading, claiming, saving,
// deleting, writing and blocking, and a letter and a battle report that come a while after.
#include "sandbox/features/mail/mail.h"

#include "net/codec.h"
#include "net/wire/common.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/player/player.h"

namespace r47::sandbox {
namespace {

using enum wire::MailType;
using enum wire::SpecialMailType;

constexpr std::int64_t MinuteInMilliseconds = 60'000;
// Seconds after entering at which the new mails come.
constexpr double LetterDelay = 90;
constexpr double ReportDelay = 150;
constexpr int MailboxSize = 100;

// The lords whom the mail names, in its letters and its reports: each as every answer tells him.
constexpr const char* Correspondents[] = {"Cao Mengde",   "Sun Zhongmou", "Ma Mengqi",
                                          "Zhou Gongjin", "Lü Fengxian",  "Yuan Benchu"};

// The lord of that name, as the reports show him; another name is a garrison's, of no guild,
// whose power the report gives.
NamedLord GeneralOf(const std::string& name) {
    const NamedLord* lord = NamedLordCalled(name);
    return lord ? *lord : NamedLord{.name = name, .head = "Role06", .generals = {1011, 1012}};
}

// Splits the losses into hurt and dead so that left, hurt and dead always add up to all. From 3000
// with 2410 left, 590 are lost: 295 hurt and 295 dead. Of an odd loss of 7, 3 are hurt and 4 dead.
// A square without experience loses 3 loyalty instead of gaining 2.
wire::SquareFightInfo Square(int hero, int level, int soldier, int all, int left, int addExp) {
    return {.heroConfigId = hero,
            .addLoyalty = addExp > 0 ? 2 : -3,
            .addExp = addExp,
            .heroLv = level,
            .sqoConfigId = soldier,
            .allSold = all,
            .soldNum = left,
            .hurtSold = (all - left) / 2,
            .dieSold = all - left - (all - left) / 2};
}

// In the reports built here attOrdef is 0 for the lord's side, which comes first, and 1 for the
// foe's.
wire::FightObjectInfo Side(const std::string& name, const std::string& head, bool win, int attOrdef,
                           int x, int y, std::int64_t power) {
    return {.win = win,
            .attOrdef = attOrdef,
            .head = head,
            .name = name,
            .x = x,
            .y = y,
            .power = power};
}

// The lord whom the reports are of, and the generals who lead his armies, by hero id and level.
struct Leaders {
    // Both members are references, so the profile and the list must outlive this object. It is
    // meant to be built for a call and not kept.
    const wire::PlayerData& lord;
    const List<IntPair>& generals;

    IntPair General(int index) const {
        // The index wraps round, so a lord with one general has him lead every square: 1 % 1 is 0.
        // With none, hero and level are both 0.
        return generals.Count() ? generals[index % generals.Count()] : IntPair{};
    }
};

// Two engagements of the lord's armies against the foe's, the first won and the second as the
// battle went; each names its record, whose replay shows the same armies, of a foe's own figures.
List<Ref<wire::ArmyFightInfo>> Engagements(const Leaders& own, const std::string& other, bool won,
                                           int firstRecord) {
    // Uses two record names, report_N and report_N+1, so callers must keep their numbers at least
    // two apart. They pass 11, 21, 31, 41 and 51.
    const std::string& me = own.lord.name;
    const List<int> foes = GeneralOf(other).generals;
    const IntPair first = own.General(0);
    const IntPair second = own.General(1);
    // The record's number varies the foe from one report to the next: 11 gives 110 more troops as
    // the step, and generals of level 20 + 2 = 22.
    const int more = firstRecord * 10;
    const int lv = 20 + firstRecord % 9;  // The foe's generals' level.
    // The lord's armies enter the second engagement with what the first left them, 2410 and 1960,
    // so these figures must change in both places together.
    return {
        Share(wire::ArmyFightInfo{
            .squareInfoOne = {Share(Square(first.x, first.y, 101, 3000, 2410, 420)),
                              Share(Square(second.x, second.y, 201, 2800, 1960, 380))},
            .squareInfoTwo = {Share(Square(foes[0], lv, 102, 3000 + 2 * more, 700 + more, 0))},
            .oneName = me + " I",
            .twoName = other + " I",
            .oneFormationId = 1,
            .fightLog = "report_" + std::to_string(firstRecord)}),
        Share(wire::ArmyFightInfo{
            .squareInfoOne = {Share(Square(first.x, first.y, 101, 2410, won ? 2100 : 500, 160)),
                              Share(Square(second.x, second.y, 201, 1960, won ? 1700 : 300, 120))},
            .squareInfoTwo = {Share(Square(foes[1], lv - 2, 101, 2500 + more, won ? 0 : 1900, 0)),
                              Share(Square(foes[0], lv, 103, 1500 + more, won ? 300 : 1200, 0))},
            .oneName = me + " II",
            .twoName = other + " II",
            .fightLog = "report_" + std::to_string(firstRecord + 1)})};
}

wire::FightMailInfo Battle(const Leaders& own, const std::string& other, bool won, int x, int y,
                           int firstRecord) {
    const wire::PlayerData& lord = own.lord;
    // A lord of the realm is as strong as he is; a garrison a little weaker than the lord, or a
    // little stronger when he won.
    const NamedLord foe = GeneralOf(other);
    // A foe without power of his own gets four fifths of the lord's when the lord won and six
    // fifths when he lost: 800 or 1200 against 1000. The product is made in 64 bits because six
    // times an int could overflow.
    const std::int64_t power =
        foe.power > 0 ? foe.power : std::int64_t{lord.power} * (won ? 4 : 6) / 5;
    // The lord's totals must add up to allSold: 4110 + 1100 + 590 when he won and 1200 + 3000 +
    // 1600 when he lost are both 5800. That is also the 3000 and 2800 with which his squares begin
    // the first engagement.
    return {.scType = 10001,
            .posx = x,
            .posy = y,
            .infos = {Share(Side(lord.name, lord.avatar, won, 0, lord.x, lord.y, lord.power)),
                      Share(Side(other, foe.head, !won, 1, x, y, power))},
            .allSold = 5800,
            .soldNum = won ? 4110 : 1200,
            .hurtSold = won ? 1100 : 3000,
            .dieSold = won ? 590 : 1600,
            .hurtP = won ? 12 : 48,
            .otherAllSold = 5700,
            .otherDieSold = won ? 4100 : 900,
            .fulu = won ? 320 : 0,
            .beiFulu = won ? 0 : 150,
            .armyFightInfo = Engagements(own, other, won, firstRecord)};
}

// The count is that of the first group only. The second has half as many, always of soldier 201,
// so 4200 makes an army of 6300.
wire::MailArmyInfo Army(const std::string& name, int hero, int second, int soldier, int count) {
    return {.name = name,
            .sold = {Share(wire::GroupInfo{
                         .pos = 1, .heroId = hero, .soldId = soldier, .soldNum = count}),
                     Share(wire::GroupInfo{
                         .pos = 2, .heroId = second, .soldId = 201, .soldNum = count / 2})}};
}

// A scouting report of a lord's city, as he stands: his stores of food, wood, iron and stone, the
// walls' strength of their most, the scouts' lead over his watch, his armies and his sciences.
wire::SpecialMailZhencha Scouting(const NamedLord& lord, const std::array<int, 4>& stores,
                                  int walls, int wallsMax, int lead,
                                  List<Ref<wire::MailArmyInfo>> armies,
                                  List<Ref<wire::MailKejiInfo>> sciences) {
    return {.tarId = lord.id,
            .tarName = lord.name,
            .power = static_cast<int>(lord.power),
            .head = lord.head,
            .level = lord.level,
            .cityLevel = lord.cityLevel,
            .vipLevel = lord.vip,
            .gangName = lord.guild,
            .food = stores[0],
            .wood = stores[1],
            .iron = stores[2],
            .stone = stores[3],
            .cityValue = walls,
            .cityValueMax = wallsMax,
            .posx = lord.city.x,
            .posy = lord.city.y,
            .chaju = lead,
            .armys = std::move(armies),
            .kejis = std::move(sciences)};
}

// Mails with ids of their own, one after another, each unread until it is marked otherwise.
struct MailList {
    // What a lord, a guild or the court wrote, with the goods that it carries.
    Ref<wire::MailInfo> AddLetter(wire::MailType type, std::string from, std::string title,
                                  std::string content, std::int64_t time, std::string items = "") {
        // Gives back the mail that is in the list, so a caller can still set its state, save or
        // showMail.
        return Add({.from = std::move(from),
                    .title = std::move(title),
                    .content = std::move(content),
                    .items = std::move(items),
                    .time = time,
                    .mailType = type});
    }

    // A report of the server's, whose record of that kind rides in the mail's special part.
    template <class T>
    Ref<wire::MailInfo> AddReport(wire::MailType type, std::string title, std::int64_t time,
                                  wire::SpecialMailType kind, Ref<T> wire::SpecialMail::* part,
                                  T record) {
        // The kind and the member must belong together, since the kind is all that the mail says
        // about which part is filled. The record is encoded here, so later changes to the caller's
        // copy do not reach the mail; SampleMailList therefore alters its wall report before
        // passing it on.
        wire::SpecialMail special{.type = static_cast<int>(kind)};
        special.*part = Share(std::move(record));
        return Add({.title = std::move(title),
                    .time = time,
                    .mailType = type,
                    .special = Encode(special)});
    }

    // A battle seen from the side of its first party, the lord.
    Ref<wire::MailInfo> AddBattle(std::string title, std::int64_t time,
                                  wire::FightMailInfo battle) {
        return AddReport(Fight, std::move(title), time, FightMail,
                         &wire::SpecialMail::fightMailInfo, std::move(battle));
    }

    // Oldest addition first, which PushAdded relies on when it looks for a mail to drop.
    List<Ref<wire::MailInfo>> mails;
    // Only ever goes up, so the id of a deleted mail does not come back for another one.
    std::int64_t nextId = 5001;

private:
    // Letters and reports both end here, where the mail gets its id just before it is shared.
    Ref<wire::MailInfo> Add(wire::MailInfo mail) {
        mail.eid = nextId++;
        return mails.Add(Share(std::move(mail)));
    }
};

// What every new lord finds in his mailbox: the court's welcome, and nothing of battles that he has
// not fought.
MailList NewMailList() {
    MailList box;
    box.AddLetter(System, "Court of Han", "Welcome, lord",
                  "Read the lord's handbook at http://r47.example/handbook before you march.",
                  NowMilliseconds());
    return box;
}

// Builds one mail of each sort that the client shows, some read, some saved, some with goods.
// Lines that need more than the Add methods take set it on the mail that they return.
MailList SampleMailList(const wire::PlayerData& lord, const List<IntPair>& generals) {
    const Leaders own{lord, generals};
    const std::string& me = lord.name;
    MailList box;
    const std::int64_t now = NowMilliseconds();
    // All times count back from one reading of the clock, so the distances between mails are
    // exact: ago(40) is 2,400,000 ms before now.
    const auto ago = [now](int minutes) { return now - minutes * MinuteInMilliseconds; };

    // Attachments are pairs of id and amount, split by ';' and then '#': here 5000 of item 13, 50
    // of item 10 and 2 of item 2101.
    box.AddLetter(System, "Court of Han", "Supplies for the frontier",
                  "The court sends grain and gold to hold the frontier. Claim them below.", ago(40),
                  "13#5000;10#50;2101#2");
    // A minus sign anywhere in the items puts the whole mail on hold. CS_MailReceive and Delete
    // both look for it and then give nothing, not even the 2000 of item 13.
    box.AddLetter(System, "Court of Han", "Season rewards, on hold",
                  "These rewards are held until the season is settled.", ago(300),
                  "10#-100;13#2000")
        ->state = 1;
    box.AddLetter(System, "Court of Han", "Welcome, lord",
                  "Read the lord's handbook at http://r47.example/handbook before you march.",
                  ago(3000))
        ->state = 1;
    box.AddLetter(Message, "Sun Zhongmou", "An alliance on the river",
                  "Lord, the river is wide and Cao's fleet is large. Shall we stand together?",
                  ago(25))
        ->showMail = 1;
    const Ref<wire::MailInfo> horses = box.AddLetter(
        Message, "Ma Mengqi", "Horses from Xiliang",
        "Two hundred horses are on the road to you, with my thanks.", ago(700), "14#3000");
    // A saved mail is the last to go when PushAdded has to make room.
    horses->save = 1;
    horses->state = 1;
    box.AddLetter(Group, "Guild", "The guild gathers at dawn",
                  "All members gather at the guild castle at dawn.", ago(200));

    // Reports against a lord of the realm are placed at his city, so the position is taken from
    // him and not written out.
    const IntPair caoCity = GeneralOf("Cao Mengde").city;
    box.AddBattle("Victory at the ford", ago(12),
                  Battle(own, "Cao Mengde", true, caoCity.x, caoCity.y, 11));
    box.AddBattle("Defeat on the plain", ago(180), Battle(own, "Lü Fengxian", false, -1, 140, 21))
        ->state = 1;
    const IntPair yuanCity = GeneralOf("Yuan Benchu").city;
    // A battle at the walls is an ordinary battle with a few figures changed. It goes through
    // AddReport because AddBattle would file it as FightMail.
    wire::FightMailInfo wall = Battle(own, "Yuan Benchu", true, yuanCity.x, yuanCity.y, 31);
    wall.hurtP = 6;
    wall.wallValue = 1;
    wall.otherAllSold = 36;
    const Ref<wire::MailInfo> walls = box.AddReport(Fight, "The walls of Yuan Benchu", ago(400),
                                                    FightWall, &wire::SpecialMail::fightWALL, wall);
    walls->content = "The walls fell and the stores were opened.";
    walls->state = 1;
    // The losses add up as in Battle: 17800 + 2400 + 800 is 21000. This record has no parties, so
    // KeepReplaysOf supplies them and must use the same name, Luoyang Guard, for the foe.
    const Ref<wire::MailInfo> rally = box.AddReport(
        Fight, "Rally on Luoyang", ago(900), Mass, &wire::SpecialMail::fightMass,
        wire::MassFightMailInfo{.scType = 11002,
                                .posx = 150,
                                .posy = 96,
                                .head = GeneralOf("Sun Zhongmou").head,
                                .name = "Rally of Sun Zhongmou",
                                .myArmyNum = 4,
                                .otherArmyNum = 3,
                                .allSold = 21000,
                                .soldNum = 17800,
                                .hurtSold = 2400,
                                .dieSold = 800,
                                .hurtP = 11,
                                .otherAllSold = 19000,
                                .otherDieSold = 9600,
                                .win = true,
                                .armyFightInfo = Engagements(own, "Luoyang Guard", true, 41)});
    // Set afterwards because AddReport takes no attachments.
    rally->items = "10#120;13#8000";
    rally->state = 1;
    box.AddReport(Fight, "Convoy robbed", ago(1300), Escort, &wire::SpecialMail::escort,
                  wire::EscortMailInfo{
                      .posX = 141,
                      .posY = 103,
                      .loseReward = {Share(wire::EscortRewardInfo{.id = 13, .num = 4000}),
                                     Share(wire::EscortRewardInfo{.id = 16, .num = 1200})},
                      .spriteId = 2001})
        ->state = 1;

    const NamedLord cao = GeneralOf("Cao Mengde");
    // The same two generals lead both armies in opposite order, so the second army shows the other
    // one first.
    box.AddReport(Report, "Scouting " + cao.name, ago(60), Zhencha, &wire::SpecialMail::zhencha,
                  Scouting(cao, {380000, 270000, 90000, 120000}, 8200, 12000, 16,
                           {Share(Army(cao.name, cao.generals[0], cao.generals[1], 101, 4200)),
                            Share(Army("Xiahou Dun", cao.generals[1], cao.generals[0], 102, 2600))},
                           {Share(wire::MailKejiInfo{.type = 1, .num = 34}),
                            Share(wire::MailKejiInfo{.type = 2, .num = 51})}));
    const NamedLord lu = GeneralOf("Lü Fengxian");
    box.AddReport(Report, "Scouting " + lu.name, ago(500), Zhencha, &wire::SpecialMail::zhencha,
                  Scouting(lu, {150000, 120000, 60000, 30000}, 6000, 9000, 3,
                           {Share(Army(lu.name, lu.generals[0], lu.generals[1], 201, 5200))}, {}))
        ->state = 1;
    box.AddReport(
           Report, "Scouting Xuchang", ago(800), Zhenchacity, &wire::SpecialMail::zhenchaCity,
           wire::SpecialMailZhCCity{.cityID = 2001,
                                    .x = 128,
                                    .y = 128,
                                    .holdname = "Wei Vanguard",
                                    .chaju = 9,
                                    .armys = {Share(Army("Garrison", 1011, 1012, 103, 8000))}})
        ->state = 1;
    // The other way round from the scouting reports above: the named lord is the scout, and the
    // reader's own city is the target.
    box.AddReport(Report, "Your city was scouted", ago(110), BeiZhencha,
                  &wire::SpecialMail::bezhencha,
                  wire::SpecialMailBeiZhencha{.tarName = cao.name,
                                              .gangName = cao.guild,
                                              .head = cao.head,
                                              .posx = cao.city.x,
                                              .posy = cao.city.y,
                                              .myName = me,
                                              .myposx = lord.x,
                                              .myposy = lord.y});
    // With one general General(1) wraps round to him, so he stands in both groups.
    box.AddReport(Report, "Gathering at the farmland", ago(1000), Gather, &wire::SpecialMail::caiji,
                  wire::SpecialMailGather{
                      .posx = 117,
                      .posy = 126,
                      .resId = 1,
                      .resType = 13,
                      .value = 24000,
                      .armyInfo = Share(Army(me, own.General(0).x, own.General(1).x, 101, 900))})
        ->state = 1;

    return box;
}

// The generals who lead the lord's armies in his reports: the first two that he owns.
List<IntPair> FirstGenerals(const Heroes& heroes) {
    // The min keeps the range within the list for a lord with fewer than two heroes. An empty
    // result is allowed, since Leaders then gives zeros.
    List<IntPair> generals;
    for (const Ref<wire::HeroInfoOne>& hero :
         heroes.owned.GetRange(0, std::min(2, heroes.owned.Count()))) {
        generals.Add({hero->heroId, hero->level});
    }
    return generals;
}

}  // namespace

// Hands out the mails without the counter for ids, so the result is for showing and not for adding
// to.
List<Ref<wire::MailInfo>> SampleMails(const wire::PlayerData& lord, const List<IntPair>& generals) {
    return SampleMailList(lord, generals).mails;
}

namespace {

// The replays of the battles that a report tells of, as it tells them; a rally is the lord's
// against the place's holder, as strong beside him as its troops beside the rally's.
void KeepReplaysOf(Session& session, const wire::MailInfo& mail) {
    // Letters have no special part and end at the check below, so this can be called for every
    // mail in the box.
    const Ref<wire::SpecialMail> special =
        mail.special.empty() ? nullptr : Decode<wire::SpecialMail>(mail.special);
    if (!special) {
        return;
    }
    // A report fills one part according to its kind, so at least one of these two is null.
    for (const Ref<wire::FightMailInfo>& fight : {special->fightMailInfo, special->fightWALL}) {
        // A replay needs both sides, the lord's first and the foe's second, as Battle lists them.
        if (fight && fight->infos.Count() == 2) {
            KeepReplays(session, fight->infos, fight->armyFightInfo);
        }
    }
    // The rally's record names no parties, so both are made here, with the lord as he is now and
    // not as he was when the report was written.
    if (const Ref<wire::MassFightMailInfo>& rally = special->fightMass) {
        const wire::PlayerData& lord = session.State<Lord>().profile;
        // The foe's power is the lord's scaled by their troops, 19000 to 21000 in the sample
        // rally. Multiplying comes first because 19000 / 21000 alone is 0 in whole numbers, and
        // the max guards against a rally with no troops.
        KeepReplays(session,
                    {Share(Side(lord.name, lord.avatar, true, 0, lord.x, lord.y, lord.power)),
                     Share(Side("Luoyang Guard", GeneralOf("Luoyang Guard").head, false, 1,
                                rally->posx, rally->posy,
                                std::int64_t{lord.power} * rally->otherAllSold /
                                    std::max(rally->allSold, 1)))},
                    rally->armyFightInfo);
    }
}

// A lord whom the mail names, as its contacts show him; null for another.
Ref<wire::MailPlayerInfo> LordNamed(const std::string& name) {
    // Only the lords in Correspondents count, even if NamedLordCalled knows others. The name must
    // equal the one that the lord bears, not just lead to him.
    for (const char* known : Correspondents) {
        if (const NamedLord* lord = NamedLordCalled(known); lord && lord->name == name) {
            return Share(wire::MailPlayerInfo{.playerName = lord->name, .head = lord->head});
        }
    }
    return nullptr;
}

// A sample lord's mailbox tells of his past; a new lord's holds only the welcome.
struct Mailbox : MailList {
    // Only the account is at hand here, so a profile and heroes are built from it for the length
    // of this call. The mails copy what they need, so nothing refers to them afterwards.
    explicit Mailbox(const Account& account)
        : MailList(account.IsDemo() || account.IsWanderer()
                       ? SampleMailList(Lord(account).profile, FirstGenerals(Heroes(account)))
                       : NewMailList()),
          sample(account.IsDemo() || account.IsWanderer()) {
        // The first three become contacts: Cao Mengde, Sun Zhongmou and Ma Mengqi. Neither list
        // may hold a null, because the handlers below read playerName from each entry.
        for (const char* name : std::span(Correspondents).first(3)) {
            contacts.Add(LordNamed(name));
        }
        blocked.Add(LordNamed("Yuan Benchu"));
    }

    // Gives null for an id that is not in the box; callers test for that and skip it.
    Ref<wire::MailInfo> Find(std::int64_t id) const {
        return mails.Find([&](const Ref<wire::MailInfo>& mail) { return mail->eid == id; });
    }

    List<Ref<wire::MailPlayerInfo>> blocked;
    // Newest first: CS_MailSend puts a new contact at the front.
    List<Ref<wire::MailPlayerInfo>> contacts;
    // The letter and the report come once to a sample lord, after his first entry.
    bool sample = false;
    // Belongs to the mailbox and not to one entry, so entering again does not schedule the news
    // twice.
    bool newsScheduled = false;

    // The mails of those ids that it holds go, with their unclaimed attachments.
    void Delete(Session& session, const List<std::int64_t>& ids) {
        // Collects just the ids that were found. An unknown id, or the second mention of one, is
        // left out of the answer.
        List<std::int64_t> deleted;
        for (const std::int64_t id : ids) {
            if (const Ref<wire::MailInfo> mail = Find(id)) {
                // The same rule as for claiming: goods already received, or on hold behind a minus
                // sign, are not given.
                if (mail->receive == 0 && mail->items.find('-') == std::string::npos) {
                    Grant(session, ParseExcelStringTool::GetIntVec2(mail->items, ';', '#'));
                }
                mails.Remove(mail);
                deleted.Add(id);
            }
        }
        session.Push(wire::SC_MailDelete{.mailIds = deleted});
    }
};

// A new mail, for which a box of MailboxSize, some 35 KB of reports, makes room as its lord would:
// by deleting the first of its older mails that is not saved, or else the first of them.
void PushAdded(Session& session, const Ref<wire::MailInfo>& mail) {
    // The new mail is already in the box, so 101 mails lead to one deletion and exactly 100 stay.
    // Delete pushes its message before the new mail is announced, and also hands over the
    // attachments of what it drops.
    for (Mailbox& box = session.State<Mailbox>(); box.mails.Count() > MailboxSize;) {
        // The search always finds something as long as the new mail is not saved, for at the
        // latest it finds that one. Then every older mail is saved, and the first of them goes
        // instead.
        const auto unsaved = box.mails.Find([](const auto& old) { return old->save == 0; });
        box.Delete(session, {(unsaved != mail ? unsaved : box.mails.First())->eid});
    }
    session.Push(wire::SC_MailAdd{.mails = {mail}});
}

}  // namespace

R47_SANDBOX_ON_ENTER(61) {
    Mailbox& mailbox = session.State<Mailbox>();
    // The replays are stored before the list goes out, so they are there by the time a report can
    // be opened.
    for (const Ref<wire::MailInfo>& mail : mailbox.mails) {
        KeepReplaysOf(session, *mail);
    }
    session.Push(wire::SC_MailList{.mails = mailbox.mails});
    // The exchange sets the flag and gives its old value: false on the first entry, which goes on,
    // and true on later ones, which stop here. For a box that is not a sample the flag stays
    // untouched.
    if (!mailbox.sample || std::exchange(mailbox.newsScheduled, true)) {
        return;
    }
    // The function captures nothing and takes the session when it runs, so the letter goes into
    // the mailbox as it is then.
    session.After(LetterDelay, Unowned([](Session& later) {
                      Mailbox& box = later.State<Mailbox>();
                      const Ref<wire::MailInfo> letter = box.AddLetter(
                          Message, "Zhou Gongjin", "Fire on the river",
                          "The wind turns east tonight. Be ready.", NowMilliseconds());
                      // Set before PushAdded, so the client receives the finished letter.
                      letter->showMail = 1;
                      PushAdded(later, letter);
                  }));
    session.After(ReportDelay, Unowned([](Session& later) {
                      // Read when the report comes, so heroes gained or levelled since entering
                      // are shown. The list must stay a named variable because Leaders only refers
                      // to it.
                      const List<IntPair> generals = FirstGenerals(later.State<Heroes>());
                      // At his city, as every report against him is.
                      const IntPair city = GeneralOf("Cao Mengde").city;
                      const Ref<wire::MailInfo> report = later.State<Mailbox>().AddBattle(
                          "Ambush at Changban", NowMilliseconds(),
                          Battle({later.State<Lord>().profile, generals}, "Cao Mengde", false,
                                 city.x, city.y, 51));
                      // The pass over the mailbox on entering came too early for this report, so
                      // its replays are stored here, before it is pushed.
                      KeepReplaysOf(later, *report);
                      PushAdded(later, report);
                  }));
}

// Files a battle just fought. A party with a rally gets a report of kind Mass built by
// RallyReport; any other gets an ordinary battle report.
Ref<wire::MailInfo> MailBattle(Session& session, std::string title, wire::FightMailInfo battle,
                               std::string items, const Party& party) {
    Mailbox& mailbox = session.State<Mailbox>();
    const Ref<wire::MailInfo> report =
        party.rally ? mailbox.AddReport(Fight, std::move(title), NowMilliseconds(), Mass,
                                        &wire::SpecialMail::fightMass,
                                        RallyReport(party, std::move(battle)))
                    : mailbox.AddBattle(std::move(title), NowMilliseconds(), std::move(battle));
    report->items = std::move(items);
    // Goods listed here count as received already, so neither CS_MailReceive nor Delete gives them
    // again. The mail only shows them.
    report->receive = report->items.empty() ? 0 : 1;
    // Comes after the items are set, since this is what sends the mail to the client.
    PushAdded(session, report);
    return report;
}

R47_SANDBOX_ANSWER(CS_MailRead) {
    // An id that is not in the box gets no answer. Reading a mail again changes nothing but sends
    // it once more.
    if (const Ref<wire::MailInfo> mail = session.State<Mailbox>().Find(request.mailId)) {
        mail->state = 1;
        session.Push(wire::SC_MailChange{.mails = {mail}});
    }
}

R47_SANDBOX_ANSWER(CS_MailReceive) {
    Mailbox& box = session.State<Mailbox>();
    List<Ref<wire::MailInfo>> claimed;
    for (const std::int64_t id : request.mailIds) {
        const Ref<wire::MailInfo> mail = box.Find(id);
        // The receive flag is set within the loop, so an id that is listed twice is paid once.
        // Mails on hold or without goods are passed over.
        if (mail && mail->receive == 0 && !mail->items.empty() &&
            mail->items.find('-') == std::string::npos) {
            Grant(session, ParseExcelStringTool::GetIntVec2(mail->items, ';', '#'));
            mail->receive = 1;
            // Claiming also marks the mail as read.
            mail->state = 1;
            claimed.Add(mail);
        }
    }
    // Sent even when nothing was claimed, with an empty list.
    session.Push(wire::SC_MailChange{.mails = claimed});
}

R47_SANDBOX_ANSWER(CS_MailSave) {
    Mailbox& box = session.State<Mailbox>();
    List<Ref<wire::MailInfo>> changed;
    for (const std::int64_t id : request.mailId) {
        if (const Ref<wire::MailInfo> mail = box.Find(id)) {
            // Option 1 saves and any other value takes the mark off again.
            mail->save = request.option == 1 ? 1 : 0;
            changed.Add(mail);
        }
    }
    session.Push(wire::SC_MailChange{.mails = changed});
}

R47_SANDBOX_ANSWER(CS_MailDelete) { session.State<Mailbox>().Delete(session, request.mailIds); }

// Delivers no letter: it answers with the names that could not be reached and remembers the others
// as contacts. An empty list in the answer means that all names were found.
R47_SANDBOX_ANSWER(CS_MailSend) {
    Mailbox& box = session.State<Mailbox>();
    const std::string& me = session.State<Lord>().profile.name;
    List<std::string> missed;
    for (const std::string& name : request.playerNames) {
        const Ref<wire::MailPlayerInfo> lord = LordNamed(name);
        // The lord's own name counts as missed, even if it is a known one.
        if (!lord || name == me) {
            missed.Add(name);
            continue;
        }
        // A lord already among the contacts keeps his place and is not added twice.
        if (!box.contacts.Exists(
                [&](const auto& contact) { return contact->playerName == name; })) {
            box.contacts.Insert(0, lord);
        }
    }
    session.Push(wire::SC_MailSend{.playerNames = missed});
}

R47_SANDBOX_ANSWER(CS_GetLinkmanList) {
    session.Push(wire::SC_GetLinkmanList{.players = session.State<Mailbox>().contacts});
}

R47_SANDBOX_ANSWER(CS_GetPreventList) {
    session.Push(wire::SC_GetPreventList{.players = session.State<Mailbox>().blocked});
}

R47_SANDBOX_ANSWER(CS_MailPrevent) {
    Mailbox& box = session.State<Mailbox>();
    Ref<wire::MailPlayerInfo> player = LordNamed(request.playerName);
    // A name outside the known lords can be blocked as well; the entry then has the name and no
    // head.
    if (!player) {
        player = Share(wire::MailPlayerInfo{.playerName = request.playerName});
    }
    // Blocking the same name again leaves the list as it is, but the request is still answered
    // with the player.
    if (!box.blocked.Exists(
            [&](const auto& blocked) { return blocked->playerName == request.playerName; })) {
        box.blocked.Add(player);
    }
    session.Push(wire::SC_MailPrevent{.playerInfo = player});
}

R47_SANDBOX_ANSWER(CS_MailNoPrevent) {
    Mailbox& box = session.State<Mailbox>();
    List<std::string> freed;
    for (const std::string& name : request.playerNames) {
        // RemoveAll tells how many entries went, so the answer names only those who really were
        // blocked.
        if (box.blocked.RemoveAll(
                [&](const auto& blocked) { return blocked->playerName == name; }) > 0) {
            freed.Add(name);
        }
    }
    session.Push(wire::SC_MailNoPrevent{.playerNames = freed});
}

}  // namespace r47::sandbox
