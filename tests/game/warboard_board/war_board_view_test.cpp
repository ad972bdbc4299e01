// The board of a war chapter as the player sees it: its opening, the time of day, what stands on
// it, the fog, the selection and its orders, the banner of a turn, the quit and the end, and a
// board opened again for another chapter.
#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/extent.h"
#include "engine/scene/application.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/common/world/map/map_render_texture.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/warboard/board/war_board_items.h"
#include "game/warboard/board/war_camp.h"
#include "game/warboard/board/war_charactor.h"
#include "game/warboard/board/war_effects.h"
#include "game/warboard/board/war_fog_manager.h"
#include "game/warboard/board/war_loading_manager.h"
#include "game/warboard/board/war_map_window.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/board/war_pop_window.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/board/war_terrain_item.h"
#include "game/warboard/board/war_time_manager.h"
#include "game/warboard/chapters/war_chapter_score_window.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/war_map_data.h"
#include "game/world/world_map_control.h"
#include "net/game_network_setting.h"
#include "net/wire/warboard.h"
#include "tests/support/engine/pictures.h"
#include "tests/support/game/game_test.h"
#include "texts/warboard_board.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

constexpr int FirstChapter = 10001;
constexpr int SecondChapter = 20001;
constexpr int Own = 6;
constexpr int Enemy = 5;

Ref<wire::GodsWarArea> Unit(int id, int side, int x, int y, int moveDis = 3, int attDis = 1) {
    return Share(wire::GodsWarArea{.id = id,
                                   .currPoint = Share(wire::GodsWarPoint{.x = x, .y = y}),
                                   .energy = 6,
                                   .armyType = side,
                                   .hero = Share(wire::GodsWarHero{.heroId = 1003,
                                                                   .heroHp = 100,
                                                                   .heroHpMax = 100,
                                                                   .soldId = 101,
                                                                   .soldNum = 500,
                                                                   .soldNumMax = 1000,
                                                                   .attDis = attDis,
                                                                   .moveDis = moveDis,
                                                                   .viewDis = 1})});
}

Ref<wire::GodsWarArea> Camp(int id, int type, int x, int y) {
    return Share(wire::GodsWarArea{
        .id = id, .currPoint = Share(wire::GodsWarPoint{.x = x, .y = y}), .armyType = type});
}

int CellId(int x, int y) { return x * 1000 + y; }

struct WarBoardView : GameTest {
    WarBoardView() { Enter<PlayerManager, ItemManager, GodsWarManager>(); }

    static GodsWarManager& Chapters() { return Manager<GodsWarManager>(); }
    static Handle<GodsWarInstance> Board() { return GodsWarInstance::Instance(); }

    // The board as a join leaves it: the lord's army at (42, 60) and another at (42, 62), a
    // rebel beside the second, a camp to the north.
    static void PushBoard(int time = 1, int side = Own) {
        Push(wire::SC_GodsWarAreas{.gwas = {Unit(1, Own, 42, 60), Unit(2, Own, 42, 62),
                                            Unit(3, Enemy, 43, 62), Camp(4, 1, 43, 58)}});
        Push(wire::SC_GodsWarInfo{.round = 1, .timeType = time, .armyType = side});
    }

    static Handle<WarMapWindow> Open(int chapter = FirstChapter) {
        Chapters().ChapterId = chapter;
        Pilot::Await(WarMapWindow::OpenChapter(chapter, true));
        return UIManager::Instance().FindWindow<WarMapWindow>();
    }

    static Handle<WarTerrainItem> Cell(int x, int y) {
        return Board()->TerrainManager->GetWarTerrainItem(CellId(x, y));
    }

    static WarSelectManager& Selection() { return *Board()->SelectManager; }

    Ref<Object> owner = New<Object>();
};

// The time of day.

TEST_F(WarBoardView, EachTimeOfDayShowsItsIconNameAndTintAndGivesItsRanges) {
    PushBoard();
    Open();
    const Handle<WarTimeManager> panel = Board()->TimeManager;
    struct Case {
        int time;
        int icon;
        Color tint;
        bool named;
        int move;
    };
    const Color white(1, 1, 1, 1);
    for (const Case& c :
         List<Case>{{1, 1, Color(1, 185 / 255.0F, 73 / 255.0F, 1), true, 0},
                    {2, 2, white, true, 1},
                    {3, 4, Color(1, 187 / 255.0F, 175 / 255.0F, 1), true, 0},
                    {4, 8, Color(116 / 255.0F, 140 / 255.0F, 152 / 255.0F, 1), true, -1},
                    // Outside 1 to 4 there is no row: no icon and no range.
                    {0, 0, white, false, 0},
                    {9, 0, white, false, 0}}) {
        Push(wire::SC_GodsWarInfo{.round = 3, .timeType = c.time, .armyType = Own});
        EXPECT_EQ(panel->group->index, c.icon) << c.time;
        EXPECT_EQ(panel->rawImage->color(), c.tint) << c.time;
        EXPECT_EQ(panel->timeText->Text().empty(), !c.named) << c.time;
        EXPECT_EQ(panel->MoveRange(), c.move) << c.time;
        EXPECT_EQ(panel->round->Text(), Localized(Texts::WarRoundLine, 3));
    }
}

// What stands on the board.

TEST_F(WarBoardView, ABarFillsByStrengthLeftAndNothingWithoutMaxima) {
    struct Case {
        int heroHp, heroHpMax, soldNum, soldNumMax;
        float fill;
    };
    for (const Case& c : List<Case>{{50, 100, 150, 300, 0.5F},
                                    {200, 100, 400, 300, 1},
                                    {0, 100, 0, 300, 0},
                                    {10, 0, 10, 0, 0},
                                    {-5, 0, 0, 0, 0}}) {
        WarCharactor unit;
        unit.heroHp = c.heroHp;
        unit.heroHpMax = c.heroHpMax;
        unit.soldNum = c.soldNum;
        unit.soldNumMax = c.soldNumMax;
        EXPECT_FLOAT_EQ(WarCharactorUI::Fill(unit), c.fill) << c.heroHp << "/" << c.heroHpMax;
    }
    EXPECT_EQ(WarCharactorUI::Pips(12), 10);
    EXPECT_EQ(WarCharactorUI::Pips(-3), 0);
    EXPECT_EQ(WarCharactorUI::Pips(4), 4);
}

TEST_F(WarBoardView, TheBoardOpensWithItsArmiesCampsAndWhatTheLordsArmiesSee) {
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->loadImage->ActiveSelf());
    EXPECT_EQ(Board()->CharactorManager->selfs.Keys(), (List<int>{1, 2}));
    EXPECT_EQ(Board()->CharactorManager->enemys.Keys(), (List<int>{3}));
    EXPECT_EQ(Board()->CampManager->campDic.Keys(), (List<int>{4}));
    // An army in forest is drawn faded; the rebel beside the lord's army is in sight.
    const Handle<WarCharactorItem> rebel = Board()->CharactorManager->GetCharItem(3);
    EXPECT_TRUE(rebel->Root->ActiveSelf());
    // The hero's march of 3, which is more than his view, and 1 of the morning.
    const Handle<WarFogManager> fog = Board()->FogManager;
    for (const int id : {CellId(42, 60), CellId(40, 60), CellId(42, 58), CellId(43, 61)}) {
        EXPECT_TRUE(fog->IsLight(id)) << id;
        EXPECT_FALSE(fog->fogDic[id]->ActiveSelf()) << id;
    }
    EXPECT_FALSE(fog->IsLight(CellId(48, 60)));
    EXPECT_TRUE(fog->fogDic[CellId(48, 60)]->ActiveSelf());
}

// The panels over the board stand over what happens on it: a number rising from an army under the
// time of day or the reports is hidden there, and does not show through to cross their words.
TEST_F(WarBoardView, ANumberRisingUnderTheTimeOrTheReportsDoesNotShowThroughThem) {
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    ASSERT_TRUE(window);
    window->node()->FindDescendant("reports")->SetActive(true);
    Pilot::Step(2);
    const Handle<Node> numbers = Board()->DamageManager->parent;
    for (const char* panel : {"time", "reports"}) {
        const Handle<Node> over = window->node()->FindDescendant(panel);
        ASSERT_TRUE(over && over->ActiveInHierarchy()) << panel;
        // Inside the rounded corners of its plate.
        const Rect rect = Canvases::ScreenRect(over);
        const int inset = 12;
        const List<Rgba> alone = ScreenPixelsInside(rect, inset);
        const std::optional<Vector2> at =
            Canvases::ScreenToLocal(numbers, rect.Center() - Vector2(0, 10));
        ASSERT_TRUE(at) << panel;
        Board()->DamageManager->ShowData(-88888, Vector3(*at, 0), true, false);
        Pilot::Step();
        const Handle<Node> raised = numbers->Child(numbers->ChildCount() - 1);
        ASSERT_TRUE(Canvases::ScreenRect(raised).Contains(rect.Center())) << panel;
        const int shown = PixelsThatDiffer(alone, ScreenPixelsInside(rect, inset));
        EXPECT_EQ(shown, 0) << panel << ": pixels of the number seen through it";
        Pilot::Wait(2);
    }
}

TEST_F(WarBoardView, TheLandStaysDrawnOnceTheMapThatDrewItGoesOutOfSight) {
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    ASSERT_TRUE(window);
    const WorldMapControl& control = WorldMapControl::Instance();
    ASSERT_TRUE(control.MapObj);
    EXPECT_FALSE(control.MapObj->ActiveSelf());
    const Handle<MapRenderTexture> output =
        control.map2dManager->_mapRender->GetComponent<MapRenderTexture>();
    ASSERT_TRUE(output->Texture());
    EXPECT_EQ(window->MapRawImage->texture().Get(), output->Texture().Get());
    // No frame of a test is drawn, as none of a minimised client is: the land in the texture
    // was drawn as the map went out of sight.
    const Bitmap land = output->Texture()->ReadPixels();
    int drawn = 0;
    int samples = 0;
    for (int y = 0; y < land.Height(); y += 64) {
        for (int x = 0; x < land.Width(); x += 64) {
            ++samples;
            drawn += land.At(x, y).a > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, samples / 2);
}

TEST_F(WarBoardView, AnArmyOutOfSightHidesAndADeadOneLeavesAndGoesBackHalfASecondLater) {
    PushBoard();
    Open();
    const Handle<WarCharactorManager> units = Board()->CharactorManager;
    // The rebel walks where nobody sees, then falls.
    Push(wire::SC_GodsWarAreas{.gwas = {Unit(3, Enemy, 48, 66)}});
    units->UpdateAllCharator();
    const Handle<WarCharactorItem> rebel = units->GetCharItem(3);
    EXPECT_FALSE(rebel->Root->ActiveSelf());
    EXPECT_FALSE(rebel->HpUI->Root->ActiveSelf());
    Ref<wire::GodsWarArea> dead = Unit(3, Enemy, 48, 66);
    dead->isDie = 1;
    Push(wire::SC_GodsWarAreas{.gwas = {dead}});
    units->UpdateAllCharator();
    EXPECT_FALSE(units->all.ContainsKey(3));
    EXPECT_TRUE(rebel->node()->ActiveSelf());
    Pilot::Wait(0.6F);
    EXPECT_FALSE(rebel->node()->ActiveSelf());
}

TEST_F(WarBoardView, ADeathJustBeforeTheBoardClosesReachesNothingThatIsGone) {
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    Ref<wire::GodsWarArea> dead = Unit(3, Enemy, 43, 62);
    dead->isDie = 1;
    Push(wire::SC_GodsWarAreas{.gwas = {dead}});
    Board()->CharactorManager->UpdateAllCharator();
    window->FinishWindow();
    Pilot::Wait(1);
    EXPECT_FALSE(GodsWarInstance::Instance());
}

TEST_F(WarBoardView, AnArmyInForestFadesAnArmyThatHasActedGreysAndACampShowsItsFlag) {
    PushBoard();
    Open();
    const Handle<WarCharactorManager> units = Board()->CharactorManager;
    // Army 2 stands in forest (terrain type 3), army 1 on open ground.
    EXPECT_FLOAT_EQ(units->GetCharItem(2)->headIcon->color().a, 0.4F);
    EXPECT_FLOAT_EQ(units->GetCharItem(1)->headIcon->color().a, 1);
    EXPECT_FALSE(units->GetCharItem(1)->headIcon->material());
    // Having acted in this round, army 1 is drawn without colour.
    Ref<wire::GodsWarArea> acted = Unit(1, Own, 42, 60);
    acted->round = 1;
    Push(wire::SC_GodsWarAreas{.gwas = {acted}});
    units->UpdateAllCharator();
    EXPECT_TRUE(units->GetCharItem(1)->headIcon->material());
    // The lord's armies fly the own flag and bar, the rebel the other.
    EXPECT_EQ(units->GetCharItem(1)->HpUI->data.flagSelect->index, 1);
    EXPECT_EQ(units->GetCharItem(3)->HpUI->data.flagSelect->index, 2);
    EXPECT_EQ(units->GetCharItem(3)->HpUI->data.hpSelect->index, 2);
    // The barracks, army type 1, fly flag 0 and are named by their row.
    const Handle<WarCampItem> camp = Board()->CampManager->GetCampItem(4);
    EXPECT_EQ(camp->HpUI->data.flagGroup->index, 1);
    EXPECT_EQ(camp->HpUI->data.campName->Text(),
              LanguageManager::ToLanguage(camp->HpUI->define->nameId));
}

namespace {

// Where a node is drawn, as a box in the world.
Rect DrawnBox(const Handle<Node>& node) {
    Extent box;
    for (const Vector3& corner : node->WorldCorners()) {
        box.Add({corner.x, corner.y});
    }
    return box.ToRect();
}

}  // namespace

// Units side by side, one on the cell behind another and one at its shoulder: each bar is read
// whole, over no other unit's head and no other bar.
TEST_F(WarBoardView, BarsOfNeighbouringArmiesCoverNoOtherHeadOrBar) {
    Push(wire::SC_GodsWarAreas{.gwas = {Unit(1, Own, 42, 60), Unit(2, Own, 41, 61),
                                        Unit(3, Own, 42, 62), Unit(4, Enemy, 43, 62)}});
    Push(wire::SC_GodsWarInfo{.round = 1, .timeType = 1, .armyType = Own});
    Open();
    Pilot::Wait(0.1F);
    const Handle<WarCharactorManager> units = Board()->CharactorManager;
    for (const int id : {1, 2, 3, 4}) {
        const Rect bar = DrawnBox(units->GetCharItem(id)->HpUI->Root);
        for (const int other : {1, 2, 3, 4}) {
            if (other == id) {
                continue;
            }
            const Handle<WarCharactorItem> unit = units->GetCharItem(other);
            EXPECT_FALSE(bar.Overlaps(DrawnBox(unit->headIcon->node()))) << id << " over " << other;
            EXPECT_FALSE(bar.Overlaps(DrawnBox(unit->HpUI->Root))) << id << " and " << other;
        }
    }
}

// On a screen wider than the board the board stands in the middle, the view's edges beyond it;
// on one smaller it fills the view to its edges.
TEST_F(WarBoardView, ABoardNarrowerThanTheScreenStandsInItsMiddle) {
    PushBoard();
    for (const Vector2Int& screen : {Vector2Int(3600, 1000), Vector2Int(1280, 720)}) {
        Screen::SetSize(screen);
        const Handle<WarMapWindow> window = Open();
        Pilot::Wait(0.1F);
        const Rect view = DrawnBox(Board()->CameraManager->viewPointTransform);
        const Rect board = DrawnBox(window->boardArea);
        if (board.width < view.width) {
            EXPECT_NEAR(board.Center().x, view.Center().x, 1) << screen.x;
        } else {
            EXPECT_LE(board.Min().x, view.Min().x + 0.5F) << screen.x;
            EXPECT_GE(board.Max().x, view.Max().x - 0.5F) << screen.x;
        }
        EXPECT_LE(board.Min().y, view.Min().y + 0.5F) << screen.x;
        EXPECT_GE(board.Max().y, view.Max().y - 0.5F) << screen.x;
        window->FinishWindow();
        Pilot::Wait(0.1F);
    }
}

TEST_F(WarBoardView, ACampAndItsLabelShowOnlyWhereTheCampIsSeen) {
    PushBoard();
    Open();
    const Handle<WarCampUI> label = Board()->CampManager->GetCampItem(4)->HpUI;
    const auto shown = [&label] {
        Pilot::Wait(0.05F);
        return label->node()->ChildCount() > 0 &&
               label->node()->Children().All(
                   [](const Ref<Node>& part) { return part->ActiveSelf(); });
    };
    const auto hidden = [&label] {
        return label->node()->Children().All(
            [](const Ref<Node>& part) { return !part->ActiveSelf(); });
    };
    const Handle<WarFogManager> fog = Board()->FogManager;
    ASSERT_TRUE(fog->IsLight(CellId(43, 58)));
    EXPECT_TRUE(shown());
    fog->ClearLight();
    shown();
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(Board()->CampManager->GetCampItem(4)->image->node()->ActiveInHierarchy());
    fog->AddToLightposIdList({Location(43, 58)});
    EXPECT_TRUE(shown());
    EXPECT_TRUE(Board()->CampManager->GetCampItem(4)->image->node()->ActiveInHierarchy());
}

// The count is the server's as a plain decimal number, below zero too.
TEST_F(WarBoardView, ABuffIconCountsOnlyABuffWithAnAmountInPlainDecimal) {
    const Handle<WarBuffIconItem> icon =
        Build("<WarBuffIconItem/>")->GetComponent<WarBuffIconItem>();
    for (const auto& [count, num, shown] : List<std::tuple<int, int, std::string>>{
             {3, 0, ""}, {3, 2, "3"}, {-2, 1, "-2"}, {12345, 1, "12345"}, {-2, 0, ""}}) {
        icon->ShowData(Share(wire::GodsWarBuffItem{.id = 101, .count = count, .num = num}));
        EXPECT_EQ(icon->data.num->Text(), shown) << count << " " << num;
    }
}

// The pop-up names the row of either kind alike, fills in a buff's amount but not an item's, and
// goes away for a row that the table lacks.
TEST_F(WarBoardView, ThePopUpNamesABuffWithItsAmountAnItemWithoutAndClosesForAnUnknownRow) {
    const auto open = [](int id, int num, bool isBuff) {
        const Handle<WarPopWindow> window = UIManager::Instance().OpenWindow<WarPopWindow>(PopUp);
        window->Show(id, num, isBuff);
        return window;
    };
    const std::string withAmount = LanguageManager::ToLanguage(243411);
    for (const bool isBuff : {true, false}) {
        const Handle<WarPopWindow> window = open(101, 3, isBuff);
        EXPECT_EQ(window->data.name->Text(), "War cry");
        EXPECT_EQ(window->data.title->Text(), Localized(Texts::WarBuffTitle));
        EXPECT_TRUE(window->data.buffIcon->sprite());
        EXPECT_EQ(window->data.desc->Text(),
                  isBuff ? Format(withAmount, "+3") : LanguageManager::ToLanguage(243401));
        window->FinishWindow();
        Pilot::Step();
    }
    open(999, 3, true);
    Pilot::Step();
    EXPECT_FALSE(UIManager::Instance().FindWindow<WarPopWindow>());
}

// However many buffs the chosen army carries, their row keeps short of the orders and scrolls;
// a few take only the room they need.
TEST_F(WarBoardView, ALongRowOfBuffsKeepsToItsWidthAndScrolls) {
    PushBoard();
    Open();
    const Handle<WarBuffIconManager> row = Board()->BuffIconManager;
    ASSERT_TRUE(row);
    List<Ref<wire::GodsWarBuffItem>> buffs;
    for (int i = 0; i < 40; ++i) {
        buffs.Add(Share(wire::GodsWarBuffItem{.id = 101, .count = 1, .num = 1}));
    }
    row->ShowBuffs(buffs);
    Pilot::Step(2);
    const Handle<ScrollView> scroll = row->buffGrid->node()->GetComponent<ScrollView>();
    ASSERT_TRUE(scroll);
    ASSERT_EQ(row->buffGrid->ItemUsed.Count(), 40);
    EXPECT_EQ(row->buffGrid->ItemUsed.Last()->Parent(), scroll->content);
    EXPECT_EQ(row->buffGrid->node()->Size().x, 560);
    EXPECT_GT(scroll->content->Size().x, 40 * 40);

    row->ShowBuffs({buffs[0], buffs[1]});
    Pilot::Step(2);
    EXPECT_EQ(row->buffGrid->node()->Size().x, 2 * 40 + 6);
}

// A unit's bar shows the buffs that fit in a strip no longer than itself and counts the rest,
// however many the server gives; up to that many it shows them all and counts none.
TEST_F(WarBoardView, AUnitsBarShowsTheBuffsThatFitAndCountsTheRest) {
    const Ref<wire::GodsWarArea> laden = Unit(1, Own, 42, 60);
    for (int i = 0; i < 40; ++i) {
        laden->buffIds.Add(Share(wire::GodsWarBuffItem{.id = 101, .count = 1, .num = 1}));
    }
    const Ref<wire::GodsWarArea> light = Unit(2, Own, 42, 62);
    light->buffIds = laden->buffIds.GetRange(0, WarCharactorUI::BarBuffs);
    Push(wire::SC_GodsWarAreas{.gwas = {laden, light}});
    Push(wire::SC_GodsWarInfo{.round = 1, .timeType = 1, .armyType = Own});
    Open();
    Pilot::Wait(0.1F);
    const Handle<WarCharactorManager> units = Board()->CharactorManager;

    const WarCharactorUI::TransformData& bar = units->GetCharItem(1)->HpUI->data;
    EXPECT_EQ(bar.buffGrid->ItemUsed.Count(), WarCharactorUI::BarBuffs);
    EXPECT_TRUE(bar.moreBuffs->node()->ActiveSelf());
    EXPECT_EQ(bar.moreBuffs->Text(), "+37");
    const Rect strip = DrawnBox(bar.buffGrid->node()->Parent());
    const Rect plate = DrawnBox(units->GetCharItem(1)->HpUI->node());
    EXPECT_LE(strip.width, plate.width) << "the strip runs longer than its bar";

    const WarCharactorUI::TransformData& few = units->GetCharItem(2)->HpUI->data;
    EXPECT_EQ(few.buffGrid->ItemUsed.Count(), WarCharactorUI::BarBuffs);
    EXPECT_FALSE(few.moreBuffs->node()->ActiveSelf());
}

TEST_F(WarBoardView, OnlyTheFirstChapterNeverWonOffersItsSlides) {
    const Ref<GodsWarDefine> first = TabtoyLoaderExtension::ToGodsWarDefine(FirstChapter);
    const Ref<GodsWarDefine> second = TabtoyLoaderExtension::ToGodsWarDefine(SecondChapter);
    EXPECT_TRUE(WarMapWindow::IsFirstEnter(*first));
    EXPECT_FALSE(WarMapWindow::IsFirstEnter(*second));
    Push(wire::SC_GodsWarJindu{
        .data = {Share(wire::GodsWarJindu{.insId = FirstChapter, .bestScore = 1})}});
    EXPECT_FALSE(WarMapWindow::IsFirstEnter(*first));
}

// The fog.

TEST_F(WarBoardView, FogLightsADiamondOfTheViewOrItsCellAloneAtNoViewAndNeverDarkensAgain) {
    PushBoard();
    Open();
    const Handle<WarFogManager> fog = Board()->FogManager;
    const int lit = fog->lightPosIds.Count();
    // The army walks east: the cells it saw stay lit, new ones join.
    Push(wire::SC_GodsWarAreas{.gwas = {Unit(1, Own, 46, 60)}});
    fog->UpdateFog();
    EXPECT_TRUE(fog->IsLight(CellId(40, 60)));
    EXPECT_TRUE(fog->IsLight(CellId(48, 60)));
    EXPECT_GT(fog->lightPosIds.Count(), lit);
    // At night the view shrinks by one: the hero's 3 less 1 lights a diamond of 13 cells.
    fog->ClearLight();
    Push(wire::SC_GodsWarInfo{.round = 2, .timeType = 4, .armyType = Own});
    fog->AddLightRange(Location(46, 60));
    EXPECT_EQ(fog->lightPosIds.ToList(), (List<int>{44060, 45059, 45060, 45061, 46058, 46059, 46060,
                                                    46061, 46062, 47059, 47060, 47061, 48060}));
    // A cell that no army stands on sees only the time of day's share: none at night.
    fog->ClearLight();
    fog->AddLightRange(Location(50, 66));
    EXPECT_TRUE(fog->lightPosIds.IsEmpty());
    // With no share, as outside the times of day, it sees itself alone.
    Push(wire::SC_GodsWarInfo{.round = 2, .timeType = 0, .armyType = Own});
    ASSERT_EQ(Board()->TimeManager->ViewRange(), 0);
    fog->AddLightRange(Location(50, 66));
    EXPECT_EQ(fog->lightPosIds.ToList(), List<int>{50066});
    // A view that no board could hold lights the grid, and no more than it.
    Ref<wire::GodsWarArea> farSighted = Unit(1, Own, 46, 60);
    farSighted->hero->viewDis = 1000000000;
    Push(wire::SC_GodsWarAreas{.gwas = {farSighted}});
    fog->AddLightRange(Location(46, 60));
    EXPECT_LE(fog->lightPosIds.Count(), 100 * 105);
}

// The selection.

TEST_F(WarBoardView, SelectingAnArmyOffersItsMarchThenADestinationOffersTheMarchAndItsTargets) {
    PushBoard();
    Open();
    WarSelectManager& selection = Selection();
    // Army 2 stands beside the rebel: it may strike first.
    selection.Select(Cell(42, 62));
    EXPECT_EQ(selection.selectState, WarSelectManager::State::MoveSelect);
    EXPECT_EQ(selection.ShownButtons(), WarSelectManager::MaskIdleWithTargets);
    EXPECT_EQ(selection.rangeAttackIcon.Count(), 1);
    EXPECT_EQ(Board()->ObjManager->moveCreater->objLists.Count(), selection.rangeMove.Count());
    // Army 1 has no rebel in reach.
    selection.Select(Cell(42, 60));
    EXPECT_EQ(selection.ShownButtons(), WarSelectManager::MaskIdle);
    // A free cell in reach: the path from the army to it, and the march's buttons.
    selection.Select(Cell(42, 58));
    EXPECT_EQ(selection.moveItem, Cell(42, 58));
    EXPECT_EQ(selection.ShownButtons(), WarSelectManager::MaskDestination);
    EXPECT_EQ(Board()->ObjManager->lineCreater->objLists.Count(), 3);
    // A cell that holds a camp is refused with a tip, and the march stays chosen.
    selection.Select(Cell(43, 58));
    EXPECT_EQ(selection.moveItem, Cell(42, 58));
    // A cell out of reach drops everything.
    selection.Select(Cell(48, 66));
    EXPECT_EQ(selection.selectState, WarSelectManager::State::None);
    EXPECT_EQ(selection.ShownButtons(), WarSelectManager::MaskNone);
    EXPECT_TRUE(Board()->ObjManager->moveCreater->objLists.IsEmpty());
    EXPECT_TRUE(Board()->ObjManager->lineCreater->objLists.IsEmpty());
}

// The targets after a march are those of the destination's reach, which no army stands on: the
// time of day's attack alone, not the marching army's. Army 1 strikes 1 cell, the day none.
TEST_F(WarBoardView, AfterAMarchTheTargetsAreThoseOfTheTimeOfDaysReachAtTheDestination) {
    PushBoard();
    Open();
    WarSelectManager& selection = Selection();
    selection.Select(Cell(42, 60));
    ASSERT_EQ(Board()->TimeManager->AttackRange(), 0);
    // Beside the rebel at (43, 62).
    selection.Select(Cell(43, 61));
    ASSERT_EQ(selection.moveItem, Cell(43, 61));
    EXPECT_TRUE(selection.rangeAttack.IsEmpty());
    EXPECT_TRUE(selection.rangeAttackIcon.IsEmpty());
    EXPECT_EQ(selection.ShownButtons(), WarSelectManager::MaskDestination);
    // A day that reaches 1 cell offers the rebel from there.
    const Ref<GodsWarTimeDefine> day = Board()->TimeManager->currentDefine;
    const int kept = std::exchange(day->attack, 1);
    selection.Select(Cell(42, 60));
    selection.Select(Cell(43, 61));
    EXPECT_TRUE(selection.rangeAttack.Contains(Board()->DataManager->GetTerrain(Location(43, 62))));
    EXPECT_FALSE(
        selection.rangeAttack.Contains(Board()->DataManager->GetTerrain(Location(43, 63))));
    EXPECT_EQ(selection.rangeAttackIcon.Count(), 1);
    day->attack = kept;
}

// A range is one tint with one outline: each of its cells draws only the sides that face a cell out
// of the range, toward (x-1, y), (x, y+1), (x+1, y) and (x, y-1).
TEST_F(WarBoardView, ARangeDrawsOneOutlineAroundItsCells) {
    PushBoard();
    Open();
    const Handle<WarObjManager> pieces = Board()->ObjManager;
    List<Ref<WarTerrain>> cells;
    for (const Location at : {Location(45, 60), Location(46, 60), Location(46, 61)}) {
        cells.Add(Board()->DataManager->GetTerrain(at));
    }
    const auto sides = [](const Handle<Node>& marker, const char* edges) {
        const Handle<WarRangeItem> item = marker->GetComponent<WarRangeItem>();
        const Handle<Node> look =
            std::string(edges) == "move" ? item->moveEdges : item->attackEdges;
        std::string drawn;
        for (int i = 0; i < look->ChildCount(); ++i) {
            drawn += look->Child(i)->ActiveSelf() ? '1' : '0';
        }
        return drawn;
    };
    pieces->CreateMoveRange(cells);
    pieces->CreateAttackRange(cells);
    for (const auto& [creater, look] : List<std::pair<Handle<WarObjCreater>, const char*>>{
             {pieces->moveCreater, "move"}, {pieces->attackCreater, "attack"}}) {
        ASSERT_EQ(creater->objLists.Count(), 3) << look;
        EXPECT_EQ(sides(creater->objLists[0], look), "1101") << look;  // (46, 60) lies beyond
        EXPECT_EQ(sides(creater->objLists[1], look), "0011") << look;  // (45, 60), (46, 61) beside
        EXPECT_EQ(sides(creater->objLists[2], look), "1110") << look;  // (46, 60) below
    }
}

TEST_F(WarBoardView, OutsideTheLordsTurnASelectionShowsOnlyBuffs) {
    PushBoard(1, Enemy);
    Open();
    Selection().Select(Cell(42, 62));
    EXPECT_EQ(Selection().selectState, WarSelectManager::State::None);
    EXPECT_TRUE(Board()->ObjManager->moveCreater->objLists.IsEmpty());
}

TEST_F(WarBoardView, AMarchOfNoStepOrFewerReachesNoCell) {
    // An army that cannot march, at night, which takes a step off every march.
    Push(wire::SC_GodsWarAreas{.gwas = {Unit(1, Own, 42, 60, 0, 0)}});
    Push(wire::SC_GodsWarInfo{.round = 1, .timeType = 4, .armyType = Own});
    Open();
    Selection().Select(Cell(42, 60));
    EXPECT_TRUE(Selection().rangeMove.IsEmpty());
    EXPECT_TRUE(Selection().rangeAttack.IsEmpty());
    // Any other cell then ends the choice.
    Selection().Select(Cell(42, 59));
    EXPECT_EQ(Selection().selectState, WarSelectManager::State::None);
}

TEST_F(WarBoardView, AStrikeGoesOutOnceWhilePressedTwiceAndSendsTheTargetFromTheArmysCell) {
    PushBoard();
    Open();
    Session().server->withheld.Add(wire::CS_GodsWarOper::Type.msgId);
    WarSelectManager& selection = Selection();
    selection.Select(Cell(42, 62));
    selection.AttackClick(false);
    EXPECT_EQ(selection.ShownButtons(), WarSelectManager::MaskCancel);
    selection.Select(Cell(43, 62));
    selection.Select(Cell(43, 62));
    const List<Ref<wire::CS_GodsWarOper>> sent = Sent<wire::CS_GodsWarOper>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent.First()->id, 2);
    EXPECT_EQ(sent.First()->oper, 3);
    EXPECT_EQ(sent.First()->operTar, 3);
    EXPECT_EQ(sent.First()->tarPoint->x, 42);
    EXPECT_EQ(sent.First()->tarPoint->y, 62);
    EXPECT_TRUE(selection.IsOrdering());
}

TEST_F(WarBoardView, AStrikeAfterAMarchSendsTheTargetFromTheMarchsEnd) {
    PushBoard();
    Open();
    // No unit stands on a destination, so only a time of day that lends reach offers targets
    // around it; the tables give none, this one lends a cell.
    WarTimeManager& time = *Board()->TimeManager;
    ASSERT_TRUE(time.currentDefine);
    const auto reaching = Share(*time.currentDefine);
    reaching->attack = 1;
    time.currentDefine = reaching;
    WarSelectManager& selection = Selection();
    selection.Select(Cell(42, 62));
    selection.Select(Cell(43, 63));
    ASSERT_EQ(selection.moveItem, Cell(43, 63));
    ASSERT_EQ(selection.rangeAttackIcon.Count(), 1);
    selection.AttackClick(false);
    selection.Select(Cell(43, 62));
    Settle();
    const List<Ref<wire::CS_GodsWarOper>> sent = Sent<wire::CS_GodsWarOper>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent.First()->oper, 3);
    EXPECT_EQ(sent.First()->operTar, 3);
    EXPECT_EQ(sent.First()->tarPoint->x, 43);
    EXPECT_EQ(sent.First()->tarPoint->y, 63);
}

TEST_F(WarBoardView, ARefusedStrikeLeavesTheTargetsOpenAndATakenOneEndsTheChoice) {
    PushBoard();
    Open();
    WarSelectManager& selection = Selection();
    for (const bool refused : {true, false}) {
        Session().server->intercept =
            Unowned([refused](sandbox::Session& session, AnyMessage request) {
                if (!request.Is<wire::CS_GodsWarOper>()) {
                    return false;
                }
                session.ReplyState(refused ? sandbox::Refused : sandbox::Accepted);
                return true;
            });
        selection.Select(Cell(42, 62));
        selection.AttackClick(false);
        selection.Select(Cell(43, 62));
        Settle();
        ASSERT_EQ(Sent<wire::CS_GodsWarOper>().Count(), refused ? 1 : 2);
        EXPECT_FALSE(selection.IsOrdering()) << "refused " << refused;
        EXPECT_EQ(selection.selectState,
                  refused ? WarSelectManager::State::AttackSelect : WarSelectManager::State::None)
            << "refused " << refused;
        EXPECT_EQ(selection.ShownButtons(),
                  refused ? WarSelectManager::MaskCancel : WarSelectManager::MaskNone)
            << "refused " << refused;
        if (refused) {
            selection.CancleAll();
        }
    }
}

// The banner of a turn.

TEST_F(WarBoardView, TheBannerNamesTheLordsRoundOrRunsItsDotsForTheEnemy) {
    PushBoard();
    Open();
    const Handle<WarLoadingManager> banner = Board()->LoadingManager;
    int done = 0;
    banner->ShowData(Share(wire::SC_GodsWarInfo{.round = 5, .timeType = 1, .armyType = Own}), 2,
                     Action<>(owner.Get(), [&done] { ++done; }), true);
    EXPECT_TRUE(banner->nextObj->ActiveSelf());
    EXPECT_FALSE(banner->enemyObj->ActiveSelf());
    EXPECT_EQ(banner->roundText->Text(), Localized(Texts::WarOwnRound, 5));
    Pilot::Wait(2.1F);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(banner->node()->ActiveSelf());

    banner->ShowData(Share(wire::SC_GodsWarInfo{.round = 5, .timeType = 1, .armyType = Enemy}),
                     0.6666667F, Action<>(owner.Get(), [&done] { ++done; }), false);
    const std::string words = Localized(Texts::WarEnemyRound);
    EXPECT_EQ(banner->enemyText->Text(), words);
    Pilot::Wait(0.55F);
    EXPECT_EQ(banner->enemyText->Text(), words + ".");
    Pilot::Wait(1.05F);
    EXPECT_EQ(banner->enemyText->Text(), words + "...");
    Pilot::Wait(0.5F);
    EXPECT_EQ(banner->enemyText->Text(), words);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(banner->node()->ActiveSelf());

    // Stopped, as at a chapter's end: what it was to do later is called off.
    banner->ShowData(Chapters().warInfo, 2, Action<>(owner.Get(), [&done] { ++done; }), true);
    banner->StopLoadingAnimation();
    Pilot::Wait(2.5F);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(banner->node()->ActiveSelf());
}

TEST_F(WarBoardView, AChapterWhoseMapTheFileLacksClosesItsBoard) {
    TestLog::ExpectError("No war board map has the id 99");
    Ref<GodsWarDefine> chapter = Share(*TabtoyLoaderExtension::ToGodsWarDefine(FirstChapter));
    chapter->id = 10009;
    chapter->mapId = 99;
    TabtoyLoader::Config().GodsWar.Add(chapter);
    TabtoyLoaderExtension::Bake();
    PushBoard();
    Open(10009);
    Pilot::Step();
    EXPECT_FALSE(UIManager::Instance().FindWindow<WarMapWindow>());
}

// The board's pictures go with it, as a left scene's do: the frame after it closes lets go of the
// card's copies of the pictures that it does not draw and that their files give again.
TEST_F(WarBoardView, TheFrameAfterTheBoardClosesLetsGoOfThePicturesThatItDoesNotDraw) {
    const Ref<Texture> land = PictureOfItsOwnFile("land");
    ASSERT_TRUE(land);
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    ASSERT_TRUE(window);
    DrawAFrameWith(*land);
    // A frame while the board stands keeps it, within the budget.
    EXPECT_TRUE(HeldAfterAFrame(*land));
    window->FinishWindow();
    Pilot::Step();
    EXPECT_FALSE(HeldAfterAFrame(*land));
}

// Quitting and the end.

TEST_F(WarBoardView, AQuitSendsTheMapOnceAndTheEndStillFindsTheBoardToCloseIt) {
    ASSERT_TRUE(Pilot::Await(Chapters().JoinMap(
        FirstChapter, {Share(wire::HeroTeamInfo{.heroId = 1003, .soldId = 101, .soldNum = 300})})));
    const Handle<WarMapWindow> window = Open();
    window->CloseBtn();
    Pilot::Tap("MsgWindow/\"Confirm\"");
    // A second press while the quit is under way asks nothing more.
    window->CloseBtn();
    const List<Ref<wire::CS_GodsWarQuit>> quits = Sent<wire::CS_GodsWarQuit>();
    ASSERT_EQ(quits.Count(), 1);
    EXPECT_EQ(quits.First()->insId, 1);
    // The stand-in ends the chapter as defeated: the banner, then the result.
    Pilot::Expect("WarChapterScoreWindow");
    EXPECT_FALSE(UIManager::Instance().FindWindow<WarMapWindow>());
    EXPECT_TRUE(Sent<wire::CS_GodsWarQuit>().Count() == 1);
}

// A board that the server does not run: its first refusal keeps the board, as a quit that found
// no answer does, and the close button can be used again; refused again, the board goes.
TEST_F(WarBoardView, AQuitRefusedKeepsTheBoardAndRefusedAgainTakesItAway) {
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    for (int refusal = 1; refusal <= 2; ++refusal) {
        Pilot::Tap("WarMapWindow/close");
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Wait(0.5F);
        EXPECT_EQ(Sent<wire::CS_GodsWarQuit>().Count(), refusal);
        EXPECT_EQ(static_cast<bool>(UIManager::Instance().FindWindow<WarMapWindow>()), refusal == 1)
            << refusal;
    }
    EXPECT_FALSE(UIManager::Instance().FindWindow<WarChapterScoreWindow>());
    EXPECT_FALSE(Chapters().warInfo);
}

// A server that accepts the quit and never ends the chapter: the close button and the back key
// take the board away at once, and untouched it goes by itself once a reply's time has passed.
TEST_F(WarBoardView, AnAcceptedQuitWhoseEndNeverComesLeavesTheBoardByTapBackKeyOrInTime) {
    Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_GodsWarQuit>()) {
            return false;
        }
        session.ReplyState();
        return true;
    });
    const float replyTime = GameNetworkSetting::Value()->GetMsgTimeout();
    for (const std::string leave : {"close", "back", "waiting"}) {
        SCOPED_TRACE(leave);
        PushBoard();
        const Handle<WarMapWindow> window = Open();
        window->CloseBtn();
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Wait(0.5F);
        Pilot::Expect("WarMapWindow");
        if (leave == "close") {
            Pilot::Tap("WarMapWindow/close");
        } else if (leave == "back") {
            window->CloseByBackKey();
        } else {
            Pilot::Wait(replyTime - 1);
            Pilot::Expect("WarMapWindow");
        }
        Pilot::Wait(1);
        EXPECT_FALSE(UIManager::Instance().FindWindow<WarMapWindow>());
        EXPECT_FALSE(UIManager::Instance().FindWindow<MsgWindow>());
        EXPECT_FALSE(UIManager::Instance().FindWindow<WarChapterScoreWindow>());
        EXPECT_FALSE(Chapters().warInfo);
    }
    EXPECT_EQ(Sent<wire::CS_GodsWarQuit>().Count(), 3);
}

// The chapter ends while the lord is asked whether to leave it: the question goes with the board,
// and does not come back over the chapters once the result is closed.
TEST_F(WarBoardView, AnEndWhileTheQuitIsAskedTakesTheQuestionAwayWithTheBoard) {
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    window->CloseBtn();
    Pilot::Expect("MsgWindow");
    Push(wire::SC_GodsWarEnd{.insId = FirstChapter, .score = 3, .isSucc = 1});
    Pilot::Expect("WarChapterScoreWindow");
    UIManager::Instance().FindWindow<WarChapterScoreWindow>()->FinishWindow();
    Pilot::Wait(0.5F);
    const Handle<MsgWindow> asked = UIManager::Instance().FindWindow<MsgWindow>();
    EXPECT_FALSE(asked && asked->IsOnStack());
    EXPECT_TRUE(Sent<wire::CS_GodsWarQuit>().IsEmpty());
}

TEST_F(WarBoardView, ASecondEndOfTheSameBoardIsIgnored) {
    PushBoard();
    const Handle<WarMapWindow> window = Open();
    Push(wire::SC_GodsWarEnd{.insId = FirstChapter, .score = 3, .isSucc = 1});
    EXPECT_TRUE(window->isClose);
    Push(wire::SC_GodsWarEnd{.insId = FirstChapter, .isSucc = 0});
    Pilot::Expect("WarChapterScoreWindow");
    const Handle<WarChapterScoreWindow> score =
        UIManager::Instance().FindWindow<WarChapterScoreWindow>();
    EXPECT_TRUE(score->victoryObjs.First()->ActiveSelf());
}

TEST_F(WarBoardView, ABoardOpenedForAnotherChapterShowsOnlyThatChaptersArmiesCampsAndSight) {
    PushBoard();
    Open();
    EXPECT_TRUE(Board()->FogManager->IsLight(CellId(40, 60)));
    // Another chapter on the same window: other ids, in other places.
    Chapters().Release();
    Push(wire::SC_GodsWarAreas{
        .gwas = {Unit(11, Own, 45, 66), Unit(12, Enemy, 46, 66), Camp(13, 3, 47, 67)}});
    Push(wire::SC_GodsWarInfo{.round = 1, .timeType = 1, .armyType = Own});
    Open(SecondChapter);
    EXPECT_EQ(Board()->CharactorManager->all.Keys(), (List<int>{11, 12}));
    EXPECT_EQ(Board()->CampManager->campDic.Keys(), (List<int>{13}));
    EXPECT_FALSE(Board()->FogManager->IsLight(CellId(40, 60)));
    // Only the new chapter's units stand on the board.
    int shown = 0;
    for (const Handle<Node>& unit : Board()->ObjManager->armyCreater->objLists) {
        shown += unit->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Board()->ObjManager->campCreater->objLists.Count(), 1);
}

}  // namespace
}  // namespace r47
