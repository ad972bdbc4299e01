/*
 * Parses the reward column of the event's config row into lists of numbers and gives each list to
 * one row of a grid. ShowData runs the steps in a fixed order: the config row is found first, the
 * rewards are parsed from it, and the grid is filled last. The rows read four numbers by position,
 * which holds because ParseRewards drops shorter entries. The score and the earned amounts come
 * from the stageDY part of the panel data and count as 0 without it.
 */
#include "game/invasion/windows/foreign_score_reward_window.h"

#include <charconv>

#include "app/language_manager.h"
#include "base/strings.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/items/item_show_view.h"
#include "texts/invasion.h"
#include "ui/utils/number_texts.h"

namespace r47 {

using ForeignScoreRewardItemData = ForeignScoreRewardItem::TransformData;
R47_RECORD(ForeignScoreRewardItemData, Fields(itemShow, maxNum, currentNum, score));
R47_COMPONENT(ForeignScoreRewardItem, UIGridItemBase, Fields(data));
using ForeignScoreRewardWindowData = ForeignScoreRewardWindow::TransformData;
R47_RECORD(ForeignScoreRewardWindowData, Fields(currentScore, itemGrid, scorll), Optional(desc));
R47_COMPONENT(ForeignScoreRewardWindow, WindowBase, Fields(data), Methods(OnClose));

namespace {

// More rewards than this scroll.
constexpr int ShownRewards = 3;

}  // namespace

// From "101:50:1000:10,102:x:5:1" the first entry is kept as 101, 50, 1000, 10. The second loses
// its "x", has three numbers left and is dropped.
List<List<int>> ForeignScoreRewardWindow::ParseRewards(std::string_view column) {
    List<List<int>> entries;
    for (const std::string& part : Split(column, ',')) {
        List<int> numbers;
        for (const std::string& piece : Split(part, ':')) {
            int value = 0;
            const char* end = piece.data() + piece.size();
            // The whole piece has to be a number, so "12a" is left out and not read as 12.
            if (const auto [at, error] = std::from_chars(piece.data(), end, value);
                !piece.empty() && error == std::errc() && at == end) {
                numbers.Add(value);
            }
        }
        // Four numbers are the least that SetScore needs, since it reads up to index 3 without a
        // check.
        if (numbers.Count() > 3) {
            entries.Add(numbers);
        }
    }
    return entries;
}

void ForeignScoreRewardWindow::ShowData(const Ref<wire::SC_WKMainPanel>& panel) {
    foreignData = panel;
    // Without panel data there is no config row either, so the grid comes out empty and the score
    // shows 0.
    define = panel ? TabtoyLoaderExtension::ToWokouDefine.FromServer("an invasion", panel->waidiId)
                   : nullptr;
    AnalysisReward();
    SetCurrentScore();
    SetDesc();
    SetReward();
}

void ForeignScoreRewardWindow::AnalysisReward() {
    rewards = define ? ParseRewards(define->dyJifenAward) : List<List<int>>{};
}

void ForeignScoreRewardWindow::SetCurrentScore() {
    data.currentScore->SetText(
        std::to_string(foreignData && foreignData->stageDY ? foreignData->stageDY->jifen : 0));
}

void ForeignScoreRewardWindow::SetReward() {
    data.itemGrid->SetCount(rewards.Count());
    for (int i = 0; i < rewards.Count(); ++i) {
        const Handle<Node> node = data.itemGrid->ItemUsed[i];
        if (const Handle<ForeignScoreRewardItem> item =
                node->GetComponent<ForeignScoreRewardItem>()) {
            // Switched on again because an earlier fill may have hidden this cell.
            node->SetActive(true);
            item->ShowData(foreignData, rewards[i]);
        } else {
            node->SetActive(false);
        }
    }
    data.scorll->SetEnabled(rewards.Count() > ShownRewards);
}

// The entry must hold at least four numbers. It is stored before the three setters run, as they
// read the members and not the arguments.
void ForeignScoreRewardItem::ShowData(const Ref<wire::SC_WKMainPanel>& panel,
                                      const List<int>& entry) {
    foreignData = panel;
    rewards = entry;
    SetItem();
    SetScore();
    SetCurrentNum();
}

void ForeignScoreRewardItem::SetItem() { data.itemShow->SetConfigId(rewards[0], 0, true); }

void ForeignScoreRewardItem::SetScore() {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(rewards[0]);
    // For the entry 101, 50, 1000, 10 the text gives 10 points, "=", then 50 and the name of item
    // 101. An item missing from the table leaves out only the name.
    data.score->SetText(std::to_string(rewards[3]) + Localized(Texts::ForeignScorePoints) + "=" +
                        UIUtils::ResourceFormatByInt(rewards[1]) +
                        (item ? Localized(item->nameId) : std::string()));
    data.maxNum->SetText(UIUtils::ResourceFormatByInt(rewards[2]));
}

void ForeignScoreRewardItem::SetCurrentNum() {
    // What was earned is matched by item id, not by position. A reward without an entry shows 0.
    const Ref<wire::WKKeyValue> earned =
        foreignData && foreignData->stageDY
            ? foreignData->stageDY->jifenawards.Find(
                  [&](const Ref<wire::WKKeyValue>& each) { return each && each->id == rewards[0]; })
            : nullptr;
    data.currentNum->SetText(std::to_string(earned ? earned->num : 0));
}

}  // namespace r47
