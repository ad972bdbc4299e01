// The journey commands that stand for a player's hands and eyes.
#include <cstdio>

#include "devtools/drive/journey.h"
#include "devtools/drive/pilot.h"
#include "engine/scene/application.h"

namespace r47 {

// The names that `key` takes.
R47_ENUM(Key, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0,
         Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, F1, F2, F3, F4, F5,
         F6, F7, F8, F9, F10, F11, F12, Escape, Enter, Tab, Space, Backspace, Delete, Backquote,
         Minus, Equals, Left, Right, Up, Down, Home, End, PageUp, PageDown, Shift, Control, Alt);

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
    Pilot::Resize(TextForm<Vector2Int>::Parse(Replace(line.Word(0), "x", " ")));
}

// Without a folder for the pictures, a run takes none: it is played for what it does, or measured.
R47_JOURNEY_COMMAND(shot) {
    const std::string name = line.Text(0);
    if (!line.options.pictures.empty()) {
        Pilot::Shot(line.options.pictures / (name + ".png"));
    }
}

R47_JOURNEY_COMMAND(dump) { std::fputs(DescribeScreen().c_str(), stdout); }

}  // namespace r47
