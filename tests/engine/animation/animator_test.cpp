/*
 * Checks the state animator and the skeleton graphic, both fed from small XML texts that go
 * through the real asset decoders. Frame steps or manual steps advance the playback, and the tests
 * read the result where it lands: on node properties, in calls to Herald, or in the vertices of
 * the mesh. The last part replaces the asset source with Pages, to see when a skeleton can use a
 * texture as it is and when it has to copy pictures into a new one.
 */
#include "engine/animation/animator.h"

#include "engine/animation/skeleton_graphic.h"
#include "engine/host/crypto.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

struct Herald : Component {
    void OnOpened() { heard += "opened "; }
    // Switches off the node that the animator itself sits on, so playing ends from inside one of
    // its own events.
    void OnClosed() {
        heard += "closed ";
        SetActive(false);
    }

    std::string heard;
};
// Events name their methods as text, so a method has to be listed here to be found by a call
// attribute.
R47_COMPONENT(Herald, Component, Methods(OnOpened, OnClosed));

// The states open and close form one path, joined by a fade of half a second. The states pulse and
// pause are reached by Play or from each other, and pause moves on without a condition. The track
// for a missing node must do no harm to the others.
constexpr const char* Edict = R"(<Animator>
  <State name="open" speed="Speed">
    <Track node="scroll" property="AnchoredPosition" keys="0: 0 0, 1: 80 0"/>
    <Track node="scroll" property="Alpha" keys="0: 0, 0.5: 1"/>
    <Track node="missing" property="Active" keys="0: 0"/>
    <Event time="1" call="OnOpened"/>
    <Transition to="close" when="Close" fade="0.5"/>
  </State>
  <State name="close">
    <Track node="scroll" property="AnchoredPosition" keys="0: -20 0"/>
    <Event time="1" call="OnClosed"/>
  </State>
  <State name="pulse" length="0.5" loop="true"><Event time="0" call="OnOpened"/></State>
  <State name="pause" length="0.5"><Transition to="pulse"/></State>
</Animator>)";

template <class T>
Ref<T> Decode(const std::string& path, const std::string& text) {
    return AssetDecoders::Decode({path, text, nullptr})[0].template As<T>();
}

// Steps by quarters and rounds up, so a span that is no multiple of 0.25 passes more time than
// asked for.
void Pass(float seconds) {
    for (; seconds > 0; seconds -= 0.25F) {
        FrameLoop::Step(0.25F);
    }
}

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        // The animator already exists, without a controller. Switching the node off and on around
        // the assignment makes it start with the first state.
        root->SetActive(false);
        animator->controller = Decode<AnimatorController>("edict.animator", Edict);
        root->SetActive(true);
    }

    float X() const { return scroll->node()->AnchoredPosition().x; }

    // Has to be declared first: members are initialised in the order of declaration, and the
    // others are built on this node.
    Handle<Node> root = Node::Create("root");
    Handle<Graphic> scroll = Node::Create("scroll", root)->AddComponent<Graphic>();
    Handle<Animator> animator = root->AddComponent<Animator>();
    Handle<Herald> herald = root->AddComponent<Herald>();
};

TEST_F(AnimatorTest, PlaysFadesCallsAndStartsOverWhenEnabled) {
    // A quarter of the way gives 80 * 0.25 = 20. Alpha reaches 1 at 0.5 seconds, so it stands at
    // half. Speed has not been set and counts as 1.
    Pass(0.25F);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(scroll->Alpha(), 0.5F);
    Pass(2);
    EXPECT_EQ(X(), 80);
    EXPECT_EQ(herald->heard, "opened ");

    animator->SetBool("Close", true);
    // The first step starts the fade and the second carries it to 0.25 of 0.5 seconds. That is
    // halfway between 80 and -20, hence 30. The new state already counts as current during the
    // fade.
    Pass(0.5F);
    EXPECT_EQ(animator->CurrentState(), "close");
    EXPECT_EQ(X(), 30);
    Pass(1);
    EXPECT_EQ(X(), -20);
    EXPECT_EQ(herald->heard, "opened closed ");

    // Enabling starts again in open and also clears the Close parameter. If that were still true,
    // the fade would pull x away from 80 * 0.5 = 40.
    root->SetActive(true);
    Pass(0.5F);
    EXPECT_EQ(X(), 40);
}

TEST_F(AnimatorTest, ANegativeSpeedPlaysFromTheEndWhileItsTimeCountsUp) {
    animator->SetFloat("Speed", -1);
    Pass(0.25F);
    // Playing backwards, 0.25 seconds in is the place 0.75, and 80 * 0.75 = 60.
    EXPECT_EQ(X(), 60);
    EXPECT_EQ(animator->NormalizedTime(), 0.25F);
}

TEST_F(AnimatorTest, ByHandItMovesOnlyWhenSteppedAndCallsOnceARound) {
    animator->manual = true;
    animator->Play("pause");
    // An unknown state leaves the current one in place.
    animator->Play("unknown");
    Pass(1);
    EXPECT_EQ(animator->CurrentState(), "pause");
    animator->Step(0.5F);
    animator->Step(0);
    animator->Step(0);
    animator->Step(1.25F);
    // Arriving in pulse calls once, and the steps of zero length do not repeat it. The 1.25
    // seconds cover two and a half rounds of 0.5 and pass the start twice more, so 1 + 2 = 3.
    EXPECT_EQ(herald->heard, "opened opened opened ");
}

TEST(AnimationFiles, MistakesAreToldWithFileAndLine) {
    // Path, text and expected message. A bone cannot be its own parent, because a parent must be
    // known before its child. The last case names the position alone, without the text that
    // follows it.
    const std::array<std::string, 3> cases[] = {
        {"a.clip", "<Clip>\n<Track keys='0 1'/></Clip>", "a.clip:2: \"0 1\" is not a time"},
        {"a.clip", "<Clip lenght='1'/>", "a.clip:1: there is no attribute lenght"},
        {"a.animator", "<Animator><State name='a'><Transition to='b'/></State></Animator>",
         "a.animator: a leads to b"},
        {"a.skeleton", "<Skeleton>\n<Bone name='a' parent='a'/></Skeleton>",
         "a.skeleton:2: no bone a"},
        {"a.skeleton", "<Skeleton><Picture name='a' png='00'/></Skeleton>", "a.skeleton:1: "},
    };
    for (const auto& [path, text, message] : cases) {
        EXPECT_THAT([&] { AssetDecoders::Decode({path, text, nullptr}); },
                    Fails<AssetError>(message));
    }
}

TEST(SkeletonGraphic, PosesBonesShowsPiecesAndFollowsItsQueue) {
    const Handle<SkeletonGraphic> graphic = Node::Create("")->AddComponent<SkeletonGraphic>();
    // Bone positions are measured from the origin of the skeleton, not from the parent, so the
    // hand lies 20 from the arm. The first piece has size 0, which puts its corners right on the
    // hand and makes vertex 0 a probe for the bone. The second piece is shown during hold.
    graphic->skeleton = Decode<Skeleton>("arm.skeleton", Format(R"(<Skeleton>
      <Picture name="dot" png="{0}"/>
      <Bone name="arm" pos="10 0"/><Bone name="hand" parent="arm" pos="30 0"/>
      <Piece sprite="dot" bone="hand" size="0"/>
      <Piece sprite="dot" bone="hand" only="hold"/>
      <Animation name="lift"><Track bone="arm" angle="linear 0 0, 1 180"/></Animation>
      <Animation name="hold"><Track bone="hand" x="5"/></Animation>
    </Skeleton>)",
                                                                ToHex(Bitmap(2, 2).EncodePng())));
    const auto handIsAt = [&](Vector2 place) {
        return glm::distance(graphic->CurrentMesh().vertices[0].position, place) < 0.01F;
    };

    graphic->SetAnimation(0, "lift", true);
    graphic->AddAnimation(0, "hold", true, 1.75F);
    Pass(1.5F);
    // After 1.5 seconds the loop is in the middle of its second round. The arm stands at 90
    // degrees, and the hand is 20 above it.
    EXPECT_TRUE(handIsAt({10, 20}));
    EXPECT_EQ(graphic->CurrentMesh().vertices.Count(), 4);
    Pass(0.25F);
    // The queued animation takes over after 1.75 seconds. It moves the hand by 5, from 30 to 35,
    // and adds the four vertices of the second piece.
    EXPECT_TRUE(handIsAt({35, 0}));
    EXPECT_EQ(graphic->CurrentMesh().vertices.Count(), 8);

    // Tracks add up: hold keeps the hand 25 from the arm while lift turns the arm by 180 degrees,
    // and 10 - 25 = -15. Without a loop, lift stays at its end.
    graphic->SetAnimation(1, "lift", false);
    Pass(2);
    EXPECT_TRUE(handIsAt({-15, 0}));
    EXPECT_THAT([&] { graphic->SetAnimation(0, "fly", true); }, Fails<KeyError>("fly"));
    EXPECT_EQ(graphic->CurrentAnimation(0), "hold");
}

// Gives sprites of its pages by name: "a" and "b" lie on one page of a file, "c" on another.
struct Pages : AssetSource {
    Pages() {
        Bitmap one(8, 4, {200, 0, 0, 255});
        for (int x = 4; x < 8; ++x) {
            for (int y = 0; y < 4; ++y) {
                one.At(x, y) = {0, 0, 200, 255};
            }
        }
        // Going through PNG bytes gives textures that can exist without decoded pixels, which the
        // HoldsPixels checks rely on.
        first = Texture::Decode(one.EncodePng());
        second = Texture::Decode(Bitmap(2, 2, {0, 200, 0, 255}).EncodePng());
    }

    Ref<Asset> FindAsset(std::string_view name, const AssetType&) override {
        if (name == "a") {
            return New<Sprite>(first, Rect::FromCorners({0, 0}, {4, 4}));
        }
        if (name == "b") {
            return New<Sprite>(first, Rect::FromCorners({4, 0}, {8, 4}));
        }
        return New<Sprite>(second);
    }

    Ref<Texture> first;
    Ref<Texture> second;
};

// Makes one piece for each letter, in the order given, so pieces[i] belongs to letter i. The bone
// shares its name with a sprite, but the two are unrelated.
Ref<Skeleton> SkeletonOf(const Ref<Pages>& pages, const std::string& sprites) {
    std::string text = "<Skeleton><Bone name='b'/>";
    for (const char sprite : sprites) {
        text += Format("<Piece sprite='{0}' bone='b'/>", std::string(1, sprite));
    }
    return AssetDecoders::Decode({"s.skeleton", text + "</Skeleton>", pages})[0].As<Skeleton>();
}

TEST(Skeleton, SpritesOfOnePageDrawFromThatPageWithoutDecodingIt) {
    const Ref<Pages> pages = New<Pages>();
    const Ref<Skeleton> skeleton = SkeletonOf(pages, "ab");
    EXPECT_TRUE(skeleton->texture == pages->first);
    EXPECT_FALSE(pages->first->HoldsPixels());
    // Sprite b covers x from 4 to 8 on a page 8 wide, so its share runs from 0.5 to 1. It fills
    // the full height.
    EXPECT_EQ(skeleton->pieces[1].uv, Rect::FromCorners({0.5F, 0}, {1, 1}));
}

TEST(Skeleton, SpritesOfSeveralPagesAreCopiedAndTheCopyCanBeMadeAgain) {
    const Ref<Pages> pages = New<Pages>();
    const Ref<Skeleton> skeleton = SkeletonOf(pages, "bc");
    const Ref<Texture>& sheet = skeleton->texture;
    ASSERT_FALSE(sheet == pages->first);
    // The pages were decoded to be copied from, and let go of their pixels again.
    EXPECT_FALSE(pages->first->HoldsPixels());
    EXPECT_FALSE(pages->second->HoldsPixels());
    const Rect& blue = skeleton->pieces[0].uv;
    // The middle of the picture is sampled, so the check depends neither on where the picture was
    // placed in the sheet nor on how its edges were treated.
    const Vector2 middle = (blue.Min() + blue.Max()) / 2.0F;
    const auto pixelAt = [&](Vector2 uv) {
        return Rgba::From(sheet->GetPixel(static_cast<int>(uv.x * sheet->Width()),
                                          static_cast<int>(uv.y * sheet->Height())));
    };
    EXPECT_EQ(pixelAt(middle), (Rgba{0, 0, 200, 255}));
    // A real copy, since the bytes of the sheet are given up below and have to be compared with
    // what it builds afterwards.
    const std::vector<std::uint8_t> drawn(sheet->Bytes().begin(), sheet->Bytes().end());

    ASSERT_TRUE(sheet->CanReadAgain());
    sheet->ReleasePixels();
    EXPECT_FALSE(sheet->HoldsPixels());
    // Asking for the bytes after the release makes the sheet put itself together again from its
    // pages.
    EXPECT_TRUE(std::ranges::equal(sheet->Bytes(), drawn));
}

}  // namespace
}  // namespace r47
