#include "game/world/windows/monster_detail.h"

#include <climits>

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "texts/world.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

TEST(MonsterDetail, SearchesOneLevelAboveTheKillsOrTheMonstersOwnWithoutAny) {
    EXPECT_EQ(MonsterDetail::SearchLevel(3, 5), 4);
    EXPECT_EQ(MonsterDetail::SearchLevel(0, 5), 1);
    // A kind never killed counts as killed to the highest level; one above it would overflow.
    EXPECT_EQ(MonsterDetail::SearchLevel(INT_MAX, 5), 5);
}

TEST(MonsterDetail, NamesTheFourKinds) {
    EXPECT_EQ(MonsterDetail::KindName(12001), 4879);
    EXPECT_EQ(MonsterDetail::KindName(12004), 4016);
    EXPECT_EQ(MonsterDetail::KindName(12060), 0);
}

struct MonsterPanel : GameTest {
    MonsterPanel() { Enter<PlayerManager, DropManager>(); }

    static Handle<MonsterDetail> Open(int monsterId) {
        const Handle<MonsterDetail> panel = UIManager::Instance().OpenWindow<MonsterDetail>();
        panel->Init(monsterId, nullptr, 0);
        return panel;
    }
};

// A monster may be attacked up to one level above the highest of its kind killed; above that the
// panel says which level to defeat first, and without a kill recorded every level may be.
TEST_F(MonsterPanel, OffersTheAttackUpToOneLevelAboveTheKills) {
    struct Case {
        int killed;
        int monster;
        int group;
        std::string condition;
    };
    // A kill level of 0 is none recorded.
    for (const Case& c : List<Case>{{0, 105, 1, ""},
                                    {3, 105, 2, "Defeat Wolf pack Lv.4 first"},
                                    {3, 104, 1, ""},
                                    {3, 103, 1, ""}}) {
        if (c.killed != 0) {
            Push(wire::SC_KillMonsterLv{
                .xiaohao = {Share(wire::Xiaohao{.itemId = 12001, .itemNum = c.killed})}});
        }
        const Handle<MonsterDetail> panel = Open(c.monster);
        EXPECT_EQ(panel->ui.btnSelect->index, c.group) << c.killed << " " << c.monster;
        EXPECT_EQ(panel->ui.monsterLv->Text(), c.condition) << c.killed << " " << c.monster;
    }
}

// The rewards shown: a first kill still open shows its own with their counts, but never for the
// kind 12050, which shows the kill's rewards without counts as a monster already beaten does; a
// guild boss and an enemy force show the kill's rewards with their counts, the boss two more.
TEST_F(MonsterPanel, TheRewardsFollowTheFirstKillTheKindAndTheBigType) {
    const Ref<MonsterModelDefine> row = TabtoyLoaderExtension::ToMonsterDefine(101);
    const int keptType = row->type;
    const int keptBig = row->typeBig;
    struct Case {
        int type;
        int typeBig;
        bool firstTaken;
        int title;
        int drop;
        int extra;
        bool counts;
    };
    for (const Case& c : List<Case>{{12001, 1, false, Texts::WorldFirstKillReward, 9502, 0, true},
                                    {12050, 1, false, Texts::WorldMonsterReward, 9501, 0, false},
                                    {12051, 1, false, Texts::WorldEnemyReward, 9501, 0, true},
                                    {12001, 5, false, Texts::WorldGangBossReward, 9501, 2, true},
                                    {12001, 1, true, Texts::WorldMonsterReward, 9501, 0, false}}) {
        row->type = c.type;
        row->typeBig = c.typeBig;
        Push(wire::SC_MapFirstAward{.mons = c.firstTaken ? List<int>{101} : List<int>{}});
        const Handle<MonsterDetail> panel = Open(101);
        Pilot::Step(2);
        const std::string what =
            Format("kind {0} big {1} taken {2}", c.type, c.typeBig, c.firstTaken);
        EXPECT_EQ(panel->ui.itemTitle->Text(), Localized(c.title)) << what;
        const int expected = Manager<DropManager>().GetAllItems(c.drop).Count() + c.extra;
        ASSERT_EQ(panel->ui.itemGrid->ItemUsed.Count(), expected) << what;
        int counted = 0;
        for (const Handle<Node>& cell : panel->ui.itemGrid->ItemUsed) {
            const Handle<ItemShowView> item = cell->GetComponentInChildren<ItemShowView>();
            counted += item && item->Controler && item->Controler->ItemNum() > 0 ? 1 : 0;
        }
        EXPECT_EQ(counted > 0, c.counts) << what;
        panel->FinishWindow();
        Pilot::Step(2);
    }
    row->type = keptType;
    row->typeBig = keptBig;
}

// Six rewards fit the panel; a seventh makes them scroll.
TEST_F(MonsterPanel, SixRewardsStandStillAndSevenScroll) {
    const Ref<MonsterModelDefine> row = TabtoyLoaderExtension::ToMonsterDefine(101);
    const int keptBig = std::exchange(row->typeBig, 5);
    const int keptAwards = row->awards;
    // A guild boss shows two rewards beyond its drop group's.
    const auto groupOf = [](int count) {
        for (const Ref<DropGroupDefine>& group : TabtoyLoader::Config().DropGroup) {
            if (Manager<DropManager>().GetAllItems(group->teamId).Count() == count) {
                return group->teamId;
            }
        }
        return 0;
    };
    const int ofFour = groupOf(4);
    const int ofFive = groupOf(5);
    ASSERT_NE(ofFour, 0);
    ASSERT_NE(ofFive, 0);
    for (const auto& [drop, scrolls] :
         List<std::pair<int, bool>>{{ofFour, false}, {ofFive, true}}) {
        row->awards = drop;
        const Handle<MonsterDetail> panel = Open(101);
        EXPECT_EQ(panel->ui.itemGrid->ItemUsed.Count(), scrolls ? 7 : 6);
        EXPECT_EQ(panel->ui.scroll->horizontal, scrolls) << drop;
        panel->FinishWindow();
        Pilot::Step(2);
    }
    row->typeBig = keptBig;
    row->awards = keptAwards;
}

}  // namespace
}  // namespace r47
