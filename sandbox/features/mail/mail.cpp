// The mailbox: one mail of every kind on entering, the answers to reading, claiming, saving,
// deleting, writing and blocking, and a letter and a battle report that come a while after.
#include "sandbox/features/mail/mail.h"

#include "net/codec.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"

namespace r47::sandbox {
namespace {

using enum wire::MailType;
using enum wire::SpecialMailType;

constexpr std::int64_t MinuteInMilliseconds = 60'000;
// Seconds after entering at which the new mails come.
constexpr double LetterDelay = 90;
constexpr double ReportDelay = 150;

// The lords that mail reaches, with their heads.
const List<std::pair<std::string, std::string>> Lords = {
    {"Cao Mengde", "Role02"},   {"Sun Zhongmou", "Role03"}, {"Ma Mengqi", "Role03"},
    {"Zhou Gongjin", "Role02"}, {"Lu Fengxian", "Role01"},  {"Yuan Benchu", "Role01"},
};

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

wire::FightObjectInfo Side(const std::string& name, bool win, int attOrdef, int x, int y,
                           std::int64_t power) {
    return {.win = win,
            .attOrdef = attOrdef,
            .head = "Role01",
            .name = name,
            .x = x,
            .y = y,
            .power = power};
}

List<Ref<wire::ArmyFightInfo>> Engagements(const std::string& own, const std::string& other,
                                           int firstRecord) {
    return {
        Share(wire::ArmyFightInfo{.squareInfoOne = {Share(Square(1003, 32, 101, 3000, 2410, 420)),
                                                    Share(Square(1004, 30, 201, 2800, 1960, 380))},
                                  .squareInfoTwo = {Share(Square(1005, 28, 102, 3200, 900, 0))},
                                  .oneName = own + " I",
                                  .twoName = other + " I",
                                  .oneFormationId = 1,
                                  .fightLog = "report_" + std::to_string(firstRecord)}),
        Share(wire::ArmyFightInfo{.squareInfoOne = {Share(Square(1004, 30, 201, 1960, 1700, 120))},
                                  .squareInfoTwo = {Share(Square(1003, 26, 101, 2500, 0, 0)),
                                                    Share(Square(1003, 26, 103, 1500, 300, 0))},
                                  .oneName = own + " II",
                                  .twoName = other + " II",
                                  .fightLog = "report_" + std::to_string(firstRecord + 1)})};
}

wire::FightMailInfo Battle(const std::string& own, const std::string& other, bool won, int x, int y,
                           int firstRecord) {
    return {.scType = 10001,
            .posx = x,
            .posy = y,
            .infos = {Share(Side(own, won, 0, 120, 120, 186420)),
                      Share(Side(other, !won, 1, x, y, 152300))},
            .allSold = 5800,
            .soldNum = won ? 4110 : 1200,
            .hurtSold = won ? 1100 : 3000,
            .dieSold = won ? 590 : 1600,
            .hurtP = won ? 12 : 48,
            .otherAllSold = 5700,
            .otherDieSold = won ? 4100 : 900,
            .fulu = won ? 320 : 0,
            .beiFulu = won ? 0 : 150,
            .armyFightInfo = Engagements(own, other, firstRecord)};
}

wire::MailArmyInfo Army(const std::string& name, int hero, int soldier, int count) {
    return {
        .name = name,
        .sold = {
            Share(wire::GroupInfo{.pos = 1, .heroId = hero, .soldId = soldier, .soldNum = count}),
            Share(wire::GroupInfo{.pos = 2, .heroId = 1004, .soldId = 201, .soldNum = count / 2})}};
}

// A lord whose city was scouted.
struct Scouted {
    const char* name;
    const char* head;
    const char* guild;
    int level;
    int cityLevel;
    int vipLevel;
    int power;
    // Food, wood, iron and stone.
    int stores[4];
    int cityValue;
    int cityValueMax;
    int x;
    int y;
    // The gap that the scouting had, which says how much the report tells.
    int chaju;
};

wire::SpecialMailZhencha Scouting(const Scouted& lord, List<Ref<wire::MailArmyInfo>> armies,
                                  List<Ref<wire::MailKejiInfo>> sciences) {
    return {.tarName = lord.name,
            .power = lord.power,
            .head = lord.head,
            .level = lord.level,
            .cityLevel = lord.cityLevel,
            .vipLevel = lord.vipLevel,
            .gangName = lord.guild,
            .food = lord.stores[0],
            .wood = lord.stores[1],
            .iron = lord.stores[2],
            .stone = lord.stores[3],
            .cityValue = lord.cityValue,
            .cityValueMax = lord.cityValueMax,
            .posx = lord.x,
            .posy = lord.y,
            .chaju = lord.chaju,
            .armys = std::move(armies),
            .kejis = std::move(sciences)};
}

// Mails with ids of their own, one after another, each unread until it is marked otherwise.
struct MailList {
    // What a lord, a guild or the court wrote, with the goods that it carries.
    Ref<wire::MailInfo> AddLetter(wire::MailType type, std::string from, std::string title,
                                  std::string content, std::int64_t time, std::string items = "") {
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
        wire::SpecialMail special{.type = static_cast<int>(kind)};
        special.*part = Share(std::move(record));
        return Add({.title = std::move(title),
                    .time = time,
                    .mailType = type,
                    .special = Encode(special)});
    }

    // A battle seen from the side of its first party.
    Ref<wire::MailInfo> AddBattle(std::string title, std::int64_t time,
                                  wire::FightMailInfo battle) {
        return AddReport(Fight, std::move(title), time, FightMail,
                         &wire::SpecialMail::fightMailInfo, std::move(battle));
    }

    List<Ref<wire::MailInfo>> mails;
    std::int64_t nextId = 5001;

private:
    Ref<wire::MailInfo> Add(wire::MailInfo mail) {
        mail.eid = nextId++;
        return mails.Add(Share(std::move(mail)));
    }
};

}  // namespace

List<Ref<wire::MailInfo>> SampleMails(const std::string& me) {
    MailList box;
    const std::int64_t now = NowMilliseconds();
    const auto ago = [now](int minutes) { return now - minutes * MinuteInMilliseconds; };

    box.AddLetter(System, "Court of Han", "Supplies for the frontier",
                  "The court sends grain and gold to hold the frontier. Claim them below.", ago(40),
                  "13#5000;10#50;2101#2");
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
    horses->save = 1;
    horses->state = 1;
    box.AddLetter(Group, "Guild", "The guild gathers at dawn",
                  "All members gather at the guild castle at dawn.", ago(200));

    box.AddBattle("Victory at the ford", ago(12), Battle(me, "Cao Mengde", true, 132, 118, 11));
    box.AddBattle("Defeat on the plain", ago(180), Battle(me, "Lu Fengxian", false, -1, 140, 21))
        ->state = 1;
    wire::FightMailInfo wall = Battle(me, "Yuan Benchu", true, 126, 131, 31);
    wall.hurtP = 6;
    wall.wallValue = 1;
    wall.otherAllSold = 36;
    const Ref<wire::MailInfo> walls = box.AddReport(Fight, "The walls of Yuan Benchu", ago(400),
                                                    FightWall, &wire::SpecialMail::fightWALL, wall);
    walls->content = "The walls fell and the stores were opened.";
    walls->state = 1;
    const Ref<wire::MailInfo> rally = box.AddReport(
        Fight, "Rally on Luoyang", ago(900), Mass, &wire::SpecialMail::fightMass,
        wire::MassFightMailInfo{.scType = 11002,
                                .posx = 150,
                                .posy = 96,
                                .head = "Role02",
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
                                .armyFightInfo = Engagements(me, "Luoyang Guard", 41)});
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

    box.AddReport(Report, "Scouting Cao Mengde", ago(60), Zhencha, &wire::SpecialMail::zhencha,
                  Scouting({"Cao Mengde",
                            "Role02",
                            "Wei Vanguard",
                            24,
                            17,
                            6,
                            210500,
                            {380000, 270000, 90000, 120000},
                            8200,
                            12000,
                            132,
                            118,
                            16},
                           {Share(Army("Cao Mengde", 1003, 101, 4200)),
                            Share(Army("Xiahou Dun", 1005, 102, 2600))},
                           {Share(wire::MailKejiInfo{.type = 1, .num = 34}),
                            Share(wire::MailKejiInfo{.type = 2, .num = 51})}));
    box.AddReport(Report, "Scouting Lu Fengxian", ago(500), Zhencha, &wire::SpecialMail::zhencha,
                  Scouting({"Lu Fengxian",
                            "Role01",
                            "Luoyang Guard",
                            23,
                            16,
                            3,
                            198000,
                            {150000, 120000, 60000, 30000},
                            6000,
                            9000,
                            138,
                            140,
                            3},
                           {Share(Army("Lu Fengxian", 1004, 201, 5200))}, {}))
        ->state = 1;
    box.AddReport(Report, "Scouting Xuchang", ago(800), Zhenchacity,
                  &wire::SpecialMail::zhenchaCity,
                  wire::SpecialMailZhCCity{.cityID = 2001,
                                           .x = 128,
                                           .y = 128,
                                           .holdname = "Wei Vanguard",
                                           .chaju = 9,
                                           .armys = {Share(Army("Garrison", 1005, 103, 8000))}})
        ->state = 1;
    box.AddReport(Report, "Your city was scouted", ago(110), BeiZhencha,
                  &wire::SpecialMail::bezhencha,
                  wire::SpecialMailBeiZhencha{.tarName = "Cao Mengde",
                                              .gangName = "Wei Vanguard",
                                              .head = "Role02",
                                              .posx = 132,
                                              .posy = 118,
                                              .myName = me,
                                              .myposx = 120,
                                              .myposy = 120});
    box.AddReport(Report, "Gathering at the farmland", ago(1000), Gather, &wire::SpecialMail::caiji,
                  wire::SpecialMailGather{.posx = 117,
                                          .posy = 126,
                                          .resId = 1,
                                          .resType = 13,
                                          .value = 24000,
                                          .armyInfo = Share(Army(me, 1003, 101, 900))})
        ->state = 1;

    return box.mails;
}

namespace {

struct Mailbox : MailList {
    explicit Mailbox(const Account& account)
        : MailList(SampleMailList(Lord(account).profile.name)) {
        for (const auto& [name, head] : Lords.GetRange(0, 3)) {
            contacts.Add(Share(wire::MailPlayerInfo{.playerName = name, .head = head}));
        }
        blocked.Add(Share(wire::MailPlayerInfo{.playerName = "Yuan Benchu", .head = "Role01"}));
    }

    Ref<wire::MailInfo> Find(std::int64_t id) const {
        return mails.Find([&](const Ref<wire::MailInfo>& mail) { return mail->eid == id; });
    }

    List<Ref<wire::MailPlayerInfo>> blocked;
    List<Ref<wire::MailPlayerInfo>> contacts;
    // The letter and the report come once to an account, after its first entry.
    bool newsScheduled = false;

private:
    static MailList SampleMailList(const std::string& me) {
        MailList list;
        list.mails = SampleMails(me);
        list.nextId += list.mails.Count();
        return list;
    }
};

Ref<wire::MailPlayerInfo> LordNamed(const std::string& name) {
    for (const auto& [lord, head] : Lords) {
        if (lord == name) {
            return Share(wire::MailPlayerInfo{.playerName = lord, .head = head});
        }
    }
    return nullptr;
}

void PushChanged(Session& session, const List<Ref<wire::MailInfo>>& mails) {
    session.Push(wire::SC_MailChange{.mails = mails});
}

}  // namespace

R47_SANDBOX_ON_ENTER(61) {
    Mailbox& mailbox = session.State<Mailbox>();
    session.Push(wire::SC_MailList{.mails = mailbox.mails});
    if (std::exchange(mailbox.newsScheduled, true)) {
        return;
    }
    session.After(LetterDelay, Unowned([](Session& later) {
                      Mailbox& box = later.State<Mailbox>();
                      const Ref<wire::MailInfo> letter = box.AddLetter(
                          Message, "Zhou Gongjin", "Fire on the river",
                          "The wind turns east tonight. Be ready.", NowMilliseconds());
                      letter->showMail = 1;
                      later.Push(wire::SC_MailAdd{.mails = {letter}});
                  }));
    session.After(
        ReportDelay, Unowned([](Session& later) {
            Mailbox& box = later.State<Mailbox>();
            const Ref<wire::MailInfo> report = box.AddBattle(
                "Ambush at Changban", NowMilliseconds(),
                Battle(later.State<Lord>().profile.name, "Cao Mengde", false, 124, 109, 51));
            later.Push(wire::SC_MailAdd{.mails = {report}});
        }));
}

Ref<wire::MailInfo> MailBattle(Session& session, std::string title, wire::FightMailInfo battle,
                               std::string items) {
    const Ref<wire::MailInfo> report =
        session.State<Mailbox>().AddBattle(std::move(title), NowMilliseconds(), std::move(battle));
    report->items = std::move(items);
    report->receive = report->items.empty() ? 0 : 1;
    session.Push(wire::SC_MailAdd{.mails = {report}});
    return report;
}

R47_SANDBOX_ANSWER(CS_MailRead) {
    if (const Ref<wire::MailInfo> mail = session.State<Mailbox>().Find(request.mailId)) {
        mail->state = 1;
        PushChanged(session, {mail});
    }
}

R47_SANDBOX_ANSWER(CS_MailReceive) {
    Mailbox& box = session.State<Mailbox>();
    List<Ref<wire::MailInfo>> claimed;
    for (const std::int64_t id : request.mailIds) {
        const Ref<wire::MailInfo> mail = box.Find(id);
        if (mail && mail->receive == 0 && !mail->items.empty() &&
            mail->items.find('-') == std::string::npos) {
            Grant(session, ParseExcelStringTool::GetIntVec2(mail->items, ';', '#'));
            mail->receive = 1;
            mail->state = 1;
            claimed.Add(mail);
        }
    }
    PushChanged(session, claimed);
}

R47_SANDBOX_ANSWER(CS_MailSave) {
    Mailbox& box = session.State<Mailbox>();
    List<Ref<wire::MailInfo>> changed;
    for (const std::int64_t id : request.mailId) {
        if (const Ref<wire::MailInfo> mail = box.Find(id)) {
            mail->save = request.option == 1 ? 1 : 0;
            changed.Add(mail);
        }
    }
    PushChanged(session, changed);
}

// The unclaimed attachments of a deleted mail come with it.
R47_SANDBOX_ANSWER(CS_MailDelete) {
    Mailbox& box = session.State<Mailbox>();
    List<std::int64_t> deleted;
    for (const std::int64_t id : request.mailIds) {
        if (const Ref<wire::MailInfo> mail = box.Find(id)) {
            if (mail->receive == 0 && mail->items.find('-') == std::string::npos) {
                Grant(session, ParseExcelStringTool::GetIntVec2(mail->items, ';', '#'));
            }
            box.mails.Remove(mail);
            deleted.Add(id);
        }
    }
    session.Push(wire::SC_MailDelete{.mailIds = deleted});
}

R47_SANDBOX_ANSWER(CS_MailSend) {
    Mailbox& box = session.State<Mailbox>();
    const std::string& me = session.State<Lord>().profile.name;
    List<std::string> missed;
    for (const std::string& name : request.playerNames) {
        const Ref<wire::MailPlayerInfo> lord = LordNamed(name);
        if (!lord || name == me) {
            missed.Add(name);
            continue;
        }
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
    if (!player) {
        player = Share(wire::MailPlayerInfo{.playerName = request.playerName});
    }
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
        if (box.blocked.RemoveAll(
                [&](const auto& blocked) { return blocked->playerName == name; }) > 0) {
            freed.Add(name);
        }
    }
    session.Push(wire::SC_MailNoPrevent{.playerNames = freed});
}

}  // namespace r47::sandbox
