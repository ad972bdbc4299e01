/*
 * Plays a file from the content folder as a coroutine that ends when the clip does. The clip is
 * loaded first; then a separate node tree with its own camera, canvas and video player is built,
 * and the coroutine waits frame by frame while the player runs.
 */
#include "engine/video/movie.h"

#include "engine/canvas/canvas.h"
#include "engine/host/files.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "engine/video/video_player.h"

namespace r47 {
namespace {

// Above everything else, and seen by no other camera because it lies so far from them.
constexpr float CameraDepth = 1000;
constexpr int SortingOrder = 32000;
constexpr Vector3 Remote = {0, -5000, 0};

Handle<VideoPlayer> SetUpScreen(const Handle<Node>& root) {
    root->SetLayer(Layers::UI);
    root->SetLocalPosition(Remote);
    const Handle<Camera> camera = root->AddComponent<Camera>();
    camera->orthographic = true;
    camera->depth = CameraDepth;
    camera->cullingMask = 1 << Layers::UI;

    const Handle<Canvas> canvas = Node::Create("Canvas", root)->AddComponent<Canvas>();
    canvas->SetCamera(camera);
    canvas->SetSortingOrder(SortingOrder);

    const Handle<Node> surface = Node::Create("Surface", canvas->node());
    const Handle<VideoPlayer> player = surface->AddComponent<VideoPlayer>();
    player->target = surface->AddComponent<RawImage>();
    return player;
}

void CoverScreen(const VideoPlayer& player) {
    // Taking the larger scale leaves no bars: a 1920 by 1080 clip on a 1000 by 1000 screen has
    // scales of 0.52 and 0.93, so it becomes about 1778 by 1000 and loses its sides.
    const Vector2 size = player.clip->Size();
    const Vector2 scale = Vector2(Screen::Size()) / size;
    player.node()->SetSize(size * std::max(scale.x, scale.y));
}

}  // namespace

Task<> Movie::PlayFullScreen(std::string fileName) {
    const std::filesystem::path file = Folders::Content() / fileName;
    Ref<VideoClip> clip;
    if (!Files::Exists(file) ||
        !Guard(file.string(), [&] { clip = New<VideoClip>(Files::Read(file)); })) {
        co_return;
    }
    clip->name = fileName;

    const Handle<Node> root = Node::Create("[Movie]");
    Scenes::KeepAcrossLoads(root);
    // Runs however the coroutine ends; the tree is kept across scene loads, so nothing else here
    // would remove it.
    const ScopeExit tidy([&] { Destroy(root); });
    const Handle<VideoPlayer> player = SetUpScreen(root);
    player->clip = clip;
    player->Play();
    while (player->IsPlaying()) {
        // Repeated each frame, so that the picture still covers a screen whose size changes during
        // the movie.
        CoverScreen(*player);
        co_await Wait::NextFrame();
    }
}

}  // namespace r47
