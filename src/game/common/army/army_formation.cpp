/*
 * Edits one army team while keeping the soldier pool in step with it. Edits go to curData,
 * baseData stays as the state to return to, and Reset settles the difference with the pool before
 * copying the base again. Changing a group's soldiers takes two calls: OpenUnitEdit puts the old
 * ones back, then Edit takes the new ones or CloseUnitEdit takes the old ones again. Power, load
 * and formation are worked out from curData, so they follow the edits.
 */
#include "game/common/army/army_formation.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/heroes/hero_train_manager.h"
#include "net/codec.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "texts/army.h"
#include "texts/heroes.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using wire::GroupInfo;

// The drill ground.
constexpr int BdtpSoldierManagerment = 1015;
// The test is strict: a hero at 49 is named in the warning, one at 50 is not.
constexpr int LowLoyalty = 50;

Ref<Hero> OwnedHero(int heroId) {
    const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
    return heroes ? heroes->GetHeroById(heroId) : nullptr;
}

// The soldiers that a group leads; none for a group without, or with a kind that no table knows,
// which the drill ground reported when the team came.
Ref<SoldierDefine> SoldierOf(const GroupInfo& group) {
    return group.soldId == 0 ? nullptr : ToSoldierDefine.Find(group.soldId);
}

// Leaves out power and level, so a difference in those alone does not count as an edit in
// CheckFormationChange.
bool SameGroup(const GroupInfo& a, const GroupInfo& b) {
    return a.heroId == b.heroId && a.pos == b.pos && a.soldId == b.soldId && a.soldNum == b.soldNum;
}

// Stricter than SameGroup and compares index by index, so the same groups in another order count
// as different. The count check comes first and keeps the index valid for both lists.
bool SameRecord(const wire::ArmyInfoOne& a, const wire::ArmyInfoOne& b) {
    if (a.teamId != b.teamId || a.armyInfo.Count() != b.armyInfo.Count()) {
        return false;
    }
    for (int i = 0; i < a.armyInfo.Count(); ++i) {
        const GroupInfo& x = *a.armyInfo[i];
        const GroupInfo& y = *b.armyInfo[i];
        if (!SameGroup(x, y) || x.power != y.power || x.level != y.level) {
            return false;
        }
    }
    return true;
}

}  // namespace

ArmyFormation::ArmyFormation(const Ref<wire::ArmyInfoOne>& armyInfo, Ref<SoldierPool> pool)
    : baseData(armyInfo), pool_(std::move(pool)) {
    // curData is still null at this point, so Reset leaves the pool alone and just makes the copy.
    Reset();
}

ArmyFormation::ArmyFormation(const Ref<wire::OtherArmyInfo>& otherArmyInfo)
    : baseData(otherArmyInfo->armyInfoOne),
      ownerName_(otherArmyInfo->name),
      ownerIcon_(otherArmyInfo->head) {
    Reset();
}

std::string ArmyFormation::ActualPower() const {
    float sum = 0;
    for (const Ref<GroupInfo>& group : curData->armyInfo) {
        if (const Ref<SoldierDefine> soldier = SoldierOf(*group)) {
            // Each group's product becomes a whole number before it is added, so fractions of
            // several groups never add up to an extra point.
            sum += static_cast<float>(ToInt(soldier->power * static_cast<float>(group->soldNum)));
        }
        // A hero that the player lacks adds no power.
        if (const Ref<Hero> hero = OwnedHero(group->heroId)) {
            sum += static_cast<float>(hero->GetCurrAttrVal(wire::propKey::CombatPower));
        }
    }
    return std::to_string(ToInt(sum));
}

// Sums the power stored in the groups. Edit does not touch that field, so choosing other soldiers
// leaves this figure as it was, unlike ActualPower.
std::string ArmyFormation::ServerPower() const {
    float sum = 0;
    for (const Ref<GroupInfo>& group : curData->armyInfo) {
        sum += static_cast<float>(group->power);
    }
    return std::to_string(ToInt(sum));
}

int ArmyFormation::SpaceSize() const {
    int load = 0;
    for (const Ref<GroupInfo>& group : curData->armyInfo) {
        if (const Ref<SoldierDefine> soldier = SoldierOf(*group)) {
            // 100 soldiers of weight 2 and 50 of weight 3 make a load of 350.
            load += soldier->weight * group->soldNum;
        }
    }
    return load;
}

Ref<FomationDefine> ArmyFormation::FormationEffect() const {
    return ArmyFormationExtend::GetFormationDefine(ArmyFormationExtend::GetSoldiers(*this));
}

bool ArmyFormation::Contain(int heroId) const {
    return curData && curData->armyInfo.Exists(
                          [&](const Ref<GroupInfo>& group) { return group->heroId == heroId; });
}

int ArmyFormation::GetTeamId() const { return curData->teamId; }

std::string ArmyFormation::GetTeamName() const {
    if (!IsNotEmpty()) {
        return LanguageManager::ToLanguage(Texts::TeamNameEmpty);
    }
    // The team is named after the first group in list order, not by cell. If the hero table lacks
    // that hero, just the suffix remains.
    const Ref<HeroDefine> hero = ToHeroDefine.Find(curData->armyInfo.First()->heroId);
    return (hero ? LanguageManager::ToLanguage(hero->nameId) : "") +
           LanguageManager::ToLanguage(Texts::TeamNameSuffix);
}

bool ArmyFormation::IsNotEmpty() const { return curData && !curData->armyInfo.IsEmpty(); }

bool ArmyFormation::CheckIsSave() const { return baseData && !baseData->armyInfo.IsEmpty(); }

// A team without groups also counts as ready; IsNotEmpty tells that case apart.
bool ArmyFormation::CheckIsReady() const {
    return !curData ||
           curData->armyInfo.All([](const Ref<GroupInfo>& group) { return group->soldNum >= 1; });
}

bool ArmyFormation::CheckFormationChange() const {
    if (!curData || !baseData) {
        // Compares the references: two nulls are no change, a single null is one.
        return curData != baseData;
    }
    if (curData->armyInfo.Count() != baseData->armyInfo.Count()) {
        return true;
    }
    // List order does not matter here, but a new cell does, since SameGroup compares pos. Matching
    // in one direction is enough because the counts are equal, provided that a hero appears once
    // per team.
    return !curData->armyInfo.All([&](const Ref<GroupInfo>& current) {
        return baseData->armyInfo.Exists(
            [&](const Ref<GroupInfo>& base) { return SameGroup(*current, *base); });
    });
}

// Returns the group held by curData, not a copy, so what Edit writes to it changes the team
// directly.
Ref<GroupInfo> ArmyFormation::GroupOf(Hero& hero) const {
    if (!curData) {
        return nullptr;
    }
    const int heroId = hero.Id();
    return curData->armyInfo.Find(
        [&](const Ref<GroupInfo>& group) { return group->heroId == heroId; });
}

// A sign of 1 returns the group's soldiers to the pool, -1 takes them: 30 soldiers with -1 change
// the pool by -30.
void ArmyFormation::Give(const Ref<GroupInfo>& group, int sign) {
    ChangeSoldierCount(group->soldId, sign * group->soldNum);
}

// The new group has no soldiers yet, so the pool stays as it is. The cell must be free and the
// hero not yet in the team, because Remove finds a group by cell and GroupOf by hero.
void ArmyFormation::Add(Hero& hero, int pos) {
    if (curData) {
        curData->armyInfo.Add(Share(GroupInfo{.pos = pos, .heroId = hero.Id()}));
    }
}

void ArmyFormation::Remove(int pos) {
    if (!curData) {
        return;
    }
    const Ref<GroupInfo> group =
        curData->armyInfo.Find([&](const Ref<GroupInfo>& entry) { return entry->pos == pos; });
    if (group) {
        curData->armyInfo.Remove(group);
        Give(group, 1);
    }
}

void ArmyFormation::RemoveAll() {
    if (!curData) {
        return;
    }
    // The copy keeps the groups reachable after Clear, so that their soldiers can still be given
    // back.
    const List<Ref<GroupInfo>> groups = curData->armyInfo;
    curData->armyInfo.Clear();
    for (const Ref<GroupInfo>& group : groups) {
        Give(group, 1);
    }
}

void ArmyFormation::Switch(int oldPos, int newPos) {
    if (!curData) {
        return;
    }
    for (const Ref<GroupInfo>& group : curData->armyInfo) {
        if (group->pos == oldPos) {
            // The else-if matters: a group just moved from cell 2 to 5 must not be sent back to 2
            // in the same pass.
            group->pos = newPos;
        } else if (group->pos == newPos) {
            group->pos = oldPos;
        }
    }
}

// Takes the new soldiers without returning the old ones, which OpenUnitEdit must have done. With
// 30 before and 20 now, opening adds 30 and this takes 20, so the pool gains 10. Calling
// CloseUnitEdit afterwards would take the 20 a second time.
void ArmyFormation::Edit(Hero& hero, int soldId, int soldNum) {
    if (const Ref<GroupInfo> group = GroupOf(hero)) {
        group->soldId = soldId;
        group->soldNum = soldNum;
        ChangeSoldierCount(soldId, -soldNum);
    }
}

Ref<GroupInfo> ArmyFormation::OpenUnitEdit(Hero& data) {
    const Ref<GroupInfo> group = GroupOf(data);
    if (!group) {
        // A loose group, so the caller need not check for null; writing to it does not reach the
        // team.
        return New<GroupInfo>();
    }
    Give(group, 1);
    return group;
}

void ArmyFormation::CloseUnitEdit(Hero& data) {
    if (const Ref<GroupInfo> group = GroupOf(data)) {
        Give(group, -1);
    }
}

// Finish an opened unit edit first: its soldiers are already in the pool while the group still
// counts them, and the sums below would miss that.
void ArmyFormation::Reset() {
    if (curData && baseData && !SameRecord(*curData, *baseData)) {
        for (const Ref<GroupInfo>& base : baseData->armyInfo) {
            const Ref<GroupInfo> current = curData->armyInfo.Find(
                [&](const Ref<GroupInfo>& entry) { return entry->heroId == base->heroId; });
            if (!current) {
                ChangeSoldierCount(base->soldId, -base->soldNum);
            } else if (current->soldId == base->soldId) {
                // With 30 in the base and 20 now, the pool changes by -10, taking back the 10 that
                // the edit had freed.
                ChangeSoldierCount(base->soldId, current->soldNum - base->soldNum);
            } else {
                ChangeSoldierCount(base->soldId, -base->soldNum);
                ChangeSoldierCount(current->soldId, current->soldNum);
            }
        }
        // The loop above went through the base's heroes; this one returns the soldiers of heroes
        // who were added since.
        for (const Ref<GroupInfo>& current : curData->armyInfo) {
            if (!baseData->armyInfo.Exists(
                    [&](const Ref<GroupInfo>& base) { return base->heroId == current->heroId; })) {
                ChangeSoldierCount(current->soldId, current->soldNum);
            }
        }
    }
    if (baseData) {
        // A deep copy, so later edits cannot reach baseData. Groups fetched before this no longer
        // belong to the team.
        curData = DeepCopy(baseData);
    }
}

void ArmyFormation::SelectTeam(Action<> callback, bool isCheck) {
    const auto discard = [this, callback] {
        Reset();
        if (callback) {
            callback();
        }
    };
    if (isCheck && curData && CheckFormationChange()) {
        UIUtils::MsgWindowAsk(LanguageManager::ToLanguage(Texts::DiscardFormationEdits),
                              {this, discard});
        // The edits stay in place for now; the window holds the discard step.
        return;
    }
    discard();
}

void ArmyFormation::ChangeSoldierCount(int soldierId, int changeCount) {
    // Without a pool of its own, a team edits the drill ground's.
    const Ref<SoldierPool> pool = pool_ ? pool_ : facts::drillSoldierPool();
    if (pool) {
        ArmyFormationExtend::ChangeSoldierCount(*pool, soldierId, changeCount);
    }
}

Task<> ArmyFormation::CheckLoyalty(Action<> confirm) {
    // The single space doubles as the mark for "nobody found", so the comparison below must change
    // along with it.
    std::string names = " ";
    for (const Ref<GroupInfo>& group : curData->armyInfo) {
        const Ref<Hero> hero = OwnedHero(group->heroId);
        if (hero && hero->currAttrProps.GetOr(wire::propKey::Loyalty) < LowLoyalty) {
            names += hero->NameWithColor() + " ";
        }
    }
    if (names == " ") {
        if (confirm) {
            confirm();
        }
        co_return;
    }
    co_await UIUtils::MsgWindowAsk(
        Format(LanguageManager::ToLanguage(Texts::LowLoyaltyWarning), names), confirm);
}

List<int> ArmyFormationExtend::GetSoldiers(const ArmyFormation& team) {
    List<int> arms;
    for (const Ref<GroupInfo>& group : team.GetTeamData()->armyInfo) {
        const Ref<SoldierDefine> soldier = SoldierOf(*group);
        if (soldier && !arms.Contains(soldier->type)) {
            arms.Add(soldier->type);
        }
    }
    return arms;
}

Ref<FomationDefine> ArmyFormationExtend::GetFormationDefine(const List<int>& soldiers) {
    Ref<FomationDefine> row;
    Guard("GetFormationDefine", [&] {
        const std::optional<int> level = facts::buildingLevel(BdtpSoldierManagerment);
        if (level) {
            row = ToFormationDefine(*level, soldiers);
        }
    });
    return row;
}

void ArmyFormationExtend::ChangeSoldierCount(SoldierPool& pool, int soldierId, int changeCount) {
    if (soldierId == 0) {
        return;
    }
    bool found = false;
    bool reachedZero = false;
    for (const Ref<Soldier>& soldier : pool) {
        if (soldier->soldierId == soldierId) {
            found = true;
            soldier->num += changeCount;
            // Only exactly zero removes the entry. From 10, a change of -10 drops it, while -15
            // leaves it at -5 until soldiers come back.
            reachedZero = soldier->num == 0;
        }
    }
    // Removed after the loop, since taking an element out would upset the iteration.
    if (reachedZero) {
        pool.RemoveAt(pool.FindIndex(
            [&](const Ref<Soldier>& soldier) { return soldier->soldierId == soldierId; }));
    }
    // Taking soldiers that the pool does not list creates a negative entry: -20 now and 50 later
    // make 30.
    if (!found && changeCount != 0) {
        pool.Add(New<Soldier>(soldierId, changeCount));
    }
}

}  // namespace r47
