// The server's side of the map's operations: scouting estimates, another lord's card, speeding a
// march up, and the system armies of the map cities with their recruitment.
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "net/wire/map_operations.h"
#include "net/wire/rally.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/guild/guild.h"
#include "sandbox/features/pvp/team_hall.h"
#include "sandbox/features/world/world.h"
#include "sandbox/features/world/world_contest.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// How long a recruitment with resources takes.
constexpr std::int64_t RecruitMilliseconds = 10 * 60 * 1000;

// The own army of each map city the lord has looked at: three generals with their soldiers.
struct OwnArmies {
    Dict<int, Ref<wire::SysArmyInfo>> byCity;

    const Ref<wire::SysArmyInfo>& Of(int cityId) {
        if (!byCity.ContainsKey(cityId)) {
            auto army = New<wire::SysArmyInfo>();
            army->armyId = 1;
            army->power = 86'000;
            army->xiaohao = {Share(wire::Xiaohao{.itemId = 16, .itemNum = 5000}),
                             Share(wire::Xiaohao{.itemId = 13, .itemNum = 8000}),
                             Share(wire::Xiaohao{.itemId = 14, .itemNum = 6000}),
                             Share(wire::Xiaohao{.itemId = 15, .itemNum = 3000})};
            army->sold = {Share(wire::SysArmyGroupInfo{.pos = 1,
                                                       .heroId = 1003,
                                                       .soldId = 101,
                                                       .soldNum = 400,
                                                       .soldNumMax = 1000,
                                                       .level = 20}),
                          Share(wire::SysArmyGroupInfo{.pos = 2,
                                                       .heroId = 1004,
                                                       .soldId = 201,
                                                       .soldNum = 250,
                                                       .soldNumMax = 1000,
                                                       .level = 18}),
                          Share(wire::SysArmyGroupInfo{.pos = 3, .heroId = 1006, .level = 15})};
            byCity.Set(cityId, army);
        }
        return byCity[cityId];
    }
};

}  // namespace

wire::SC_SysArmyDef CityArmies(Session& session, int cityId) {
    return {.cityid = cityId,
            .armyRobot = {session.State<OwnArmies>().Of(cityId)},
            .armyDispatch = CountyDispatches(session, cityId)};
}

// Scouting costs food and copper by the distance; the sample prices one flat rate.
R47_SANDBOX_ANSWER(CS_SpyOn) {
    session.Push(wire::SC_SpyOn{.sceneType = request.sceneType,
                                .id = request.id,
                                .time = 95,
                                .xiaohao = {Share(wire::Xiaohao{.itemId = 13, .itemNum = 1200}),
                                            Share(wire::Xiaohao{.itemId = 12, .itemNum = 300})},
                                .influenceName = "XXX"});
}

R47_SANDBOX_ANSWER(CS_SpyOnEnter) { session.ReplyState(); }

// The card of the lord whose city it is: a lord of this server as he is; a lord whom the sample
// names, at court, in a prison or on the boards, as every answer about him tells him; another as
// the map shows him, with the guild that he leads.
R47_SANDBOX_ANSWER(CS_CheckPlayerInfo) {
    wire::SC_CheckPlayerInfo card{.name = "Sun Ce",
                                  .vip = 3,
                                  .power = 182'000,
                                  .cityLv = 14,
                                  .id = request.id,
                                  .icon = "head_sunce",
                                  .level = 21,
                                  .one = 12,
                                  .two = 4,
                                  .three = 150,
                                  .four = 9};
    const Lord* player = LordWithCity(session, request.id);
    if (player) {
        // A lord who plays on this server, as his city on the map names him.
        const wire::PlayerData& profile = player->profile;
        card = {.name = profile.name,
                .vip = profile.vipLv,
                .power = profile.power,
                .gang = profile.gangName,
                .cityLv = profile.playerLevel,
                .id = request.id,
                .icon = profile.avatar,
                .level = profile.playerLevel,
                .gangId = profile.gangId,
                .one = profile.killNum};
    } else if (const NamedLord* lord = NamedLordWithId(request.id)) {
        card = {.name = lord->name,
                .vip = lord->vip,
                .power = static_cast<int>(lord->power),
                .gang = lord->guild,
                .cityLv = lord->cityLevel,
                .id = request.id,
                .icon = lord->head,
                .level = lord->level,
                .one = lord->beaten,
                .two = lord->taken,
                .three = lord->slain,
                .four = lord->scouted};
    } else if (const Ref<wire::SC_ViewMoveOne> city =
                   WorldObjects::Find(*session.server, request.id);
               city && city->sceneType == 10) {
        card.name = city->name;
        card.power = static_cast<int>(city->power);
        card.cityLv = city->level;
        card.level = city->level + 6;
        card.icon = city->name == "Sun Ce" ? "head_sunce" : city->id % 2 ? "Role03" : "Role05";
    }
    if (const Ref<wire::GangBaseSideInfo> guild = player ? nullptr : GuildLedBy(card.name)) {
        card.gang = guild->name;
        card.gangId = guild->gangId;
    }
    session.Push(std::move(card));
    session.ReplyState();
}

// The world bosses: the lord's fights and the purchases he has left.
struct BossFights {
    int num = 3;
    int buynum = 2;
};

void PushBossFights(Session& session) {
    const BossFights& fights = session.State<BossFights>();
    session.Push(wire::SC_BossNum{.num = fights.num, .buynum = fights.buynum});
}

R47_SANDBOX_ON_ENTER(420) { PushBossFights(session); }

// A boss of the map, with the team formed against it.
R47_SANDBOX_ANSWER(CS_BossInfo) {
    const Ref<wire::SC_ViewMoveOne> boss = WorldObjects::Find(*session.server, request.bossId);
    if (!boss || boss->sceneType != 19) {
        session.Push(wire::SC_BossInfo{.bossId = request.bossId});
        return;
    }
    session.Push(wire::SC_BossInfo{.bossId = boss->id,
                                   .modelId = boss->modelId,
                                   .currHp = boss->monster ? boss->monster->currHp : 0,
                                   .maxHp = boss->monster ? boss->monster->maxHp : 0,
                                   .power = 900'000,
                                   .endTime = NowMilliseconds() + 45 * 60 * 1000,
                                   .posx = boss->x,
                                   .posy = boss->y,
                                   .killAward = 9501,
                                   .jionAward = 9502,
                                   .teamInfo = TeamAgainst(session, boss->id)});
}

// One more fight for the cost of the game's table, while purchases are left.
R47_SANDBOX_ANSWER(CS_BossNumBuy) {
    BossFights& fights = session.State<BossFights>();
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    const Goods pairs = ParseExcelStringTool::GetIntVec2(global->bossNumBuy);
    const Goods cost = pairs.IsEmpty() ? Goods() : Goods{pairs[0]};
    if (fights.buynum > 0 && fights.num < global->bossNumMax && Spend(session, cost)) {
        ++fights.num;
        --fights.buynum;
    }
    PushBossFights(session);
}

R47_SANDBOX_ANSWER(CS_SysArmyDef) { session.Push(CityArmies(session, request.cityId)); }

// Resources take their time and fill the ranks at its end; gold fills them at once.
R47_SANDBOX_ANSWER(CS_SysArmyMake) {
    const Ref<wire::SysArmyInfo>& army = session.State<OwnArmies>().Of(request.cityid);
    if (request.oper == 0 && army->soldEndTime == 0) {
        army->soldEndTime = NowMilliseconds() + RecruitMilliseconds;
        const int cityId = request.cityid;
        session.After(RecruitMilliseconds / 1000.0, Unowned([cityId](Session& later) {
                          const Ref<wire::SysArmyInfo>& done = later.State<OwnArmies>().Of(cityId);
                          done->soldEndTime = 0;
                          for (const Ref<wire::SysArmyGroupInfo>& slot : done->sold) {
                              slot->soldNum = slot->soldNumMax;
                          }
                      }));
    } else if (request.oper == 1) {
        army->soldEndTime = 0;
        for (const Ref<wire::SysArmyGroupInfo>& slot : army->sold) {
            slot->soldNum = slot->soldNumMax;
        }
    }
    session.Push(CityArmies(session, request.cityid));
}

}  // namespace r47::sandbox
