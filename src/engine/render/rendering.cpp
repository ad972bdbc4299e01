#include "engine/render/rendering.h"

#include "base/arena.h"
#include "base/heap.h"
#include "engine/host/host_window.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/text/glyph_atlas.h"

namespace r47 {
namespace {

using Target = Ref<RenderTexture>;

// What the city draws with its main window, 55 MB, and room beside it for the pictures of a window
// over it, so that the city is still there when the window closes: a window that covers the
// screen hides the city, which draws nothing under it, and most windows' pictures fit beside the
// city's. Where they do not, as the shop's 30 MB and the handbook's 45, the city's pictures drawn
// longest ago make room, and are read again on the first frame after the window closes. What the
// card holds beyond what the frames draw is held at the session's highs.
constexpr std::size_t DefaultPictureBudget = 80 << 20;
// Mesa's software rasterizer holds on to the copies let go at a scene's load until it takes up
// again the scenes that drew with them, beside the new scene's pictures: there the budget is
// smaller, so that a window of more than 9 MB over the city makes room among its pictures, read
// again when it closes, and the loads stand some 10 to 20 MB lower.
constexpr std::size_t SoftwarePictureBudget = 64 << 20;

// Mesa's software rasterizer keeps what it was given to draw, the pictures of a scene left behind
// among it, until it draws again into the same part of its memory, some frames later.
constexpr int FramesUntilLetGo = 30;
// How long the screen's texture of four samples a pixel stays unused before it goes: longer than a
// window is mostly looked at over the city, shorter than a war board is played.
constexpr double ScreenKeptSeconds = 30;

void TrimHeap() {
    Arena::TrimShared();
    Heap::GiveBack();
}

struct Painting {
    Handle<RenderTexture> texture;
    Action<> paint;
};

struct FrameState {
    Target screen;
    Target window;
    std::vector<std::unique_ptr<RenderQueue>> idleQueues;
    // Of the queues: one that comes back from an earlier one is let go, with the room that it grew.
    int queueGeneration = 0;
    List<Painting> paintings;
    bool releaseUndrawn = false;
    // Drawn frames until the heap gives back what the rasterizer has let go of by then.
    int framesUntilTrim = 0;
    // Until one is set, the driver's own.
    std::optional<std::size_t> pictureBudget;
    // What the last frame that Present drew looked like, where that could be told, and its counts.
    std::optional<std::uint64_t> shown;
    RenderStats shownStats;
    // Of the last frame drawn straight into the window, what each of its steps drew.
    std::vector<std::uint64_t> lastSteps;
    // The picture that the first steps of such frames leave, and what those steps drew.
    Target still;
    std::vector<std::uint64_t> stillSteps;
    // The frames drawn straight into the window since the screen's texture was last drawn into,
    // and the time of the first of them.
    int screenUnused = 0;
    double screenUnusedSince = 0;
    // Whether the last frame smoothed nothing for want of that texture, which the next one makes.
    bool screenDue = false;
};

std::size_t PictureBudget(const FrameState& state) {
    return state.pictureBudget.value_or(
        Rendering::PictureBudgetFor(GraphicsDevice::Current().name));
}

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
        generation_ = AppState<FrameState>().queueGeneration;
        queue_->Begin(camera);
        AppState<DrawableList>().SubmitAll(*queue_);
        batches = queue_->Finish();
    }
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;
    ~Gathering() {
        FrameState& state = AppState<FrameState>();
        if (generation_ == state.queueGeneration) {
            state.idleQueues.push_back(std::move(queue_));
        }
    }

    void CountInto(RenderStats& stats) const {
        stats.items += queue_->ItemCount();
        for (const DrawBatch& batch : batches) {
            if (Draws(batch)) {
                ++stats.drawCalls;
                stats.triangles += batch.TriangleCount();
            }
        }
    }

    // Whether it draws the batch: all of them, but where `first` hides those before it.
    bool Draws(const DrawBatch& batch) const {
        if (!first) {
            return true;
        }
        // The opaque ones are drawn first.
        if (batch.transparent != first->transparent) {
            return batch.transparent;
        }
        return &batch >= first;
    }

    // Those that it draws, where not all of them.
    std::vector<DrawBatch> Drawn() const {
        std::vector<DrawBatch> drawn;
        for (const DrawBatch& batch : batches) {
            if (Draws(batch)) {
                drawn.push_back(batch);
            }
        }
        return drawn;
    }

    std::span<const DrawBatch> batches;
    // Of `batches`, one that hides the whole screen, from which on, in the order of drawing, it
    // draws them; none where it draws all of them.
    const DrawBatch* first = nullptr;

private:
    std::unique_ptr<RenderQueue> queue_;
    int generation_ = 0;
};

void RunPaintings() {
    for (const Painting& painting : std::exchange(AppState<FrameState>().paintings, {})) {
        if (painting.texture) {
            Guard("painting a texture", painting.paint);
        }
    }
}

// In the frame after a scene was left, the pictures that only that scene drew go before this
// frame sends its own, where they would otherwise stay beside them until its end.
void PrepareToDraw(std::span<const DrawBatch> batches) {
    const FrameState& state = AppState<FrameState>();
    GlDevice::Get().Prepare(batches, PictureBudget(state), state.releaseUndrawn);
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

// `gathered`, if any, holds its items, gathered before anything of the frame was drawn.
void DrawCamera(const Ref<Camera>& camera, const Target& target, RenderStats& stats,
                const Gathering* gathered = nullptr) {
    GlDevice& device = GlDevice::Get();
    RaiseHook(camera->beforeRender, target);
    std::optional<Gathering> own;
    const Gathering& gathering = gathered ? *gathered : own.emplace(*camera);
    // Before the target is cleared, which makes the card's copy of a new one: in the frame after
    // a scene was left, its pictures go first.
    if (gathering.first) {
        PrepareToDraw(gathering.Drawn());
    } else {
        PrepareToDraw(gathering.batches);
    }
    const bool fills = camera->clear == CameraClear::Color;
    device.Clear(*target, fills ? std::optional(camera->backgroundColor) : std::nullopt);
    const DrawView view{camera->ProjectionMatrix() * camera->ViewMatrix(),
                        camera->node()->Forward()};
    const auto draw = [&](bool transparent) {
        for (const DrawBatch& batch : gathering.batches) {
            if (batch.transparent == transparent && gathering.Draws(batch)) {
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
    AppState<FrameState>().screenUnused = 0;
    Target& screen = AppState<FrameState>().screen;
    if (!screen || screen->Size() != Vector2(Screen::Size())) {
        screen = New<RenderTexture>(Screen::Size().x, Screen::Size().y);
    }
    return screen;
}

// The screen's texture of four samples a pixel, 33 MB at 1,280 by 720, goes once the frames have
// been drawn without it for a while, as the war board's are after the city's, and the next frame
// that smooths makes it again. A window looked at over the city keeps it: the rasterizer still
// holds a texture let go for as long as the frames after it are light, as those of a window that
// covers the city, so that the city coming back after the window, or a scene that smooths opened
// over it, made a new one beside the old.
void LetGoOfUnusedScreen() {
    FrameState& state = AppState<FrameState>();
    if (!state.screen) {
        return;
    }
    const double now = Time::RealtimeSinceStartup();
    if (state.screenUnused++ == 0) {
        state.screenUnusedSince = now;
    }
    if (state.screenUnused > FramesUntilLetGo &&
        now - state.screenUnusedSince > ScreenKeptSeconds) {
        state.screen = nullptr;
        state.screenUnused = 0;
    }
}

Target WindowTarget() {
    Target& window = AppState<FrameState>().window;
    if (!window || window->Size() != Vector2(Screen::Size())) {
        window =
            New<RenderTexture>(Screen::Size().x, Screen::Size().y, RenderTexture::Kind::Window);
    }
    return window;
}

// One thing that a frame gathered ahead does to the screen, in the order of drawing: the black
// that it starts from, a camera's clearing, or one of a camera's batches.
struct Step {
    // Of what it draws, the camera's view with it.
    std::uint64_t look = 0;
    // None for the black.
    int camera = -1;
    // None for the camera's clearing.
    const DrawBatch* batch = nullptr;
};

// The cameras of a frame, each with its items where they were gathered before the frame is drawn.
struct Frame {
    List<Handle<Camera>> cameras;
    std::vector<std::unique_ptr<Gathering>> gathered;
    // The first camera drawn: those before it are hidden by what it draws.
    int firstCamera = 0;
    // Of everything that the frame would draw, where it can be told.
    std::optional<std::uint64_t> look;
    // Where the look can be told.
    std::vector<Step> steps;
    // Whether a camera that smooths its edges draws something onto the screen; where the items
    // were not gathered ahead, whether one that smooths or runs something of its own is there.
    bool smooth = true;
    // Whether no step tests or writes depth or stencil, so that what its first steps leave is all
    // colour, which a picture can hold for the steps after them.
    bool flat = false;
};

// A camera whose items are all that it draws: nothing of its own runs before, between or after
// them, and what it draws goes to the screen.
bool IsPlain(const Camera& camera) {
    if (camera.targetTexture || !camera.beforeRender.IsEmpty() ||
        !camera.beforeTransparent.IsEmpty() || !camera.afterRender.IsEmpty()) {
        return false;
    }
    const List<Handle<ImageEffect>> effects = camera.node()->GetComponents<ImageEffect>();
    return !effects.Exists(
        [](const Handle<ImageEffect>& effect) { return effect && effect->IsActiveAndEnabled(); });
}

template <class T>
std::uint64_t MixInto(std::uint64_t hash, const T& value) {
    const std::string_view bytes(reinterpret_cast<const char*>(&value), sizeof(value));
    return (hash ^ std::hash<std::string_view>()(bytes)) * 0x100000001B3ULL;
}

bool IsFlat(const DrawBatch& batch) {
    const ShaderPass& pass = batch.item->material->shader()->passes[batch.pass];
    return pass.depth == DepthMode::Off && !pass.once && batch.item->stencil == Stencil{};
}

// A batch of more triangles is not looked at for a quad that holds the screen: a backdrop comes
// alone or with a few others of its picture.
constexpr std::size_t MostCoverIndices = 16 * 6;

// Whether one of the batch's quads, two triangles on either side of one diagonal, is a rectangle
// on the screen that holds every sample of its pixels and comes out opaque.
bool HidesTheScreen(const DrawBatch& batch, const Matrix4& viewProjection) {
    const std::size_t count =
        batch.indices.empty() ? batch.vertices.size() / 4 * 6 : batch.indices.size();
    const Vector2 screen(glm::max(Screen::Size(), Vector2Int(1)));
    const bool whole =
        !batch.scissor || (glm::all(glm::lessThanEqual(batch.scissor->Min(), Vector2(0))) &&
                           glm::all(glm::greaterThanEqual(batch.scissor->Max(), screen)));
    if (!whole || batch.item->mesh || count > MostCoverIndices || batch.instances.empty() ||
        !IsFlat(batch)) {
        return false;
    }
    const auto index = [&](std::size_t corner) -> std::uint32_t {
        if (!batch.indices.empty()) {
            return batch.indices[corner];
        }
        constexpr std::array<std::uint32_t, 6> Quad = {0, 1, 2, 2, 3, 0};
        return static_cast<std::uint32_t>(corner / 6 * 4) + Quad[corner % 6];
    };
    // A tenth of a pixel inside the screen's edge, short of the nearest sample of four.
    const Vector2 inside = 1.0F - 0.2F / screen;
    for (const DrawInstance& instance : batch.instances) {
        const Matrix4 toClip = viewProjection * instance.transform;
        for (std::size_t first = 0; first + 6 <= count; first += 6) {
            std::array<std::uint32_t, 6> corners;
            std::array<Vector2, 6> points;
            bool behind = false;
            for (std::size_t corner = 0; corner < 6; ++corner) {
                corners[corner] = index(first + corner);
                if (corners[corner] >= batch.vertices.size()) {
                    return false;
                }
                const Vector4 clip = toClip * Vector4(batch.vertices[corners[corner]].position, 1);
                behind = behind || clip.w <= 0;
                points[corner] = Vector2(clip) / clip.w;
            }
            if (behind) {
                continue;
            }
            Vector2 low = points[0];
            Vector2 high = points[0];
            for (const Vector2& point : points) {
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
            if (glm::any(glm::greaterThan(low, -inside)) || glm::any(glm::lessThan(high, inside))) {
                continue;
            }
            // Each triangle's corners are three of the rectangle's, and the corner that one
            // leaves out is opposite the one that the other leaves out.
            const float near = 1e-5F * std::max(high.x - low.x, high.y - low.y);
            const auto cornerOf = [&](const Vector2& point) -> int {
                const bool left = std::abs(point.x - low.x) <= near;
                const bool right = std::abs(point.x - high.x) <= near;
                const bool bottom = std::abs(point.y - low.y) <= near;
                const bool top = std::abs(point.y - high.y) <= near;
                return (left || right) && (bottom || top) ? (right ? 1 : 0) | (top ? 2 : 0) : -1;
            };
            const auto leftOut = [&](std::size_t triangle) -> int {
                unsigned seen = 0;
                for (std::size_t corner = triangle; corner < triangle + 3; ++corner) {
                    const int each = cornerOf(points[corner]);
                    if (each < 0 || (seen & (1U << each)) != 0) {
                        return -1;
                    }
                    seen |= 1U << each;
                }
                return std::countr_zero(~seen & 0xFU);
            };
            const int one = leftOut(0);
            const int other = leftOut(3);
            if (one >= 0 && other >= 0 && (one ^ other) == 3 &&
                GlDevice::Get().DrawsOpaque(batch, corners)) {
                return true;
            }
        }
    }
    return false;
}

// Where a batch late in the frame hides the whole screen, as the opaque backdrop of a window that
// covers it does, what the cameras draw before it is never seen: the frame begins at it, and the
// scene behind draws nothing, nor keeps its pictures on the card in use. The camera's batches that
// it hides must leave no depth or stencil that those after it could test.
void SkipWhatIsHidden(Frame& frame) {
    for (int i = frame.cameras.Count() - 1; i >= 0; --i) {
        Gathering& gathering = *frame.gathered[static_cast<std::size_t>(i)];
        const Camera& camera = *frame.cameras[i];
        const Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        // From the last drawn: the transparent ones come after the opaque ones.
        for (const bool transparent : {true, false}) {
            for (auto batch = gathering.batches.rbegin(); batch != gathering.batches.rend();
                 ++batch) {
                if (batch->transparent != transparent || !HidesTheScreen(*batch, viewProjection)) {
                    continue;
                }
                gathering.first = &*batch;
                const bool clean = std::ranges::all_of(
                    gathering.batches,
                    [&](const DrawBatch& each) { return gathering.Draws(each) || IsFlat(each); });
                if (!clean) {
                    gathering.first = nullptr;
                    return;
                }
                frame.firstCamera = i;
                return;
            }
        }
    }
}

// Gathers the cameras' items ahead, to tell what the frame would look like, where every camera is
// plain and nothing waits to be painted into a texture; with `look`, tells it, which reads all
// that the frame draws.
Frame GatherAhead(bool look = true) {
    Frame frame{.cameras =
                    Camera::All().Where([](const Handle<Camera>& camera) { return camera; })};
    if (!AppState<FrameState>().paintings.IsEmpty() ||
        !frame.cameras.All([](const Handle<Camera>& camera) { return IsPlain(*camera); })) {
        // A camera that draws into a texture smooths its picture there, as a model view shown
        // smaller than it is drawn does: the screen needs its samples only for a camera that
        // draws onto it and smooths, or runs something of its own that may read it.
        frame.smooth = frame.cameras.Exists([](const Handle<Camera>& camera) {
            return !camera->targetTexture && (camera->smoothEdges || !IsPlain(*camera));
        });
        return frame;
    }
    GlDevice& device = GlDevice::Get();
    bool known = true;
    // Of every camera, those hidden too, so that the frame is smoothed as it was with them.
    frame.smooth = false;
    for (const Handle<Camera>& camera : frame.cameras) {
        frame.gathered.push_back(std::make_unique<Gathering>(*camera));
        frame.smooth =
            frame.smooth || (camera->smoothEdges && !frame.gathered.back()->batches.empty());
    }
    SkipWhatIsHidden(frame);
    if (!look) {
        return frame;
    }
    frame.flat = true;
    frame.steps.push_back({.look = MixInto(0, Screen::Size())});
    for (int i = frame.firstCamera; i < frame.cameras.Count(); ++i) {
        const Handle<Camera>& camera = frame.cameras[i];
        const Gathering& gathering = *frame.gathered[static_cast<std::size_t>(i)];
        const std::span<const DrawBatch> batches = gathering.batches;
        if (!known) {
            continue;
        }
        std::uint64_t view = MixInto(0, camera->ProjectionMatrix() * camera->ViewMatrix());
        view = MixInto(view, camera->clear == CameraClear::Color);
        view = MixInto(view, camera->backgroundColor);
        view = MixInto(view, camera->smoothEdges);
        frame.steps.push_back({.look = view, .camera = i});
        // As a camera draws them: the opaque ones first.
        for (const bool transparent : {false, true}) {
            for (const DrawBatch& batch : batches) {
                if (batch.transparent != transparent || !gathering.Draws(batch)) {
                    continue;
                }
                const std::optional<std::uint64_t> look = device.Fingerprint({&batch, 1}, view);
                known = known && look.has_value();
                frame.flat = frame.flat && IsFlat(batch);
                frame.steps.push_back({.look = look.value_or(0), .camera = i, .batch = &batch});
            }
        }
    }
    if (known) {
        std::uint64_t look = 0;
        for (const Step& step : frame.steps) {
            look = MixInto(look, step.look);
        }
        frame.look = look;
    } else {
        frame.steps.clear();
        frame.flat = false;
    }
    return frame;
}

// Draws these steps of a flat frame into `target`, over what the steps before them left there.
void DrawSteps(const Frame& frame, std::span<const Step> steps, const Target& target) {
    GlDevice& device = GlDevice::Get();
    for (std::size_t first = 0; first < steps.size();) {
        const int index = steps[first].camera;
        std::size_t end = first + 1;
        while (end < steps.size() && steps[end].camera == index) {
            ++end;
        }
        const std::span<const Step> run = steps.subspan(first, end - first);
        first = end;
        if (index < 0) {
            device.Clear(*target, Colors::Black, false);
            continue;
        }
        const Handle<Camera>& camera = frame.cameras[index];
        Guard("camera", [&] {
            std::vector<DrawBatch> drawn;
            for (const Step& step : run) {
                if (step.batch) {
                    drawn.push_back(*step.batch);
                }
            }
            PrepareToDraw(drawn);
            const DrawView view{camera->ProjectionMatrix() * camera->ViewMatrix(),
                                camera->node()->Forward()};
            for (const Step& step : run) {
                if (step.batch) {
                    device.Draw(*step.batch, *target, view);
                } else if (camera->clear == CameraClear::Color) {
                    device.Clear(*target, camera->backgroundColor, false);
                }
            }
        });
    }
}

// Whether the boxes on the screen of what these steps draw add up to the screen at least, so that
// copying a picture of them costs less than drawing them.
bool CoverTheScreen(const Frame& frame, std::span<const Step> steps) {
    float covered = 0;
    for (const Step& step : steps) {
        if (!step.batch) {
            continue;
        }
        const Camera& camera = *frame.cameras[step.camera];
        const Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        for (const DrawInstance& instance : step.batch->instances) {
            const Matrix4 toClip = viewProjection * instance.transform;
            Vector2 low(std::numeric_limits<float>::max());
            Vector2 high(std::numeric_limits<float>::lowest());
            for (const Vertex& vertex : step.batch->vertices) {
                const Vector4 clip = toClip * Vector4(vertex.position, 1);
                const Vector2 point = Vector2(clip) / std::max(clip.w, 1e-6F);
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
            const Vector2 size = glm::max(glm::min(high, 1.0F) - glm::max(low, -1.0F), 0.0F);
            // The screen is two across and two high.
            covered += size.x * size.y / 4;
        }
        if (covered >= 1) {
            return true;
        }
    }
    return false;
}

// Draws a flat frame into the window. Where its first steps drew what they drew in the last
// frame, as the still background of a loading screen under a moving bar, their picture is kept,
// copied into the window, and only the steps after them drawn over it.
void DrawThroughStill(const Frame& frame, const Target& window, RenderStats& stats) {
    FrameState& state = AppState<FrameState>();
    std::vector<std::uint64_t> looks;
    for (const Step& step : frame.steps) {
        looks.push_back(step.look);
    }
    const auto prefix = [&](const std::vector<std::uint64_t>& other) {
        return static_cast<std::size_t>(
            std::mismatch(looks.begin(), looks.end(), other.begin(), other.end()).first -
            looks.begin());
    };
    const bool fits = state.still && state.still->Size() == window->Size();
    std::size_t held =
        fits && prefix(state.stillSteps) == state.stillSteps.size() ? state.stillSteps.size() : 0;
    const std::span<const Step> steps = frame.steps;
    if (const std::size_t same = prefix(state.lastSteps);
        same > held && (held > 0 || CoverTheScreen(frame, steps.first(same)))) {
        if (!fits) {
            state.still =
                New<RenderTexture>(window->Width(), window->Height(), RenderTexture::Kind::Flat);
            state.still->filter = TextureFilter::Point;
        }
        DrawSteps(frame, steps.subspan(held, same - held), state.still);
        state.stillSteps.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(same));
        held = same;
    }
    if (held > 0) {
        // Through a shader of our own, which the driver keeps compiled between runs, where its
        // own for copying between framebuffers is compiled anew in each.
        Rendering::Blit(state.still, window);
    }
    DrawSteps(frame, steps.subspan(held), window);
    for (const Step& step : steps.first(held)) {
        stats.stillCalls += step.batch ? 1 : 0;
    }
    for (std::size_t i = static_cast<std::size_t>(frame.firstCamera); i < frame.gathered.size();
         ++i) {
        frame.gathered[i]->CountInto(stats);
    }
    state.lastSteps = std::move(looks);
}

RenderStats DrawScreen(const Frame& frame, const Target& screen, bool throughStill = false) {
    const DeferredRelease release;
    GlDevice& device = GlDevice::Get();
    FrameState& state = AppState<FrameState>();
    if (state.releaseUndrawn) {
        // Before the sweep, which frees the card's copies of those that go.
        AppState<RenderTexturePool>().LetGoOfUnused();
    }
    AppState<RenderTexturePool>().Age();
    device.Sweep();
    // What the frame's cameras draw, where their items were gathered ahead, counts as drawn from
    // its start: the room that one camera makes for new pictures, or a scene left behind, frees
    // none that a later camera draws, to be read again from its file at once.
    for (std::size_t i = static_cast<std::size_t>(frame.firstCamera); i < frame.gathered.size();
         ++i) {
        const Gathering& gathering = *frame.gathered[i];
        device.KeepFor(gathering.first ? std::span<const DrawBatch>(gathering.Drawn())
                                       : gathering.batches);
    }
    RunPaintings();

    RenderStats stats;
    if (throughStill) {
        DrawThroughStill(frame, screen, stats);
    } else {
        device.Clear(*screen, Colors::Black);
        for (int i = frame.firstCamera; i < frame.cameras.Count(); ++i) {
            const Handle<Camera>& camera = frame.cameras[i];
            if (camera) {
                const Target target = camera->targetTexture ? camera->targetTexture : screen;
                const auto slot = static_cast<std::size_t>(i);
                const Gathering* gathered =
                    slot < frame.gathered.size() ? frame.gathered[slot].get() : nullptr;
                Guard("camera", [&] { DrawCamera(camera.Lock(), target, stats, gathered); });
            }
        }
    }
    if (std::exchange(state.releaseUndrawn, false)) {
        device.ReleaseUndrawn();
        // The room that the scene's frames grew in the queues, and the glyphs of its texts, go
        // too; the glyphs of what is shown come back with the next frame.
        state.idleQueues.clear();
        ++state.queueGeneration;
        if (HasAppState<GlyphAtlas>()) {
            AppState<GlyphAtlas>().Renew();
        }
        // A scene left behind, a battle's above all, leaves tens of megabytes free in the heap
        // between what stays: they go back to the system, now and once the rasterizer has let go
        // of its part.
        TrimHeap();
        state.framesUntilTrim = FramesUntilLetGo;
    } else if (state.framesUntilTrim > 0 && --state.framesUntilTrim == 0) {
        TrimHeap();
    }
    device.Store().KeepWithinBudget(PictureBudget(state));
    return stats;
}

}  // namespace

RenderStats Rendering::Present() {
    // What the items gathered ahead point at stays until they are drawn.
    const DeferredRelease release;
    FrameState& state = AppState<FrameState>();
    const Frame frame = GatherAhead();
    const bool exposed = HostWindow::TakeExposed();
    if (frame.look && frame.look == state.shown && !exposed) {
        RenderStats kept = state.shownStats;
        kept.drawn = false;
        return kept;
    }
    // A frame that needs no smoothing goes straight into the window, which spares a software
    // rasterizer the texture of four samples a pixel and the two copies that bring it there.
    const bool fits = HostWindow::PixelSize() == Screen::Size();
    // Where that texture has gone, the first frame that smooths goes straight as well, and the
    // next frame, drawn whatever it shows, makes the texture again. The frame that comes back to
    // a scene, as the city after a window that covered it, reads the scene's pictures again: the
    // texture made with them would stand beside their decoded pixels and what the rasterizer has
    // not yet let go of, tens of megabytes that are gone a frame later.
    const bool screenGone = !state.screen || state.screen->Size() != Vector2(Screen::Size());
    const bool screenLater =
        fits && frame.smooth && screenGone && !state.screenDue && !frame.gathered.empty();
    state.screenDue = screenLater;
    const bool straight = fits && (!frame.smooth || screenLater);
    const bool throughStill = straight && frame.flat;
    if (!throughStill) {
        state.still = nullptr;
        state.stillSteps.clear();
        state.lastSteps.clear();
    }
    RenderStats stats = DrawScreen(frame, straight ? WindowTarget() : ScreenTarget(), throughStill);
    stats.smoothed = !straight;
    if (straight) {
        // A window's swap sends the frame on to be drawn, but one off screen may not, and would
        // keep its frames until something reads them.
        GlDevice::Get().Flush();
        LetGoOfUnusedScreen();
    } else {
        GlDevice::Get().CopyToWindow(*ScreenTarget());
    }
    HostWindow::Swap();
    state.shown = screenLater ? std::nullopt : frame.look;
    state.shownStats = stats;
    return stats;
}

Bitmap Rendering::Capture() {
    const DeferredRelease release;
    // A picture of the screen is taken whatever the last one looked like.
    DrawScreen(GatherAhead(false), ScreenTarget());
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

std::size_t Rendering::PictureBudgetFor(std::string_view driver) {
    return Contains(driver, "llvmpipe") ? SoftwarePictureBudget : DefaultPictureBudget;
}

void Rendering::SetPictureBudget(std::size_t bytes) {
    AppState<FrameState>().pictureBudget = bytes;
}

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
