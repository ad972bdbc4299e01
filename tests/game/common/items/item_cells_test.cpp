/*
 * Draws items and heroes into cells built from markup and checks the labels, sprites and scales
 * that come out. A controller is given either the id of an owned item or a table id with a count,
 * and then fills the cell; heroes go through UIUtils::ShowHeroToItemShow instead. Many tests draw
 * into one cell twice, because cells are reused and whatever a drawing does not reset would stay
 * from the one before. The last test follows a long press from the cell to the hero's window.
 */
#include "game/common/items/item_cells.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_detail_window.h"
#include "net/wire/equipment.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// These are table ids; the one sword that the lord owns has the item id 7 besides.
constexpr int Sword = 4001;
constexpr int SwordFragment = 4101;
constexpr int ZhaoYunFragment = 5001;
constexpr int ZhaoYunHimself = 5201;

struct ItemCells : GameTest {
    ItemCells() {
        Enter<PlayerManager, ItemManager>("newcomer");
        auto sword = Share(wire::SC_ItemAddUpdate{.id = 7, .modelId = Sword, .count = 1});
        // The cell's "Lv.12" comes from level; qhLevel is given a different value, so mixing up
        // the two would show.
        sword->equip = Share(wire::EquipInfo{.level = 12, .qhLevel = 3});
        Push(wire::SC_ItemBagInfo{.bags = {sword}});
    }

    // Static, so that the HeroCell test can build the same cell without this fixture.
    static Handle<ItemShowView> Cell() {
        return Build("<ItemShowView size=\"88\"/>")->GetComponentInChildren<ItemShowView>();
    }

    // A cell with its description, as the bag's side panel has one.
    static Handle<ItemShowView> DescribedCell() {
        // Binds five parts by the names of its children. The cell has no hero slot or level label
        // of its own, so drawing into it has to manage without them.
        return Build(R"(<Column class="ItemShowView" vNomalItemImg="#icon" vNomalItemImgBG="#back"
                            vItemName="#name" vItemDec="#desc" vNum="#num">
                          <Image name="back"/><Image name="icon"/>
                          <Label name="name"/><Label name="num"/><Label name="desc"/></Column>)")
            ->GetComponentInChildren<ItemShowView>();
    }
};

TEST_F(ItemCells, GearShowsItsLevelOnlyWhenOwned) {
    const Handle<ItemShowView> cell = Cell();
    ItemShowControler::Make()->SetItemUUID(7)->ShowItemToView(*cell);
    EXPECT_TRUE(cell->VItemLevelSceneObject->ActiveSelf());
    EXPECT_EQ(cell->vItemLevel->Text(), "Lv.12");
    EXPECT_EQ(cell->vNum->Text(), "1");

    // The same cell now shows the sword by its table id, which carries no level. The level object
    // from the owned sword must be switched off, and a count of 0 is written as nothing.
    ItemShowControler::Make()->SetConfigID(Sword, 0)->ShowItemToView(*cell);
    EXPECT_FALSE(cell->VItemLevelSceneObject->ActiveSelf());
    EXPECT_EQ(cell->vNum->Text(), "");
    // The controller that drew last stays attached to the cell, and changing its count redraws the
    // label at once. A negative count is shown with its sign and in red.
    cell->Controler->SetItemNum(-5);
    EXPECT_EQ(cell->vNum->Text(), "-5");
    EXPECT_EQ(cell->vNum->color(), ColorUtils::RED);
}

// A coin's count is written out whole ("10000" where copper reads "10K"): in the small cells of a
// reward row it keeps one line inside the cell, smaller, where it broke into "1000" over "0".
TEST_F(ItemCells, ACoinsWholeCountKeepsOneLineInASmallCell) {
    const Handle<ItemShowView> cell =
        Build("<ItemShowView size=\"60\" name=\"false\"/>")->GetComponentInChildren<ItemShowView>();
    for (const int count : {10000, 999999}) {
        cell->SetConfigId(11, count, false);
        EXPECT_EQ(cell->vNum->Text(), std::to_string(count));
        EXPECT_EQ(cell->vNum->Arranged().Lines().Count(), 1) << count;
        // Checked besides the line count, since a single line could still run past the edge of the
        // cell.
        EXPECT_FALSE(cell->vNum->Overflows()) << count;
    }
}

TEST_F(ItemCells, FragmentsShowInTheHeroSlot) {
    const Handle<ItemShowView> cell = Cell();
    ItemShowControler::Make()->SetConfigID(ZhaoYunFragment, 3)->ShowItemToView(*cell);
    // The slot not in use is scaled to 0 and not deactivated, so its scale tells which of the two
    // is seen.
    EXPECT_EQ(cell->vNomalItemImg->node()->LocalScale().x, 0);
    EXPECT_EQ(cell->vHeroItemImg->node()->LocalScale().x, 1);
    EXPECT_EQ(cell->vHeroItemImg->sprite(), UIUtils::GetHeroHeadIcon(1001));

    ItemShowControler::Make()->SetConfigID(SwordFragment, 3)->ShowItemToView(*cell);
    // A gear fragment uses the hero slot too, but with its own item icon in place of a head.
    EXPECT_EQ(cell->vHeroItemImg->sprite(), UIUtils::GetItemIconByConfigID(SwordFragment));
    EXPECT_EQ(cell->vNomalItemImg->node()->LocalScale().x, 0);
}

TEST_F(ItemCells, TheIconWidgetReadsAGearFragmentAsAnItem) {
    const Handle<ItemIconAndBack> icon =
        Build(R"(<Node class="ItemIconAndBack" size="80" img_back="#back" img_icon="#icon">
                   <Image name="back"/><Image name="icon"/></Node>)")
            ->GetComponentInChildren<ItemIconAndBack>();
    icon->ShowData(SwordFragment, 3);
    EXPECT_EQ(icon->img_icon->sprite(), UIUtils::GetItemIconByConfigID(SwordFragment));
    // The background is the one for fragments of quality 5, not that of a whole item.
    EXPECT_EQ(icon->img_back->sprite(), UIUtils::GetItemIconBgByQuatity(5, ItemIconType::ItemFrag));
    icon->ShowData(ZhaoYunFragment, 3);
    EXPECT_EQ(icon->img_icon->sprite(), UIUtils::GetHeroHeadIcon(1001));
}

// An item that brings a hero is drawn as the hero, and says what it is in its own words: the
// cell is reset by drawing gold first, whose description stayed under the hero's name.
TEST_F(ItemCells, AnItemThatBringsAHeroReadsItsOwnDescriptionNotGolds) {
    const Handle<ItemShowView> cell = DescribedCell();
    ItemShowControler::Make()->SetConfigID(ZhaoYunHimself, 1)->ShowItemToView(*cell);
    EXPECT_EQ(cell->vNomalItemImg->sprite(), UIUtils::GetHeroHeadIcon(1001));
    EXPECT_EQ(cell->vItemDec->Text(), "Zhao Yun himself joins you.");

    // A hero drawn from his row has no item description, so the words of the item shown before
    // must be blanked.
    UIUtils::ShowHeroToItemShow(TabtoyLoaderExtension::ToHeroDefine(1001), *cell, -1);
    EXPECT_EQ(cell->vItemDec->Text(), "");
}

// The demo lord, who has heroes.
struct HeroCell : GameTest {
    // HeroTrainManager fills the roster, from which the test takes its first hero.
    HeroCell() { Enter<PlayerManager, HeroTrainManager, ItemManager>(); }
};

TEST_F(HeroCell, OpensTheHerosDetailOnALongPress) {
    const Ref<Hero> hero = Manager<HeroTrainManager>().heroList.First();
    const Handle<ItemShowView> cell = ItemCells::Cell();
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(hero->Id());
    UIUtils::ShowHeroToItemShow(row, *cell, -1);
    // Drawn a second time on purpose: the long-press handler must be replaced and not added again,
    // or one press would open the window twice. The count of -1 leaves the number blank.
    UIUtils::ShowHeroToItemShow(row, *cell, -1);
    EXPECT_EQ(cell->vNomalItemImg->sprite(), UIUtils::GetHeroHeadIcon(hero->Id()));
    EXPECT_EQ(cell->vNum->Text(), "");
    EXPECT_EQ(cell->vLongPressEventTrigger->onLongPress.Count(), 1);

    cell->vLongPressEventTrigger->onLongPress.Invoke();
    // The window is found by the hero's name in the current language, which ties it to the hero
    // that was pressed.
    Pilot::Expect(Format("HeroDetailWindow/\"{0}\"", LanguageManager::ToLanguage(row->nameId)));
}

}  // namespace
}  // namespace r47
