#include "game/debug/console/log_console.h"

#include "core/property_str.h"
#include "engine/canvas/label.h"
#include "engine/host/device.h"
#include "engine/scene/application.h"
#include "engine/widgets/input_field.h"
#include "game/debug/console/debug_console.h"

namespace r47 {
namespace {

constexpr std::size_t ShownCharacters = 150;
constexpr int ShownLines = 12;

// A line as the panel shows it: without its colours and bold, cut short, its other angle brackets
// no mark-up.
std::string Plain(std::string_view line) {
    std::string text;
    for (std::size_t at = 0; at < line.size();) {
        const std::string_view rest = line.substr(at);
        if (rest.starts_with("<color=") || rest.starts_with("</color>") ||
            rest.starts_with("<b>") || rest.starts_with("</b>")) {
            const std::size_t end = line.find('>', at);
            at = end == std::string_view::npos ? line.size() : end + 1;
            continue;
        }
        text += line[at++];
    }
    std::string shown = Length(text) > static_cast<int>(ShownCharacters)
                            ? Substring(text, 0, static_cast<int>(ShownCharacters)) + "…"
                            : text;
    return Replace(Replace(shown, "<", "‹"), ">", "›");
}

}  // namespace

LogConsole::LogConsole() {
    // The console's own command, beside those that the game registers.
    Register({.name = "sysinfo",
              .run = [](const List<std::string>&) { Log::Info(SystemInformation()); }});
}

void LogConsole::Register(ConsoleCommand command) {
    commands_.RemoveAll([&](const ConsoleCommand& other) { return other.name == command.name; });
    commands_.Add(std::move(command));
}

const ConsoleCommand* LogConsole::Find(std::string_view name) const {
    for (const ConsoleCommand& command : commands_) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

List<std::string> LogConsole::Words(std::string_view line) {
    List<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) {
                words.Add(std::exchange(word, {}));
            }
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) {
        words.Add(word);
    }
    return words;
}

void LogConsole::Run(std::string_view line) {
    List<std::string> words = Words(line);
    if (words.IsEmpty()) {
        return;
    }
    const std::string name = words[0];
    words.RemoveAt(0);
    Run(name, std::move(words));
}

void LogConsole::Run(std::string_view name, List<std::string> words) {
    const ConsoleCommand* command = Find(name);
    if (!command) {
        Log::Warning("Unknown command: {0}", name);
        return;
    }
    if (words.Count() < command->minArguments || words.Count() > command->maxArguments) {
        Log::Warning("{0} takes {1} argument(s), not {2}", command->name, command->maxArguments,
                     words.Count());
        return;
    }
    // Copied: a command may register others, or run the console's own lines.
    const auto run = command->run;
    const std::string commandName = command->name;
    Guard(commandName, [&] { run(words); });
}

void LogConsole::Add(LogLevel level, std::string_view text) {
    lines_.Add({level, std::string(text)});
    if (lines_.Count() > KeptLines) {
        lines_.RemoveRange(0, lines_.Count() - KeptLines);
    }
    OnLinesChanged.Invoke();
}

std::string LogConsole::SystemInformation() {
    const Vector2Int screen = Screen::Size();
    return PropertyStr("operatingSystem", Device::OperatingSystem())
        .And("processorType", Device::ProcessorType())
        .And("processorCount", Device::ProcessorCount())
        .And("systemMemorySize", Device::MemoryMegabytes())
        .And("screen", Format("{0}x{1}", screen.x, screen.y))
        .ToString();
}

void LogConsoleView::OnEnable() {
    if (DebugConsole::IsInitialised()) {
        DebugConsole::GetInstance().Log().OnLinesChanged.Add(this, &LogConsoleView::Show);
    }
    Show();
}

void LogConsoleView::OnToggle() {
    panel->SetActive(!panel->ActiveSelf());
    // Over the console's buttons while it is open.
    node()->SetAsLastSibling();
    Show();
}

void LogConsoleView::OnRun() {
    const std::string line = input->Text();
    input->SetText("");
    DebugConsole::ExecuteCommand(line);
}

void LogConsoleView::Show() {
    if (!panel->ActiveSelf() || !DebugConsole::IsInitialised()) {
        return;
    }
    // The last lines shown, an entry of several lines (a summary of name = value lines) taking
    // as many.
    const auto& all = DebugConsole::GetInstance().Log().Lines();
    List<std::string> shown;
    for (int i = all.Count() - 1; i >= 0 && shown.Count() < ShownLines; --i) {
        const auto& [level, entry] = all[i];
        const std::string_view colour = level == LogLevel::Error     ? "#FF7070"
                                        : level == LogLevel::Warning ? "#FFD060"
                                                                     : "#E8E8E8";
        const List<std::string> parts = Split(entry, "\n");
        for (int k = parts.Count() - 1; k >= 0 && shown.Count() < ShownLines; --k) {
            shown.Insert(0, Format("<color={0}>{1}</color>\n", colour, Plain(parts[k])));
        }
    }
    std::string text;
    for (const std::string& line : shown) {
        text += line;
    }
    lines->SetText(text);
}

R47_COMPONENT(LogConsoleView, Component, Fields(panel, lines, input), Methods(OnToggle, OnRun));

}  // namespace r47
