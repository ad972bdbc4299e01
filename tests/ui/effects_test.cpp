/*
 * Tests the material effects on graphics, the button effect that uses them, a fog texture and a
 * scale pulse. The main concern is who owns a material: without a pool a graphic changes a copy of
 * its own, with a pool graphics of the same look share one, and a reset takes the material away.
 * The tests therefore compare material references as well as shader values. Timed effects are
 * advanced with Pilot before their scale is read.
 */
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "tests/support/ui/stage_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"

namespace r47 {
namespace {

namespace Effect = UISpecialEffectExtension;

struct Effects : StageTest {
    // The graphic must have a material, so this cannot be asked after a reset.
    static float Saturation(const Handle<Graphic>& graphic) {
        return graphic->material()->GetFloat("_ImageSaturation");
    }
};

TEST_F(Effects, AGraphicGetsOneMaterialOfItsOwn) {
    const Handle<Graphic> image = Build("<Image size=\"40 40\"/>")->GetComponent<Graphic>();
    // Resetting an untouched graphic must not give it a material.
    Effect::ResetSpecialEffect(image);
    EXPECT_FALSE(image->material());
    // Saturation is limited to the range 0 to 1: 1.5 is stored as 1, and -1 below as 0.
    Effect::SetSaturation(image, 1.5F);
    EXPECT_EQ(Saturation(image), 1);
    // Kept to show that later calls change this same material instead of making another.
    const Ref<Material> own = image->material();
    EXPECT_TRUE(own->name.starts_with("Img(Clone)"));
    Effect::SetSaturation(image, -1);
    Effect::SetLight(image, 1.6F);
    EXPECT_EQ(image->material(), own);
    EXPECT_EQ(Saturation(image), 0);
    EXPECT_NEAR(own->GetFloat("_ImageLight"), 1.6F, 1e-6F);
    Effect::ResetSpecialEffect(image);
    EXPECT_FALSE(image->material());
}

TEST_F(Effects, APoolSharesMaterialsAndKeepsEarlierEffects) {
    const Handle<Node> button = Build(R"(
        <Image class="ButtonEffect" size="120 50">
          <Image size="20 20"/><Image size="20 20"/><Label text="Go"/>
        </Image>)");
    const auto effect = button->GetComponent<ButtonEffect>();
    effect->SetStatus(true, true);
    const List<Handle<Graphic>> graphics = button->GetComponentsInChildren<Graphic>();
    // The button, its two images and its label look alike, so one pooled material serves all four.
    EXPECT_EQ(effect->materialPool().Count(), 1);
    for (const Handle<Graphic>& graphic : graphics) {
        EXPECT_EQ(Saturation(graphic), 0);
        EXPECT_FALSE(graphic->raycastTarget);
    }
    // Lighting one grey graphic must not light the other three. It gets a second pooled material
    // that carries the grey over.
    Effect::SetLight(graphics[0], 1.6F, &effect->materialPool());
    EXPECT_EQ(Saturation(graphics[0]), 0);
    EXPECT_EQ(effect->materialPool().Count(), 2);

    effect->SetStatus(false, false);
    for (const Handle<Graphic>& graphic : graphics) {
        EXPECT_FALSE(graphic->material());
        EXPECT_TRUE(graphic->raycastTarget);
    }
}

TEST_F(Effects, AGraphicNeverChangesAMaterialItShares) {
    const Handle<Node> row = Build(R"(
        <Image size="120 50"><Image size="20 20"/><Image size="20 20"/><Image size="20 20"/></Image>)");
    // Index 0 is the outer image; 1 to 3 are the inner ones.
    const List<Handle<Graphic>> cells = row->GetComponentsInChildren<Graphic>();
    MaterialPool pool;
    Effect::SetLight(cells[1], 1.6F, &pool);
    // The same light from the same pool yields the same material, so cells 1 and 2 now share it.
    Effect::SetLight(cells[2], 1.6F, &pool);
    const Ref<Material> pooled = cells[1]->material();
    ASSERT_EQ(cells[2]->material(), pooled);

    // Each call without a pool, on a pooled material or on one that a template or a copied node
    // hands to several graphics.
    const auto shared = New<Material>(Effect::EffectShader());
    cells[3]->SetMaterial(shared);
    const Handle<Graphic> copy = Instantiate(cells[3], row);
    ASSERT_EQ(copy->material(), shared);
    // Lambdas without captures convert to plain function pointers, so one array can hold all four
    // calls.
    void (*const calls[])(const Handle<Graphic>&) = {
        [](const Handle<Graphic>& cell) { Effect::SetSaturation(cell, 0); },
        [](const Handle<Graphic>& cell) {
            Effect::SetSaturationWhitColor(cell, Color(1, 0, 0, 1), 0);
        },
        [](const Handle<Graphic>& cell) { Effect::SetLight(cell, 0.5F); },
        [](const Handle<Graphic>& cell) { Effect::SetMultiplyTex(cell, Texture::White()); },
    };
    for (const auto& call : calls) {
        // Drops the copy made in the previous round, so that the pool hands out the shared
        // material again and each call starts from it.
        Effect::ResetSpecialEffect(cells[1], &pool);
        Effect::SetLight(cells[1], 1.6F, &pool);
        cells[3]->SetMaterial(shared);
        call(cells[1]);
        call(cells[3]);
        // None of the calls may show up on the shared materials: these are the values from before
        // the first round.
        for (const Ref<Material>& kept : {pooled, shared}) {
            EXPECT_EQ(kept->GetFloat("_ImageSaturation"), 1);
            EXPECT_EQ(kept->GetColor("_Color"), Color(1, 1, 1, 1));
            EXPECT_FALSE(kept->GetTexture("_MultiplyTex"));
        }
        // The light is checked apart because it differs: 1.6 on the pooled material and 1 on the
        // other.
        EXPECT_NEAR(pooled->GetFloat("_ImageLight"), 1.6F, 1e-6F);
        EXPECT_EQ(shared->GetFloat("_ImageLight"), 1);
        EXPECT_EQ(cells[2]->material(), pooled);
        EXPECT_EQ(copy->material(), shared);
        // Both changed graphics must have moved to other materials, while their partners stayed.
        EXPECT_NE(cells[1]->material(), pooled);
        EXPECT_NE(cells[3]->material(), shared);
    }
    // The copy took the pooled look along, and from then on the graphic changes its own.
    EXPECT_NEAR(cells[1]->material()->GetFloat("_ImageLight"), 1.6F, 1e-6F);
    const Ref<Material> own = cells[1]->material();
    Effect::SetSaturation(cells[1], 0);
    EXPECT_EQ(cells[1]->material(), own);
    EXPECT_EQ(Saturation(cells[1]), 0);
    // The texture set by the last call of the loop survives the change of saturation.
    EXPECT_TRUE(own->GetTexture("_MultiplyTex"));
}

TEST_F(Effects, APressLightsButDoesNotShrinkWithoutZoom) {
    const auto effect =
        Build("<Image class=\"ButtonEffect\" size=\"120 50\"/>")->GetComponent<ButtonEffect>();
    // Without isZoom a press only lights the button; the steps give a wrong shrink time to show.
    effect->OnPointerDown({});
    EXPECT_NEAR(effect->graphic->material()->GetFloat("_ImageLight"), 1.6F, 1e-6F);
    Pilot::Step(5);
    EXPECT_EQ(effect->node()->LocalScale(), Vector3(1));
    effect->OnPointerUp({});
    EXPECT_FALSE(effect->graphic->material());

    effect->isZoom = true;
    effect->OnPointerDown({});
    // The shrink is gradual, so it is given half a second.
    Pilot::Wait(0.5F);
    EXPECT_LT(effect->node()->LocalScale().x, 0.85F);
    effect->OnPointerUp({});
    // Read without a step in between: the release restores the full size at once.
    EXPECT_EQ(effect->node()->LocalScale(), Vector3(1));
}

TEST_F(Effects, FogTakesFiftyCircles) {
    const auto fog = Build("<RawImage class=\"UIFog\" size=\"200 200\" resolution=\"64 64\"/>")
                         ->GetComponent<UIFog>();
    EXPECT_EQ(fog->Zones().Count(), UIFog::ZoneCount);
    List<Vector3> circles;
    for (int i = 0; i < 60; ++i) {
        // Only the first circle has a radius; the others are points that clear nothing visible.
        circles.Add({0.5F, 0.5F, i == 0 ? 0.5F : 0});
    }
    fog->Set(circles);
    // Sixty circles went in, yet the number of zones stays fixed.
    EXPECT_EQ(fog->Zones().Count(), UIFog::ZoneCount);
    EXPECT_EQ(fog->texture()->GetPixel(32, 32).a, 0);
    // Pixel (2,2) of 64 is about 0.66 from the middle, outside the radius of 0.5, so the fog
    // remains there.
    EXPECT_GT(fog->texture()->GetPixel(2, 2).a, 0.8F);
}

TEST_F(Effects, APulseSwellsShrinksAndSettles) {
    const auto pulse = Build("<Node class=\"ShookAnimation\"/>")->GetComponent<ShookAnimation>();
    pulse->Shook(0.2F);
    // With a strength of 0.2 the scale peaks at 1.2 a sixth of the way in and bottoms out at 0.8
    // halfway.
    EXPECT_NEAR(pulse->GetScale(1 / 6.0F), 1.2F, 1e-4F);
    EXPECT_NEAR(pulse->GetScale(0.5F), 0.8F, 1e-4F);
    Pilot::Wait(1.1F);
    EXPECT_FALSE(pulse->IsShooking());
    EXPECT_EQ(pulse->node()->LocalScale(), Vector3(1));
}

}  // namespace
}  // namespace r47
