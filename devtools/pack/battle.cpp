/*
 * Turns the battle sources into plan entries: a configuration asset passed through as read, a
 * line-based action list rewritten as a JSON array, and layout lines turned into binary messages
 * encoded by hand. Each source is optional, and a missing one adds nothing. The text parsers count
 * lines from 1, blank lines and comments included, so that a ContentError points at the line as an
 * editor shows it. A layout goes through two steps: its shape and count become points, then the
 * points become bytes.
 */
#include "devtools/pack/battle.h"

#include <cmath>
#include <cstring>

#include "engine/host/files.h"

namespace r47::pack {
namespace {

// ActionEnum's names, by value.
const List<std::string> ActionNames = {
    "None",    "Idle",  "Run",  "Attack", "Death",  "Charging", "Controlled", "Win",   "Skill",
    "Attack2", "Idle2", "Run2", "Skill2", "Skill3", "Hit",      "Idle3",      "Idle4", "Idle5"};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// content/<feature>/actions.txt: a line `hero ID...` or `soldier ID...` opens a block of
// characters; each indented line of it is `ACTION SECONDS [loop] [effect NAME]
// [event TIME BULLET HIT]...`, where `-` stands for no name.
std::string ActionFile(const Path& file) {
    // The kind and ids of the latest header stay in force until the next header, so one block can
    // hold many action lines. For example, `hero 1 2` followed by `Idle 1.5 loop` gives two
    // objects, for ids 1 and 2, both with characterType 0, actionType 1 and duration 1.5.
    std::string json = "[";
    List<int> ids;
    int type = 0;
    int number = 0;
    // Spans all blocks, not one line: only the very first object of the array goes without a
    // leading comma.
    bool first = true;
    for (const std::string& raw : Split(Files::Read(file), '\n')) {
        ++number;
        const List<std::string> words = SplitNonEmpty(raw, ' ');
        if (words.IsEmpty() || words[0].starts_with("#")) {
            continue;
        }
        if (words[0] == "hero" || words[0] == "soldier") {
            type = words[0] == "hero" ? 0 : 1;
            ids.Clear();
            for (int i = 1; i < words.Count(); ++i) {
                ids.Add(ParseInt(words[i]));
            }
            continue;
        }
        const int action = ActionNames.IndexOf(words[0]);
        // IndexOf gives the enum's value because the list is in that order; a negative result
        // means an unknown name. An action before any header has no ids to belong to, so it is
        // refused too.
        if (action < 0 || words.Count() < 2 || ids.IsEmpty()) {
            throw ContentError({file, number},
                               "an action line is ACTION SECONDS [loop] [effect NAME] "
                               "[event TIME BULLET HIT]..., under hero or soldier");
        }
        bool loop = false;
        std::string effect;
        std::string events;
        // The options may come in any order. A later `effect` replaces an earlier one, while
        // events add up. An option short of its arguments matches no branch and ends as an unknown
        // word.
        for (int i = 2; i < words.Count(); ++i) {
            if (words[i] == "loop") {
                loop = true;
            } else if (words[i] == "effect" && i + 1 < words.Count()) {
                effect = words[++i];
            } else if (words[i] == "event" && i + 3 < words.Count()) {
                const auto name = [](const std::string& word) { return word == "-" ? "" : word; };
                events += Format(
                    R"({0}{{"type": 0, "time": {1}, "bulletEffect": {2}, "hitEffect": {3}}})",
                    events.empty() ? "" : ", ", words[i + 1], Quoted(name(words[i + 2])),
                    Quoted(name(words[i + 3])));
                // Steps over the time and the two names; the loop's own increment then passes to
                // the next option.
                i += 3;
            } else {
                throw ContentError({file, number}, "unknown word " + words[i]);
            }
        }
        // The options were parsed once, so each character of the block gets the same effect and
        // events.
        for (const int id : ids) {
            json += Format(R"({0}
  {{"id": {1}, "characterType": {2}, "actionType": {3}, "duration": {4}, "loop": {5}, "actionEffect": {6}, "actionEvents": [{7}]}})",
                           first ? "" : ",", id, type, action, words[1], loop ? "true" : "false",
                           Quoted(effect), events);
            first = false;
        }
    }
    return json + "\n]\n";
}

// Base 128, lowest seven bits first, with the high bit set on every byte but the last: 300 becomes
// 0xAC 0x02, and 10 is the single byte 0x0A.
void Varint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

void Float(std::string& out, int field, float value) {
    // The key is the field number shifted by three, with wire type 5 for four fixed bytes: field 1
    // gives 0x0D, field 2 gives 0x15. One byte holds it only for fields up to 15.
    out += static_cast<char>(field << 3 | 5);
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

// A BattleStandingMap: its field 3 lists the points, each with x (1) and y (2).
std::string LayoutBytes(const List<std::pair<float, float>>& points) {
    std::string out;
    for (const auto& [x, y] : points) {
        // Encoded on its own first, since its length must precede it. Two floats of five bytes
        // make 10, so with key 0x1A and the length each point takes 12 bytes.
        std::string point;
        Float(point, 1, x);
        Float(point, 2, y);
        out += static_cast<char>(3 << 3 | 2);
        Varint(out, point.size());
        out += point;
    }
    return out;
}

// Point 0 is the middle, where a formation's hero stands; the others lie around it in the shape.
List<std::pair<float, float>> LayoutPoints(const std::string& shape, int count,
                                           const Place& place) {
    List<std::pair<float, float>> points = {{0.5F, 0.5F}};
    const float pi = 3.14159265F;
    for (int i = 1; i < count; ++i) {
        // k counts the outer points from 0 to count - 2. The max(1, ...) divisors below keep a
        // single column, row or point from dividing by zero.
        const int k = i - 1;
        float x = 0.5F;
        float y = 0.5F;
        if (shape == "grid") {
            const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count - 1.0F))));
            x = 0.15F + 0.7F * static_cast<float>(k % columns) / std::max(1, columns - 1);
            y = 0.2F + 0.6F * static_cast<float>(k / columns) / std::max(1, (count - 2) / columns);
        } else if (shape == "circle") {
            const float angle = 2 * pi * static_cast<float>(k) / static_cast<float>(count - 1);
            // Neighbours alternate between two rings, so that they stand further apart than on
            // one.
            const float radius = k % 2 ? 0.3F : 0.42F;
            x = 0.5F + radius * std::sin(angle);
            y = 0.5F + radius * std::cos(angle);
        } else if (shape == "wedge") {
            // Points come in pairs, one on each side: for a count of 5, k = 3 is in row 2 of a
            // divisor of 3, at about (0.77, 0.4).
            const int row = k / 2 + 1;
            x = 0.5F + (k % 2 ? 1.0F : -1.0F) * 0.4F * static_cast<float>(row) / ((count + 1) / 2);
            y = 0.8F - 0.6F * static_cast<float>(row) / ((count + 1) / 2);
        } else if (shape == "line") {
            x = 0.1F + 0.8F * static_cast<float>(k) / std::max(1, count - 2);
            y = 0.5F;
        } else if (shape == "column") {
            x = 0.4F + 0.2F * static_cast<float>(k % 2);
            // Two files side by side: a count of 7 gives rows at 0.1, 0.5 and 0.9.
            y = 0.1F + 0.8F * static_cast<float>(k / 2) / std::max(1, (count - 2) / 2);
        } else {
            throw ContentError(place, "a layout's shape is grid, circle, wedge, line or column");
        }
        points.Add({x, y});
    }
    return points;
}

}  // namespace

void PlanBattle(Plan& plan, const Path& content) {
    if (const Path asset = content / "battle" / "Gameplay.asset"; Files::Exists(asset)) {
        plan.AddEntry(Bundles::GameplayConfig,
                      Entry::Of("Assets/Etc/Gameplay.asset", Files::Read(asset)));
    }
    if (const Path actions = content / "battle" / "actions.txt"; Files::Exists(actions)) {
        plan.AddEntry(Bundles::ActionInfos,
                      Entry::Of("Assets/Etc/ActionInfos.json", ActionFile(actions)));
    }
    // Handled last, because its absence ends the function.
    const Path layouts = content / "battle" / "layouts.txt";
    if (!Files::Exists(layouts)) {
        return;
    }
    int number = 0;
    for (const std::string& raw : Split(Files::Read(layouts), '\n')) {
        ++number;
        const List<std::string> words = SplitNonEmpty(raw, ' ');
        if (words.IsEmpty() || words[0].starts_with("#")) {
            continue;
        }
        const Place place{layouts, number};
        std::string bytes;
        if (words.Count() == 1) {
            bytes = "";  // The baked maps: none, which the battle never reads.
        } else if (words.Count() == 3) {
            bytes = LayoutBytes(LayoutPoints(words[1], ParseInt(words[2]), place));
        } else {
            throw ContentError(place, "a layout line is NAME SHAPE POINTS, or NAME alone");
        }
        const Item item = plan.ItemFor("BattleStandFiles", "battle", words[0], ".bytes", place);
        plan.Add(item, Entry::Of(item.path, bytes));
    }
}

}  // namespace r47::pack
