#include "devtools/gallery/gallery.h"
#include "game/debug/commands/debug_console_setup.h"
#include "game/debug/console/console_log.h"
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

}  // namespace r47
