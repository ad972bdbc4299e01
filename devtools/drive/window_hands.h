// Plays a journey in a real window on an X display, as a player would: the pointer and the keys
// are the display's own, moved and pressed through its test extension, and each reaches the client
// through the window's events. Pictures are read back from the window. The clock stays the pilot's,
// so that a busy machine slows the run down but never puts it out of step.
#pragma once

#include <memory>

#include "devtools/drive/pilot.h"

namespace r47 {

class WindowHands : public Hands {
public:
    // Opens the window; throws an Error where there is no X display or no test extension.
    explicit WindowHands(Vector2Int size);
    ~WindowHands() override;

    void BeforeFrame() override;
    void AfterFrame() override;
    void AfterReset() override;

    void MouseMove(Vector2 position) override;
    void MouseDown(Vector2 position) override;
    void MouseUp(Vector2 position) override;
    void Wheel(float notches) override;
    void KeyDown(Key key) override;
    void KeyUp(Key key) override;
    void Text(std::string_view text) override;

    void Resize(Vector2Int size) override;
    Bitmap Picture() override;

private:
    struct Desktop;
    struct Hold;

    void Open();
    // Throws a PilotError while the window is closed.
    Desktop& Own() const;

    Vector2Int size_;
    std::unique_ptr<Hold> hold_;
    std::unique_ptr<Desktop> desktop_;
};

}  // namespace r47
