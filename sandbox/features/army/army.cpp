// Soldiers, training camps and research as the server keeps them. Research and training run on
// the server's clock; speed-up items take their time off, and the free speed-up and gold finish
// them at once.
#include "config/tables/army.h"

#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

using ParseExcelStringTool::GetIntVec2;

// Both science answers use this value for success. Refusals differ: SC_LearnScience sends 1 and
// SC_ScienceSpeedup sends 0.
constexpr int ScienceAccepted = 2;
// The academy's land, and the lord's bonus to the speed of research.
constexpr int ResearchLand = 106;
constexpr int TimeScience = 220;

// The army state of one lord, reached through session.State. Handlers, timers and the work slots
// all read the same records, so a camp is idle exactly when its soldId is 0 and a research runs
// exactly when its learning is 1. Whatever ends a batch or a research must reset those fields, or
// the slot stays on the list.
struct Army {
    explicit Army(const Account& account) {
        const bool demo = account.IsDemo();
        for (const auto& [id, count] : demo ? List<IntPair>{{101, 1200},
                                                            {102, 800},
                                                            {201, 900},
                                                            {301, 1000},
                                                            {302, 300},
                                                            {401, 600}}
                                            : List<IntPair>{{101, 400}}) {
            idle.Set(id, count);
        }
        if (demo) {
            injured.Set(102, 120);
            injured.Set(401, 40);
            trained = 320;
            researched = 1;
        }
        // Training is possible at these four lands alone; a request for another position finds no
        // camp and is refused.
        for (const int land : {102, 103, 104, 105}) {
            camps.Add(land, Share(wire::TrainingCampData{.position = land}));
        }
        // Each research of the table gets a record, started or not, so a failed lookup later means
        // an unknown id and not a research at its first level.
        for (const Ref<ScienceDefine>& row : TabtoyLoader::Config().Science) {
            sciences.Set(row->id, Share(wire::ScienceData{.scienceId = row->id}));
        }
        if (demo) {
            // The levels are written into the records made just above, so these ids have to be
            // rows of the Science table.
            for (const auto& [id, level] :
                 List<IntPair>{{1001, 2}, {1002, 1}, {1003, 1}, {2001, 1}, {3001, 3}, {3002, 1}}) {
                sciences[id]->level = level;
            }
        }
    }

    // Soldiers at home and free to use. Those led by a drill ground team have been taken out of
    // this count, and a batch joins it when it finishes.
    Dict<int, int> idle;
    Dict<int, int> injured;
    Dict<int, Ref<wire::TrainingCampData>> camps;
    Dict<int, Ref<wire::ScienceData>> sciences;
    // The whole time in seconds of each research that runs.
    Dict<int, int> researchSeconds;
    // The soldiers that training has given the lord, of every kind; the sample lord has had 320.
    int trained = 0;
    // The researches that he has finished; the sample lord has finished one.
    int researched = 0;
};

// Kinds with a count of zero are left out. They do occur, since GetOrAdd creates entries and
// spending the last soldier of a kind leaves its entry behind.
List<Ref<wire::SoldBean>> Beans(const Dict<int, int>& counts) {
    List<Ref<wire::SoldBean>> beans;
    for (const auto& [id, count] : counts) {
        if (count > 0) {
            beans.Add(Share(wire::SoldBean{.soldId = id, .soldNum = count}));
        }
    }
    return beans;
}

// Falls back to a bare record with just the land's id, so that the training messages carry a
// building even where the city has none.
Ref<wire::BuildingData> CampBuilding(Session& session, int land) {
    const Ref<wire::BuildingData> building = session.State<City>().Building(land);
    return building ? building : Share(wire::BuildingData{.id = land});
}

// Ends a batch that has run out, as the server's clock would: the result carries the camp as the
// batch leaves it, idle.
void FinishTraining(Session& session, const Ref<wire::TrainingCampData>& camp) {
    // The order matters: soldId and produce are read for the soldiers before the camp is
    // overwritten, and the result and the queues are pushed after it, so that both show the camp
    // idle. The camp is reset in place because army.camps holds the same record.
    Army& army = session.State<Army>();
    army.idle.GetOrAdd(camp->soldId) += camp->produce;
    army.trained += camp->produce;
    PushSoldiers(session);
    *camp = wire::TrainingCampData{.position = camp->position};
    session.Push(wire::SC_TrainingResult{.trainData = Share(*camp),
                                         .buildingData = CampBuilding(session, camp->position)});
    PushQueues(session);
}

// The batch ends at its time, unless it has ended or been called off by then.
void FinishTrainingOnTime(Session& session, const Ref<wire::TrainingCampData>& camp) {
    // needTime is in milliseconds and the timer takes seconds; dividing as a double keeps the
    // fraction.
    session.At(
        static_cast<double>(camp->needTime) / 1000,
        Unowned([land = camp->position](Session& later) {
            // The camp is looked up again by land because much can happen before the timer fires.
            // No timer is cancelled: after a speed-up or a call-off the old one still fires, and
            // finds the camp idle or a batch whose needTime is later, and does nothing.
            const Ref<wire::TrainingCampData> now = later.State<Army>().camps.GetOr(land);
            if (now && now->soldId != 0 && now->needTime <= later.server->clock.NowMilliseconds()) {
                FinishTraining(later, now);
            }
        }));
}

// Ends a research: its next level, and the pushes that tell of it.
void FinishResearch(Session& session, const Ref<wire::ScienceData>& data) {
    // Everything that marks the research as running is cleared before the pushes, so PushQueues no
    // longer lists it. Clearing help lets the next level ask for help again.
    session.State<Army>().researchSeconds.Remove(data->scienceId);
    data->learning = 0;
    data->needTime = 0;
    data->help = 0;
    ++session.State<Army>().researched;
    data->level += 1;
    session.Push(wire::SC_LearnScienceResult{.scienceData = Share(*data)});
    PushQueues(session);
}

// The research ends at its time, unless it has ended or been called off by then.
void FinishResearchOnTime(Session& session, const Ref<wire::ScienceData>& data) {
    // Works as the training timer does: the record is found again by id, and a timer left over
    // from before a speed-up or a call-off fails the check on learning or needTime.
    session.At(static_cast<double>(data->needTime) / 1000,
               Unowned([id = data->scienceId](Session& later) {
                   const Ref<wire::ScienceData> now = later.State<Army>().sciences.GetOr(id);
                   if (now && now->learning == 1 &&
                       now->needTime <= later.server->clock.NowMilliseconds()) {
                       FinishResearch(later, now);
                   }
               }));
}

// The building type of each arm's camp.
int CampOfArm(int arm) {
    // Arms count from 1, so arm 1 gives 10022 and arm 4 gives 10023. A number outside 1 to 4 gives
    // the third entry, 10021.
    constexpr int Camps[] = {10022, 10024, 10021, 10023};
    return arm >= 1 && arm <= 4 ? Camps[arm - 1] : Camps[2];
}

Ref<wire::ScienceData> Copy(const Ref<wire::ScienceData>& data) { return Share(*data); }

// What the academy's officer and the lord's bonus leave of a level's research time.
int ResearchSeconds(Session& session, const ScienceLevelDefine& row) {
    // Both bonuses become fractions, from hundredths for the academy and ten-thousandths for the
    // lord, and they divide the time instead of being subtracted from it. With needTime 600,
    // additive 20 and valuePer 1000 the result is 600 / (0.2 + 0.1 + 1) = 461.5, cut to 461
    // seconds. Without an academy its share is 0.
    const Ref<wire::BuildingData> academy = session.State<City>().Building(ResearchLand);
    const float land = academy ? static_cast<float>(academy->additive) / 100 : 0.0F;
    const float lord =
        std::abs(static_cast<float>(LordBonus(session, TimeScience).valuePer) / 10000);
    return static_cast<int>(static_cast<float>(row.needTime) / (land + lord + 1));
}

// An item id without a row is worth 0 and so adds nothing to a price.
float Worth(int itemId) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(itemId);
    return item ? item->cost : 0.0F;
}

// Research at once takes what is held of the level's resources, and gold for the rest and for
// the time: the worth of both in whole gold, any fraction dropped.
Goods ResearchAtOnceCost(Session& session, const ScienceLevelDefine& row) {
    Goods cost;
    // The sum is kept in worth, not gold, until the end, so that fractions from the time and from
    // several resources add up before the single rounding.
    float worth = TabtoyLoader::GlobalConfig()->timeToWorth *
                  static_cast<float>(ResearchSeconds(session, row));
    for (const IntPair need : GetIntVec2(row.consume)) {
        // Takes what is held, up to the need. With 500 needed and 300 held, 300 are paid in kind
        // and the worth of the other 200 goes into the gold.
        const int paid = std::clamp(Held(session, need.x), 0, need.y);
        cost.Add({need.x, paid});
        worth += Worth(need.x) * static_cast<float>(need.y - paid);
    }
    const int gold = IdOf(wire::ItemResType::Gold);
    cost.Add({gold, static_cast<int>(std::floor(worth / Worth(gold)))});
    return cost;
}

}  // namespace

// This is the live count, not a copy: a caller's change takes effect at once, but the player sees
// it only after PushSoldiers.
Dict<int, int>& IdleSoldiers(Session& session) { return session.State<Army>().idle; }

int SoldiersTrained(Session& session) { return session.State<Army>().trained; }

int ResearchesFinished(Session& session) { return session.State<Army>().researched; }

// Builds the list afresh from the running records, so there is no second list to keep in step. The
// caller has to change the records first and push the queues afterwards.
List<Ref<wire::Queue>> ResearchAndTrainingQueues(Session& session) {
    const Army& army = session.State<Army>();
    List<Ref<wire::Queue>> slots;
    for (const auto& [id, data] : army.sciences) {
        if (data->learning == 1) {
            // The units differ: time is the end on the clock in milliseconds, totalTime the whole
            // length in seconds. A speed-up moves time and leaves totalTime as it was, so the time
            // saved shows as progress.
            slots.Add(Share(wire::Queue{.state = wire::QueueState::QsLearn,
                                        .typeId = id,
                                        .time = data->needTime,
                                        .type = wire::QueueType::QtScience,
                                        .totalTime = army.researchSeconds.GetOr(id)}));
        }
    }
    for (const auto& [land, camp] : army.camps) {
        if (camp->soldId != 0) {
            // For a batch typeId is the land of the camp, where for a research it is the science
            // id.
            slots.Add(Share(wire::Queue{.state = wire::QueueState::QsTrain,
                                        .typeId = land,
                                        .time = camp->needTime,
                                        .type = wire::QueueType::QtTrain,
                                        .totalTime = camp->trainTime}));
        }
    }
    return slots;
}

void PushSoldiers(Session& session) {
    const Army& army = session.State<Army>();
    session.Push(
        wire::SC_SoldInfo{.soldInfo = Beans(army.idle), .soldInjured = Beans(army.injured)});
}

// SC_ArmyInfo goes out here without teams; the drill ground pushes the one that holds them in its
// own step.
R47_SANDBOX_ON_ENTER(40) {
    Army& army = session.State<Army>();
    PushSoldiers(session);
    session.Push(wire::SC_ArmyInfo{});
    session.Push(wire::SC_ArmyNum{.attNum = 3, .defNum = 1});
    session.Push(wire::SC_AllTrainCampInfo{.trainDatas = army.camps.Values()});
    session.Push(wire::SC_CollegeInfo{.scienceData = army.sciences.Values()});
}

R47_SANDBOX_ANSWER(CS_Training) {
    Army& army = session.State<Army>();
    const Ref<wire::TrainingCampData> camp = army.camps.GetOr(request.position);
    const Ref<SoldierDefine> row = TabtoyLoaderExtension::ToSoldierDefine(request.id);
    const Ref<wire::BuildingData> building = session.State<City>().Building(request.position);
    // The building and its level count only when soldiers are asked for, so a batch can be called
    // off whatever the building's level. The soldier id must be a known one even then.
    if (!camp || !row || (request.produce > 0 && (!building || building->level < row->unlock))) {
        session.Push(wire::SC_Training{.result = 0});
        return;
    }
    // Noted before the camp is changed, since a call-off clears soldId and the queues must still
    // be pushed for it.
    const bool wasTraining = camp->soldId != 0;
    // A produce of 0 calls the batch off: the camp is reset, and neither resources nor soldiers
    // are given for it. Its timer later finds the camp idle.
    if (request.produce == 0) {
        *camp = wire::TrainingCampData{.position = camp->position};
    } else {
        List<IntPair> cost;
        for (const IntPair each : GetIntVec2(row->makeConsume)) {
            cost.Add({each.x, each.y * request.produce});
        }
        // The time is worked out for the whole batch and cut to whole seconds once: 3 soldiers at
        // 1.5 seconds take 4 seconds, not 3.
        const int seconds = static_cast<int>(row->makeTime * static_cast<float>(request.produce));
        if (request.trainMode == 1) {
            // The worth of the time in whole gold, rounded up.
            const int gold = IdOf(wire::ItemResType::Gold);
            // The gold for the time comes on top of the resources. A quotient of 2.1 costs 3 gold
            // here, where research at once rounds down.
            cost.Add(
                {gold, static_cast<int>(std::ceil(TabtoyLoader::GlobalConfig()->timeToWorth *
                                                  static_cast<float>(seconds) / Worth(gold)))});
        }
        // Spend comes last because it takes the goods; a camp that is busy refuses a timed batch
        // before anything is paid.
        if ((camp->soldId != 0 && request.trainMode == 0) || !Spend(session, cost)) {
            session.Push(wire::SC_Training{.result = 0});
            return;
        }
        if (request.trainMode == 1) {
            // Bought at once: the soldiers join, and a batch that runs in the camp goes on.
            army.idle.GetOrAdd(request.id) += request.produce;
            army.trained += request.produce;
            PushSoldiers(session);
        } else {
            *camp = wire::TrainingCampData{.position = camp->position,
                                           .produce = request.produce,
                                           .trainTime = seconds,
                                           .soldId = request.id,
                                           .needTime = NowMilliseconds() + seconds * 1000LL};
            // Must follow the new needTime, from which the timer is set.
            FinishTrainingOnTime(session, camp);
        }
    }
    session.Push(wire::SC_Training{.result = 1,
                                   .buildingData = CampBuilding(session, camp->position),
                                   .trainData = Share(*camp)});
    // Buying at once in an idle camp touches no work slot, so no queues are pushed. A start, a
    // call-off, or a purchase beside a running batch does push them.
    if (wasTraining || camp->soldId != 0) {
        PushQueues(session);
    }
}

// Items take their time off the batch, and the free speed-up ends it.
R47_SANDBOX_ANSWER(CS_TrainingSpeedUp) {
    const Ref<wire::TrainingCampData> camp = session.State<Army>().camps.GetOr(request.position);
    // Widened to 64 bits before multiplying, as the product in milliseconds passes the 32-bit
    // range at about 25 days. Three items of 300 seconds save 900000.
    const std::int64_t saved = std::int64_t{HasteSeconds(request.itemId)} * request.num * 1000;
    // An itemId of 0 is the free speed-up and skips both the check of the saving and the payment.
    // For an item, a saving of zero or less is refused before Spend, so nothing is used up for no
    // gain.
    if (!camp || camp->soldId == 0 ||
        (request.itemId != 0 && (saved <= 0 || !Spend(session, {{request.itemId, request.num}})))) {
        session.Push(wire::SC_TrainingSpeedUp{.retCode = 0});
        return;
    }
    camp->needTime -= saved;
    if (request.itemId == 0 || camp->needTime <= NowMilliseconds()) {
        // The answer goes out before FinishTraining pushes the result, with the present moment as
        // the end rather than a time already past.
        session.Push(wire::SC_TrainingSpeedUp{.retCode = 1, .upgradeTime = NowMilliseconds()});
        FinishTraining(session, camp);
        return;
    }
    session.Push(wire::SC_TrainingSpeedUp{.retCode = 1, .upgradeTime = camp->needTime});
    // The timer set at the start still waits for the old end, so the earlier end needs one of its
    // own.
    FinishTrainingOnTime(session, camp);
    PushQueues(session);
}

R47_SANDBOX_ANSWER(CS_SoldCastOff) {
    Army& army = session.State<Army>();
    for (const Ref<wire::SoldBean>& bean : request.castOff) {
        int& held = army.idle.GetOrAdd(bean->soldId);
        if (bean->soldNum <= 0 || bean->soldNum > held) {
            session.ReplyState(Refused);
            return;
        }
        held -= bean->soldNum;
    }
    PushSoldiers(session);
    session.ReplyState();
}

// Each kind becomes the highest of its line that the city's camp can train, at the same worth.
R47_SANDBOX_ANSWER(CS_SoldUpLevel) {
    Army& army = session.State<Army>();
    const City& city = session.State<City>();
    // The changes are made on a copy and stored at the end, so a refusal at a later entry leaves
    // the army as it was.
    Dict<int, int> idle = army.idle;
    bool changed = false;
    for (const Ref<wire::SoldBean>& bean : request.soldUp) {
        const Ref<SoldierDefine> low = TabtoyLoaderExtension::ToSoldierDefine(bean->soldId);
        if (!low || bean->soldNum <= 0 || bean->soldNum > idle.GetOr(bean->soldId)) {
            session.ReplyState(Refused);
            return;
        }
        const int camp = city.LevelOf(CampOfArm(low->type));
        Ref<SoldierDefine> high;
        for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
            // Candidates share the arm, are unlocked at the camp's level and have a higher id than
            // the present kind. The highest level wins, and on a tie the first row stays.
            if (row->type == low->type && row->unlock <= camp && row->id > bean->soldId &&
                (!high || row->level > high->level)) {
                high = row;
            }
        }
        // A kind with nothing better to become is passed over and keeps its soldiers; the other
        // entries still go ahead.
        if (!high || high->value <= 0) {
            continue;
        }
        idle[bean->soldId] -= bean->soldNum;
        // Multiplying before dividing keeps the worth, and the remainder is dropped: 10 soldiers
        // of value 3 become 10 * 3 / 4 = 7 of value 4.
        idle.GetOrAdd(high->id) += bean->soldNum * low->value / high->value;
        changed = true;
    }
    // When every entry was passed over there is nothing to store, and the request is refused.
    if (!changed) {
        session.ReplyState(Refused);
        return;
    }
    army.idle = idle;
    PushSoldiers(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_SoldierUpgrade) {
    Army& army = session.State<Army>();
    const Ref<SoldierDefine> low = TabtoyLoaderExtension::ToSoldierDefine(request.low);
    const Ref<SoldierDefine> high = TabtoyLoaderExtension::ToSoldierDefine(request.high);
    int& held = army.idle.GetOrAdd(request.low);
    List<IntPair> cost;
    // The price is worked out before the request is checked, hence the guard against an unknown
    // id; nothing is paid until the checks below have passed.
    if (low && high) {
        const Dict<int, int> lowCost = [&] {
            Dict<int, int> each;
            for (const IntPair pair : GetIntVec2(low->makeConsume)) {
                each.Set(pair.x, pair.y);
            }
            return each;
        }();
        for (const IntPair pair : GetIntVec2(high->makeConsume)) {
            // The lord pays the difference between the two kinds. At 50 for the high and 30 for
            // the low, 10 soldiers cost 200. Where the low kind costs more of a resource the
            // difference counts as 0, so nothing is paid back.
            cost.Add({pair.x, std::max(0, pair.y - lowCost.GetOr(pair.x)) * request.highNum});
        }
    }
    // Spend stands last, so goods are taken only when both kinds exist, share an arm and enough
    // soldiers are held.
    if (!low || !high || low->type != high->type || request.highNum <= 0 ||
        request.highNum > held || !Spend(session, cost)) {
        session.ReplyState(Refused);
        return;
    }
    held -= request.highNum;
    army.idle.GetOrAdd(request.high) += request.highNum;
    PushSoldiers(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_LearnScience) {
    Army& army = session.State<Army>();
    const Ref<wire::ScienceData> data = army.sciences.GetOr(request.scienceId);
    // The row of the level after the present one; null at the highest level, which refuses
    // everything but a call-off.
    const Ref<ScienceLevelDefine> next =
        data ? TabtoyLoader::Config().ScienceLevel.Find([&](const Ref<ScienceLevelDefine>& row) {
            return row->scienceId == data->scienceId && row->level == data->level + 1;
        })
             : nullptr;
    const auto refuse = [&] { session.Push(wire::SC_LearnScience{.retCode = 1}); };
    if (!data) {
        refuse();
        return;
    }
    const bool wasLearning = data->learning == 1;
    // Mode 3 calls the research off and keeps its level. It needs no next row and no payment, so
    // it is handled before those checks.
    if (request.mode == 3) {
        army.researchSeconds.Remove(data->scienceId);
        data->learning = 0;
        data->needTime = 0;
        data->help = 0;
    } else {
        // One research runs at a time. This holds back a timed start in mode 1, also of the
        // research that is running, but not a purchase at once in mode 2.
        const bool busy = army.sciences.Values().Exists(
            [](const Ref<wire::ScienceData>& entry) { return entry->learning == 1; });
        const Goods cost = !next               ? Goods()
                           : request.mode == 2 ? ResearchAtOnceCost(session, *next)
                                               : GetIntVec2(next->consume);
        // A missing next row counts as built just to avoid reading through null; the condition
        // below refuses it anyway.
        const bool built = !next || session.State<City>().LevelOf(next->bdId) >= next->bdlevel;
        if (!next || !built || (busy && request.mode == 1) || !Spend(session, cost)) {
            refuse();
            return;
        }
        if (request.mode == 1) {
            const int seconds = ResearchSeconds(session, *next);
            army.researchSeconds.Set(data->scienceId, seconds);
            data->learning = 1;
            data->needTime = NowMilliseconds() + seconds * 1000LL;
            FinishResearchOnTime(session, data);
        } else {
            // Done at once, also when it was under way.
            army.researchSeconds.Remove(data->scienceId);
            // With learning at 0, a timer left from a timed start does nothing when it fires, so
            // the level cannot rise twice.
            data->learning = 0;
            data->needTime = 0;
            data->help = 0;
            data->level += 1;
            ++army.researched;
        }
    }
    session.Push(wire::SC_LearnScience{.retCode = ScienceAccepted, .scienceData = Copy(data)});
    // The queues are pushed when the research was running before or runs now; one bought at once
    // from rest never held a slot.
    if (wasLearning || data->learning == 1) {
        PushQueues(session);
    }
}

// Items take their time off the research, and the free speed-up ends it; the result of one that
// ends it follows the answer.
R47_SANDBOX_ANSWER(CS_ScienceSpeedup) {
    const Ref<wire::ScienceData> data = session.State<Army>().sciences.GetOr(request.scienceId);
    const std::int64_t saved = std::int64_t{HasteSeconds(request.itemId)} * request.num * 1000;
    if (!data || data->learning != 1 ||
        (request.itemId != 0 && (saved <= 0 || !Spend(session, {{request.itemId, request.num}})))) {
        session.Push(wire::SC_ScienceSpeedup{.result = 0});
        return;
    }
    data->needTime -= saved;
    // Decided once, after the saving is taken off, so that the answer and the step below agree.
    const bool ends = request.itemId == 0 || data->needTime <= NowMilliseconds();
    session.Push(wire::SC_ScienceSpeedup{.result = ScienceAccepted,
                                         .needTime = ends ? NowMilliseconds() : data->needTime,
                                         .scienceId = request.scienceId});
    if (ends) {
        FinishResearch(session, data);
        return;
    }
    FinishResearchOnTime(session, data);
    PushQueues(session);
}

R47_SANDBOX_ANSWER(CS_ScienceGangHelp) {
    const Ref<wire::ScienceData> data = session.State<Army>().sciences.GetOr(request.scienceId);
    // Help can be asked for once per run: the flag is set here and cleared when the research ends
    // or is called off. It does not shorten the time.
    if (!data || data->learning != 1 || data->help == 1) {
        session.ReplyState(Refused);
        return;
    }
    data->help = 1;
    session.ReplyState();
}

}  // namespace r47::sandbox
