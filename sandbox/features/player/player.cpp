/*
 * Builds a lord's state from his account and answers the client's requests that read or change it:
 * talents, titles, name, sign, avatar, gift codes and VIP boxes. Two session states hold it: Lord
 * has the profile, amounts and VIP standing, and LordExtras the talent pages, titles, bonuses and
 * buffs. Entering the game sends Lord first, then the extras but for the titles, and the opening
 * time last. Changing a state sends nothing by itself, so a handler that changes what the client
 * shows must also push it.
 */
#include "sandbox/features/player/player.h"

#include "config/tables/common.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader_extension.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/world/world.h"

namespace r47::sandbox {
namespace {

using enum wire::ItemResType;

constexpr std::int64_t DayInMilliseconds = 86'400'000;
constexpr int ServerAgeInDays = 45;
constexpr int DemoAgeInDays = 38;

// Besides these there are only the currencies and the counters of ResourceInfo.
constexpr wire::ItemResType StoredResources[] = {Food,   Wood,    Stone,      Iron,
                                                 Copper, HeroExp, FriendPoint};

// Item 21 is the guild's fund, which the guild keeps, not the lord.
bool IsExperience(int itemId) { return itemId == IdOf(PlayerExp); }

wire::PlayerData DemoProfile() {
    return {.id = 10001,
            .name = "Lord of Xinye",
            .playerLevel = 22,
            .experience = 5200,
            .avatar = "Role01",
            .createTime = NowMilliseconds() - DemoAgeInDays * DayInMilliseconds,
            .sign = "The empire, long divided, must unite.",
            .power = 186420,
            .action = 96,
            .energy = 80,
            .x = 120,
            .y = 120,
            .vipLv = 4,
            .freeAvatar = 1,
            .guanzhi = 32,
            .killNum = 48210,
            .gatherNum = 2364000,
            .scienceNum = 37,
            .achievement = 52,
            // Past the first tiger draw, so that the tavern recruits.
            .tiggerVisitState = 2,
            .trueGuanzhi = 8};
}

// Hashing gives a user id the same player id throughout a run. The remainder and the offset keep
// it between 20000 and 90019999, clear of the demo lord's 10001.
wire::PlayerData BeginnerProfile(const std::string& userId) {
    return {.id = 20000 + static_cast<std::int64_t>(std::hash<std::string>()(userId) % 90'000'000),
            .name = userId,
            .playerLevel = 1,
            .avatar = "Role01",
            .createTime = NowMilliseconds(),
            .power = 1200,
            .action = 100,
            .energy = 100,
            .x = 120,
            .y = 120,
            .freeAvatar = 1};
}

// A lord of rank without a guild, whose city has stayed small.
wire::PlayerData WandererProfile(const std::string& userId) {
    // Id, creation time, action and energy stay those of a beginner; the id still comes from the
    // user id, not from the name set below.
    wire::PlayerData profile = BeginnerProfile(userId);
    profile.name = "Lord of Pingyuan";
    profile.playerLevel = 12;
    profile.experience = 800;
    profile.avatar = "Role03";
    profile.power = 64000;
    return profile;
}

Dict<int, int> ByItemId(std::initializer_list<std::pair<wire::ItemResType, int>> amounts) {
    Dict<int, int> byId;
    for (const auto& [type, amount] : amounts) {
        byId.Add(IdOf(type), amount);
    }
    return byId;
}

// Reads through Amount so that the figures agree with the currencies that PushLord sends: copper
// goes out in both places.
Ref<wire::ResourceInfo> ResourcesOf(const Lord& lord) {
    const auto held = [&](wire::ItemResType type) { return lord.Amount(IdOf(type)); };
    wire::ResourceInfo info = {.gangHonor = held(Honor),
                               .gangFeats = held(Feats),
                               .prestige = held(Prestige),
                               .waidiEvil = held(WdEvil),
                               .visitScore = held(VisitJifen),
                               .honorScore = held(HonorScore),
                               .gongxun = held(GongXun),
                               .jingjidian = held(JingjiDian),
                               .jlzPoint = held(JlzPoint),
                               .kfgx = held(HeroeswarGx),
                               .starStone = held(Xingchengshi),
                               .diceturnrollpoint = held(DiceScore),
                               .springDiceScore = held(DiceSpringCoin)};
    for (const wire::ItemResType type : StoredResources) {
        info.resData.Add(Share(wire::ResourceData{.resType = type,
                                                  .num = held(type),
                                                  .capacity = lord.capacity,
                                                  .baseProduce = lord.production.GetOr(IdOf(type)),
                                                  .consume = type == Food ? lord.foodUpkeep : 0}));
    }
    return Share(std::move(info));
}

// What it takes to leave a VIP level; 0 at the top.
int VipPointsAfter(int level) {
    // The price of leaving level 4 stands in the row of level 5, found by its level and not its
    // position.
    const Ref<VipDefine> next =
        TabtoyLoader::Config().Vip.Find([&](const auto& row) { return row->level == level + 1; });
    return next ? next->point : 0;
}

}  // namespace

Lord::Lord(const Account& account) {
    if (account.IsDemo()) {
        profile = DemoProfile();
        vip = {.level = profile.vipLv, .point = 640, .loginDays = 12, .nextDayPoint = 60};
        amounts_ = ByItemId({{Gold, 8600},
                             {Silver, 2400},
                             {Copper, 1250000},
                             {Food, 864000},
                             {Wood, 742000},
                             {Stone, 318000},
                             {Iron, 126000},
                             {HeroExp, 58000},
                             {Honor, 4200},
                             {Feats, 1800},
                             {Prestige, 9600},
                             {HonorScore, 750},
                             {VisitJifen, 320},
                             {JingjiDian, 1460},
                             {JlzPoint, 240},
                             {Xingchengshi, 60},
                             {DiceScore, 90},
                             {DiceSpringCoin, 30}});
        production = ByItemId({{Food, 14400}, {Wood, 12600}, {Stone, 5400}, {Iron, 2100}});
        foodUpkeep = 3200;
        capacity = 1500000;
    } else {
        const bool wanderer = account.IsWanderer();
        profile = wanderer ? WandererProfile(account.userId) : BeginnerProfile(account.userId);
        // Replaces the 120, 120 of the beginner's profile, so that accounts get places by their
        // number; the demo lord keeps his.
        const IntPair place = CityPlace(account.number);
        profile.x = place.x;
        profile.y = place.y;
        vip = {.loginDays = 1, .nextDayPoint = 20};
        amounts_ =
            ByItemId({{Gold, wanderer ? 1200 : 200}, {Copper, 10000}, {Food, 5000}, {Wood, 5000}});
        production = ByItemId({{Food, 300}, {Wood, 300}});
        capacity = 20000;
    }
    // Bit masks by level, set once both branches have settled the level. At level 4 dailyTime is
    // 16, the bit of that level alone, and buyTime is (2 << 4) - 1 = 31, the bits of levels 0 to
    // 4. At level 0 both are 1.
    vip.dailyTime = 1 << vip.level;
    vip.buyTime = (2 << vip.level) - 1;
    vip.totalPoint = VipPointsAfter(vip.level);
}

// Must route ids just as Add does, or an amount added in one place would be read from another. The
// lookup leaves the dictionary unchanged.
int Lord::Amount(int itemId) const {
    if (IsExperience(itemId)) {
        return static_cast<int>(profile.experience);
    }
    if (itemId == IdOf(Tili)) {
        return profile.action;
    }
    return itemId == IdOf(Jingli) ? profile.energy : amounts_.GetOr(itemId);
}

void Lord::Add(int itemId, int amount) {
    if (IsExperience(itemId)) {
        AddExperience(amount);
    } else if (itemId == IdOf(Tili)) {
        profile.action += amount;
    } else if (itemId == IdOf(Jingli)) {
        profile.energy += amount;
    } else {
        // Makes the entry if the lord never had the item. Nothing here stops at capacity or at
        // zero, so a caller that takes away must first compare with Amount.
        amounts_.GetOrAdd(itemId) += amount;
    }
}

void Lord::AddExperience(int amount) {
    const auto& levels = TabtoyLoaderExtension::ToPlayerLevelDefine;
    profile.experience += amount;
    // Each pass pays the present level's exp and keeps the rest: were levels 1 and 2 to cost 100
    // and 200, 350 points would lift a new lord to level 3 with 50 left, rewards aside. At the
    // last level, with no next row, experience only gathers.
    while (levels.Find(profile.playerLevel + 1) &&
           profile.experience >= levels(profile.playerLevel)->exp) {
        profile.experience -= levels(profile.playerLevel)->exp;
        ++profile.playerLevel;
        // The rewards that the new level's window shows.
        for (const IntPair& item :
             ParseExcelStringTool::GetIntVec2(levels(profile.playerLevel)->item)) {
            // Goes through Add, so a reward of experience calls AddExperience again inside this
            // loop. That works because the level and experience are read anew from the profile at
            // each test.
            Add(item.x, item.y);
        }
    }
}

void Lord::AddVipPoints(int points) {
    vip.point += points;
    // VipPointsAfter gives 0 at the top level; without the first test the loop would then subtract
    // 0 and go on raising the level.
    while (vip.totalPoint > 0 && vip.point >= vip.totalPoint) {
        vip.point -= vip.totalPoint;
        profile.vipLv = ++vip.level;
        vip.buyTime |= 1 << vip.level;
        vip.totalPoint = VipPointsAfter(vip.level);
    }
}

void PushLord(Session& session) {
    const Lord& lord = session.State<Lord>();
    session.Push(wire::SC_PlayerBaseInfo{
        .playerData = Share(lord.profile),
        .currency = Share(wire::Currency{.gold = lord.Amount(IdOf(Gold)),
                                         .silver = lord.Amount(IdOf(Silver)),
                                         .copper = lord.Amount(IdOf(Copper))}),
        .resource = ResourcesOf(lord)});
}

void PushVip(Session& session) {
    session.Push(wire::SC_VipInfo{.vipInfo = Share(session.State<Lord>().vip)});
}

R47_SANDBOX_ON_ENTER(10) {
    PushLord(session);
    PushVip(session);
}

// Comes last: the client takes it as the end of the entry data, and then asks for its badges.
R47_SANDBOX_ON_ENTER(1000) {
    // Counts full periods of 24 hours, not calendar days, and starts at 1: the demo lord is on day
    // 39 when his state is new.
    const std::int64_t age = NowMilliseconds() - session.State<Lord>().profile.createTime;
    session.Push(wire::SC_OpenServerTime{
        .day = ServerAgeInDays, .createDay = 1 + static_cast<int>(age / DayInMilliseconds)});
}

namespace {

// What the sandbox keeps of the lord beside his profile: talents, titles and buffs.
struct LordExtras {
    explicit LordExtras(const Account& account);

    wire::SC_TalentsInfo talents;
    wire::SC_PlayerTitlePanel titles;
    List<wire::Additive> additives;
    // Seconds left at the entry.
    List<wire::CommonBuffData> buffs;
};

constexpr int PagePrice = 100;
constexpr int ResetPrice = 100;
constexpr std::int64_t HourInMilliseconds = 3'600'000;

// Empty when no page has this id, so callers must test it before use. The Ref points to the page
// in the state, and changes made through it stay.
Ref<wire::TalentGroupData> PageOf(LordExtras& extras, int groupId) {
    return extras.talents.group.Find([&](const auto& page) { return page->groupId == groupId; });
}

// The demo lord gets two pages and others one, with the first in use. The demo pages each start
// with 12 points, besides the levels already learnt on page 1.
LordExtras::LordExtras(const Account& account) {
    const int pages = account.IsDemo() ? 2 : 1;
    for (int groupId = 1; groupId <= pages; ++groupId) {
        auto page = Share(wire::TalentGroupData{
            .groupId = groupId, .talentPoint = account.IsDemo() ? 12 : 0, .use = groupId == 1});
        if (account.IsDemo() && groupId == 1) {
            page->talentData = {Share(wire::TalentData{.talentId = 101, .level = 3}),
                                Share(wire::TalentData{.talentId = 102, .level = 2}),
                                Share(wire::TalentData{.talentId = 301, .level = 2})};
        }
        talents.group.Add(page);
    }
    talents.free = 1;
    if (!account.IsDemo()) {
        return;
    }
    const std::int64_t now = NowMilliseconds();
    // A title's time can be a moment in milliseconds, here 30 hours ahead, unlike a buff's, which
    // is a length in seconds.
    titles = {
        .title = {Share(wire::PlayerTitleData{.id = 2, .time = now + 30 * HourInMilliseconds}),
                  Share(wire::PlayerTitleData{.id = 4, .time = -1}),
                  Share(wire::PlayerTitleData{.id = 5, .time = 0})},
        .useId = 4};
    additives = {{.type = 219, .valuePer = 1500},
                 {.type = 220, .valuePer = 1000},
                 {.type = 3, .value = 300},
                 {.type = 234, .value = 500, .valuePer = 500},
                 // The boss fights that his VIP level lets him buy a day.
                 {.type = 124, .value = 2}};
    buffs = {{.buffId = 1, .time = 2 * 3600, .itemId = 10},
             {.buffId = 4, .time = 8 * 3600},
             {.buffId = 5, .time = 45 * 60},
             {.buffId = 6, .time = 20 * 60}};
}

struct UsedGiftCodes {
    HashSet<std::string> codes;
};

void PushTalents(Session& session) { session.Push(session.State<LordExtras>().talents); }

void PushTitles(Session& session) { session.Push(session.State<LordExtras>().titles); }

}  // namespace

// Bonuses and buffs are kept as plain values and wrapped in Refs for the message. Titles are not
// sent here; the client asks for them by CS_PlayerTitlePanel.
R47_SANDBOX_ON_ENTER(11) {
    LordExtras& extras = session.State<LordExtras>();
    wire::SC_Additives additives;
    for (const wire::Additive& additive : extras.additives) {
        additives.all.Add(Share(additive));
    }
    session.Push(additives);
    wire::SC_CommonBuffList buffs;
    for (const wire::CommonBuffData& buff : extras.buffs) {
        buffs.buffData.Add(Share(buff));
    }
    session.Push(buffs);
    PushTalents(session);
}

// Gives a bonus with only the type set when the lord has none, so that callers need no check. The
// result is a copy, and of several bonuses of one type the first counts.
wire::Additive LordBonus(Session& session, int type) {
    const List<wire::Additive>& additives = session.State<LordExtras>().additives;
    const int index =
        additives.FindIndex([&](const wire::Additive& additive) { return additive.type == type; });
    return index >= 0 ? additives[index] : wire::Additive{.type = type};
}

// A buff that is already listed is lengthened and keeps its old item: 600 more seconds on the demo
// lord's buff 5, at 45 * 60 = 2700, make 3300. The client gets the whole list each time.
void GrantBuff(Session& session, int buffId, int seconds, int itemId) {
    List<wire::CommonBuffData>& buffs = session.State<LordExtras>().buffs;
    if (const int running = buffs.FindIndex(
            [&](const wire::CommonBuffData& buff) { return buff.buffId == buffId; });
        running >= 0) {
        buffs[running].time += seconds;
    } else {
        buffs.Add({.buffId = buffId, .time = seconds, .itemId = itemId});
    }
    wire::SC_CommonBuffList list;
    for (const wire::CommonBuffData& buff : buffs) {
        list.buffData.Add(Share(buff));
    }
    session.Push(list);
}

R47_SANDBOX_ANSWER(CS_PlayerTitlePanel) { PushTitles(session); }

R47_SANDBOX_ANSWER(CS_UsePlayerTitle) {
    wire::SC_PlayerTitlePanel& titles = session.State<LordExtras>().titles;
    // Id 0 needs no title, so the lord can go without one.
    const bool owned = request.id == 0 || titles.title.Exists([&](const auto& title) {
        return title->id == request.id;
    });
    if (owned) {
        titles.useId = request.id;
        PushTitles(session);
    }
    session.ReplyState(owned ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_LearnMoreTalent) {
    const Ref<wire::TalentGroupData> page = PageOf(session.State<LordExtras>(), request.groupId);
    // Everything is checked before the first change, so a request is learnt in full or not at all.
    // Each id in the list costs one point, and only the page in use can learn.
    if (!page || page->use != 1 || request.talentId.Count() > page->talentPoint) {
        session.ReplyState(Refused);
        return;
    }
    for (const int talentId : request.talentId) {
        Ref<wire::TalentData> data =
            page->talentData.Find([&](const auto& talent) { return talent->talentId == talentId; });
        if (!data) {
            data = page->talentData.Add(Share(wire::TalentData{.talentId = talentId}));
        }
        ++data->level;
        --page->talentPoint;
    }
    PushTalents(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ResetTalent) {
    const Ref<wire::TalentGroupData> page = PageOf(session.State<LordExtras>(), request.groupId);
    // Looks for the page first, so that a wrong id costs nothing.
    if (!page || !Spend(session, {{IdOf(Gold), ResetPrice}})) {
        session.ReplyState(Refused);
        return;
    }
    for (const Ref<wire::TalentData>& data : page->talentData) {
        // Hands back one point a level, the price at which they are learnt: on the demo lord's
        // first page 3 + 2 + 2 = 7, which turns 12 points into 19.
        page->talentPoint += data->level;
    }
    page->talentData.Clear();
    PushTalents(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ChangeTalentGroup) {
    LordExtras& extras = session.State<LordExtras>();
    const Ref<wire::TalentGroupData> page = PageOf(extras, request.groupId);
    // Gold is asked for only when no free change is left, and only for a page that exists.
    if (!page || (extras.talents.free < 1 && !Spend(session, {{IdOf(Gold), PagePrice}}))) {
        session.ReplyState(Refused);
        return;
    }
    extras.talents.free = std::max(0, extras.talents.free - 1);
    for (const Ref<wire::TalentGroupData>& other : extras.talents.group) {
        // Setting every page keeps just one in use, which the check in CS_LearnMoreTalent relies
        // on.
        other->use = other == page;
    }
    PushTalents(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ChangeName) {
    Lord& lord = session.State<Lord>();
    // Gold, when no rename card is at hand.
    const bool paid = Spend(session, {{5001001, 1}}) || Spend(session, {{IdOf(Gold), 500}});
    const bool taken = request.newName == "Cao Cao";
    if (!paid || taken) {
        session.Push(wire::SC_ChangeName{.result = taken ? 2 : 4, .name = lord.profile.name});
        return;
    }
    lord.profile.name = request.newName;
    session.Push(wire::SC_ChangeName{.result = 1, .name = lord.profile.name});
}

R47_SANDBOX_ANSWER(CS_ChangeSign) {
    Lord& lord = session.State<Lord>();
    lord.profile.sign = request.sign;
    PushLord(session);
    session.Push(wire::SC_ChangeSign{.result = 1, .newSign = lord.profile.sign});
}

R47_SANDBOX_ANSWER(CS_ChangeAvatar) {
    Lord& lord = session.State<Lord>();
    const auto price =
        ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->changeAvatarConsume);
    // The free change is used up first, and the price is then not touched. A refusal sends back
    // the avatar he still has.
    if (lord.profile.freeAvatar < 1 && !Spend(session, price)) {
        session.Push(wire::SC_ChangeAvatar{.result = 0, .avatar = lord.profile.avatar});
        return;
    }
    lord.profile.freeAvatar = std::max(0, lord.profile.freeAvatar - 1);
    lord.profile.avatar = request.avatar;
    PushLord(session);
    session.Push(wire::SC_ChangeAvatar{.result = 1, .avatar = request.avatar});
}

// Any code is accepted once, but "EXPIRED" and "USED".
R47_SANDBOX_ANSWER(CS_LibaoNumber) {
    // The Add below both tests and records a code. It sits last in the chain, so codes refused by
    // the earlier tests are never recorded.
    HashSet<std::string>& used = session.State<UsedGiftCodes>().codes;
    int result = 0;
    if (request.number.empty() || request.number.find(' ') != std::string::npos) {
        result = 1;
    } else if (request.number == "EXPIRED") {
        result = 2;
    } else if (request.number == "USED" || !used.Add(request.number)) {
        result = 3;
    }
    if (result == 0) {
        Grant(session, {{IdOf(Gold), 200}, {IdOf(Copper), 20000}});
    }
    session.Push(wire::SC_LibaoNumber{.result = result});
}

R47_SANDBOX_ANSWER(CS_DailyReward) {
    Lord& lord = session.State<Lord>();
    const auto& rows = TabtoyLoader::Config().Vip;
    const int row = rows.FindIndex([&](const auto& vip) { return vip->level == request.level; });
    // Each test guards the next: a row of -1 must not reach the shift. For the demo lord 16 >> 4 &
    // 1 is 1, while row 3 gives 0. The mask is read by row but filled by level, so the table must
    // list the levels in order from 0.
    if (row < 0 || request.level > lord.vip.level || (lord.vip.dailyTime >> row & 1) == 0) {
        session.ReplyState(Refused);
        return;
    }
    lord.vip.dailyTime &= ~(1 << row);
    Grant(session, ParseExcelStringTool::GetIntVec2(rows[row]->freeBoxItems));
    PushVip(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_BuyReward) {
    Lord& lord = session.State<Lord>();
    const auto& rows = TabtoyLoader::Config().Vip;
    const int row = rows.FindIndex([&](const auto& vip) { return vip->level == request.level; });
    // The price is taken last, once the box is known to be open. No test of the level is needed,
    // since buyTime has bits only for levels reached.
    if (row < 0 || (lord.vip.buyTime >> row & 1) == 0 ||
        !Spend(session, {{IdOf(Gold), rows[row]->vBoxItemsValue2}})) {
        session.ReplyState(Refused);
        return;
    }
    lord.vip.buyTime &= ~(1 << row);
    Grant(session, ParseExcelStringTool::GetIntVec2(rows[row]->vBoxItems));
    PushVip(session);
    session.ReplyState();
}

}  // namespace r47::sandbox
