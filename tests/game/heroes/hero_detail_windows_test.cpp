// The windows of a hero's attributes: the detail of an owned hero, which hands a hero not owned on,
// and the level attributes, with their rounding.
#include "engine/canvas/label.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_detail_window.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using wire::propKey;

struct HeroDetails : GameTest {
    HeroDetails() { Enter<PlayerManager, ItemManager, HeroTrainManager>(); }
};

TEST_F(HeroDetails, TheDetailListsTheOtherAttributesThatAreNotZeroAndClosesForOthers) {
    // Guan Yu has no block.
    Manager<HeroTrainManager>().GetHeroById(1003)->currAttrProps.Set(propKey::Block, 0);
    const Handle<HeroDetailWindow> window =
        UIManager::Instance().OpenWindow<HeroDetailWindow>(PopUp);
    window->ShowHeroDetails(1003, false);
    Pilot::Step();
    const List<Handle<EquipAttrNameAndNum>> rows =
        window->node()->GetComponentsInChildren<EquipAttrNameAndNum>();
    // The five base attributes, and the others but the block.
    ASSERT_EQ(rows.Count(), 14);
    EXPECT_EQ(rows.Last()->Num->Text(), "1780");
    // Fa Zheng is not the lord's; nothing of his is shown here.
    window->ShowHeroDetails(1009, false);
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroDetailWindow>());
    const Handle<HeroDetailWindow> again =
        UIManager::Instance().OpenWindow<HeroDetailWindow>(PopUp);
    TestLog::ExpectError("英雄ID不在配置表中");
    again->ShowHeroDetails(99, false);
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroDetailWindow>());
}

TEST_F(HeroDetails, LevelAttributesGrowFromTheRowAndRoundTheEarlierValueToEven) {
    // Guan Yu's leadership starts at 94 and grows 2.5 a level.
    const Ref<Hero> hero = New<Hero>(Share(wire::HeroInfoOne{
        .heroId = 1003,
        .level = 11,
        .props = {Share(wire::Propertys{.key = static_cast<int>(propKey::Leader), .value = 35})}}));
    EXPECT_EQ(HeroLvAttrsWindow::GetLvPropByLv(1, *hero).GetOr(5), 94);
    EXPECT_EQ(HeroLvAttrsWindow::GetLvPropByLv(11, *hero).GetOr(5), 119);
    const List<HeroLvAttrsWindow::Row> rows = HeroLvAttrsWindow::Rows(*hero, 11, 10);
    ASSERT_EQ(rows.Count(), 5);
    const HeroLvAttrsWindow::Row leader = rows.Last();
    EXPECT_EQ(leader.key, 5);
    EXPECT_EQ(leader.cur, "35");
    // 35 - 2.5 is 32.5, which goes to the even 32.
    EXPECT_EQ(leader.add, "32");
}

}  // namespace
}  // namespace r47
