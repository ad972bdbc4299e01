// A journey is a script of what a player does and sees, a command a line; docs/testing.md lists
// them.
#pragma once

#include <filesystem>

#include "engine/math/math.h"

namespace r47 {

struct JourneyOptions {
    // Where pictures go.
    std::filesystem::path pictures;
    // HOST:PORT of a game server to list in place of the sandbox's own.
    std::string gameServer;
    // The client's data folder, empty at the start.
    std::filesystem::path data;
    Vector2Int size{1280, 720};
    // Whether it plays in a real window, which alone draws its frames as a player sees them.
    bool window = false;
};

// One line of a journey.
struct JourneyLine {
    // As written, which is how selectors are wanted. Both throw when it is missing.
    const std::string& Word(int index) const;
    // Without its quotes.
    std::string Text(int index) const;
    float Number(int index, float fallback) const;
    // The words from this one on.
    std::string Rest(int index) const;

    List<std::string> arguments;
    std::filesystem::path file;
    JourneyOptions options;
};

namespace Journey {

using Command = void (*)(const JourneyLine&);

bool AddCommand(std::string_view name, Command command);

// Throws an Error that begins with the file and line that failed. So does an error in the log that
// no `allow` line has announced.
void Play(const std::filesystem::path& file, const JourneyOptions& options);

}  // namespace Journey
}  // namespace r47

// `R47_JOURNEY_COMMAND(tap) { Pilot::Tap(line.Word(0)); }`
#define R47_JOURNEY_COMMAND(name)                              \
    static void name##Command(const ::r47::JourneyLine& line); \
    [[maybe_unused]] static const bool name##IsAdded =         \
        ::r47::Journey::AddCommand(#name, name##Command);      \
    static void name##Command([[maybe_unused]] const ::r47::JourneyLine& line)
