// The ruins on the stand-in server: four sites whose stars a search draws anew for a cost, and an
// exploration that walks an army to the ruins, searches there for the time that the game sets, and
// walks it home with the site's rewards; an army called back turns home at once with nothing.
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"

namespace r47::sandbox {
namespace {

using wire::ArmyState;

constexpr int Sites = 4;
constexpr int MostStars = 3;
// The least that a walk home takes.
constexpr int ShortestWalk = 3000;

struct Relics {
    explicit Relics(const Account& /*account*/) {
        for (int site = 1; site <= Sites; ++site) {
            stars.Add(1 + (site % MostStars));
        }
    }

    bool Busy() const { return endsAt > NowMilliseconds(); }

    List<int> stars;
    int searches = 0;
    int target = 0;
    int armyId = 0;
    int back = 0;
    // When the army set out; when the exploration, or the return after a call-back, ends.
    std::int64_t started = 0;
    std::int64_t endsAt = 0;
    Ref<wire::SC_PushArmyOne> march;
    Ref<Scheduled> next;
};

Goods CostOf(std::string_view cost) {
    const List<std::string> parts = Split(cost, ':');
    if (parts.Count() < 2) {
        return {};
    }
    return {{TryParseInt(parts[0]).value_or(0), TryParseInt(parts[1]).value_or(0)}};
}

wire::SC_YiJiInfo InfoOf(const Relics& relics) {
    wire::SC_YiJiInfo info;
    for (int site = 1; site <= relics.stars.Count(); ++site) {
        info.info.Add(
            Share(wire::YiJiTargetInfo{.targetId = site, .star = relics.stars[site - 1]}));
    }
    if (relics.Busy()) {
        info.selectTarget = Share(wire::YiJiTargetInfo{.targetId = relics.target,
                                                       .star = relics.stars[relics.target - 1]});
        info.armyId = relics.armyId;
        info.needTime = relics.endsAt - NowMilliseconds();
        info.back = relics.back;
    }
    return info;
}

void Home(Session& session, bool rewarded) {
    Relics& relics = session.State<Relics>();
    if (relics.march) {
        session.Push(
            wire::SC_PushArmyDel{.armyId = relics.march->armyId, .roleId = relics.march->roleId});
    }
    if (rewarded) {
        // The sure part of the grade's drop group.
        if (const Ref<WorldYiJiTargetDefine> row = TabtoyLoader::Config().WorldYiJiTarget.Find(
                [&](const Ref<WorldYiJiTargetDefine>& define) {
                    return define->id == relics.target;
                })) {
            const List<std::string> entries = Split(row->reward, ',');
            const int star = relics.stars[relics.target - 1];
            if (star >= 1 && star <= entries.Count()) {
                const List<std::string> parts = Split(entries[star - 1], ':');
                const int group = parts.Count() >= 2 ? TryParseInt(parts[1]).value_or(0) : 0;
                for (const Ref<DropGroupDefine>& drop : TabtoyLoader::Config().DropGroup) {
                    if (drop->teamId == group) {
                        Grant(session, ParseExcelStringTool::GetIntVec2(drop->items));
                    }
                }
            }
        }
    }
    relics.march = nullptr;
    relics.next = nullptr;
    relics.endsAt = 0;
    relics.back = 0;
    relics.target = 0;
    relics.armyId = 0;
}

// The march turns round where it stands and walks home in `milliseconds`.
void TurnHome(Session& session, int milliseconds, bool rewarded) {
    Relics& relics = session.State<Relics>();
    const Lord& lord = session.State<Lord>();
    wire::SC_PushArmyOne& march = *relics.march;
    march.startx = march.endx;
    march.starty = march.endy;
    march.startType = 0;
    march.endx = lord.profile.x;
    march.endy = lord.profile.y;
    march.endType = 10;
    march.percent = 0;
    march.allTime = milliseconds;
    march.state = static_cast<int>(ArmyState::GoBack);
    session.Push(march);
    relics.next = session.After(milliseconds / 1000.0,
                                Unowned([rewarded](Session& later) { Home(later, rewarded); }));
}

}  // namespace

// The state, with the time left of an exploration or of its return.
R47_SANDBOX_ANSWER(CS_YiJiInfo) { session.Push(InfoOf(session.State<Relics>())); }

// New stars for every site: a thorough search gives none below two.
R47_SANDBOX_ANSWER(CS_RefreshYiJi) {
    Relics& relics = session.State<Relics>();
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    const bool high = request.type == 2;
    if ((request.type != 1 && !high) || relics.Busy() ||
        !Spend(session,
               CostOf(high ? global->worldYiJiHighRefresh : global->worldYiJiNormalRefresh))) {
        session.Push(wire::SC_RefreshYiJi{.result = 0});
        return;
    }
    ++relics.searches;
    for (int site = 1; site <= relics.stars.Count(); ++site) {
        const int roll = static_cast<int>((relics.searches * 7 + site * 3) % MostStars);
        relics.stars[site - 1] = high ? std::max(2, roll + 1) : roll + 1;
    }
    wire::SC_RefreshYiJi answer{.result = 1};
    answer.info = InfoOf(relics).info;
    session.Push(answer);
}

R47_SANDBOX_ANSWER(CS_StartYiJi) {
    Relics& relics = session.State<Relics>();
    const Ref<wire::SC_ViewMoveOne> relic = WorldObjects::At(*session.server, request.x, request.y);
    if (relics.Busy() || request.armyId < 1 || request.targetId < 1 ||
        request.targetId > relics.stars.Count() || !relic || relic->sceneType != 0 ||
        relic->id != request.spriteId) {
        session.Push(wire::SC_StartYiJi{.result = 0});
        return;
    }
    const Lord& lord = session.State<Lord>();
    const int walk = MarchMilliseconds(lord.profile.x, lord.profile.y, relic->x, relic->y);
    const int search = TabtoyLoader::GlobalConfig()->yiJiSearchTime * 1000;
    relics.target = request.targetId;
    relics.armyId = request.armyId;
    relics.back = 0;
    relics.started = NowMilliseconds();
    relics.endsAt = relics.started + walk + search;
    relics.march = Share(wire::SC_PushArmyOne{.armyId = request.armyId,
                                              .roleId = lord.profile.id,
                                              .startx = lord.profile.x,
                                              .starty = lord.profile.y,
                                              .startType = 10,
                                              .endx = relic->x,
                                              .endy = relic->y,
                                              .endType = 0,
                                              .allTime = walk,
                                              .state = static_cast<int>(ArmyState::GoOut),
                                              .roleName = lord.profile.name,
                                              .troopType = 13,
                                              .curHpPer = 100});
    session.Push(*relics.march);
    // At the ruins it searches out of sight, then walks home with what it found.
    relics.next = session.After(
        walk / 1000.0, Unowned([walk, search](Session& later) {
            Relics& there = later.State<Relics>();
            there.march->percent = walk;
            there.march->state = static_cast<int>(ArmyState::YijiSearch);
            later.Push(*there.march);
            there.next = later.After(
                search / 1000.0, Unowned([walk](Session& done) { TurnHome(done, walk, true); }));
        }));
    session.Push(wire::SC_StartYiJi{.result = 1});
}

// The army comes home empty-handed, from where it stands.
R47_SANDBOX_ANSWER(CS_HalfEndYiJi) {
    Relics& relics = session.State<Relics>();
    if (!relics.Busy() || relics.back != 0 || !relics.march) {
        session.Push(wire::SC_HalfEndYiJi{.result = 0});
        return;
    }
    if (relics.next) {
        relics.next->Cancel();
    }
    // Out on the way it walks back as far as it came; at the ruins the whole way.
    const wire::SC_PushArmyOne& march = *relics.march;
    const std::int64_t walked = march.state == static_cast<int>(ArmyState::GoOut)
                                    ? NowMilliseconds() - relics.started
                                    : march.allTime;
    const int home =
        static_cast<int>(std::clamp<std::int64_t>(walked, ShortestWalk, march.allTime));
    relics.back = 1;
    relics.endsAt = NowMilliseconds() + home;
    TurnHome(session, home, false);
    session.Push(wire::SC_HalfEndYiJi{.result = 1, .back = 1, .needTime = home});
}

// The exploring army's march, for the lord's full list of marches.
Ref<wire::SC_PushArmyOne> RelicMarch(Session& session) { return session.State<Relics>().march; }

}  // namespace r47::sandbox
