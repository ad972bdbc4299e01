// The journey commands that watch and steer the sandbox's game server.
#include "devtools/drive/journey.h"
#include "devtools/drive/message_text.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"

namespace r47 {
namespace {

bool IsOn(const JourneyLine& line, int index) {
    const std::string word = line.arguments.GetOr(index, "on");
    if (word != "on" && word != "off") {
        throw Error("a switch is on or off");
    }
    return word == "on";
}

// Whether a request is the one named at `first`, with the rest of the line in its dump.
Callback<bool(const AnyMessage&)> Matcher(const JourneyLine& line, int first) {
    return Unowned([type = &MessageTypeNamed(line.Word(first)),
                    part = line.Rest(first + 1)](const AnyMessage& request) {
        return &request.Type() == type && Contains(Dump(request), part);
    });
}

}  // namespace

// A request that it has found is taken off the record, so that the next `sent` needs another.
R47_JOURNEY_COMMAND(sent) {
    List<AnyMessage>& received = Stage::Server().received;
    if (line.Word(0) == "no") {
        Pilot::Step(2);
        if (const AnyMessage found = received.Find(Matcher(line, 1))) {
            throw PilotError("the client has sent " + found.ToString());
        }
        return;
    }
    const auto matches = Matcher(line, 0);
    try {
        Pilot::WaitUntil([&] { return received.Exists(matches); }, "that request");
    } catch (const PilotError& error) {
        throw PilotError(Format("{0}; the server has\n{1}", error.what(), Join("\n", received)));
    }
    received.RemoveAt(received.FindIndex(matches));
}

// `push M {...} after SECONDS` has the server send it that much later, to whoever is connected
// then, as it would a march that arrives.
R47_JOURNEY_COMMAND(push) {
    const int count = line.arguments.Count();
    if (count >= 3 && line.Word(count - 2) == "after") {
        const AnyMessage message =
            ParseMessage(line.Word(0), Join(" ", line.arguments.GetRange(1, count - 3)));
        sandbox::GameServer& server = Stage::Server();
        server.clock.After(line.Number(count - 1, 0),
                           {&server, [&server, message] { server.Push(message); }});
        return;
    }
    const AnyMessage message = ParseMessage(line.Word(0), line.Rest(1));
    if (Stage::Server().Sessions().IsEmpty()) {
        throw PilotError("no client is connected");
    }
    Stage::Server().Push(message);
    Pilot::Step(2);
}

R47_JOURNEY_COMMAND(drop) {
    Stage::Server().Drop();
    Pilot::Step(2);
}

R47_JOURNEY_COMMAND(stall) { Stage::Server().stalls = IsOn(line, 0); }

R47_JOURNEY_COMMAND(refuse) { Stage::Server().SetRefusing(IsOn(line, 0)); }

R47_JOURNEY_COMMAND(split) { Stage::Server().splitSize = ParseInt(line.Word(0)); }

R47_JOURNEY_COMMAND(withhold) {
    const MsgId id = MessageTypeNamed(line.Word(0)).msgId;
    if (IsOn(line, 1)) {
        Stage::Server().withheld.Add(id);
    } else {
        Stage::Server().withheld.Remove(id);
    }
}

}  // namespace r47
