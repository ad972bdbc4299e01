/*
 * Keeps a lord's profile, amounts and VIP standing in one session state, Lord, and sends them to
 * the client as he enters the game. The constructor fills that state from the account, with a rich
 * sample for the demo account and a bare start for others. Amount and Add work by item id: they
 * route experience, Tili and Jingli to the profile and the rest to a dictionary. Changing a Lord
 * sends nothing by itself; PushLord and PushVip read the state afresh each time.
 */
#include "sandbox/features/player.h"

#include "config/tables/player.h"
#include "config/tabtoy_loader_extension.h"
#include "sandbox/features/goods.h"

namespace r47::sandbox {
namespace {

using enum wire::ItemResType;

constexpr std::int64_t DayInMilliseconds = 86'400'000;
constexpr int ServerAgeInDays = 45;
constexpr int DemoAgeInDays = 38;

// Besides these there are only the currencies and the counters of ResourceInfo.
constexpr wire::ItemResType StoredResources[] = {Food, Wood, Stone, Iron, HeroExp, FriendPoint};

// The client shows the lord's experience as item 21 too.
bool IsExperience(int itemId) { return itemId == IdOf(PlayerExp) || itemId == IdOf(Fund); }

// The creation time is counted back from now, so the demo lord is 38 days old at the moment his
// state is built.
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
            .killNum = 48210,
            .gatherNum = 2364000,
            .scienceNum = 37,
            .achievement = 52,
            .trueGuanzhi = 8};
}

wire::PlayerData BeginnerProfile(const std::string& userId) {
    // The hash keeps one user id on one player id within a run, between 20000 and 90019999, apart
    // from the demo lord's 10001.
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

Dict<int, int> ByItemId(std::initializer_list<std::pair<wire::ItemResType, int>> amounts) {
    Dict<int, int> byId;
    for (const auto& [type, amount] : amounts) {
        byId.Add(IdOf(type), amount);
    }
    return byId;
}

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
        // Each entry carries the lord's one capacity; food alone has a consumption, and production
        // is looked up by the same item id as the amount.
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
    // The points stand in the row of the next level: leaving level 4 costs what the row of level 5
    // says. No such row means the top.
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
                             {DiceScore, 90}});
        production = ByItemId({{Food, 14400}, {Wood, 12600}, {Stone, 5400}, {Iron, 2100}});
        foodUpkeep = 3200;
        capacity = 1500000;
    } else {
        profile = BeginnerProfile(account.userId);
        vip = {.loginDays = 1, .nextDayPoint = 20};
        amounts_ = ByItemId({{Gold, 200}, {Copper, 10000}, {Food, 5000}, {Wood, 5000}});
        production = ByItemId({{Food, 300}, {Wood, 300}});
        capacity = 20000;
    }
    // Both are bit masks by level, so they wait until the level is set. At level 4 the first is
    // 16, that level's bit alone, and the second is 32 - 1 = 31, the bits of levels 0 to 4.
    vip.dailyTime = 1 << vip.level;
    vip.buyTime = (2 << vip.level) - 1;
    vip.totalPoint = VipPointsAfter(vip.level);
}

// Experience, action and energy live in the profile, so they must be caught before the dictionary,
// which is never filled with them.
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
        // An item that the lord has never had gets its entry here.
        amounts_.GetOrAdd(itemId) += amount;
    }
}

void Lord::AddExperience(int amount) {
    const auto& levels = TabtoyLoaderExtension::ToPlayerLevelDefine;
    profile.experience += amount;
    // A level costs the exp of its own row, and what is left carries over: if levels 1 and 2 cost
    // 100 and 200, 350 points take a new lord to level 3 with 50 left. Without a row for the next
    // level the loop stops and experience piles up.
    while (levels.Find(profile.playerLevel + 1) &&
           profile.experience >= levels(profile.playerLevel)->exp) {
        profile.experience -= levels(profile.playerLevel)->exp;
        ++profile.playerLevel;
    }
}

void Lord::AddVipPoints(int points) {
    vip.point += points;
    // A total of 0 marks the top level and must end the loop, which would otherwise subtract
    // nothing and go on raising the level.
    while (vip.totalPoint > 0 && vip.point >= vip.totalPoint) {
        vip.point -= vip.totalPoint;
        profile.vipLv = ++vip.level;
        // Opens the new level's bit and keeps those still open: from 31, reaching level 5 gives
        // 63.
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
    // Whole periods of 24 hours since creation, counted from 1: a new lord is on day 1, the demo
    // lord, 38 days old, on day 39.
    const std::int64_t age = NowMilliseconds() - session.State<Lord>().profile.createTime;
    session.Push(wire::SC_OpenServerTime{
        .day = ServerAgeInDays, .createDay = 1 + static_cast<int>(age / DayInMilliseconds)});
}

// TODO(player): give the sample account some titles.
R47_SANDBOX_ANSWER(CS_PlayerTitlePanel) { session.Push(wire::SC_PlayerTitlePanel{}); }

}  // namespace r47::sandbox
