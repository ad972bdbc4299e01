// The convoys of the sample server: the lord's four carts, which gold changes, sent with an army
// to a town; three convoys of other lords to rob; two guild convoys forming; the supply convoy.
#include "net/wire/escort.h"

#include "config/parse_excel_string_tool.h"
#include "net/wire/common.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/escort/escort.h"
#include "sandbox/features/guild/guild.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using wire::GangCar;

// Milliseconds, as NowMilliseconds counts, while the journey and forming times of the carts are in
// seconds.
constexpr std::int64_t Minute = 60'000;
// Spent to roll new carts, and also part of the reward of carts of grade 3 and 4.
constexpr int RerollItem = 3013;
constexpr int Gold = 10;
// A cart's destination; the first lies ten minutes away, each further one five minutes more.
constexpr const char* Towns[] = {"Xuchang", "Wancheng", "Xiangyang", "Chengdu"};

Ref<wire::EscortReward> Reward(int item, int count) {
    return Share(wire::EscortReward{.itemModelId = item, .itemNum = count});
}

// A lord's own carts. While one is on the road, out holds its index and both a new roll and a
// second departure are refused; -1 means that none is out.
struct PersonalConvoy {
    List<IntPair> carts;  // Type and grade.
    int rolls = 0;
    int out = -1;
    int escorts = 0;

    explicit PersonalConvoy(const Account&) { Roll(); }

    // The carts follow from the count of rolls alone, so every lord sees the same sequence. The
    // first roll gives types 1, 2, 3, 4 with grades 2, 4, 1, 3; the second gives types 2, 3, 4, 5
    // with grades 3, 1, 2, 3.
    void Roll() {
        static constexpr int Grades[] = {2, 4, 1, 3, 1, 2, 3, 4};
        carts.Clear();
        for (int i = 0; i < 4; ++i) {
            // Types run from 1 to 5 and RewardsOf takes cart.x - 1 as an index into its five
            // loads, so the two must be changed together.
            carts.Add({(rolls + i) % 5 + 1, Grades[(rolls * 3 + i) % 8]});
        }
        ++rolls;
    }

    // Roll has already raised rolls when this is asked: after the first roll cart 0 goes to town
    // 1, Wancheng, and cart 3 to town 0. A new roll moves every cart's town, so a town is good
    // only until then.
    int TownOf(int index) const { return (index + rolls) % 4; }

    // The load, some gold, and an order from the better grades.
    List<Ref<wire::EscortReward>> RewardsOf(int index) const {
        // The index must be valid, which both the panel's answer and this table rely on. Type 1 of
        // grade 2 gives 20000 of item 13, 40 gold and an order entry with a count of 0, as only
        // grades above 2 earn one.
        static constexpr int Loads[] = {13, 14, 15, 16, 12};
        const IntPair cart = carts[index];
        return {Reward(Loads[cart.x - 1], 10000 * cart.y), Reward(Gold, 20 * cart.y),
                Reward(RerollItem, cart.y > 2 ? 1 : 0)};
    }
};

void PushCarts(Session& session) {
    const PersonalConvoy& convoy = session.State<PersonalConvoy>();
    wire::SC_EscortCar push{
        .state = convoy.out >= 0 ? 1 : 0, .escortTime = convoy.escorts, .robTime = 1};
    for (int i = 0; i < convoy.carts.Count(); ++i) {
        push.info.Add(
            Share(wire::EscortCarInfo{.type = static_cast<wire::PersonCarType>(convoy.carts[i].x),
                                      .grade = static_cast<wire::PersonCarGrade>(convoy.carts[i].y),
                                      .state = i == convoy.out ? 1 : 0,
                                      .index = i}));
    }
    session.Push(push);
}

// The guild's convoys that are forming, and the lord's place in them: the sample lord's guild
// mates in his, the strongest of his own guild's in another lord's.
struct GuildConvoys {
    // The cars are held by reference, so a change to a car's members or reward shows wherever the
    // same car is pushed.
    List<Ref<GangCar>> cars;
    // The id of the car joined, 0 for none. The cars' ids start at 9001, so looking up 0 finds no
    // car.
    std::int64_t joined = 0;
    int armyId = 0;
    // Set once the guild mates have been put in, so that later calls do not overwrite those who
    // have joined or left since.
    bool manned = false;

    explicit GuildConvoys(const Account&) {
        const auto member = [](const char* name, int role) {
            // The result is dereferenced unchecked, so each name passed here must be one that
            // NamedLordCalled knows.
            const NamedLord& lord = *NamedLordCalled(name);
            return Share(wire::CarMember{
                .playerId = lord.id, .level = lord.level, .role = role, .name = lord.name});
        };
        cars = {Share(GangCar{.name = "Luoyang", .needTime = 2400, .id = 9001, .index = 1}),
                Share(GangCar{.name = "Chang'an", .needTime = 3600, .id = 9002, .index = 2})};
        // Role 1 leads a car and 0 is a plain member, the same test that CS_StartGangCar makes.
        cars[0]->member = {member("Zhang Yide", 1), member("Ma Mengqi", 0)};
        cars[1]->member = {member("Zhuge Kongming", 1)};
    }

    Ref<GangCar> Find(std::int64_t id) const {
        return cars.Find([&](const Ref<GangCar>& car) { return car->id == id; });
    }
};

bool InGuild(Session& session) { return session.State<Lord>().profile.gangId != 0; }

// The handlers reach the convoys through here and not through the session's state directly, so
// that the guild mates are in place before a car is read.
GuildConvoys& ConvoysOf(Session& session) {
    GuildConvoys& convoys = session.State<GuildConvoys>();
    // Manned once the lord is in a guild, as its cars are his guild's.
    if (!convoys.manned && InGuild(session) && !session.account->IsDemo()) {
        convoys.manned = true;
        const List<Ref<wire::GangUnitMsg>> mates = GuildMates(session);
        // Mates 0 and 1 go into the first car and mate 2 into the second, with 0 and 2 as leaders.
        // Places beyond the guild's list stay empty: with one mate, the first car has its leader
        // alone and the second nobody.
        for (int i = 0; i < convoys.cars.Count() && i < 2; ++i) {
            convoys.cars[i]->member.Clear();
            for (const int mate : i == 0 ? List<int>{0, 1} : List<int>{2}) {
                if (mate < mates.Count()) {
                    convoys.cars[i]->member.Add(
                        Share(wire::CarMember{.playerId = mates[mate]->playerId,
                                              .level = 28,
                                              .role = mate == 1 ? 0 : 1,
                                              .name = mates[mate]->name}));
                }
            }
        }
    }
    return convoys;
}

void PushGuildCars(Session& session) {
    const GuildConvoys& convoys = ConvoysOf(session);
    for (const Ref<GangCar>& car : convoys.cars) {
        // Filled in at every push, so a car added by CS_MakeOneGangCar gets its reward as well.
        car->reward = {Reward(13, 80000), Reward(Gold, 150), Reward(21, 300)};
    }
    session.Push(wire::SC_GangCarNum{
        .info = convoys.cars, .joinCar = convoys.joined, .armyId = convoys.armyId});
}

// The car that the lord has joined, and his place in it; null for none.
Ref<wire::CarMember> Self(Session& session, Ref<GangCar>& car) {
    const GuildConvoys& convoys = ConvoysOf(session);
    // The caller's car is set even when the lord is not found among its members, so the returned
    // member is what tells whether he rides in it.
    car = convoys.Find(convoys.joined);
    const std::int64_t lord = session.State<Lord>().profile.id;
    return car ? car->member.Find([&](const auto& member) { return member->playerId == lord; })
               : nullptr;
}

// The supply convoy, from ten minutes before the lord's first login to fifty after.
struct SupplyConvoy {
    // Milliseconds; 0 until the lord first enters, when the end is fixed.
    std::int64_t end = 0;
    int attacks = 3;
    // The time from which the next attack is allowed; 0 lies in the past, so the first needs no
    // wait.
    std::int64_t restUntil = 0;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_EscortCar) {
    PushCarts(session);
    session.ReplyState();
}

// The reply goes before the new carts, which the window expects after it.
R47_SANDBOX_ANSWER(CS_RefreshEscortCar) {
    PersonalConvoy& convoy = session.State<PersonalConvoy>();
    // The order of the tests matters: with a cart out nothing is spent, and the 20 gold are tried
    // only when the reroll item could not be paid.
    if (convoy.out >= 0 || (!Spend(session, {{RerollItem, 1}}) && !Spend(session, {{Gold, 20}}))) {
        session.ReplyState(Refused);
        return;
    }
    convoy.Roll();
    session.ReplyState();
    PushCarts(session);
}

R47_SANDBOX_ANSWER(CS_SelectOneCar) {
    const PersonalConvoy& convoy = session.State<PersonalConvoy>();
    const int town = convoy.TownOf(request.index);
    wire::SC_SelectOneCar reply;
    // Towns and the rewards are read only for an index that a cart has; for another the reply goes
    // out as it was made, without info. Town 3 is 600 + 900 = 1500 seconds away and has the id
    // 7104.
    if (convoy.carts.HasIndex(request.index)) {
        reply = {.result = 1,
                 .info = Share(wire::LandShowInfo{
                     .name = Towns[town], .time = 600 + 300 * town, .id = 7101 + town})};
        reply.info->reward = convoy.RewardsOf(request.index);
    }
    session.Push(reply);
}

R47_SANDBOX_ANSWER(CS_StartPersonEscort) {
    PersonalConvoy& convoy = session.State<PersonalConvoy>();
    const int town = convoy.TownOf(request.index);
    // The town must be the one that the cart has now, so a choice made before a new roll is
    // refused if the town has moved. After the first roll, cart 0 is accepted with 7102 only.
    if (convoy.out >= 0 || !convoy.carts.HasIndex(request.index) || request.cityId != 7101 + town ||
        !Team(session, request.armyId)) {
        session.Push(wire::SC_StartPersonEscort{});
        return;
    }
    // Set before the push, so that the lord sees this cart on the road and the higher count of
    // escorts.
    convoy.out = request.index;
    ++convoy.escorts;
    PushCarts(session);
    session.Push(wire::SC_StartPersonEscort{.result = 1});
    // The cart and its escort walk the map's road to the town for the journey's time.
    StartMarch(session, request.armyId, 150 + 9 * town, 140 - 7 * town,
               static_cast<int>(wire::TroopType::ToEscort), (600 + 300 * town) * 1000);
    // This delay is in seconds, while StartMarch takes the same journey in milliseconds; both must
    // keep the same formula, or the cart comes free before or after its march ends. On arrival out
    // is cleared first, so the push shows the new carts all at home.
    session.After(600 + 300 * town, Unowned([](Session& later) {
                      later.State<PersonalConvoy>().out = -1;
                      later.State<PersonalConvoy>().Roll();
                      PushCarts(later);
                  }));
}

// The lords' carts that walk the map's roads.
R47_SANDBOX_ANSWER(CS_GetRobHall) {
    const std::int64_t now = NowMilliseconds();
    wire::SC_GetRobHall hall{.robtime = 1, .totalRobtime = 3};
    for (const RoadConvoy& cart : ConvoysOnTheRoad(session)) {
        hall.show.Add(Share(wire::RobHallShowData{.name = cart.owner,
                                                  .power = cart.power,
                                                  .resType = cart.load,
                                                  .resValue = cart.amount,
                                                  .robPer = 20,
                                                  .endTime = cart.arrival,
                                                  .carPlayer = cart.roleId}));
        // A fifth of the load, in step with the robPer of 20 above; the division drops the
        // remainder, so 1004 shows as 200.
        hall.valueShow.Add(
            Share(wire::RobResValueShow{.resType = cart.load, .resValue = cart.amount / 5}));
    }
    // Minutes before now, so 90 lies an hour and a half back, 1560 is 26 hours and 4320 is three
    // days.
    const auto record = [&](int type, const char* name, int minutesAgo) {
        return Share(
            wire::RobRecord{.type = type, .name = name, .time = now - minutesAgo * Minute});
    };
    hall.record = {record(1, "Yuan Shu", 90), record(2, "Lu Bu", 1560),
                   record(1, "Zhang Jiao", 4320)};
    session.Push(hall);
}

R47_SANDBOX_ANSWER(CS_GetRobCarPos) {
    const RoadConvoy cart = ConvoysOnTheRoad(session).Find(
        [&](const RoadConvoy& each) { return each.roleId == request.playerId; });
    // A roleId of 0 stands for no match, so a cart that has left the road gives result 0.
    session.Push(
        wire::SC_GetRobCarPos{.result = cart.roleId ? 1 : 0, .posx = cart.x, .posy = cart.y});
}

R47_SANDBOX_ANSWER(CS_CheckJoinCar) { session.ReplyState(InGuild(session) ? Accepted : Refused); }

R47_SANDBOX_ANSWER(CS_GangCarNum) {
    if (InGuild(session)) {
        PushGuildCars(session);
    }
    session.ReplyState(InGuild(session) ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_GangCar) {
    const Ref<GangCar> car = ConvoysOf(session).Find(request.id);
    if (car) {
        session.Push(wire::SC_GangCar{.car = car});
    }
    session.ReplyState(car ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_MakeOneGangCar) {
    GuildConvoys& convoys = ConvoysOf(session);
    const int index = convoys.cars.Count() + 1;
    convoys.cars.Add(
        Share(GangCar{.name = "Ye", .needTime = 3000, .id = 9000 + index, .index = index}));
    PushGuildCars(session);
    session.ReplyState();
}

// Army 0 from a member of the car takes him out of it; the first in a car leads it.
R47_SANDBOX_ANSWER(CS_JoinGangCar) {
    GuildConvoys& convoys = ConvoysOf(session);
    const Ref<GangCar> car = convoys.Find(request.id);
    // Army 0 means leaving only for the car that the lord has joined; for any other car the
    // request must pass the test for an army.
    const bool leaving = car && convoys.joined == request.id && request.armyId == 0;
    if (!car || (!leaving && !Team(session, request.armyId))) {
        session.ReplyState(Refused);
        return;
    }
    Ref<GangCar> before;
    // He leaves his earlier car before he enters the new one, so he is never listed in two. When
    // both are the same car, he gives up his place and is added again at the end.
    if (const Ref<wire::CarMember> self = Self(session, before)) {
        before->member.Remove(self);
    }
    const wire::PlayerData& lord = session.State<Lord>().profile;
    if (!leaving) {
        // Whether the car is empty is read after the removal above, so a lord alone in his car who
        // joins it again with another army still leads it.
        car->member.Add(Share(wire::CarMember{.playerId = lord.id,
                                              .level = lord.playerLevel,
                                              .img = lord.avatar,
                                              .role = car->member.IsEmpty() ? 1 : 0,
                                              .name = lord.name}));
    }
    convoys.joined = leaving ? 0 : car->id;
    convoys.armyId = leaving ? 0 : request.armyId;
    PushGuildCars(session);
    session.Push(wire::SC_GangCar{.car = car});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangCarArmy) {
    ConvoysOf(session).armyId = request.armyId;
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_KickCarMember) {
    Ref<GangCar> car;
    if (Self(session, car)) {
        car->member.RemoveAll(
            [&](const auto& member) { return member->playerId == request.memberId; });
        session.Push(wire::SC_GangCar{.car = car});
    }
    session.ReplyState();
}

// The leader sets the car off; a member declares himself ready.
R47_SANDBOX_ANSWER(CS_StartGangCar) {
    GuildConvoys& convoys = ConvoysOf(session);
    Ref<GangCar> car;
    const Ref<wire::CarMember> self = Self(session, car);
    if (!self) {
        session.ReplyState(Refused);
        return;
    }
    self->ready = 1;
    if (self->role == 1) {
        // The list lets the car go, but the local references still hold it and the member for the
        // push below. Clearing joined leaves the lord free to join another car.
        convoys.cars.Remove(car);
        convoys.joined = convoys.armyId = 0;
    }
    session.Push(wire::SC_StartGangCar{.car = car, .state = self->role == 1 ? 1 : 0});
    session.ReplyState();
}

R47_SANDBOX_ON_ENTER(75) {
    SupplyConvoy& convoy = session.State<SupplyConvoy>();
    // Fixed at the first entry and kept at later ones, even for a lord without a guild, so the
    // convoy's hour does not start again when he returns.
    convoy.end = convoy.end ? convoy.end : NowMilliseconds() + 50 * Minute;
    if (InGuild(session)) {
        session.Push(wire::SC_GangSystemCarState{
            .have = 1, .startTime = convoy.end - 60 * Minute, .endTime = convoy.end});
    }
}

R47_SANDBOX_ANSWER(CS_GangSystemCarPanel) {
    const SupplyConvoy& convoy = session.State<SupplyConvoy>();
    session.Push(wire::SC_GangSystemCarPanel{
        .id = 1,
        .time = convoy.attacks,
        .cd = std::max(0, static_cast<int>((convoy.restUntil - NowMilliseconds()) / 1000)),
        .monsterId = 9001,
        .endTime = InGuild(session) ? convoy.end : 0});
}

R47_SANDBOX_ANSWER(CS_GangSystemCarFight) {
    SupplyConvoy& convoy = session.State<SupplyConvoy>();
    // Decided once, before anything changes, so a refused attack costs neither a try nor a new
    // rest. One that is taken uses up a try and starts five minutes of rest.
    const bool taken = convoy.attacks > 0 && convoy.restUntil <= NowMilliseconds() &&
                       Team(session, request.armyId);
    convoy.attacks -= taken ? 1 : 0;
    convoy.restUntil = taken ? NowMilliseconds() + 300'000 : convoy.restUntil;
    session.ReplyState(taken ? Accepted : Refused);
}

}  // namespace r47::sandbox
