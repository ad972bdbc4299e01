// The sample lord's prison: four heroes of other lords, of several grades, one with a ransom on him
// and one whose beheading runs; a beheading that the lord orders is carried out half a minute
// later.
#include "net/wire/officials.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Seconds. The delay of the scheduled call, the captive's countdown and the reply's needTime all
// come from this value, so they change together.
constexpr double SampleBeheading = 30;
// Three days in seconds, 259200, from which each captive's runOffTime is counted down.
constexpr int Escape = 3 * 24 * 3600;

// A lord's captives and the beheadings ordered for them. An account other than the demo one starts
// with an empty prison.
struct Prison {
    explicit Prison(const Account& account) {
        if (!account.IsDemo()) {
            return;
        }
        // The id staggers the time left: 70001 % 7 is 1, so the first captive has one hour off the
        // three days, 255600 seconds, and 70004 has four hours off. The star raises the
        // properties: with 32 they are 308, 246 and 3680.
        const auto captive = [](std::int64_t id, std::int64_t owner, const char* name, int hero,
                                int star, wire::CaptiveState state) {
            return Share(wire::CaptiveData{
                .enemyId = owner,
                .enemyHeroId = hero,
                .ctrlTime = state == wire::CaptiveState::CtCutHead ? 5400 : 0,
                .state = state,
                .runOffTime = Escape - static_cast<int>(id % 7) * 3600,
                .runTime = Escape,
                .ctrlWholeTime = state == wire::CaptiveState::CtCutHead ? 7200 : 0,
                .enemyName = name,
                .generateId = id,
                .property = {Share(wire::CaptiveProperty{.key = 1, .value = 180 + star * 4}),
                             Share(wire::CaptiveProperty{.key = 2, .value = 150 + star * 3}),
                             Share(wire::CaptiveProperty{.key = 3, .value = 2400 + star * 40})},
                .star = star});
        };
        captives = {captive(70001, 30101, "Cao Mengde", 1013, 32, wire::CaptiveState::CtNull),
                    captive(70002, 30102, "Sun Zhongmou", 1006, 24, wire::CaptiveState::CtRansom),
                    captive(70003, 30104, "Liu Jingsheng", 1009, 18, wire::CaptiveState::CtCutHead),
                    captive(70004, 30106, "Tao Gongzu", 1012, 11, wire::CaptiveState::CtNull)};
    }

    Ref<wire::CaptiveData> Find(std::int64_t id) const {
        return captives.Find([&](const auto& captive) { return captive->generateId == id; });
    }

    // Returns right after the removal, so the loop does not go on over the shifted list. An id
    // that is not there changes nothing.
    void Remove(std::int64_t id) {
        for (int i = 0; i < captives.Count(); ++i) {
            if (captives[i]->generateId == id) {
                captives.RemoveAt(i);
                return;
            }
        }
    }

    wire::SC_CaptiveInfo Info() const { return {.captiveData = captives, .prisonerMax = 6}; }

    List<Ref<wire::CaptiveData>> captives;
    // Scheduled calls by the captive's generateId, kept so that a later order can cancel them.
    Dict<std::int64_t, Ref<Scheduled>> beheadings;
};

}  // namespace

R47_SANDBOX_ON_ENTER(79) { session.Push(session.State<Prison>().Info()); }

// A captive carries one order at a time: ransom (2) and beheading (3) start only from CtNull, -2
// and -1 take them back to it, and 4 removes the captive in whatever state he is.
R47_SANDBOX_ANSWER(CS_Captive) {
    Prison& prison = session.State<Prison>();
    const Ref<wire::CaptiveData> captive = prison.Find(request.generateId);
    if (!captive) {
        session.Push(wire::SC_Captive{.result = 0});
        return;
    }
    const std::int64_t id = request.generateId;
    switch (request.ctrlType) {
    case 2:
        // The sum only has to be above zero; the amount itself is not kept.
        if (captive->state != wire::CaptiveState::CtNull || request.money <= 0) {
            session.Push(wire::SC_Captive{.result = 0});
            return;
        }
        captive->state = wire::CaptiveState::CtRansom;
        session.Push(wire::SC_Captive{.result = 1});
        return;
    case 3: {
        if (captive->state != wire::CaptiveState::CtNull) {
            session.Push(wire::SC_Captive{.result = 0});
            return;
        }
        captive->state = wire::CaptiveState::CtCutHead;
        captive->ctrlTime = captive->ctrlWholeTime = static_cast<int>(SampleBeheading);
        session.Push(wire::SC_Captive{.result = 1, .needTime = static_cast<int>(SampleBeheading)});
        // The call finds the prison again through the session it is given and captures only the
        // id, so it holds no reference to this request.
        prison.beheadings.Set(id, session.After(SampleBeheading, Unowned([id](Session& player) {
                                                    Prison& held = player.State<Prison>();
                                                    held.Remove(id);
                                                    held.beheadings.Remove(id);
                                                    player.Push(wire::SC_CaptiveResult{
                                                        .generateId = id, .ctrType = 3});
                                                })));
        return;
    }
    case 4:
        prison.Remove(id);
        // Without the cancel, the call would still push SC_CaptiveResult for a captive who has
        // already gone.
        if (const Ref<Scheduled> beheading = prison.beheadings.GetOr(id)) {
            beheading->Cancel();
        }
        session.Push(wire::SC_Captive{.result = 1});
        return;
    case -1:
        if (captive->state != wire::CaptiveState::CtCutHead) {
            session.Push(wire::SC_Captive{.result = 0});
            return;
        }
        // The sample captive who starts in CtCutHead has no scheduled call, hence the check. Where
        // there is one it must be cancelled, or it would remove the captive although the order was
        // withdrawn.
        if (const Ref<Scheduled> beheading = prison.beheadings.GetOr(id)) {
            beheading->Cancel();
        }
        captive->state = wire::CaptiveState::CtNull;
        session.Push(wire::SC_Captive{.result = 1});
        return;
    case -2:
        if (captive->state != wire::CaptiveState::CtRansom) {
            session.Push(wire::SC_Captive{.result = 0});
            return;
        }
        captive->state = wire::CaptiveState::CtNull;
        session.Push(wire::SC_Captive{.result = 1});
        return;
    default:
        session.Push(wire::SC_Captive{.result = 0});
    }
}

}  // namespace r47::sandbox
