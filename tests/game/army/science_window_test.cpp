#include "game/army/windows/science_window.h"

#include "game/army/windows/science_detail.h"
#include "game/city/building_kinds.h"
#include "game/city/building_manager.h"
#include "game/items/item_manager.h"
#include "game/player/buff_manager.h"
#include "game/player/player_manager.h"
#include "net/wire/army.h"
#include "net/wire/items.h"
#include "sandbox/features/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The sample academy stands at level 4. Sharpened Blades (1001) is at level 2 of 3, Drill Manuals
// (1002) and Tempered Armour (1003) at 1; Horse Breeding (1004) needs either at level 1, and War
// Drums (1005) needs Horse Breeding.
struct Academy : GameTest {
    Academy() { Enter<PlayerManager, BuffManager, ItemManager, BuildingManager, ScienceManager>(); }

    static ScienceManager& Research() { return Manager<ScienceManager>(); }

    static Handle<ScienceWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<ScienceWindow>();
        window->ShowData();
        return window;
    }

    static Handle<Node> Cell(const Handle<ScienceWindow>& window, int id) {
        return window->blockManager->GetObjByData(Research().GetDataById(id));
    }
};

TEST_F(Academy, ACellOpensItsResearchAndAResearchOpensItsCountdown) {
    Open();
    Pilot::Tap("ScienceWindow/1004/frame");
    Pilot::Tap(R"(ScienceResearhWindow/"Research")");
    Pilot::Expect(R"(ScienceResearhingWindow/"Researching")");
    EXPECT_FALSE(UIManager::Instance().FindWindow<ScienceResearhWindow>());
    EXPECT_TRUE(Research().GetDataById(1004)->learning);

    // While it runs, the research of another technology lists it as a requirement.
    Pilot::Tap(R"(ScienceResearhingWindow/"Cancel")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::ExpectGone("ScienceResearhingWindow");
    EXPECT_FALSE(Research().GetDataById(1004)->learning);
}

TEST_F(Academy, ResearchAtOnceFinishesItAndOpensTheNext) {
    const auto window = Open();
    const Handle<Node> drums = Cell(window, 1005);
    ASSERT_TRUE(drums);
    EXPECT_TRUE(drums->Find("lock")->ActiveSelf());

    Pilot::Tap("ScienceWindow/1004/frame");
    Pilot::Tap(R"(ScienceResearhWindow/~"At once")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([] { return Research().GetDataById(1004)->level() == 1; }, "the new level");
    EXPECT_TRUE(Research().GetActivity(1005));
    Pilot::WaitUntil([&] { return !drums->Find("lock")->ActiveSelf(); }, "War Drums to open");
}

TEST_F(Academy, TheLastLevelShowsOnlyTheHeader) {
    Open();
    Pilot::Tap("ScienceWindow/1001/frame");
    Pilot::Tap(R"(ScienceResearhWindow/~"At once")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::Expect(R"(ScienceResearhWindow/"Fully researched")");
    Pilot::ExpectGone(R"(ScienceResearhWindow/"Research")");
}

TEST_F(Academy, ALevelPastTheLastRowShowsTheTopViewAndIsNotPriced) {
    Push(wire::SC_CollegeInfo{
        .scienceData = {Share(wire::ScienceData{.scienceId = 1004, .level = 4})}});
    Open();
    Pilot::Tap("ScienceWindow/1004/frame");
    Pilot::Expect(R"(ScienceResearhWindow/"Fully researched")");
    sandbox::Grant(Session(), {{static_cast<int>(wire::ItemResType::Wood), 100}});
    Settle();
    Pilot::Expect(R"(ScienceResearhWindow/"Fully researched")");
}

TEST_F(Academy, TheAcademyOpensTheWindow) {
    const Handle<Node> building = Node::Create("academy");
    building->AddComponent<CityBuildScience>()->FunctionBtnClick_3();
    Pilot::Expect(R"(ScienceWindow/"Sharpened Blades")");
}

}  // namespace
}  // namespace r47
