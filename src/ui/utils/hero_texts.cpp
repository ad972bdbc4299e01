/*
 * Finds the bonds and the texin levels that a set of heroes brings about, and writes bonds,
 * properties and skills as text. Bonds are filtered from the whole table or gathered from the
 * heroes' own rows, then worded by one function. Texin levels are expanded from the heroes' types
 * and kept where enough heroes share the type. Skill texts come from a script function if there is
 * one, and otherwise from the formula renderer, which scripts can call as well.
 */
#include "ui/utils/hero_texts.h"

#include "app/language_manager.h"
#include "base/pattern.h"
#include "config/hero_relation.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/formula/void_lisp.h"
#include "engine/script/script_host.h"
#include "texts/common.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using ParseExcelStringTool::ParseAttrToNewDic;

// `side` chooses which of a relation's hero lists is searched, so the three lookups by hero differ
// in that argument alone. Each call walks the whole table.
List<Ref<HeroRelation>> RelationsNaming(int heroId, List<int> HeroRelation::* side) {
    return JiBanDatasLists().Where(
        [&](const Ref<HeroRelation>& relation) { return ((*relation).*side).Contains(heroId); });
}

// A share is in hundredths of a percent: 1500 is written "+15%". A negative value brings its own
// minus sign and takes the colour for losses; zero has no sign and takes the colour for gains.
std::string BonusText(int property, float value, bool isShare) {
    const Ref<GlobalConfigDefine> config = TabtoyLoader::GlobalConfig();
    return Format("{0}<color={1}>{2}{3}</color>", Localized(ToPropertyDefine(property)->nameId),
                  value < 0 ? config->downBuffColor : config->upBuffColor, value > 0 ? "+" : "",
                  isShare ? Format("{0}%", ToInt(value / 100)) : ToString(value));
}

}  // namespace

List<Ref<HeroRelation>> UIUtils::GetAllHeroRelationByHeroID(int heroId) {
    return RelationsNaming(heroId, &HeroRelation::allHeroIdLists);
}

List<Ref<HeroRelation>> UIUtils::GetGoodHeroRelationByHeroID(int heroId) {
    return RelationsNaming(heroId, &HeroRelation::selfHeroIdLists);
}

List<Ref<HeroRelation>> UIUtils::GetBadHeroRelationByHeroID(int heroId) {
    return RelationsNaming(heroId, &HeroRelation::tarHeroIdLists);
}

List<Ref<HeroRelation>> UIUtils::GetSelfHeroRelationByArmyHeroIds(const List<int>& selfArmyHeroIds,
                                                                  const List<int>& tarArmyHeroIds) {
    // Unlike the lookups by hero, this asks each relation whether it holds between the two
    // line-ups.
    return JiBanDatasLists().Where([&](const Ref<HeroRelation>& relation) {
        return relation->RelationExisit(selfArmyHeroIds, tarArmyHeroIds);
    });
}

List<std::string> UIUtils::GetHeroRelationDesc(const List<int>& selfArmyIds,
                                               const List<int>& tarArmtIds) {
    return GetSelfHeroRelationByArmyHeroIds(selfArmyIds, tarArmtIds).Select(GetJiBanDes);
}

List<std::string> UIUtils::GetTeamRelationDesc(const List<int>& heros) {
    List<int> ids;
    for (const int heroId : heros) {
        // A hero that no table knows, as a team of the server's may name, has no bonds; the
        // server's error is said where the team comes in.
        if (const Ref<HeroDefine> hero = ToHeroDefine.Find(heroId)) {
            AddToTarList(hero->jiban, ids);
        }
    }
    // An id without a relation row is dropped before the relation is asked. Only one team is known
    // here, so the opposing side is passed as empty.
    return ids.Select(ToJiBanData)
        .Where(
            [&](const auto& relation) { return relation && relation->RelationExisit(heros, {}); })
        .Select(GetJiBanDes);
}

std::string UIUtils::GetJiBanDes(const Ref<HeroRelation>& j) {
    const std::string name = Localized(j->define->nameId);
    // Handed to both parses below, so that what they report can name the bond.
    const std::string blame = Localized(Texts::BondBonusWrong, name);
    List<std::string> flat;
    for (const auto& [property, value] : ParseAttrToNewDic<int>(j->define->buff, blame)) {
        flat.Add(BonusText(property, value, false));
    }
    List<std::string> percentages;
    for (const auto& [property, value] : ParseAttrToNewDic<int>(j->define->buffper, blame)) {
        percentages.Add(BonusText(property, value, true));
    }
    // Every bonus stands apart from the next by a blank, the percentages after the flat ones:
    // run together, "Intellect+10Physique+15%" would read as one word.
    flat.AddRange(percentages);
    return name + ": " + Join(" ", flat);
}

// The hero's row lists types, and each type stands for several rows, one for each level. The id
// must have a row.
List<Ref<HeroTeXinDefine>> UIUtils::GetTeXinListByHeroID(int heroId) {
    List<Ref<HeroTeXinDefine>> levels;
    for (const int type : ToHeroDefine(heroId)->texin) {
        levels.AddRange(ToHeroTeXinTypeLists(type));
    }
    return levels;
}

List<Ref<HeroTeXinDefine>> UIUtils::GetTeXinByArmyIDs(const List<int>& armyIds) {
    List<Ref<HeroTeXinDefine>> levels;
    for (const int heroId : armyIds) {
        AddToTarList(GetTeXinListByHeroID(heroId), levels);
    }
    return levels;
}

// Each level is judged by itself. Where a type has levels for 2 and 4 heroes, three heroes keep
// the first only, and four keep both.
List<Ref<HeroTeXinDefine>> UIUtils::GetValidTeXinByArmyIDs(const List<int>& armyIds) {
    return GetTeXinByArmyIDs(armyIds).Where(
        [&](const auto& level) { return IsHeroTeXinExisitsInArmy(armyIds, level); });
}

bool UIUtils::IsHeroTeXinExisitsInArmy(const List<int>& armyIds,
                                       const Ref<HeroTeXinDefine>& define) {
    // Entries are counted, not distinct heroes, so an id listed twice counts twice.
    return GetHeroIdListInArmyByTeXinType(armyIds, define->texin).Count() >= define->heroNum;
}

List<int> UIUtils::GetHeroIdListInArmyByTeXinType(const List<int>& armyIds, int teXinType) {
    return armyIds.Where([&](int id) { return ToHeroDefine(id)->texin.Contains(teXinType); });
}

std::string UIUtils::GetTeXinHeroNames(const List<int>& armyIds, int teXinType) {
    const auto nameOf = [](int id) { return Localized(ToHeroDefine(id)->nameId); };
    return Join(Localized(Texts::ListSeparator),
                GetHeroIdListInArmyByTeXinType(armyIds, teXinType).Select(nameOf));
}

std::string UIUtils::PropertyName(int key) {
    const Ref<PropertyDefine> row = ToPropertyDefine(key);
    // A key without a row is shown as its number, so the text is never empty for want of a row.
    return row ? LanguageManager::ToLanguage(row->nameId) : std::to_string(key);
}

float UIUtils::GetHeroPropById(int prop, int id, bool isHeroHave) {
    // The fact is asked only for an owned hero. If it gives nothing, the table's base value below
    // serves, as it does for a hero not owned.
    if (const auto own = isHeroHave ? facts::heroAttribute(id, prop) : std::nullopt) {
        // An owned hero's value is cut down to a whole number: 120.7 gives 120.
        return std::floor(*own);
    }
    return ParseAttrToNewDic<int>(ToHeroDefine(id)->props, "Hero.props").GetOr(prop);
}

std::string UIUtils::GetSkillDes(const Ref<SkillConifgDefine>& skillDef,
                                 const Ref<HeroDefine>& heroDef, float wuli, float zhili,
                                 Action<std::string> OnExeption) {
    // The script's version takes precedence, and its result is returned as it stands; the
    // rendering below runs only without it.
    if (ScriptHost::Has("hot.HotUtils.GetSkillDes")) {
        // Stays empty when the caller gave no handler, and is passed to the script all the same.
        Any onError;
        if (OnExeption) {
            // The handler is captured by copy, so the function does not depend on this call's
            // parameter should the script keep it.
            onError = NativeFunction(Unowned([OnExeption](const List<Any>& given) {
                // A missing or empty first argument reaches the handler as an empty text.
                OnExeption(given.GetOr(0) ? FromAny<std::string>(given[0]) : std::string());
                return Any();
            }));
        }
        return FromAny<std::string>(ScriptHost::Invoke(
            "hot.HotUtils", "GetSkillDes",
            {ToAny(skillDef), ToAny(heroDef), ToAny(wuli), ToAny(zhili), onError}));
    }
    if (!LanguageManager::HasText(skillDef->descriptionId)) {
        return "";
    }
    // `wuli` arrives in the formulas as "sh" and `zhili` as "zl"; "nl" is 0, as this call has no
    // value for it.
    return RenderSkillLisp(Localized(skillDef->descriptionId), wuli, zhili, 0);
}

// Replaces each braced formula by its result and leaves the rest of the text alone. With `dam` at
// 120.5, "{sh}" becomes 121.
std::string UIUtils::RenderSkillLisp(std::string_view skillDes, float dam, float zl, float nl) {
    // The group admits no braces, so of nested ones only the innermost pair matches. Being static,
    // the pattern is built once, at the first call.
    static const Pattern Formula(R"(\{([^{}]*)\})");
    VoidLisp lisp;
    // The names must be bound before the replacement starts, since the formulas are evaluated
    // during it.
    lisp.AddValueNumber("zl", zl);
    lisp.AddValueNumber("sh", dam);
    lisp.AddValueNumber("nl", nl);
    return Formula.Replace(skillDes, [&](const PatternMatch& match) {
        const Ref<Met> value = lisp.Eval(match.groups[1]);
        // Numbers are rounded to whole ones, halves away from zero; a result of another type is
        // written as its own text.
        return value->Type == MetType::Number ? ToString(RoundHalfAwayToInt(value->Num))
                                              : value->ToString();
    });
}

void UIUtils::ExposeSkillTexts() {
    ScriptHost::Expose("RenderSkillLisp", [](const List<Any>& given) -> Any {
        // A number that the script leaves out counts as 0. The text has no such default and must
        // be given first.
        const auto number = [&](int at) { return given.GetOr(at) ? FromAny<float>(given[at]) : 0; };
        return RenderSkillLisp(given[0].As<std::string>(), number(1), number(2), number(3));
    });
}

}  // namespace r47
