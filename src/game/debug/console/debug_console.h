// The developers' console over every screen: a host that updates and draws its components, a
// menu of command buttons behind a "Console" button, the log console with its command line, and
// the log switch. Nothing of it shows, and the debug logging of the network and the tutorial stays
// off, until the remote console has logged in (debug_console_remote.h).
#pragma once

#include "base/base.h"
#include "engine/widgets/immediate_gui.h"
#include "game/debug/console/log_console.h"

namespace r47 {

class ConsoleMainMenu;

// What the host updates each frame and draws in every pass, in the order in which it was added.
class ConsoleComponent : public Object {
public:
    // Its label in the main menu.
    virtual std::string ComponentName() const;
    virtual void OnGUIDrawing() = 0;
    virtual void OnUpdate() {}
};

class DebugConsole : public Component {
public:
    // The log console's window: a template of the interface's container, for it is made of the
    // theme.
    static constexpr std::string_view LogConsoleTemplate = "LogConsole";
    static constexpr float BtnRWidth = 0.15F;
    static constexpr float BtnRHeight = 0.07F;
    static constexpr float RSpacing = 0.01F;
    static constexpr float BtnRTopY = 0.18F;
    static constexpr int SortingOrder = 1500;

    using Hook = std::function<void(DebugConsole&)>;

    // Makes the inactive host and installs the log handler.
    static void Init(Hook onSetupSuccess, Hook onUninstall = nullptr);
    // Throws "Please call init before use" without a host.
    static DebugConsole& GetInstance();
    static bool IsInitialised();
    // Whether the console is set up: the log, and the debug logging of the other layers, run.
    static bool NeedToLog();
    // The font of the console's buttons: the screen's height over 36.
    static int FontSize();
    // Runs a command line, as typed or as a button holds it.
    static void ExecuteCommand(std::string_view command);

    void SetupConsole();
    void UninstallConsole();

    void AddConsoleComponent(Ref<ConsoleComponent> component);
    void AddComponentToMainMenu(Ref<ConsoleComponent> component);
    template <class T>
    Ref<T> GetConsoleComponent() const {
        for (const Ref<ConsoleComponent>& component : Components()) {
            if (const auto found = component.template As<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    void CloseMainMenu();

    // Every command, with its button when it is preset, in the order given.
    void RegisterCommands(const List<ConsoleCommand>& commands);
    // One button a platform, running "changep {index}".
    void RegisterServerCommands(const List<std::pair<std::string, int>>& servers);
    void AddPresetCommandStr(std::string commandStr, std::string displayStr = {});
    // A preset button labelled with a text id, read in the session's language as it is drawn.
    void AddPresetCommand(std::string commandStr, int text);
    void AddServerCommandStr(std::string commandStr, std::string displayStr = {});

    // The commands' runner, and what it has logged.
    LogConsole& Log() { return *logConsole_; }
    const List<Ref<ConsoleComponent>>& Components() const;
    Handle<ImmediateGui> Gui() const { return gui_; }

protected:
    void Update() override;

private:
    Ref<ConsoleMainMenu> GetMainMenu() const;
    void Place();
    void Draw(ImmediateGui& gui);

    std::optional<List<Ref<ConsoleComponent>>> componentsList_;
    Handle<Node> logConsoleWindow_;
    // Made with the host, which stays inactive until the console is shown, so that the lines
    // logged before that have a log to go to.
    Ref<LogConsole> logConsole_ = New<LogConsole>();
    List<std::string> listStrCmds_;
    Handle<ImmediateGui> gui_;
};

// The menu behind the "Console" button, and the panels that it shows one at a time.
class ConsoleMainMenu : public ConsoleComponent {
public:
    void AddConsoleComponent(Ref<ConsoleComponent> component) {
        componentsList_.Add(std::move(component));
    }
    void SetCurrentComponent(Ref<ConsoleComponent> component) {
        currentComponent_ = std::move(component);
    }
    template <class T>
    Ref<T> GetConsoleComponent() const {
        for (const Ref<ConsoleComponent>& component : componentsList_) {
            if (const auto found = component.template As<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void SetCurrentComponent() {
        currentComponent_ = GetConsoleComponent<T>();
    }
    const Ref<ConsoleComponent>& CurrentComponent() const { return currentComponent_; }
    const List<Ref<ConsoleComponent>>& Entries() const { return componentsList_; }

    void OnGUIDrawing() override;

private:
    List<Ref<ConsoleComponent>> componentsList_;
    Ref<ConsoleComponent> currentComponent_;
};

class MainMenuTrigger : public ConsoleComponent {
public:
    const Ref<ConsoleMainMenu> MainMenu = New<ConsoleMainMenu>();
    bool ShowMenu = false;

    void OnGUIDrawing() override;
};

// A button of a panel: the line that it runs, and its label, given as it stands or as a text id.
struct ConsoleButton {
    std::string command;
    std::string display;
    int text = 0;
};

// The preset commands' buttons, five a row.
class CommandButtonPanel : public ConsoleComponent {
public:
    std::string ComponentName() const override { return "Command"; }
    virtual void AddPresetCommandStr(std::string commandStr, std::string displayStr);
    void AddPresetCommand(std::string commandStr, int text);
    // Each button's line and its label in the session's language, in their order.
    List<std::pair<std::string, std::string>> Commands() const;
    void OnGUIDrawing() override;

protected:
    virtual List<ConsoleButton>& Buttons() { return buttons_; }
    virtual const List<ConsoleButton>& Buttons() const { return buttons_; }

private:
    List<ConsoleButton> buttons_;
};

// The platforms' buttons.
class ServerCommandButtonPanel : public CommandButtonPanel {
public:
    std::string ComponentName() const override;

protected:
    List<ConsoleButton>& Buttons() override { return buttons_; }
    const List<ConsoleButton>& Buttons() const override { return buttons_; }

private:
    List<ConsoleButton> buttons_;
};

// The log's handler while a host exists: it hands every line on to the handler before it while
// the console is set up, and before that only in a build that lets the log speak without it.
namespace CustomLogHandler {
void Init();
// False in a player's build: nothing is written until the console is set up.
bool& SpeaksBeforeSetup();
}  // namespace CustomLogHandler

}  // namespace r47
