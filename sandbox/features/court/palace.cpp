// The palace court of the sample server, one for all its lords, whose King the sample lord is:
// lords sit in two seats of honour and one of disgrace, the others stand empty, and a policy runs
// for half a day. Lords visit the court as it stands open, a few at a time; a grand court that the
// King calls reaches every lord a moment later. Each lord has his own greetings of the day.
#include "config/tables/officials.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/officials.h"
#include "net/wire/social.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToGuanZhiDefine;

constexpr int KingId = 32;
constexpr std::int64_t Hour = 3'600'000LL;
constexpr double EdictArrives = 2;

// The sample lord, who sits on the throne, as his profile starts.
constexpr std::int64_t SampleKingId = 10001;
constexpr const char* SampleKingName = "Lord of Xinye";

// The server's one court, which every lord sees.
struct Court {
    explicit Court(const Account&) {
        const std::int64_t now = NowMilliseconds();
        for (const int post : {KingId, 21, 22, 23, 24, 26, 27, 28}) {
            roles.Add(Share(wire::HuangGongPlayerData{.guan = post, .canChangeTime = 3}));
        }
        const List<NamedLord>& lords = CourtLords();
        Seat(KingId, SampleKingId, SampleKingName, 20);
        Seat(21, lords[0].id, lords[0].name, 12);
        Seat(22, lords[2].id, lords[2].name, 5);
        Seat(26, lords[5].id, lords[5].name, 7);
        guoce = 1;
        guoceTime = now + 12 * Hour;
        visitorsFrom = now - 60'000;
    }

    Ref<wire::HuangGongPlayerData> Role(int post) const {
        return roles.Find([&](const auto& role) { return role->guan == post; });
    }

    void Seat(int post, std::int64_t playerId, std::string name, int flowers) {
        if (const Ref<wire::HuangGongPlayerData> role = Role(post)) {
            role->playerId = playerId;
            role->name = std::move(name);
            role->time = flowers;
        }
    }

    // The post that a lord holds at court; 0 for none.
    int PostOf(std::int64_t playerId) const {
        const Ref<wire::HuangGongPlayerData> role =
            roles.Find([&](const auto& role) { return role->playerId == playerId; });
        return role ? role->guan : 0;
    }

    Ref<wire::SC_HuangGong> State(const Lord& lord, const List<int>& gifts) const {
        return Share(wire::SC_HuangGong{.role = roles,
                                        .myrole = PostOf(lord.profile.id),
                                        .guoce = guoce,
                                        .guoceTime = guoceTime,
                                        .giftTime = gifts,
                                        .canEnter = 1});
    }

    List<Ref<wire::HuangGongPlayerData>> roles;
    int guoce = 0;
    std::int64_t guoceTime = 0;
    // Visitors come every few seconds from here on, as lords pass through the court.
    std::int64_t visitorsFrom = 0;
};

// A lord's greetings left today: worship, congratulation, spurning.
struct Greetings {
    List<int> left = {3, 3, 3};
};

Court& CourtOf(Session& session) { return session.server->Shared<Court>(); }

bool IsKing(Session& session) {
    return CourtOf(session).PostOf(session.State<Lord>().profile.id) == KingId;
}

void PushCourt(Session& session) {
    Court& court = CourtOf(session);
    // The throne's name is the sample lord's as it stands, once he has been seen.
    for (const Ref<Account>& account : session.server->Accounts()) {
        const Ref<wire::HuangGongPlayerData> king = court.Role(KingId);
        if (account->IsDemo() && king && king->playerId == SampleKingId) {
            king->name = account->State<Lord>().profile.name;
        }
    }
    session.Push(*court.State(session.State<Lord>(), session.State<Greetings>().left));
}

}  // namespace

R47_SANDBOX_ANSWER(CS_HuangGong) { PushCourt(session); }

R47_SANDBOX_ANSWER(CS_HuangGongVisitPanel) {
    Court& court = CourtOf(session);
    const std::int64_t now = NowMilliseconds();
    auto panel = Share(wire::SC_HuangGongVisitPanel{.systemnow = now});
    // A visitor every four seconds since the court was first looked at, the last dozen listed.
    int number = 0;
    for (std::int64_t at = court.visitorsFrom; at <= now; at += 4000, ++number) {
        if (now - at < 48'000) {
            const NamedLord& lord = CourtLords()[number % CourtLords().Count()];
            panel->visitor.Add(Share(wire::HuangGongVisitor{
                .guanzhiId = 1 + number % 11, .name = lord.name, .time = at}));
        }
    }
    session.Push(*panel);
}

R47_SANDBOX_ANSWER(CS_GetPlayerLevelRank) {
    auto rank = Share(wire::SC_GetPlayerLevelRank{.time = NowMilliseconds(), .maxCount = 50});
    const Lord& me = session.State<Lord>();
    rank->datas.Add(Share(wire::PlayerLevelRankData{.playerId = me.profile.id,
                                                    .level = me.profile.playerLevel,
                                                    .killScore = 52000,
                                                    .playerName = me.profile.name}));
    for (const NamedLord& lord : CourtLords()) {
        rank->datas.Add(Share(wire::PlayerLevelRankData{.playerId = lord.id,
                                                        .level = lord.level,
                                                        .killScore = lord.killScore,
                                                        .playerName = lord.name}));
    }
    session.Push(*rank);
}

R47_SANDBOX_ANSWER(CS_SearchNamePlayer) {
    const Lord& me = session.State<Lord>();
    wire::SC_SearchNamePlayer found{.name = request.name};
    if (request.name == me.profile.name) {
        found.playerId = me.profile.id;
        found.head = me.profile.avatar;
    }
    for (const NamedLord& lord : CourtLords()) {
        if (request.name == lord.name) {
            found.playerId = lord.id;
            found.head = lord.head;
            found.power = lord.power;
            found.posx = lord.city.x;
            found.posy = lord.city.y;
        }
    }
    session.Push(found);
}

R47_SANDBOX_ANSWER(CS_UpGuan) {
    Court& court = CourtOf(session);
    const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(request.guanId);
    const Ref<wire::HuangGongPlayerData> role = court.Role(request.guanId);
    const NamedLord* lord = nullptr;
    for (const NamedLord& candidate : CourtLords()) {
        if (candidate.id == request.playerId) {
            lord = &candidate;
        }
    }
    const Goods cost = row && request.type == 1
                           ? Goods{ParseExcelStringTool::GetIntVec2(row->rmConsume).GetOr(0)}
                           : Goods{};
    if (!IsKing(session) || !row || !role || !lord || role->canChangeTime <= 0 ||
        !Spend(session, cost)) {
        session.ReplyState(Refused);
        return;
    }
    // A lord holds one post of the court at a time.
    for (const Ref<wire::HuangGongPlayerData>& other : court.roles) {
        if (other->playerId == lord->id) {
            other->playerId = 0;
            other->name.clear();
            other->time = 0;
        }
    }
    court.Seat(request.guanId, lord->id, lord->name, 0);
    --role->canChangeTime;
    PushCourt(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_DownGuan) {
    Court& court = CourtOf(session);
    const Ref<wire::HuangGongPlayerData> role = court.Role(request.id);
    if (!IsKing(session) || !role || role->playerId == 0 || request.id == KingId) {
        session.ReplyState(Refused);
        return;
    }
    role->playerId = 0;
    role->name.clear();
    role->time = 0;
    PushCourt(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_ByeGuan) { session.ReplyState(Refused); }

R47_SANDBOX_ANSWER(CS_GuanZhiQiYi) {}

R47_SANDBOX_ANSWER(CS_SayGuan) {
    Court& court = CourtOf(session);
    const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(request.id);
    const Ref<wire::HuangGongPlayerData> role = court.Role(request.id);
    const int kind = !row ? -1 : row->type == 1 ? 0 : row->type == 2 ? 1 : row->type == 3 ? 2 : -1;
    List<int>& gifts = session.State<Greetings>().left;
    if (kind < 0 || !role || role->playerId == 0 || gifts.GetOr(kind) <= 0) {
        session.Push(wire::SC_SayGuan{.result = 0});
        return;
    }
    --gifts[kind];
    role->time += kind == 2 ? 0 : 1;
    const Goods earned = kind == 2 ? Goods{{12, 5000}} : Goods{{12, 10000}, {24, 50}};
    Grant(session, earned);
    PushCourt(session);
    auto reply = Share(wire::SC_SayGuan{.result = 1});
    for (const IntPair& item : earned) {
        reply->item.Add(Share(wire::SayGuanItem{.itemId = item.x, .itemNum = item.y}));
    }
    session.Push(*reply);
}

R47_SANDBOX_ANSWER(CS_GuoCe) {
    Court& court = CourtOf(session);
    const Ref<KingBuffDefine> row = TabtoyLoaderExtension::ToKingBuff.Find(request.id);
    const Goods cost = row ? ParseExcelStringTool::GetIntVec2(row->consume) : Goods{};
    if (!IsKing(session) || !row || !Spend(session, cost.IsEmpty() ? Goods{} : Goods{cost[0]})) {
        session.ReplyState(Refused);
        return;
    }
    court.guoce = row->id;
    court.guoceTime = NowMilliseconds() + 24 * Hour;
    PushCourt(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_NoticeHuangGong) {
    const Ref<GuanZhiDefine> king = ToGuanZhiDefine.Find(KingId);
    const Goods cost = king ? ParseExcelStringTool::GetIntVec2(king->rmConsume) : Goods{};
    if (!IsKing(session) || !Spend(session, cost.IsEmpty() ? Goods{} : Goods{cost[0]})) {
        session.ReplyState(Refused);
        return;
    }
    session.ReplyState();
    // The edict goes out to every lord of the realm, the King among them.
    session.After(EdictArrives,
                  Unowned([](Session& player) { player.Push(wire::SC_NoticeHuangGong{}); }));
}

}  // namespace r47::sandbox
