/*
 * Shows a chooser of scenarios, one of them opened into its difficulties, beside the ranking of
 * the chosen difficulty. ShowUI sets the order: the chooser comes first, because filling its cells
 * sets sItem_Toggle, and GetDataFromServer reads that row to know which ranking to ask for. The
 * config rows are grouped once in dropdic and flattened into droplist for each redraw, while the
 * cells pass their clicks back to the window. Replies stay in serverData, keyed by scenario and
 * level, until the next ShowUI.
 */
#include "game/campaign/windows/scenario_rank_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/campaign/scenario_battle_manager.h"
#include "texts/activity.h"
#include "texts/campaign.h"
#include "texts/ui_utils.h"

namespace r47 {

R47_COMPONENT(SB_RankChooseItem, UIGridItemBase,
              Fields(obj_chooseitem, img_cselect, img_arrowup, img_arrowdown, text_cname,
                     obj_toggleitem, img_tselect, text_tname),
              Methods(OnClick_Item));
R47_COMPONENT(SB_RankItem, UIGridItemBase,
              Fields(img_one, img_two, img_three, text_rank, text_name, text_gang, text_time));
R47_COMPONENT(ScenarioBattleRank, WindowBase,
              Fields(listview_choose, listview_rank, obj_empty, text_myrank));

namespace {

// The name of a difficulty, or nothing for a level outside 1 to 5.
std::optional<std::string> LevelName(int level) {
    // The order must follow the levels, since level n reads entry n - 1: level 3 takes entry 2.
    static constexpr int Names[] = {Texts::ScenarioLevelEasy, Texts::ChallengeNormal,
                                    Texts::ScenarioLevelHard, Texts::ChallengeHeroic,
                                    Texts::ScenarioLevelMaster};
    if (level < 1 || level > 5) {
        return std::nullopt;
    }
    return Localized(Names[level - 1]);
}

}  // namespace

// A row of the chooser.

void SB_RankChooseItem::SetItemData(const Any& data, int at,
                                    const Handle<ScenarioBattleRank>& window) {
    index = at;
    sbr = window;
    // Both are reset before the cell takes its new row, because OnClick_Item tells a header from a
    // difficulty by them and tests pfDeine first. A leftover pfDeine would send a header's click
    // to the difficulty handler.
    dropIndex = -1;
    pfDeine = nullptr;
    // An int is a plotId, the key of dropdic, and not a position. The position comes from
    // drop->Index and is what ShowChooseList takes.
    if (data.Is<int>()) {
        const ScenarioBattleRank::DropData* drop = window->dropdic.Find(data.As<int>());
        if (!drop) {
            return;
        }
        dropIndex = drop->Index;
        obj_chooseitem->SetActive(true);
        obj_toggleitem->SetActive(false);
        img_cselect->node()->SetActive(drop->Selected);
        img_arrowup->node()->SetActive(drop->Selected);
        img_arrowdown->node()->SetActive(!drop->Selected);
        text_cname->SetText(LanguageManager::ToLanguage(drop->NameId));
        if (drop->Selected) {
            window->sItem_Choose = this;
        }
    } else if (data.Is<Ref<PlotFightDefine>>()) {
        pfDeine = data.As<Ref<PlotFightDefine>>();
        obj_chooseitem->SetActive(false);
        obj_toggleitem->SetActive(true);
        // GetDropList empties sItem_Toggle, so the first difficulty filled after it becomes the
        // chosen one and those after it start unselected.
        const bool first = !window->sItem_Toggle;
        if (first) {
            window->sItem_Toggle = this;
        }
        SetSelect_Toggle(first);
        if (const std::optional<std::string> name = LevelName(pfDeine->level)) {
            text_tname->SetText(*name);
        }
    } else {
        Log::Error("解析类型出错");
    }
}

void SB_RankChooseItem::SetSelect_Toggle(bool selected) {
    img_tselect->node()->SetActive(selected);
}

void SB_RankChooseItem::OnClick_Item() {
    if (!sbr) {
        return;
    }
    if (pfDeine) {
        sbr->OnSelectItem_Toggle(this);
    } else if (dropIndex >= 0) {
        sbr->OnSelectItem_Choose(this);
    }
}

// A row of the ranking.

std::string SB_RankItem::TimeText(int milliseconds) {
    // 754000 ms gives 12 whole minutes and 754 - 720 = 34 seconds, so "12:34". Fractions are
    // dropped: 59999 ms reads "00:59".
    const int minutes = milliseconds / 60000;
    const int seconds = milliseconds / 1000 - 60 * minutes;
    return Format("{0:00}:{1:00}", minutes, seconds);
}

void SB_RankItem::SetItemData(const Ref<wire::PlotfightRankPlayer>& player, int at) {
    data = player;
    index = at;
    img_one->node()->SetActive(player->pos == 1);
    img_two->node()->SetActive(player->pos == 2);
    img_three->node()->SetActive(player->pos == 3);
    text_rank->SetText(player->pos < 4 ? "" : ToString(player->pos));
    text_name->SetText(player->name);
    text_gang->SetText(player->gangName);
    text_time->SetText(TimeText(player->time));
}

// The window.

void ScenarioBattleRank::ShowUI() {
    // Dropping the stored replies makes a new showing ask again. The empty ranking is drawn before
    // the request, so rows of an earlier showing don't stand there during the wait.
    serverData.Clear();
    ShowChooseList(0);
    ranklist.Clear();
    ShowRankList();
    GetDataFromServer();
}

void ScenarioBattleRank::ShowChooseList(int index) {
    // Grouped on the first call only. Rows with plotIds 7, 7 and 9 give scenario 7 at Index 0 with
    // two Customs and scenario 9 at Index 1; the name comes from the first row of each.
    if (dropdic.IsEmpty()) {
        for (const Ref<PlotFightDefine>& row : TabtoyLoader::Config().PlotFight) {
            if (!dropdic.ContainsKey(row->plotId)) {
                dropdic.Add(row->plotId, DropData{.Index = dropdic.Count(), .NameId = row->nameid});
            }
            dropdic[row->plotId].Customs.Add(row);
        }
    }
    droplist = GetDropList(index);
    // Cleared before the cells are filled, since SetItemData sets it again from the header marked
    // Selected.
    sItem_Choose = nullptr;
    listview_choose->SetCount(droplist.Count(),
                              {this, [this](const Handle<UIGridItemBase>& cell, int at) {
                                   if (const auto row = cell.As<SB_RankChooseItem>()) {
                                       row->SetItemData(droplist[at], at, this);
                                   }
                               }});
}

List<Any> ScenarioBattleRank::GetDropList(int index) {
    sItem_Toggle = nullptr;
    List<Any> rows;
    int i = 0;
    // With scenarios 7, 9 and 12 and index 1, the rows are 7, 9, the difficulties of 9, then 12.
    // The running i has to agree with each DropData's Index, so this relies on dropdic being
    // walked in the order of adding.
    for (auto& [plotId, drop] : dropdic) {
        rows.Add(plotId);
        drop.Selected = i == index;
        if (drop.Selected) {
            for (const Ref<PlotFightDefine>& row : drop.Customs) {
                rows.Add(row);
            }
        }
        ++i;
    }
    return rows;
}

void ScenarioBattleRank::ShowRankList() {
    listview_rank->SetCount(ranklist.Count(),
                            {this, [this](const Handle<UIGridItemBase>& cell, int at) {
                                 if (const auto row = cell.As<SB_RankItem>()) {
                                     row->SetItemData(ranklist[at], at);
                                 }
                             }});
    obj_empty->SetActive(ranklist.IsEmpty());
}

Task<> ScenarioBattleRank::GetDataFromServer() {
    if (!sItem_Toggle || !sItem_Toggle->pfDeine) {
        co_return;
    }
    // The key is copied before the wait, because sItem_Toggle may be another row, or none, by the
    // time the reply comes.
    const std::pair<int, int> key{sItem_Toggle->pfDeine->plotId, sItem_Toggle->pfDeine->level};
    Ref<wire::SC_PlotfightRankPanel> reply = serverData.GetOr(key);
    if (!reply) {
        reply = co_await Manager<ScenarioBattleManager>().Send_CS_PlotfightRankPanel(key.first,
                                                                                     key.second);
        if (!reply) {
            co_return;
        }
        // Stored before the check below, so a reply too late to be shown still serves when its
        // difficulty is chosen again. A null reply is not stored, and the next choice asks anew.
        serverData.Set(key, reply);
    }
    // The answer may come for a difficulty that is no longer the chosen one.
    if (!sItem_Toggle || !sItem_Toggle->pfDeine ||
        key != std::pair{sItem_Toggle->pfDeine->plotId, sItem_Toggle->pfDeine->level}) {
        co_return;
    }
    text_myrank->SetText(reply->pos == 0 ? Localized(Texts::Unranked) : ToString(reply->pos));
    // Null entries are dropped here because SB_RankItem::SetItemData reads the player without a
    // check.
    ranklist = reply->record.Where([](const auto& player) { return player != nullptr; });
    ShowRankList();
}

void ScenarioBattleRank::OnSelectItem_Choose(const Handle<SB_RankChooseItem>& item) {
    if (item == sItem_Choose) {
        return;
    }
    sItem_Choose = item;
    ShowChooseList(item->dropIndex);
}

void ScenarioBattleRank::OnSelectItem_Toggle(const Handle<SB_RankChooseItem>& item) {
    // The old mark goes off before the new one goes on, so a click on the row already chosen
    // leaves it selected.
    if (sItem_Toggle) {
        sItem_Toggle->SetSelect_Toggle(false);
    }
    sItem_Toggle = item;
    item->SetSelect_Toggle(true);
    GetDataFromServer();
}

List<Handle<SB_RankChooseItem>> ScenarioBattleRank::ChooserRows() const {
    List<Handle<SB_RankChooseItem>> rows;
    for (const Handle<Node>& cell : listview_choose->ItemUsed) {
        rows.Add(cell->GetComponent<SB_RankChooseItem>());
    }
    return rows;
}

}  // namespace r47
