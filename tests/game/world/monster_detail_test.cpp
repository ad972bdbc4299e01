#include "game/world/windows/monster_detail.h"

#include <climits>

#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/items/drop_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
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

}  // namespace
}  // namespace r47
