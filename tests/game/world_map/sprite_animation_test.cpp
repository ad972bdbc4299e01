/*
 * Drives a SpriteAnimation by hand, one Update for each frame of the map, and watches which
 * picture it shows. Init has to come before Play, because it gathers the frames for an id; Play
 * then shows the first one, and the updates advance and wrap the index. The other tests cover an
 * id without frames, and the effect pictures that WorldEffectManager makes.
 */
#include "game/common/world/map/sprite_animation.h"

#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map_sprites.h"
#include "tests/support/test.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using world::SpriteAnimation;

struct SpriteAnimations : StageTest {
    // Frames until the shown frame changes, at most a hundred.
    static int FramesToChange(SpriteAnimation& animation) {
        const Ref<Sprite> shown = animation.Shown();
        for (int frame = 1; frame <= 100; ++frame) {
            animation.Update();
            if (animation.Shown() != shown) {
                return frame;
            }
        }
        // Zero means that nothing changed in a hundred updates, which is how a stopped or empty
        // animation is told from a running one that changes every eighth.
        return 0;
    }
};

TEST_F(SpriteAnimations, LoopTheirFramesOneEveryEightFramesOfTheMap) {
    CellSprite cell;
    SpriteAnimation animation(&cell);
    // The sample's wolves have eight frames.
    animation.Init(100);
    ASSERT_EQ(animation.sprites.Count(), 8);
    animation.Play();
    EXPECT_EQ(cell.sprite, animation.sprites[0]);
    List<int> shown;
    for (int change = 0; change < 5; ++change) {
        EXPECT_EQ(FramesToChange(animation), 8);
        shown.Add(animation.CurrentIndex());
    }
    EXPECT_EQ(shown, (List<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cell.sprite, animation.sprites[5]);
    // From index 5 three changes pass 6 and 7 and wrap to 0; the single change after them leaves
    // index 1, where the stop below happens.
    for (int change = 0; change < 3; ++change) {
        FramesToChange(animation);
    }
    EXPECT_EQ(animation.CurrentIndex(), 0);
    FramesToChange(animation);
    // Playing again changes nothing; a stop keeps the frame, and the next play shows the first
    // and goes on after the one it stopped at.
    animation.Play();
    EXPECT_EQ(cell.sprite, animation.sprites[1]);
    animation.Stop();
    EXPECT_EQ(FramesToChange(animation), 0);
    EXPECT_EQ(cell.sprite, animation.sprites[1]);
    animation.Play();
    EXPECT_EQ(cell.sprite, animation.sprites[0]);
    // The first picture was shown, but the index stayed at 1, so the next change goes to 2.
    FramesToChange(animation);
    EXPECT_EQ(animation.CurrentIndex(), 2);
}

TEST_F(SpriteAnimations, WithoutTheirFirstFrameSayItAndStop) {
    SpriteAnimation animation(nullptr, SpriteAnimation::AnimationType::SceneEffect);
    animation.Init(4242);
    EXPECT_TRUE(animation.sprites.IsEmpty());
    // Each expected error is announced before the call that logs it. Play logs but leaves
    // isPlaying set; it is the updates that clear it.
    TestLog::ExpectError("待播放库为空");
    animation.Play();
    EXPECT_TRUE(animation.isPlaying);
    TestLog::ExpectError("待播放库为空");
    EXPECT_EQ(FramesToChange(animation), 0);
    EXPECT_FALSE(animation.isPlaying);
    // A value outside the enumeration yields an empty prefix instead of failing.
    EXPECT_EQ(SpriteAnimation::Prefix(static_cast<SpriteAnimation::AnimationType>(7)), "");
    // The fights at marches' ends have frames of their own.
    animation.Init(100);
    // The same id gave 8 frames above under the default type, so the type takes part in the
    // lookup. Init also works again on an animation that found nothing before.
    EXPECT_EQ(animation.sprites.Count(), 20);
}

TEST_F(SpriteAnimations, EveryKindOfTheMapsEffectsHasItsPicture) {
    using EffectType = WorldEffectManager::EffectType;
    for (const EffectType type : {EffectType::Shield, EffectType::Fire, EffectType::Castle,
                                  EffectType::Fight1, EffectType::Fight2, EffectType::City}) {
        EXPECT_TRUE(WorldEffectManager::Instantiation(type)) << static_cast<int>(type);
    }
    // An unknown kind gives back nothing, which callers can test for.
    EXPECT_FALSE(WorldEffectManager::Instantiation(static_cast<EffectType>(9)));
}

}  // namespace
}  // namespace r47
