// The journey commands that start and stop the real client.
#include "devtools/drive/damaged_content.h"
#include "devtools/drive/journey.h"
#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"
#include "engine/host/files.h"
#include "engine/scene/application.h"

namespace r47 {

// Like `restart` it does not wait, so that a journey can look at the loading screen too.
R47_JOURNEY_COMMAND(start) {
    LiveClient::Options options{.data = line.options.data, .gameServer = line.options.gameServer};
    for (int i = 0; i < line.arguments.Count(); ++i) {
        AddOverride(options.settings, line.Text(i));
    }
    Screen::SetSize(line.options.size);
    LiveClient::SetUp(options);
    LiveClient::Launch();
}

// `damage BUNDLE cut|folder|entry`, before `start`: the client reads a copy of the content in which
// that bundle is damaged so.
R47_JOURNEY_COMMAND(damage) {
    const std::string bundle = line.Word(0);
    const std::optional<BundleDamage> damage = ParseBundleDamage(line.Word(1));
    if (!damage) {
        throw Error("a bundle is damaged as cut, folder or entry");
    }
    const std::filesystem::path copy = line.options.data / "damaged-content";
    std::filesystem::remove_all(copy);
    CopyContentWithADamagedBundle(Folders::Content(), copy, bundle, *damage);
    Folders::SetContent(copy);
}

R47_JOURNEY_COMMAND(restart) {
    LiveClient::Stop();
    LiveClient::Launch();
}

// `pace real` or `pace fast`. Off screen no one sees the frames, which stay as fast as they are
// computed; the journey's clock is the same at either pace.
R47_JOURNEY_COMMAND(pace) {
    const std::string pace = line.Word(0);
    if (pace != "real" && pace != "fast") {
        throw Error("the pace is real or fast");
    }
    LiveClient::TakeRealTime(pace == "real" && line.options.window);
}

R47_JOURNEY_COMMAND(quits) { Pilot::WaitUntil(&Application::IsQuitting, "the client to quit"); }

}  // namespace r47
