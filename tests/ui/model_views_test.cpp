/*
 * Checks the views that show a character model in the interface: RenderTextureTool films one with
 * a camera into a texture, CharacterContainer holds one on its own node, and AnimatorAdapter plays
 * its clips. The fixture offers a view with an image and a camera, and Tool adds the component to
 * it. The tests follow a model from the request through BeforeLoadModel and AfterLoadModel to
 * CurrGo, including loads that fail or are overtaken. Others check the size of the texture, who
 * owns the camera's target, and what the camera sees.
 */
#include "catalog/ac_characters.h"
#include "core/components/bloom_bhv.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/models/skinned_mesh_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/application.h"
#include "engine/scene/layer_names.h"
#include "tests/support/ui/stage_test.h"
#include "ui/widgets/animator_adapter.h"
#include "ui/widgets/character_container.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

struct ModelViews : StageTest {
    Handle<Node> view = Build(R"(
        <Node size="300 400">
          <RawImage name="image" size="300 400"/>
          <Camera name="camera" cullingMask="0"/>
        </Node>)");

    Handle<RenderTextureTool> Tool(bool fullScreen = false) {
        // The view is inactive while the component is added, so fullScreen is in place before the
        // tool is enabled and makes its texture.
        view->SetActive(false);
        const Handle<RenderTextureTool> tool = view->AddComponent<RenderTextureTool>();
        tool->fullScreen = fullScreen;
        view->SetActive(true);
        return tool;
    }
};

TEST_F(ModelViews, ShowsAModelOnceAndTheLastOneAskedFor) {
    const Handle<RenderTextureTool> tool = Tool();
    const Handle<Node> first = tool->SetModel("guanyu", 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Parent(), view);
    EXPECT_EQ(first->Layer(), Layers::RenderTexture);
    EXPECT_EQ(first->LocalScale(), Vector3(2));
    // The same name again gives an empty handle and changes nothing: the scale stays 2, not 3. A
    // caller must not read an empty result as a failed load.
    EXPECT_FALSE(tool->SetModel("guanyu", 3));
    EXPECT_EQ(first->LocalScale(), Vector3(2));

    // A load that was overtaken lets its instance go when it arrives.
    ModelContainerCore& core = tool->Core();
    // Plays a slow load by hand: this call makes zhangfei the wanted model and takes the earlier
    // one out of the view. The request for liubei then overtakes it before AfterLoadModel is
    // called for zhangfei, which must therefore be refused.
    ASSERT_TRUE(core.BeforeLoadModel("zhangfei"));
    EXPECT_FALSE(first && first->Parent() == view);
    const Handle<Node> late = AC_Characters::GetAssetFromCharacters<Node>("zhangfei");
    const Handle<Node> shown = Pilot::Await(tool->SetModelAsync("liubei"));
    EXPECT_FALSE(core.AfterLoadModel(late, "zhangfei"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(tool->CurrGo(), shown);
    EXPECT_FALSE(late->ActiveSelf() && late->Parent() == view);
    // One animator means one model: the refused instance is not left beside liubei.
    EXPECT_EQ(view->GetComponentsInChildren<Animator>().Count(), 1);

    TestLog::ExpectError("模型 nobody 找不到");
    // A name that cannot be loaded logs an error and leaves the model on show in place.
    EXPECT_FALSE(tool->SetModel("nobody"));
    EXPECT_EQ(tool->CurrGo(), shown);
}

TEST_F(ModelViews, AShadowIsTheBodyInBlackAndTheSameModelShownAgainWithoutOneHasItsTint) {
    const Handle<RenderTextureTool> tool = Tool();
    const Handle<Node> shown = tool->SetModel("guanyu", 1, false, true);
    ASSERT_TRUE(shown);
    const Handle<SkinnedMeshRenderer> body = shown->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(body && body->node()->name.starts_with("SG_MX"));
    // The black lies in the renderer's property block and not in the shared material, which keeps
    // the colour to go back to.
    EXPECT_EQ(body->propertyBlock.GetColor("_Color"), Color(0, 0, 0, 1));
    // The model shown already is not loaded again, yet it leaves its shadow.
    EXPECT_FALSE(tool->SetModel("guanyu", 1, false, false));
    EXPECT_EQ(body->propertyBlock.GetColor("_Color"), body->SharedMaterial()->MainColor());
    EXPECT_NE(body->propertyBlock.GetColor("_Color"), Color(0, 0, 0, 1));
}

TEST_F(ModelViews, KnightsAreTurnedAndSmaller) {
    // A knight's name is a capital K with three digits: K10 is too short, K1011 too long, and k101
    // has a small letter.
    for (const auto& [name, knight] : List<std::pair<std::string, bool>>{
             {"K101", true}, {"K001", true}, {"K10", false}, {"K1011", false}, {"k101", false}}) {
        EXPECT_EQ(ModelNameSpecialHandling::IsKnight(name), knight) << name;
    }
    const Handle<Node> knight = Tool()->SetModel("K001");
    ASSERT_TRUE(knight);
    EXPECT_NEAR(knight->LocalScale().x, 0.8F, 1e-5F);
    // An angle of 310 is a turn of -50 degrees, read back between 0 and 360.
    EXPECT_NEAR(knight->LocalEulerAngles().y, 310, 1e-3F);
}

TEST_F(ModelViews, HoldsATextureOnlyWhileEnabled) {
    const Handle<Camera> camera = view->Find("camera")->GetComponent<Camera>();
    const Handle<RawImage> image = view->Find("image")->GetComponent<RawImage>();
    const Handle<RenderTextureTool> wide = Tool(true);
    ASSERT_TRUE(wide->Texture());
    EXPECT_EQ(wide->Texture()->Width(), 1280);
    EXPECT_EQ(wide->Texture()->Height(), 720);
    EXPECT_EQ(camera->targetTexture, wide->Texture());
    EXPECT_EQ(image->texture(), wide->Texture());
    // The image keeps its height of 400 and takes the texture's shape, so it becomes about 711
    // wide.
    EXPECT_NEAR(image->node()->Size().x, 400 * 1280 / 720.0F, 0.01F);
    EXPECT_TRUE(camera->node()->GetComponent<BloomBhv>());

    view->SetActive(false);
    // Disabling lets the texture go and clears it from both the camera and the image, so neither
    // is left pointing at it.
    EXPECT_FALSE(wide->Texture());
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(image->texture());
    // The next tool goes on the same node, so this one is removed first and a step lets that take
    // effect.
    Destroy(wide);
    Pilot::Step();

    const auto own = New<RenderTexture>(64, 64);
    // A camera that already has a target keeps it; the tool still makes a texture of its own, but
    // does not take the camera over.
    camera->targetTexture = own;
    const Handle<RenderTextureTool> square = Tool();
    // Twice the image's height of 400 is 800, taken up to the next step of 64: 13 * 64 = 832.
    EXPECT_EQ(square->Texture()->Width(), 832);
    EXPECT_EQ(camera->targetTexture, own);
    EXPECT_NEAR(image->node()->Size().x, 400, 0.01F);
}

TEST_F(ModelViews, DrawTwiceThePixelsThatTheyCoverOnTheScreen) {
    struct Case {
        Vector2Int screen;
        float height;
        float scale;
        int side;
    };
    const Handle<Node> image = view->Find("image");
    // A screen of 2340 by 1080 has 1.5 pixels to a unit of the canvas; the side goes up to a
    // step of 64, and no further than 1,200.
    for (const auto& [screen, height, scale, side] : List<Case>{{{1280, 720}, 400, 1, 832},
                                                                {{1280, 720}, 116, 1, 256},
                                                                {{1280, 720}, 80, 1, 192},
                                                                {{1280, 720}, 10, 1, 64},
                                                                {{2340, 1080}, 116, 1, 384},
                                                                {{2340, 1080}, 440, 1, 1200},
                                                                {{1280, 720}, 116, 2, 512},
                                                                {{1280, 720}, 116, 0.3F, 256}}) {
        Screen::SetSize(screen);
        image->SetHeight(height);
        view->SetLocalScale(Vector3(scale));
        Pilot::Step();
        // A new tool for each case, made after the step, so that its texture is sized for the
        // screen, height and scale just set.
        const Handle<RenderTextureTool> tool = Tool();
        EXPECT_EQ(tool->Texture()->Width(), side) << height << " at " << screen.x << "x" << scale;
        EXPECT_EQ(tool->Texture()->Height(), side) << height << " at " << screen.x;
        Destroy(tool);
        Pilot::Step();
    }
    // A wide view the same, at the screen's shape and no larger than 1,280 by 720: a war chapter's
    // generals, 220 high in a window, took a picture of 1,280 by 720 at any size.
    view->SetLocalScale(Vector3(1));
    // The height follows the same steps and the width is the height times 1280 / 720, cut to a
    // whole number: 220 gives 440, then 448, and 448 * 1280 / 720 = 796. At 400 the height would
    // be 832, so it stops at 720 and the width at 1,280.
    for (const auto& [screen, height, wide] :
         List<std::tuple<Vector2Int, float, Vector2Int>>{{{1280, 720}, 220, {796, 448}},
                                                         {{1280, 720}, 270, {1024, 576}},
                                                         {{2340, 1080}, 220, {1251, 704}},
                                                         {{1280, 720}, 400, {1280, 720}},
                                                         {{1280, 720}, 10, {113, 64}}}) {
        Screen::SetSize(screen);
        image->SetHeight(height);
        Pilot::Step();
        const Handle<RenderTextureTool> tool = Tool(true);
        EXPECT_EQ(Vector2Int(tool->Texture()->Size()), wide) << height << " at " << screen.x;
        Destroy(tool);
        Pilot::Step();
    }
}

// Views side by side each film their own model: the one beside it, on the same layer and within
// sight of its camera, stays out of its picture, as a general's soldiers stood at his neighbour's
// feet on the drill ground.
TEST_F(ModelViews, AViewFilmsItsOwnModelAndNotTheModelOfTheViewBesideIt) {
    const Handle<Node> row = Build(R"(
        <Row gap="0" size="140 80">
          <ModelView name="empty" size="70 80" dragX="false"/>
          <ModelView name="hero" size="70 80" dragX="false"/>
        </Row>)");
    Pilot::Step();
    const auto empty = row->Find("empty")->GetComponent<RenderTextureTool>();
    const auto hero = row->Find("hero")->GetComponent<RenderTextureTool>();
    ASSERT_TRUE(hero->SetModel("guanyu"));
    const auto shown = [](const Handle<RenderTextureTool>& tool) {
        // Rendered on request, so the pixels read next show the scene as it is now and not as it
        // was at the last frame.
        tool->RenderCamera->Render();
        const Bitmap picture = tool->Texture()->ReadPixels();
        return std::ranges::count_if(picture.Pixels(), [](Rgba pixel) { return pixel.a > 0; });
    };
    // The hero's own picture must hold something first; otherwise an empty one beside it would
    // prove nothing.
    EXPECT_GT(shown(hero), 100);
    EXPECT_EQ(shown(empty), 0);
    // Its own model it films all the same.
    ASSERT_TRUE(empty->SetModel("zhangfei"));
    EXPECT_GT(shown(empty), 100);
}

TEST_F(ModelViews, DraggingTurnsTheModel) {
    const Handle<RenderTextureTool> tool = Tool();
    tool->DragX = true;
    const Handle<Node> model = tool->SetModel("guanyu");
    tool->OnDrag({.delta = {20, 30}});
    // A drag of 20 to the right turns the model by -10 degrees, half a degree a unit, which reads
    // as 350. The 30 upwards changes nothing, as only DragX is on.
    EXPECT_NEAR(model->LocalEulerAngles().y, 350, 1e-3F);
    EXPECT_NEAR(model->LocalEulerAngles().x, 0, 1e-3F);
}

TEST_F(ModelViews, AHolderScalesItselfAndKeepsAnEarlierModel) {
    const Handle<Node> holder = Build("<Node active=\"false\"/>");
    const Handle<CharacterContainer> container = holder->AddComponent<CharacterContainer>();
    // Set while the holder is inactive, so the container wakes with one model named and is then
    // asked for another at once. The three steps give a load of the first name time to arrive, and
    // guanyu must still be the one held.
    container->ModelName = "zhangfei";
    holder->SetActive(true);
    const Handle<Node> model = container->SetModel("guanyu");
    Pilot::Step(3);
    EXPECT_EQ(container->CurrGo(), model);
    EXPECT_EQ(container->Core().TargetModelName(), "guanyu");
    // The scale goes on the holder's own node and not on the model.
    EXPECT_EQ(holder->LocalScale(), Vector3(0.3F));

    const Handle<CharacterContainer> ui = Build("<Node/>")->AddComponent<CharacterContainer>();
    // Both are set before SetModel, which then uses selfscaleVal for the holder's scale and puts
    // the model on the render texture layer.
    ui->IsUI = true;
    ui->selfscaleVal = 1.5F;
    ASSERT_TRUE(ui->SetModel("liubei"));
    EXPECT_EQ(ui->node()->LocalScale(), Vector3(1.5F));
    EXPECT_EQ(ui->CurrGo()->Layer(), Layers::RenderTexture);
}

TEST_F(ModelViews, AnAdapterPlaysAClipByItsPlace) {
    const Handle<Node> model = AC_Characters::GetAssetFromCharacters<Node>("guanyu", view);
    const Handle<Animator> animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    const auto adapter = model->AddComponent<AnimatorAdapter>();
    adapter->Animator = animator;
    // The place in this list is the index that the adapter plays by: 0 is Idle, 1 is Attack.
    adapter->clips = {animator->FindClip("Idle"), animator->FindClip("Attack")};
    const Task<> played = adapter->PlayAnimationByIndexAwait(1);
    // The plain call returns the clip's length, here of the clip that the awaited call has just
    // started too. The task must stay open until that time has passed; the extra 0.1 s below
    // leaves room for the last frame.
    EXPECT_FLOAT_EQ(adapter->PlayAnimationByIndex(1), adapter->clips[1]->length);
    EXPECT_FALSE(played.IsCompleted());
    Pilot::Wait(adapter->clips[1]->length + 0.1F);
    EXPECT_TRUE(played.IsCompleted());
}

}  // namespace
}  // namespace r47
