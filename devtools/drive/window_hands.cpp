#include "devtools/drive/window_hands.h"

#include <bit>
#include <chrono>
#include <thread>

#include "engine/host/host_window.h"
#include "engine/render/rendering.h"
#include "engine/scene/application.h"

// Last: the display's headers define short names as macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace r47 {
namespace {

using Clock = std::chrono::steady_clock;

// Real seconds for the display to pass an event on; only a hung display takes them.
constexpr auto DisplayPatience = std::chrono::seconds(10);
// Frames are shown no more often than a screen would show them. Where drawing takes longer, those
// between are computed but not drawn, as a slow machine drops them, and the run keeps its pace.
constexpr auto ShowEvery = std::chrono::duration<double>(Pilot::FrameSeconds);
constexpr unsigned LeftButton = 1;
constexpr unsigned WheelAway = 4;
constexpr unsigned WheelToward = 5;
constexpr KeySym NoKey = 0;

struct KeyRun {
    Key first;
    KeySym symbol;
    int count = 1;
};

constexpr KeyRun KeyRuns[] = {
    {Key::A, XK_a, 26},           {Key::Digit0, XK_0, 10},        {Key::F1, XK_F1, 12},
    {Key::Escape, XK_Escape},     {Key::Enter, XK_Return},        {Key::Tab, XK_Tab},
    {Key::Space, XK_space},       {Key::Backspace, XK_BackSpace}, {Key::Delete, XK_Delete},
    {Key::Backquote, XK_grave},   {Key::Minus, XK_minus},         {Key::Equals, XK_equal},
    {Key::Left, XK_Left},         {Key::Right, XK_Right},         {Key::Up, XK_Up},
    {Key::Down, XK_Down},         {Key::Home, XK_Home},           {Key::End, XK_End},
    {Key::PageUp, XK_Prior},      {Key::PageDown, XK_Next},       {Key::Shift, XK_Shift_L},
    {Key::Control, XK_Control_L}, {Key::Alt, XK_Alt_L},
};

KeySym SymbolOf(Key key) {
    for (const KeyRun& run : KeyRuns) {
        if (const int step = static_cast<int>(key) - static_cast<int>(run.first);
            step >= 0 && step < run.count) {
            return run.symbol + step;
        }
    }
    throw Error(Format("the window has no key {0}", static_cast<int>(key)));
}

// The display's symbol for a character: Latin-1 as it stands, the rest as Unicode.
KeySym SymbolOfCharacter(char32_t character) {
    if (character == '\n') {
        return XK_Return;
    }
    return character < 0x100 ? character : 0x01000000 | character;
}

List<char32_t> Characters(std::string_view text) {
    List<char32_t> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            character = (character << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        characters.Add(character);
        i += length;
    }
    return characters;
}

// What the window has passed on, counted as SDL queues it.
struct Seen {
    int motions = 0;
    int buttons = 0;
    int wheels = 0;
    int keys = 0;
    int resizes = 0;
    int focus = 0;
};

// Outlives the windows, which a reset closes when the events' subsystem may or may not go with
// them: a watch left behind never points at freed memory.
Seen& Counts() {
    static Seen seen;
    return seen;
}

int CountEvent(void*, SDL_Event* event) {
    Seen& seen = Counts();
    switch (event->type) {
    case SDL_MOUSEMOTION:
        ++seen.motions;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        ++seen.buttons;
        break;
    case SDL_MOUSEWHEEL:
        ++seen.wheels;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ++seen.keys;
        break;
    case SDL_WINDOWEVENT:
        seen.resizes += event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ? 1 : 0;
        seen.focus += event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
        break;
    default:
        break;
    }
    return 0;
}

int lastXError = 0;

int NoteXError(Display*, XErrorEvent* error) {
    lastXError = error->error_code;
    return 0;
}

}  // namespace

struct WindowHands::Desktop {
    Display* display = nullptr;
    ::Window window = 0;
    ::Window root = 0;
    int screen = 0;
    SDL_Window* sdlWindow = nullptr;
    // Of the window's top left corner, on the root window.
    Vector2Int corner{0};
    std::optional<Vector2Int> pointer;
    Seen& seen = Counts();
    // When a frame was last drawn into the window.
    Clock::time_point shown;

    // Waits, in real time and pumping the window's events into the raw input, until `done`.
    void Await(std::string_view what, FunctionRef<bool()> done) {
        XSync(display, False);
        const Clock::time_point deadline = Clock::now() + DisplayPatience;
        while (true) {
            HostWindow::PumpEvents();
            if (done()) {
                return;
            }
            if (Clock::now() > deadline) {
                throw PilotError(Format("the window never got {0}", what));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void FindCorner() {
        int x = 0;
        int y = 0;
        ::Window child = 0;
        XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
        corner = {x, y};
    }

    Vector2Int Points() const {
        Vector2Int points;
        SDL_GetWindowSize(sdlWindow, &points.x, &points.y);
        return points;
    }

    // From a screen point, counted up from the bottom in pixels, to the root window's, in the
    // window's points; points off the window move to its edge.
    Vector2Int ToDisplay(Vector2 position) const {
        const Vector2Int points = Points();
        const Vector2 scale = Vector2(points) / Vector2(glm::max(Screen::Size(), 1));
        const int x = Clamp(FloorToInt(position.x * scale.x), 0, points.x - 1);
        const int y = Clamp(FloorToInt((Screen::Size().y - position.y) * scale.y), 0, points.y - 1);
        return corner + Vector2Int(x, y);
    }

    void MovePointer(Vector2Int to) {
        if (pointer == to) {
            return;
        }
        pointer = to;
        const int before = seen.motions;
        XTestFakeMotionEvent(display, screen, to.x, to.y, CurrentTime);
        Await("the pointer's move", [&] { return seen.motions > before; });
    }

    void Button(unsigned button, bool down) {
        int& count = button == LeftButton ? seen.buttons : seen.wheels;
        const int before = count;
        XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
        // A wheel's notch is one event, on the press.
        if (button == LeftButton || down) {
            Await("the mouse's button", [&] { return count > before; });
        }
    }

    void PressCode(KeyCode code, bool down) {
        const int before = seen.keys;
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
        Await("the key", [&] { return seen.keys > before; });
    }

    KeyCode CodeOf(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (code == 0) {
            throw PilotError(Format("the display has no key for the symbol {0}", symbol));
        }
        return code;
    }

    // A key that the keyboard's map leaves empty, to give a symbol that no key has.
    KeyCode SpareCode() {
        int lowest = 0;
        int highest = 0;
        XDisplayKeycodes(display, &lowest, &highest);
        int perCode = 0;
        KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(lowest),
                                          highest - lowest + 1, &perCode);
        const ScopeExit free([&] { XFree(map); });
        for (int code = highest; code >= lowest; --code) {
            bool empty = true;
            for (int level = 0; level < perCode; ++level) {
                empty &= map[(code - lowest) * perCode + level] == NoKey;
            }
            if (empty) {
                return static_cast<KeyCode>(code);
            }
        }
        throw PilotError("the display's keyboard has no spare key");
    }

    void Type(char32_t character) {
        KeySym symbol = SymbolOfCharacter(character);
        KeyCode code = XKeysymToKeycode(display, symbol);
        const bool plain = code != 0 && XkbKeycodeToKeysym(display, code, 0, 0) == symbol;
        const bool shifted = code != 0 && XkbKeycodeToKeysym(display, code, 0, 1) == symbol;
        std::optional<KeyCode> spare;
        if (!plain && !shifted) {
            spare = SpareCode();
            XChangeKeyboardMapping(display, *spare, 1, &symbol, 1);
            XSync(display, False);
            code = *spare;
        }
        const KeyCode shift = CodeOf(XK_Shift_L);
        if (shifted && !plain) {
            PressCode(shift, true);
        }
        PressCode(code, true);
        PressCode(code, false);
        if (shifted && !plain) {
            PressCode(shift, false);
        }
        if (spare) {
            KeySym none = NoKey;
            XChangeKeyboardMapping(display, *spare, 1, &none, 1);
            XSync(display, False);
        }
    }
};

// A display that has no client left starts over, and refuses new windows while it does. A restart
// closes the client's window, which may be the display's only client: the hands keep a connection
// of their own for as long as they play.
struct WindowHands::Hold {
    Display* display = XOpenDisplay(nullptr);

    Hold() = default;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() {
        if (display) {
            XCloseDisplay(display);
        }
    }
};

WindowHands::WindowHands(Vector2Int size) : size_(size), hold_(std::make_unique<Hold>()) { Open(); }

WindowHands::~WindowHands() = default;

void WindowHands::Open() {
    desktop_.reset();
    const int focused = Counts().focus;
    if (!HostWindow::IsOpen()) {
        HostWindow::Open({.title = "r47-drive", .size = size_});
    }
    auto desktop = std::make_unique<Desktop>();
    desktop->sdlWindow = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!desktop->sdlWindow || !SDL_GetWindowWMInfo(desktop->sdlWindow, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        throw Error("the window is not on an X display");
    }
    desktop->display = info.info.x11.display;
    desktop->window = info.info.x11.window;
    desktop->screen = DefaultScreen(desktop->display);
    desktop->root = RootWindow(desktop->display, desktop->screen);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(desktop->display, &event, &error, &major, &minor)) {
        throw Error("the X display has no test extension for the pointer and the keys");
    }
    SDL_DelEventWatch(CountEvent, nullptr);
    SDL_AddEventWatch(CountEvent, nullptr);
    desktop->FindCorner();

    // Nothing on a bare display gives the window the keyboard; a window manager would.
    XSync(desktop->display, False);
    lastXError = 0;
    const auto handler = XSetErrorHandler(NoteXError);
    XSetInputFocus(desktop->display, desktop->window, RevertToParent, CurrentTime);
    XSync(desktop->display, False);
    XSetErrorHandler(handler);
    if (lastXError != 0) {
        throw Error("the window cannot take the keyboard");
    }
    Desktop& own = *desktop;
    own.Await("the keyboard", [&] { return own.seen.focus > focused; });
    desktop_ = std::move(desktop);
    HostWindow::PumpEvents();
    Rendering::Present();
}

void WindowHands::BeforeFrame() { HostWindow::PumpEvents(); }

void WindowHands::AfterFrame() {
    if (Clock::now() - Own().shown >= ShowEvery) {
        Rendering::Present();
        Own().shown = Clock::now();
    }
}

// The reset closed the window, as a player's client closes its own when it quits.
void WindowHands::AfterReset() { Open(); }

WindowHands::Desktop& WindowHands::Own() const {
    if (!desktop_) {
        throw PilotError("the window is not open");
    }
    return *desktop_;
}

void WindowHands::MouseMove(Vector2 position) { Own().MovePointer(Own().ToDisplay(position)); }

void WindowHands::MouseDown(Vector2 position) {
    MouseMove(position);
    Own().Button(LeftButton, true);
}

void WindowHands::MouseUp(Vector2 position) {
    MouseMove(position);
    Own().Button(LeftButton, false);
}

void WindowHands::Wheel(float notches) {
    const unsigned button = notches > 0 ? WheelAway : WheelToward;
    for (int i = 0; i < std::max(RoundHalfAwayToInt(std::abs(notches)), 1); ++i) {
        Own().Button(button, true);
        Own().Button(button, false);
    }
}

void WindowHands::KeyDown(Key key) { Own().PressCode(Own().CodeOf(SymbolOf(key)), true); }

void WindowHands::KeyUp(Key key) { Own().PressCode(Own().CodeOf(SymbolOf(key)), false); }

void WindowHands::Text(std::string_view text) {
    for (const char32_t character : Characters(text)) {
        Own().Type(character);
    }
}

void WindowHands::Resize(Vector2Int size) {
    size_ = size;
    if (Own().Points() == size) {
        return;
    }
    const int before = Own().seen.resizes;
    SDL_SetWindowSize(Own().sdlWindow, size.x, size.y);
    Own().Await("its new size", [&] { return Own().seen.resizes > before; });
    Own().FindCorner();
    Own().pointer.reset();
}

// As the display shows it. The picture reaches the display on a connection of the graphics
// driver's own, so it is read until two readings agree.
Bitmap WindowHands::Picture() {
    Rendering::Present();
    const Vector2Int points = Own().Points();
    const auto read = [&] {
        XSync(Own().display, False);
        XImage* image =
            XGetImage(Own().display, Own().window, 0, 0, static_cast<unsigned>(points.x),
                      static_cast<unsigned>(points.y), AllPlanes, ZPixmap);
        if (!image) {
            throw PilotError("the window's picture cannot be read");
        }
        const ScopeExit destroy([&] { XDestroyImage(image); });
        const auto channel = [](unsigned long pixel, unsigned long mask) {
            const int shift = std::countr_zero(mask);
            const unsigned long top = mask >> shift;
            return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / std::max(top, 1UL));
        };
        Bitmap picture(points.x, points.y);
        for (int y = 0; y < points.y; ++y) {
            for (int x = 0; x < points.x; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                picture.At(x, points.y - 1 - y) = {channel(pixel, image->red_mask),
                                                   channel(pixel, image->green_mask),
                                                   channel(pixel, image->blue_mask), 255};
            }
        }
        return picture;
    };
    Bitmap picture = read();
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Bitmap again = read();
        if (again == picture) {
            break;
        }
        picture = std::move(again);
    }
    return picture;
}

}  // namespace r47
