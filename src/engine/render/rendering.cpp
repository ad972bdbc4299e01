#include "engine/render/rendering.h"

#include "engine/host/host_window.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"

namespace r47 {
namespace {

using Target = Ref<RenderTexture>;

struct Painting {
    Handle<RenderTexture> texture;
    Action<> paint;
};

struct FrameState {
    Target screen;
    std::vector<std::unique_ptr<RenderQueue>> idleQueues;
    List<Painting> paintings;
    bool releaseUndrawn = false;
};

// A camera's gathered items. It borrows its queue, since a hook may draw another camera meanwhile.
class Gathering {
public:
    explicit Gathering(Camera& camera) {
        auto& idle = AppState<FrameState>().idleQueues;
        if (idle.empty()) {
            idle.push_back(std::make_unique<RenderQueue>());
        }
        queue_ = std::move(idle.back());
        idle.pop_back();
        queue_->Begin(camera);
        AppState<DrawableList>().SubmitAll(*queue_);
        batches = queue_->Finish();
    }
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;
    ~Gathering() { AppState<FrameState>().idleQueues.push_back(std::move(queue_)); }

    void CountInto(RenderStats& stats) const {
        stats.items += queue_->ItemCount();
        stats.drawCalls += static_cast<int>(batches.size());
        for (const DrawBatch& batch : batches) {
            stats.triangles += batch.TriangleCount();
        }
    }

    std::span<const DrawBatch> batches;

private:
    std::unique_ptr<RenderQueue> queue_;
};

void RunPaintings() {
    for (const Painting& painting : std::exchange(AppState<FrameState>().paintings, {})) {
        if (painting.texture) {
            Guard("painting a texture", painting.paint);
        }
    }
}

void RaiseHook(const Event<Target>& hook, const Target& target) {
    Guard("camera hook", [&] { hook.Invoke(target); });
}

void ApplyEffects(const Camera& camera, const Target& target) {
    for (const Handle<ImageEffect>& effect : camera.node()->GetComponents<ImageEffect>()) {
        if (!effect || !effect->IsActiveAndEnabled()) {
            continue;
        }
        const Target source = RenderTexture::GetTemporary(target->Width(), target->Height(),
                                                          RenderTexture::Kind::Flat);
        Rendering::Blit(target, source);
        Guard("image effect", [&] { effect->OnRenderImage(source, target); });
        RenderTexture::ReleaseTemporary(source);
    }
}

void DrawCamera(const Ref<Camera>& camera, const Target& target, RenderStats& stats) {
    GlDevice& device = GlDevice::Get();
    RaiseHook(camera->beforeRender, target);
    const bool fills = camera->clear == CameraClear::Color;
    device.Clear(*target, fills ? std::optional(camera->backgroundColor) : std::nullopt);

    const Gathering gathering(*camera);
    device.Prepare(gathering.batches);
    const DrawView view{camera->ProjectionMatrix() * camera->ViewMatrix(),
                        camera->node()->Forward()};
    const auto draw = [&](bool transparent) {
        for (const DrawBatch& batch : gathering.batches) {
            if (batch.transparent == transparent) {
                device.Draw(batch, *target, view);
            }
        }
    };
    gathering.CountInto(stats);
    draw(false);
    RaiseHook(camera->beforeTransparent, target);
    draw(true);
    ApplyEffects(*camera, target);
    RaiseHook(camera->afterRender, target);
}

Target ScreenTarget() {
    Target& screen = AppState<FrameState>().screen;
    if (!screen || screen->Size() != Vector2(Screen::Size())) {
        screen = New<RenderTexture>(Screen::Size().x, Screen::Size().y);
    }
    return screen;
}

RenderStats DrawScreen() {
    const DeferredRelease release;
    GlDevice& device = GlDevice::Get();
    const Target screen = ScreenTarget();
    AppState<RenderTexturePool>().Age();
    device.Sweep();
    RunPaintings();
    device.Clear(*screen, Colors::Black);

    RenderStats stats;
    for (const Handle<Camera>& camera : Camera::All()) {
        if (camera) {
            const Target target = camera->targetTexture ? camera->targetTexture : screen;
            Guard("camera", [&] { DrawCamera(camera.Lock(), target, stats); });
        }
    }
    if (std::exchange(AppState<FrameState>().releaseUndrawn, false)) {
        device.ReleaseUndrawn();
    }
    return stats;
}

}  // namespace

RenderStats Rendering::Present() {
    const RenderStats stats = DrawScreen();
    GlDevice::Get().CopyToWindow(*ScreenTarget());
    HostWindow::Swap();
    return stats;
}

Bitmap Rendering::Capture() {
    DrawScreen();
    Bitmap picture = GlDevice::Get().Read(*ScreenTarget());
    for (Rgba& pixel : picture.Pixels()) {
        pixel.a = 255;
    }
    return picture;
}

RenderStats Rendering::Measure() {
    RenderStats stats;
    for (const Handle<Camera>& camera : Camera::All()) {
        Gathering(*camera).CountInto(stats);
    }
    return stats;
}

void Rendering::ReleaseUndrawnAfterNextFrame() { AppState<FrameState>().releaseUndrawn = true; }

void Rendering::Clear(const Ref<RenderTexture>& target, const Color& color) {
    GlDevice::Get().Clear(*target, color);
}

void Rendering::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target) {
    Blit(source, target, Material::Default(Shaders::Copy));
}

void Rendering::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target,
                     const Ref<Material>& material, int pass, const Rect& area) {
    if (source == target) {
        throw Error("a texture cannot be drawn into itself");
    }
    if (!material->shader()->passes.HasIndex(pass)) {
        throw RangeError(Format("the material \"{0}\" has no pass {1}", material->name, pass));
    }
    // On the near plane, so that no depth left by a camera hides it.
    const auto corner = [&](Vector2 uv) {
        const Vector2 point = (area.Min() + area.Size() * uv) * 2.0F - 1.0F;
        return Vertex{.position = {point, -1}, .uv = uv};
    };
    const Vertex corners[] = {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    const DrawItem item{.material = material.Get(), .texture = source.Get()};
    const DrawInstance instance{item.transform, item.InstancedValues()};
    GlDevice::Get().Draw(
        {.item = &item, .pass = pass, .vertices = corners, .instances = {&instance, 1}}, *target,
        {});
}

void Camera::Render() {
    if (!targetTexture) {
        throw Error("only a camera with a target texture can be drawn by itself");
    }
    const DeferredRelease release;
    RunPaintings();
    RenderStats stats;
    DrawCamera(this, Target(targetTexture), stats);
}

void RenderTexture::Repaint(Action<> paint) {
    List<Painting>& paintings = AppState<FrameState>().paintings;
    paintings.RemoveAll(
        [this](const Painting& old) { return !old.texture || old.texture == this; });
    paintings.Add({this, std::move(paint)});
}

Bitmap RenderTexture::ReadPixels() {
    RunPaintings();
    Bitmap picture = GlDevice::Get().Read(*this);
    for (Rgba& pixel : picture.Pixels()) {
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = pixel.a == 0 ? 0 : std::min((*channel * 255 + pixel.a / 2) / pixel.a, 255);
        }
    }
    return picture;
}

}  // namespace r47
