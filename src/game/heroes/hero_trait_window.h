// What an army's traits and bonds bring: which trait levels its heroes make active, their bonuses
// and the texts that describe them. Armies are lists of hero table ids. As a window it lists the
// heroes that hold one trait, the player's own first, and describes each of its levels.
#pragma once

#include "bundles/material_pool.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "game/heroes/windows/hero_visit_list_view_item.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Image;
class Label;
class ListView;

// One bonus of a trait level: the property's icon, its name and the value.
class TraitDesPropItem : public Component {
public:
    Handle<Image> icon;
    Handle<Label> name;
    Handle<Label> num;

    void Show(int propKey, const std::string& valStr);
};

// One level of a trait: how many heroes it needs and for whom, its bonuses, and its icon among
// those of the levels.
class TraitDesItem : public Component {
public:
    Handle<TraitDesPropItem> propMod;
    // One for each level's place.
    List<Handle<Image>> icons;
    Handle<Label> desText;

    void Show(const Ref<HeroTeXinDefine>& t, int index);

private:
    std::optional<GamePool<TraitDesPropItem>> _pool;
    List<Handle<TraitDesPropItem>> _items;
};

class HeroTraitWindow : public WindowBase {
public:
    // By property key: the flat amount, and the percentage in hundredths of a percent.
    using Bonuses = Dict<int, Vec2<float, float>>;
    // A trait level that is active, with the heroes of the army that hold its type.
    using ActiveTrait = std::pair<Ref<HeroTeXinDefine>, List<int>>;

    // Every level of a type is active that the army has enough heroes for.
    static List<ActiveTrait> GetTraitAndHeros(const List<int>& heros);
    // Empty, with an error logged, for a row that does not parse.
    static Bonuses GetTraitPropsDic(const Ref<HeroTeXinDefine>& t);
    // The coloured value texts of a row's bonuses, by property key.
    static List<Vec2<int, std::string>> GetTraitProps(const Ref<HeroTeXinDefine>& t);
    static Bonuses GetTraitPropsInArmy(const List<int>& heros);
    static Dict<Ref<HeroTeXinDefine>, Bonuses> GetTraiInfoOfArmy(const List<int>& heros);
    static Dict<Ref<HeroTeXinDefine>, std::pair<List<int>, Bonuses>> GetTraiInfoAndHeroOfArmy(
        const List<int>& heros);
    // Only bonds without an opposing side count.
    static Bonuses GetJibansInArmy(const List<int>& heros);

    static std::string GetTraiTarByDefine(const Ref<HeroTeXinDefine>& t);
    // The target, the bonuses, and the heroes' names in brackets.
    static List<std::string> GetTraitDesWithHeroNameTuple(const Ref<HeroTeXinDefine>& def,
                                                          const List<int>& heros);
    static std::string GetTraitDes(const Ref<HeroTeXinDefine>& def);
    static std::string GetTraitDesWithHeroName(const Ref<HeroTeXinDefine>& def,
                                               const List<int>& heros);

    // Colours for a rise and a fall, as a rich text's colour tag takes them.
    static std::string GetGreen();
    static std::string GetRed();

    Handle<ListView> heroListView;
    Handle<Label> Tittle;
    Handle<TraitDesItem> TraitMod;
    // The table ids of the heroes the player owns, as of the last ShowHeros.
    HashSet<int> heroHave;
    // Greys the heroes not owned; made by the first ShowHeros.
    std::optional<MaterialPool> mPool;

    void ShowHeros(int traitType);
    void SelectHero(const SelectVisitHeroListData& data);
    void OnClose();

    const List<SelectVisitHeroListData>& heros() const { return _heros; }

protected:
    void OnDestroy() override;

private:
    List<SelectVisitHeroListData> _heros;
    std::optional<GamePool<TraitDesItem>> _traitDesPool;
    List<Handle<TraitDesItem>> _traitDes;
};

namespace UIUtils {

// One text for each trait level that the army makes active: its name, the heroes it needs, and
// what it does for whom.
List<std::string> GetValidTeXinDescByArmyIDs(const List<int>& armyIds);
// The texts of the army's bonds that need no opponent, and of its active traits.
std::pair<List<std::string>, List<std::string>> GetTeamBuffStr(const List<int>& heros);

}  // namespace UIUtils
}  // namespace r47
