// r47-drive: plays a journey, or takes the gallery's pictures, off screen; or shows an entry in a
// window.
#include <cstdio>
#include <cstdlib>

#include "devtools/drive/journey.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/window_hands.h"
#include "devtools/gallery/gallery.h"
#include "engine/host/host_window.h"
#include "engine/host/main_loop.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"

namespace r47 {
namespace {

constexpr const char* Usage =
    R"(Usage: r47-drive FILE.journey [--window] [--pictures DIR] [--game-server HOST:PORT] [--size WxH]
       r47-drive --gallery DIR [NAME...] [--size WxH]
       r47-drive --window NAME [--size WxH]

A journey plays off screen, or with --window in a window of the X display, through its pointer
and keys.
)";

struct Arguments {
    JourneyOptions options;
    bool gallery = false;
    List<std::string> names;
};

Arguments Parse(List<std::string> words) {
    Arguments arguments;
    while (!words.IsEmpty()) {
        const std::string word = words.RemoveFirst();
        if (word == "--pictures" || word == "--gallery") {
            arguments.options.pictures = words.RemoveFirst();
            // The flag is only ever raised, so a later `--pictures` moves the folder but does not
            // leave the gallery.
            arguments.gallery |= word == "--gallery";
        } else if (word == "--window") {
            arguments.options.window = true;
        } else if (word == "--game-server") {
            arguments.options.gameServer = words.RemoveFirst();
        } else if (word == "--size") {
            arguments.options.size =
                TextForm<Vector2Int>::Parse(Replace(words.RemoveFirst(), "x", " "));
        } else {
            arguments.names.Add(word);
        }
    }
    // A mistyped option falls through to the names, where its dash gives it away. A gallery may
    // come without names, which means all its entries; otherwise exactly one name is needed.
    const bool unknown =
        arguments.names.Exists([](const auto& name) { return name.starts_with('-'); });
    if (unknown || (!arguments.gallery && arguments.names.Count() != 1)) {
        throw FormatError("bad arguments");
    }
    return arguments;
}

std::filesystem::path MakeDataFolder() {
    // mkdtemp writes the real name over the six X's, so it needs a string it can change, and
    // `pattern` is the folder's path once it succeeds.
    std::string pattern = std::filesystem::temp_directory_path() / "r47-drive-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw Error("cannot make the folder " + pattern);
    }
    return pattern;
}

bool PlayJourney(const std::string& file, const JourneyOptions& options) {
    try {
        Journey::Play(file, options);
        return true;
    } catch (const std::exception& error) {
        const std::filesystem::path picture = options.pictures / "failure.png";
        // Guarded, so that a picture that fails does not keep the journey's own error from being
        // printed. Without `--pictures` the path is relative, and the picture lands in the working
        // directory.
        Guard("picture of the failure", [&] { Pilot::Shot(picture); });
        std::fprintf(stderr, "%s\n%s\nThe screen is in %s.\n", DescribeScreen().c_str(),
                     error.what(), picture.c_str());
        return false;
    }
}

bool PlayJourneyInWindow(const std::string& file, const JourneyOptions& options) {
    std::unique_ptr<WindowHands> hands;
    if (!Guard("the window", [&] { hands = std::make_unique<WindowHands>(options.size); })) {
        return false;
    }
    Pilot::SetHands(hands.get());
    // Declared after `hands`, so it runs first on the way out: the pilot lets go of the pointer
    // before the window hands are destroyed. PlayJourney catches a journey's error itself, so the
    // picture of a failure is still taken with these hands in place.
    const ScopeExit giveBack([] { Pilot::SetHands(nullptr); });
    return PlayJourney(file, options);
}

bool TakePictures(const List<std::string>& names, const JourneyOptions& options) {
    bool flawless = true;
    for (const std::string& name : names.IsEmpty() ? Gallery::Names() : names) {
        // `&=` evaluates its right side whatever `flawless` already is, so one bad entry does not
        // keep the others from being taken.
        flawless &= Guard(name, [&] {
            Screen::SetSize(options.size);
            Gallery::Prepare(name, options.data / name);
            Gallery::Show(name);
            // Taken before the flaws are looked for, so that a flawed entry has its picture too.
            Pilot::Shot(options.pictures / (name + ".png"));
            if (const List<std::string> flaws = Gallery::Flaws(); !flaws.IsEmpty()) {
                throw Error(Join("\n", flaws));
            }
        });
        // Done after a failed entry as well, so that nothing of it reaches the next; the screen
        // size is therefore set anew for each.
        ResetAppState();
    }
    return flawless;
}

// Hands one entry of the gallery over to a real mouse and keyboard.
bool ShowInWindow(const std::string& name, const JourneyOptions& options) {
    return Guard(name, [&] {
        HostWindow::Open({.title = name, .size = options.size});
        Gallery::Prepare(name, options.data);
        Gallery::Show(name);
        // MainLoop::Run steps the frames here, so the BeforeFrame hooks are invoked at the end of
        // each frame, ahead of the next.
        FrameLoop::Add(FramePhase::EndOfFrame, [] { Pilot::BeforeFrame().Invoke(); });
        MainLoop::Run();
    });
}

bool Run(const Arguments& arguments) {
    if (arguments.gallery) {
        return TakePictures(arguments.names, arguments.options);
    }
    const std::string& name = arguments.names[0];
    if (name.ends_with(".journey")) {
        return (arguments.options.window ? PlayJourneyInWindow : PlayJourney)(name,
                                                                              arguments.options);
    }
    // Off screen, a name without the ending `.journey` is still played as a journey file; only
    // with `--window` is it an entry of the gallery.
    return (arguments.options.window ? ShowInWindow : PlayJourney)(name, arguments.options);
}

}  // namespace
}  // namespace r47

int main(int argc, char** argv) {
    using namespace r47;
    Arguments arguments;
    try {
        arguments = Parse(List<std::string>(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const Error&) {
        std::fputs(Usage, stderr);
        return 2;
    }
    JourneyOptions& options = arguments.options;
    // Made only once the arguments have parsed, so that a bad call leaves no folder behind.
    options.data = MakeDataFolder();
    const bool passed = Run(arguments);
    // The state is dropped before the data folder it worked in is removed.
    ResetAppState();
    std::filesystem::remove_all(options.data);
    return passed ? 0 : 1;
}
