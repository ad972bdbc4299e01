#include "devtools/gallery/gallery.h"
#include "engine/widgets/input_field.h"
#include "game/debug/commands/debug_console_setup.h"
#include "game/debug/console/console_log.h"
#include "game/debug/console/log_console.h"
#include "game/debug/windows/bloom_debug_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

// Over the field of a battle, whose camera's bloom it tunes.
R47_GALLERY_IN(Battle, BloomDebugWindow) {
    if (const Handle<BloomDebugWindow> window =
            UIManager::Instance().OpenWindow<BloomDebugWindow>()) {
        window->Show();
    }
}

// The scripts' window that the console's TestHotShowUI opens, with the texts that it hands it.
R47_GALLERY_IN(City, TestWindow) {
    if (const Handle<WindowBase> window = UIManager::Instance().OpenWindowReturnWin("TestWindow")) {
        window->DynamicCall({"234", "sad"});
    }
}

// The console set up over the city, its menu open on the preset commands, with the tags' panel.
R47_GALLERY_IN(City, DebugConsole) {
    DebugConsole& host = DebugConsole::GetInstance();
    host.SetupConsole();
    host.GetConsoleComponent<MainMenuTrigger>()->ShowMenu = true;
    ConsoleLog::Show(" === \n 枪兵:1200  idle:1000  dep:200 all:1200\n ", "_");
}

// The console's log open over the city, with what the console's own commands have written and a
// command typed on its line.
R47_GALLERY_IN(City, LogConsole) {
    DebugConsole& host = DebugConsole::GetInstance();
    host.SetupConsole();
    Log::Info(LogConsole::SystemInformation());
    DebugConsole::ExecuteCommand("nosuchcommand");
    if (const Handle<LogConsoleView> view =
            host.node()->GetComponentInChildren<LogConsoleView>(Search::All)) {
        view->OnToggle();
        view->input->SetText("gm addres 10 100");
    }
}

}  // namespace r47
