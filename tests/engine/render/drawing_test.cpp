#include <GLES3/gl3.h>
#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>

#include "engine/assets/bundle.h"
#include "engine/host/files.h"
#include "engine/host/host_window.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_store.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "tests/engine/render/stage.h"
#include "tests/support/engine/pictures.h"

namespace r47 {
namespace {

using namespace Colors;

class Drawing : public Stage {
protected:
    // A window whose screen is its own size, on a manual clock; gives the bytes of the screen's
    // texture of four samples a pixel.
    static std::size_t ScreenOfTheWindowOnAManualClock() {
        Time::UseManualClock(0);
        HostWindow::EnsureContext();
        Screen::SetSize(HostWindow::PixelSize());
        const Vector2Int size = Screen::Size();
        return std::size_t(size.x) * size.y * 4 * 4;
    }

    // Frames that smooth nothing, `perSecond` a second for `seconds`, each drawn as `moving`
    // steps from `x` a tenth aside and back; the camera smooths again after.
    void SmoothNothingFor(int seconds, int perSecond, const Handle<Node>& moving, float x) {
        camera->smoothEdges = false;
        for (int frame = 0; frame < seconds * perSecond; ++frame) {
            moving->SetLocalPosition({frame % 2 == 0 ? x : x + 0.1F, 0, 0});
            EXPECT_FALSE(Rendering::Present().smoothed) << frame;
            Time::SkipRealTime(1.0F / static_cast<float>(perSecond));
        }
        camera->smoothEdges = true;
    }
};

// A rectangle of one colour, its corners from `low` clockwise.
std::vector<Vertex> Box(Color color, Vector2 low, Vector2 high) {
    const Rgba tint = Rgba::From(color);
    return {{.position = {low.x, low.y, 0}, .color = tint},
            {.position = {low.x, high.y, 0}, .color = tint},
            {.position = {high.x, high.y, 0}, .color = tint},
            {.position = {high.x, low.y, 0}, .color = tint}};
}

TEST_F(Drawing, FramesAndCountsNeedNoContext) {
    AddSquare(Red);
    const auto texture = RenderTexture::GetTemporary(8, 8);
    texture->Repaint(Unowned([texture] { Rendering::Clear(texture, Green); }));
    FrameLoop::Step(0.1F);
    EXPECT_EQ(Rendering::Measure().triangles, 2);
    EXPECT_FALSE(HostWindow::IsOpen());

    EXPECT_THAT(texture->ReadPixels().At(3, 3), Shows(Green));
}

TEST_F(Drawing, EachRunGetsAContextOfItsOwn) {
    for (int run = 0; run < 3; ++run) {
        AddSquare(Red);
        EXPECT_THAT(At(), Shows(Red));
        ResetAppState();
        EXPECT_FALSE(HostWindow::IsOpen());
        SetUp();
    }
}

TEST_F(Drawing, SpritesGoByLayerThenOrderThenDistance) {
    const auto red = AddSquare(Red, {0, 0, -1});
    const auto green = AddSquare(Green, {0, 0, 1});
    EXPECT_THAT(At(), Shows(Red));
    green->sortingOrder = 1;
    EXPECT_THAT(At(), Shows(Green));
    green->sortingLayer = -1;
    EXPECT_THAT(At(), Shows(Red));
    red->node()->SetLocalScale(0);
    EXPECT_THAT(At(), Shows(Green));
    green->SetEnabled(false);
    EXPECT_THAT(At(), Shows(Black));
}

// A camera draws what stands on its layers, and follows a drawable put on another layer, switched
// on or off at the time.
TEST_F(Drawing, ACameraDrawsWhatStandsOnItsLayersWhereverItWasPut) {
    constexpr int Unseen = 9;
    camera->cullingMask = ~(1 << Unseen);
    AddSquare(Red);
    const auto green = AddSquare(Green, {}, 1);
    green->node()->SetLayer(Unseen);
    EXPECT_THAT(At(), Shows(Red));
    // Switched on where the camera does not look, then put where it does.
    green->node()->SetActive(false);
    green->node()->SetActive(true);
    EXPECT_THAT(At(), Shows(Red));
    green->node()->SetLayer(Layers::Default);
    EXPECT_THAT(At(), Shows(Green));
    green->node()->SetLayer(Unseen);
    EXPECT_THAT(At(), Shows(Red));
    // Put where the camera looks while switched off.
    green->SetEnabled(false);
    green->node()->SetLayer(Layers::Default);
    green->SetEnabled(true);
    EXPECT_THAT(At(), Shows(Green));
}

// A camera held to a node draws what stands at or below it on its layers, and nothing beside it
// on the same layers, however near; let go, it draws them all again.
TEST_F(Drawing, ACameraHeldToANodeDrawsOnlyWhatStandsAtOrBelowIt) {
    const Handle<Node> set = Node::Create("set");
    const auto own = AddSquare(Red, {-2, 0, 0}, 0, set);
    AddSquare(Green, {2, 0, 0});
    const auto below = AddSquare(Blue, {0, 3, 0}, 0, own->node());
    camera->cullingRoot = set;
    EXPECT_THAT(At(-2, 0), Shows(Red));
    EXPECT_THAT(At(-2, 3), Shows(Blue));
    EXPECT_THAT(At(2, 0), Shows(Black));
    camera->cullingRoot = own->node();
    EXPECT_THAT(At(-2, 0), Shows(Red));
    camera->cullingRoot = below->node();
    EXPECT_THAT(At(-2, 0), Shows(Black));
    EXPECT_THAT(At(-2, 3), Shows(Blue));
    camera->cullingRoot = nullptr;
    EXPECT_THAT(At(2, 0), Shows(Green));
    EXPECT_THAT(At(-2, 0), Shows(Red));
}

TEST_F(Drawing, NothingComesBetweenTheMembersOfAGroup) {
    const auto group = Add<SortingGroup>();
    AddSquare(Red, {}, 9, group->node());
    AddSquare(Blue, {}, -9, group->node());
    AddSquare(Green, {}, 1);
    EXPECT_THAT(At(), Shows(Green));
    group->sortingOrder = 2;
    EXPECT_THAT(At(), Shows(Red));
}

// Items of one look share what they are drawn with, yet beside a group those in one place still go
// in the order in which they came.
TEST_F(Drawing, BesideAGroupItemsInOnePlaceKeepTheirOrder) {
    AddSquare(Green, {}, 0, Add<SortingGroup>({-3, 0, 0})->node());
    AddSquare(Red, {3, 0, -5});
    AddSquare(Red);
    const auto blue = AddSquare(Blue);
    blue->sprite = New<Sprite>(New<Texture>(1, 1));
    blue->sprite->pixelsPerUnit = 0.5F;
    std::ranges::fill(blue->sprite->texture->EditBytes(), 255);
    EXPECT_THAT(At(), Shows(Blue));
    EXPECT_THAT(At(3), Shows(Red));
}

// A flip turns a sprite's triangles round, which a shader that culls faces minds: alone or merged
// with a neighbour, it shows.
TEST_F(Drawing, AFlippedSpriteShowsUnderAShaderThatCullsFaces) {
    const Ref<Material> material = Tinted(Shaders::Unlit, White);
    const auto flipped = AddSquare(Red);
    flipped->SetSharedMaterial(material);
    flipped->flipX = true;
    EXPECT_THAT(At(), Shows(Red));

    AddSquare(Green, {3, 0, 0})->SetSharedMaterial(material);
    EXPECT_EQ(Rendering::Measure().drawCalls, 1);
    EXPECT_THAT(At(), Shows(Red));
    EXPECT_THAT(At(3), Shows(Green));

    // Corners past the last whole quad are left out, mirrored or not.
    const std::vector<Vertex> corners(6, Vertex{.color = Rgba::From(Blue)});
    const auto odd = Add<Items>();
    odd->items.Add({.vertices = corners,
                    .transform = glm::scale(Matrix4(1), Vector3(-1, 1, 1)),
                    .material = material.Get()});
    EXPECT_EQ(Rendering::Measure().triangles, 6);
}

// Sprites of two looks that take turns from far to near, each drawn by a call of its own, a sorting
// group among them and a tiled strip: every one shows where it stands and nothing elsewhere, over
// two frames between which some move and the rest stay, and the picture is the one drawn with a
// material for each sprite.
TEST_F(Drawing, EverySpriteOfAFullSceneShowsWhereItStands) {
    const Ref<Texture> other = New<Texture>(1, 1);
    std::ranges::fill(other->EditBytes(), 255);
    const auto group = Add<SortingGroup>();
    // On every other cell of a grid of 9 by 8 but its last column, the first row in the group.
    List<Handle<SpriteRenderer>> squares;
    for (int row = 0; row < 8; ++row) {
        for (int column = row % 2; column < 8; column += 2) {
            const auto i = static_cast<float>(squares.Count());
            const Color color(0.1F * static_cast<float>(column + 1),
                              0.1F * static_cast<float>(row + 1),
                              squares.Count() % 2 == 0 ? 1.0F : 0.3F, 1);
            const auto square = AddSquare(
                color, {static_cast<float>(column - 4), static_cast<float>(row - 4), i * 0.01F}, 0,
                row == 0 ? group->node() : Handle<Node>{});
            square->node()->SetLocalScale(0.35F);
            if (squares.Count() % 2 == 1) {
                square->sprite = New<Sprite>(other);
                square->sprite->pixelsPerUnit = 0.5F;
            }
            squares.Add(square);
        }
    }
    const auto strip = Add<SpriteRenderer>({0, 4.5F, 0});
    strip->sprite = New<Sprite>(Texture::White());
    strip->sprite->pixelsPerUnit = 10;
    strip->drawMode = SpriteDrawMode::Tiled;
    strip->size = {10, 0.4F};
    strip->color = Yellow;

    const auto expectEachWhereItStands = [&] {
        const Bitmap picture = Rendering::Capture();
        const auto at = [&](float x, float y) {
            return picture.At(ToInt(50 + x * 10), ToInt(50 + y * 10));
        };
        std::map<std::pair<int, int>, Color> shown;
        for (const Handle<SpriteRenderer>& square : squares) {
            const Vector3 place = square->node()->LocalPosition();
            shown[{ToInt(place.x), ToInt(place.y)}] = square->color;
        }
        for (int y = -4; y < 4; ++y) {
            for (int x = -4; x <= 4; ++x) {
                const auto found = shown.find({x, y});
                EXPECT_THAT(at(x, y), Shows(found == shown.end() ? Black : found->second))
                    << x << ", " << y;
                EXPECT_THAT(at(x + 0.5F, y + 0.5F), Shows(Black)) << x << ", " << y;
            }
        }
        EXPECT_THAT(at(-4.5F, 4.5F), Shows(Yellow));
        EXPECT_THAT(at(4.5F, 4.5F), Shows(Yellow));
        return picture;
    };
    expectEachWhereItStands();
    EXPECT_GT(Rendering::Measure().drawCalls, 30);

    // Every third moves to the free cell on its right.
    for (int i = 0; i < squares.Count(); i += 3) {
        Node& node = *squares[i]->node();
        node.SetLocalPosition(node.LocalPosition() + Vector3(1, 0, 0));
    }
    const Bitmap shared = expectEachWhereItStands();

    for (const Handle<SpriteRenderer>& square : squares) {
        square->SetSharedMaterial(New<Material>(Shader::Find(Shaders::Sprite)));
    }
    EXPECT_EQ(expectEachWhereItStands(), shared);
}

// Sprites of more corners than the queue copies keep theirs until the frame is drawn, each its own,
// however many come after them in the frame, and in the frames after.
TEST_F(Drawing, LargeSpritesEachKeepTheirCornersUntilTheyAreDrawn) {
    const auto strip = [&](Color color, Vector3 place, float width) {
        const auto added = Add<SpriteRenderer>(place);
        added->sprite = New<Sprite>(Texture::White());
        added->sprite->pixelsPerUnit = 10;
        added->drawMode = SpriteDrawMode::Tiled;
        added->size = {width, 0.4F};
        added->color = color;
    };
    strip(Yellow, {-2.5F, 2, 0}, 4);
    strip(Blue, {2.5F, -2, 0}, 3);
    AddSquare(Red, {0, 0, 0})->node()->SetLocalScale(0.2F);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_THAT(At(-2.5F, 2), Shows(Yellow)) << frame;
        EXPECT_THAT(At(2.5F, -2), Shows(Blue)) << frame;
        EXPECT_THAT(At(0, 0), Shows(Red)) << frame;
        EXPECT_THAT(At(2.5F, 2), Shows(Black)) << frame;
        EXPECT_THAT(At(-2.5F, -2), Shows(Black)) << frame;
    }
}

TEST_F(Drawing, NeighboursThatLookAlikeShareACall) {
    for (int i = 0; i < 200; ++i) {
        AddSquare(Red, {-3, 0, i * 0.01F}, i % 7 * 2);
    }
    AddSquare(Red, {50, 0, 0});
    const auto odd = AddSquare(White, {3, 0, 0}, 5);
    EXPECT_EQ(Rendering::Measure().items, 201);
    EXPECT_EQ(Rendering::Measure().drawCalls, 1);

    odd->propertyBlock.SetColor("_Color", Blue);
    EXPECT_EQ(Rendering::Measure().drawCalls, 3);
    EXPECT_THAT(At(-3), Shows(Red));
    EXPECT_THAT(At(3), Shows(Blue));
}

// An item drawn alone takes a call of its own between neighbours that look as it does, which
// share theirs with each other where it is not among them.
TEST_F(Drawing, AnItemDrawnAloneTakesACallOfItsOwnAmongNeighboursThatLookAlike) {
    const Ref<Material> material = Material::Default(Shaders::Sprite);
    const std::vector<Vertex> quad{{.position = {0, 0, 0}},
                                   {.position = {0, 1, 0}},
                                   {.position = {1, 1, 0}},
                                   {.position = {1, 0, 0}}};
    for (const bool alone : {false, true}) {
        RenderQueue queue;
        queue.Begin(*camera);
        for (int i = 0; i < 3; ++i) {
            const Vector3 place(i * 2.0F, 0, 3.0F - i);
            queue.Add({.vertices = quad,
                       .transform = glm::translate(Matrix4(1), place),
                       .material = material.Get(),
                       .alone = alone && i == 1,
                       .sort = {.position = place}});
        }
        EXPECT_EQ(queue.Finish().size(), alone ? 3U : 1U) << alone;
    }
}

// Copies of loose triangles are drawn by a call of their own from the list that their item points
// at, each where its own transform puts it, never joined with neighbours that look as they do.
TEST_F(Drawing, CopiesOfLooseTrianglesAreDrawnFromTheirListEachWhereItsTransformPutsIt) {
    const Ref<Material> material = Material::Default(Shaders::Sprite);
    const auto square = [](Color color) {
        const Rgba bytes = Rgba::From(color);
        return std::vector<Vertex>{{.position = {0, 0, 0}, .color = bytes},
                                   {.position = {0, 1, 0}, .color = bytes},
                                   {.position = {1, 1, 0}, .color = bytes},
                                   {.position = {1, 0, 0}, .color = bytes}};
    };
    const std::vector<Vertex> red = square(Red);
    const std::vector<Vertex> blue = square(Blue);
    const std::vector<DrawInstance> copies = {
        {.transform = glm::translate(Matrix4(1), {-3, 0, 0})},
        {.transform = glm::scale(glm::translate(Matrix4(1), {2, 1, 0}), {2, 2, 1})}};
    const Handle<Items> drawn = Add<Items>();
    drawn->items.Add({.vertices = blue,
                      .transform = glm::translate(Matrix4(1), {-1, -3, 0}),
                      .material = material.Get()});
    drawn->items.Add({.vertices = red, .copies = copies, .material = material.Get()});
    drawn->items.Add({.vertices = blue,
                      .transform = glm::translate(Matrix4(1), {1, -3, 0}),
                      .material = material.Get()});

    RenderQueue queue;
    queue.Begin(*camera);
    for (const DrawItem& item : drawn->items) {
        queue.Add(item);
    }
    const std::span<const DrawBatch> batches = queue.Finish();
    ASSERT_EQ(batches.size(), 3U);
    EXPECT_EQ(batches[1].instances.data(), copies.data());
    EXPECT_EQ(batches[1].instances.size(), 2U);
    EXPECT_EQ(batches[1].TriangleCount(), 4);

    EXPECT_THAT(At(-2.5F, 0.5F), Shows(Red));
    EXPECT_THAT(At(3.5F, 2.5F), Shows(Red));
    EXPECT_THAT(At(0.5F, 0.5F), Shows(Black));
    EXPECT_THAT(At(-0.5F, -2.5F), Shows(Blue));
    EXPECT_THAT(At(1.5F, -2.5F), Shows(Blue));
}

// A merged call holds each item's triangles in the world's space, from far to near, whether the
// item brought indices or plain quads, and however many: drawn where they were staged or copied.
TEST_F(Drawing, AMergedCallHoldsEachItemsTrianglesInTheWorldFromFarToNear) {
    const Ref<Material> material = Material::Default(Shaders::Sprite);
    const auto corner = [](float x, float y) { return Vertex{.position = {x, y, 0}}; };
    const std::vector<Vertex> quad{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
    const std::vector<Vertex> triangle{corner(0, 0), corner(2, 0), corner(0, 2)};
    const std::vector<std::uint32_t> triangleIndices{2, 1, 0};
    std::vector<Vertex> row;
    for (int i = 0; i < 20 * 4; ++i) {
        row.push_back(corner(static_cast<float>(i / 4 + i % 4 / 2), static_cast<float>(i % 2)));
    }
    struct Case {
        float depth;
        bool indexed;
        bool many = false;
    };
    const List<Case> small{{1, false}, {4, true}, {2, false}, {3, true}, {0, false}, {5, false}};
    const List<Case> mixed{{1, false}, {4, true},        {2, false},
                           {3, true},  {0, false, true}, {5, false, true}};
    for (const auto& [name, cases] : {std::pair("small", small), std::pair("mixed", mixed)}) {
        List<DrawItem> items;
        for (int i = 0; i < cases.Count(); ++i) {
            const Case& one = cases[i];
            const Vector3 place(i * 3.0F, 0, one.depth);
            items.Add({.vertices = one.many      ? row
                                   : one.indexed ? triangle
                                                 : quad,
                       .indices = one.indexed ? std::span<const std::uint32_t>(triangleIndices)
                                              : std::span<const std::uint32_t>(),
                       .transform = glm::translate(Matrix4(1), place),
                       .material = material.Get(),
                       .sort = {.position = place}});
        }

        RenderQueue queue;
        queue.Begin(*camera);
        for (const DrawItem& item : items) {
            queue.Add(item);
        }
        const std::span<const DrawBatch> batches = queue.Finish();
        ASSERT_EQ(batches.size(), 1U);

        // The corners of the triangles in the order of drawing.
        std::vector<Vector3> expected;
        for (const int i : {5, 1, 3, 2, 0, 4}) {
            const DrawItem& item = items[i];
            std::vector<std::uint32_t> corners;
            if (cases[i].indexed) {
                corners = triangleIndices;
            } else {
                AppendQuadIndices(corners, 0, item.vertices.size());
            }
            for (const std::uint32_t index : corners) {
                expected.push_back(
                    Vector3(item.transform * Vector4(item.vertices[index].position, 1)));
            }
        }
        std::vector<Vector3> drawn;
        for (const std::uint32_t index : batches[0].indices) {
            ASSERT_LT(index, batches[0].vertices.size());
            drawn.push_back(batches[0].vertices[index].position);
        }
        EXPECT_EQ(drawn, expected) << name;
        EXPECT_EQ(batches[0].TriangleCount(), static_cast<int>(expected.size() / 3));
    }
}

TEST_F(Drawing, ManyItemsGoInTheSameOrderAsFew) {
    const Ref<Material> material = Material::Default(Shaders::Sprite);
    struct Layout {
        int count;
        std::function<int(int)> layer;
        std::function<int(int)> order;
        std::function<Vector3(int)> place;
    };
    // Some far outside the rest in order and layer, so that one part holds most of them.
    const auto fewAbove = [](int i) { return i % 1231 == 5 ? 1 : 0; };
    const auto spread = [](int i) {
        return i % 997 == 0 ? (i % 2 == 0 ? 30'000 : -30'000) : i * 7919 % 61 - 30;
    };
    const auto scattered = [](int i) {
        return Vector3(static_cast<float>(i % 40) * 0.1F, 0, (i * 31 % 97) * 0.25F);
    };
    // Parts of every other order lie at two distances a few steps of a float apart, so that they
    // are sorted by their lowest byte, and the rest at the farther one alone, so that they need no
    // sorting: the parts end up in different halves of the room that the sort moves them in.
    const auto twoNear = [](int i) {
        const float near = 4.0F;
        const float far = std::bit_cast<float>(std::bit_cast<std::uint32_t>(near) + 16);
        return Vector3(0, 0, i % 2 == 1 && i % 3 == 0 ? near : far);
    };
    // Few enough to be sorted in the nearest caches, and enough to be parted first.
    const Layout layouts[] = {
        {300, fewAbove, spread, scattered},
        {20'000, fewAbove, spread, scattered},
        {9'000, [](int) { return 0; }, [](int i) { return i % 8; }, twoNear},
    };
    for (const Layout& layout : layouts) {
        const int count = layout.count;
        std::vector<std::vector<Vertex>> quads;
        List<DrawItem> items;
        for (int i = 0; i < count; ++i) {
            // Each corner carries the item's number.
            const auto corner = [&](float x, float y) {
                return Vertex{.position = {x, y, 0}, .uv = {static_cast<float>(i), 0}};
            };
            quads.push_back({corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)});
            const Vector3 place = layout.place(i);
            items.Add(
                {.vertices = quads.back(),
                 .transform = glm::translate(Matrix4(1), place),
                 .material = material.Get(),
                 .sort = {.layer = layout.layer(i), .order = layout.order(i), .position = place}});
        }

        RenderQueue queue;
        queue.Begin(*camera);
        for (const DrawItem& item : items) {
            queue.Add(item);
        }
        const Vector3 eye = camera->node()->Position();
        const Vector3 forward = queue.ViewForward();
        List<int> expected = List<int>::Repeat(0, count);
        std::iota(expected.Span().begin(), expected.Span().end(), 0);
        // By layer, then order, then from far to near, then in the order in which they came.
        expected.SortBy([&](int i) {
            const DrawOrder& sort = items[i].sort;
            return std::tuple(sort.layer, sort.order, -glm::dot(sort.position - eye, forward));
        });
        const std::span<const DrawBatch> batches = queue.Finish();
        ASSERT_EQ(batches.size(), 1U) << count;
        List<int> drawn;
        for (std::size_t k = 0; k < batches[0].indices.size(); k += 6) {
            drawn.Add(ToInt(batches[0].vertices[batches[0].indices[k]].uv.x));
        }
        EXPECT_EQ(drawn, expected) << count;
    }
}

TEST_F(Drawing, TexturesStandUprightFlipAndFollowEdits) {
    Bitmap bitmap(2, 2, Rgba::From(Blue));
    bitmap.At(0, 1) = Rgba::From(Red.WithAlpha(0.5F));
    const auto square = Add<SpriteRenderer>({}, 200);
    square->sprite = New<Sprite>(New<Texture>(bitmap));
    square->sprite->texture->filter = TextureFilter::Point;
    EXPECT_THAT(At(-1, 1), Shows(Color{0.5F, 0, 0}));
    square->flipX = true;
    EXPECT_THAT(At(-1, 1), Shows(Blue));

    square->sprite = New<Sprite>(New<Texture>(1, 1, TextureFormat::Alpha));
    EXPECT_THAT(At(), Shows(Black));
    square->sprite->texture->EditBytes()[0] = 128;
    EXPECT_THAT(At(), Shows(Gray));
}

TEST_F(Drawing, APictureFileGivesUpItsPixelsOnceDrawnAndReadsItsBundleAgain) {
    Bitmap bitmap(2, 2, Rgba::From(Blue));
    bitmap.At(0, 1) = Rgba::From(Red);
    const std::filesystem::path file = TestFolder() / "pictures.bundle";
    Files::Write(file, BundleFile::Pack({{"square.png", bitmap.EncodePng()}}));
    // The bundle goes at once, and its file is opened again to read the picture.
    const Ref<Texture> texture = New<Bundle>(file)->Load<Texture>("square");
    texture->filter = TextureFilter::Point;
    EXPECT_FALSE(texture->HoldsPixels());
    const auto show = [&] {
        Add<SpriteRenderer>({}, 200)->sprite = New<Sprite>(texture);
        return List<Rgba>{At(-1, 1), At(1, 1)};
    };
    EXPECT_THAT(show(), testing::ElementsAre(Shows(Red), Shows(Blue)));
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->GetPixel(0, 1), Red);

    // A new context has none of the old one's copies.
    ResetAppState();
    SetUp();
    EXPECT_THAT(show(), testing::ElementsAre(Shows(Red), Shows(Blue)));

    // A bundle that has been replaced since holds another picture, which is not shown.
    Files::Write(file, BundleFile::Pack({{"square.png", Bitmap(2, 2).EncodePng()}}));
    ResetAppState();
    SetUp();
    TestLog::ExpectError("square.png has changed");
    EXPECT_THAT(show(), testing::ElementsAre(Shows(Black), Shows(Black)));
    std::memcpy(texture->EditRows(1, 1).data(), &bitmap.At(1, 0), sizeof(Rgba));
    EXPECT_THAT(show(), testing::ElementsAre(Shows(Blue), Shows(Black)));
    EXPECT_TRUE(texture->HoldsPixels());
}

// A large picture of a file is read a band of rows at a time as it is sent to the graphics card,
// with no room for the whole of it; it looks as the same pixels sent at once.
TEST_F(Drawing, APictureSentABandAtATimeLooksAsOneSentWhole) {
    Bitmap bitmap(300, 300);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            bitmap.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90,
                               static_cast<std::uint8_t>(x < 150 ? 255 : y)};
        }
    }
    const std::string png = bitmap.EncodePng();
    const auto show = [&](const Ref<Texture>& texture) {
        texture->filter = TextureFilter::Point;
        const auto square = Add<SpriteRenderer>();
        square->sprite = New<Sprite>(texture);
        square->sprite->pixelsPerUnit = 30;
        const Bitmap picture = Rendering::Capture();
        DestroyImmediate(square->node());
        return picture;
    };
    const Ref<Texture> fromFile = Texture::Decode(png, New<HeldFile>(png));
    const Bitmap streamed = show(fromFile);
    EXPECT_FALSE(fromFile->HoldsPixels());
    const Bitmap whole = show(New<Texture>(bitmap));
    EXPECT_TRUE(streamed == whole);
    EXPECT_THAT(streamed.At(10, 90), Shows(bitmap.At(31, 271).ToColor()));
    const Color seeThrough = bitmap.At(271, 31).ToColor();
    const float alpha = seeThrough.a;
    EXPECT_THAT(streamed.At(90, 10),
                Shows(Color{seeThrough.r * alpha, seeThrough.g * alpha, seeThrough.b * alpha, 1}));
}

// What comes out opaque everywhere, an opaque picture at full alpha, is drawn without blending,
// which spares a software rasterizer a read of each pixel behind; it looks the same. A see-through
// pixel or tint, or a glyph, is still blended.
TEST_F(Drawing, WhatComesOutOpaqueIsDrawnWithoutBlendingAndLooksTheSame) {
    struct Case {
        const char* name;
        Rgba corner;
        Color tint;
        bool unblended;
        Color shown;
    };
    const Rgba blue = Rgba::From(Blue);
    const Color mixed{0.5F, 0, 0.5F};
    for (const Case& each : {
             Case{"opaque", blue, White, true, Blue},
             Case{"a see-through pixel", Rgba::From({0, 0, 1, 0.5F}), White, false, mixed},
             Case{"a see-through tint", blue, {1, 1, 1, 0.5F}, false, mixed},
         }) {
        SCOPED_TRACE(each.name);
        AddSquare(Red, {}, 0);
        Bitmap bitmap(2, 2, blue);
        bitmap.At(0, 0) = each.corner;
        const Ref<Texture> texture = New<Texture>(bitmap);
        texture->filter = TextureFilter::Point;
        const auto front = Add<SpriteRenderer>({0, 0, -1});
        front->sprite = New<Sprite>(texture);
        front->sprite->pixelsPerUnit = 1;
        front->color = each.tint;
        front->sortingOrder = 1;
        Rendering::Capture();
        // The red square behind is opaque too.
        const int before = GlDevice::Get().UnblendedCalls();
        const Bitmap picture = Rendering::Capture();
        EXPECT_EQ(GlDevice::Get().UnblendedCalls() - before, each.unblended ? 2 : 1);
        // The corner's pixel, from the bottom left, and one of the opaque ones.
        EXPECT_THAT(picture.At(45, 45), Shows(each.shown));
        EXPECT_THAT(picture.At(54, 54), Shows(each.tint.a < 1 ? mixed : Blue));
        ResetAppState();
        SetUp();
    }
}

// Every colour with every alpha, each channel on its own: the colour times the alpha, rounded.
// Every colour with every alpha, each channel on its own, between runs of opaque pixels of
// several lengths: the colour times the alpha, rounded; and whether all were opaque.
TEST(Premultiplying, GivesEachChannelTimesAlphaRoundedToTheNearest) {
    const auto wrongPixels = [](std::vector<std::uint8_t> bytes, bool opaque) {
        const std::vector<std::uint8_t> straight = bytes;
        int wrong = PremultiplyInPlace(bytes) != opaque;
        for (std::size_t at = 0; at < bytes.size(); at += 4) {
            const int alpha = straight[at + 3];
            for (int channel = 0; channel < 3; ++channel) {
                wrong += bytes[at + channel] != (straight[at + channel] * alpha + 127) / 255;
            }
            wrong += bytes[at + 3] != alpha;
        }
        return wrong;
    };
    const auto add = [](std::vector<std::uint8_t>& bytes, int colour, int alpha) {
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(255 - colour),
                      static_cast<std::uint8_t>(colour / 3), static_cast<std::uint8_t>(alpha)});
    };
    std::vector<std::uint8_t> bytes;
    for (int colour = 0; colour < 256; ++colour) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            add(bytes, colour, alpha);
        }
        for (int opaque = 0; opaque < colour % 40; ++opaque) {
            add(bytes, colour, 255);
        }
    }
    EXPECT_EQ(wrongPixels(bytes, false), 0);
    // Opaque throughout, and so with one pixel of alpha 254 at either end or between.
    std::vector<std::uint8_t> opaque;
    for (int i = 0; i < 100; ++i) {
        add(opaque, i, 255);
    }
    EXPECT_EQ(wrongPixels(opaque, true), 0);
    for (const std::size_t at : {std::size_t{0}, std::size_t{37}, std::size_t{99}}) {
        std::vector<std::uint8_t> almost = opaque;
        almost[at * 4 + 3] = 254;
        EXPECT_EQ(wrongPixels(almost, false), 0) << at;
    }
}

TEST_F(Drawing, AFrameLetsGoThePicturesThatItDidNotDrawAndTheyAreReadAgain) {
    const auto picture = [](const std::string& name, Color color) {
        return PictureOfItsOwnFile(name, color, 2);
    };
    const Ref<Texture> left = picture("left", Red);
    const Ref<Texture> right = picture("right", Blue);
    const auto edited = New<Texture>(2, 2);
    const auto leftSprite = Add<SpriteRenderer>({-2.5F, 0, 0}, 200);
    leftSprite->sprite = New<Sprite>(left);
    const auto rightSprite = Add<SpriteRenderer>({2.5F, 0, 0}, 200);
    rightSprite->sprite = New<Sprite>(right);
    const auto editedSprite = Add<SpriteRenderer>({0, 2.5F, 0}, 200);
    editedSprite->sprite = New<Sprite>(edited);
    Rendering::Capture();

    leftSprite->node()->SetActive(false);
    editedSprite->node()->SetActive(false);
    Rendering::ReleaseUndrawnAfterNextFrame();
    EXPECT_THAT(At(2.5F), Shows(Blue));
    GlStore& store = GlDevice::Get().Store();
    EXPECT_FALSE(store.IsCurrent(*left));
    EXPECT_TRUE(store.IsCurrent(*right));
    // Its pixels are its own, which no file gives again.
    EXPECT_TRUE(store.IsCurrent(*edited));
    // Only the frame that was asked lets go.
    rightSprite->node()->SetActive(false);
    EXPECT_THAT(At(2.5F), Shows(Black));
    EXPECT_TRUE(store.IsCurrent(*right));

    leftSprite->node()->SetActive(true);
    EXPECT_THAT(At(-2.5F), Shows(Red));
    EXPECT_TRUE(store.IsCurrent(*left));
}

TEST_F(Drawing, TheFrameAfterASceneIsLeftLetsGoTheProgramsThatItDidNotDrawWith) {
    const auto plain = AddSquare(Red, {-3, 0, 0});
    const auto added = AddSquare(Blue, {3, 0, 0});
    added->SetSharedMaterial(Material::Default(Shaders::Additive));
    Rendering::Capture();
    const GlPrograms& programs = GlDevice::Get().Programs();
    const int both = programs.Count();

    added->node()->SetActive(false);
    EXPECT_THAT(At(3), Shows(Black));
    EXPECT_EQ(programs.Count(), both);
    Rendering::ReleaseUndrawnAfterNextFrame();
    EXPECT_THAT(At(-3), Shows(Red));
    EXPECT_EQ(programs.Count(), both - 1);

    // Compiled again when it is next drawn with.
    added->node()->SetActive(true);
    EXPECT_THAT(At(3), Shows(Blue));
    EXPECT_EQ(programs.Count(), both);
}

TEST_F(Drawing, PicturesDrawnLongestAgoGoFirstPastTheBudgetAndAreReadAgain) {
    const auto& picture = PictureOfItsOwnFile;
    // 4,096 bytes each, and the small one 64.
    const List<Ref<Texture>> pictures = {picture("first", Red, 32), picture("second", Green, 32),
                                         picture("third", Blue, 32), picture("small", White, 4)};
    List<Handle<SpriteRenderer>> sprites;
    for (const Ref<Texture>& texture : pictures) {
        sprites.Add(Add<SpriteRenderer>({}, 200))->sprite = New<Sprite>(texture);
        sprites.Last()->node()->SetActive(false);
    }
    const auto show = [&](int which) {
        for (int i = 0; i < sprites.Count(); ++i) {
            sprites[i]->node()->SetActive(i == which);
        }
        return At();
    };
    GlStore& store = GlDevice::Get().Store();
    const auto held = [&] {
        return pictures.Select(
            [&](const Ref<Texture>& texture) { return store.IsCurrent(*texture); });
    };
    Rendering::SetPictureBudget(8192);
    EXPECT_THAT(show(0), Shows(Red));
    EXPECT_THAT(show(3), Shows(White));
    // At the end of the frame that went past the budget, the first, drawn longest ago, went.
    EXPECT_THAT(show(1), Shows(Green));
    EXPECT_THAT(held(), testing::ElementsAre(false, true, false, true));
    EXPECT_EQ(store.PictureBytes(), 4160U);
    // Then the small one, drawn before the second, and only as much as the budget needs.
    EXPECT_THAT(show(2), Shows(Blue));
    EXPECT_THAT(held(), testing::ElementsAre(false, true, true, false));
    // Read again from its file when it is drawn again.
    EXPECT_THAT(show(0), Shows(Red));
    EXPECT_THAT(held(), testing::ElementsAre(true, false, true, false));

    // What a frame draws stays, even past the budget.
    Rendering::SetPictureBudget(0);
    EXPECT_THAT(show(2), Shows(Blue));
    EXPECT_THAT(held(), testing::ElementsAre(false, false, true, false));
    EXPECT_EQ(store.PictureBytes(), 4096U);

    // Room for the pictures that a frame is about to send is made before they come: the copies
    // that no frame of late drew go first, those drawn longest ago first, and only as many as
    // the budget needs; then those that only the frame before drew; what this frame drew stays.
    Rendering::SetPictureBudget(1 << 20);
    EXPECT_THAT(show(0), Shows(Red));
    EXPECT_THAT(show(1), Shows(Green));
    EXPECT_THAT(show(3), Shows(White));
    EXPECT_THAT(held(), testing::ElementsAre(true, true, true, true));
    EXPECT_EQ(store.PictureBytes(), 12352U);
    store.MakeRoom(4096, 12352 + 4096);
    EXPECT_THAT(held(), testing::ElementsAre(true, true, true, true));
    // The blue one, drawn longest ago, is enough.
    store.MakeRoom(4096, 12352);
    EXPECT_THAT(held(), testing::ElementsAre(true, true, false, true));
    // The red one, drawn before the frame before, goes before the green one, drawn by it.
    store.MakeRoom(4096, 8256);
    EXPECT_THAT(held(), testing::ElementsAre(false, true, false, true));
    // Where that is not enough the green one goes too; the small one, drawn by this frame, stays
    // past the budget.
    store.MakeRoom(8192, 8256);
    EXPECT_THAT(held(), testing::ElementsAre(false, false, false, true));
}

TEST(PictureBudget, IsEightyMegabytesAndSixtyFourUnderTheSoftwareRasterizer) {
    struct Case {
        std::string_view driver;
        std::size_t megabytes;
    };
    for (const Case& each :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 64},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 80},
          Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", 80}, Case{"", 80}}) {
        EXPECT_EQ(Rendering::PictureBudgetFor(each.driver), each.megabytes << 20) << each.driver;
    }
}

TEST_F(Drawing, ByDefaultAScenesPicturesStayUnderAWindowOfAThirdOfThemAndMakeRoomForALarger) {
    // Pictures of 4 MB: a scene of three quarters of the driver's budget, as the city's 55 MB of
    // 80, and windows of the rest and of one picture more, each drawn alone while it is open.
    GlStore& store = GlDevice::Get().Store();
    const std::size_t budget = Rendering::PictureBudgetFor(GraphicsDevice::Current().name);
    const int room = static_cast<int>(budget >> 22);
    const auto group = [&](const std::string& name, int count) {
        List<Handle<SpriteRenderer>> sprites;
        for (int i = 0; i < count; ++i) {
            const Ref<Texture> picture = PictureOfItsOwnFile(Format("{0}{1}", name, i), Red, 1024);
            sprites.Add(Add<SpriteRenderer>({}, 200))->sprite = New<Sprite>(picture);
            sprites.Last()->node()->SetActive(false);
        }
        return sprites;
    };
    const List<Handle<SpriteRenderer>> scene = group("scene", room * 3 / 4);
    const List<Handle<SpriteRenderer>> window = group("window", room / 4);
    const List<Handle<SpriteRenderer>> larger = group("larger", room / 4 + 1);
    const auto show = [&](const List<Handle<SpriteRenderer>>& shown) {
        for (const auto* sprites : {&scene, &window, &larger}) {
            for (const Handle<SpriteRenderer>& sprite : *sprites) {
                sprite->node()->SetActive(sprites == &shown);
            }
        }
        Rendering::Capture();
    };
    const auto held = [&](const List<Handle<SpriteRenderer>>& sprites) {
        return sprites.Count([&](const Handle<SpriteRenderer>& sprite) {
            return store.IsCurrent(*sprite->sprite->texture);
        });
    };
    show(scene);
    EXPECT_EQ(store.PictureBytes(), budget / 4 * 3);
    show(window);
    show(window);
    EXPECT_EQ(held(window), window.Count());
    // The window's pictures came beside the scene's, which are all there when it closes.
    EXPECT_EQ(held(scene), scene.Count());
    show(scene);
    EXPECT_EQ(store.PictureBytes(), budget);
    // The closed window's pictures go first, then the scene's drawn longest ago, one of them.
    show(larger);
    EXPECT_EQ(held(larger), larger.Count());
    EXPECT_EQ(held(window), 0);
    EXPECT_EQ(held(scene), scene.Count() - 1);
}

// A picture's file that says, each time it is read, how many of the pictures are on the card.
class CountingFile final : public FileReader {
public:
    CountingFile(std::string bytes, std::function<void()> read)
        : bytes_(std::move(bytes)), read_(std::move(read)) {}

    std::string Read() const override {
        read_();
        return bytes_;
    }

private:
    std::string bytes_;
    std::function<void()> read_;
};

TEST_F(Drawing, AFramesNewPicturesAreDecodedAndSentToTheCardEightMegabytesAtATime) {
    GlStore& store = GlDevice::Get().Store();
    const List<Color> colors = {Red, Green, Blue, White, Yellow};
    List<Ref<Texture>> pictures;
    List<int> sentBeforeRead;
    for (int i = 0; i < colors.Count(); ++i) {
        // 4 MB of pixels each.
        const std::string file = Bitmap(1024, 1024, Rgba::From(colors[i])).EncodePng();
        const auto read = [&, i] {
            int sent = 0;
            for (int other = 0; other < pictures.Count(); ++other) {
                sent += other != i && store.IsCurrent(*pictures[other]) ? 1 : 0;
            }
            sentBeforeRead.Add(sent);
        };
        pictures.Add(Texture::Decode(file, New<CountingFile>(file, read)));
        const auto sprite = Add<SpriteRenderer>({-4 + 2.0F * i, 0, 0});
        sprite->sprite = New<Sprite>(pictures.Last());
        sprite->sprite->pixelsPerUnit = 1024;
    }
    const Bitmap frame = Rendering::Capture();
    // Two at a time: the first two are on the card, and their decoded pixels gone, before the
    // next two are read, and those before the last.
    EXPECT_THAT(sentBeforeRead, testing::ElementsAre(0, 0, 2, 2, 4));
    for (int i = 0; i < colors.Count(); ++i) {
        EXPECT_FALSE(pictures[i]->HoldsPixels()) << i;
        EXPECT_THAT(frame.At(10 + 20 * i, 50), Shows(colors[i])) << i;
    }
}

TEST_F(Drawing, AfterASceneIsLeftItsPicturesGoBeforeTheNextFrameSendsItsOwn) {
    const auto picture = [](const std::string& name, Color color) {
        return PictureOfItsOwnFile(name, color, 2);
    };
    const Ref<Texture> left = picture("left", Red);
    const Ref<Texture> entered = picture("entered", Blue);
    const Ref<Texture> shared = picture("shared", Green);
    const auto sprite = [&](const Ref<Texture>& texture, Vector3 place) {
        const auto added = Add<SpriteRenderer>(place, 200);
        added->sprite = New<Sprite>(texture);
        return added;
    };
    const auto leftSprite = sprite(left, {-2.5F, 0, 0});
    const auto enteredSprite = sprite(entered, {2.5F, 0, 0});
    enteredSprite->node()->SetActive(false);
    // A camera drawn after the scene's, as a window's is, which both scenes show.
    constexpr int Over = 9;
    const auto over = AddCameraAfter(Over);
    sprite(shared, {0, 2.5F, 0})->node()->SetLayer(Over);
    GlStore& store = GlDevice::Get().Store();
    std::optional<bool> leftHeld;
    over->beforeRender.Add(
        Unowned([&](const Ref<RenderTexture>&) { leftHeld = store.IsCurrent(*left); }));
    Rendering::Capture();
    EXPECT_EQ(leftHeld, true);

    // An ordinary frame keeps what it has not drawn until it ends.
    leftSprite->node()->SetActive(false);
    Rendering::Capture();
    EXPECT_EQ(leftHeld, true);

    // The frame after the scene is left: the picture that only the scene left drew is gone by
    // the time the window's camera draws, the new scene's has come, and the window's picture,
    // let go with it, is read again and looks as before.
    leftSprite->node()->SetActive(true);
    Rendering::Capture();
    leftSprite->node()->SetActive(false);
    enteredSprite->node()->SetActive(true);
    Rendering::ReleaseUndrawnAfterNextFrame();
    const Bitmap frame = Rendering::Capture();
    EXPECT_EQ(leftHeld, false);
    EXPECT_TRUE(store.IsCurrent(*entered));
    EXPECT_TRUE(store.IsCurrent(*shared));
    EXPECT_THAT(frame.At(75, 50), Shows(Blue));
    EXPECT_THAT(frame.At(50, 75), Shows(Green));
    EXPECT_THAT(frame.At(25, 50), Shows(Black));
}

// A window's picture, drawn by a camera after the scene's, stays on the card while the scene's
// camera makes room for its own new pictures, in the frame after a scene was left and past the
// budget alike: it is not read from its file again in the frame that draws it.
TEST_F(Drawing, TheRoomThatACameraMakesFreesNoPictureThatALaterCameraOfTheFrameDraws) {
    int reads = 0;
    const std::string file = Bitmap(4, 4, Rgba::From(Green)).EncodePng();
    const Ref<Texture> shared = Texture::Decode(file, New<CountingFile>(file, [&] { ++reads; }));
    constexpr int Over = 9;
    const auto over = AddCameraAfter(Over);
    // Of 64 bytes, as wide as the scene's of 16 bytes, which it shows in turn.
    const auto window = Add<SpriteRenderer>({0, 2.5F, 0}, 100);
    window->sprite = New<Sprite>(shared);
    window->node()->SetLayer(Over);
    List<Handle<SpriteRenderer>> scenes;
    for (const Color color : {Red, Blue, White}) {
        scenes.Add(Add<SpriteRenderer>({-2.5F, 0, 0}, 200))->sprite =
            New<Sprite>(PictureOfItsOwnFile(Format("scene{0}", scenes.Count()), color, 2));
    }
    const auto show = [&](int which) {
        for (int i = 0; i < scenes.Count(); ++i) {
            scenes[i]->node()->SetActive(i == which);
        }
    };
    show(0);
    Rendering::Capture();
    ASSERT_EQ(reads, 1);

    show(1);
    Rendering::ReleaseUndrawnAfterNextFrame();
    Bitmap frame = Rendering::Capture();
    EXPECT_EQ(reads, 1);
    EXPECT_THAT(frame.At(25, 50), Shows(Blue));
    EXPECT_THAT(frame.At(50, 75), Shows(Green));

    // No room beside the window's picture and the scene's last one for another.
    Rendering::SetPictureBudget(64 + 16);
    show(2);
    frame = Rendering::Capture();
    EXPECT_EQ(reads, 1);
    EXPECT_THAT(frame.At(25, 50), Shows(White));
    EXPECT_THAT(frame.At(50, 75), Shows(Green));
    Rendering::SetPictureBudget(Rendering::PictureBudgetFor(GraphicsDevice::Current().name));
}

TEST_F(Drawing, ASoftwareRasterizerGetsAFrameInPartsOfOneTargetAndAFewPicturesEach) {
    GlDevice& device = GlDevice::Get();
    const auto partsOf = [&](auto draw) {
        const int before = device.PartsSent();
        const Bitmap frame = draw();
        return std::pair(device.PartsSent() - before, frame);
    };
    // Pictures of 16 MB each, two units wide.
    const List<Color> colors = {Red, Green, Blue, White};
    List<Handle<SpriteRenderer>> sprites;
    for (int i = 0; i < colors.Count(); ++i) {
        const auto added = Add<SpriteRenderer>({-3.75F + 2.5F * i, 0, 0});
        added->sprite = New<Sprite>(New<Texture>(Bitmap(2048, 2048, Rgba::From(colors[i]))));
        added->sprite->pixelsPerUnit = 1024;
        sprites.Add(added);
    }
    sprites[2]->node()->SetActive(false);
    sprites[3]->node()->SetActive(false);
    // 32 MB of pictures go in one part, with the screen's target beside them.
    auto [parts, frame] = partsOf([] { return Rendering::Capture(); });
    EXPECT_EQ(parts, 0);
    // 64 MB do not, and each picture shows where it stands.
    sprites[2]->node()->SetActive(true);
    sprites[3]->node()->SetActive(true);
    std::tie(parts, frame) = partsOf([] { return Rendering::Capture(); });
    EXPECT_EQ(parts, 1);
    for (int i = 0; i < colors.Count(); ++i) {
        EXPECT_THAT(frame.At(ToInt(12.5F + 25 * i), 50), Shows(colors[i])) << i;
    }

    // A camera that draws into a texture of its own ends the part before it, and the screen's
    // camera after it ends its part.
    for (const auto& each : sprites) {
        each->node()->SetActive(false);
    }
    const auto studio = AddCamera();
    studio->depth = -1;
    studio->targetTexture = New<RenderTexture>(20, 20);
    std::tie(parts, frame) = partsOf([] { return Rendering::Capture(); });
    EXPECT_EQ(parts, 2);
}

// The software rasterizer holds what its last scenes drew until it takes them up again: a release
// that frees a copy, in the frame after a scene was left or at a frame's end, ends the part being
// drawn, waits, and has it take up two scenes with two parts more; one that frees nothing ends no
// part.
TEST_F(Drawing, AReleaseThatFreesACopyEndsTheOpenPartAndTwoMoreAndOneThatFreesNothingEndsNone) {
    GlDevice& device = GlDevice::Get();
    const Ref<Texture> left = PictureOfItsOwnFile("left", Red, 2);
    const auto leftSprite = Add<SpriteRenderer>({-2.5F, 0, 0}, 200);
    leftSprite->sprite = New<Sprite>(left);
    Add<SpriteRenderer>({2.5F, 0, 0}, 200)->sprite =
        New<Sprite>(PictureOfItsOwnFile("kept", Blue, 2));
    const auto partsOf = [&](auto step) {
        const int before = device.PartsSent();
        step();
        return device.PartsSent() - before;
    };
    const auto leavingFrame = [] {
        Rendering::ReleaseUndrawnAfterNextFrame();
        Rendering::Capture();
    };
    Rendering::Capture();
    const int plain = partsOf(leavingFrame);

    leftSprite->node()->SetActive(false);
    EXPECT_EQ(partsOf(leavingFrame), plain + 3);
    EXPECT_FALSE(device.Store().IsCurrent(*left));
    EXPECT_EQ(partsOf(leavingFrame), plain);

    // At a frame's end.
    leftSprite->node()->SetActive(true);
    Rendering::Capture();
    leftSprite->node()->SetActive(false);
    Rendering::Capture();
    ASSERT_TRUE(device.Store().IsCurrent(*left));
    EXPECT_EQ(partsOf([&] { device.ReleaseUndrawn(); }), 3);
    EXPECT_FALSE(device.Store().IsCurrent(*left));
    EXPECT_EQ(partsOf([&] { device.ReleaseUndrawn(); }), 0);
}

TEST_F(Drawing, AFrameThatLooksAsTheLastShownIsNotDrawnAgain) {
    const auto square = AddSquare(Red);
    const auto edited = New<Texture>(2, 2);
    const auto pictured = AddSquare(White, {3, 0, 0});
    pictured->sprite = New<Sprite>(edited);
    const auto target = New<RenderTexture>(8, 8);
    EXPECT_TRUE(Rendering::Present().drawn);
    const RenderStats kept = Rendering::Present();
    EXPECT_FALSE(kept.drawn);
    EXPECT_EQ(kept.drawCalls, 2);

    for (const auto& [change, what] : List<std::pair<std::function<void()>, std::string>>{
             {[&] { square->node()->SetLocalPosition({1, 0, 0}); }, "a sprite moved"},
             {[&] { square->color = Blue; }, "its colour"},
             {[&] { square->propertyBlock.SetColor("_Color", Green); }, "a value of its block"},
             {[&] { edited->EditBytes()[0] = 7; }, "a texture's pixels"},
             {[&] { pictured->SetEnabled(false); }, "one gone"},
             {[&] { camera->node()->SetLocalPosition({1, 0, -10}); }, "the camera moved"},
             {[&] { camera->backgroundColor = Gray; }, "the camera's background"},
             {[] { Screen::SetSize({120, 100}); }, "the screen's size"},
         }) {
        change();
        EXPECT_TRUE(Rendering::Present().drawn) << what;
        EXPECT_FALSE(Rendering::Present().drawn) << what;
    }
    // A frame that paints a texture first is drawn, and the next, which has no look to match.
    target->Repaint(Unowned([target] { Rendering::Clear(target, Red); }));
    EXPECT_TRUE(Rendering::Present().drawn);
    EXPECT_TRUE(Rendering::Present().drawn);
    EXPECT_FALSE(Rendering::Present().drawn);

    // The desktop lost the window's picture.
    SDL_Event exposed{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_EXPOSED}};
    SDL_PushEvent(&exposed);
    HostWindow::PumpEvents();
    EXPECT_TRUE(Rendering::Present().drawn);
    EXPECT_FALSE(Rendering::Present().drawn);

    // A camera with a hook of its own is always drawn.
    const auto hooked = AddCamera();
    hooked->afterRender.Add(Unowned([](const Ref<RenderTexture>&) {}));
    EXPECT_TRUE(Rendering::Present().drawn);
    EXPECT_TRUE(Rendering::Present().drawn);
}

// What the window shows, as Capture gives the screen.
Bitmap ReadWindow() {
    const Vector2Int size = HostWindow::PixelSize();
    Bitmap picture(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    for (Rgba& pixel : picture.Pixels()) {
        pixel.a = 255;
    }
    return picture;
}

TEST_F(Drawing, AFrameThatNeedsNoSmoothingIsDrawnStraightIntoTheWindow) {
    HostWindow::EnsureContext();
    Screen::SetSize(HostWindow::PixelSize());
    camera->smoothEdges = false;
    // A mask over the left half of a red strip, which the window's stencil must keep.
    const auto mask = Box(White, {-8, -1}, {0, 1});
    const auto red = Box(Red, {-8, -1}, {8, 1});
    const auto item = [](const std::vector<Vertex>& vertices, Stencil stencil) {
        return DrawItem{.vertices = vertices,
                        .material = Material::Default(Shaders::UI).Get(),
                        .stencil = stencil};
    };
    using Op = Stencil::Op;
    Add<Items>()->items = {item(mask, {Op::Push, 0, false}), item(red, {Op::Inside, 1}),
                           item(mask, {Op::Pop, 0})};
    AddSquare(Green, {0, 3, 0});
    // Ten world units across the window's height, from its middle.
    const Vector2 middle = Vector2(Screen::Size()) / 2.0F;
    const float unit = static_cast<float>(Screen::Size().y) / 10;
    const auto pixel = [&](const Bitmap& picture, float x, float y) {
        return picture.At(ToInt(middle.x + x * unit), ToInt(middle.y + y * unit));
    };

    const RenderStats straight = Rendering::Present();
    EXPECT_TRUE(straight.drawn);
    EXPECT_FALSE(straight.smoothed);
    const Bitmap window = ReadWindow();
    EXPECT_THAT((List<Rgba>{pixel(window, -4, 0), pixel(window, 4, 0), pixel(window, 0, 3)}),
                testing::ElementsAre(Shows(Red), Shows(Black), Shows(Green)));
    EXPECT_TRUE(window == Rendering::Capture());
    EXPECT_FALSE(Rendering::Present().drawn);

    // A camera that smooths its edges makes the frame smoothed once it draws something.
    constexpr int Smoothed = 9;
    const auto smoothing = AddCamera();
    smoothing->depth = 1;
    smoothing->clear = CameraClear::Depth;
    smoothing->cullingMask = 1 << Smoothed;
    camera->cullingMask = ~smoothing->cullingMask;
    EXPECT_FALSE(Rendering::Present().smoothed);
    AddSquare(Blue, {4, 0, 0})->node()->SetLayer(Smoothed);
    EXPECT_TRUE(Rendering::Present().smoothed);
    EXPECT_THAT((List<Rgba>{pixel(ReadWindow(), -4, 0), pixel(ReadWindow(), 4, 0)}),
                testing::ElementsAre(Shows(Red), Shows(Blue)));
}

TEST_F(Drawing, AModelViewsSmoothingOrAPictureOfATextureNeedsNoSmoothedScreen) {
    const std::size_t screenBytes = ScreenOfTheWindowOnAManualClock();
    const GlStore& store = GlDevice::Get().Store();
    const Vector2Int size = Screen::Size();
    // The screen's camera smooths: its texture of four samples a pixel is on the card from the
    // second frame.
    AddSquare(Green, {0, 3, 0});
    Rendering::Present();
    EXPECT_TRUE(Rendering::Present().smoothed);
    const std::size_t smoothed = store.TargetBytes();
    EXPECT_GE(smoothed, screenBytes);

    // A model view: a camera of its own that smooths into its texture, which the screen's camera,
    // that does not smooth, shows.
    camera->smoothEdges = false;
    constexpr int Studio = 9;
    const auto studio = AddCamera();
    studio->depth = -1;
    studio->cullingMask = 1 << Studio;
    studio->backgroundColor = Red;
    studio->targetTexture = New<RenderTexture>(20, 20, RenderTexture::Kind::Depth);
    camera->cullingMask = ~studio->cullingMask;
    AddSquare(Blue)->node()->SetLayer(Studio);
    Add<SpriteRenderer>({-3, 0, 0}, 20)->sprite = New<Sprite>(studio->targetTexture);
    // The middle of the view shows the blue square, and its edge the red background.
    const Vector2 middle = Vector2(size) / 2.0F;
    const float unit = static_cast<float>(size.y) / 10;
    const auto pixel = [&](float x, float y) {
        return ReadWindow().At(ToInt(middle.x + x * unit), ToInt(middle.y + y * unit));
    };
    EXPECT_FALSE(Rendering::Present().smoothed);
    EXPECT_THAT((List<Rgba>{pixel(-3, 0), pixel(-3, 1.8F), pixel(0, 3)}),
                testing::ElementsAre(Shows(Blue), Shows(Red), Shows(Green)));
    // The screen's texture stays while such frames come for a moment, many of them in no time,
    // and goes once they have come for half a minute as well: the frame after sweeps it away,
    // and what stays is the view's.
    for (int frame = 0; frame < 100; ++frame) {
        Rendering::Present();
        ASSERT_GE(store.TargetBytes(), smoothed) << frame;
    }
    Time::SkipRealTime(40);
    Rendering::Present();
    Rendering::Present();
    EXPECT_LE(store.TargetBytes(), smoothed - screenBytes);

    // Once drawn, the view's picture alone, its camera gone, makes a frame that can be told from
    // others by none of its values: it still needs no smoothed screen.
    studio->node()->SetActive(false);
    EXPECT_FALSE(Rendering::Present().smoothed);
    EXPECT_THAT(pixel(-3, 0), Shows(Blue));
    studio->node()->SetActive(true);

    // A camera of the screen that runs something of its own may read the screen, as a copy of it
    // for a blur does: the frame is smoothed, as before, and so is one whose screen camera smooths.
    camera->afterRender.Add(Unowned([](const Ref<RenderTexture>&) {}));
    EXPECT_TRUE(Rendering::Present().smoothed);
    camera->afterRender.Clear();
    camera->smoothEdges = true;
    EXPECT_TRUE(Rendering::Present().smoothed);
    EXPECT_GE(store.TargetBytes(), smoothed);
    // A few frames without it keep it however long they take.
    camera->smoothEdges = false;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(Rendering::Present().smoothed);
        Time::SkipRealTime(10);
    }
    EXPECT_GE(store.TargetBytes(), smoothed);
}

TEST_F(Drawing, TheScreensSmoothingTextureComesBackTheFrameAfterTheFirstThatWantsIt) {
    const std::size_t screenBytes = ScreenOfTheWindowOnAManualClock();
    const GlStore& store = GlDevice::Get().Store();
    const Vector2Int size = Screen::Size();
    const Vector2 middle = Vector2(size) / 2.0F;
    const float unit = static_cast<float>(size.y) / 10;
    const auto pixel = [&](float x) {
        return ReadWindow().At(ToInt(middle.x + x * unit), ToInt(middle.y));
    };
    // A scene that smooths comes back, its picture read from its file: the frame that sends the
    // picture goes straight into the window, with no texture of four samples beside it, and shows
    // all that the scene draws.
    const auto sprite = Add<SpriteRenderer>({-2.5F, 0, 0}, 200);
    sprite->sprite = New<Sprite>(PictureOfItsOwnFile("scene", Red, 2));
    AddSquare(Blue, {2.5F, 0, 0});
    const RenderStats first = Rendering::Present();
    EXPECT_TRUE(first.drawn);
    EXPECT_FALSE(first.smoothed);
    EXPECT_TRUE(store.IsCurrent(*sprite->sprite->texture));
    EXPECT_LT(store.TargetBytes(), screenBytes);
    EXPECT_THAT((List<Rgba>{pixel(-2.5F), pixel(2.5F)}),
                testing::ElementsAre(Shows(Red), Shows(Blue)));
    // The next frame makes the texture, though it shows what the first did, and smooths.
    const RenderStats second = Rendering::Present();
    EXPECT_TRUE(second.drawn);
    EXPECT_TRUE(second.smoothed);
    EXPECT_GE(store.TargetBytes(), screenBytes);
    EXPECT_THAT((List<Rgba>{pixel(-2.5F), pixel(2.5F)}),
                testing::ElementsAre(Shows(Red), Shows(Blue)));
    EXPECT_FALSE(Rendering::Present().drawn);

    // Forty seconds of frames that move the scene and smooth nothing let the texture go; let go
    // so, it comes back the same way.
    SmoothNothingFor(40, 1, sprite->node(), -2.5F);
    ASSERT_LT(store.TargetBytes(), screenBytes);
    EXPECT_FALSE(Rendering::Present().smoothed);
    EXPECT_LT(store.TargetBytes(), screenBytes);
    EXPECT_TRUE(Rendering::Present().smoothed);
    EXPECT_GE(store.TargetBytes(), screenBytes);

    // A frame whose camera runs something of its own that may read the screen is smoothed at
    // once: it cannot go into the window.
    SmoothNothingFor(40, 1, sprite->node(), -2.5F);
    ASSERT_LT(store.TargetBytes(), screenBytes);
    camera->afterRender.Add(Unowned([](const Ref<RenderTexture>&) {}));
    EXPECT_TRUE(Rendering::Present().smoothed);
    EXPECT_GE(store.TargetBytes(), screenBytes);
}

// A window over a scene that smooths, as one that covers the city, draws frames that need no
// smoothing; the rasterizer holds the screen's texture let go under it as long as those frames
// are light, so that the scene coming back made a new one beside the old.
TEST_F(Drawing, TheScreensSmoothingTextureStaysThroughHalfAMinuteOfFramesThatSmoothNothing) {
    const std::size_t screenBytes = ScreenOfTheWindowOnAManualClock();
    const GlStore& store = GlDevice::Get().Store();
    const auto square = AddSquare(Blue);
    Rendering::Present();
    ASSERT_TRUE(Rendering::Present().smoothed);
    ASSERT_GE(store.TargetBytes(), screenBytes);
    // Frames that smooth nothing, each drawn, two a second for 29 seconds: the texture stays, and
    // the first frame that smooths again draws through it, with no other made.
    const std::size_t smoothed = store.TargetBytes();
    SmoothNothingFor(29, 2, square->node(), 0);
    EXPECT_EQ(store.TargetBytes(), smoothed);
    EXPECT_TRUE(Rendering::Present().smoothed);
    EXPECT_EQ(store.TargetBytes(), smoothed);
    // For 31 seconds, it goes, and comes back a frame after the first that wants it.
    SmoothNothingFor(31, 2, square->node(), 0);
    EXPECT_FALSE(Rendering::Present().smoothed);
    EXPECT_LT(store.TargetBytes(), screenBytes);
    EXPECT_TRUE(Rendering::Present().smoothed);
    EXPECT_GE(store.TargetBytes(), screenBytes);
}

TEST_F(Drawing, AStillBackgroundIsKeptAsAPictureAndWhatMovesIsDrawnOverIt) {
    HostWindow::EnsureContext();
    Screen::SetSize(HostWindow::PixelSize());
    camera->smoothEdges = false;
    // Each with a material of its own, so that each is a call of its own.
    List<Ref<Material>> materials;
    const auto item = [&](const std::vector<Vertex>& vertices, int order) {
        materials.Add(New<Material>(Shader::Find(Shaders::UI)));
        return DrawItem{
            .vertices = vertices, .material = materials.Last().Get(), .sort = {.order = order}};
    };
    std::vector<Vertex> backdrop = Box(Blue, {-50, -5}, {50, 5});
    std::vector<Vertex> mover = Box(Red, {-4, -1}, {-2, 1});
    const auto items = Add<Items>();
    items->items = {item(backdrop, 0), item(mover, 1)};
    const Vector2 middle = Vector2(Screen::Size()) / 2.0F;
    const float unit = static_cast<float>(Screen::Size().y) / 10;
    // The window at -3, 0 and 3 on the x axis.
    const auto shown = [&] {
        const Bitmap window = ReadWindow();
        EXPECT_TRUE(window == Rendering::Capture());
        return List<int>{-3, 0, 3}.Select(
            [&](int x) { return window.At(ToInt(middle.x + x * unit), ToInt(middle.y)); });
    };
    // In place, since the items point at them.
    const auto set = [](std::vector<Vertex>& vertices, const std::vector<Vertex>& now) {
        std::ranges::copy(now, vertices.begin());
    };
    const auto moveTo = [&](float x) { set(mover, Box(Red, {x - 1, -1}, {x + 1, 1})); };

    EXPECT_EQ(Rendering::Present().stillCalls, 0);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Red), Shows(Blue), Shows(Blue)));
    // The backdrop drew as before: its picture is kept from now on.
    moveTo(0);
    EXPECT_EQ(Rendering::Present().stillCalls, 1);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Blue), Shows(Red), Shows(Blue)));
    moveTo(3);
    const RenderStats copied = Rendering::Present();
    EXPECT_EQ(copied.stillCalls, 1);
    EXPECT_EQ(copied.drawCalls, 2);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Blue), Shows(Blue), Shows(Red)));

    // A backdrop that changes is drawn anew, and kept again once it stays.
    set(backdrop, Box(Green, {-50, -5}, {50, 5}));
    EXPECT_EQ(Rendering::Present().stillCalls, 0);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Green), Shows(Green), Shows(Red)));
    moveTo(-3);
    EXPECT_EQ(Rendering::Present().stillCalls, 1);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Red), Shows(Green), Shows(Green)));

    // What stays but covers little of the screen is cheaper drawn than copied.
    set(backdrop, Box(Green, {-1, 3}, {1, 4}));
    EXPECT_EQ(Rendering::Present().stillCalls, 0);
    moveTo(0);
    EXPECT_EQ(Rendering::Present().stillCalls, 0);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Black), Shows(Red), Shows(Black)));

    // Nor is a frame that masks kept, since its picture is more than colour.
    set(backdrop, Box(Blue, {-50, -5}, {50, 5}));
    const std::vector<Vertex> mask = Box(White, {-1, -1}, {1, 1});
    items->items.Add(item(mask, 2));
    items->items.Last().stencil = {Stencil::Op::Push, 0, false};
    moveTo(3);
    Rendering::Present();
    moveTo(-3);
    EXPECT_EQ(Rendering::Present().stillCalls, 0);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Red), Shows(Blue), Shows(Blue)));
}

TEST_F(Drawing, AnOpaquePictureOverTheWholeScreenHidesTheCamerasBeforeItWhichDrawNothing) {
    // The scene: a red picture of its own file over all of the screen.
    const Ref<Texture> scenery = PictureOfItsOwnFile("scenery", Red);
    Add<SpriteRenderer>({}, 200)->sprite = New<Sprite>(scenery);
    // A window's camera after it, with a backdrop and a green square over that.
    constexpr int Windows = 9;
    const auto windows = AddCameraAfter(Windows);
    const auto quad = [](Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
        const Rgba tint = Rgba::From(color);
        return std::vector<Vertex>{{.position = {a, 0}, .color = tint, .uv = {0, 0}},
                                   {.position = {b, 0}, .color = tint, .uv = {0, 1}},
                                   {.position = {c, 0}, .color = tint, .uv = {1, 1}},
                                   {.position = {d, 0}, .color = tint, .uv = {1, 0}}};
    };
    const auto box = [&](Vector2 low, Vector2 high, Color color = White) {
        return quad(low, {low.x, high.y}, high, {high.x, low.y}, color);
    };
    const Ref<Texture> backdropPicture = PictureOfItsOwnFile("backdrop", Blue);
    std::vector<Vertex> backdrop = box({-5, -5}, {5, 5});
    const std::vector<Vertex> square = box({2, 2}, {4, 4}, Green);
    const Ref<Material> ui = New<Material>(Shader::Find(Shaders::UI));
    const auto items = Add<Items>();
    items->node()->SetLayer(Windows);
    const auto show = [&](const Texture* picture, std::optional<Rect> clip = {}) {
        items->items = {{.vertices = backdrop,
                         .material = ui.Get(),
                         .texture = picture,
                         .sort = {.order = 0},
                         .clip = clip},
                        {.vertices = square,
                         .material = Material::Default(Shaders::UI).Get(),
                         .sort = {.order = 1}}};
    };
    // The middle of the screen and the green square, and its corners from the bottom left.
    const auto shown = [] {
        const Bitmap picture = Rendering::Capture();
        return List<Rgba>{picture.At(50, 50), picture.At(80, 80), picture.At(0, 0),
                          picture.At(99, 99)};
    };
    GlStore& store = GlDevice::Get().Store();

    // Until the backdrop's picture has been sent, it is not known to be opaque.
    show(backdropPicture.Get());
    EXPECT_EQ(Rendering::Present().drawCalls, 3);
    EXPECT_EQ(Rendering::Present().drawCalls, 2);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Blue), Shows(Green), Shows(Blue), Shows(Blue)));
    // The scene's picture, which the frame no longer draws, makes room.
    Rendering::SetPictureBudget(4096);
    shown();
    EXPECT_FALSE(store.IsCurrent(*scenery));
    EXPECT_TRUE(store.IsCurrent(*backdropPicture));
    // Without the window the scene shows again, and the backdrop's picture goes.
    items->items.Clear();
    EXPECT_THAT(shown(), testing::Each(Shows(Red)));
    EXPECT_FALSE(store.IsCurrent(*backdropPicture));
    // Its texture knows it opaque from then on, though the card let go of it.
    show(backdropPicture.Get());
    EXPECT_EQ(Rendering::Present().drawCalls, 2);
    EXPECT_THAT(shown(), testing::ElementsAre(Shows(Blue), Shows(Green), Shows(Blue), Shows(Blue)));
    Rendering::SetPictureBudget(1 << 20);

    // What lets the scene be seen through or beside it hides nothing.
    const Ref<Texture> glass = PictureOfItsOwnFile("glass", {0, 0, 1, 0.5F});
    const Color mixed{0.5F, 0, 0.5F};
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        const Texture* picture;
        std::optional<Rect> clip;
        List<Color> colors;
    };
    for (const Case& each : {
             Case{"a see-through picture",
                  box({-5, -5}, {5, 5}),
                  glass.Get(),
                  {},
                  {mixed, Green, mixed, mixed}},
             Case{"a see-through tint",
                  box({-5, -5}, {5, 5}, {1, 1, 1, 0.5F}),
                  backdropPicture.Get(),
                  {},
                  {mixed, Green, mixed, mixed}},
             Case{"short of the screen's edge",
                  box({-4.8F, -5}, {5, 5}),
                  backdropPicture.Get(),
                  {},
                  {Blue, Green, Red, Blue}},
             Case{"cut short by a clip",
                  box({-5, -5}, {5, 5}),
                  backdropPicture.Get(),
                  Rect{-5, -5, 9.8F, 10},
                  {Blue, Green, Blue, Red}},
             Case{"a diamond whose box holds the screen",
                  quad({-8, 0}, {0, 8}, {8, 0}, {0, -8}, White),
                  backdropPicture.Get(),
                  {},
                  {Blue, Green, Red, Red}},
         }) {
        SCOPED_TRACE(each.name);
        backdrop = each.vertices;
        show(each.picture, each.clip);
        Rendering::Present();
        EXPECT_EQ(Rendering::Present().drawCalls, 3);
        const List<Rgba> pixels = shown();
        for (int i = 0; i < pixels.Count(); ++i) {
            EXPECT_THAT(pixels[i], Shows(each.colors[i])) << i;
        }
    }
}

TEST_F(Drawing, AMipmappedPictureDrawnSmallShowsTheAverageOfItsPixels) {
    // Blocks of eight pixels, red and blue, drawn two pixels wide: from the level of two pixels
    // each shows half of each.
    for (const int side : {64, 1024}) {
        Bitmap checker(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                checker.At(x, y) = Rgba::From((x / 8 + y / 8) % 2 == 0 ? Red : Blue);
            }
        }
        const auto picture = New<Texture>(checker);
        picture->filter = TextureFilter::Mipmapped;
        const auto square = Add<SpriteRenderer>();
        square->sprite = New<Sprite>(picture);
        square->sprite->pixelsPerUnit = static_cast<float>(side) * 5;
        EXPECT_THAT(At(), Shows(Color{0.5F, 0, 0.5F})) << side;
        DestroyImmediate(square->node());
    }
}

TEST_F(Drawing, SlicesKeepTheirBorderAndTilesRepeat) {
    Bitmap bitmap(3, 3, Rgba::From(Red));
    bitmap.At(1, 1) = Rgba::From(Green);
    const auto panel = Add<SpriteRenderer>();
    panel->sprite = New<Sprite>(New<Texture>(bitmap));
    panel->sprite->texture->filter = TextureFilter::Point;
    panel->sprite->pixelsPerUnit = 1;
    panel->sprite->border = {1, 1, 1, 1};
    panel->size = {8, 3};

    panel->drawMode = SpriteDrawMode::Sliced;
    EXPECT_THAT((List<Rgba>{At(-3.5F), At(-2.5F), At(2.5F), At(3.5F)}),
                testing::ElementsAre(Shows(Red), Shows(Green), Shows(Green), Shows(Red)));
    panel->drawMode = SpriteDrawMode::Tiled;
    EXPECT_THAT((List<Rgba>{At(-0.5F), At(0.5F), At(3.5F), At(4.5F)}),
                testing::ElementsAre(Shows(Red), Shows(Green), Shows(Green), Shows(Black)));
}

TEST_F(Drawing, ATrailFollowsItsNodeAndFades) {
    const auto trail = Add<TrailRenderer>({-4, 0, 0});
    trail->startWidth = trail->endWidth = 1;
    trail->startColor = trail->endColor = Red;
    for (int x = -4; x <= 4; ++x) {
        trail->node()->SetLocalPosition({x, 0, 0});
        FrameLoop::Step(0.11F);
    }
    EXPECT_THAT((List<Rgba>{At(-2), At(2), At(2, 1)}),
                testing::ElementsAre(Shows(Black), Shows(Red), Shows(Black)));
    trail->Clear();
    EXPECT_THAT(At(2), Shows(Black));
}

TEST_F(Drawing, OpaqueMeshesHideWhatIsBehindThemEvenMirrored) {
    AddSquare(Green, {0, 0, 0.5F}, 100);
    const auto cube = AddCube(Tinted(Shaders::Unlit, Red));
    AddCube(Tinted(Shaders::Unlit, Blue), {0, 0, 4});
    EXPECT_THAT(At(), Shows(Red));
    cube->node()->SetLocalScale({-2, 2, 2});
    EXPECT_THAT(At(), Shows(Red));
}

TEST_F(Drawing, ValuesComeFromBlockThenMaterialThenGlobals) {
    const auto cube = AddCube(Material::Default(Shaders::Unlit));
    ShaderGlobals().SetColor("_Color", Red);
    EXPECT_THAT(At(), Shows(Red));
    cube->OwnMaterial()->SetMainColor(Green);
    EXPECT_THAT(At(), Shows(Green));
    EXPECT_EQ(Material::Default(Shaders::Unlit)->MainColor(), White);
    cube->propertyBlock.SetColor("_Color", Blue);
    EXPECT_THAT(At(), Shows(Blue));
}

TEST(ShaderValues, ABlockFindsEachNameThatItHoldsWhateverTheOrderAndNoOther) {
    // More names than a block's bits, so that some share one.
    List<PropertyId> names;
    for (int i = 0; i < 200; ++i) {
        names.Add(PropertyId(Format("_BlockTest{0}", i)));
    }
    PropertyBlock block;
    for (int i = 199; i >= 0; i -= 2) {
        block.SetFloat(names[i], static_cast<float>(i));
    }
    block.SetFloat(names[7], -7);
    EXPECT_EQ(block.Values().Count(), 100);
    for (int i = 0; i < 200; ++i) {
        const ShaderValue* value = block.Find(names[i]);
        if (i % 2 == 0) {
            EXPECT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(value->numbers.x, i == 7 ? -7 : i) << i;
        }
    }
    block.Clear();
    EXPECT_EQ(block.Find(names[7]), nullptr);
    block.SetFloat(names[8], 8);
    EXPECT_EQ(block.GetFloat(names[8]), 8);
    EXPECT_EQ(block.Find(names[7]), nullptr);
}

TEST_F(Drawing, TheEffectShaderGreysAndAdditiveAdds) {
    const auto square = AddSquare(Green);
    square->SetSharedMaterial(Tinted(Shaders::UIEffect, White));
    square->SharedMaterial()->SetFloat("_ImageSaturation", 0);
    EXPECT_THAT(At(), Shows(Color{0.587F, 0.587F, 0.587F}));
    AddSquare(Red, {}, 1)->SetSharedMaterial(Material::Default(Shaders::Additive));
    EXPECT_THAT(At(), Shows(Color{1, 0.587F, 0.587F}));
}

TEST_F(Drawing, BakedFiguresAreOneCallYetEachHasItsOwnTime) {
    // Over its two seconds the clip lifts the quad by four units.
    std::vector<Vector4> frames;
    for (const float lift : {0, 4}) {
        for (const MeshVertex& vertex : Mesh::Quad()->Vertices()) {
            frames.emplace_back(vertex.position + Axis::Up * lift, 1);
        }
    }
    const auto map = New<Texture>(4, 2, TextureFormat::Float);
    std::memcpy(map->EditBytes().data(), frames.data(), map->Bytes().size());
    const auto material = Tinted(Shaders::AnimMap, Red);
    material->SetTexture("_AnimMap", map);
    material->SetFloat("_AnimLen", 2);
    // The second takes its start from the material.
    material->SetFloat("_AnimStartTime", 1);
    for (const float start : {0, 1}) {
        const auto figure = Add<MeshRenderer>({start * 2, 0, 0});
        figure->mesh = Mesh::Quad();
        figure->SetSharedMaterial(material);
        if (start == 0) {
            figure->propertyBlock.SetFloat("_AnimStartTime", start);
        }
    }
    ShaderGlobals().SetFloat("_AnimGlobalTime", 1.5F);

    EXPECT_EQ(Rendering::Measure().drawCalls, 1);
    EXPECT_GT(At(0, 3).r, 150);
    EXPECT_GT(At(2, 1).r, 150);
    EXPECT_THAT(At(0, 1), Shows(Black));
}

TEST_F(Drawing, CopiesOfAMeshJoinUnlessTheirBlocksDifferInWhatTheyDoNotEachBring) {
    // The start time is a value of each copy; the colour is one for the whole call.
    const auto material = Tinted(Shaders::AnimMap, Red);
    material->SetTexture("_AnimMap", New<Texture>(4, 1, TextureFormat::Float));
    struct Case {
        std::string_view what;
        std::vector<std::optional<Color>> colors;
        int calls;
    };
    for (const Case& test : std::initializer_list<Case>{
             {"only instanced values", {{}, {}, {}}, 1},
             {"the same colour", {Green, Green}, 1},
             {"a colour beside none", {{}, {}, Green, Green}, 2},
             {"two colours", {Green, Green, Blue}, 2},
             {"colours in turn", {Green, Blue, Green}, 3},
         }) {
        List<Handle<MeshRenderer>> figures;
        for (std::size_t i = 0; i < test.colors.size(); ++i) {
            figures.Add(Add<MeshRenderer>({static_cast<float>(i) - 1, 0, 0}, 0.25F));
            figures.Last()->mesh = Mesh::Quad();
            figures.Last()->SetSharedMaterial(material);
            figures.Last()->propertyBlock.SetFloat("_AnimStartTime", static_cast<float>(i));
            if (test.colors[i]) {
                figures.Last()->propertyBlock.SetColor("_Color", *test.colors[i]);
            }
        }
        EXPECT_EQ(Rendering::Measure().drawCalls, test.calls) << test.what;
        for (const Handle<MeshRenderer>& figure : figures) {
            figure->node()->SetActive(false);
        }
    }
}

TEST_F(Drawing, AGreatCrowdIsOneCallAndEachOfItsFiguresStandsInItsPlace) {
    // 400 triangles a figure, 40,000 in all: Mesa's rasterizer gets them in parts.
    const auto layers = New<Mesh>();
    for (int layer = 0; layer < 200; ++layer) {
        layers->Append(*Mesh::Quad(), Matrix4(1));
    }
    const auto material = Tinted(Shaders::Unlit, Red);
    List<Handle<MeshRenderer>> figures;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            figures.Add(Add<MeshRenderer>({column - 4.5F, row - 4.5F, 0}, 0.5F));
            figures.Last()->mesh = layers;
            figures.Last()->SetSharedMaterial(material);
        }
    }
    const auto expectEveryPlace = [] {
        EXPECT_EQ(Rendering::Measure().drawCalls, 1);
        const Bitmap picture = Rendering::Capture();
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                EXPECT_THAT(picture.At(column * 10 + 5, row * 10 + 5), Shows(Red)) << column << row;
                EXPECT_THAT(picture.At(column * 10, row * 10), Shows(Black)) << column << row;
            }
        }
    };
    expectEveryPlace();

    // Skinned copies find their bones by their number in the call, which is therefore kept whole.
    for (const Handle<MeshRenderer>& figure : figures) {
        figure->node()->SetActive(false);
    }
    std::vector<Matrix4> bones;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            bones.push_back(ComposeMatrix({column - 4.5F, row - 4.5F, 0}, {}, Vector3(0.5F)));
        }
    }
    const auto items = Add<Items>();
    for (const Matrix4& bone : bones) {
        items->items.Add({.mesh = layers.Get(), .bones = {&bone, 1}, .material = material.Get()});
    }
    expectEveryPlace();
}

TEST_F(Drawing, BonesMoveASkinnedMeshAndCopiesOfItShareACallEachWithItsOwn) {
    const Matrix4 right[] = {ComposeMatrix({3, 0, 0}, {}, Vector3(1))};
    const Matrix4 left[] = {ComposeMatrix({-3, 0, 0}, {}, Vector3(1))};
    const auto material = Tinted(Shaders::Unlit, Red);
    const auto skinned = [&](std::span<const Matrix4> bones) {
        return DrawItem{.mesh = Mesh::Quad().Get(), .bones = bones, .material = material.Get()};
    };
    const auto items = Add<Items>();
    items->items = {skinned(right)};
    EXPECT_THAT(At(3), Shows(Red));
    EXPECT_THAT(At(0), Shows(Black));

    items->items.Add(skinned(left));
    EXPECT_EQ(Rendering::Measure().drawCalls, 1);
    EXPECT_THAT(At(3), Shows(Red));
    EXPECT_THAT(At(-3), Shows(Red));
    EXPECT_THAT(At(0), Shows(Black));

    // A mirrored copy turns its faces round, which a pass that culls them cannot share.
    const Matrix4 still[] = {Matrix4(1)};
    DrawItem mirrored = skinned(still);
    mirrored.transform = ComposeMatrix({}, {}, {-1, 1, 1});
    items->items.Add(mirrored);
    EXPECT_EQ(Rendering::Measure().drawCalls, 2);
    EXPECT_THAT(At(0), Shows(Red));
}

TEST_F(Drawing, ShadowsFollowTheirKeywordsAndDoNotAddUp) {
    camera->backgroundColor = White;
    camera->node()->SetLocalPosition({0, 10, 0});
    camera->node()->SetLocalEulerAngles({90, 0, 0});
    const auto material = Tinted(Shaders::Lit, Red);
    AddCube(material);
    AddCube(material);
    ShaderGlobals().SetVector("_ShadowDir", {3, 0, 0, 0});
    ShaderGlobals().SetColor("_ShadowColor", Black.WithAlpha(0.5F));
    EXPECT_THAT(At(2), Shows(White));
    ShaderGlobals().EnableKeyword("SimpleXZShadow");
    EXPECT_THAT(At(2), Shows(Gray));
    material->EnableKeyword("DisableSimpleShadow");
    EXPECT_THAT(At(2), Shows(White));
}

TEST_F(Drawing, MasksNestAndCloseAndClipsCut) {
    const auto outer = Box(Blue, {-3, -5}, {1, 5});
    const auto inner = Box(White, {-1, -5}, {3, 5});
    const auto red = Box(Red, {-5, -5}, {5, 5});
    const auto green = Box(Green, {-5, -5}, {5, 5});
    const auto item = [](const std::vector<Vertex>& vertices, Stencil stencil,
                         std::optional<Rect> clip = {}) {
        return DrawItem{.vertices = vertices,
                        .material = Material::Default(Shaders::UI).Get(),
                        .stencil = stencil,
                        .clip = clip};
    };
    using Op = Stencil::Op;
    Add<Items>()->items = {item(outer, {Op::Push, 0}),
                           item(inner, {Op::Push, 1, false}),
                           item(red, {Op::Inside, 2}),
                           item(inner, {Op::Pop, 1}),
                           item(green, {Op::Inside, 1}, Rect{-5, 2, 10, 2}),
                           item(outer, {Op::Pop, 0})};

    EXPECT_THAT((List<Rgba>{At(-2), At(0), At(2), At(0, 3), At(2, 3), At(0, 4.5F)}),
                testing::ElementsAre(Shows(Blue), Shows(Red), Shows(Black), Shows(Green),
                                     Shows(Black), Shows(Red)));
}

TEST_F(Drawing, ATextureCameraDrawsItsLayersBeforeTheScreenShowsThem) {
    constexpr int Studio = 9;
    const auto studio = AddCamera();
    studio->depth = 5;
    studio->cullingMask = 1 << Studio;
    studio->backgroundColor = Clear;
    studio->targetTexture = RenderTexture::GetTemporary(100, 100);
    camera->cullingMask = ~studio->cullingMask;
    camera->backgroundColor = Blue;
    AddSquare(Red.WithAlpha(0.5F), {0, 2, 0})->node()->SetLayer(Studio);
    Add<SpriteRenderer>({3, 0, 0}, 10)->sprite = New<Sprite>(studio->targetTexture);

    EXPECT_THAT(At(3, 2), Shows(Color{0.5F, 0, 0.5F}));
    EXPECT_THAT(At(0, 2), Shows(Blue));
    EXPECT_THAT(studio->targetTexture->ReadPixels().At(50, 70), Shows(Red.WithAlpha(0.5F)));
}

TEST_F(Drawing, ATargetOfOneSampleAPixelKeepsDepth) {
    const auto target = New<RenderTexture>(100, 100, RenderTexture::Kind::Depth);
    camera->targetTexture = target;
    AddCube(Tinted(Shaders::Unlit, Red));
    // Farther, and drawn after the near one: the depth hides it.
    AddCube(Tinted(Shaders::Unlit, Green), {0, 0, 3})->sortingOrder = 1;
    Rendering::Capture();
    EXPECT_THAT(target->ReadPixels().At(50, 50), Shows(Red));
}

TEST_F(Drawing, AHookSeesTheOpaqueItemsAlone) {
    AddCube(Tinted(Shaders::Unlit, Red));
    AddSquare(Green, {0, 0, -5});
    const auto copy = New<RenderTexture>(50, 50, RenderTexture::Kind::Flat);
    camera->beforeTransparent.Add(
        Unowned([copy](const Ref<RenderTexture>& target) { Rendering::Blit(target, copy); }));
    EXPECT_THAT(At(), Shows(Green));
    EXPECT_THAT(copy->ReadPixels().At(25, 25), Shows(Red));
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsReportedOnceAndSkipped) {
    TestLog::ExpectError("does not compile");
    AddSquare(Green);
    AddSquare(Red, {}, 1)->SetSharedMaterial(New<Material>(Shader::Parse("@pass\n@fragment\n?")));
    EXPECT_THAT(At(), Shows(Green));
    EXPECT_THAT(At(), Shows(Green));
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 1);
}

TEST_F(Drawing, CameraConversionsAgreeWithThePicture) {
    Screen::SetSize({160, 90});
    camera->node()->SetLocalPosition({4, 6, -9});
    camera->node()->LookAt({});
    const Vector3 point(2, 1, 1);
    AddCube(Tinted(Shaders::Unlit, Red), point)->node()->SetLocalScale(0.6F);
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vector3 seen = camera->WorldToScreenPoint(point);
        EXPECT_THAT(Rendering::Capture().At(ToInt(seen.x), ToInt(seen.y)), Shows(Red));
        EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(seen), point), 1e-3F);
        const Ray ray = camera->ScreenPointToRay(seen);
        EXPECT_LT(glm::distance(ray.PointAt(glm::distance(ray.origin, point)), point), 1e-3F);
    }
}

TEST_F(Drawing, ScreenPointsOfWorldPointsTakenTogetherAreThoseOfEachAlone) {
    Screen::SetSize({160, 90});
    camera->node()->SetLocalPosition({4, 6, -9});
    camera->node()->LookAt({});
    const std::array<Vector3, 3> points{Vector3(2, 1, 1), Vector3(-3, 0.5F, 4), Vector3(0)};
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->orthographic = orthographic;
        std::array<Vector3, 3> together = points;
        camera->WorldToScreenPoints(together);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(together[i], camera->WorldToScreenPoint(points[i])) << i;
        }
    }
}

TEST(TemporaryTextures, AreReusedOnlyAfterTheirReturnAndDroppedWhenIdle) {
    const auto first = RenderTexture::GetTemporary(64, 32);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32), first);
    RenderTexture::ReleaseTemporary(first);
    EXPECT_NE(RenderTexture::GetTemporary(32, 32), first);
    const auto again = RenderTexture::GetTemporary(64, 32);
    EXPECT_EQ(again, first);

    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(8, 8));
    RenderTexturePool& pool = AppState<RenderTexturePool>();
    for (int frame = 0; frame <= RenderTexturePool::MaxIdleFrames; ++frame) {
        pool.Age();
    }
    EXPECT_EQ(pool.Count(), 1);
}

TEST(TemporaryTextures, OneReturnedIsDroppedAfterSomeSecondsOnceAFewFramesHavePassed) {
    Time::UseManualClock(0);
    RenderTexturePool& pool = AppState<RenderTexturePool>();
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(8, 8));
    pool.Age();
    Time::SkipRealTime(RenderTexturePool::MaxIdleSeconds + 1);
    // Not before the frame after the next may borrow it again, however slowly frames come.
    for (int frame = 1; frame < RenderTexturePool::MinIdleFrames; ++frame) {
        pool.Age();
    }
    EXPECT_EQ(pool.Count(), 1);
    pool.Age();
    EXPECT_EQ(pool.Count(), 0);

    // On a clock that stands still, frames alone let it go.
    const auto kept = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(kept);
    for (int frame = 0; frame < RenderTexturePool::MaxIdleFrames; ++frame) {
        pool.Age();
    }
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), kept);
}

TEST_F(Drawing, TheFrameAfterASceneIsLeftLetsGoOfTheTemporaryTexturesThatLieUnused) {
    AddSquare(Red);
    RenderTexturePool& pool = AppState<RenderTexturePool>();
    const auto held = RenderTexture::GetTemporary(16, 16);
    const auto givenBack = RenderTexture::GetTemporary(32, 32);
    RenderTexture::ReleaseTemporary(givenBack);
    // One whose borrower went away without giving it back goes too.
    static_cast<void>(RenderTexture::GetTemporary(8, 8));
    EXPECT_THAT(At(), Shows(Red));
    EXPECT_GT(pool.Count(), pool.CountOnLoan());
    Rendering::ReleaseUndrawnAfterNextFrame();
    EXPECT_THAT(At(), Shows(Red));
    EXPECT_EQ(pool.Count(), pool.CountOnLoan());
    EXPECT_NE(RenderTexture::GetTemporary(32, 32), givenBack);
    // What is on loan stays; other frames keep what was given back, for the frames after them.
    RenderTexture::ReleaseTemporary(held);
    EXPECT_THAT(At(), Shows(Red));
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16), held);
}

}  // namespace
}  // namespace r47
