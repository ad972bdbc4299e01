/*
 * Plays out a battle from an outline, tick by tick, and hands back its starting formations, the
 * events of each tick and the winner. Run places both sides' formations and calls Step for each
 * tick until the shared `winner_` is set, which happens at the last tick at the latest. Step lets
 * the formations act one after another on the same list, so a blow counts at once for those that
 * act later in the tick. Free battles take random damage from hit points; battles fought to their
 * squares' figures get theirs from DueDamage, and Settle evens out the rest at the end.
 */
#include <cmath>
#include <random>

#include "sandbox/features/battle/battle.h"

namespace r47::sandbox {
namespace {

constexpr int RowsAColumn = 4;

// The moving state of one formation. Position and hit points change here only; `data` is also held
// by the battle's starting data and keeps the values from before the first tick.
struct Fighter {
    Ref<wire::ActorData> data;
    float x = 0;
    float y = 0;
    int hp = 0;
    int target = 0;
    // Runs from 0 to 100; a hero's formation that has 100 casts at its next turn in reach.
    float energy = 0;
    wire::StatusEnum status = wire::StatusEnum::SIdle;
    bool hasHero = false;
    // Fought to a square's figures: its strength at the start and at the end, and when it was
    // first struck.
    bool scripted = false;
    int troops = 0;
    int left = 0;
    // Negative until the first blow. DueDamage dates that blow one tick early, so a blow in the
    // first tick gives 0, which already counts as struck.
    float struck = -1;
};

constexpr float Reach = 4;
constexpr float Speed = 3;  // Map units a second.

class Generator {
public:
    // The outline is held by reference and must outlive the generator.
    explicit Generator(const BattleOutline& outline) : outline_(outline), random_(outline.seed) {}

    // Good for one call: the formations and the winner are not reset.
    GeneratedBattle Run() {
        GeneratedBattle battle;
        battle.init = New<wire::BattleInitData>();
        battle.init->totalTime = outline_.totalTime;
        // Ids count from 1 across both sides in the order of `fighters_`; ById relies on this, and
        // 0 is left free to mean no target.
        int id = 1;
        for (int group = 0; group < 2; ++group) {
            const BattleOutline::Side& side = outline_.sides[group];
            battle.init->groupDatas.Add(Share(wire::GroupData{.headImg = side.headImg,
                                                              .name = side.name,
                                                              .power = side.power,
                                                              .playerId = side.playerId,
                                                              .nameId = side.nameId}));
            const bool scripted = outline_.Scripted();
            const int count = scripted ? side.squares.Count()
                                       : std::max(side.heroes.Count(), side.soldiers.Count());
            for (int i = 0; i < count; ++i) {
                Fighter fighter;
                int hero = i < side.heroes.Count() ? side.heroes[i] : 0;
                // Soldiers are dealt in turn: with two kinds, the third formation has the first
                // kind again. Formations past the end of the heroes' list go without a hero.
                int soldier = side.soldiers.Count() ? side.soldiers[i % side.soldiers.Count()] : 0;
                int level = 10 + i;
                std::int64_t master = side.playerId;
                fighter.hp = outline_.formationHp;
                if (scripted) {
                    const BattleOutline::Square& square = side.squares[i];
                    hero = square.hero;
                    soldier = square.soldier;
                    level = square.level != 0 ? square.level : level;
                    fighter.scripted = true;
                    // At least one soldier, so that the formation stands at the start and the
                    // bounds of the clamp for `left` are in order.
                    fighter.troops = std::max(square.troops, 1);
                    master = square.master != 0 ? square.master : side.playerId;
                    fighter.left = std::clamp(square.left, 0, fighter.troops);
                    fighter.hp = fighter.troops;
                }
                fighter.hasHero = hero != 0;
                // Columns of four within the field, the later ones nearer its middle.
                const float column = 2.0F * static_cast<float>(i / RowsAColumn);
                // For example, the sixth formation (i = 5) is in the second column and second row:
                // x = 12 + 2 = 14 on the first side, 48 - 2 = 46 on the other, and y = 8 + 8 = 16
                // on both.
                fighter.x = group == 0 ? 12.0F + column : 48.0F - column;
                fighter.y = 8.0F + 8.0F * static_cast<float>(i % RowsAColumn);
                fighter.data =
                    Share(wire::ActorData{.formationActorId = id++,
                                          .heroConfigId = hero,
                                          .soldierConfigId = soldier,
                                          .group = group,
                                          .squareSkillId = fighter.hasHero ? side.skillId : 0,
                                          .posX = fighter.x,
                                          .posY = fighter.y,
                                          .squareHp = fighter.hp,
                                          .squareMaxHp = fighter.hp,
                                          .heroLevel = level,
                                          .masterId = fighter.hasHero ? master : 0});
                battle.init->actorDatas.Add(fighter.data);
                fighters_.Add(fighter);
            }
        }
        // A limit of 60 seconds with ticks of half a second gives 120 ticks; there is at least
        // one, since the outcome is decided within a tick.
        const int last = std::max(1, static_cast<int>(outline_.totalTime / outline_.tickTime));
        for (int order = 1; order <= last; ++order) {
            auto tick = Share(wire::TickData{.order = order});
            Step(*tick, static_cast<float>(order) * outline_.tickTime, order == last);
            battle.ticks.Add(tick);
            if (winner_ >= 0) {
                break;
            }
        }
        battle.winner = std::max(winner_, 0);
        // A fight to a report's figures is told at its length, so that the time it shows left runs
        // out as it ends; a battle of its own keeps the limit that it may be fought to.
        if (outline_.Scripted()) {
            // 45 ticks of half a second last 22.5 seconds and are told as 23.
            battle.init->totalTime = static_cast<int>(
                std::ceil(static_cast<float>(battle.ticks.Count()) * outline_.tickTime));
        }
        return battle;
    }

private:
    // Each call moves the random sequence on, so adding, dropping or reordering calls changes the
    // battle that a seed gives.
    float Roll() { return std::uniform_real_distribution<float>(0, 1)(random_); }

    void Add(wire::TickData& tick, wire::TickEvent event) {
        tick.tickEvents.Add(Share(std::move(event)));
    }

    int Alive(int group) const {
        return fighters_.Count(
            [&](const Fighter& f) { return f.data->group == group && f.hp > 0; });
    }

    // The nearest enemy, before that one still owed a loss, so that no formation fought to its
    // figures stands unstruck while the others stand at theirs.
    int Nearest(const Fighter& from) const {
        // Stays 0 when no enemy stands.
        int best = 0;
        float bestDistance = 1e9F;
        for (const Fighter& other : fighters_) {
            if (other.data->group == from.data->group || other.hp <= 0) {
                continue;
            }
            // The added million outweighs any distance on the field but stays below the starting
            // best, so a formation already at its figure is still chosen when no other is left.
            const float d = std::hypot(other.x - from.x, other.y - from.y) +
                            (other.scripted && other.hp <= other.left ? 1e6F : 0);
            if (d < bestDistance) {
                bestDistance = d;
                best = other.data->formationActorId;
            }
        }
        return best;
    }

    // Not to be called with 0. The reference holds during Step because no formation is added after
    // Run has placed them.
    Fighter& ById(int id) { return fighters_[id - 1]; }

    // What a blow at the given time takes from a formation fought to its figures: as much as brings
    // its loss to where it is due, `ahead` seconds later, with some spread, and never more than
    // leaves its survivors standing. In a battle fought to its end the loss is due at the time
    // limit, and until then the formation keeps one soldier more than its figure.
    int DueDamage(Fighter& enemy, float now, float ahead) {
        if (enemy.struck < 0) {
            // Dated a tick back, for otherwise no time would have passed at the first blow and an
            // ordinary one would take nothing.
            enemy.struck = now - outline_.tickTime;
        }
        const bool toItsEnd = outline_.toItsEnd;
        const float span = toItsEnd ? static_cast<float>(outline_.totalTime) - enemy.struck
                                    : outline_.fightSeconds;
        // The winner's formations reach their full loss in four fifths of the time: 16 seconds
        // instead of 20.
        const float length = span * (enemy.data->group == outline_.winner ? 0.8F : 1);
        const float share =
            std::clamp((now + (toItsEnd ? 0 : ahead) - enemy.struck) / length, 0.0F, 1.0F);
        const int loss = enemy.troops - enemy.left;
        // With 1000 soldiers of whom 200 are to be left, 5 seconds into 20 the share is 0.25, and
        // the 800 to lose give a due loss of 170 to 230. If 150 have fallen already, this blow
        // takes 20 to 80.
        const int due =
            share >= 1
                ? loss
                : static_cast<int>(static_cast<float>(loss) * share * (0.85F + 0.3F * Roll()));
        // Without the one held back, a formation with a figure of 0 could fall early, and a side
        // wiped out ends the battle.
        const int spared = toItsEnd && share < 1 ? 1 : 0;
        // The spread can put the due loss below what has already fallen, which gives 0, or above
        // the whole loss, which the upper bound stops. That bound is itself kept from going
        // negative for a formation with nothing to lose.
        return std::clamp(due - (enemy.troops - enemy.hp), 0,
                          std::max(0, enemy.hp - enemy.left - spared));
    }

    bool AllAtTheirFigures() const {
        return fighters_.All([](const Fighter& f) { return f.hp <= f.left; });
    }

    // At the end every formation fought to its figures stands at them.
    void Settle(wire::TickData& tick) {
        for (Fighter& fighter : fighters_) {
            if (!fighter.scripted || fighter.hp <= fighter.left) {
                continue;
            }
            // The whole remainder falls in one blow, put down to the formation's own current
            // target.
            Add(tick,
                {.damage = Share(wire::RaiseDamageEvent{.actorId = fighter.data->formationActorId,
                                                        .num = fighter.hp - fighter.left,
                                                        .type = wire::DamageEnum::Att,
                                                        .useId = fighter.target})});
            fighter.hp = fighter.left;
            if (fighter.hp == 0) {
                SetStatus(tick, fighter, wire::StatusEnum::SDeath);
            }
        }
    }

    void SetStatus(wire::TickData& tick, Fighter& fighter, wire::StatusEnum status,
                   Ref<wire::SkillEventInfo> skill = nullptr) {
        // A status already held is not sent again, but one that carries a skill always is.
        if (fighter.status == status && !skill) {
            return;
        }
        fighter.status = status;
        Add(tick,
            {.status = Share(wire::StatusChangeEvent{.actorId = fighter.data->formationActorId,
                                                     .status = status,
                                                     .skillEventInfo = skill})});
    }

    void Step(wire::TickData& tick, float now, bool lastTick) {
        const float move = Speed * outline_.tickTime;
        for (Fighter& fighter : fighters_) {
            if (fighter.hp <= 0) {
                continue;
            }
            const int id = fighter.data->formationActorId;
            // Chosen anew each tick, so attackers move on once their target falls or reaches its
            // figure.
            const int target = Nearest(fighter);
            if (target != fighter.target) {
                fighter.target = target;
                Add(tick, {.formationTarget = Share(wire::FormationTargetEvent{
                               .actorId = id, .formationTargetId = target})});
            }
            // Either the last enemy fell earlier in this tick or the other side was empty from the
            // start.
            if (!target) {
                continue;
            }
            Fighter& enemy = ById(target);
            const float dx = enemy.x - fighter.x;
            const float dy = enemy.y - fighter.y;
            const float distance = std::hypot(dx, dy);
            if (distance > Reach) {
                // Stops at 3.2, a little inside the reach: from 4.3 away the step is 1.1, not the
                // full 1.5 of a half-second tick. The vector sent is the way covered in this tick,
                // not in a second.
                const float step = std::min(move, distance - Reach * 0.8F);
                const auto speed =
                    Share(wire::ActorVector{.x = dx / distance * step, .y = dy / distance * step});
                fighter.x += speed->x;
                fighter.y += speed->y;
                SetStatus(tick, fighter, wire::StatusEnum::SRun);
                Add(tick, {.move = Share(wire::MovingSpeedEvent{.actorId = id, .speed = speed})});
                continue;
            }
            // Must come before the status changes below, which would hide that the formation was
            // running.
            if (fighter.status == wire::StatusEnum::SRun) {
                Add(tick, {.move = Share(wire::MovingSpeedEvent{
                               .actorId = id, .speed = Share(wire::ActorVector{})})});
            }
            const bool cast = fighter.hasHero && fighter.energy >= 100;
            if (cast) {
                fighter.energy = 0;
                SetStatus(tick, fighter, wire::StatusEnum::SSkill,
                          Share(wire::SkillEventInfo{.skillId = fighter.data->squareSkillId,
                                                     .skillTarget = target,
                                                     .skillTime = 1.5F}));
                Add(tick,
                    {.displayCmd = Share(wire::DisplayCmdEvent{
                         .actorId = target, .optionCmd = 1, .cmdName = "Push", .useId = id})});
            } else {
                SetStatus(tick, fighter, wire::StatusEnum::SIdle);
                // A turn adds 10 to 20 even if the blow then misses, so a cast follows six to ten
                // ordinary turns.
                fighter.energy = std::min(100.0F, fighter.energy + 10 + 10 * Roll());
            }
            Add(tick, {.energy = Share(wire::EnergyEvent{.actorId = id, .num = fighter.energy})});
            // A cast cannot miss, and draws no number here.
            if (!cast && Roll() < 0.1F) {
                Add(tick, {.miss = Share(wire::MissEvent{.actorId = target})});
                continue;
            }
            // About as much as makes a formation last for the battle's time.
            const int base = std::max(
                1, static_cast<int>(static_cast<float>(outline_.formationHp) * outline_.tickTime /
                                    static_cast<float>(outline_.totalTime) *
                                    (0.25F + 0.35F * Roll())));
            const int damage = enemy.scripted ? DueDamage(enemy, now, cast ? 1.5F : 0)
                               : cast         ? base * 3
                                              : base;
            // A formation fought to its figures that has already lost what is due takes nothing
            // from this blow.
            if (damage <= 0) {
                continue;
            }
            // Only told with the blow; the hit points lost are not lessened by it.
            const int shield = Roll() < 0.2F ? base / 4 : 0;
            // Hit points stop at 0, while the event tells the full damage.
            const int taken = std::min(enemy.hp, damage);
            enemy.hp -= taken;
            const auto type = cast             ? wire::DamageEnum::Skill
                              : Roll() < 0.15F ? wire::DamageEnum::Critical
                                               : wire::DamageEnum::Att;
            Add(tick, {.damage = Share(
                           wire::RaiseDamageEvent{.actorId = target,
                                                  .num = damage,
                                                  .type = type,
                                                  .skillId = cast ? fighter.data->squareSkillId : 0,
                                                  .useId = id,
                                                  .actionEventIndex = cast ? 1 : 0,
                                                  .hudunNum = shield})});
            if (enemy.hp <= 0) {
                SetStatus(tick, enemy, wire::StatusEnum::SDeath);
                Add(tick, {.killer = Share(wire::KillEvent{.actorId = target, .killerId = id})});
            } else if (!enemy.scripted && Roll() < 0.05F) {
                // Only free battles heal; soldiers coming back would upset a loss that is reckoned
                // by time.
                Add(tick, {.heal = Share(wire::HealEvent{.actorId = target, .num = base / 2})});
                enemy.hp = std::min(outline_.formationHp, enemy.hp + base / 2);
            }
        }
        // A side that stands empty from the start, as a city that no one holds, is not wiped out:
        // the battle lasts its time.
        const auto fielded = [&](int group) {
            return fighters_.Exists([&](const Fighter& f) { return f.data->group == group; });
        };
        // Both sides cannot fall in one tick, as whoever strikes the last blow is still standing.
        for (int group = 0; group < 2; ++group) {
            if (Alive(group) == 0 && fielded(group)) {
                winner_ = 1 - group;
            }
        }
        if (outline_.Scripted() && winner_ < 0 &&
            (lastTick || (!outline_.toItsEnd && AllAtTheirFigures()))) {
            // Neither side was wiped out: the one that lost withdraws, if anyone of it stands once
            // every formation is at its figures.
            Settle(tick);
            // Settle has to run first: it may bring down the last of the losers, and then nobody
            // is left to withdraw.
            winner_ = outline_.winner;
            Add(tick, {.gameEnd = Share(wire::GameEndEvent{
                           .winer = winner_, .run = Alive(1 - winner_) > 0 ? 1 : 0})});
        } else if (outline_.Scripted() && winner_ >= 0) {
            // The side that stands is brought to its figures too, so that the strengths shown at
            // the end match them.
            Settle(tick);
            Add(tick, {.gameEnd = Share(wire::GameEndEvent{.winer = winner_})});
        } else if (winner_ < 0 && lastTick) {
            // At the time limit the side with more hit points wins, and the other withdraws.
            int hp[2] = {0, 0};
            for (const Fighter& fighter : fighters_) {
                hp[fighter.data->group] += std::max(fighter.hp, 0);
            }
            // A tie goes to the first side.
            winner_ = hp[0] >= hp[1] ? 0 : 1;
            Add(tick, {.gameEnd = Share(wire::GameEndEvent{.winer = winner_, .run = 1})});
        } else if (winner_ >= 0) {
            Add(tick, {.gameEnd = Share(wire::GameEndEvent{.winer = winner_})});
        }
    }

    const BattleOutline& outline_;
    std::mt19937 random_;
    List<Fighter> fighters_;
    int winner_ = -1;
};

}  // namespace

// Each call starts afresh from the outline's seed, so the same outline gives the same battle
// again. WonBy depends on this when it tries seeds, and so do records, which keep the outline and
// not the ticks.
GeneratedBattle GenerateBattle(const BattleOutline& outline) { return Generator(outline).Run(); }

}  // namespace r47::sandbox
