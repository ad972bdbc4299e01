#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_boss_window.h"
#include "sandbox/features/world/world.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

using GangBossRewards = StageTest;

TEST_F(GangBossRewards, RowsAreTitledByTheirRanks) {
    EXPECT_EQ(GangBossRankTitle(1, 2, false), "1");
    EXPECT_EQ(GangBossRankTitle(2, 3, false), "2");
    EXPECT_EQ(GangBossRankTitle(4, 11, false), "4-10");
    EXPECT_EQ(GangBossRankTitle(11, 0, true), ">11");
    EXPECT_EQ(GangBossModelPlace("1,2.5,x"), Vector3(1, 2.5F, 0));
    EXPECT_EQ(GangBossModelPlace("1,2"), Vector3(0));
}

struct BossWindow : GameTest {
    BossWindow() {
        Enter<PlayerManager, ItemManager, GangManager>();
        Manager<GangManager>().EnterGangWindow(true);
        Pilot::Wait(1);
        Pilot::Await(Manager<GangManager>().GetGangHouse());
        window = UIManager::Instance().OpenWindow<GangBossWindow>();
    }

    Handle<GangBossWindow> window;
};

TEST_F(BossWindow, TheCallWaitsForTheCastleAndTheGuildsLevel) {
    ASSERT_TRUE(window);
    const auto bosses = Share(wire::SC_GangBossInfo{
        .info = {Share(wire::GangBossInfoMsg{.canCall = 1, .modelId = 9202}),
                 Share(wire::GangBossInfoMsg{.canCall = 1, .modelId = 9201})}});
    window->ShowData(bosses);
    Pilot::Wait(1);
    GangBossSelectPanel& panel = *window->selectPanel;
    ASSERT_TRUE(window->selectPanel->node()->ActiveSelf()) << "every boss callable: the first";
    EXPECT_EQ(window->bossView->currentIndex, 0);
    EXPECT_FALSE(window->bossView->leftBtn->node()->ActiveSelf());
    EXPECT_TRUE(window->bossView->rightBtn->node()->ActiveSelf());
    EXPECT_EQ(panel.data.condition->Text(), "Needs guild level 4;") << "the castle is built";
    EXPECT_FALSE(panel.data.callBtn->Interactable());
    Manager<GangManager>().gangFlagData = nullptr;
    window->bossView->RightSelect();
    EXPECT_EQ(panel.data.condition->Text(), "Needs the guild's castle");
    Manager<GangManager>().mainData->gang->level = 1;
    window->bossView->LeftSelect();
    EXPECT_EQ(panel.data.condition->Text(), "Needs guild level 4;Needs the guild's castle");
}

// The arrows that turn to the boss before and after stand clear of the three bosses shown, where
// the right one lay over the next boss's figure.
TEST_F(BossWindow, TheArrowsStandClearOfTheBossesBesideTheChosenOne) {
    ASSERT_TRUE(window);
    window->ShowData(Share(wire::SC_GangBossInfo{
        .info = {Share(wire::GangBossInfoMsg{.canCall = 1, .modelId = 9202}),
                 Share(wire::GangBossInfoMsg{.canCall = 1, .modelId = 9201})}}));
    Pilot::Wait(1);
    const GangBossModelView& view = *window->bossView;
    ASSERT_EQ(view.modelItems.Count(), 3);
    for (const Handle<Button>& arrow : {view.leftBtn, view.rightBtn}) {
        for (const Handle<GangBossModelItem>& model : view.modelItems) {
            EXPECT_FALSE(
                Canvases::ScreenRect(arrow->node()).Overlaps(Canvases::ScreenRect(model->node())))
                << arrow->node()->name << " over " << model->node()->name;
        }
    }
}

TEST_F(BossWindow, ACalledBossShowsItsFightAndItsRanking) {
    ASSERT_TRUE(window);
    window->ShowData(Share(wire::SC_GangBossInfo{
        .info = {Share(wire::GangBossInfoMsg{.canCall = 1, .modelId = 9201}),
                 Share(wire::GangBossInfoMsg{
                     .canCall = 0,
                     .modelId = 9202,
                     .hpMax = 0,
                     .hpCurr = 0,
                     .ranks = {Share(wire::GangRankInfo{.rank = 1, .name = "Zhang Yide"}),
                               Share(wire::GangRankInfo{.rank = 5, .name = "Ma Dai"})}})}}));
    Pilot::Wait(1);
    EXPECT_EQ(window->bossView->currentIndex, 1) << "the first boss already called";
    ASSERT_TRUE(window->bossPanel->node()->ActiveSelf());
    EXPECT_EQ(window->bossPanel->data.hpText->Text(), "0.00%") << "a maximum of 0 shows none";
    const Handle<ListRow> second = window->bossPanel->data.rankView->ShownRow(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->node()->GetComponentInChildren<GangBossListItem>()->data.group->index, 8);
    window->bossPanel->Submit();
    Pilot::Expect(R"("This boss has been slain.")");
    Pilot::Wait(1);
    EXPECT_TRUE(window->node()->ActiveInHierarchy()) << "a slain boss is not gone to";

    // The plus of the cost offers the energy ration to buy and use.
    window->bossPanel->data.bossCostItem->AddButton->GetComponent<Button>()->onClick.Invoke();
    Pilot::Expect("ItemByAndUseWindow/\"Energy ration\"");
}

// The boss that the guild calls stands on the map, at the cell that its entry names and to which
// "Go to the boss" leads; before the call the entry names none. It stands on its own server's map
// alone, where one called for another server stood on every later one's.
TEST_F(BossWindow, ACalledBossStandsOnItsServersMapWhereItsEntrySays) {
    GangManager& guild = Manager<GangManager>();
    const Ref<wire::GangBossInfoMsg> before = Pilot::Await(guild.GetGangBoss())->info[0];
    EXPECT_EQ(std::tuple(before->canCall, before->x, before->y), std::tuple(1, 0, 0));
    ASSERT_TRUE(Pilot::Await(guild.CallBoss(9201)));
    const Ref<wire::GangBossInfoMsg> called = Pilot::Await(guild.GetGangBoss())->info[0];
    const Ref<wire::SC_ViewMoveOne> standing =
        sandbox::WorldObjects::At(Stage::Server(), called->x, called->y);
    ASSERT_TRUE(standing) << called->x << "," << called->y;
    EXPECT_EQ(std::tuple(standing->sceneType, standing->modelId, standing->id),
              std::tuple(19, 9201, called->bossId));
    const Ref<sandbox::GameServer> other = sandbox::GameServer::StartInProcess();
    EXPECT_FALSE(sandbox::WorldObjects::At(*other, called->x, called->y));
}

// The guild's castle stands on the map at the place that its panel names, where its Go and the
// city's button to the supply convoy lead, with the guild's short name and room around it; it
// stood nowhere.
TEST_F(BossWindow, TheGuildsCastleStandsOnTheMapWhereItsPanelSays) {
    const Ref<wire::SC_GangCastlePanel> panel =
        Pilot::Await(Manager<GangManager>().GetGangFlagPanel(0));
    ASSERT_TRUE(panel && panel->base);
    const Ref<wire::SC_ViewMoveOne> standing =
        sandbox::WorldObjects::At(Stage::Server(), panel->base->posX, panel->base->posY);
    ASSERT_TRUE(standing) << panel->base->posX << "," << panel->base->posY;
    ASSERT_TRUE(standing->castle);
    EXPECT_EQ(
        std::tuple(standing->sceneType, standing->castle->gangId, standing->castle->gangNameSimple),
        std::tuple(18, panel->base->gangId, panel->base->nameSimple));
    // Nothing of the map's own stands on its two cells a side or within two of them.
    for (int dx = -2; dx < 4; ++dx) {
        for (int dy = -2; dy < 4; ++dy) {
            const Ref<wire::SC_ViewMoveOne> there =
                sandbox::WorldObjects::At(Stage::Server(), standing->x + dx, standing->y + dy);
            EXPECT_TRUE(!there || there == standing)
                << there->sceneType << " at " << standing->x + dx << "," << standing->y + dy;
        }
    }
    // Moved, it stands at its new place and no more at the old one.
    const int oldX = standing->x;
    const int oldY = standing->y;
    ASSERT_TRUE(Pilot::Await(Manager<GangManager>().CreateCastle(oldX - 8, oldY + 6, 0)));
    const Ref<wire::SC_GangCastlePanel> moved =
        Pilot::Await(Manager<GangManager>().GetGangFlagPanel(0));
    ASSERT_TRUE(moved && moved->base);
    EXPECT_NE(std::pair(moved->base->posX, moved->base->posY), std::pair(oldX, oldY));
    const Ref<wire::SC_ViewMoveOne> there =
        sandbox::WorldObjects::At(Stage::Server(), moved->base->posX, moved->base->posY);
    ASSERT_TRUE(there);
    EXPECT_EQ(std::pair(there->sceneType, there->id), std::pair(18, standing->id));
    EXPECT_FALSE(sandbox::WorldObjects::At(Stage::Server(), oldX, oldY));
}

}  // namespace
}  // namespace r47
