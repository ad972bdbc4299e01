// A small scene for the tests of drawing: 100 by 100 pixels, ten to a world unit, around the
// origin.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "tests/support/test.h"

namespace r47 {

inline void PrintTo(const Rgba& pixel, std::ostream* out) { *out << pixel.ToColor().ToString(); }

MATCHER_P(Shows, color, "shows " + color.ToString()) {
    const Color error = arg.ToColor() - color;
    return glm::length(Vector4(error.r, error.g, error.b, error.a)) < 0.02F;
}

// Adds whatever items a test gives it.
class Items : public Drawable {
public:
    void Submit(RenderQueue& queue) override {
        for (const DrawItem& item : items) {
            queue.Add(item);
        }
    }

    List<DrawItem> items;
};

class Stage : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize({100, 100});
        camera = AddCamera();
    }

    template <class T>
    static Handle<T> Add(Vector3 position = {}, float scale = 1, const Handle<Node>& parent = {}) {
        const Handle<Node> node = Node::Create("thing", parent);
        node->SetLocalPosition(position);
        node->SetLocalScale(scale);
        return node->AddComponent<T>();
    }

    static Handle<Camera> AddCamera() {
        const Handle<Camera> added = Add<Camera>({0, 0, -10});
        added->orthographic = true;
        return added;
    }

    // A camera drawn after the scene's, as a window's is, that alone draws what stands on `layer`.
    Handle<Camera> AddCameraAfter(int layer) {
        const Handle<Camera> after = AddCamera();
        after->depth = 1;
        after->cullingMask = 1 << layer;
        after->clear = CameraClear::Depth;
        camera->cullingMask = ~after->cullingMask;
        return after;
    }

    // Two units wide.
    static Handle<SpriteRenderer> AddSquare(Color color, Vector3 position = {}, int order = 0,
                                            const Handle<Node>& parent = {}) {
        const auto square = Add<SpriteRenderer>(position, 1, parent);
        square->sprite = New<Sprite>(Texture::White());
        square->sprite->pixelsPerUnit = 0.5F;
        square->color = color;
        square->sortingOrder = order;
        return square;
    }

    static Handle<MeshRenderer> AddCube(const Ref<Material>& material, Vector3 position = {}) {
        const auto cube = Add<MeshRenderer>(position, 2);
        cube->mesh = Mesh::Cube();
        cube->SetSharedMaterial(material);
        return cube;
    }

    static Ref<Material> Tinted(std::string_view shader, Color color) {
        const Ref<Material> material = New<Material>(Shader::Find(shader));
        material->SetMainColor(color);
        return material;
    }

    // The screen's pixel at a world point.
    static Rgba At(float x = 0, float y = 0) {
        return Rendering::Capture().At(ToInt(50 + x * 10), ToInt(50 + y * 10));
    }

    Handle<Camera> camera;
};

}  // namespace r47
