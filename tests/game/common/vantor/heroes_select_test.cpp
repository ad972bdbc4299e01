// The hero and soldier-type pickers: what they offer, their refusals, and the choice they hand
// back.
#include "game/common/vantor/heroes_select.h"

#include "config/tables/army.h"
#include "config/tabtoy_loader.h"
#include "engine/widgets/toggle.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/soldier.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Drives the hero picker and the soldier-type picker through their click handlers and OnSure, and
// checks the ids that reach the caller. Each fixture enters the managers its picker needs, opens
// the window through UIUtils, steps the pilot and then finds the window in the UIManager. A click
// handler answers whether it accepted the change, and OnSure passes the accepted choice to the
// callback, which stores the ids in handed.
Ref<Hero> Made(int heroId, float power) {
    return New<Hero>(Share(wire::HeroInfoOne{
        .heroId = heroId,
        .level = 3,
        .props = {Share(wire::Propertys{.key = static_cast<int>(wire::propKey::CombatPower),
                                        .value = power})}}));
}

List<int> HeroIds(const List<Ref<Hero>>& heroes) {
    return heroes.Select([](const Ref<Hero>& hero) { return hero->dynamicData()->heroId; });
}

struct HeroesPicker : GameTest {
    HeroesPicker() {
        Enter<PlayerManager, HeroTrainManager>();
        // By falling power the ids run 1002, 1003, 1004, 1001, which is the order of currentList
        // and of the indexes into it below, unless a test excludes one.
        Manager<HeroTrainManager>().heroList = {Made(1001, 50), Made(1002, 300), Made(1003, 120),
                                                Made(1004, 80)};
    }

    Handle<HeroesSelectHero> Open(const List<Ref<Hero>>& chosen, int most,
                                  std::optional<HashSet<int>> exclude = std::nullopt) {
        // The callback writes into the fixture, so it must not run after the fixture is gone.
        UIUtils::OpenHeroesSelectHero(
            chosen, Unowned([this](const List<Ref<Hero>>& heroes) { handed = HeroIds(heroes); }),
            most, exclude);
        Pilot::Step();
        return UIManager::Instance().FindWindow<HeroesSelectHero>();
    }

    // No value means that the callback has not run, which differs from an empty list, a choice of
    // nobody.
    std::optional<List<int>> handed;
};

TEST_F(HeroesPicker, OffersTheHeroesByPowerWithoutTheExcludedAndLeavesTheManagersOrder) {
    const Handle<HeroesSelectHero> window = Open({}, 5, HashSet<int>{1003});
    ASSERT_TRUE(window);
    // Without 1003 the powers left are 300, 80 and 50.
    EXPECT_EQ(HeroIds(window->currentList), (List<int>{1002, 1004, 1001}));
    EXPECT_EQ(window->LineCount(), 1);
    // The sorting must not touch the manager's own list, which still stands in the order the
    // fixture gave it.
    EXPECT_EQ(HeroIds(Manager<HeroTrainManager>().heroList), (List<int>{1001, 1002, 1003, 1004}));
}

TEST_F(HeroesPicker, RefusesBeyondItsNumberWithATipUntilOneIsDeselected) {
    const Handle<HeroesSelectHero> window = Open({}, 2);
    const Ref<Hero> strongest = window->currentList[0];
    EXPECT_TRUE(window->OnHeroItemClick(true, strongest));
    EXPECT_TRUE(window->OnHeroItemClick(true, window->currentList[1]));
    // Two are chosen and the limit is two, so the third is refused and the tip appears.
    // Deselecting 1002 frees a place, and the same hero is then accepted.
    EXPECT_FALSE(window->OnHeroItemClick(true, window->currentList[2]));
    Pilot::Expect("~\"No more can be chosen.\"");
    EXPECT_TRUE(window->OnHeroItemClick(false, strongest));
    EXPECT_TRUE(window->OnHeroItemClick(true, window->currentList[2]));
    window->OnSure();
    EXPECT_EQ(handed, (List<int>{1003, 1004}));
    EXPECT_FALSE(window->IsOnStack());
}

TEST_F(HeroesPicker, RefusesAHeroChosenTwiceOrDeselectedUnchosen) {
    const Handle<HeroesSelectHero> window = Open({}, 5);
    // The errors are announced before the clicks that log them. Index 0 is 1002, chosen twice, and
    // index 3 is 1001, never chosen.
    TestLog::ExpectError("当前英雄已经选择 1002");
    TestLog::ExpectError("该英雄没有选择过 1001");
    EXPECT_TRUE(window->OnHeroItemClick(true, window->currentList[0]));
    EXPECT_FALSE(window->OnHeroItemClick(true, window->currentList[0]));
    EXPECT_FALSE(window->OnHeroItemClick(false, window->currentList[3]));
    // The refused clicks leave the selection as it was, with 1002 alone.
    EXPECT_EQ(window->selectDic.Count(), 1);
}

TEST_F(HeroesPicker, HandsBackAnExcludedHeroOfTheCallersChoiceFirst) {
    // Exclusion only keeps 1003 out of the offered list; it stays chosen because the caller passed
    // it in. The list is then 1002, 1004, 1001, so index 2 is 1001.
    const Handle<HeroesSelectHero> window = Open({Made(1003, 120)}, 5, HashSet<int>{1003});
    EXPECT_TRUE(window->OnHeroItemClick(true, window->currentList[2]));
    window->OnSure();
    EXPECT_EQ(handed, (List<int>{1003, 1001}));
}

TEST_F(HeroesPicker, ACellFlipsOnlyWhenThePickerAgreesAndAClosedPickerHandsNothing) {
    const Handle<HeroesSelectHero> window = Open({}, 1);
    HeroesSelect_HeroItem cell;
    // The cell gets the window's click handler and sets selected only when that returns true. With
    // a limit of one, the first cell takes the only place and the second stays unselected.
    cell.SetItemData(window->currentList[0], false, 0,
                     {window, &HeroesSelectHero::OnHeroItemClick});
    cell.OnItemClick();
    EXPECT_TRUE(cell.selected);
    HeroesSelect_HeroItem other;
    other.SetItemData(window->currentList[1], false, 1,
                      {window, &HeroesSelectHero::OnHeroItemClick});
    other.OnItemClick();
    EXPECT_FALSE(other.selected);
    window->OnClose();
    // Closing without OnSure never runs the callback.
    EXPECT_FALSE(handed);
}

TEST_F(HeroesPicker, AnEmptyListGivesNoLines) {
    Manager<HeroTrainManager>().heroList.Clear();
    const Handle<HeroesSelectHero> window = Open({}, 5);
    EXPECT_EQ(window->LineCount(), 0);
    EXPECT_TRUE(window->currentList.IsEmpty());
}

struct SoldierTypesPicker : GameTest {
    SoldierTypesPicker() { Enter<PlayerManager, BuildingManager, SoldierManager>(); }

    Handle<HeroesSelectSold> Open(const List<Ref<SoldierDefine>>& chosen, int most) {
        UIUtils::OpenHeroesSelectSold(
            chosen, Unowned([this](const List<Ref<SoldierDefine>>& types) {
                handed = types.Select([](const Ref<SoldierDefine>& type) { return type->id; });
            }),
            most, std::nullopt);
        Pilot::Step();
        return UIManager::Instance().FindWindow<HeroesSelectSold>();
    }

    std::optional<List<int>> handed;
};

TEST_F(SoldierTypesPicker, RefusesASecondTypeOfOneAndKeepsAChoiceOfAnotherKind) {
    // This type is built here and is of kind 2, while the window opens on kind 1, so the offered
    // list does not show it.
    const Ref<SoldierDefine> spear = Share(SoldierDefine{.id = 9201, .type = 2});
    const Handle<HeroesSelectSold> window = Open({spear}, 1);
    ASSERT_TRUE(window);
    ASSERT_FALSE(window->currentList.IsEmpty());
    for (const Ref<SoldierDefine>& offered : window->currentList) {
        EXPECT_EQ(offered->type, 1);
    }
    // The unseen spear still takes the only place. It can be deselected by passing its own row,
    // and then an offered type fits.
    EXPECT_FALSE(window->OnSoldItemClick(true, window->currentList[0]));
    EXPECT_TRUE(window->OnSoldItemClick(false, spear));
    EXPECT_TRUE(window->OnSoldItemClick(true, window->currentList[0]));
    window->OnSure();
    EXPECT_EQ(handed, (List<int>{window->currentList[0]->id}));
}

TEST_F(SoldierTypesPicker, RefusesATypeChosenTwiceOrDeselectedUnchosenInItsOwnLines) {
    const Ref<SoldierDefine> spear = Share(SoldierDefine{.id = 9201, .type = 2});
    const Ref<SoldierDefine> bow = Share(SoldierDefine{.id = 9301, .type = 3});
    const Handle<HeroesSelectSold> window = Open({spear}, 5);
    // The wording is the soldier picker's own: these lines speak of a soldier where the hero
    // picker's speak of a hero.
    TestLog::ExpectError("当前士兵已经选择 9201");
    TestLog::ExpectError("该士兵没有选择过 9301");
    EXPECT_FALSE(window->OnSoldItemClick(true, spear));
    EXPECT_FALSE(window->OnSoldItemClick(false, bow));
    // The spear is still the one chosen type.
    EXPECT_EQ(window->selectDic.Count(), 1);
}

TEST_F(SoldierTypesPicker, OffersTheRowsOfTheKindOfTheToggleOnAndOfKindZeroWithNone) {
    const Handle<HeroesSelectSold> window = Open({}, 8);
    // SetOn notifies the window, so after a step the list holds kind 3 without a call to
    // OnToggleChange.
    window->toggle_gong->SetOn(true);
    Pilot::Step();
    for (const Ref<SoldierDefine>& offered : window->currentList) {
        EXPECT_EQ(offered->type, 3);
    }
    // These two setters do not notify, so the list is refilled by the explicit call below, once
    // both toggles are off.
    window->toggle_gong->SetOnWithoutNotify(false);
    window->toggle_dao->SetOnWithoutNotify(false);
    window->OnToggleChange();
    List<int> kindZero;
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        // The expected rows are picked by the same three conditions: kind 0, trainable, and with a
        // battle model. They keep the table's order, and the comparison also holds when there are
        // none.
        if (row->type == 0 && Soldier::CanSoldierTraining(row) && !row->battleModel.empty()) {
            kindZero.Add(row->id);
        }
    }
    EXPECT_EQ(window->currentList.Select([](const Ref<SoldierDefine>& row) { return row->id; }),
              kindZero);
}

}  // namespace
}  // namespace r47
