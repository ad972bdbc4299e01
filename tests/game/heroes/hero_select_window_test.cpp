// The hero picker: its title, the first hero marked, and a tap that moves the mark.
#include "game/heroes/windows/hero_select_window.h"

#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct HeroPicker : GameTest {
    HeroPicker() { Enter<PlayerManager, HeroTrainManager>(); }

    // Gathers all marked heroes instead of stopping at the first, so comparing with a list of one
    // id also proves that no second mark is left.
    static List<int> Marked(const Handle<HeroSelectWindow>& window) {
        List<int> ids;
        for (const SelectVisitHeroListData& entry : window->heros()) {
            if (entry.IsSelected) {
                ids.Add(entry.Hero->id);
            }
        }
        return ids;
    }
};

TEST_F(HeroPicker, TheUsualTitleIsTranslatedAndATapMovesTheMark) {
    List<Ref<HeroDefine>> heroes;
    for (const int id : {1003, 1004, 1005, 1006}) {
        heroes.Add(TabtoyLoaderExtension::ToHeroDefine(id));
    }
    const Handle<HeroSelectWindow> window =
        UIManager::Instance().OpenWindow<HeroSelectWindow>(PopUp);
    // No title is passed, so the window falls back on its usual one.
    window->ShowHeros(heroes);
    Pilot::Step();
    EXPECT_EQ(window->Tittle->Text(), "Generals");
    EXPECT_EQ(Marked(window), List<int>({heroes[0]->id}));
    // The third hero's card is tapped.
    Pilot::Tap("HeroSelectWindow/heroListView/~\"Zhuge Liang\"");
    EXPECT_EQ(Marked(window), List<int>({1005}));
    // Showing again on the open window must drop the mark on 1005 and go back to the first hero,
    // besides taking the given title.
    window->ShowHeros(heroes, "Guests of the banquet");
    EXPECT_EQ(window->Tittle->Text(), "Guests of the banquet");
    EXPECT_EQ(Marked(window), List<int>({heroes[0]->id}));
}

}  // namespace
}  // namespace r47
