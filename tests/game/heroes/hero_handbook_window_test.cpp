// The hero handbook's window against the sample account: the grid's two orders, the cells of owned
// heroes and of fragments, composing, the bonus texts, the reward bar and the country tabs.
#include "game/heroes/windows/hero_handbook_window.h"

#include <algorithm>

#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/toggle.h"
#include "game/common/heroes/hero_handbook_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_handbook_detail.h"
#include "game/heroes/windows/hero_handbook_layout.h"
#include "net/wire/equipment.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/number_texts.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

Ref<HeroHandbookClientData> Entry(int id, int grade, bool owned, int fragments) {
    const Ref<HeroHandbookClientData> entry = New<HeroHandbookClientData>();
    entry->Config = Share(HeroDefine{.id = id, .grade = grade});
    entry->HeroData = owned ? New<Hero>() : nullptr;
    entry->OwnNum = fragments;
    entry->ActivNum = 30;
    return entry;
}

List<int> Ids(const List<Ref<HeroHandbookClientData>>& list) {
    return list.Select([](const Ref<HeroHandbookClientData>& e) { return e->Config->id; });
}

struct HandbookWindow : GameTest {
    HandbookWindow() {
        Enter<PlayerManager, ItemManager, HeroTrainManager, HeroHandbookManager>();
        Pilot::Await(Manager<HeroHandbookManager>().Send_CS_HeroShowPanel());
    }

    static Handle<HeroHandbookWindow> Open(CountryType type = CountryType::WEI) {
        const Handle<HeroHandbookWindow> window =
            UIManager::Instance().OpenWindow<HeroHandbookWindow>(PopUp);
        window->ShowUI(type);
        Pilot::Wait(1);
        return window;
    }

    static List<Handle<HeroHandbookItem>> Cells(const Handle<HeroHandbookWindow>& window) {
        List<Handle<HeroHandbookItem>> cells;
        for (const Handle<ListRow>& row : window->listview->ShownRows()) {
            for (const Handle<HeroHandbookItem>& cell :
                 row->node()->GetComponent<HeroHandbookLineItem>()->mItemList) {
                if (cell->node()->ActiveSelf()) {
                    cells.Add(cell);
                }
            }
        }
        return cells;
    }

    static Handle<HeroHandbookItem> CellOf(const Handle<HeroHandbookWindow>& window, int id) {
        return Cells(window).Find(
            [&](const Handle<HeroHandbookItem>& cell) { return cell->data->Config->id == id; });
    }
};

// The character, counted as the text's code points, where `part` first starts in `text`.
int CharacterAt(const std::string& text, std::string_view part) {
    const std::size_t at = text.find(part);
    return at == std::string::npos
               ? -1
               : static_cast<int>(std::count_if(text.begin(), text.begin() + static_cast<long>(at),
                                                [](char c) { return (c & 0xC0) != 0x80; }));
}

// A name too long for one line with its level breaks before "Lv.", never between it and its
// number, as "Zhang Fei" over "Lv. 28" on Shu's page; and no cell's name is cut, on any page.
TEST_F(HandbookWindow, ACellsLevelStaysWithItsNumberAndNoNameIsCut) {
    int broken = 0;
    for (const CountryType country :
         {CountryType::WEI, CountryType::SHU, CountryType::WU, CountryType::QUN}) {
        const Handle<HeroHandbookWindow> window = Open(country);
        for (const Handle<HeroHandbookItem>& cell : Cells(window)) {
            const Handle<Label> name = cell->text_name;
            const std::string text = name->Text();
            EXPECT_FALSE(name->Overflows()) << text;
            const int lv = CharacterAt(text, "Lv.");
            if (lv < 0) {
                continue;
            }
            const TextLayout& layout = name->Arranged();
            const int last =
                CharacterAt(text, "Lv.") + static_cast<int>(std::string_view("Lv.").size()) +
                static_cast<int>(
                    UIUtils::CountText(cell->data->HeroData->dynamicData()->level).size());
            EXPECT_EQ(layout.LineOf(lv), layout.LineOf(last)) << text;
            broken += layout.LineOf(lv) > 0 ? 1 : 0;
        }
        window->FinishWindow();
        Pilot::Step();
    }
    EXPECT_GT(broken, 0) << "some names are too long for one line with their level";
}

TEST_F(HandbookWindow, QualitySortsByGradeAndCollectionPutsOwnedAndFragmentsFirst) {
    const List<Ref<HeroHandbookClientData>> entries = {Entry(4, 1, true, 0), Entry(2, 5, false, 10),
                                                       Entry(1, 5, false, 10),
                                                       Entry(3, 3, false, 20)};
    List<Ref<HeroHandbookClientData>> byGrade = entries;
    HeroHandbookWindow::Sort(byGrade, true);
    EXPECT_EQ(Ids(byGrade), List<int>({1, 2, 3, 4}));
    List<Ref<HeroHandbookClientData>> byCollection = entries;
    HeroHandbookWindow::Sort(byCollection, false);
    // An owned grade-1 hero before the rest; then more fragments; equal ones by id.
    EXPECT_EQ(Ids(byCollection), List<int>({4, 3, 1, 2}));
}

TEST_F(HandbookWindow, OwnedHeroesShowStarsAndLevelAndOthersTheirFragmentsInGrey) {
    // Of Shu's ten heroes the lord owns all but Fa Zheng, whose fragments are 12 of 30.
    sandbox::Grant(Session(), {{4609, 12}});
    Settle();
    const Handle<HeroHandbookWindow> window = Open(CountryType::SHU);
    EXPECT_EQ(Cells(window).Count(), 10);
    const Handle<HeroHandbookItem> owned = CellOf(window, 1008);
    ASSERT_TRUE(owned);
    EXPECT_TRUE(owned->obj_stars->ActiveSelf());
    EXPECT_FALSE(owned->text_num->node()->ActiveSelf());
    EXPECT_FALSE(owned->img_head->Grey());
    // The coloured name, a blank and the level.
    EXPECT_EQ(owned->text_name->Text(),
              TabtoyLoaderExtension::HeroNameWithColor(owned->data->Config) + " Lv.\u00A020");
    const Handle<HeroHandbookItem> lacking = CellOf(window, 1009);
    ASSERT_TRUE(lacking);
    EXPECT_EQ(lacking->text_num->Text(), "<color=#FF0000>12</color>/30");
    EXPECT_FALSE(lacking->obj_active->ActiveSelf());
    EXPECT_TRUE(lacking->img_head->Grey());
    EXPECT_FALSE(lacking->obj_stars->ActiveSelf());
    // Too few fragments: the cell shows the hero.
    Pilot::Tap("HeroHandbookWindow/heroes/~\"Fa Zheng\"");
    Pilot::Expect("HeroHandbookDetail/base/~\"Fa Zheng\"");
}

TEST_F(HandbookWindow, EnoughFragmentsAskToComposeAndTheGridFollows) {
    sandbox::Grant(Session(), {{4609, 30}});
    Settle();
    const Handle<HeroHandbookWindow> window = Open(CountryType::SHU);
    const Handle<HeroHandbookItem> cell = CellOf(window, 1009);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text_num->Text(), "<color=#00FF00>30</color>/30");
    EXPECT_TRUE(cell->obj_active->ActiveSelf());
    Pilot::Tap("HeroHandbookWindow/heroes/~\"Fa Zheng\"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Settle();
    const List<Ref<wire::CS_ItemFragMake>> sent =
        Session().server->Received<wire::CS_ItemFragMake>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->index, 4609);
    EXPECT_EQ(sent[0]->num, 1);
    Pilot::Wait(1);
    EXPECT_TRUE(CellOf(window, 1009)->data->HeroData);
    EXPECT_EQ(window->awardNum->Text(), "10");
}

TEST_F(HandbookWindow, BonusesShowTheirTotalsAndRewardsSitAtTheirShareOfTheBar) {
    const Handle<HeroHandbookWindow> window = Open(CountryType::SHU);
    // Shu's second tier adds its 200 to the first's 100, in hundredths of a percent.
    const Handle<ListRow> second = window->addListview->ShownRow(1);
    ASSERT_TRUE(second);
    const Handle<HeroHandbookAddItem> tier = second->node()->GetComponent<HeroHandbookAddItem>();
    EXPECT_NE(tier->text_jiacheng->Text().find("+3%"), std::string::npos);
    EXPECT_FALSE(tier->img_back->ActiveSelf());
    // Rewards for one, three, six and all ten of Shu's heroes, of whom the lord owns nine.
    ASSERT_EQ(window->awardInsList().Count(), 4);
    const float width = window->rect_layout->Size().x;
    EXPECT_NEAR(window->awardInsList()[0]->node()->AnchoredPosition().x, -width / 2 + width / 10,
                0.5F);
    EXPECT_NEAR(window->awardInsList()[3]->node()->AnchoredPosition().x, width / 2, 0.5F);
    EXPECT_FLOAT_EQ(window->img_progress->FillAmount(), 0.9F);
    EXPECT_TRUE(window->awardInsList()[0]->obj_canget->ActiveSelf());
    EXPECT_FALSE(window->awardInsList()[3]->obj_canget->ActiveSelf());
    // A claim turns the box to claimed without a new panel.
    Pilot::Await(window->awardInsList()[0]->Recieve({{10, 100}}));
    EXPECT_TRUE(window->awardInsList()[0]->obj_received->ActiveSelf());

    // A share without a divisor shows 0 rather than spoiling the row.
    TabtoyLoader::Config().Additive.Add(Share(AdditiveDefine{
        .id = 99201, .value = 200, .fixOrPre = 1, .descId = 74990, .valueFormat = "{0}%"}));
    const Ref<HeroHandbookAddData> undivided = New<HeroHandbookAddData>();
    undivided->City = 1;
    undivided->LanguageId = 74992;
    undivided->AddId = {99201};
    undivided->prveAllValues = {300};
    tier->SetItemData(undivided, 0);
    EXPECT_NE(tier->text_jiacheng->Text().find("+0%"), std::string::npos);
}

TEST_F(HandbookWindow, TheTabsSlideToAnotherCountryAndTheWindowReopensOnWei) {
    const Handle<HeroHandbookWindow> window = Open(CountryType::WEI);
    const Handle<HeroHandbookLayout> bar = window->heroLayout;
    EXPECT_EQ(bar->view->SiblingIndex(), 1);
    Pilot::Tap("HeroHandbookWindow/wu");
    EXPECT_TRUE(bar->isMoveing);
    // Taps during the move are dropped.
    bar->OnBtnClick(CountryType::QUN);
    Pilot::Wait(1.5F);
    EXPECT_FALSE(bar->isMoveing);
    EXPECT_EQ(bar->currentType, CountryType::WU);
    EXPECT_EQ(bar->view->SiblingIndex(), 3);
    EXPECT_EQ(window->currentType, CountryType::WU);
    // Wu's five heroes, none of them owned: greyed, each with its fragments.
    const List<Handle<HeroHandbookItem>> wu = Cells(window);
    ASSERT_EQ(wu.Count(), 5);
    for (const Handle<HeroHandbookItem>& cell : wu) {
        EXPECT_EQ(cell->data->Config->camp, static_cast<int>(CountryType::WU));
        EXPECT_TRUE(cell->img_head->Grey());
        EXPECT_EQ(cell->text_num->Text(), "<color=#FF0000>0</color>/30");
    }
    // The quality order puts Sun Quan and Zhou Yu, of the highest grade, first.
    EXPECT_EQ(wu[0]->data->Config->id, 1018);
    EXPECT_EQ(wu[1]->data->Config->id, 1019);
    window->OnClose();
    Pilot::Wait(0.5F);
    const Handle<HeroHandbookWindow> again = Open(CountryType::WEI);
    EXPECT_EQ(again->currentType, CountryType::WEI);
    EXPECT_EQ(again->heroLayout->view->SiblingIndex(), 1);
    EXPECT_TRUE(again->toggle_pinzhi->IsOn());
}

TEST_F(HandbookWindow, AMoveCutShortByClosingLeavesTheTabsFreeAndThePageOpen) {
    const Handle<HeroHandbookWindow> window = Open(CountryType::WEI);
    const Handle<HeroHandbookLayout> bar = window->heroLayout;
    Pilot::Tap("HeroHandbookWindow/wu");
    Pilot::Wait(1.5F);
    // Back to Wei moves two buttons, a moment apart; the window closes in that moment.
    Pilot::Tap("HeroHandbookWindow/wei");
    ASSERT_TRUE(bar->isMoveing);
    window->OnClose();
    Pilot::Wait(1);
    const Handle<HeroHandbookWindow> again = Open(CountryType::WEI);
    EXPECT_FALSE(bar->isMoveing);
    EXPECT_EQ(bar->mask->SizeDelta(), bar->view->Size());
    EXPECT_TRUE(again->obj_View1->ActiveSelf());
    Pilot::Tap("HeroHandbookWindow/shu");
    Pilot::Wait(1.5F);
    EXPECT_EQ(again->currentType, CountryType::SHU);

    // A window that hides the handbook mid-move leaves the tabs on the page still shown.
    Pilot::Tap("HeroHandbookWindow/qun");
    ASSERT_TRUE(bar->isMoveing);
    UIManager::Instance().OpenWindow<HeroHandbookDetail>()->FinishWindow();
    Pilot::Wait(1.5F);
    EXPECT_FALSE(bar->isMoveing);
    EXPECT_EQ(bar->currentType, CountryType::SHU);
    EXPECT_EQ(bar->view->SiblingIndex(), 2);
    EXPECT_EQ(again->currentType, CountryType::SHU);
}

// The grid and the bonuses reach down to just above the reward row at every shape of screen, on
// a window opened at that size and on one resized while open, and again after a country's
// panels have flown in.
TEST_F(HandbookWindow, TheGridAndBonusesReachDownToTheRewardRowAtEverySize) {
    const auto check = [](const Handle<HeroHandbookWindow>& window) {
        const Rect bottom = Canvases::ScreenRect(window->rect_bottom);
        const Rect page = Canvases::ScreenRect(window->heroLayout->view);
        // A few canvas units of the page, whatever the screen's scale.
        const float near = page.height * 0.03F;
        for (const Handle<Node>& column : {window->rect_topleft, window->rect_topright}) {
            SCOPED_TRACE(column->name);
            const Rect box = Canvases::ScreenRect(column);
            EXPECT_GE(box.y, bottom.Max().y);
            EXPECT_LE(box.y, bottom.Max().y + near);
            EXPECT_LE(box.Max().y, page.Max().y);
            EXPECT_GE(box.Max().y, page.Max().y - near);
        }
    };
    for (const Vector2Int& size :
         {Vector2Int(1280, 720), Vector2Int(1024, 768), Vector2Int(2340, 1080)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        const Handle<HeroHandbookWindow> window = Open(CountryType::SHU);
        check(window);
        Pilot::Tap("HeroHandbookWindow/wu");
        Pilot::Wait(1.5F);
        ASSERT_EQ(window->currentType, CountryType::WU);
        check(window);
        Pilot::Resize({size.y * 4 / 3, size.y});
        Pilot::Wait(0.2F);
        check(window);
        window->FinishWindow();
        Pilot::Step();
    }
}

// The grid keeps its four cells a line on a wide page: it and the bonuses stand together, as on the
// other pages, their pair centred over the reward row, and no wide band opens between them.
TEST_F(HandbookWindow, TheGridAndBonusesStandTogetherOverTheRewardRowOnAWidePage) {
    for (const Vector2Int& size :
         {Vector2Int(1280, 720), Vector2Int(1024, 768), Vector2Int(2340, 1080)}) {
        SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
        Pilot::Resize(size);
        const Handle<HeroHandbookWindow> window = Open(CountryType::SHU);
        for (const bool flown : {false, true}) {
            if (flown) {
                Pilot::Tap("HeroHandbookWindow/wu");
                Pilot::Wait(1.5F);
                ASSERT_EQ(window->currentType, CountryType::WU);
            }
            const Rect grid = Canvases::ScreenRect(window->rect_topleft);
            const Rect bonuses = Canvases::ScreenRect(window->rect_topright);
            const Rect bottom = Canvases::ScreenRect(window->rect_bottom);
            // 40 canvas units at 1280x720, against a grid of 540.
            EXPECT_GT(bonuses.x - grid.Max().x, 0);
            EXPECT_LT(bonuses.x - grid.Max().x, grid.width / 8) << "after the fly-in: " << flown;
            EXPECT_NEAR((grid.x + bonuses.Max().x) / 2, bottom.Center().x, grid.width / 50)
                << "after the fly-in: " << flown;
        }
        window->FinishWindow();
        Pilot::Step();
    }
}

TEST_F(HandbookWindow, TheDetailShowsAnOwnedHerosStateAndTheChartOfOneNotOwned) {
    Open(CountryType::SHU);
    Pilot::Tap("HeroHandbookWindow/heroes/~\"Wei Yan\"");
    const Handle<HeroHandbookDetail> detail =
        UIManager::Instance().FindWindow<HeroHandbookDetail>();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->obj_state->ActiveSelf());
    EXPECT_EQ(detail->text_state->Text().substr(0, 1), "[");
    detail->FinishWindow();
    Pilot::Wait(1);
    Pilot::Tap("HeroHandbookWindow/heroes/~\"Fa Zheng\"");
    Pilot::Expect("HeroHandbookDetail/base/~\"Fa Zheng\"");
    EXPECT_FALSE(detail->obj_state->ActiveSelf());
    // The five base attributes of his row, strength first.
    Pilot::Expect("HeroHandbookDetail/base/radar/\"60\"");
}

}  // namespace
}  // namespace r47
