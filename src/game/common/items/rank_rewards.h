// The rewards of a ranking by brackets of ranks, as a table writes them: "1#101:5,102:1_2#101:3".
#pragma once

#include "config/parse_excel_string_tool.h"

namespace r47 {

struct RankReward {
    // One bracket, "rank#id:count,...".
    explicit RankReward(std::string_view text);

    // The first rank of the bracket; 0 when it cannot be read.
    int rank = 0;
    List<IntPair> rewards;
    // What is certain: the plain rewards and the fixed contents of the drop boxes.
    List<IntPair> fixRewards;
    // What the drop boxes may hold.
    List<IntPair> randomRewards;

private:
    void AnalysisReward(std::string_view text);
    void AnalysisDrop(std::string_view data);
};

struct RankRewards {
    // Brackets in ascending order of their first ranks, separated by "_".
    explicit RankRewards(std::string_view text);

    // The last bracket that starts at or before the rank.
    const RankReward* GetReward(int rank) const;

    List<RankReward> rewards;
};

}  // namespace r47
