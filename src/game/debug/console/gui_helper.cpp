#include "game/debug/console/gui_helper.h"

#include "engine/canvas/canvas.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47::GUIHelper {
namespace {

struct Drawing {
    ImmediateGui* current = nullptr;
};

ImmediateGui*& Current() { return AppState<Drawing>().current; }

}  // namespace

void SetCurrent(ImmediateGui* gui) { Current() = gui; }

ImmediateGui& Gui() {
    if (!Current()) {
        throw Error("GUIHelper draws only within a pass of the console");
    }
    return *Current();
}

Vector2 ScreenSize() {
    const Vector2 size = Gui().ScreenSize();
    return {std::floor(size.x), std::floor(size.y)};
}

GuiRect RatioRect(float x, float y, float widget, float heiht) {
    const Vector2 screen = ScreenSize();
    return {screen.x * x, screen.y * y, screen.x * widget, screen.y * heiht};
}

GuiRect LayoutIndexRect(int index, int countPerRow, float itemRWidget, float itemRHeight,
                        float startRX, float startRY) {
    const Vector2 screen = ScreenSize();
    const float w = std::trunc(screen.x * itemRWidget);
    const float h = std::trunc(screen.y * itemRHeight);
    const int perRow = std::max(1, countPerRow);
    const auto column = static_cast<float>(index % perRow);
    const auto row = static_cast<float>(index / perRow);
    return {std::trunc(screen.x * startRX) + (w + 5) * column,
            std::trunc(screen.y * startRY) + (h + 5) * row, w, h};
}

void PrintShadowedText(std::string_view text, const GuiRect& rect, int fontSize) {
    ImmediateGui& gui = Gui();
    gui.color = {0, 0, 0, 1};
    gui.Label(rect.Moved(1.5F, 1.5F), text, fontSize);
    gui.color = {1, 1, 1, 1};
    gui.Label(rect, text, fontSize);
}

void PrintScrollText(std::string_view text, const GuiRect& rect, Vector2& scrollPosition) {
    ImmediateGui& gui = Gui();
    gui.Box(rect, {0, 0, 0, 1});
    gui.Label(rect, text, 23, TextAnchor::MiddleLeft);
    scrollPosition = {0, 0};
}

bool DrawButton(const GuiRect& rect, std::string_view label, int fontSize, Color color) {
    return Gui().Button(rect, label, fontSize, color);
}

bool PlaceOverTheWindows(Node& node, int sortingOrder) {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!root || !root->canvas) {
        return false;
    }
    node.SetParent(root->canvas->node());
    node.SetLayer(root->canvas->node()->Layer());
    node.SetAnchors({0, 0}, {1, 1});
    node.SetSizeDelta({0, 0});
    node.SetAnchoredPosition({0, 0});
    const Handle<Canvas> canvas = node.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    return true;
}

}  // namespace r47::GUIHelper
