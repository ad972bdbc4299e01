/*
 * Checks the main window's locked functions: the strip of tiles that announces what opens next,
 * and the buttons that stay hidden until their row opens. The fixture adds config rows, bakes them
 * and builds a small window by hand; the tests then change the player's level or the quest answers
 * and look again. The strip changes on a call of ShowLockBtn, a button on being enabled or on the
 * chapter signal.
 */
#include "game/common/city/main_city_btn_unlock.h"

#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

// Adds the row to the shared config table and wraps that same row. showLock holds group and
// weight, so "9:20" is weight 20 in group 9; con "2:23" is met at player level 23.
Ref<CityBtnUnlockData> Row(int id, const char* showLock, const char* con = "2:99") {
    const Ref<CityBtnUnlockDefine> row = Share(CityBtnUnlockDefine{.id = id,
                                                                   .descId = 90701,
                                                                   .nameId = 90700,
                                                                   .icon = "ui_icon_bag",
                                                                   .con = con,
                                                                   .showLock = showLock});
    TabtoyLoader::Config().CityBtnUnlock.Add(row);
    return New<CityBtnUnlockData>(row);
}

// Rows 951 and 953 tie at the smallest weight of group 9 and open at level 23, while 952 is
// heavier and waits for level 99.
struct CityButtons : GameTest {
    CityButtons() {
        Enter<PlayerManager, GuideManager>();
        a = Row(951, "9:10", "2:23");
        b = Row(952, "9:20", "2:99");
        c = Row(953, "9:10", "2:23");
        TabtoyLoaderExtension::Bake();
        const Handle<Node> window = Node::Create("MainCityWindow", UICanvasRoot::Instance()->root);
        strip = Node::Create("strip", window);
        buttons = Node::Create("buttons", window);
        manager = window->AddComponent<MainCityBtnUnlockManager>();
        manager->btnLockParent = strip;
        manager->Parents = {buttons};
    }

    static List<int> Ids(const List<Ref<CityBtnUnlockData>>& rows) {
        return rows.Select([](const auto& row) { return row->Define->id; });
    }

    Ref<CityBtnUnlockData> a;
    Ref<CityBtnUnlockData> b;
    Ref<CityBtnUnlockData> c;
    Handle<Node> strip;
    Handle<Node> buttons;
    Handle<MainCityBtnUnlockManager> manager;
};

// A tie keeps both rows: of the weights 10, 20 and 10, both tens stay. With b and a alone, 951
// wins although it comes second.
TEST_F(CityButtons, EachGroupShowsItsSmallestWeightOnly) {
    EXPECT_EQ(Ids(MainCityBtnUnlockManager::GetShowData({a, b, c})), (List<int>{951, 953}));
    EXPECT_EQ(Ids(MainCityBtnUnlockManager::GetShowData({b, a})), List<int>{951});
    EXPECT_TRUE(MainCityBtnUnlockManager::GetShowData({}).IsEmpty());
}

TEST_F(CityButtons, TheStripShowsTheNextFunctionsAndMovesOnWhenOneOpens) {
    manager->ShowLockBtn();
    EXPECT_TRUE(manager->lockBtns.ContainsKey(951));
    EXPECT_TRUE(manager->lockBtns.ContainsKey(953));
    EXPECT_FALSE(manager->lockBtns.ContainsKey(952));
    EXPECT_TRUE(strip->ActiveSelf());
    EXPECT_EQ(manager->lockBtns[951]->data.name->Text(), "Storehouse");

    // A and C open; B, now the smallest of its group, gets its tile.
    Manager<PlayerManager>().mPlayerData()->playerLevel = 23;
    manager->ShowLockBtn();
    EXPECT_TRUE(manager->lockBtns.ContainsKey(952));
    EXPECT_FALSE(manager->lockBtns.ContainsKey(951));

    // Clicking a locked tile shows a tip with the level it waits for, 99 from b's con.
    manager->lockBtns[952]->OnClick();
    Pilot::Expect("~\"99\"");
}

TEST_F(CityButtons, AButtonHidesWhileItsRowIsLockedAndTheManagerFindsIt) {
    // The holder is inactive while the component is added, because the state looks up its row on
    // being enabled and needs id and btnObj by then.
    const auto make = [&](int id) {
        const Handle<Node> holder = Node::Create("button", buttons);
        holder->SetActive(false);
        const Handle<Node> look = Node::Create("look", holder);
        const Handle<MainCityBtnState> state = holder->AddComponent<MainCityBtnState>();
        state->id = id;
        state->btnObj = look;
        holder->SetActive(true);
        return state;
    };
    const auto locked = make(952);
    const auto open = make(2);
    const auto outside = make(0);
    EXPECT_FALSE(locked->btnObj->ActiveSelf());
    EXPECT_TRUE(open->btnObj->ActiveSelf());
    EXPECT_TRUE(outside->btnObj->ActiveSelf());
    manager->InitCityBtns();
    EXPECT_EQ(manager->cityBtns.Count(), 2);
    EXPECT_EQ(MainCityBtnUnlockManager::Find().Get(), manager.Get());
}

// A button behind a quest of a chapter opens as the chapter moves on, while it is enabled, and
// tells the chapter of its quest.
TEST_F(CityButtons, AButtonBehindAChapterOpensAsTheChapterMovesOn) {
    // The level part "2:1" is met from the start, so the quest alone decides. The fixture has
    // baked already, hence the second Bake for this row.
    TabtoyLoader::Config().CityBtnUnlock.Add(Share(
        CityBtnUnlockDefine{.id = 961, .nameId = 90700, .chapterCon = "1201:2", .con = "2:1"}));
    TabtoyLoaderExtension::Bake();
    bool done = false;
    // The lambda reads done by reference, so flipping the variable later changes the answer
    // without setting a new one.
    facts::isChapterQuestComplete.Answer(Unowned([&](int quest) { return done && quest == 1201; }));
    // Quest 1201 gives 1201 / 100 = 12, the chapter expected below.
    facts::chapterOfQuest.Answer([](int quest) { return quest / 100; });
    const Handle<Node> holder = Node::Create("button", buttons);
    holder->SetActive(false);
    const Handle<MainCityBtnState> state = holder->AddComponent<MainCityBtnState>();
    state->id = 961;
    state->btnObj = Node::Create("look", holder);
    holder->SetActive(true);
    EXPECT_FALSE(state->btnObj->ActiveSelf());
    EXPECT_EQ(state->ChapterNum(), 12);

    done = true;
    // A disabled button misses the signal and stays hidden; enabling it makes it check its row
    // again.
    holder->SetActive(false);
    signals::questChapterChanged.Raise();
    EXPECT_FALSE(state->btnObj->ActiveSelf());
    holder->SetActive(true);
    EXPECT_TRUE(state->btnObj->ActiveSelf());
    done = false;
    signals::questChapterChanged.Raise();
    EXPECT_FALSE(state->btnObj->ActiveSelf());
}

}  // namespace
}  // namespace r47
