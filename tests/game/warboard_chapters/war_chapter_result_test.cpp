// The end of a chapter: the banner over the board, the result's window and the showcase of its
// generals.
#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "core/color_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/text/text_mesh.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/warboard/chapters/war_chapter_heros.h"
#include "game/warboard/chapters/war_chapter_score_window.h"
#include "game/warboard/chapters/war_end_manager.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/warboard.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/gameplay_animators.h"

namespace r47 {
namespace {

struct WarChapterResult : GameTest {
    WarChapterResult() { Enter<PlayerManager, ItemManager, GodsWarManager>(); }

    // Holds the test's own handlers.
    Ref<Object> owner = New<Object>();
};

TEST_F(WarChapterResult, TheEndBannerShowsItsPictureAndGivesWayAfterItsTime) {
    const Handle<WarEndManager> banner = Build("<WarEndManager/>")->GetComponent<WarEndManager>();
    int done = 0;
    banner->ShowData(false, 1.5F, Action<>(owner.Get(), [&done] { ++done; }));
    EXPECT_TRUE(banner->failedObj->ActiveSelf());
    EXPECT_FALSE(banner->successObj->ActiveSelf());
    Pilot::Wait(1.2F);
    EXPECT_EQ(done, 0);
    Pilot::Wait(0.5F);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(banner->node()->ActiveSelf());
    // A banner given no time would stand for ever over a board that has ended.
    banner->ShowData(true, 0, Action<>(owner.Get(), [&done] { ++done; }));
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(banner->node()->ActiveSelf());
}

TEST_F(WarChapterResult, TheResultShowsItsStarsItsRewardsAndItsGenerals) {
    const auto window = UIManager::Instance().OpenWindow<WarChapterScoreWindow>();
    ASSERT_TRUE(window);
    const auto kv = [](int key, int val) { return Share(wire::GodsWarKV{.key = key, .val = val}); };
    Pilot::Await(
        window->ShowData(Share(wire::SC_GodsWarEnd{.score = 2,
                                                   .isSucc = 1,
                                                   .heros = {1005, 1003, 1004},
                                                   .items = {kv(10, 200), kv(5001003, 3)}})));
    EXPECT_EQ(window->sObjs.Select([](const Handle<Node>& star) { return star->ActiveSelf(); }),
              (List<bool>{true, true, false}));
    EXPECT_TRUE(window->victoryObjs.First()->ActiveSelf());
    EXPECT_FALSE(window->failedObjs.First()->ActiveSelf());
    EXPECT_EQ(window->HerosShow->heroMods.Count(), 3);

    // A defeat: the failure's objects, and a second fill takes its cells back first.
    Pilot::Await(window->ShowData(
        Share(wire::SC_GodsWarEnd{.score = 0, .isSucc = 0, .items = {kv(10, 5)}})));
    EXPECT_TRUE(window->failedObjs.First()->ActiveSelf());
    EXPECT_FALSE(window->sObjs.First()->ActiveSelf());
    int shownCells = 0;
    for (const Ref<Node>& cell : window->rewardMod->node()->Parent()->Children()) {
        shownCells += cell->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shownCells, 1);
    EXPECT_TRUE(window->HerosShow->heroMods.IsEmpty());

    // More generals than places: none stand, and the rest of the result still comes, the
    // picture popping in.
    window->VicAndFailObj->SetLocalScale(0);
    Pilot::Await(window->ShowData(Share(wire::SC_GodsWarEnd{
        .score = 1, .isSucc = 1, .heros = {1003, 1004, 1005, 1006, 1007, 1008}})));
    EXPECT_TRUE(window->ImgeScaleAnimation._isPlaying);
    Pilot::Wait(1);
    EXPECT_FLOAT_EQ(window->VicAndFailObj->LocalScale().x, 1);
    EXPECT_TRUE(window->sObjs.First()->ActiveSelf());

    // The generals stand after a victory and are bound after a defeat.
    const auto poses = [&] {
        return window->HerosShow->heroMods.Select([](const Handle<Node>& model) {
            return model->GetComponent<AutoplayCharacterAnimation>()->ActionToPlay;
        });
    };
    Pilot::Await(window->ShowData(
        Share(wire::SC_GodsWarEnd{.score = 3, .isSucc = 1, .heros = {1003, 1004}})));
    EXPECT_EQ(poses(), (List<ActionEnum>{ActionEnum::Idle, ActionEnum::Idle}));
    Pilot::Await(window->ShowData(
        Share(wire::SC_GodsWarEnd{.score = 0, .isSucc = 0, .heros = {1003, 1004}})));
    EXPECT_EQ(poses(), (List<ActionEnum>{ActionEnum::Controlled, ActionEnum::Controlled}));
}

// The generals' picture, spears and names and all, stands in its card below the card's heading.
TEST_F(WarChapterResult, TheGeneralsPictureLiesInItsCardBelowItsHeading) {
    const auto window = UIManager::Instance().OpenWindow<WarChapterScoreWindow>();
    ASSERT_TRUE(window);
    Pilot::Step(2);
    const Handle<Node> picture = window->HerosShow->node();
    const Handle<Node> card = picture->Parent()->Parent();
    const Handle<Label> heading = card->GetComponentInChildren<Label>();
    ASSERT_TRUE(heading);
    const Rect shown = Canvases::ScreenRect(picture);
    const Rect within = Canvases::ScreenRect(card);
    const Rect above = Canvases::ScreenRect(heading->node());
    EXPECT_GE(shown.x, within.x);
    EXPECT_LE(shown.x + shown.width, within.x + within.width);
    EXPECT_GE(shown.y, within.y);
    EXPECT_LE(shown.y + shown.height, above.y + 0.5F);
}

TEST_F(WarChapterResult, TheShowcaseStandsUpToFiveGeneralsBySizeAndRefusesMore) {
    const Handle<WarChapterHeros> showcase =
        Build("<WarChapterHeros/>")->GetComponent<WarChapterHeros>();
    // The smallest stand first: sizes 3, 1, 2, 1, 2.
    const List<int> heroes{1003, 1004, 1005, 1006, 1007};
    const List<int> sizes{3, 1, 2, 1, 2};
    for (int i = 0; i < heroes.Count(); ++i) {
        TabtoyLoaderExtension::ToHeroDefine(heroes[i])->size = sizes[i];
    }
    Pilot::Await(showcase->ShowHeros(heroes, {}));
    for (const int hero : heroes) {
        TabtoyLoaderExtension::ToHeroDefine(hero)->size = 0;
    }
    ASSERT_EQ(showcase->heroMods.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(showcase->heroMods[i]->Parent(), showcase->HeroPoses[i]);
    }
    // The places' figures in order: the two of size 1, the two of size 2, then size 3.
    const auto modelOf = [](int hero) { return TabtoyLoaderExtension::ToHeroDefine(hero)->model; };
    EXPECT_EQ(showcase->heroMods[4]->name.starts_with(modelOf(1003)), true);
    EXPECT_TRUE(showcase->heroMods[0]->name.starts_with(modelOf(1004)) ||
                showcase->heroMods[0]->name.starts_with(modelOf(1006)));
    // Four stand on the even places, made once.
    Pilot::Await(showcase->ShowHeros({1003, 1004, 1005, 1006}, {ActionEnum::Controlled}));
    ASSERT_EQ(showcase->EvenHeroPoses.Count(), 4);
    EXPECT_EQ(showcase->heroMods[3]->Parent(), showcase->EvenHeroPoses[3]);
    const List<Handle<Node>> evens = showcase->EvenHeroPoses;
    Pilot::Await(showcase->ShowHeros({1003, 1004}, {}));
    EXPECT_EQ(showcase->EvenHeroPoses, evens);

    // Six change nothing.
    EXPECT_THROW(Pilot::Await(showcase->ShowHeros({1003, 1004, 1005, 1006, 1007, 1008}, {})),
                 Error);
    EXPECT_EQ(showcase->heroMods.Count(), 2);
}

// A general's name under his figure reads in his grade's colour over its black shadow when his row
// gives it no colour of its own, where it was black on the dark set.
TEST_F(WarChapterResult, TheShowcaseNamesAGeneralInHisGradesColourOverABlackShadow) {
    const Handle<WarChapterHeros> showcase =
        Build("<WarChapterHeros/>")->GetComponent<WarChapterHeros>();
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(1003);
    ASSERT_TRUE(row->nameColorFormat.empty());
    const Handle<Node> tag = showcase->GetHeroName(1003);
    const Handle<TextMesh> name = tag->GetComponent<TextMesh>();
    const Handle<Node> shadow = tag->FindDescendant("TagBg");
    ASSERT_TRUE(name && shadow);
    EXPECT_EQ(name->text, LanguageManager::ToLanguage(row->nameId));
    EXPECT_EQ(name->color, ColorUtils::GetColorByQuality(row->grade));
    EXPECT_NE(name->color, Colors::Black);
    EXPECT_EQ(shadow->GetComponent<TextMesh>()->color, Colors::Black);
}

}  // namespace
}  // namespace r47
