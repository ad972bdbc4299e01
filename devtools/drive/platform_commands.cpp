// The journey commands that watch and steer the sandbox's account platform.
#include "devtools/drive/journey.h"
#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"

namespace r47 {

// Takes the request's name, then the fault's. The fault is looked up first, so an unknown one
// leaves the platform as it was.
R47_JOURNEY_COMMAND(fault) {
    const auto fault = TryParseEnum<sandbox::PlatformFault>(line.Word(1));
    if (!fault) {
        throw Error("there is no fault " + line.Word(1));
    }
    LiveClient::Servers().platform->SetFault(line.Word(0), *fault);
}

// With "no" in front the words shift by one, and the check comes after two frames instead of
// waiting. A request found stays on record, so a later `posted` can match it again.
R47_JOURNEY_COMMAND(posted) {
    const bool wanted = line.Word(0) != "no";
    const int first = wanted ? 0 : 1;
    const auto wasPosted = [&] {
        const auto requests = LiveClient::Servers().platform->Received(line.Word(first));
        return requests.Exists([&](const sandbox::PlatformRequest& request) {
            return Contains(request.data.ToString(), line.Rest(first + 1));
        });
    };
    if (wanted) {
        Pilot::WaitUntil(wasPosted, "that request");
        return;
    }
    Pilot::Step(2);
    if (wasPosted()) {
        throw PilotError("the client has posted it");
    }
}

}  // namespace r47
