// The fast horse race of the sample account. The race is open and the lord's horse waits at the
// gate among four other riders; once started it gains its pace every minute until the race closes,
// five minutes on, and the reward of the furthest mark passed waits to be collected. Two events
// wait on the roads of the city, and each one answered gains its distance and makes room for the
// next of the table.
#include "config/parse_excel_string_tool.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "net/wire/common.h"
#include "net/wire/seasonal.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr int Slots = 7;
constexpr int RaceMinutes = 5;
constexpr double Minute = 60;
// The rewards that a renewal goes through in turn: item id and count.
constexpr IntPair Rewards[] = {{12, 5000}, {13, 20000}, {25, 5}};

Ref<FastHorseDefine> Settings() {
    const List<Ref<FastHorseDefine>>& rows = TabtoyLoader::Config().FastHorse;
    return rows.IsEmpty() ? Share(FastHorseDefine{}) : rows.First();
}

struct Race {
    explicit Race(const Account&) {
        const char* names[] = {"Ma Mengqi", "Zhao Zilong", "Lü Fengxian", "Zhang Yide"};
        const int distances[] = {120, 45, 260, 80};
        for (int i = 0; i < 4; ++i) {
            others.Add(Share(wire::KeyVue{.key = NamedLordCalled(names[i])->id,
                                          .vue = distances[i],
                                          .userName = names[i],
                                          .sy = i % 2 == 0 ? 1 : 0}));
        }
        cheeredBy = {"Cao Mengde", "Sun Zhongmou"};
        slots = {1, -1, -1, 2, -1, -1, -1};
    }

    Ref<wire::SC_FastHorsePanel> Panel() const {
        const IntPair reward = Rewards[rewardIndex % std::size(Rewards)];
        return Share(wire::SC_FastHorsePanel{
            .state = open ? 1 : 0,
            .myDis = distance,
            .isAward = collected ? 1 : 0,
            .freeRef = freeRenewals,
            .myAward = {Share(wire::KeyVue{.key = reward.x, .vue = reward.y})},
            .otherDis = others,
            .isStarted = started ? 1 : 0});
    }

    Ref<wire::SC_FastHorseEvent> Events() const {
        wire::SC_FastHorseEvent events;
        for (int slot = 0; slot < slots.Count(); ++slot) {
            if (slots[slot] > 0) {
                events.eventIds.Add(Share(wire::KeyVue{.key = slots[slot], .vue = slot}));
            }
        }
        return Share(std::move(events));
    }

    Ref<wire::SC_FastHorseThumbInfo> Cheers() const {
        wire::SC_FastHorseThumbInfo info;
        for (const std::string& name : cheeredBy) {
            info.players.Add(Share(wire::KeyVue{.userName = name}));
        }
        return Share(std::move(info));
    }

    // The next event of the table that no slot holds, in the emptiest slot after `slot`.
    void Replace(int slot) {
        const List<Ref<FastHorseEventDefine>>& rows = TabtoyLoader::Config().FastHorseEvent;
        slots[slot] = -1;
        for (int step = 1; step <= rows.Count(); ++step) {
            const int id = rows[(nextEvent + step) % rows.Count()]->id;
            if (!slots.Contains(id)) {
                nextEvent = (nextEvent + step) % rows.Count();
                slots[(slot + 2) % Slots] = id;
                return;
            }
        }
    }

    bool open = true;
    bool started = false;
    bool collected = true;
    int distance = 0;
    int freeRenewals = 1;
    int rewardIndex = 0;
    int minutesRun = 0;
    int nextEvent = 1;
    List<Ref<wire::KeyVue>> others;
    List<std::string> cheeredBy;
    List<std::int64_t> slots;
};

void Run(Session& session);

void ScheduleRun(Session& session) { session.After(Minute, Unowned(Run)); }

// A minute of the race: every horse gains its pace, and the last minute closes the race.
void Run(Session& session) {
    Race& race = session.State<Race>();
    if (!race.open || !race.started) {
        return;
    }
    const int pace = std::max(Settings()->minuteMile, 1);
    race.distance += pace * 6;
    // Each rider keeps a pace of his own: the further down the field, the faster.
    for (int i = 0; i < race.others.Count(); ++i) {
        race.others[i]->vue += pace * 4 + (i + 1) * pace;
    }
    if (++race.minutesRun >= RaceMinutes) {
        race.open = false;
        race.collected = false;
    } else {
        ScheduleRun(session);
    }
    session.Push(race.Panel());
}

}  // namespace

R47_SANDBOX_ON_ENTER(77) {
    Race& race = session.State<Race>();
    session.Push(race.Events());
    session.Push(race.Cheers());
}

R47_SANDBOX_ANSWER(CS_FastHorsePanel) { session.Push(session.State<Race>().Panel()); }

R47_SANDBOX_ANSWER(CS_FastHorseStart) {
    Race& race = session.State<Race>();
    if (race.open && !race.started) {
        race.started = true;
        ScheduleRun(session);
    }
    session.Push(race.Panel());
}

R47_SANDBOX_ANSWER(CS_FastHorseRefAward) {
    Race& race = session.State<Race>();
    if (race.open && race.started) {
        if (race.freeRenewals > 0) {
            --race.freeRenewals;
            ++race.rewardIndex;
        } else if (Spend(session, {{IdOf(wire::ItemResType::Gold), Settings()->goldRefAward}})) {
            ++race.rewardIndex;
        }
    }
    session.Push(race.Panel());
}

// The reward of the furthest mark that the horse passed.
R47_SANDBOX_ANSWER(CS_FastHorseAward) {
    Race& race = session.State<Race>();
    if (!race.open && !race.collected) {
        race.collected = true;
        int multiple = 0;
        for (const IntPair& mark : ParseExcelStringTool::GetIntVec2(Settings()->awardMultiple)) {
            if (mark.x > 0 && race.distance >= mark.x) {
                multiple = mark.y;
            }
        }
        const IntPair reward = Rewards[race.rewardIndex % std::size(Rewards)];
        if (multiple > 0) {
            Grant(session, {{reward.x, reward.y * multiple}});
        }
    }
    session.Push(race.Panel());
}

// A rider may be cheered once, and cheers the lord back.
R47_SANDBOX_ANSWER(CS_FastHorseThumb) {
    Race& race = session.State<Race>();
    const Ref<wire::KeyVue> rider = race.others.Find(
        [&](const Ref<wire::KeyVue>& other) { return other->key == request.playerId; });
    if (!rider || rider->sy <= 0) {
        session.ReplyState(Refused);
        return;
    }
    rider->sy = 0;
    race.cheeredBy.Insert(0, rider->userName);
    session.Push(race.Cheers());
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_FastHorseEventRef) { session.Push(session.State<Race>().Events()); }

// The way taken is paid for and gained, and the event makes room for another.
R47_SANDBOX_ANSWER(CS_FastHorseEventExe) {
    Race& race = session.State<Race>();
    const int slot = race.slots.IndexOf(request.eventId);
    const Ref<FastHorseEventDefine> row = TabtoyLoader::Config().FastHorseEvent.Find(
        [&](const Ref<FastHorseEventDefine>& event) { return event->id == request.eventId; });
    if (slot >= 0 && row && (request.type == 0 || request.type == 1)) {
        const int gold = request.type == 0 ? row->oneGold : row->twoGold;
        if (gold <= 0 || Spend(session, {{IdOf(wire::ItemResType::Gold), gold}})) {
            race.distance += request.type == 0 ? row->oneMile : row->twoMile;
            race.Replace(slot);
        }
    }
    session.Push(race.Events());
}

}  // namespace r47::sandbox
