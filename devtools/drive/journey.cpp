/*
 * Plays a script line by line, handing each line to the command registered under its first word.
 * While it plays, a log handler collects errors, and after each line those not allowed fail the
 * journey there. Included files run through the same player, so all files of a journey share the
 * allowed texts and the collected errors.
 */
#include "devtools/drive/journey.h"

#include <mutex>

#include "devtools/drive/selector.h"
#include "engine/host/files.h"

namespace r47 {
namespace {

constexpr int MaxIncludeDepth = 8;

// Commands are added by static initialisers in other source files, which may run before those of
// this one. A static inside the function is built at its first use, whichever file comes first.
Dict<std::string, Journey::Command>& Commands() {
    static Dict<std::string, Journey::Command> commands;
    return commands;
}

// Listens in on the log for as long as a journey runs.
class Playback {
public:
    explicit Playback(JourneyOptions options) : options_(std::move(options)) {
        outer_ = Log::SetHandler([this](LogLevel level, std::string_view text) {
            Log::WriteToConsole(level, text);
            if (level == LogLevel::Error) {
                const std::scoped_lock lock(mutex_);
                errors_.Add(std::string(text));
            }
        });
    }

    ~Playback() { Log::SetHandler(std::move(outer_)); }

    void PlayFile(const std::filesystem::path& file, int depth) {
        // The outermost file has depth 0, so eight includes may nest and the ninth is refused,
        // which stops a file that includes itself.
        if (depth > MaxIncludeDepth) {
            throw Error("journeys include each other");
        }
        int number = 0;
        for (const std::string& text : Split(Files::Read(file), '\n')) {
            ++number;
            try {
                PlayLine(Trim(text), file, depth);
                RefuseErrors();
            } catch (const std::exception& error) {
                // An error in an included file is wrapped once more for each file on the way out,
                // so the message leads from the outermost line to the innermost.
                throw Error(Format("{0}:{1}: {2}\n    {3}", file.string(), number, Trim(text),
                                   error.what()));
            }
        }
    }

private:
    void PlayLine(const std::string& text, const std::filesystem::path& file, int depth) {
        if (text.empty() || text.starts_with('#')) {
            return;
        }
        JourneyLine line{SplitOutsideQuotes(text, ' '), file, options_};
        const std::string name = line.arguments.RemoveFirst();
        if (name == "include") {
            PlayFile(file.parent_path() / line.Text(0), depth + 1);
        } else if (name == "allow") {
            // Holds from here to the end of the whole journey, so it must stand before the line
            // that logs the error.
            allowed_.Add(line.Text(0));
        } else if (const Journey::Command command = Commands().GetOr(name)) {
            command(line);
        } else {
            throw Error("there is no such command");
        }
    }

    void RefuseErrors() {
        const std::scoped_lock lock(mutex_);
        for (const std::string& error : std::exchange(errors_, {})) {
            if (!allowed_.Exists([&](const std::string& part) { return Contains(error, part); })) {
                throw Error("an error was logged: " + error);
            }
        }
    }

    JourneyOptions options_;
    Log::Handler outer_;
    std::mutex mutex_;
    List<std::string> errors_;
    List<std::string> allowed_;
};

}  // namespace

const std::string& JourneyLine::Word(int index) const {
    if (!arguments.HasIndex(index)) {
        throw Error(Format("the command needs {0} arguments", index + 1));
    }
    return arguments[index];
}

std::string JourneyLine::Text(int index) const { return Unquote(Word(index)); }

float JourneyLine::Number(int index, float fallback) const {
    return arguments.HasIndex(index) ? ParseFloat(arguments[index]) : fallback;
}

std::string JourneyLine::Rest(int index) const {
    return Join(" ", arguments.GetRange(index, arguments.Count() - index));
}

bool Journey::AddCommand(std::string_view name, Command command) {
    Commands().Add(name, command);
    return true;
}

void Journey::Play(const std::filesystem::path& file, const JourneyOptions& options) {
    // The temporary lives to the end of this statement, and when a line throws its destructor
    // still puts the earlier log handler back.
    Playback(options).PlayFile(file, 0);
}

}  // namespace r47
