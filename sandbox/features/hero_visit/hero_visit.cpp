// The hero-visit event of the sample account: three stages of one kind, the lord in the second,
// with two of its four targets done and one of them claimed; the first stage's ranking lists him
// sixth with his reward to claim, the second's has three finishers, the third's none. The first
// tiger-hero draw is past for the sample lord; a new lord draws five of the pool's heroes at a
// time, each draw further along the pool, and takes the last five. Another lord comes to the
// event in its first stage, with nothing done and no place on a ranking.
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/seasonal.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToTiggerHeroDefine;
using TabtoyLoaderExtension::ToTiggerHeroTargetDefine;

constexpr std::int64_t Day = 24 * 3'600'000LL;
// Both a target's state and the stage's reward flag use this value. A target goes from 0, not
// done, to 1, done and waiting to be claimed, to 2.
constexpr int Claimed = 2;
// The states of the first tiger-hero draw.
constexpr int NothingDrawn = 0;
constexpr int Drawn = 1;
// The lord's profile holds the same number in tiggerVisitState, so this value and the profile's
// have to change together.
constexpr int Taken = 2;
constexpr int DrawnHeroes = 5;
// How far along the pool each draw starts from the last.
constexpr int DrawStep = 3;

// The member initialisers describe the sample lord, and the constructor overrides them for any
// other account. A new field therefore needs a value that suits both, or another line in the
// branch for other lords.
struct Visit {
    explicit Visit(const Account& account) {
        const std::int64_t now = NowMilliseconds();
        // The window is set around the moment this state is built, two days back and three ahead,
        // all in milliseconds. The finishers' times below are counted from the same start.
        start = now - 2 * Day;
        end = now + 3 * Day;
        targets = {
            Share(wire::TiggerHeroTargetInfo{.id = 201, .state = 2, .cur = 60, .needValue = 60}),
            Share(
                wire::TiggerHeroTargetInfo{.id = 202, .state = 1, .cur = 2000, .needValue = 2000}),
            Share(wire::TiggerHeroTargetInfo{.id = 203, .cur = 420, .needValue = 1000}),
            Share(wire::TiggerHeroTargetInfo{.id = 204, .cur = 2, .needValue = 5})};
        // These targets name no state or progress, so they keep the defaults. The place of -1
        // marks a lord without a rank, and both ranking handlers test for a value below zero.
        if (!account.IsDemo()) {
            stage = 1;
            finishedFirst = -1;
            targets = {Share(wire::TiggerHeroTargetInfo{.id = 101, .needValue = 10}),
                       Share(wire::TiggerHeroTargetInfo{.id = 102, .needValue = 500}),
                       Share(wire::TiggerHeroTargetInfo{.id = 103, .needValue = 3})};
        }
        const char* lords[] = {"Cao Mengde",   "Sun Zhongmou",  "Yuan Benchu",   "Liu Jingsheng",
                               "Ma Shouchang", "Lord of Xinye", "Gongsun Bogui", "Tao Gongzu"};
        // Finishers are added in order of time, 21 minutes apart from one day before the start, so
        // an index in the list is also a place. The last, at index 17, comes 357 minutes after the
        // first. The first eight take the names above and the rest are numbered 9 to 18.
        for (int i = 0; i < 18; ++i) {
            firstFinishers.Add(Share(wire::PlayerTiggerRankData{
                .name = i < 8 ? lords[i] : Format("Lord of the plains {0}", i + 1),
                .time = start - Day + i * 1'260'000LL}));
        }
    }

    Ref<wire::SC_TiggerHeroPanel> Panel() const {
        return Share(wire::SC_TiggerHeroPanel{.id = stage,
                                              .targetInfo = targets,
                                              .startTime = start,
                                              .endTime = end,
                                              .reward = stageClaimed ? Claimed : 0});
    }

    int stage = 2;
    // His place among the first stage's finishers, from 0, or -1.
    int finishedFirst = 5;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // The list holds shared records. A handler that finds a target and sets its state changes what
    // the next panel shows, with nothing to write back.
    List<Ref<wire::TiggerHeroTargetInfo>> targets;
    bool stageClaimed = false;
    List<Ref<wire::PlayerTiggerRankData>> firstFinishers;
    bool rankRewardClaimed = false;
};

// The draw's state can't be settled in the constructor, because it depends on the lord, who is
// reached through the session. Handlers go through Of, which settles it on the first call and
// afterwards just returns the object.
struct TigerDraw {
    explicit TigerDraw(const Account&) {}

    int state = NothingDrawn;
    bool started = false;
    // The heroes of the latest roll. Each successful roll replaces them, and CS_GetAllTiggerHero
    // hands out exactly these.
    List<Ref<wire::TiggerHeroShow>> shown;
    int draws = 0;

    // The lord's state decides the first time: the sample lord is past the draw.
    TigerDraw& Of(Session& session) {
        if (!started) {
            started = true;
            // Any profile value but Taken starts as nothing drawn. A draw in progress could not be
            // resumed from the profile, since the heroes shown are kept here and not there.
            state = session.State<Lord>().profile.tiggerVisitState == Taken ? Taken : NothingDrawn;
        }
        return *this;
    }
};

// Reads the pool from the table row with id 1. Each entry is a pair whose first number is the
// hero; the second is dropped, so it has no effect on the draw.
List<int> DrawPool() {
    const Ref<TiggerHeroVisitDefine> row = TabtoyLoader::Config().TiggerHeroVisit.Find(
        [](const Ref<TiggerHeroVisitDefine>& each) { return each->id == 1; });
    List<int> heroes;
    for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(row ? row->heroPool : "")) {
        heroes.Add(pair.x);
    }
    return heroes;
}

void PushButton(Session& session) {
    const Visit& visit = session.State<Visit>();
    // One target in state 1 is enough to light the button. A stage reward waiting to be claimed
    // does not count here.
    const bool waiting = visit.targets.Exists(
        [](const Ref<wire::TiggerHeroTargetInfo>& target) { return target->state == 1; });
    session.Push(
        wire::SC_TiggerHeroBtn{.id = visit.stage, .state = waiting ? 1 : 0, .endTime = visit.end});
}

}  // namespace

R47_SANDBOX_ON_ENTER(46) { PushButton(session); }

R47_SANDBOX_ANSWER(CS_TiggerHeroPanel) { session.Push(*session.State<Visit>().Panel()); }

R47_SANDBOX_ANSWER(CS_TiggerHeroConReward) {
    Visit& visit = session.State<Visit>();
    const Ref<wire::TiggerHeroTargetInfo> target = visit.targets.Find(
        [&](const Ref<wire::TiggerHeroTargetInfo>& each) { return each->id == request.conId; });
    const Ref<TiggerHeroTargetDefine> row = ToTiggerHeroTargetDefine(request.conId);
    // Only state 1 can be claimed: 0 is unfinished and 2 has been paid. A repeated request is
    // refused because the state moves to Claimed below.
    if (!target || !row || target->state != 1) {
        session.ReplyState(Refused);
        return;
    }
    target->state = Claimed;
    Grant(session, DropItems(row->reward));
    session.ReplyState();
    // The claimed target may have been the last one waiting, so the button is worked out again
    // after the change.
    PushButton(session);
}

// The stage's reward, with those of its targets not yet claimed; every target must be done.
R47_SANDBOX_ANSWER(CS_TiggerHeroReward) {
    Visit& visit = session.State<Visit>();
    const Ref<TiggerHeroDefine> stage = ToTiggerHeroDefine(request.id);
    // States 1 and 2 both count as done. The sample lord's targets 203 and 204 are still at 0, so
    // his stage reward is refused.
    const bool allDone = visit.targets.All(
        [](const Ref<wire::TiggerHeroTargetInfo>& target) { return target->state != 0; });
    if (!stage || request.id != visit.stage || visit.stageClaimed || !allDone) {
        session.ReplyState(Refused);
        return;
    }
    // The stage's goods and those of the unclaimed targets are gathered into one list, so there is
    // a single Grant. Targets claimed earlier are skipped and so are not paid twice. Each target's
    // id needs a row in the target table, as its reward is read from there.
    Goods goods = DropItems(stage->reward);
    for (const Ref<wire::TiggerHeroTargetInfo>& target : visit.targets) {
        if (target->state == 1) {
            target->state = Claimed;
            goods.AddRange(DropItems(ToTiggerHeroTargetDefine(target->id)->reward));
        }
    }
    visit.stageClaimed = true;
    Grant(session, goods);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_TiggerHeroFinishRank) {
    const Visit& visit = session.State<Visit>();
    wire::SC_TiggerHeroFinishRank ranking;
    // The first stage's reward flag is 1 for a lord with a place who has not claimed. The sample
    // lord starts at 1 and drops to 0 after claiming; a lord with place -1 gets 0.
    ranking.rank.Add(Share(wire::TiggerHeroFinish{
        .level = 1,
        .playerData = visit.firstFinishers,
        .myrank = visit.finishedFirst,
        .reward = visit.rankRewardClaimed || visit.finishedFirst < 0 ? 0 : 1}));
    List<Ref<wire::PlayerTiggerRankData>> second;
    for (int i = 0; i < 3; ++i) {
        // The finisher is copied before his time is moved, since the record itself belongs to the
        // first stage's list. The winner of the first stage, at one day before the start, shows
        // here at one day after it.
        second.Add(Share(*visit.firstFinishers[i]));
        second.Last()->time += 2 * Day;
    }
    ranking.rank.Add(Share(wire::TiggerHeroFinish{.level = 2, .playerData = second, .myrank = -1}));
    ranking.rank.Add(Share(wire::TiggerHeroFinish{.level = 3, .myrank = -1}));
    session.Push(ranking);
}

R47_SANDBOX_ANSWER(CS_TiggerHeroRankReward) {
    Visit& visit = session.State<Visit>();
    const Ref<TiggerHeroDefine> stage = ToTiggerHeroDefine(request.level);
    if (!stage || stage->id != 1 || visit.rankRewardClaimed || visit.finishedFirst < 0) {
        session.ReplyState(Refused);
        return;
    }
    visit.rankRewardClaimed = true;
    for (const Ref<TiggerHeroRankRewardDefine>& row : TabtoyLoader::Config().TiggerHeroRankReward) {
        // Ranks in the table count from 1, while finishedFirst counts from 0, so the sample lord's
        // 5 is rank 6. The number is fixed here and must follow if his place changes.
        if (row->level == 1 && row->rank == 6) {
            Grant(session, ParseExcelStringTool::GetIntVec2(row->rankReward));
        }
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GetTiggerHeroVisitPanle) {
    const TigerDraw& draw = session.State<TigerDraw>().Of(session);
    // The heroes are sent only while a draw waits to be taken; before the first roll and after the
    // taking the list is empty.
    session.Push(wire::SC_GetTiggerHeroVisitPanle{
        .state = draw.state,
        .hero = draw.state == Drawn ? draw.shown : List<Ref<wire::TiggerHeroShow>>()});
}

R47_SANDBOX_ANSWER(CS_TiggerHeroRoll) {
    TigerDraw& draw = session.State<TigerDraw>().Of(session);
    const List<int> pool = DrawPool();
    // A pool of at least five also keeps the remainder below from dividing by zero and puts the
    // five picks at five different positions. Rolling again from Drawn is allowed.
    if (draw.state == Taken || pool.Count() < DrawnHeroes) {
        session.Push(wire::SC_TiggerHeroRoll{.result = 0});
        return;
    }
    draw.shown.Clear();
    for (int i = 0; i < DrawnHeroes; ++i) {
        // With a pool of 12, the first draw takes positions 0 to 4, the second 3 to 7, the third 6
        // to 10, and the fourth wraps round to 9, 10, 11, 0 and 1.
        draw.shown.Add(Share(wire::TiggerHeroShow{
            .pos = i, .heroId = pool[(draw.draws * DrawStep + i) % pool.Count()]}));
    }
    draw.draws += 1;
    draw.state = Drawn;
    session.Push(wire::SC_TiggerHeroRoll{.result = 1, .show = draw.shown});
}

R47_SANDBOX_ANSWER(CS_GetAllTiggerHero) {
    TigerDraw& draw = session.State<TigerDraw>().Of(session);
    if (draw.state != Drawn) {
        session.ReplyState(Refused);
        return;
    }
    Heroes& heroes = session.State<Heroes>();
    Lord& lord = session.State<Lord>();
    for (const Ref<wire::TiggerHeroShow>& show : draw.shown) {
        // A hero the lord already has is passed over, with nothing given in his place and no power
        // added.
        if (!heroes.Find(show->heroId)) {
            const Ref<wire::HeroInfoOne> hero = NewHero(show->heroId);
            heroes.owned.Add(hero);
            PushHero(session, hero);
            // The lord's power counts his heroes'.
            for (const Ref<wire::Propertys>& prop : hero->props) {
                if (prop->key == static_cast<int>(wire::propKey::CombatPower)) {
                    lord.profile.power += static_cast<std::int64_t>(prop->value);
                }
            }
        }
    }
    draw.state = Taken;
    // The profile is updated along with the draw, and PushLord follows once both the power and the
    // visit state are final.
    lord.profile.tiggerVisitState = Taken;
    PushLord(session);
    session.ReplyState();
}

}  // namespace r47::sandbox
