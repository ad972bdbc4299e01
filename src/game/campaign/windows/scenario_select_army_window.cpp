/*
 * Lets the lord fill five places with heroes, gives each hero soldiers that suit him, and asks the
 * server to start the scenario. Whether the heroes come from the one-key button or from the hero
 * chooser, the path is the same: selectedHeroList is set, SuitSoldiers builds the matching soldier
 * list, and Refresh puts both into the places. GoStart then reads the places and not the lists. An
 * id of 0 stands for an empty hero or soldier throughout.
 */
#include "game/campaign/windows/scenario_select_army_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/campaign/scenario_resume.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/soldier.h"
#include "game/common/vantor/heroes_select.h"
#include "texts/campaign.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ScenarioBattleSelectAmyItem, Component,
              Fields(heroView, soldierView, soldierIcon, soldierIconBg, solderNameTxt, solderNumTxt,
                     addHeroObj, addSoldObj),
              Methods(OnSelectHeroClick, OnSelectSoldierClick));
R47_COMPONENT(ScenarioBattleSelectArmyWindow, WindowBase, Fields(item),
              Methods(OnOneKey, OnSelectHeroClick, GoStart));

// A place.

void ScenarioBattleSelectAmyItem::Show(int hero, int soldier) {
    heroId = hero;
    soldierId = soldier;
    // The add sign and the view of each half exclude each other, so a place can show a hero and
    // still ask for soldiers.
    addHeroObj->SetActive(hero == 0);
    heroView->node()->SetActive(hero != 0);
    addSoldObj->SetActive(soldier == 0);
    soldierView->SetActive(soldier != 0);
    if (hero != 0) {
        if (const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine.Find(hero)) {
            UIUtils::ShowHeroToItemShow(row, *heroView, -1);
        }
    }
    if (soldier != 0) {
        if (const Ref<SoldierDefine> row = TabtoyLoaderExtension::ToSoldierDefine.Find(soldier)) {
            soldierIcon->SetSprite(AC_UI::Container()->GetAsset<Sprite>(row->headIcon));
            soldierIconBg->SetSprite(UIUtils::GetItemIconBgByQuatity(row->quality));
            solderNumTxt->SetText("");
            solderNameTxt->SetText(LanguageManager::ToLanguage(row->nameId));
        }
    }
}

void ScenarioBattleSelectAmyItem::OnSelectHeroClick() {
    if (window) {
        window->OnSelectHeroClick();
    }
}

// Soldiers are not picked by hand: this click opens the hero chooser too, and the soldiers follow
// from the heroes chosen.
void ScenarioBattleSelectAmyItem::OnSelectSoldierClick() { OnSelectHeroClick(); }

// The window.

void ScenarioBattleSelectArmyWindow::OpenWindow(int chapterId, int level) {
    if (const auto window =
            UIManager::Instance().OpenWindow<ScenarioBattleSelectArmyWindow>(PopUp)) {
        window->Open(chapterId, level);
    }
}

void ScenarioBattleSelectArmyWindow::OnAwake() {
    // The pool has to exist before Open is called, because Refresh draws the places from it.
    pool_ = GoPool<ScenarioBattleSelectAmyItem>(item);
    item->node()->SetActive(false);
}

void ScenarioBattleSelectArmyWindow::Open(int id, int difficulty) {
    chapterId = id;
    level = difficulty;
    // Both lists are emptied so that opening for another scenario starts with five empty places.
    selectedHeroList.Clear();
    selectedSoldierList.Clear();
    Refresh();
}

void ScenarioBattleSelectArmyWindow::Refresh() {
    places_ = pool_.ContentList(Slots);
    const List<Handle<ScenarioBattleSelectAmyItem>>& places = places_;
    // Lists shorter than Slots are filled up with 0: three heroes leave the places 3 and 4 empty.
    for (int index = 0; index < places.Count(); ++index) {
        places[index]->window = this;
        places[index]->Show(index < selectedHeroList.Count() ? selectedHeroList[index] : 0,
                            index < selectedSoldierList.Count() ? selectedSoldierList[index] : 0);
    }
    // The lists are rebuilt from what the places hold, without the zeros. A hero without soldiers
    // therefore shortens only the soldier list, and the two need not line up by index afterwards;
    // the pairing is kept in places_.
    selectedHeroList.Clear();
    selectedSoldierList.Clear();
    for (const Handle<ScenarioBattleSelectAmyItem>& place : places) {
        if (place->heroId != 0) {
            selectedHeroList.Add(place->heroId);
        }
        if (place->soldierId != 0) {
            selectedSoldierList.Add(place->soldierId);
        }
    }
}

void ScenarioBattleSelectArmyWindow::OnOneKey() {
    const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
    if (!heroes) {
        return;
    }
    // The range is cut to the heroes there are, so a lord with three gets three. The sort then
    // orders this range by combat power, the strongest in the first place.
    List<Ref<Hero>> first = heroes->heroList.GetRange(0, std::min(Slots, heroes->heroList.Count()));
    first.Sort([](const Ref<Hero>& a, const Ref<Hero>& b) {
        return a->GetCurrAttrVal(wire::propKey::CombatPower) >
               b->GetCurrAttrVal(wire::propKey::CombatPower);
    });
    selectedHeroList = first.Select([](const Ref<Hero>& hero) { return hero->Id(); });
    SuitSoldiers();
    Refresh();
}

void ScenarioBattleSelectArmyWindow::OnSelectHeroClick() {
    // The heroes now in the places are handed to the chooser along with the limit of Slots. Its
    // answer replaces the whole list and is not added to it.
    HashSet<int> placed;
    for (const Handle<ScenarioBattleSelectAmyItem>& place : places_) {
        if (place->heroId != 0) {
            placed.Add(place->heroId);
        }
    }
    UIUtils::OpenHeroesSelectHero(
        {},
        {this,
         [this](List<Ref<Hero>> chosen) {
             selectedHeroList = chosen.Select([](const Ref<Hero>& hero) { return hero->Id(); });
             SuitSoldiers();
             Refresh();
         }},
        Slots, placed);
}

int ScenarioBattleSelectArmyWindow::BingKeToLevel(std::string_view grade) {
    static constexpr std::string_view Grades[] = {"D", "C", "B", "A", "S"};
    for (int i = 0; i < static_cast<int>(std::size(Grades)); ++i) {
        if (grade == Grades[i]) {
            return i + 1;
        }
    }
    // An empty or unknown grade ranks below "D", which is 1.
    return 0;
}

// The pairs come in rising order of type, which SuitSoldier needs for its ties.
List<IntPair> ScenarioBattleSelectArmyWindow::GetBingKes(const HeroDefine& hero) {
    return {{1, BingKeToLevel(hero.dao)},
            {2, BingKeToLevel(hero.qiang)},
            {3, BingKeToLevel(hero.gong)},
            {4, BingKeToLevel(hero.qibing)},
            {5, BingKeToLevel(hero.qixie)}};
}

int ScenarioBattleSelectArmyWindow::SuitSoldier(const HeroDefine& hero,
                                                const List<Ref<SoldierDefine>>& candidates) {
    List<Ref<SoldierDefine>> typed = candidates.Where(
        [&](const Ref<SoldierDefine>& row) { return row->soldierType.Contains(hero.kind); });
    // The hero's kind is a preference and not a condition: if no candidate lists it, all of them
    // stay in play.
    if (typed.IsEmpty()) {
        typed = candidates;
    }
    // The siege engines lead no army; of the rest the best grade, the lower type on a tie.
    List<IntPair> aptitudes =
        GetBingKes(hero).Where([](const IntPair& pair) { return pair.x != 5; });
    // Grades B, A, A, C for the types 1 to 4 give levels 3, 4, 4, 2, and type 2 is taken. That the
    // lower type wins the tie rests on Sort keeping equal pairs in their order. Four pairs remain
    // after the filter, so the first can be read without a check.
    aptitudes.Sort([](const IntPair& a, const IntPair& b) { return a.y > b.y; });
    const int bestType = aptitudes[0].x;
    List<Ref<SoldierDefine>> best =
        typed.Where([bestType](const Ref<SoldierDefine>& row) { return row->type == bestType; });
    // Without soldiers of the best type the choice falls back to the typed list, so 0 comes back
    // only when there were no candidates at all.
    if (best.IsEmpty()) {
        best = typed;
    }
    Ref<SoldierDefine> chosen;
    for (const Ref<SoldierDefine>& row : best) {
        // The strict comparison keeps the earlier row among equals: of levels 3, 5 and 5 the first
        // 5 is chosen.
        if (!chosen || row->level > chosen->level) {
            chosen = row;
        }
    }
    return chosen ? chosen->id : 0;
}

void ScenarioBattleSelectArmyWindow::SuitSoldiers() {
    selectedSoldierList.Clear();
    List<Ref<SoldierDefine>> candidates;
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        for (const Ref<Soldier>& soldier : soldiers->GetAllSoldier()) {
            // Several soldiers may share one config row, which is wanted only once. Candidates are
            // not used up below, so two heroes may be given the same soldiers.
            if (const Ref<SoldierDefine>& row = soldier->staticData();
                row && !candidates.Contains(row)) {
                candidates.Add(row);
            }
        }
    }
    for (const int heroId : selectedHeroList) {
        const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine.Find(heroId);
        // An unknown hero still adds a 0, so that the soldier at each index belongs to the hero at
        // the same index when Refresh pairs them.
        selectedSoldierList.Add(row ? SuitSoldier(*row, candidates) : 0);
    }
}

Task<> ScenarioBattleSelectArmyWindow::GoStart() {
    List<Ref<wire::PlotFightHeroInfo>> armies;
    for (const Handle<ScenarioBattleSelectAmyItem>& place : places_) {
        if (place->heroId != 0) {
            armies.Add(Share(
                wire::PlotFightHeroInfo{.heroId = place->heroId, .soldId = place->soldierId}));
        }
    }
    // The start needs at least one hero, and soldiers for each hero placed. Empty places are no
    // hindrance, as they were left out above.
    if (armies.IsEmpty() || armies.Exists([](const auto& army) { return army->soldId == 0; })) {
        UIUtils::SimpleTips(Localized(Texts::ScenarioArmyIncomplete));
        co_return;
    }
    // Copied before the wait, since another Open could change both members before the reply, and
    // the error below must name what was asked.
    const int plot = chapterId;
    const int difficulty = level;
    if (!co_await Manager<ScenarioBattleManager>().Send_CS_PlotFightStart(plot, difficulty,
                                                                          armies)) {
        // Refused because one runs already, which the server has told of again: the way back
        // into it is offered, as at the sign-in.
        if (const Handle<ScenarioBattleManager> manager = FindManager<ScenarioBattleManager>();
            manager && manager->ReLoad) {
            co_await AskToResume();
        } else {
            UIUtils::SimpleTips(Localized(Texts::ScenarioStartFailed));
        }
        co_return;
    }
    // The scene is loaded from the row that the manager holds after the start. Without one there
    // is nothing to load, so the error is logged and the window stays as it is.
    const Ref<PlotFightDefine> define = Manager<ScenarioBattleManager>().fightData().define;
    if (!define) {
        Log::Error("The server started a scenario that no row knows: {0} at {1}", plot, difficulty);
        co_return;
    }
    ScenarioBattleManager::LoadSceneAndStart(define);
}

}  // namespace r47
