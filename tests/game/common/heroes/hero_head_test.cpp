/*
 * Draws heads into a bare frame image and head image through the HeroHead calls, then compares the
 * names of the two sprites that result. Each test reuses the same pair of images for several
 * calls, so a later expectation also shows that the earlier picture was replaced or cleared. The
 * calls differ mainly in what they do without a table row: some fall back to the stranger's head
 * "RandomHead", others leave the head empty. The frame then follows the grade passed in, or grade
 * 1 where the call names none.
 */
#include "game/common/heroes/hero_head.h"

#include "config/table_lookups.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using TabtoyLoaderExtension::ToHeroDefine;

// A frame and a head, as the views hold them. The sample's Liu Bei (1012) is of grade 3, framed
// "ui_quality_2", a warrior who fights near; grade 1 is framed "ui_quality_1", the awakened grade
// 13 "ui_quality_6", and no row of the quality table has grade 0.
struct HeroHeads : GameTest {
    // HeroTrainManager is entered for the tests that take an owned hero from the roster; the
    // others need just the tables.
    HeroHeads() { Enter<PlayerManager, HeroTrainManager>(); }

    Handle<Node> root = Node::Create("heads");
    Handle<Image> frame = Node::Create("frame", root)->AddComponent<Image>();
    Handle<Image> head = Node::Create("head", root)->AddComponent<Image>();

    // Gives the frame's sprite name first and the head's second. An image without a sprite reads
    // as "none", which keeps the null from being dereferenced.
    std::pair<std::string, std::string> Shown() const {
        const auto name = [](const Handle<Image>& image) {
            return image->ShownSprite() ? image->ShownSprite()->name : std::string("none");
        };
        return {name(frame), name(head)};
    }
};

TEST_F(HeroHeads, ARowIsFramedByItsGradeAndAMissingOneByTheViewsOwnGradeUnderAStrangersHead) {
    using Shows = std::pair<std::string, std::string>;
    HeroHead::Show(frame, head, ToHeroDefine(1012));
    EXPECT_EQ(Shown(), (Shows{"ui_quality_2", "hero_1012"}));
    HeroHead::Show(frame, head, nullptr);
    EXPECT_EQ(Shown(), (Shows{"ui_quality_1", "RandomHead"}));
    TestLog::ExpectError("找不到品质为0图标的背景图片");
    // Grade 0 has no row, so the frame falls back to "TB_not_Fond" and logs an error, while the
    // head is chosen as before.
    HeroHead::Show(frame, head, nullptr, 0);
    EXPECT_EQ(Shown(), (Shows{"TB_not_Fond", "RandomHead"}));
}

TEST_F(HeroHeads, APortraitByIdShowsNoHeadForAnIdWithoutARow) {
    using Shows = std::pair<std::string, std::string>;
    HeroHead::ShowPortrait(frame, head, 1012);
    EXPECT_EQ(Shown(), (Shows{"ui_quality_2", "hero_1012"}));
    TestLog::ExpectError("找不到品质为0图标的背景图片");
    // Unlike Show, an unknown id clears the head that 1012 left there instead of putting a
    // stranger's in its place.
    HeroHead::ShowPortrait(frame, head, 999, 0);
    EXPECT_EQ(Shown(), (Shows{"TB_not_Fond", "none"}));
}

TEST_F(HeroHeads, AnOwnedHeroShowsHisGradesFrameAndHisPortrait) {
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(1012);
    ASSERT_TRUE(hero);
    HeroHead::Show(frame, head, *hero);
    EXPECT_EQ(Shown(), (std::pair<std::string, std::string>{"ui_quality_2", "hero_1012"}));
    // An empty frame handle is skipped, and the head is still drawn.
    HeroHead::Show(Handle<Image>(), head, nullptr);
    EXPECT_EQ(head->ShownSprite()->name, "RandomHead") << "a view without a frame";
}

TEST_F(HeroHeads, AnAwakenedFrameShowsFromTheFirstGodStarOnAndTheGradesFrameBefore) {
    using Shows = std::pair<std::string, std::string>;
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(1012);
    ASSERT_TRUE(hero && hero->dynamicData());
    // Stars 0 and 1 stand on either side of the change of frame; 5 shows that it holds for higher
    // stars.
    for (const auto& [godStar, shown] : List<std::pair<int, std::string>>{
             {0, "ui_quality_2"}, {1, "ui_quality_6"}, {5, "ui_quality_6"}}) {
        // The overload for an owned hero reads the star from this record, while the row overload
        // below takes it as an argument.
        hero->dynamicData()->godStar = godStar;
        HeroHead::ShowAwakened(frame, head, *hero);
        EXPECT_EQ(Shown(), (Shows{shown, "hero_1012"})) << "an owned hero of god star " << godStar;
        HeroHead::ShowAwakened(frame, head, ToHeroDefine(1012), godStar);
        EXPECT_EQ(Shown(), (Shows{shown, "hero_1012"})) << "a row of god star " << godStar;
    }
    HeroHead::ShowAwakened(frame, head, nullptr, 1);
    EXPECT_EQ(Shown(), (Shows{"ui_quality_6", "RandomHead"}));
}

TEST_F(HeroHeads, AViewThatLeavesAMissingRowEmptyShowsNoHeadAndNoFrameWhenItAsksForNone) {
    using Shows = std::pair<std::string, std::string>;
    HeroHead::ShowOrEmpty(frame, head, ToHeroDefine(1012));
    EXPECT_EQ(Shown(), (Shows{"ui_quality_2", "hero_1012"}));
    HeroHead::ShowOrEmpty(frame, head, nullptr);
    EXPECT_EQ(Shown(), (Shows{"ui_quality_1", "none"}));
    // The call before left "ui_quality_1" on the frame, so "none" proves that NoFrame clears the
    // image and does not merely skip it.
    HeroHead::ShowOrEmpty(frame, head, nullptr, HeroHead::NoFrame);
    EXPECT_EQ(Shown(), (Shows{"none", "none"}));
}

TEST_F(HeroHeads, ANamedHeadWithoutAPictureIsAStrangersOnTheFrameOfTheGivenGrade) {
    using Shows = std::pair<std::string, std::string>;
    HeroHead::ShowNamed(frame, head, "hero_1012", 13);
    EXPECT_EQ(Shown(), (Shows{"ui_quality_6", "hero_1012"}));
    HeroHead::ShowNamed(frame, head, "no_such_head", 1);
    EXPECT_EQ(Shown(), (Shows{"ui_quality_1", "RandomHead"}));
}

TEST_F(HeroHeads, ARowsTypeShowsItsPictureAndWordsAndNoRowKeepsThem) {
    const Handle<Image> icon = Node::Create("type", root)->AddComponent<Image>();
    const Handle<Label> text = Node::Create("words", root)->AddComponent<Label>();
    HeroHead::ShowType(icon, text, ToHeroDefine(1012));
    EXPECT_EQ(icon->ShownSprite()->name, "TB0382_IconWu");
    EXPECT_EQ(text->Text(), "Warrior Melee");
    HeroHead::ShowType(icon, text, ToHeroDefine(1014));
    EXPECT_EQ(icon->ShownSprite()->name, "TB0383_IconJun");
    EXPECT_EQ(text->Text(), "Commander Ranged");
    // Without a row the label is left untouched, so it still reads the words of 1014.
    HeroHead::ShowType(icon, text, nullptr);
    EXPECT_EQ(text->Text(), "Commander Ranged");
}

}  // namespace
}  // namespace r47
