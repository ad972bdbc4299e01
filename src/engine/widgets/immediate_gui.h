// Immediate-mode drawing over a canvas, for developers' overlays. Each pass its owner names what
// it shows, call by call, in screen pixels from the top left; the pass keeps a node for each call,
// by its place in the pass, and hides those that a pass no longer names. A button's click, or a
// slider's drag, is answered by the same call in the next pass.
//
//     void OnGui(ImmediateGui& gui) {
//         if (gui.Button({19, 194, 144, 75}, "Console", 30)) { showMenu = !showMenu; }
//         gui.Label({10, 1000, 960, 68}, fps, 16);
//     }
#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/text/text_style.h"

namespace r47 {

class Button;
class Image;
class Label;
class Slider;

// In screen pixels, from the top left of the canvas.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    GuiRect Moved(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
};

class ImmediateGui : public Component {
public:
    // Runs once a frame, after the frame's updates, while the node is active.
    Action<ImmediateGui&> onGui;

    // The colour by which labels and boxes are tinted, as a pass leaves it; white at every pass's
    // start.
    Color color{1, 1, 1, 1};

    // The canvas's size in screen pixels.
    Vector2 ScreenSize() const;

    void Box(const GuiRect& rect, Color fill);
    void Label(const GuiRect& rect, std::string_view text, int fontSize,
               TextAnchor anchor = TextAnchor::UpperLeft);
    // True in the pass after the button was clicked.
    bool Button(const GuiRect& rect, std::string_view text, int fontSize,
                Color fill = {0.12F, 0.12F, 0.14F, 0.85F});
    // The value as the player left it with the handle, or `value` as it stands.
    float HorizontalSlider(const GuiRect& rect, float value, float min, float max);

    // Runs a pass at once, as the frame would; for tests.
    void RunPass();

protected:
    void LateUpdate() override { RunPass(); }

private:
    enum class Kind { Box, Label, Button, Slider };
    struct Item {
        Kind kind;
        Handle<Node> node;
        Handle<r47::Image> image;
        Handle<r47::Label> label;
        Handle<r47::Slider> slider;
        bool clicked = false;
        std::optional<float> moved;
    };

    Item& Take(Kind kind, const GuiRect& rect);
    Item Make(Kind kind);

    float ScaleFactor() const;

    List<Ref<Item>> items_;
    int used_ = 0;
};

}  // namespace r47
