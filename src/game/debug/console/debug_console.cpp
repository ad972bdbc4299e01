/*
 * Runs an on-screen console: one node, made once and switched on and off, that draws buttons and
 * runs the commands behind them. Init comes first; SetupConsole then builds the components,
 * activates the node and calls the set-up hook, and UninstallConsole hides the node again. Draw
 * reaches the components, the trigger's button opens the main menu, and the menu's current panel
 * hands a clicked command to ExecuteCommand. The set-up flag also steers the log handler, which
 * posts lines from whatever thread logs them to the main thread.
 */
#include "game/debug/console/debug_console.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/scenes.h"
#include "game/debug/build_settings.h"
#include "game/debug/console/gui_helper.h"
#include "game/debug/console/log_console.h"
#include "game/debug/console/overlays.h"
#include "net/message_processor.h"
#include "texts/debug.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

// The hooks are kept apart from the instance, so a repeated Init can replace them while the same
// console lives on.
struct ConsoleState {
    Handle<DebugConsole> instance;
    DebugConsole::Hook onSetupSuccess;
    DebugConsole::Hook onUninstall;
};

ConsoleState& State() { return AppState<ConsoleState>(); }

// Read by the log's handler on any thread; written on the main thread.
std::atomic<bool>& HasSetup() {
    // Lasts as long as the process, so Init has to clear it for a client started again in the same
    // process.
    static std::atomic<bool> setUp = false;
    return setUp;
}

constexpr Color ButtonColour{0.1F, 0.1F, 0.12F, 0.8F};
constexpr Color CurrentColour{0.35F, 0.25F, 0.1F, 0.9F};

}  // namespace

std::string ConsoleComponent::ComponentName() const {
    int status = 0;
    // Given no buffer, the call allocates the result with malloc, hence the free below. On failure
    // it returns null: the raw type name is used instead, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    const std::string name = demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    // Keeps what follows the last colon: in "r47::FpsDetector" that colon is at index 4, so the
    // name starts at 5 and gives "FpsDetector".
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

bool& CustomLogHandler::SpeaksBeforeSetup() {
    // The build's setting is read only at the first call; after that the value changes only
    // through the returned reference.
    static bool speaks = DebugBuildSettings::LogSpeaksBeforeConsole;
    return speaks;
}

namespace {

// The console's handler, and the one that was in place before it.
struct ConsoleLogHandler {
    Log::Handler engine;

    void operator()(LogLevel level, std::string_view text) const {
        // Counted per thread: a line logged on this thread while another is being posted skips the
        // posting and goes only to the handler beneath, which stops an endless recursion.
        thread_local int depth = 0;
        // Read once, so that both tests below judge a line by the same state even if the main
        // thread changes the flag in between.
        const bool setUp = DebugConsole::NeedToLog();
        if (setUp && depth == 0) {
            ++depth;
            // The view need not outlive this call, and the posted function runs later, so it takes
            // a copy of the text.
            const std::string line(text);
            MainThread::Post(Unowned([level, line] {
                // Asked again when the posted function runs, because GetInstance throws without an
                // instance.
                if (DebugConsole::IsInitialised()) {
                    DebugConsole::GetInstance().Log().Add(level, line);
                }
            }));
            --depth;
        }
        if (!setUp && !CustomLogHandler::SpeaksBeforeSetup()) {
            return;
        }
        // A standard exception from the handler beneath becomes a warning here and does not reach
        // the code that logged the line.
        try {
            engine ? engine(level, text) : Log::WriteToConsole(level, text);
        } catch (const std::exception& error) {
            Log::WriteToConsole(LogLevel::Warning, error.what());
        }
    }
};

}  // namespace

void CustomLogHandler::Init() {
    Log::Handler engine = Log::SetHandler(nullptr);
    // A client started again in the same process finds its own handler in place: it keeps the
    // one beneath, or every line would pass through one more of its own at each start.
    if (const ConsoleLogHandler* own = engine.target<ConsoleLogHandler>()) {
        // own points into the object that engine holds, so the inner handler is copied to a
        // temporary before the assignment replaces its owner.
        engine = Log::Handler(own->engine);
    }
    Log::SetHandler(ConsoleLogHandler{std::move(engine)});
}

void DebugConsole::Init(Hook onSetupSuccess, Hook onUninstall) {
    HasSetup() = false;
    MessageProcessor::Hooks().NeedToLog = false;
    CustomLogHandler::Init();
    State().onSetupSuccess = std::move(onSetupSuccess);
    State().onUninstall = std::move(onUninstall);
    // A repeated Init has by now cleared the flag and replaced the hooks; it keeps the existing
    // node and adds no second console.
    if (State().instance) {
        return;
    }
    const Handle<Node> node = Node::Create("[DebugConsole]");
    node->SetActive(false);
    Scenes::KeepAcrossLoads(node);
    State().instance = node->AddComponent<DebugConsole>();
}

bool DebugConsole::IsInitialised() { return static_cast<bool>(State().instance); }

DebugConsole& DebugConsole::GetInstance() {
    if (!State().instance) {
        throw Error("Please call init before use");
    }
    return *State().instance;
}

bool DebugConsole::NeedToLog() { return HasSetup(); }

// A thirty-sixth of the height, rounded down: 1080 gives 30 and 1000 gives 27. Until gui_ exists
// the screen's own height is used in place of GUIHelper's.
int DebugConsole::FontSize() {
    if (!IsInitialised() || !GetInstance().gui_) {
        return Screen::Size().y / 36;
    }
    return static_cast<int>(GUIHelper::ScreenSize().y) / 36;
}

void DebugConsole::ExecuteCommand(std::string_view command) {
    DebugConsole& host = GetInstance();
    const std::size_t blank = command.find(' ');
    // If "gm" is in listStrCmds_, the line "gm add 5 10" has its blank at 2 and runs "gm" with the
    // single argument "add 5 10". A line without a blank, or with another first word, goes whole
    // to the log console.
    if (blank != std::string_view::npos &&
        host.listStrCmds_.Contains(std::string(command.substr(0, blank)))) {
        // The rest of the line is one word, as it stands, quotes and all.
        host.logConsole_->Run(command.substr(0, blank), {std::string(command.substr(blank + 1))});
        return;
    }
    host.logConsole_->Run(command);
}

const List<Ref<ConsoleComponent>>& DebugConsole::Components() const {
    if (!componentsList_) {
        throw Error("The console has no components before its first set-up");
    }
    return *componentsList_;
}

void DebugConsole::SetupConsole() {
    if (HasSetup()) {
        return;
    }
    // Replaces the list of an earlier set-up, so components added by the hook are gone and the
    // hook has to add them again.
    componentsList_.emplace();
    componentsList_->Add(New<FpsDetector>());
    const Ref<MainMenuTrigger> trigger = New<MainMenuTrigger>();
    componentsList_->Add(trigger);
    trigger->MainMenu->AddConsoleComponent(New<CommandButtonPanel>());
    trigger->MainMenu->AddConsoleComponent(New<ServerCommandButtonPanel>());
    trigger->MainMenu->AddConsoleComponent(New<TimerScaler>());
    trigger->MainMenu->SetCurrentComponent<CommandButtonPanel>();

    // The flag is still false here, so Place leaves out the log window and the step further down
    // makes it. If no canvas is ready yet, gui_ stays empty and a later Place from Update makes
    // both.
    Place();
    node()->SetActive(true);
    HasSetup() = true;
    if (gui_ && !logConsoleWindow_) {
        Guard("the log console's window",
              [&] { logConsoleWindow_ = AC_UI::GetAssetFromUI<Node>(LogConsoleTemplate, node()); });
    }
    MessageProcessor::Hooks().NeedToLog = true;
    Log::Info("DebugConsole <b>Setup</b>");
    // Comes last: the hook's commands need the menu's panels, and RegisterServerCommands refuses
    // to work until the flag is set.
    if (State().onSetupSuccess) {
        State().onSetupSuccess(*this);
    }
}

void DebugConsole::UninstallConsole() {
    if (!HasSetup()) {
        return;
    }
    if (logConsoleWindow_) {
        Destroy(logConsoleWindow_);
    }
    node()->SetActive(false);
    // Cleared before the line below is logged, so ConsoleLogHandler does not post that line to the
    // console and passes it on only if SpeaksBeforeSetup allows. The components stay in their list
    // until the next set-up.
    HasSetup() = false;
    MessageProcessor::Hooks().NeedToLog = false;
    Log::Info("DebugConsole <b>Uninstall</b>");
    if (State().onUninstall) {
        State().onUninstall(*this);
    }
}

// Over the windows, on the interface's canvas, once the window stack has made it.
void DebugConsole::Place() {
    // Update calls this each time; once the node has a parent there is nothing left to place.
    if (node()->Parent()) {
        return;
    }
    if (!GUIHelper::PlaceOverTheWindows(*node(), SortingOrder)) {
        return;
    }
    if (!gui_) {
        gui_ = node()->AddComponent<ImmediateGui>();
        gui_->onGui = Unowned([this](ImmediateGui& gui) { Draw(gui); });
    }
    if (HasSetup() && !logConsoleWindow_) {
        Guard("the log console's window",
              [&] { logConsoleWindow_ = AC_UI::GetAssetFromUI<Node>(LogConsoleTemplate, node()); });
    }
}

void DebugConsole::Update() {
    Place();
    if (!componentsList_) {
        return;
    }
    // Walks a copy, so a component that adds another one, or causes a new set-up, does not change
    // the list under the loop.
    for (const Ref<ConsoleComponent>& component : List(*componentsList_)) {
        Guard(component->ComponentName(), [&] { component->OnUpdate(); });
    }
}

void DebugConsole::Draw(ImmediateGui& gui) {
    if (!componentsList_) {
        return;
    }
    // DrawButton takes no gui argument, so the current one is set for the length of the loop and
    // cleared after it.
    GUIHelper::SetCurrent(&gui);
    for (const Ref<ConsoleComponent>& component : List(*componentsList_)) {
        Guard(component->ComponentName(), [&] { component->OnGUIDrawing(); });
    }
    GUIHelper::SetCurrent(nullptr);
}

void DebugConsole::AddConsoleComponent(Ref<ConsoleComponent> component) {
    if (!componentsList_) {
        throw Error("The console has no components before its first set-up");
    }
    componentsList_->Add(std::move(component));
}

// Null when the components hold no trigger. AddComponentToMainMenu then drops its component, while
// the methods that add command buttons throw.
Ref<ConsoleMainMenu> DebugConsole::GetMainMenu() const {
    const Ref<MainMenuTrigger> trigger = GetConsoleComponent<MainMenuTrigger>();
    return trigger ? trigger->MainMenu : nullptr;
}

void DebugConsole::AddComponentToMainMenu(Ref<ConsoleComponent> component) {
    if (const Ref<ConsoleMainMenu> menu = GetMainMenu()) {
        menu->AddConsoleComponent(std::move(component));
    }
}

void DebugConsole::CloseMainMenu() {
    if (const Ref<MainMenuTrigger> trigger = GetConsoleComponent<MainMenuTrigger>()) {
        trigger->ShowMenu = false;
    }
}

void DebugConsole::RegisterCommands(const List<ConsoleCommand>& commands) {
    for (const ConsoleCommand& command : commands) {
        logConsole_->Register(command);
        if (command.item.IsPreset) {
            AddPresetCommand(command.name, command.item.Info);
        }
        // The names outlast an uninstall, and the next set-up registers the commands again, so a
        // name already present is not added twice.
        if (command.item.IsListString && !listStrCmds_.Contains(command.name)) {
            listStrCmds_.Add(command.name);
        }
    }
}

void DebugConsole::RegisterServerCommands(const List<std::pair<std::string, int>>& servers) {
    if (!HasSetup()) {
        Log::Info("RegisterServerCommands can't register!");
        return;
    }
    for (const auto& [display, index] : servers) {
        // Index 3 becomes the command "changep 3", shown under the platform's display name.
        AddServerCommandStr(Format("changep {0}", index), display);
    }
}

void DebugConsole::AddPresetCommandStr(std::string commandStr, std::string displayStr) {
    const Ref<ConsoleMainMenu> menu = GetMainMenu();
    const Ref<CommandButtonPanel> panel =
        menu ? menu->GetConsoleComponent<CommandButtonPanel>() : nullptr;
    if (!panel) {
        throw Error("The console has no command panel");
    }
    // Settled before commandStr is moved away on the next line, since an empty display name falls
    // back to the command's own text.
    std::string label = displayStr.empty() ? commandStr : std::move(displayStr);
    panel->AddPresetCommandStr(std::move(commandStr), std::move(label));
}

void DebugConsole::AddPresetCommand(std::string commandStr, int text) {
    const Ref<ConsoleMainMenu> menu = GetMainMenu();
    const Ref<CommandButtonPanel> panel =
        menu ? menu->GetConsoleComponent<CommandButtonPanel>() : nullptr;
    if (!panel) {
        throw Error("The console has no command panel");
    }
    panel->AddPresetCommand(std::move(commandStr), text);
}

void DebugConsole::AddServerCommandStr(std::string commandStr, std::string displayStr) {
    const Ref<ConsoleMainMenu> menu = GetMainMenu();
    const Ref<ServerCommandButtonPanel> panel =
        menu ? menu->GetConsoleComponent<ServerCommandButtonPanel>() : nullptr;
    if (!panel) {
        throw Error("The console has no platforms' panel");
    }
    std::string label = displayStr.empty() ? commandStr : std::move(displayStr);
    panel->AddPresetCommandStr(std::move(commandStr), std::move(label));
}

void MainMenuTrigger::OnGUIDrawing() {
    using namespace GUIHelper;
    const float width = DebugConsole::BtnRWidth * 0.5F;
    if (DrawButton(RatioRect(DebugConsole::RSpacing, DebugConsole::BtnRTopY, width,
                             DebugConsole::BtnRHeight),
                   "Console", DebugConsole::FontSize(), ButtonColour)) {
        // Changed before the test below, so a click shows or hides the menu within the same draw.
        ShowMenu = !ShowMenu;
    }
    if (ShowMenu) {
        MainMenu->OnGUIDrawing();
    }
}

void ConsoleMainMenu::OnGUIDrawing() {
    using namespace GUIHelper;
    constexpr float S = DebugConsole::RSpacing;
    constexpr float H = DebugConsole::BtnRHeight;
    for (int i = 0; i < componentsList_.Count(); ++i) {
        const Ref<ConsoleComponent> entry = componentsList_[i];
        // Row i lies under the trigger's button, one spacing apart. With a spacing of 0.01, a
        // height of 0.05 and a top of 0.1, row 0 starts at 0.16 and row 2 at 0.28.
        const float y = S + DebugConsole::BtnRTopY + H + (S + H) * static_cast<float>(i);
        if (DrawButton(RatioRect(S, y, DebugConsole::BtnRWidth, H), entry->ComponentName(),
                       DebugConsole::FontSize(),
                       entry == currentComponent_ ? CurrentColour : ButtonColour)) {
            // A click on the current entry closes its panel and a click on another switches to it,
            // so at most one panel is open. The button's colour was chosen before the click and
            // follows at the next draw.
            currentComponent_ = entry == currentComponent_ ? nullptr : entry;
        }
    }
    if (currentComponent_) {
        currentComponent_->OnGUIDrawing();
    }
}

void CommandButtonPanel::AddPresetCommandStr(std::string commandStr, std::string displayStr) {
    Buttons().Add({.command = std::move(commandStr), .display = std::move(displayStr)});
}

void CommandButtonPanel::AddPresetCommand(std::string commandStr, int text) {
    Buttons().Add({.command = std::move(commandStr), .text = text});
}

List<std::pair<std::string, std::string>> CommandButtonPanel::Commands() const {
    return Buttons().Select([](const ConsoleButton& button) {
        // A non-zero text is looked up at each call, so the label follows the language in use at
        // that moment; if the label comes out empty, the command itself is shown.
        std::string label = button.text ? Localized(button.text) : button.display;
        return std::pair(button.command, label.empty() ? button.command : std::move(label));
    });
}

// Replaces the type's name as the label of this panel's button in the main menu.
std::string ServerCommandButtonPanel::ComponentName() const {
    return Localized(Texts::ConsolePlatforms);
}

void CommandButtonPanel::OnGUIDrawing() {
    using namespace GUIHelper;
    // A list of its own, so a clicked command that registers further buttons does not disturb the
    // loop that is running it.
    const List<std::pair<std::string, std::string>> commands = Commands();
    for (int i = 0; i < commands.Count(); ++i) {
        if (DrawButton(LayoutIndexRect(i, 5, DebugConsole::BtnRWidth, DebugConsole::BtnRHeight,
                                       0.1837112F, 0.06644553F),
                       commands[i].second, DebugConsole::FontSize(), ButtonColour)) {
            DebugConsole::ExecuteCommand(commands[i].first);
        }
    }
}

}  // namespace r47
