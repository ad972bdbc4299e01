// The sample lord's official post: a Chancellor whose conditions of promotion are all met, with his
// salary still to collect; the Grand Commandant's merits come in half a minute after he rises. The
// dukes of the realm change every week. He has a use or two of each strategy, and every third city
// of the map is under a punishment.
#include "config/tables/officials.h"

#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/officials.h"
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

int Needed(int targetId) {
    const Ref<GuanZhiTargetDefine> row = ToGuanZhiTargetDefine.Find(targetId);
    if (!row) {
        return 0;
    }
    const std::string& data = row->data;
    const std::size_t colon = data.rfind(':');
    return std::atoi(data.substr(colon == std::string::npos ? 0 : colon + 1).c_str());
}

struct Post {
    explicit Post(const Account& account) {
        id = account.IsDemo() ? 8 : 1;
        Arrive(account.IsDemo());
        nextChange = NowMilliseconds() + Week / 3;
    }

    // The conditions of the post held: all met for the sample lord's first, the first two after.
    void Arrive(bool allMet) {
        targets.Clear();
        const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(id);
        if (!row) {
            return;
        }
        int index = 0;
        for (const std::string& part : Split(row->targets, ',')) {
            const int target = std::atoi(part.c_str());
            const int need = Needed(target);
            const bool met = allMet || index < 2;
            targets.Add(Share(wire::GuanZhiTargetInfo{.id = target,
                                                      .state = met ? 1 : 0,
                                                      .cur = met ? need : need / 3,
                                                      .needValue = need}));
            ++index;
        }
    }

    Ref<wire::SC_GuanZhiPanel> Panel() const {
        return Share(wire::SC_GuanZhiPanel{
            .info = Share(
                wire::GuanZhiInfo{.targetInfo = targets, .reward = collected ? 1 : 0, .id = id}),
            .dongtai = Share(wire::DongTaiGuanInfo{
                .weekKillNum = 12600,
                .gangCity = {Share(wire::DongTaiGuanData{.cityType = 11001, .num = 2})},
                .playerCity = {}}),
            .nextChangeTime = nextChange});
    }

    int id = 1;
    bool collected = false;
    List<Ref<wire::GuanZhiTargetInfo>> targets;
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

R47_SANDBOX_ANSWER(CS_GuanZhiPanel) { session.Push(*session.State<Post>().Panel()); }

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
    const bool met = post.targets.All([](const auto& target) { return target->state == 1; });
    if (!row || !next || next->type != 0 || !met ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->cost, '|'))) {
        session.ReplyState(Refused);
        return;
    }
    post.id = next->id;
    post.collected = false;
    post.Arrive(false);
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
                      for (const Ref<wire::GuanZhiTargetInfo>& target : held.targets) {
                          target->cur = target->needValue;
                          target->state = 1;
                      }
                      player.Push(wire::SC_RefreshTarget{.targetInfo = held.targets});
                  }));
}

}  // namespace r47::sandbox
