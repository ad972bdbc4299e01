// Usage: r47-battle-records FOLDER
//
// Makes the battle records that the client ships, each a BattleRecord played out by the stand-in
// server's battle generator, as FOLDER/battle/<name>.bytes for the packer: the short scripted
// tutorial battle, the first tutorial battle, the resource tutorial battle and a test battle.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "net/codec.h"
#include "sandbox/features/battle/battle.h"

namespace r47 {
namespace {

namespace fs = std::filesystem;

using Square = sandbox::BattleOutline::Square;

struct Made {
    const char* name;
    unsigned seed;
    int totalTime;
    List<int> heroes;
    List<int> soldiers;
    List<int> enemyHeroes;
    List<int> enemySoldiers;
    // When given, the battle is fought to these figures, and our side wins it: its story tells of
    // a victory, and its end shows none.
    List<Square> squares;
    List<Square> enemySquares;
    float fightSeconds = 20;
};

std::string RecordBytes(const Made& made) {
    sandbox::BattleOutline outline;
    outline.seed = made.seed;
    outline.totalTime = made.totalTime;
    outline.fightSeconds = made.fightSeconds;
    outline.winner = 0;
    outline.sides[0] = {.name = "Han",
                        .power = 12000,
                        .heroes = made.heroes,
                        .soldiers = made.soldiers,
                        .squares = made.squares};
    outline.sides[1] = {.name = "Yellow Turbans",
                        .power = 9000,
                        .heroes = made.enemyHeroes,
                        .soldiers = made.enemySoldiers,
                        .squares = made.enemySquares};
    sandbox::GeneratedBattle battle = sandbox::GenerateBattle(outline);
    // A shipped battle keeps its time limit, so that one fought to its figures ends as its story
    // says, with time left on the clock, and not as the clock runs out.
    battle.init->totalTime = made.totalTime;
    return Encode(wire::BattleRecord{.initData = battle.init,
                                     .ticks = battle.ticks,
                                     .end = Share(wire::FightEnd{.win = battle.winner}),
                                     .battleType = 1});
}

// A file that keeps its time stamp causes no packing.
void WriteIfChanged(const fs::path& path, const std::string& bytes) {
    std::ifstream old(path, std::ios::binary);
    std::ostringstream held;
    held << old.rdbuf();
    if (old && held.str() == bytes) {
        return;
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace
}  // namespace r47

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: r47-battle-records FOLDER\n");
        return 2;
    }
    using r47::Made;
    const Made records[] = {
        {"TutorialRecord", 11, 40, {1003, 1004, 1005}, {101, 201, 301}, {1006}, {102, 202}, {}, {}},
        // The first battle: the brothers and the volunteers hold, and the rebels, broken by the
        // time the story says so, run. Each of ours meets one of theirs, so that all are at their
        // figures at the tick after the story's last pause, half way through the time limit.
        {"TutorialFirstRecord",
         12,
         40,
         {},
         {},
         {},
         {},
         {{1003, 101, 3000, 2300}, {1004, 301, 3000, 2050}, {0, 201, 2000, 1500}},
         {{0, 102, 2500, 260}, {0, 202, 2500, 210}, {0, 302, 2500, 180}},
         14},
        // The boars, two herds of them, are driven off the land to the last, after the story that
        // comes before it.
        {"ResourceUnlockBattle",
         13,
         40,
         {},
         {},
         {},
         {},
         {{1005, 401, 3000, 2600}, {0, 101, 1500, 1200}},
         {{0, 902, 1500, 0}, {0, 902, 1500, 0}},
         16},
        {"TestRecord", 14, 60, {1003, 1007}, {101, 401}, {1008, 1009}, {201, 301}, {}, {}},
    };
    try {
        for (const Made& made : records) {
            r47::WriteIfChanged(
                std::filesystem::path(argv[1]) / "battle" / (std::string(made.name) + ".bytes"),
                r47::RecordBytes(made));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "r47-battle-records: %s\n", error.what());
        return 1;
    }
}
