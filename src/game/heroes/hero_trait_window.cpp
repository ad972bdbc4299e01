#include "game/heroes/hero_trait_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/hero_relation.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero_train_manager.h"
#include "texts/heroes.h"
#include "ui/lists/list_view.h"
#include "ui/utils/hero_texts.h"

namespace r47 {

R47_COMPONENT(TraitDesPropItem, Component, Fields(icon, name, num));
R47_COMPONENT(TraitDesItem, Component, Fields(propMod, icons, desText));
R47_COMPONENT(HeroTraitWindow, WindowBase, Fields(heroListView, Tittle, TraitMod),
              Methods(OnClose));

namespace {

using namespace TabtoyLoaderExtension;
using Bonuses = HeroTraitWindow::Bonuses;

// "key:value,..." of whole numbers; throws for anything else.
List<IntPair> StrictPairs(const std::string& text) {
    List<IntPair> pairs;
    if (CommonUtils::IsNullOrAllSpace(text) || text.find_first_not_of(" \r") == std::string::npos) {
        return pairs;
    }
    for (const std::string& entry : Split(text, ',')) {
        const List<std::string> parts = Split(entry, ':');
        if (parts.Count() < 2) {
            throw FormatError(Format("Not a pair: \"{0}\"", entry));
        }
        pairs.Add({ParseInt(parts[0]), ParseInt(parts[1])});
    }
    return pairs;
}

void AddTo(Bonuses& sum, const Bonuses& more) {
    for (const auto& [key, value] : more) {
        Vec2<float, float>& entry = sum.GetOrAdd(key);
        entry.x += value.x;
        entry.y += value.y;
    }
}

// The shortest general form: 50, 2.5.
std::string Shortest(float value) { return Format("{0}", value); }

std::string Coloured(float value, std::string_view text) {
    const std::string colour = value < 0 ? HeroTraitWindow::GetRed() : HeroTraitWindow::GetGreen();
    return Format("<color={0}>{1}{2}</color>", colour, value > 0 ? "+" : "", text);
}

std::string PropertyName(int key) {
    const Ref<PropertyDefine> row = ToPropertyDefine(key);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

}  // namespace

List<HeroTraitWindow::ActiveTrait> HeroTraitWindow::GetTraitAndHeros(const List<int>& heros) {
    Dict<int, List<int>> holders;
    for (const int heroId : heros) {
        // A team of the server's may name a hero that no table knows; he holds no trait.
        const Ref<HeroDefine> hero = ToHeroDefine(heroId);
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

Bonuses HeroTraitWindow::GetTraitPropsDic(const Ref<HeroTeXinDefine>& t) {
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
        Log::Error("特性id={0}的配置有问题", t->iD);
        Log::Error(error.what());
        return {};
    }
}

List<Vec2<int, std::string>> HeroTraitWindow::GetTraitProps(const Ref<HeroTeXinDefine>& t) {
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

Bonuses HeroTraitWindow::GetTraitPropsInArmy(const List<int>& heros) {
    Bonuses sum;
    for (const ActiveTrait& trait : GetTraitAndHeros(heros)) {
        AddTo(sum, GetTraitPropsDic(trait.first));
    }
    return sum;
}

Dict<Ref<HeroTeXinDefine>, Bonuses> HeroTraitWindow::GetTraiInfoOfArmy(const List<int>& heros) {
    Dict<Ref<HeroTeXinDefine>, Bonuses> info;
    for (const ActiveTrait& trait : GetTraitAndHeros(heros)) {
        info.Set(trait.first, GetTraitPropsDic(trait.first));
    }
    return info;
}

Dict<Ref<HeroTeXinDefine>, std::pair<List<int>, Bonuses>> HeroTraitWindow::GetTraiInfoAndHeroOfArmy(
    const List<int>& heros) {
    Dict<Ref<HeroTeXinDefine>, std::pair<List<int>, Bonuses>> info;
    for (const ActiveTrait& trait : GetTraitAndHeros(heros)) {
        info.Set(trait.first, {trait.second, GetTraitPropsDic(trait.first)});
    }
    return info;
}

Bonuses HeroTraitWindow::GetJibansInArmy(const List<int>& heros) {
    const HashSet<int> heroSet = [&] {
        HashSet<int> set;
        for (const int id : heros) {
            set.Add(id);
        }
        return set;
    }();
    List<int> candidates;
    for (const int heroId : heros) {
        const Ref<HeroDefine> hero = ToHeroDefine(heroId);
        for (const int bond : hero ? hero->jiban : List<int>()) {
            if (!candidates.Contains(bond)) {
                candidates.Add(bond);
            }
        }
    }
    Bonuses sum;
    for (const int bondId : candidates) {
        const Ref<HeroRelation> bond = ToJiBanData(bondId);
        if (!bond || !bond->tarHeroIdLists.IsEmpty() ||
            !bond->selfHeroIdLists.All([&](int id) { return heroSet.Contains(id); })) {
            continue;
        }
        const std::string blame =
            LanguageManager::ToLanguage(bond->define->nameId) + "的属性加成配置错误";
        using ParseExcelStringTool::ParseAttrToNewDic;
        for (const auto& [key, value] : ParseAttrToNewDic<int>(bond->define->buff, blame)) {
            sum.GetOrAdd(key).x += value;
        }
        for (const auto& [key, value] : ParseAttrToNewDic<int>(bond->define->buffper, blame)) {
            sum.GetOrAdd(key).y += value;
        }
    }
    return sum;
}

std::string HeroTraitWindow::GetTraiTarByDefine(const Ref<HeroTeXinDefine>& t) {
    switch (t->tarType) {
    case 1:
        return LanguageManager::ToLanguage(11533) + LanguageManager::ToLanguage(t->nameId);
    case 2:
        return LanguageManager::ToLanguage(11534);
    default:
        return LanguageManager::ToLanguage(11535);
    }
}

List<std::string> HeroTraitWindow::GetTraitDesWithHeroNameTuple(const Ref<HeroTeXinDefine>& def,
                                                                const List<int>& heros) {
    const List<std::string> bonuses = GetTraitProps(def).Select(
        [](const Vec2<int, std::string>& prop) { return PropertyName(prop.x) + prop.y; });
    List<std::string> names;
    for (const int heroId : heros) {
        if (const Ref<HeroDefine> hero = ToHeroDefine(heroId)) {
            names.Add(HeroNameWithColor(hero));
        }
    }
    return {GetTraiTarByDefine(def), Join(",", bonuses), "(" + Join(",", names) + ")"};
}

std::string HeroTraitWindow::GetTraitDes(const Ref<HeroTeXinDefine>& def) {
    const List<std::string> parts = GetTraitDesWithHeroNameTuple(def, {});
    return parts[0] + parts[1];
}

std::string HeroTraitWindow::GetTraitDesWithHeroName(const Ref<HeroTeXinDefine>& def,
                                                     const List<int>& heros) {
    const List<std::string> parts = GetTraitDesWithHeroNameTuple(def, heros);
    return parts[0] + parts[1] + parts[2];
}

std::string HeroTraitWindow::GetGreen() { return TabtoyLoader::GlobalConfig()->upBuffColor; }

std::string HeroTraitWindow::GetRed() { return TabtoyLoader::GlobalConfig()->downBuffColor; }

// Hero rows of these types are no heroes a player can hold.
constexpr int NoHeroType = 0;
constexpr int HiddenHeroType = 4;

void HeroTraitWindow::ShowHeros(int traitType) {
    if (!mPool) {
        mPool.emplace();
    }
    heroHave.Clear();
    for (const Ref<Hero>& hero : Manager<HeroTrainManager>().heroList) {
        heroHave.Add(hero->Id());
    }
    List<Ref<HeroDefine>> owned;
    List<Ref<HeroDefine>> others;
    for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
        if (row->type != NoHeroType && row->type != HiddenHeroType &&
            row->texin.Contains(traitType)) {
            (heroHave.Contains(row->id) ? owned : others).Add(row);
        }
    }
    const auto byGrade = [](const Ref<HeroDefine>& row) { return -row->grade; };
    owned.SortBy(byGrade);
    others.SortBy(byGrade);
    owned.AddRange(others);
    _heros.Clear();
    for (const Ref<HeroDefine>& row : owned) {
        _heros.Add({.Hero = row});
    }
    heroListView->UpdateList(_heros);

    const List<Ref<HeroTeXinDefine>> levels = TabtoyLoader::Config().HeroTeXin.Where(
        [traitType](const Ref<HeroTeXinDefine>& row) { return row->texin == traitType; });
    if (!_traitDesPool) {
        _traitDesPool.emplace(TraitMod->node(), TraitMod->node()->Parent(), 0);
    }
    // Given back last first, they come out again in their order, each to the level it had.
    for (int i = _traitDes.Count() - 1; i >= 0; --i) {
        _traitDesPool->RecycleItem(_traitDes[i]);
    }
    _traitDes.Clear();
    for (int i = 0; i < levels.Count(); ++i) {
        const Handle<TraitDesItem> item = _traitDesPool->GetItem();
        item->node()->SetAsLastSibling();
        item->Show(levels[i], i);
        _traitDes.Add(item);
    }
    _traitDesPool->ClearTmpRecycledItem();
    // A trait without levels has no name to take.
    Tittle->SetText(levels.IsEmpty() ? std::string()
                                     : LanguageManager::ToLanguage(levels.First()->nameId));
}

void HeroTraitWindow::SelectHero(const SelectVisitHeroListData& /*data*/) {}

void HeroTraitWindow::OnClose() { FinishWindow(); }

void HeroTraitWindow::OnDestroy() {
    if (mPool) {
        mPool->Clear();
        mPool.reset();
    }
    WindowBase::OnDestroy();
}

void TraitDesItem::Show(const Ref<HeroTeXinDefine>& t, int index) {
    if (!_pool) {
        _pool.emplace(propMod->node(), propMod->node()->Parent(), 0);
    }
    desText->SetText(Localized(Texts::TraitLevelDesc, t->heroNum,
                               LanguageManager::ToLanguage(t->nameId),
                               HeroTraitWindow::GetTraiTarByDefine(t)));
    for (int i = _items.Count() - 1; i >= 0; --i) {
        _pool->RecycleItem(_items[i]);
    }
    _items.Clear();
    for (const Vec2<int, std::string>& prop : HeroTraitWindow::GetTraitProps(t)) {
        const Handle<TraitDesPropItem> item = _pool->GetItem();
        item->node()->SetAsLastSibling();
        item->Show(prop.x, prop.y);
        _items.Add(item);
    }
    _pool->ClearTmpRecycledItem();
    const Ref<Sprite> sprite =
        AC_UI::GetAssetFromUI<Sprite>(LanguageManager::ToLanguageAssetName(t->icon, false));
    for (int i = 0; i < icons.Count(); ++i) {
        icons[i]->SetActive(i == index);
        icons[i]->SetSprite(sprite);
    }
}

void TraitDesPropItem::Show(int propKey, const std::string& valStr) {
    const Ref<PropertyDefine> row = ToPropertyDefine(propKey);
    name->SetText(row ? LanguageManager::ToLanguage(row->nameId) : std::string());
    num->SetText(valStr);
    // A property without an icon shows its name alone.
    const Ref<Sprite> sprite =
        row && !row->icon.empty() ? AC_UI::GetAssetFromUI<Sprite>(row->icon) : nullptr;
    icon->SetActive(sprite != nullptr);
    icon->SetSprite(sprite);
}

List<std::string> UIUtils::GetValidTeXinDescByArmyIDs(const List<int>& armyIds) {
    return HeroTraitWindow::GetTraitAndHeros(armyIds).Select(
        [](const HeroTraitWindow::ActiveTrait& trait) {
            const Ref<HeroTeXinDefine>& row = trait.first;
            return LanguageManager::ToLanguage(row->nameId) + "[" + std::to_string(row->heroNum) +
                   "]:" + HeroTraitWindow::GetTraitDesWithHeroName(row, trait.second);
        });
}

std::pair<List<std::string>, List<std::string>> UIUtils::GetTeamBuffStr(const List<int>& heros) {
    return {GetTeamRelationDesc(heros), GetValidTeXinDescByArmyIDs(heros)};
}

}  // namespace r47
