// The log console: the lines that the log has written while the console was set up, and the
// command line that runs what is typed. Its window is a template of the built-in resources, made
// under the console's host.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class InputField;
class Label;

// What makes a function of the command set a console command.
struct DebugConsoleItemAttribute {
    // The text id of its description, which labels its button; 0 for none, and the button then
    // shows the command's name.
    int Info = 0;
    bool IsPreset = false;
    bool IsListString = false;
};

// A command: its words after the name are its arguments, `minArguments` to `maxArguments` of them.
struct ConsoleCommand {
    std::string name;
    DebugConsoleItemAttribute item;
    int minArguments = 0;
    int maxArguments = 0;
    std::function<void(const List<std::string>&)> run;
};

// The commands and the lines, without the window.
class LogConsole : public Object {
public:
    static constexpr int KeptLines = 200;

    // Knows its own "sysinfo" from the start.
    LogConsole();

    void Register(ConsoleCommand command);
    const ConsoleCommand* Find(std::string_view name) const;
    const List<ConsoleCommand>& Commands() const { return commands_; }

    // Splits the line into words, a stretch in double quotes being one, and runs its command;
    // refuses an unknown name or a wrong number of words with a warning of its own.
    void Run(std::string_view line);
    // Runs the command of that name with these words.
    void Run(std::string_view name, List<std::string> words);
    static List<std::string> Words(std::string_view line);

    void Add(LogLevel level, std::string_view text);
    const List<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }
    Event<> OnLinesChanged;

    // What "sysinfo" writes.
    static std::string SystemInformation();

private:
    List<ConsoleCommand> commands_;
    List<std::pair<LogLevel, std::string>> lines_;
};

// The window: a button that opens and closes the panel, the last lines, and the command line.
class LogConsoleView : public Component {
public:
    Handle<Node> panel;
    Handle<Label> lines;
    Handle<InputField> input;

    void OnToggle();
    void OnRun();

protected:
    void OnEnable() override;

private:
    void Show();
};

}  // namespace r47
