// The lord's official post. Its conditions are counted as the server counts them: the lord's level
// and his palace's from his own state, and the merits won while the post has been held, of which
// the sample lord, a Chancellor, has all that his post asks and a new lord none; the Grand
// Commandant's merits come in half a minute after he rises. The sample lord's salary is still to
// collect. The dukes of the realm change every week. He has a use or two of each strategy, and
// every third city of the map is under a punishment.
#include "config/tables/officials.h"

#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/officials.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToGuanZhiDefine;
using TabtoyLoaderExtension::ToGuanZhiTargetDefine;

constexpr std::int64_t Week = 7 * 24 * 3'600'000LL;
constexpr double MeritsArrive = 30;
constexpr int KingId = 32;
constexpr std::int64_t Hour = 3'600'000LL;

int Number(std::string_view text) { return TryParseInt(text).value_or(0); }

// The kinds of condition that the sample's posts ask.
constexpr int MeritsKind = 1;
constexpr int BuildingKind = 2;
constexpr int LevelKind = 3;

struct Post {
    explicit Post(const Account& account) {
        id = account.IsDemo() ? 8 : 1;
        merits = account.IsDemo() ? MeritsNeeded() : 0;
        nextChange = NowMilliseconds() + Week / 3;
    }

    // What the conditions of the post held ask of merits; 0 when they ask none.
    int MeritsNeeded() const {
        int needed = 0;
        if (const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(id)) {
            for (const std::string& part : Split(row->targets, ',')) {
                const Ref<GuanZhiTargetDefine> target = ToGuanZhiTargetDefine.Find(Number(part));
                if (target && target->type == MeritsKind) {
                    needed = std::max(needed, RequiredCount(target->data));
                }
            }
        }
        return needed;
    }

    // The last part of a condition's data is its count.
    static int RequiredCount(const std::string& data) {
        const List<std::string> parts = Split(data, ':');
        return parts.IsEmpty() ? 0 : Number(parts[parts.Count() - 1]);
    }

    // The conditions of the post held, each counted from what the lord has now.
    List<Ref<wire::GuanZhiTargetInfo>> Targets(Session& session) const {
        List<Ref<wire::GuanZhiTargetInfo>> targets;
        const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(id);
        if (!row) {
            return targets;
        }
        for (const std::string& part : Split(row->targets, ',')) {
            const Ref<GuanZhiTargetDefine> target = ToGuanZhiTargetDefine.Find(Number(part));
            if (!target) {
                continue;
            }
            const List<std::string> data = Split(target->data, ':');
            int cur = 0;
            switch (target->type) {
            case LevelKind:
                cur = session.State<Lord>().profile.playerLevel;
                break;
            case BuildingKind:
                cur = session.State<City>().LevelOf(data.IsEmpty() ? 0 : Number(data[0]));
                break;
            case MeritsKind:
                cur = merits;
                break;
            default:
                break;
            }
            const int need = RequiredCount(target->data);
            targets.Add(Share(wire::GuanZhiTargetInfo{
                .id = target->id, .state = cur >= need ? 1 : 0, .cur = cur, .needValue = need}));
        }
        return targets;
    }

    Ref<wire::SC_GuanZhiPanel> Panel(Session& session) const {
        return Share(wire::SC_GuanZhiPanel{
            .info = Share(wire::GuanZhiInfo{
                .targetInfo = Targets(session), .reward = collected ? 1 : 0, .id = id}),
            .dongtai = Share(wire::DongTaiGuanInfo{
                .weekKillNum = 12600,
                .gangCity = {Share(wire::DongTaiGuanData{.cityType = 11001, .num = 2})},
                .playerCity = {}}),
            .nextChangeTime = nextChange});
    }

    int id = 1;
    bool collected = false;
    // Won in battle since the post was taken.
    int merits = 0;
    std::int64_t nextChange = 0;
};

// The lord's strategies: uses left and bought, and how often each city has had each.
struct Strategies {
    explicit Strategies(const Account&) {
        for (const Ref<GuanzhiCelueDefine>& row : TabtoyLoader::Config().GuanzhiCelue) {
            uses.Set(row->id, row->id == 1 ? 2 : 1);
        }
    }

    Ref<wire::SC_CeLuePanel> Panel(std::int64_t city) {
        auto panel = Share(wire::SC_CeLuePanel{.result = 1});
        for (const auto& [id, left] : uses) {
            panel->celueData.Add(Share(wire::CelueData{.id = id,
                                                       .use = left,
                                                       .tarUse = received.GetOr(city).GetOr(id),
                                                       .buyTime = bought.GetOr(id)}));
        }
        // Every third city of the map is under a punishment that runs two hours from the first
        // look.
        if (city % 3 == 0) {
            const std::int64_t end = punishedUntil.GetOrAdd(city);
            panel->buffCelue = 2;
            panel->buffEndTime =
                end != 0 ? end : (punishedUntil[city] = NowMilliseconds() + 2 * Hour);
        }
        return panel;
    }

    Dict<int, int> uses;
    Dict<int, int> bought;
    Dict<std::int64_t, Dict<int, int>> received;
    Dict<std::int64_t, std::int64_t> punishedUntil;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_CeLuePanel) {
    session.Push(*session.State<Strategies>().Panel(request.spritId));
}

R47_SANDBOX_ANSWER(CS_Celue) {
    Strategies& strategies = session.State<Strategies>();
    const Ref<GuanzhiCelueDefine> row =
        TabtoyLoaderExtension::ToGuanzhiCelueDefine.Find(request.id);
    int& received = strategies.received.GetOrAdd(request.targetPlayer).GetOrAdd(request.id);
    if (!row || strategies.uses.GetOr(request.id) <= 0 || received >= row->giveTime) {
        session.ReplyState(Refused);
        return;
    }
    strategies.uses.Set(request.id, strategies.uses.GetOr(request.id) - 1);
    ++received;
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_BuyCelueTime) {
    Strategies& strategies = session.State<Strategies>();
    const int next = strategies.bought.GetOr(request.id) + 1;
    const Ref<GuanZhiBuyDefine> price =
        TabtoyLoader::Config().GuanZhiBuy.Find([&](const Ref<GuanZhiBuyDefine>& row) {
            return row->celueId == request.id && row->time == next;
        });
    const Goods cost = price ? ParseExcelStringTool::GetIntVec2(price->consume) : Goods{};
    if (cost.IsEmpty() || !Spend(session, {cost[0]})) {
        session.ReplyState(Refused);
        return;
    }
    strategies.bought.Set(request.id, next);
    strategies.uses.Set(request.id, strategies.uses.GetOr(request.id) + 1);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GuanZhiPanel) { session.Push(*session.State<Post>().Panel(session)); }

R47_SANDBOX_ANSWER(CS_GuanZhiSalary) {
    Post& post = session.State<Post>();
    const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(post.id);
    if (post.collected || !row) {
        session.ReplyState(Refused);
        return;
    }
    post.collected = true;
    Grant(session, DropItems(row->salary));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_UpGuanZhi) {
    Post& post = session.State<Post>();
    const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(post.id);
    const Ref<GuanZhiDefine> next = ToGuanZhiDefine.Find(post.id + 1);
    const bool met =
        post.Targets(session).All([](const auto& target) { return target->state == 1; });
    if (!row || !next || next->type != 0 || !met ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->cost, '|'))) {
        session.ReplyState(Refused);
        return;
    }
    post.id = next->id;
    post.collected = false;
    post.merits = 0;
    Lord& lord = session.State<Lord>();
    lord.profile.trueGuanzhi = post.id;
    if (lord.profile.guanzhi != KingId && lord.profile.guanzhi < post.id) {
        lord.profile.guanzhi = post.id;
    }
    PushLord(session);
    session.ReplyState();
    // The merits of the new post are won in the field, and the server counts them as they come.
    session.After(MeritsArrive, Unowned([](Session& player) {
                      Post& held = player.State<Post>();
                      held.merits = held.MeritsNeeded();
                      player.Push(wire::SC_RefreshTarget{.targetInfo = held.Targets(player)});
                  }));
}

}  // namespace r47::sandbox
