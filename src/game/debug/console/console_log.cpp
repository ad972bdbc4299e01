#include "game/debug/console/console_log.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "game/debug/console/gui_helper.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

struct Panel {
    Handle<ConsoleLog> ins;
};

// Over the windows, under the console's own controls.
constexpr int SortingOrder = 1400;

}  // namespace

ConsoleLog& ConsoleLog::Ins() {
    Panel& panel = AppState<Panel>();
    if (!panel.ins) {
        const Handle<Node> node = Node::Create("[ConsoleLog]");
        Scenes::KeepAcrossLoads(node);
        panel.ins = node->AddComponent<ConsoleLog>();
    }
    return *panel.ins;
}

void ConsoleLog::Show(std::string_view s, std::string_view tag) { Ins().Log(s, tag); }

void ConsoleLog::Log(std::string_view s, std::string_view tag) {
    for (auto& [key, text] : logDic_) {
        if (key == tag) {
            text = s;
            return;
        }
    }
    logDic_.Add({std::string(tag), std::string(s)});
}

std::string ConsoleLog::Text() const {
    std::string text = "log:\r\n";
    for (const auto& [tag, line] : logDic_) {
        text += tag + ":" + line + "\r\n";
    }
    return text;
}

// On the interface's canvas, once the window stack has made it.
void ConsoleLog::Update() {
    if (gui_) {
        return;
    }
    if (!GUIHelper::PlaceOverTheWindows(*node(), SortingOrder)) {
        return;
    }
    gui_ = node()->AddComponent<ImmediateGui>();
    gui_->onGui = Unowned([this](ImmediateGui& gui) { Draw(gui); });
}

void ConsoleLog::Draw(ImmediateGui& gui) {
    // The text's own characters are shown as they are, never as mark-up.
    const std::string text = Replace(Replace(Text(), "<", "‹"), ">", "›");
    gui.color = {0, 0, 0, 1};
    gui.Label(positionRect_, text, 16);
    gui.color = {0, 1, 0, 1};
    gui.Label(positionRect_, text, 16);
}

}  // namespace r47
