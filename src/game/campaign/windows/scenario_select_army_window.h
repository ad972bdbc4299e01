// The armies that a scenario starts with: five places, each a hero and the soldiers that he leads,
// which the window chooses itself from his aptitudes and the soldiers the lord has. The lord picks
// the heroes, or takes his five first by power with one key, and starts.
#pragma once

#include "bundles/go_pool.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;
class ScenarioBattleSelectArmyWindow;

class ScenarioBattleSelectAmyItem : public Component {
public:
    Handle<ItemShowView> heroView;
    Handle<Node> soldierView;
    Handle<Image> soldierIcon;
    Handle<Image> soldierIconBg;
    Handle<Label> solderNameTxt;
    Handle<Label> solderNumTxt;
    Handle<Node> addHeroObj;
    Handle<Node> addSoldObj;
    Handle<ScenarioBattleSelectArmyWindow> window;
    int heroId = 0;
    int soldierId = 0;

    void Show(int hero, int soldier);
    void Refresh() { Show(heroId, soldierId); }
    void OnSelectHeroClick();
    void OnSelectSoldierClick();
};

class ScenarioBattleSelectArmyWindow : public WindowBase {
public:
    static constexpr int Slots = 5;

    Handle<ScenarioBattleSelectAmyItem> item;
    List<int> selectedHeroList;
    List<int> selectedSoldierList;
    int chapterId = 0;
    int level = 0;

    static void OpenWindow(int chapterId, int level);
    void Open(int id, int difficulty);
    void Refresh();
    void OnOneKey();
    void SuitSoldiers();
    void OnSelectHeroClick();
    Task<> GoStart();

    // The level of an aptitude's grade, "D" 1 to "S" 5, else 0.
    static int BingKeToLevel(std::string_view grade);
    // The hero's (troop type, level) for the types 1 to 5.
    static List<IntPair> GetBingKes(const HeroDefine& hero);
    // The soldiers that the hero leads best, of those that the lord has; 0 without any.
    static int SuitSoldier(const HeroDefine& hero, const List<Ref<SoldierDefine>>& candidates);

    const List<Handle<ScenarioBattleSelectAmyItem>>& Places() const { return places_; }

protected:
    void OnAwake() override;

private:
    GoPool<ScenarioBattleSelectAmyItem> pool_;
    List<Handle<ScenarioBattleSelectAmyItem>> places_;
};

}  // namespace r47
