#include "game/common/heroes/hero_head.h"

#include "config/table_lookups.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using TabtoyLoaderExtension::ToHeroDefine;

// A frame and a head, as the views hold them. The sample's Liu Bei (1012) is of grade 3, framed
// "ui_quality_2"; grade 1 is framed "ui_quality_1", and no row of the quality table has grade 0.
struct HeroHeads : GameTest {
    HeroHeads() { Enter<PlayerManager, HeroTrainManager>(); }

    Handle<Node> root = Node::Create("heads");
    Handle<Image> frame = Node::Create("frame", root)->AddComponent<Image>();
    Handle<Image> head = Node::Create("head", root)->AddComponent<Image>();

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
    HeroHead::Show(frame, head, nullptr, 0);
    EXPECT_EQ(Shown(), (Shows{"TB_not_Fond", "RandomHead"}));
}

TEST_F(HeroHeads, APortraitByIdShowsNoHeadForAnIdWithoutARow) {
    using Shows = std::pair<std::string, std::string>;
    HeroHead::ShowPortrait(frame, head, 1012);
    EXPECT_EQ(Shown(), (Shows{"ui_quality_2", "hero_1012"}));
    TestLog::ExpectError("找不到品质为0图标的背景图片");
    HeroHead::ShowPortrait(frame, head, 999, 0);
    EXPECT_EQ(Shown(), (Shows{"TB_not_Fond", "none"}));
}

TEST_F(HeroHeads, AnOwnedHeroShowsHisGradesFrameAndHisPortrait) {
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(1012);
    ASSERT_TRUE(hero);
    HeroHead::Show(frame, head, *hero);
    EXPECT_EQ(Shown(), (std::pair<std::string, std::string>{"ui_quality_2", "hero_1012"}));
    HeroHead::Show(Handle<Image>(), head, nullptr);
    EXPECT_EQ(head->ShownSprite()->name, "RandomHead") << "a view without a frame";
}

}  // namespace
}  // namespace r47
