/*
 * Starts and stops SDL's text input and serves the clipboard. With no video driver, or the
 * offscreen one, text input does nothing and the clipboard is a text in the application's state.
 */
#include "engine/input/text_input.h"

#include <SDL.h>

#include "engine/host/sdl_library.h"
#include "engine/scene/application.h"

namespace r47 {
namespace {

struct OwnClipboard {
    std::string text;
};

bool HasDesktop() {
    const char* driver = Sdl().SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen";
}

}  // namespace

void TextInput::Start(Rect field) {
    if (!HasDesktop()) {
        return;
    }
    Vector2Int points = Screen::Size();
    if (SDL_Window* window = Sdl().SDL_GetKeyboardFocus()) {
        Sdl().SDL_GetWindowSize(window, &points.x, &points.y);
    }
    const float scale = static_cast<float>(points.y) / std::max(Screen::Size().y, 1);
    // SDL wants points from the window's top, so the field's upper edge gives y: at pixel 500 of
    // 600, in a window 300 points high, it is 300 - 250 = 50.
    SDL_Rect area{ToInt(field.x * scale), ToInt(points.y - field.Max().y * scale),
                  ToInt(field.width * scale), ToInt(field.height * scale)};
    Sdl().SDL_SetTextInputRect(&area);
    Sdl().SDL_StartTextInput();
}

void TextInput::Stop() {
    if (HasDesktop()) {
        Sdl().SDL_StopTextInput();
    }
}

std::string Clipboard::Text() {
    if (!HasDesktop()) {
        return AppState<OwnClipboard>().text;
    }
    // SDL allocates this text, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(Sdl().SDL_GetClipboardText(),
                                                          Sdl().SDL_free);
    return text ? text.get() : "";
}

void Clipboard::SetText(std::string_view text) {
    AppState<OwnClipboard>().text = text;
    if (HasDesktop()) {
        Sdl().SDL_SetClipboardText(std::string(text).c_str());
    }
}

}  // namespace r47
