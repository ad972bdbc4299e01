/*
 * Turns stand layouts into bytes and text and back, and works out for two layouts which slot of
 * the new one a member of the old one moves to. A bake runs from GatherLayouts through Start,
 * whose thread fills the maps with MapAll, to Finish, which turns them into a file with ToFile and
 * writes it. Between Start and Finish the layouts, the maps and the error text belong to the
 * thread; the caller may follow only the atomic counters until the done flag is set.
 */
#include "game/tools/standpos/stand_position_files.h"

#include <cmath>
#include <limits>

#include "engine/host/files.h"
#include "game/tools/editor_output.h"
#include "net/codec.h"
#include "net/wire/battle.h"

namespace r47 {
namespace {

Ref<wire::BattleStandingPosition> Position(const battle::UnitEntity& unit) {
    return Share(wire::BattleStandingPosition{
        .x = unit.position.x, .y = unit.position.y, .unitType = unit.unitType});
}

bool IsFinite(Vector2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The least-cost assignment of every row to a distinct column, rows no more than columns: the
// Hungarian method, with costs a row at a time.
std::vector<int> Assign(const std::vector<std::vector<double>>& cost, int columns) {
    // Rows and columns count from 1 here, so that 0 can mean "none": owner[j] is the row that
    // holds column j, and way[j] the column from which the search reached j. The potentials u and
    // v keep the reduced costs from falling below zero. With more rows than columns the search
    // would find no free column and never end.
    const int rows = static_cast<int>(cost.size());
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> u(rows + 1, 0);
    std::vector<double> v(columns + 1, 0);
    std::vector<int> owner(columns + 1, 0);
    std::vector<int> way(columns + 1, 0);
    for (int row = 1; row <= rows; ++row) {
        // Column 0 is no real column; it holds the row being placed, so that the search and the
        // walk back both have a fixed end.
        owner[0] = row;
        int column = 0;
        std::vector<double> least(columns + 1, infinity);
        std::vector<bool> used(columns + 1, false);
        do {
            used[column] = true;
            const int at = owner[column];
            double delta = infinity;
            int next = 0;
            for (int j = 1; j <= columns; ++j) {
                if (used[j]) {
                    continue;
                }
                const double reduced = cost[at - 1][j - 1] - u[at] - v[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = column;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    next = j;
                }
            }
            // Shifting by delta brings the reduced cost of the next column to zero while the pairs
            // already made stay at zero, so the matching so far remains the cheapest.
            for (int j = 0; j <= columns; ++j) {
                if (used[j]) {
                    u[owner[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            column = next;
        } while (owner[column] != 0);
        // Walks back from the free column found, handing each column the row of the one before it.
        // Rows placed earlier may change columns, but none loses its place, and the new row moves
        // out of column 0.
        do {
            const int previous = way[column];
            owner[column] = owner[previous];
            column = previous;
        } while (column != 0);
    }
    std::vector<int> choice(rows, 0);
    for (int j = 1; j <= columns; ++j) {
        if (owner[j] != 0) {
            choice[owner[j] - 1] = j - 1;
        }
    }
    return choice;
}

}  // namespace

namespace StandPositionFiles {

std::filesystem::path Directory() { return EditorOutput::Under("StaticAssets/BattleStandFiles"); }

std::filesystem::path BakedMapsPath() { return Directory() / "BakedMaps" / "BakedMaps.bytes"; }

float getDistence(Vector2 a, Vector2 b) { return glm::distance(a, b); }

// The list is taken by value, so the caller's own order stays as it was.
List<Vector2> sortByDistence(List<Vector2> positions, Vector2 aimPoint) {
    positions.SortBy([&](Vector2 point) { return getDistence(point, aimPoint); });
    return positions;
}

// Writes the units in the order given, without sorting them; their place in the list is their
// slot.
std::string ToBytes(const StandLayoutModel& model) {
    wire::BattleStandingMap file;
    file.aimPointPosition = Position(model.aim);
    for (const battle::UnitEntity& unit : model.units) {
        file.battleStandingPositionList.Add(Position(unit));
    }
    return Encode(file);
}

StandLayoutModel FromBytes(std::string_view bytes) {
    const Ref<wire::BattleStandingMap> file = Decode<wire::BattleStandingMap>(bytes);
    if (!file->aimPointPosition) {
        throw FormatError("The layout has no aim point");
    }
    StandLayoutModel model;
    model.aim.position = {file->aimPointPosition->x, file->aimPointPosition->y};
    for (const Ref<wire::BattleStandingPosition>& point : file->battleStandingPositionList) {
        // An empty entry still becomes a unit, of type 0 at the origin, so that the entries after
        // it keep their slots.
        model.units.Add({.unitType = point ? point->unitType : 0,
                         .position = point ? Vector2(point->x, point->y) : Vector2(0)});
    }
    return model;
}

std::string ToCsv(const StandLayoutModel& model) {
    std::string text =
        "\xEF\xBB\xBF type,x,y, 0:the aim position . 1:normal unit  2: hero unit\r\n";
    for (const battle::UnitEntity& unit : model.units) {
        text += Format("{0},{1},{2}\r\n", unit.unitType, unit.position.x, unit.position.y);
    }
    text += Format("0,{0},{1}", model.aim.position.x, model.aim.position.y);
    return text;
}

StandLayoutModel FromCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    StandLayoutModel model;
    const List<std::string> lines = Split(std::string(text), '\n');
    // Starts at 1 to pass over the header line, whatever it says.
    for (int i = 1; i < lines.Count(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const List<std::string> columns = Split(line, ',');
        if (columns.Count() < 3) {
            throw FormatError(Format("Line {0} of the layout has fewer than three columns", i + 1));
        }
        const battle::UnitEntity unit{.unitType = ParseInt(columns[0]),
                                      .position = {ParseFloat(columns[1]), ParseFloat(columns[2])}};
        // The type alone tells the aim point from a unit, so its line may stand anywhere; of
        // several such lines the last one counts. Without one the aim keeps its default.
        if (unit.unitType == 0) {
            model.aim = unit;
        } else {
            model.units.Add(unit);
        }
    }
    return model;
}

std::vector<int> MapSlots(const std::vector<Vector2>& oldPoints,
                          const std::vector<Vector2>& newPoints) {
    const int oldCount = static_cast<int>(oldPoints.size());
    const int newCount = static_cast<int>(newPoints.size());
    std::vector<int> map(oldCount, 0);
    // Slot 0 takes no part, hence the 1 taken off; the outer max covers an empty layout. With 5
    // old and 3 new points, min(5, 3) - 1 = 2, so old slots 1 and 2 are matched and 3 and 4 keep
    // the 0 they were filled with. It also keeps the rows within the newCount - 1 columns, as
    // Assign needs.
    const int matched = std::max(0, std::min(oldCount, newCount) - 1);
    if (matched == 0) {
        return map;
    }
    std::vector<std::vector<double>> cost(matched, std::vector<double>(newCount - 1));
    for (int i = 0; i < matched; ++i) {
        for (int j = 0; j < newCount - 1; ++j) {
            cost[i][j] = glm::distance(oldPoints[i + 1], newPoints[j + 1]);
        }
    }
    const std::vector<int> choice = Assign(cost, newCount - 1);
    for (int i = 0; i < matched; ++i) {
        map[i + 1] = choice[i] + 1;
    }
    return map;
}

}  // namespace StandPositionFiles

std::vector<StandPositionBake::Layout> StandPositionBake::GatherLayouts(
    const std::function<void(int, int)>& onFile) {
    const std::filesystem::path directory = StandPositionFiles::Directory();
    std::vector<Layout> layouts;
    List<std::filesystem::path> files;
    std::error_code error;
    // With the error code passed, a directory that cannot be opened gives an empty list instead of
    // an exception. The walk does not enter subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file()) {
            files.Add(entry.path());
        }
    }
    // The file system promises no order, and the order here decides that of the baked pairs.
    files.Sort();
    for (int i = 0; i < files.Count(); ++i) {
        if (onFile) {
            onFile(i, files.Count());
        }
        if (files[i].extension() != ".bytes") {
            continue;
        }
        const std::string name = files[i].stem().string();
        Log::Info(Format("fileName:{0}", name));
        Layout layout{.name = name};
        for (const battle::UnitEntity& unit :
             StandPositionFiles::FromBytes(Files::Read(files[i])).units) {
            // A NaN cost loses every comparison in Assign, which could then find no next column
            // and loop forever.
            if (!IsFinite(unit.position)) {
                throw FormatError(Format("Layout {0} has a point that is no number", name));
            }
            // Moves the unit square onto -1 to 1 on both axes, so (0.25, 1) becomes (-0.5, 1).
            // Every layout is scaled alike.
            layout.points.push_back(2.0F * unit.position - 1.0F);
        }
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

std::vector<std::vector<int>> StandPositionBake::MapAll(const std::vector<Layout>& layouts,
                                                        std::atomic<int>* pairsDone) {
    std::vector<std::vector<int>> maps;
    for (const Layout& from : layouts) {
        for (const Layout& to : layouts) {
            // The result is a flat list: with n layouts the pair (from, to) lies at from * n + to,
            // so with 3 layouts pair (1, 2) is entry 5. Each layout is also paired with itself.
            maps.push_back(StandPositionFiles::MapSlots(from.points, to.points));
            if (pairsDone) {
                ++*pairsDone;
            }
        }
    }
    return maps;
}

Ref<wire::BakedStandPositionMaps> StandPositionBake::ToFile(
    const std::vector<Layout>& layouts, const std::vector<std::vector<int>>& maps) {
    const auto file = New<wire::BakedStandPositionMaps>();
    std::size_t at = 0;
    for (const Layout& from : layouts) {
        for (const Layout& to : layouts) {
            const auto pair = New<wire::BakedStandPositionMapPair>();
            pair->oldStandPositionName = from.name;
            pair->newStandPositionName = to.name;
            // Relies on the same nesting of loops as MapAll; at() throws if there are fewer maps
            // than pairs.
            const std::vector<int>& map = maps.at(at++);
            for (int k = 0; k < static_cast<int>(map.size()); ++k) {
                pair->map.Add(
                    Share(wire::BakedStandPositionMap{.oldIndex = k, .newIndex = map[k]}));
            }
            file->pairs.Add(pair);
        }
    }
    return file;
}

bool StandPositionBake::Start(std::vector<Layout> layouts) {
    if (running_) {
        return false;
    }
    // Assigning to a std::thread that is still joinable would end the program.
    if (thread_.joinable()) {
        thread_.join();
    }
    running_ = true;
    done_ = false;
    pairsDone_ = 0;
    error_.clear();
    pairCount_ = static_cast<int>(layouts.size() * layouts.size());
    layouts_ = std::move(layouts);
    // All that the thread reads is set before it starts. An exception leaving the thread's
    // function would end the program, so its text is kept for Finish; the done flag comes last,
    // once the maps or the error are in place.
    thread_ = std::thread([this] {
        try {
            maps_ = MapAll(layouts_, &pairsDone_);
        } catch (const std::exception& failure) {
            error_ = failure.what();
        }
        done_ = true;
    });
    return true;
}

// Meant to be called repeatedly: it answers -1 at once while the work goes on, and also when
// nothing was started or the result was already collected.
long long StandPositionBake::Finish() {
    if (!running_) {
        return -1;
    }
    if (!done_) {
        return -1;
    }
    thread_.join();
    // Cleared before the error is thrown, so that a new bake can start after a failed one.
    running_ = false;
    if (!error_.empty()) {
        throw Error(Format("The bake failed: {0}", error_));
    }
    const std::string bytes = Encode(*ToFile(layouts_, maps_));
    Files::Write(StandPositionFiles::BakedMapsPath(), bytes);
    return static_cast<long long>(bytes.size());
}

// The thread works on this object's members, so destruction waits for it to end; nothing cuts the
// work short, and a long bake holds up the caller.
StandPositionBake::~StandPositionBake() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace r47
