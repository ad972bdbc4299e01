/*
 * Derives what the hero screens show from the server's record, the config tables and the bag. Set
 * has to come first: it stores the record, then rebuilds the current attributes and the skill
 * slots from it, and methods such as isMaxLevel read the record without a null check. The table
 * row and the base attributes are found once and kept, since they depend on the hero and not on
 * the record. The upgrade checks keep no result; they ask the bag and the tables again on each
 * call, so they follow changes in the bag without being told.
 */
#include "game/common/heroes/hero.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/common_utils.h"
#include "core/date_time_utils.h"
#include "engine/render/sprite.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/equip_tables.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/config.h"
#include "texts/heroes.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using ParseExcelStringTool::GetIntVec2;
using ParseExcelStringTool::ParseAttrToNewDic;
using ParseExcelStringTool::ParseItemStrToListParas;
using wire::HeroState;
using wire::propKey;

// Positions are numbered from 1 to this count; CanDress relies on both ends.
constexpr int BodyPositions = 6;

int HighestLevelOfAnyHero() {
    int highest = 0;
    for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
        highest = std::max(highest, row->maxLv);
    }
    return highest;
}

// Null when the table has no row for that star; each caller tests for it.
Ref<HeroUpDefine> StarRow(int heroId, int star) {
    return TabtoyLoader::Config().HeroUp.Find(
        [&](const Ref<HeroUpDefine>& row) { return row->id == heroId && row->star == star; });
}

// Without the bag there is nothing.
List<Ref<ItemBase>> ItemsOfKind(wire::ItemType kind) {
    const Handle<ItemManager> items = FindManager<ItemManager>();
    return items ? items->GetItemsByItemType(kind) : List<Ref<ItemBase>>();
}

List<Ref<ItemBase>> Worn(int heroId) {
    const Handle<ItemManager> items = FindManager<ItemManager>();
    return items ? items->GetItemOnHero(heroId) : List<Ref<ItemBase>>();
}

// Logs a failure inside a badge check as a warning, and gives the fallback.
template <class R, class F>
R Warned(std::string_view check, R fallback, F&& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        Log::Warning("{0}: {1}", check, error.what());
        return fallback;
    }
}

}  // namespace

Hero::Hero(const Ref<wire::HeroInfoOne>& data) { Set(data); }

void Hero::Set(const Ref<wire::HeroInfoOne>& data) {
    LastRefreshTime = DateTimeUtils::NowDateTimestampInSec();
    dynamicData_ = data;
    // A fresh dictionary, so an attribute that the new record leaves out or sends as zero does not
    // keep its former value.
    currAttrProps = CommonUtils::InitEnumDictionary<propKey, float>();
    for (const Ref<wire::Propertys>& prop : data->props) {
        if (prop->value != 0) {
            currAttrProps.Set(static_cast<propKey>(prop->key), prop->value);
        }
    }
    // The base values come from the table row alone, so one parse serves every later record of the
    // same hero.
    if (!hasBaseAttr_) {
        const Ref<HeroDefine>& row = staticData();
        baseAttrProps =
            ParseAttrToNewDic<propKey>(row->props, LanguageManager::ToLanguage(row->nameId));
        hasBaseAttr_ = true;
    }
    // Has to follow the assignment of dynamicData_, because the slots are built from its star, god
    // star and skills.
    GetPassivitySkills();
}

const Ref<HeroDefine>& Hero::staticData() {
    if (!staticData_ && dynamicData_) {
        // A null result is not remembered as such: the next call looks the row up again.
        staticData_ = ToHeroDefine(dynamicData_->heroId);
    }
    return staticData_;
}

int Hero::Id() { return staticData()->id; }

std::string Hero::NameWithColor() {
    const Ref<HeroDefine>& row = staticData();
    return ColorUtils::withColor(LanguageManager::ToLanguage(row->nameId), row->grade);
}

Ref<Sprite> Hero::HeadSprite() { return UIUtils::GetHeroHeadIcon(Id()); }

Ref<Sprite> Hero::LongHeadSprite() { return UIUtils::GetHeroLongHeadIcon(Id()); }

// The current value is rounded down before the comparison, so 99.6 against a ceiling of 100 is not
// yet full.
bool Hero::isMaxLoyal() const { return GetCurrAttrVal(propKey::Loyalty) >= MaxLoyal(); }

bool Hero::isMaxLevel() const { return dynamicData_->level >= MaxLevel(); }

bool Hero::isMaxStar() { return dynamicData_->star >= staticData()->maxStar; }

int Hero::GetCurrAttrVal(propKey type) const {
    return static_cast<int>(std::floor(currAttrProps.GetOr(type)));
}

int Hero::GetBaseAttrVal(propKey type) const {
    return static_cast<int>(std::floor(baseAttrProps.GetOr(type)));
}

int Hero::MaxLevel() {
    // Worked out on the first call and kept for the rest of the run, so the hero table must be
    // loaded by then.
    static const int highest = HighestLevelOfAnyHero();
    return highest;
}

int Hero::MaxLoyal() {
    // Also read once and kept, with the same need for loaded tables.
    static const int ceiling = ToPropertyDefine(propKey::Loyalty)->heroMax;
    return ceiling;
}

// The lord's level plus a configured allowance, cut at MaxLevel. With an allowance of 5 and a
// MaxLevel of 100, a lord of level 30 permits 35 and one of level 98 permits 100. Without player
// data the lord counts as level 0, so only the allowance is left.
int Hero::ToCanLevelUpMaxLevel() {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    const int playerLevel = lord ? lord->playerLevel : 0;
    return std::min(playerLevel + TabtoyLoader::GlobalConfig()->heroOverPlayerLevel, MaxLevel());
}

float Hero::HeroUpLevelExp(int level) {
    const Ref<HeroExpDefine> row = ToHeroExpDefine(level);
    // With parmB 100, baseExp 50 and expRate 1.2 the level costs 100 + 60 = 160.
    return static_cast<float>(row->parmB + row->baseExp * staticData()->expRate);
}

// Grows with the square of the level and does not use the experience table: level 10 at a rate of
// 1.5 gives 150.
float Hero::HeroLevelAndExp(int level, const Ref<HeroDefine>& heroDef) {
    return static_cast<float>(level * level * heroDef->expRate);
}

// Adds the rest of the current level to the full cost of each level between it and the target. If
// levels 5, 6 and 7 cost 100, 120 and 140, going from 5 to 8 with 30 earned needs 70 + 120 + 140 =
// 330. A target at or below the current level still gives the 70, because the loop does not run.
float Hero::ToTargetLevelNeedExp(int currlevel, int target, float currExp) {
    float need = HeroUpLevelExp(currlevel) - currExp;
    for (int level = currlevel + 1; level < target; ++level) {
        need += HeroUpLevelExp(level);
    }
    return need;
}

// Tries one level after another until the experience no longer suffices. With the costs 100, 120
// and 140 from level 5 and 30 earned, adding 200 covers the 190 for level 7 but not the 330 for
// level 8, so the result is 7. A hero already above the cap gets his own level back, as the loop
// never starts.
int Hero::HeroUpLevelToLevel(int currlevel, float currExp, float addExp) {
    int result = currlevel;
    for (int level = currlevel; level <= ToCanLevelUpMaxLevel(); ++level) {
        if (addExp - ToTargetLevelNeedExp(currlevel, level, currExp) < 0) {
            break;
        }
        result = level;
    }
    return result;
}

int Hero::HeroUpLevelToTargetLevelNeedItemNum(int currlevel, int target, float currExp,
                                              float oneItemExp) {
    // Rounded up, because a part of an item cannot be used: 330 points at 100 each take 4. The
    // experience of one item must be above zero.
    return static_cast<int>(
        std::ceil(ToTargetLevelNeedExp(currlevel, target, currExp) / oneItemExp));
}

// Counts upwards and stops at the first number that reaches the ceiling. From 70 towards 100 at 8
// each, 4 items make 102, so the answer is 4; with useNum 3 the loop ends at 94 and the answer is
// again 4, here meaning more than were offered. A useNum below 1 gives 1.
int Hero::HeroAddLoyalGetMaxNum(float curr, int useNum, float oneItemExp) {
    if (useNum < 1) {
        return 1;
    }
    for (int count = 1; count <= useNum; ++count) {
        if (curr + static_cast<float>(count) * oneItemExp >= static_cast<float>(MaxLoyal())) {
            return count;
        }
    }
    return useNum + 1;
}

bool Hero::IsRansom() const {
    return dynamicData_->state == HeroState::Ransom || dynamicData_->state == HeroState::Captured;
}

int Hero::IsInWar() {
    if (dynamicData_->state != HeroState::JoinWar) {
        return 0;
    }
    return facts::heroArmyState(Id());
}

bool Hero::CanExpUp() {
    // Warned turns an exception from the tables or the bag into a logged warning and a plain no.
    return Warned("CanExpUp", false, [&] {
        if (isMaxLevel()) {
            return false;
        }
        // Being exactly at the cap counts as blocked, since the next level would lie above it.
        if (dynamicData_->level >= ToCanLevelUpMaxLevel() ||
            !HeroTrainManager::CanHeroGrow(*this)) {
            return false;
        }
        // One experience item is enough; whether it would fill the level is not asked.
        return !ItemsOfKind(wire::ItemType::ItemHeroexp).IsEmpty();
    });
}

bool Hero::CanStar() {
    return Warned("CanStar", false, [&] {
        if (!HeroTrainManager::CanHeroGrow(*this) || isMaxStar()) {
            return false;
        }
        // The price of the next star stands in the row of the present one, unlike canAwaken, which
        // reads the row of the step to come.
        const Ref<HeroUpDefine> row = StarRow(Id(), dynamicData_->star);
        // The hero is known to be below his last star here, so a row is expected and its absence
        // is logged as a table error.
        if (!row) {
            Log::Error("HeroUp配置表配置错误:找不到对应星级的数据:  英雄ID:{0}  星级:{1}", Id(),
                       dynamicData_->star);
            return false;
        }
        return ParseItemStrToListParas(row->consume)
            .All([](const ParseExcelStringTool::Paras& pair) {
                return UIUtils::GetItemNumByConfigId(pair.key) >= static_cast<int>(pair.val);
            });
    });
}

Ref<HeroStarGodDefine> Hero::StarGodRow(int star) const {
    const int heroId = dynamicData_->heroId;
    return TabtoyLoader::Config().HeroStarGod.Find([&](const Ref<HeroStarGodDefine>& row) {
        return row->heroId == heroId && row->star == star;
    });
}

bool Hero::HasAll(const List<IntPair>& costs) const {
    return costs.All([](IntPair cost) { return UIUtils::GetItemNumByConfigId(cost.x) >= cost.y; });
}

bool Hero::canAwaken() {
    // A hero at god star 2 is priced by row 3. After the last step no such row exists, and the
    // answer is no.
    const Ref<HeroStarGodDefine> row = StarGodRow(dynamicData_->godStar + 1);
    return row && HasAll(GetIntVec2(row->consume));
}

bool Hero::canTrials() {
    // Looks at the first god star whatever the hero has reached, so it tests the conditions for
    // starting, not for going on.
    const Ref<HeroStarGodDefine> row = StarGodRow(1);
    if (!row) {
        Log::Error("找不到对应的HeroStarGodDefine配置{0}", Id());
        return false;
    }
    // Three conditions must hold together: the items, the level the row asks for, and an exclusive
    // weapon assigned to this hero.
    return HasAll(GetIntVec2(row->consume)) && dynamicData_->level >= row->needLv &&
           DressShenbing();
}

// Reads pairs of item and count, so "101:5,102:3" becomes {101, 5} and {102, 3}. Parts after the
// second in an entry are ignored.
List<IntPair> Hero::GetSkillUpCostList(const Ref<SkillConifgDefine>& skill) {
    List<IntPair> costs;
    const std::string& text = skill->lvCost;
    // A cell of nothing but spaces and carriage returns counts as no cost, not as a malformed
    // entry.
    if (CommonUtils::IsNullOrAllSpace(text) || text.find_first_not_of(" \r") == std::string::npos) {
        return costs;
    }
    for (const std::string& entry : Split(text, ',')) {
        const List<std::string> parts = Split(entry, ':');
        if (parts.Count() < 2) {
            throw FormatError(Format("A skill cost needs an item and a count: {0}", entry));
        }
        costs.Add({ParseInt(parts[0]), ParseInt(parts[1])});
    }
    return costs;
}

bool Hero::CanUpgradeSkill() {
    const int level = dynamicData_->level;
    // A hero without a skill in its first slot, or without skills at all, has nothing to raise.
    if (skillList.IsEmpty() || dynamicData_->skills.IsEmpty()) {
        return false;
    }
    // The first slot of the sorted list only gates the check; the skill that is priced below is
    // the first in the server's own list.
    const Ref<SkillConifgDefine> main = ToSkillConfig.Find(skillList.First().skillId);
    if (!main || main->skilllevel >= level) {
        return false;
    }
    const Ref<SkillConifgDefine> skill = ToSkillConfig.Find(dynamicData_->skills.First()->skillId);
    // No row for the next level in the skill's group means that it is at its last level.
    if (!skill || !GetSkillDefineByGroupIdAndLv(skill->groupid, skill->skilllevel + 1)) {
        return false;
    }
    // A skill may not pass the hero's level: at hero level 20, a skill of level 20 has to wait.
    if (skill->skilllevel >= level) {
        return false;
    }
    return HasAll(GetSkillUpCostList(skill));
}

List<int> Hero::CanDress() {
    List<int> positions;
    Guard("CanDress", [&] {
        if (!HeroTrainManager::CanDress(*this)) {
            return;
        }
        const Handle<ItemManager> items = FindManager<ItemManager>();
        if (!items) {
            return;
        }
        const List<Ref<ItemBase>> worn = items->GetItemOnHero(Id());
        // With each position filled there is nothing to offer, and the search through the bag is
        // spared.
        if (worn.Count() == BodyPositions) {
            return;
        }
        const List<Ref<ItemBase>> bag = items->GetItemsInBag();
        for (int position = 1; position <= BodyPositions; ++position) {
            const auto at = [&](const Ref<ItemBase>& item) {
                const Ref<ItemDefine> row = item->ItemDefine();
                return row && row->position == position;
            };
            // A position counts when nothing is worn there and the bag has an item for it that
            // belongs to no hero, which heroId 0 marks. With 1, 2 and 4 worn and free items for 2
            // and 5 in the bag, only 5 is added.
            if (!worn.Exists(at) && bag.Exists([&](const Ref<ItemBase>& item) {
                    return item->itemData->heroId == 0 && at(item);
                })) {
                positions.Add(position);
            }
        }
    });
    return positions;
}

bool Hero::CanFumo() {
    return Worn(Id()).Exists([](const Ref<ItemBase>& item) { return item->CanMagic(); });
}

bool Hero::CanStrenthUp() {
    return Worn(Id()).Exists([](const Ref<ItemBase>& item) { return item->CanIntensify(); });
}

bool Hero::CanGem() {
    return Worn(Id()).Exists([](const Ref<ItemBase>& item) {
        const Ref<ItemDefine> row = item->ItemDefine();
        // The kind and grade are tested before the item's own CanGem, so other kinds and grades
        // below GetHoleMiniGrade never reach it.
        return row && row->kind == static_cast<int>(wire::ItemType::ItemOutfit) &&
               row->grade >= EquipTables::GetHoleMiniGrade() && item->CanGem();
    });
}

// Stops at the first reason found, so the search for equipment runs only when the others say no.
// Awakening, skills, gems and enchanting do not count here.
bool Hero::IsNew() { return IsRansom() || CanStar() || CanExpUp() || !CanDress().IsEmpty(); }

IntPair Hero::GetAddPoints() {
    const Ref<HeroUpDefine> row = StarRow(Id(), dynamicData_->star);
    float assigned = 0;
    // The shares are added as floats and cut to a whole number once, at the end. Shares of 3 and 2
    // under a star that grants 10 give {5, 10}.
    for (const Ref<wire::Propertys>& prop : dynamicData_->addProps) {
        assigned += prop->value;
    }
    // A star without a row grants nothing.
    return {static_cast<int>(assigned), row ? row->propPoint : 0};
}

Ref<ItemBase> Hero::DressShenbing() {
    const int id = Id();
    return ItemsOfKind(wire::ItemType::ItemOutfitonly).Find([&](const Ref<ItemBase>& item) {
        return item->itemData->heroId == id;
    });
}

Ref<Sprite> Hero::GetHeroTypeSprite(const Ref<HeroDefine>& heroDef) {
    switch (heroDef->kind) {
    case 1:
        return AC_UI::GetAssetFromUI<Sprite>("TB0382_IconWu");
    case 3:
        return AC_UI::GetAssetFromUI<Sprite>("TB0383_IconJun");
    // Kind 2 lands here along with unknown kinds, while GetHeroTypeString tells them apart.
    default:
        return AC_UI::GetAssetFromUI<Sprite>("TB0381_IconFa");
    }
}

std::string Hero::GetHeroTypeString(const Ref<HeroDefine>& heroDef) {
    const int fighting = heroDef->leixing == 1 ? Texts::Melee : Texts::Ranged;
    int kind = Texts::HeroKindOther;
    switch (heroDef->kind) {
    case 1:
        kind = Texts::HeroKindWarrior;
        break;
    case 2:
        kind = Texts::HeroKindStrategist;
        break;
    case 3:
        kind = Texts::HeroKindCommander;
        break;
    default:
        break;
    }
    // The kind comes first and the fighting style follows with no separator between them.
    return LanguageManager::ToLanguage(kind) + LanguageManager::ToLanguage(fighting);
}

void Hero::GetPassivitySkills() {
    skillList.Clear();
    const int heroId = dynamicData_->heroId;
    const auto skillAt = [&](int pos) -> Ref<wire::HeroSkill> {
        return dynamicData_->skills.Find(
            [&](const Ref<wire::HeroSkill>& skill) { return skill->pos == pos; });
    };
    // Starts below zero so that a slot numbered 0 would count as well.
    int highest = -1;
    for (const Ref<HeroUpDefine>& row : TabtoyLoader::Config().HeroUp) {
        // Keeps only rows that open a higher slot than any before. Stars 1 to 4 with grids 1, 1,
        // 2, 3 give slot 1 at star 1, slot 2 at star 3 and slot 3 at star 4. This needs the rows
        // of a hero in rising star order, or a slot would be tied to the wrong star.
        if (row->id != heroId || row->unlockSkillGrid <= highest) {
            continue;
        }
        highest = row->unlockSkillGrid;
        const Ref<wire::HeroSkill> skill = skillAt(highest);
        skillList.Add({.pos = highest,
                       .unlock = dynamicData_->star >= row->star,
                       .skillId = skill ? skill->skillId : 0,
                       .unlockStar = row->star});
    }
    const Ref<wire::HeroSkill> awakened = skillAt(AwakenSkillPos);
    // Listed even while closed, so that a screen can show it locked. Its unlockStar counts god
    // stars, not the stars of the other slots.
    skillList.Add({.pos = AwakenSkillPos,
                   .unlock = awakened && dynamicData_->godStar > 0,
                   .skillId = awakened ? awakened->skillId : 0,
                   .unlockStar = 1});
    // CanUpgradeSkill takes the first entry as the lowest slot, so the order matters beyond
    // display.
    skillList.SortBy([](const Skill& skill) { return skill.pos; });
}

}  // namespace r47
