/*
 * Works out which trait rows and bonds an army's heroes bring into force, adds up their bonuses
 * and builds the texts that describe them. GetTraitAndHeros picks the active rows and
 * GetTraitPropsDic parses the bonuses of one row; the army totals and the descriptions are built
 * on these two. Bonds take a path of their own in GetJibansInArmy. Results are computed afresh
 * from the tables on each call, and hero ids without a row are passed over.
 */
#include "game/common/heroes/hero_traits.h"

#include "app/language_manager.h"
#include "config/hero_relation.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "game/common/heroes/hero_train_manager.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "ui/utils/hero_texts.h"

namespace r47 {

namespace {

using namespace TabtoyLoaderExtension;
using HeroTraits::Bonuses;

// "key:value,..." of whole numbers; throws for anything else.
List<IntPair> StrictPairs(const std::string& text) {
    List<IntPair> pairs;
    // Blank text means a row without bonuses, not an error. The second test also accepts text made
    // up of only blanks and carriage returns.
    if (CommonUtils::IsNullOrAllSpace(text) || text.find_first_not_of(" \r") == std::string::npos) {
        return pairs;
    }
    for (const std::string& entry : Split(text, ',')) {
        const List<std::string> parts = Split(entry, ':');
        // An entry without a colon has no value to read. Throwing here lets GetTraitPropsDic
        // reject the row as a whole.
        if (parts.Count() < 2) {
            throw FormatError(Format("Not a pair: \"{0}\"", entry));
        }
        pairs.Add({ParseInt(parts[0]), ParseInt(parts[1])});
    }
    return pairs;
}

// A key that the sum lacks gets a new entry first. Flat amounts and percentages are added
// separately, as they are different units.
void AddTo(Bonuses& sum, const Bonuses& more) {
    for (const auto& [key, value] : more) {
        Vec2<float, float>& entry = sum.GetOrAdd(key);
        entry.x += value.x;
        entry.y += value.y;
    }
}

// The shortest general form: 50, 2.5.
std::string Shortest(float value) { return Format("{0}", value); }

// Only a rise needs a sign added, because the text of a negative value already starts with its
// minus. The value chooses the colour and sign, while the text may show it in another unit, as the
// percentages do.
std::string Coloured(float value, std::string_view text) {
    const std::string colour = value < 0 ? HeroTraits::GetRed() : HeroTraits::GetGreen();
    return Format("<color={0}>{1}{2}</color>", colour, value > 0 ? "+" : "", text);
}

// A key without a row gives an empty name, so the description then shows the bare value.
std::string PropertyName(int key) {
    const Ref<PropertyDefine> row = ToPropertyDefine(key);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

}  // namespace

// Groups the heroes by trait type, then takes every row of a held type whose heroNum is reached.
// With three heroes of one type and rows that need 2, 3 and 4, the first two rows are both active,
// and each comes with all three heroes. A hero with several types counts towards each of them.
List<HeroTraits::ActiveTrait> HeroTraits::GetTraitAndHeros(const List<int>& heros) {
    Dict<int, List<int>> holders;
    for (const int heroId : heros) {
        // A team of the server's may name a hero that no table knows; he holds no trait.
        const Ref<HeroDefine> hero = ToHeroDefine.Find(heroId);
        for (const int type : hero ? hero->texin : List<int>()) {
            holders.GetOrAdd(type).Add(heroId);
        }
    }
    List<ActiveTrait> active;
    for (const auto& [type, ids] : holders) {
        for (const Ref<HeroTeXinDefine>& row : TabtoyLoader::Config().HeroTeXin) {
            if (row->texin == type && row->heroNum <= ids.Count()) {
                active.Add({row, ids});
            }
        }
    }
    return active;
}

// Merges the two columns by key: 1:30 in buff and 1:500 in buffper give key 1 the pair 30 and 500,
// which means 30 flat and 5 percent. A key repeated within one column keeps its last value.
Bonuses HeroTraits::GetTraitPropsDic(const Ref<HeroTeXinDefine>& t) {
    try {
        Bonuses bonuses;
        for (const IntPair pair : StrictPairs(t->buff)) {
            bonuses.GetOrAdd(pair.x).x = static_cast<float>(pair.y);
        }
        for (const IntPair pair : StrictPairs(t->buffper)) {
            bonuses.GetOrAdd(pair.x).y = static_cast<float>(pair.y);
        }
        return bonuses;
    } catch (const std::exception& error) {
        // One bad pair discards both columns, so that a row never counts in part. The row's id is
        // logged first, as the parser's message does not name the row.
        Log::Error("特性id={0}的配置有问题", t->iD);
        Log::Error(error.what());
        return {};
    }
}

// A key with both a flat amount and a percentage yields two entries, the flat one first, and a
// zero yields none. The stored percentage is in hundredths, so 500 is shown as +5%.
List<Vec2<int, std::string>> HeroTraits::GetTraitProps(const Ref<HeroTeXinDefine>& t) {
    List<Vec2<int, std::string>> texts;
    for (const auto& [key, value] : GetTraitPropsDic(t)) {
        if (value.x != 0) {
            texts.Add({key, Coloured(value.x, Shortest(value.x))});
        }
        if (value.y != 0) {
            texts.Add({key, Coloured(value.y, Format("{0}%", ToInt(value.y / 100)))});
        }
    }
    return texts;
}

// Levels of the same type add up: if the rows for 2 and for 3 heroes are both active, the total
// holds the bonuses of both.
Bonuses HeroTraits::GetTraitPropsInArmy(const List<int>& heros) {
    Bonuses sum;
    for (const ActiveTrait& trait : GetTraitAndHeros(heros)) {
        AddTo(sum, GetTraitPropsDic(trait.first));
    }
    return sum;
}

// Keeps the bonuses apart by row where GetTraitPropsInArmy adds them together. A row that does not
// parse is still listed, with empty bonuses.
Dict<Ref<HeroTeXinDefine>, Bonuses> HeroTraits::GetTraiInfoOfArmy(const List<int>& heros) {
    Dict<Ref<HeroTeXinDefine>, Bonuses> info;
    for (const ActiveTrait& trait : GetTraitAndHeros(heros)) {
        info.Set(trait.first, GetTraitPropsDic(trait.first));
    }
    return info;
}

Dict<Ref<HeroTeXinDefine>, std::pair<List<int>, Bonuses>> HeroTraits::GetTraiInfoAndHeroOfArmy(
    const List<int>& heros) {
    Dict<Ref<HeroTeXinDefine>, std::pair<List<int>, Bonuses>> info;
    for (const ActiveTrait& trait : GetTraitAndHeros(heros)) {
        info.Set(trait.first, {trait.second, GetTraitPropsDic(trait.first)});
    }
    return info;
}

Bonuses HeroTraits::GetJibansInArmy(const List<int>& heros) {
    const HashSet<int> heroSet = [&] {
        HashSet<int> set;
        for (const int id : heros) {
            set.Add(id);
        }
        return set;
    }();
    List<int> candidates;
    for (const int heroId : heros) {
        const Ref<HeroDefine> hero = ToHeroDefine.Find(heroId);
        for (const int bond : hero ? hero->jiban : List<int>()) {
            // Heroes of one bond can each name it in their rows. It is taken once, or its bonus
            // would be multiplied by the number of its members present.
            if (!candidates.Contains(bond)) {
                candidates.Add(bond);
            }
        }
    }
    Bonuses sum;
    for (const int bondId : candidates) {
        const Ref<HeroRelation> bond = ToJiBanData(bondId);
        // A bond counts only if it names no target heroes and every hero on its own side is in the
        // army. One that needs heroes 1 and 2 holds for the army 1, 2, 5 but not for 1, 5.
        if (!bond || !bond->tarHeroIdLists.IsEmpty() ||
            !bond->selfHeroIdLists.All([&](int id) { return heroSet.Contains(id); })) {
            continue;
        }
        const std::string blame =
            Localized(Texts::BondBonusWrong, LanguageManager::ToLanguage(bond->define->nameId));
        using ParseExcelStringTool::ParseAttrToNewDic;
        for (const auto& [key, value] : ParseAttrToNewDic<int>(bond->define->buff, blame)) {
            // Bonuses of several bonds on the same property add up, the buff column into the flat
            // amount and the buffper column into the percentage.
            sum.GetOrAdd(key).x += value;
        }
        for (const auto& [key, value] : ParseAttrToNewDic<int>(bond->define->buffper, blame)) {
            sum.GetOrAdd(key).y += value;
        }
    }
    return sum;
}

// Only target type 1 names the trait itself after its text. Any number other than 1 and 2 is
// described as applying to all.
std::string HeroTraits::GetTraiTarByDefine(const Ref<HeroTeXinDefine>& t) {
    switch (t->tarType) {
    case 1:
        return LanguageManager::ToLanguage(Texts::TraitTargetOwn) +
               LanguageManager::ToLanguage(t->nameId);
    case 2:
        return LanguageManager::ToLanguage(Texts::TraitTargetArmy);
    default:
        return LanguageManager::ToLanguage(Texts::TraitTargetAll);
    }
}

// The result has exactly three parts in a fixed order, which the callers read by index. Bonuses
// and names are joined by a bare comma, which GetValidTeXinDescByArmyIDs later widens with a
// blank. Heroes without a row are left out of the names.
List<std::string> HeroTraits::GetTraitDesWithHeroNameTuple(const Ref<HeroTeXinDefine>& def,
                                                           const List<int>& heros) {
    const List<std::string> bonuses = GetTraitProps(def).Select(
        [](const Vec2<int, std::string>& prop) { return PropertyName(prop.x) + prop.y; });
    List<std::string> names;
    for (const int heroId : heros) {
        if (const Ref<HeroDefine> hero = ToHeroDefine.Find(heroId)) {
            names.Add(HeroNameWithColor(hero));
        }
    }
    return {GetTraiTarByDefine(def), Join(",", bonuses), "(" + Join(",", names) + ")"};
}

std::string HeroTraits::GetTraitDes(const Ref<HeroTeXinDefine>& def) {
    // No heroes are needed here; the third part is then an empty pair of brackets and is left out.
    const List<std::string> parts = GetTraitDesWithHeroNameTuple(def, {});
    return parts[0] + parts[1];
}

std::string HeroTraits::GetTraitDesWithHeroName(const Ref<HeroTeXinDefine>& def,
                                                const List<int>& heros) {
    const List<std::string> parts = GetTraitDesWithHeroNameTuple(def, heros);
    return parts[0] + parts[1] + parts[2];
}

std::string HeroTraits::GetGreen() { return TabtoyLoader::GlobalConfig()->upBuffColor; }

std::string HeroTraits::GetRed() { return TabtoyLoader::GlobalConfig()->downBuffColor; }

// "Vanguard (2): Own Vanguard Attack+30 (Guan Yu, Zhang Fei)": the parts of the description with
// blanks between them, where they ran together as "Vanguard[2]:Own VanguardAttack+30(...)".
List<std::string> UIUtils::GetValidTeXinDescByArmyIDs(const List<int>& armyIds) {
    return HeroTraits::GetTraitAndHeros(armyIds).Select([](const HeroTraits::ActiveTrait& trait) {
        const Ref<HeroTeXinDefine>& row = trait.first;
        const List<std::string> parts = HeroTraits::GetTraitDesWithHeroNameTuple(row, trait.second);
        // The number shown is what the row requires, not how many heroes hold the trait: three
        // holders still show 2 on the row that needs two.
        return Format("{0} ({1}): {2} {3} {4}", LanguageManager::ToLanguage(row->nameId),
                      row->heroNum, Trim(parts[0]), Replace(parts[1], ",", ", "),
                      Replace(parts[2], ",", ", "));
    });
}

std::pair<List<std::string>, List<std::string>> UIUtils::GetTeamBuffStr(const List<int>& heros) {
    return {GetTeamRelationDesc(heros), GetValidTeXinDescByArmyIDs(heros)};
}

}  // namespace r47
