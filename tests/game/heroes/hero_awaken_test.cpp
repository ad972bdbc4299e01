// Awakening: what the next god star does to each attribute, the checks before the request, the
// trials' tasks, and the result window's list of changes.
#include "catalog/ac_ui.h"
#include "config/tables/heroes.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_awaken_add_window.h"
#include "game/heroes/windows/hero_awaken_success.h"
#include "game/heroes/windows/hero_awaken_view.h"
#include "game/heroes/windows/hero_star_view.h"
#include "game/heroes/windows/hero_trials_view.h"
#include "net/wire/heroes.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using wire::propKey;

Ref<wire::Propertys> Prop(propKey key, float value) {
    return Share(wire::Propertys{.key = static_cast<int>(key), .value = value});
}

struct Awakening : GameTest {
    Awakening() { Enter<PlayerManager, HeroTrainManager, ItemManager>(); }

    static Ref<Hero> Guan() { return Manager<HeroTrainManager>().GetHeroById(1003); }
};

// Guan Yu grows 2.4 strength a level; his rows raise that growth by 10% at the first god star and
// 20% at the second, and grant 20 and then 40 flat.
TEST_F(Awakening, GrowthAndFlatValuesMoveFromOneGodStarToTheNext) {
    const Ref<HeroStarGodDefine> first =
        Share(HeroStarGodDefine{.heroId = 1003, .star = 1, .prop = "1:20", .propPre = "1:10"});
    const Ref<HeroStarGodDefine> second =
        Share(HeroStarGodDefine{.heroId = 1003, .star = 2, .prop = "1:40", .propPre = "1:20"});
    Hero hero(Share(wire::HeroInfoOne{
        .heroId = 1003, .level = 11, .props = {Prop(propKey::Strength, 200)}, .godStar = 1}));
    const List<AwakenAddData> changes = HeroAwakenView::AttrChanges(hero, first, second);
    ASSERT_EQ(changes.Count(), 2);
    // 200 - 2.4 x 1.1 x 10 + 2.4 x 1.2 x 10 = 202.4, rounded down.
    EXPECT_EQ(changes[0].type, 1);
    EXPECT_EQ(changes[0].oldvalue, 200);
    EXPECT_EQ(changes[0].newvalue, 202);
    EXPECT_EQ(changes[1].newvalue, 220);
}

TEST_F(Awakening, TheAwakenTabLaysTheChangesTwoToARowAndAShortItemShakes) {
    const Handle<HeroAwakenView> view = AC_UI::Container()->GetAsset<HeroAwakenView>(
        "HeroAwakenView", UIManager::Instance().OpenWindow<Hero2Window>()->node());
    ASSERT_TRUE(view);
    // At his third god star the fourth costs 80 jade, of which the lord holds 60.
    Session().State<sandbox::Heroes>().Find(1003)->godStar = 3;
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Session().State<sandbox::Heroes>().Find(1003)});
    Settle();
    view->Show(Guan());
    Pilot::Step();
    // Two growths and two flat values: two full rows.
    const List<Handle<HeroAwakenAttrItem>> rows =
        view->node()->GetComponentsInChildren<HeroAwakenAttrItem>();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_TRUE(rows[0]->obj_right->ActiveSelf());
    EXPECT_FALSE(view->isEnough);
    Pilot::Await(view->OnClick_Trails());
    Pilot::Expect("~\"is short\"");
    Settle();
    EXPECT_TRUE(Session().server->Received<wire::CS_HeroGodStarUp>().IsEmpty());
    const List<Handle<HeroStarItemNeedView>> cells =
        view->node()->GetComponentsInChildren<HeroStarItemNeedView>();
    ASSERT_EQ(cells.Count(), 1);
    EXPECT_TRUE(cells[0]->IsShaking());
}

TEST_F(Awakening, TrialsNeedTheLevelAndTheWeaponBeforeAnyRequest) {
    const Handle<HeroTrialsView> view = AC_UI::Container()->GetAsset<HeroTrialsView>(
        "HeroTrialsView", UIManager::Instance().OpenWindow<Hero2Window>()->node());
    ASSERT_TRUE(view);
    view->Show(Guan());
    Pilot::Step();
    // Level 32 of the 40 that the trials ask for, and his seal, the divine weapon, worn.
    EXPECT_EQ(view->task0.text_progress->Text(), "<color=#FF0000>32</color>/40");
    EXPECT_TRUE(view->task0.btn_jump->node()->ActiveSelf());
    EXPECT_EQ(view->task1.text_progress->Text(), "<color=#67D940>1</color>/1");
    EXPECT_FALSE(view->isTaskEnough);
    Pilot::Await(view->OnClick_Trials());
    Pilot::Expect("~\"level is too low\"");
    Settle();
    EXPECT_TRUE(Session().server->Received<wire::CS_HeroGodStarUp>().IsEmpty());
    // The go button of the level asks the main window for its attributes tab.
    std::optional<RightViewEnum> asked;
    Manager<HeroTrainManager>().action_jumptab.Add(view,
                                                   [&asked](RightViewEnum tab) { asked = tab; });
    view->task0.OnClickJump();
    EXPECT_EQ(asked, RightViewEnum::Attri);
    view->task1.OnClickJump();
    EXPECT_EQ(asked, RightViewEnum::treasure);
}

TEST_F(Awakening, AnAwakeningShowsOnlyTheAttributesThatChanged) {
    sandbox::Grant(Session(), {{4503, 20}});
    Session().State<sandbox::Heroes>().Find(1003)->level = 45;
    Settle();
    const Ref<Hero> before = Guan();
    ASSERT_TRUE(Pilot::Await(HeroAwakening::Awaken(before)));
    const Handle<HeroAwakenSuccess> window = UIManager::Instance().FindWindow<HeroAwakenSuccess>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ui.text_tip->Text(), "Awakened to divine grade 1!");
    // The first god star adds 20 strength and leadership, and raises their growth.
    const List<AwakenAddData>& changed = window->currentList;
    const int strength = changed.FindIndex([](const AwakenAddData& d) { return d.type == 1; });
    ASSERT_GE(strength, 0);
    EXPECT_GT(changed[strength].newvalue, changed[strength].oldvalue + 20);
    EXPECT_TRUE(changed.Exists([](const AwakenAddData& d) { return d.type == 5; }));
    EXPECT_FALSE(changed.Exists([](const AwakenAddData& d) { return d.type == 0 || d.type == 2; }));
}

}  // namespace
}  // namespace r47
