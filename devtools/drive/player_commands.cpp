// The journey commands that stand for a player's hands and eyes.
#include <cstdio>

#include "devtools/drive/journey.h"
#include "devtools/drive/pilot.h"
#include "engine/scene/application.h"

namespace r47 {

R47_JOURNEY_COMMAND(tap) { Pilot::Tap(line.Word(0)); }

R47_JOURNEY_COMMAND(hold) { Pilot::Hold(line.Word(0), line.Number(1, 1)); }

R47_JOURNEY_COMMAND(drag) { Pilot::Drag(line.Word(0), line.Word(1), line.Number(2, 0.3F)); }

R47_JOURNEY_COMMAND(wheel) { Pilot::Wheel(line.Word(0), line.Number(1, -1)); }

R47_JOURNEY_COMMAND(type) { Pilot::Type(line.Word(0), line.Text(1)); }

R47_JOURNEY_COMMAND(key) {
    const std::optional<Key> key = TryParseEnum<Key>(line.Word(0), true);
    if (!key) {
        throw Error("there is no such key");
    }
    Pilot::Press(*key);
}

R47_JOURNEY_COMMAND(back) { Pilot::Back(); }

R47_JOURNEY_COMMAND(wait) { Pilot::Wait(line.Number(0, 1)); }

R47_JOURNEY_COMMAND(expect) {
    if (line.Word(0) == "no") {
        Pilot::ExpectGone(line.Word(1));
    } else {
        Pilot::Expect(line.Word(0));
    }
}

R47_JOURNEY_COMMAND(resize) {
    Screen::SetSize(TextForm<Vector2Int>::Parse(Replace(line.Word(0), "x", " ")));
    Pilot::Step(2);
}

R47_JOURNEY_COMMAND(shot) { Pilot::Shot(line.options.pictures / (line.Text(0) + ".png")); }

R47_JOURNEY_COMMAND(dump) { std::fputs(DescribeScreen().c_str(), stdout); }

}  // namespace r47
