// The scenario that a lord plays, as the server holds it, for the answers of its map: its cities,
// events, armies and garrisons, its clock, and the way it ends.
#pragma once

#include "net/wire/scenario.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// The side and the camp that the lord commands in every scenario.
constexpr int LordNpcId = 1;
constexpr int LordGroup = 1;

struct RunningScenario {
    int plotId = 0, level = 0;
    // Server milliseconds; 0 until the lord is ready and the clock runs.
    std::int64_t startTime = 0, endTime = 0;
    Dict<int, Ref<wire::PlotFightCityInfo>> cities;
    Dict<int, Ref<wire::PlotFightEventInfo>> events;
    // Every side's armies, by side and army index.
    Dict<std::pair<int, int>, Ref<wire::PlotFightArmyInfo>> armies;
    Dict<int, Ref<wire::PlotfightCityGroupInfo>> garrisons;
    // The side goals, by target id: how far each has come of its count.
    Dict<int, Ref<wire::PlotFightTarget>> targets;
    // The free borrowings and refills left, and the paid ones made.
    int copyFree = 2, addSoldFree = 2, copyPay = 0, addSoldPay = 0;
    Ref<Scheduled> timeLimit;
    // Where the scenario has the jade seal's contest: the city that holds the seal, 0 without one,
    // and while the lord holds it, when the seal is his for good.
    int sealCity = 0;
    std::int64_t sealHeldUntil = 0;
    Ref<Scheduled> sealWon;
};

// Whether the lord has passed a stage of the break-through, difficulty × 1000 + stage; every lord
// has passed the stage 0, which names none.
bool BreakThroughPassed(Session& session, int stageId);
// The lord's scenario under way, or null.
RunningScenario* Running(Session& session);
// Ends it as won or lost: the stars by the time taken, their rewards granted, the lord's best kept,
// the end pushed and the time limit called off. Nothing when none runs.
void EndScenario(Session& session, bool won);
// The side goals of one kind (a city taken, an army broken) gain `count`; a goal that is met wins
// its seconds, on the clock of the stars and of the time left. Each change is pushed.
void AdvanceTargets(Session& session, int type, int count);
// Every side goal as it stands.
void PushTargets(Session& session);
// Where the jade seal lies, and how long its holder has left to keep it; nothing without one.
void PushSeal(Session& session);
// The lord has taken a city: the seal's, and he wins the scenario by keeping it for its time.
void SealTaken(Session& session, int cityId);

}  // namespace r47::sandbox
