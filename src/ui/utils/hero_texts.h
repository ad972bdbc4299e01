// Which bonds and traits an army of heroes brings about, and how they and skills are described.
// Heroes are given by their table ids.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"

namespace r47 {

class HeroRelation;

namespace UIUtils {

// The bonds that name the hero: anywhere, on the own side, and on the opposing one.
List<Ref<HeroRelation>> GetAllHeroRelationByHeroID(int heroId);
List<Ref<HeroRelation>> GetGoodHeroRelationByHeroID(int heroId);
List<Ref<HeroRelation>> GetBadHeroRelationByHeroID(int heroId);

List<Ref<HeroRelation>> GetSelfHeroRelationByArmyHeroIds(const List<int>& selfArmyHeroIds,
                                                         const List<int>& tarArmyHeroIds);
List<std::string> GetHeroRelationDesc(const List<int>& selfArmyIds, const List<int>& tarArmtIds);
// The texts of those bonds that need no opponent, in the order of the heroes.
List<std::string> GetTeamRelationDesc(const List<int>& heros);
// The name and the bonuses.
std::string GetJiBanDes(const Ref<HeroRelation>& j);

// Every level of the traits, active or not.
List<Ref<HeroTeXinDefine>> GetTeXinListByHeroID(int heroId);
List<Ref<HeroTeXinDefine>> GetTeXinByArmyIDs(const List<int>& armyIds);
// Only the levels that the army has enough heroes for.
List<Ref<HeroTeXinDefine>> GetValidTeXinByArmyIDs(const List<int>& armyIds);
bool IsHeroTeXinExisitsInArmy(const List<int>& armyIds, const Ref<HeroTeXinDefine>& define);
List<int> GetHeroIdListInArmyByTeXinType(const List<int>& armyIds, int teXinType);
std::string GetTeXinHeroNames(const List<int>& armyIds, int teXinType);
// GetValidTeXinDescByArmyIDs and GetTeamBuffStr stand beside HeroTraitWindow, whose rules they use.

// The name of an attribute, or its number where the tables lack it.
std::string PropertyName(int key);

// With `isHeroHave`, that of the player's own hero if there is one; otherwise the table's.
float GetHeroPropById(int prop, int id, bool isHeroHave);

// The scripts' hot.HotUtils.GetSkillDes writes it. Without that it is the row's description,
// rendered with the hero's strength and intellect.
std::string GetSkillDes(const Ref<SkillConifgDefine>& skillDef, const Ref<HeroDefine>& heroDef,
                        float wuli, float zhili, Action<std::string> OnExeption = nullptr);
// Replaces each formula in braces, such as "{(* sh 1.5)}", with its value. `dam` is called "sh".
std::string RenderSkillLisp(std::string_view skillDes, float dam, float zl, float nl);
// Offers RenderSkillLisp to the scripts as r47.RenderSkillLisp(text, dam, zl, nl).
void ExposeSkillTexts();

}  // namespace UIUtils
}  // namespace r47
