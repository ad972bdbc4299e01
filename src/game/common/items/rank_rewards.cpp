/*
 * Parses a ranking's reward text and finds the bracket for a rank. All parsing happens during
 * construction, down to replacing drop boxes with their contents, so a bracket built while there
 * is no DropManager lacks those contents for good.
 */
#include "game/common/items/rank_rewards.h"

#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/items/drop_manager.h"
#include "net/wire/items.h"

namespace r47 {

RankRewards::RankRewards(std::string_view text) {
    for (const std::string& piece : Split(text, '_')) {
        rewards.Add(RankReward(piece));
    }
}

const RankReward* RankRewards::GetReward(int rank) const {
    // Searching from the back makes the first hit the nearest bracket: with first ranks 1, 4 and
    // 10, rank 7 fails 10 and gets 4. A rank below every bracket gives null.
    for (int index = rewards.Count() - 1; index >= 0; --index) {
        if (rewards[index].rank <= rank) {
            return &rewards[index];
        }
    }
    return nullptr;
}

RankReward::RankReward(std::string_view text) {
    const List<std::string> fields = Split(text, '#');
    if (fields.Count() < 2) {
        return;
    }
    rank = TryParseInt(fields[0]).value_or(0);
    AnalysisReward(fields[1]);
}

void RankReward::AnalysisReward(std::string_view text) {
    rewards = ParseExcelStringTool::GetIntVec2(text);
    for (const IntPair& pair : rewards) {
        const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(pair.x);
        if (!item) {
            Log::Error("道具ID：{0}不存在！", pair.x);
        } else if (item->kind == static_cast<int>(wire::ItemType::ItemDrop)) {
            // The box itself stays in `rewards`; only its contents reach the other two lists.
            AnalysisDrop(item->data);
        } else {
            fixRewards.Add(pair);
        }
    }
}

void RankReward::AnalysisDrop(std::string_view data) {
    const List<std::string> fields = Split(data, '#');
    const Handle<DropManager> drops = FindManager<DropManager>();
    if (fields.IsEmpty() || !drops) {
        return;
    }
    const int team = TryParseInt(fields.Last()).value_or(0);
    fixRewards.AddRange(drops->GetFixedtems(team));
    randomRewards.AddRange(drops->GetShowItems(team));
}

}  // namespace r47
