/*
 * Holds the program's one SDL window and its OpenGL ES 3 context, shown or off-screen, as shared
 * state. Opening starts SDL's video, creates window and context, pins the loaded libraries and
 * passes the size in pixels to Screen. PumpEvents then hands each event to the input code first
 * and afterwards turns it into changes of size, focus, pause or quitting. EnsureContext serves
 * callers that need OpenGL without a visible window.
 */
#include "engine/host/host_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/host/sdl_library.h"
#include "engine/input/sdl_input.h"
#include "engine/scene/application.h"

namespace r47 {
namespace {

// Both the least size a user can shrink the window to and the size of the off-screen one.
constexpr Vector2Int SmallestSize{320, 180};

[[noreturn]] void Fail(std::string_view what) {
    throw Error(Format("cannot {0}: {1}", what, std::string(Sdl().SDL_GetError())));
}

void StartVideo(bool offScreen) {
    // The hints must be set before the video starts. Here an off-screen run keeps the usual effect
    // of SIGINT and SIGTERM, while with a visible window SDL turns them into a quit event.
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offScreen ? "1" : "0");
    Sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings the window to the front also counts as a click inside it.
    Sdl().SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (offScreen) {
        // The override priority is needed to win over a driver named in the environment.
        Sdl().SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // Runs on success and on failure, so a visible window opened later is not tied to the
    // off-screen driver.
    const ScopeExit restore([] { Sdl().SDL_ResetHint(SDL_HINT_VIDEODRIVER); });
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("start the display");
    }
}

// The graphics driver would be unloaded with the window, and lose for good the memory that it keeps
// in its globals. Staying loaded also makes the next run start sooner.
void KeepLibrariesLoaded() {
    List<std::string> paths;
    const auto collect = [](dl_phdr_info* library, std::size_t, void* list) {
        static_cast<List<std::string>*>(list)->Add(library->dlpi_name);
        // Zero tells the walk to go on to the next library.
        return 0;
    };
    dl_iterate_phdr(collect, &paths);
    for (const std::string& path : paths) {
        // NOLOAD loads nothing new; it only finds what is loaded already, and NODELETE then marks
        // it to stay. The handles are not needed afterwards.
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

class NativeWindow {
public:
    // Since the last frame shown.
    bool exposed = false;

    NativeWindow() = default;
    // The window and context have one owner; a copy would destroy them a second time.
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    ~NativeWindow() { Close(); }

    bool IsOpen() const { return context_ != nullptr; }

    void Open(const WindowOptions& options) {
        StartVideo(options.offScreen);
        // Set only once the video has started, so Close ends just what was begun, and before
        // Create, so that a failure there is undone as well.
        started_ = true;
        offScreen_ = options.offScreen;
        try {
            Create(options);
        } catch (const Error&) {
            Close();
            throw;
        }
        // This has to follow Create, because the graphics driver is loaded along with the window
        // and its context.
        KeepLibrariesLoaded();
        FollowSize();
    }

    void FollowSize() const {
        // An off-screen window leaves Screen's size as it is.
        if (!offScreen_) {
            Screen::SetSize(PixelSize());
        }
    }

    void Swap() const { Sdl().SDL_GL_SwapWindow(window_); }

    Vector2Int PixelSize() const {
        Vector2Int pixels;
        // On dense displays pixels and window units differ: a window of 800 by 450 units at double
        // density has 1600 by 900 pixels, and drawing needs the latter.
        Sdl().SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
        return pixels;
    }

private:
    // May throw with the window made but no context; Open then calls Close, which copes with
    // either being absent.
    void Create(const WindowOptions& options) {
        // Without a display SDL falls back on a driver whose window nobody could see or close.
        if (!offScreen_ && !Sdl().SDL_getenv("SDL_VIDEODRIVER") &&
            std::string_view(Sdl().SDL_GetCurrentVideoDriver()) == "offscreen") {
            throw Error("cannot open a window: there is no display");
        }
        // SDL reads these attributes when it creates the window and the context, so they must all
        // be set before that.
        Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
            Sdl().SDL_GL_SetAttribute(channel, 8);
        }
        // A frame that needs no smoothing is drawn straight into the window, and may mask with
        // the stencil there; smoothing belongs to the texture that other frames are drawn into.
        Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        window_ = Sdl().SDL_CreateWindow(
            options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
            options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Fail("open a window");
        }
        Sdl().SDL_SetWindowMinimumSize(window_, SmallestSize.x, SmallestSize.y);
        context_ = Sdl().SDL_GL_CreateContext(window_);
        if (!context_) {
            Fail("start OpenGL ES 3");
        }
        // A visible window waits for the display's refresh at each swap; off-screen there is no
        // display to wait for.
        Sdl().SDL_GL_SetSwapInterval(offScreen_ ? 0 : 1);
        // Until a text field asks for it, the input method must not swallow keys.
        Sdl().SDL_StopTextInput();
    }

    // Takes things down in the reverse of the order they were made: the context needs its window,
    // and the window needs the video system. Each member is cleared as it is released, so a second
    // call, such as the destructor's after a failed Open, does nothing.
    void Close() {
        if (context_) {
            Sdl().SDL_GL_DeleteContext(std::exchange(context_, nullptr));
        }
        if (window_) {
            Sdl().SDL_DestroyWindow(std::exchange(window_, nullptr));
        }
        if (std::exchange(started_, false)) {
            Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool started_ = false;
    bool offScreen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // Moving to a display of another density can change the number of pixels while the window's
    // own size stays the same.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return AppState<NativeWindow>().FollowSize();
    case SDL_WINDOWEVENT_EXPOSED:
        AppState<NativeWindow>().exposed = true;
        return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return Application::SetFocus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    case SDL_WINDOWEVENT_MINIMIZED:
        return Application::SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        // Whichever of these events brings the window back lifts the pause that minimizing set.
        return Application::SetPaused(false);
    default:
        return;
    }
}

void HandleEvent(const SDL_Event& event) {
    RawInput::Feed(event);
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return HandleWindowEvent(event.window);
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        return Application::SetPaused(event.type == SDL_APP_DIDENTERBACKGROUND);
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return Application::Quit();
    default:
        return;
    }
}

}  // namespace

void HostWindow::Open(const WindowOptions& options) {
    if (IsOpen()) {
        throw Error("a window is open already");
    }
    AppState<NativeWindow>().Open(options);
}

bool HostWindow::IsOpen() {
    // Asks whether the state exists before reaching for it, so the second half runs only where
    // there is one.
    return HasAppState<NativeWindow>() && AppState<NativeWindow>().IsOpen();
}

void HostWindow::EnsureContext() {
    // A window that is open already serves as it is, whether visible or not.
    if (!IsOpen()) {
        Open({.size = SmallestSize, .offScreen = true});
    }
}

void HostWindow::PumpEvents() {
    // IsOpen is asked again before each event, so polling stops if handling one has closed the
    // window.
    for (SDL_Event event; IsOpen() && Sdl().SDL_PollEvent(&event);) {
        const DeferredRelease release;
        Guard("window event", [&] { HandleEvent(event); });
    }
}

Vector2Int HostWindow::PixelSize() {
    // Zero by zero when no window is open, so callers can ask at any time.
    return IsOpen() ? AppState<NativeWindow>().PixelSize() : Vector2Int(0);
}

// Needs an open window; unlike PixelSize, it does not test for one.
void HostWindow::Swap() { AppState<NativeWindow>().Swap(); }

bool HostWindow::TakeExposed() {
    // Asking also clears the flag, so several exposures since the last call are answered by a
    // single true.
    return HasAppState<NativeWindow>() && std::exchange(AppState<NativeWindow>().exposed, false);
}

}  // namespace r47

// For LeakSanitizer: the desktop's message bus, which SDL uses, does not free all when it closes.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
