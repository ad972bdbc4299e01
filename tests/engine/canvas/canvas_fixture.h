// A scaled canvas in front of an interface camera, with helpers to fill it and to look at it.
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test.h"

namespace r47 {

// Tests that derive from this get a canvas of their own, made afresh for each test. Positions
// given to its helpers are measured from a centre, not from a corner.
class CanvasFixture : public testing::Test {
protected:
    // The member initialisers have already run here, so the camera, the root and the canvas exist.
    CanvasFixture() {
        camera->orthographic = true;
        camera->node()->SetPosition({0, 0, -100});
        canvas->SetCamera(camera);
        root->AddComponent<CanvasScaler>();
    }

    // The rectangle is measured from the parent's centre.
    template <class T = Image>
    Handle<T> Add(const Rect& rect, const Handle<Node>& parent = nullptr) {
        // Without a parent the node hangs directly below the canvas.
        const Handle<Node> node = Node::Create("", parent ? parent : root);
        // The offsets are the rectangle's two corners: {-50, -50, 100, 100} gives (-50, -50) and
        // (50, 50).
        node->SetOffsets(rect.Min(), rect.Max());
        return node->AddComponent<T>();
    }

    Handle<Image> AddBlock(Color color, const Rect& rect, const Handle<Node>& parent = nullptr) {
        const Handle<Image> image = Add(rect, parent);
        image->SetColor(color);
        return image;
    }

    Handle<Label> AddLabel(std::string text, const Rect& rect) {
        const Handle<Label> label = Add<Label>(rect);
        label->SetText(std::move(text));
        return label;
    }

    // Each call makes a new texture, so sprites from two calls have different textures even in the
    // same colour.
    static Ref<Sprite> NewSprite(Color color = Colors::White) {
        return New<Sprite>(New<Texture>(Bitmap(30, 30, Rgba::From(color))));
    }

    // On a 1280 by 720 screen, {0, 0} becomes {640, 360}.
    static Vector2 OnScreen(Vector2 point) { return point + Vector2(Screen::Size()) / 2.0F; }

    // The colours drawn at points measured from the centre of the screen.
    static List<std::string> ColorsAt(const List<Vector2>& points) {
        // One capture serves all the points, so their colours belong to the same picture.
        const Bitmap picture = Rendering::Capture();
        return points.Select([&](Vector2 point) {
            const Vector2Int pixel(OnScreen(point));
            // Seven characters hold the hash and six digits, as in "#FF0000"; whatever follows is
            // dropped.
            return picture.At(pixel.x, pixel.y).ToColor().ToString().substr(0, 7);
        });
    }

    static List<Handle<Graphic>> HitsAt(Vector2 point) {
        return Canvases::HitTest(OnScreen(point)).Select([](const GraphicHit& hit) {
            return hit.graphic;
        });
    }

    // The work that the next picture takes.
    static CanvasStats NextWork() {
        // The step comes before the first reading, so work done within it is not counted.
        FrameLoop::Step(0.02F);
        // This is a copy: a reference could follow the counters through Prepare and make the
        // differences zero.
        const CanvasStats before = Canvases::Stats();
        Canvases::Prepare();
        const CanvasStats& after = Canvases::Stats();
        // Tests match these by position: built, placed, batched, patched.
        return {after.meshesBuilt - before.meshesBuilt,
                after.graphicsPlaced - before.graphicsPlaced,
                after.canvasesBatched - before.canvasesBatched,
                after.canvasesPatched - before.canvasesPatched};
    }

    Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    // Members are initialised in the order they are declared, so the root must stand above the
    // canvas that is added to it.
    Handle<Node> root = Node::Create("Canvas");
    Handle<Canvas> canvas = root->AddComponent<Canvas>();
};

}  // namespace r47
