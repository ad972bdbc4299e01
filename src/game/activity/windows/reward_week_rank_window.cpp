/*
 * Fills the week's ranking from a reply that its opener has already fetched. ShowUI keeps the
 * reply and the week type, dresses the window for that type, starts the countdown and hands the
 * ranked lords to the list, whose rows draw themselves through SetData. The rows and the button
 * for the lord's own reward look up places in the same table of bands. The countdown runs until
 * the week ends or the window is disabled.
 */
#include "game/activity/windows/reward_week_rank_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/activity/windows/reward_week_window.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/activity.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using RewardWeekRankWindowUI = RewardWeekRankWindow::UI;
R47_RECORD(RewardWeekRankWindowUI,
           Fields(img_titlebg, img_titlefont, text_time, text_score, text_myscore, listview));
R47_COMPONENT(RWRankItem, BaseListViewItem,
              Fields(text_rank, img_ranks, img_head, text_name, text_score, items));
R47_COMPONENT(RewardWeekRankWindow, WindowBase, Fields(ui), Methods(OnClick_Goto, OnClick_MyAward));

namespace {

// The tip of a lord with no place.

struct WeekLook {
    const char* banner;
    const char* lettering;
};

// The banner and the lettering of a week type; null for another.
const WeekLook* LookOf(int type) {
    static constexpr WeekLook looks[] = {
        {"paihangbang_banner_xunfangzhou", "paihangbang_xunfangzhouwenan"},
        {"paihangbang_banner_xuyuanzhou", "paihangbang_xuyuanzhouwenan"},
        {"paihangbang_banner_lianbingzhou", "paihangbang_lianbingzhouwenan"},
    };
    // Types count from 1 and the table from 0, so type 2 takes looks[1]; the range check keeps the
    // index inside the table.
    return type >= 1 && type <= 3 ? &looks[type - 1] : nullptr;
}

Ref<Sprite> SpriteOrNone(const std::string& name) {
    return !name.empty() && AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name) : nullptr;
}

}  // namespace

// Relies on rows in ascending id. With ids 1, 3 and 10, place 5 lies above 1 and 3 and fits 3 < 5
// <= 10, so it gets the third row. Place 0 fits none, since the lower bound starts at 0.
Ref<PlayerRewardWeekRankDefine> RewardWeekRankBand(int pos) {
    int previous = 0;
    for (const Ref<PlayerRewardWeekRankDefine>& row : TabtoyLoader::Config().PlayerRewardWeekRank) {
        if (previous < pos && pos <= row->id) {
            return row;
        }
        previous = row->id;
    }
    return nullptr;
}

void RWRankItem::SetData(const Any& entry, Handle<ListView> view) {
    BaseListViewItem::SetData(entry, view);
    if (entry.Is<Ref<wire::RewardWeekRankPanel>>()) {
        SetItemData(entry.As<Ref<wire::RewardWeekRankPanel>>());
    }
}

void RWRankItem::SetItemData(const Ref<wire::RewardWeekRankPanel>& data) {
    for (int i = 0; i < img_ranks.Count(); ++i) {
        img_ranks[i]->SetActive(data->pos == i + 1);
    }
    // The first three places get no number, as their place is told by the medal images above.
    text_rank->SetText(data->pos <= 3 ? "" : ToString(data->pos));
    img_head->SetSprite(UIUtils::GetIconByString(data->head));
    text_name->SetText(data->name);
    text_score->SetText(ToString(data->score));
    if (const Ref<PlayerRewardWeekRankDefine> band = RewardWeekRankBand(data->pos)) {
        ShowReward(band->reward);
    }
}

void RWRankItem::ShowReward(const std::string& reward) {
    const List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(reward, ',', ':');
    for (int i = 0; i < items.Count(); ++i) {
        // Cells without a pair are hidden, and pairs beyond the last cell are not shown.
        if (i < pairs.Count()) {
            RewardRow::Show(*items[i], pairs[i]);
            items[i]->SetActive(true);
        } else {
            items[i]->SetActive(false);
        }
    }
}

void RewardWeekRankWindow::ShowUI(const Ref<wire::SC_RewardWeekRankPanel>& ranking, int type) {
    request = ranking;
    mType = type;
    // A type without a look leaves the pictures and the label as they are. Inside the branch the
    // type is 1 to 3, so RewardWeekScoreText has a text for it.
    if (const WeekLook* look = LookOf(type)) {
        ui.img_titlebg->SetSprite(SpriteOrNone(look->banner));
        const std::string lettering = LanguageManager::ToLanguageAssetName(look->lettering);
        ui.img_titlefont->SetSprite(
            SpriteOrNone(AC_UI::IsIn_AC_UI(lettering) ? lettering : look->lettering));
        ui.text_score->SetText(Localized(RewardWeekScoreText(type)));
    }
    ui.text_myscore->SetText(ToString(ranking->mypos));
    ShowTime();
    currentList = ranking->data;
    ui.listview->UpdateList(currentList);
}

void RewardWeekRankWindow::ShowTime() {
    // Stops an earlier countdown first, since a second ShowUI would otherwise leave two timers
    // writing the same label.
    OnTimeEnd();
    const std::int64_t end = Manager<RewardWeekManager>().nexttime;
    const Handle<Node> container = ui.text_time->node()->Parent();
    if (end == 0) {
        container->SetActive(false);
        return;
    }
    container->SetActive(true);
    ui.text_time->SetText(UIUtils::ToTimespanFormatStr(UIUtils::EndSeconds(end), true));
    // The end is captured by value, so a new week's end takes effect only through another
    // ShowTime. The tick that reaches zero still writes the label before it stops the timer.
    timer = Timer::EndlessRepeat(
        1, {this, [this, end] {
                ui.text_time->SetText(UIUtils::ToTimespanFormatStr(UIUtils::EndSeconds(end), true));
                if (UIUtils::EndSeconds(end) <= 0) {
                    OnTimeEnd();
                }
            }});
}

void RewardWeekRankWindow::OnClick_Goto() { Manager<RewardWeekManager>().JumpUI(mType); }

void RewardWeekRankWindow::OnClick_MyAward() {
    const List<Ref<PlayerRewardWeekRankDefine>>& rows = TabtoyLoader::Config().PlayerRewardWeekRank;
    const int mypos = request ? request->mypos : 0;
    // Must come before the band lookup, which returns null both past the last row and for no
    // place. If the last id is 100, place 101 gets the no-reward tip, while place 0 goes on to the
    // no-place tip.
    if (!rows.IsEmpty() && mypos > rows.Last()->id) {
        UIUtils::SimpleTips(Localized(Texts::WeekRankNoReward));
        return;
    }
    const Ref<PlayerRewardWeekRankDefine> band = RewardWeekRankBand(mypos);
    if (!band) {
        UIUtils::SimpleTips(Localized(Texts::WeekRankNoPlace));
        return;
    }
    UIUtils::OpenRewardView(ParseExcelStringTool::GetIntVec2(band->reward, ',', ':'), nullptr,
                            false, true, {}, {}, OpenFlags{});
}

}  // namespace r47
