// The stand-position layouts as the editor keeps them: a layout file (a BattleStandingMap of
// points on the unit square, nearest to the aim point first), its text form, and the baked slot
// maps between every ordered pair of layouts, which the battle reads by the two layouts' names.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "game/common/battle/unit_entity.h"

namespace r47 {

namespace wire {
struct BakedStandPositionMaps;
}

// A layout in the editor's model: its stand positions in slot order, and the aim point (type 0).
struct StandLayoutModel {
    List<battle::UnitEntity> units;
    battle::UnitEntity aim;
};

namespace StandPositionFiles {

// "StaticAssets/BattleStandFiles" under the editors' output folder.
std::filesystem::path Directory();
// The baked maps, in a folder of their own beneath it, so that they are never taken for a layout.
std::filesystem::path BakedMapsPath();

// The straight-line distance between two points of the board.
float getDistence(Vector2 a, Vector2 b);
// The positions sorted by their distance from the aim point, nearest first.
List<Vector2> sortByDistence(List<Vector2> positions, Vector2 aimPoint);

std::string ToBytes(const StandLayoutModel& model);
// Throws for bytes that are no layout, or a layout without its aim point.
StandLayoutModel FromBytes(std::string_view bytes);
// With its byte order mark, header line and the aim point last.
std::string ToCsv(const StandLayoutModel& model);
// Throws for a line of fewer than three columns or a column that is no number.
StandLayoutModel FromCsv(std::string_view text);

// The slot map of one ordered pair: slot 0, the hero's, stays 0; the old slots from 1 take
// distinct new slots from 1 with the least total distance; an old slot beyond what the new layout
// holds goes to 0, as the battle's own rule sends a member for whom no slot is free.
std::vector<int> MapSlots(const std::vector<Vector2>& oldPoints,
                          const std::vector<Vector2>& newPoints);

}  // namespace StandPositionFiles

// Bakes the slot maps of all ordered pairs of the layouts of the editor's directory on a thread
// of its own, so that the editor goes on drawing meanwhile; the file is written on the main
// thread once every pair is done.
class StandPositionBake : public Object {
public:
    // Plain values, for the thread.
    struct Layout {
        std::string name;
        std::vector<Vector2> points;
    };

    // The layouts of the directory in its order, each read and checked; throws for one that cannot
    // be read or has a coordinate that is not a number. `onFile(i, count)` hears of every file.
    static std::vector<Layout> GatherLayouts(const std::function<void(int, int)>& onFile = {});
    // The slot maps of every ordered pair, by old layout and then new layout, in the list's order.
    static std::vector<std::vector<int>> MapAll(const std::vector<Layout>& layouts,
                                                std::atomic<int>* pairsDone = nullptr);
    static Ref<wire::BakedStandPositionMaps> ToFile(const std::vector<Layout>& layouts,
                                                    const std::vector<std::vector<int>>& maps);

    // Starts the work; false while an earlier one still runs.
    bool Start(std::vector<Layout> layouts);
    bool IsRunning() const { return running_; }
    // The pairs done and all of them.
    int PairsDone() const { return pairsDone_.load(); }
    int PairCount() const { return pairCount_; }
    // Once the thread has ended: writes the file and answers its size; -1 while it still runs.
    // A failure of the work is thrown here.
    long long Finish();

    ~StandPositionBake() override;

private:
    std::thread thread_;
    std::atomic<bool> done_ = false;
    std::atomic<int> pairsDone_ = 0;
    bool running_ = false;
    int pairCount_ = 0;
    std::vector<Layout> layouts_;
    std::vector<std::vector<int>> maps_;
    std::string error_;
};

}  // namespace r47
