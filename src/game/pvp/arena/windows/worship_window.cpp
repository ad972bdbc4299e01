/*
 * Shows the worship panel the server sent and sends the mail that goes with a worship. InitWindow
 * keeps the panel and turns it into rows, each with its place and whether worships are left; the
 * list gives each row to an item, which draws itself from it. A click on an item's button passes
 * its row to PvpManager, and sending passes the two input texts to the same manager.
 * OpenMailWindow reads the kept panel, so InitWindow has to come first.
 */
#include "game/pvp/arena/windows/worship_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/input_field.h"
#include "game/common/player/player_manager.h"
#include "texts/pvp_arena.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(WorshipListItem, BaseListViewItem,
              Fields(name, level, power, count, rank, rankImage, icon, mobaiBtn),
              Methods(OnClick_MoBai));
R47_COMPONENT(WorshipWindow, WindowBase, Fields(showList, mailWindow, inputTitle, inputContent),
              Methods(OnClick_Close, OnClick_SendMoBaiMail, OnClick_CancelMoBai));

namespace {

const Ref<wire::PlayerData> Profile() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->mPlayerData() : nullptr;
}

}  // namespace

// Places count from 1 and the array from 0: place 1 reads badges[0], place 5 reads badges[4].
// Place 0 or 6 gives an empty view, which UpdateInfo takes as the sign to show the number instead.
std::string_view WorshipBadge(int rank) {
    static constexpr std::string_view badges[] = {"TY211_Champion", "TY212_Runner", "TY213_Third",
                                                  "TY213_Four", "TY213_Five"};
    return rank >= 1 && rank <= 5 ? badges[rank - 1] : std::string_view();
}

List<WorshipRow> WorshipRows(const wire::SC_GetMobaiPanel& panel) {
    List<WorshipRow> rows;
    // The place comes from the index in the panel, not from the rows added: if the second of three
    // entries is null, the rows carry places 1 and 3.
    for (int i = 0; i < panel.infos.Count(); ++i) {
        if (panel.infos[i]) {
            rows.Add({panel.infos[i], i + 1, panel.canMobaiNum > 0});
        }
    }
    return rows;
}

void WorshipListItem::SetData(const Any& entry, Handle<ListView> listView) {
    BaseListViewItem::SetData(entry, listView);
    // An entry of another type leaves the item's earlier row and texts as they were.
    if (entry.Is<WorshipRow>()) {
        data = entry.As<WorshipRow>();
        UpdateInfo();
    }
}

void WorshipListItem::UpdateInfo() {
    // There is no null check here; WorshipRows keeps that rule by adding only entries that have an
    // info.
    const wire::MobaiInfo& info = *data.info;
    icon->SetSprite(UIUtils::GetIconByString(info.head));
    name->SetText(info.name);
    level->SetText("Lv. " + UIUtils::CountText(info.level));
    power->SetText(UIUtils::CountText(info.power));
    count->SetText(UIUtils::CountText(info.num));
    rank->SetText(UIUtils::CountText(data.rank));
    const std::string_view badge = WorshipBadge(data.rank);
    // Badge and number exclude each other, and both are set on each fill, so an item filled again
    // with another place drops what it showed before.
    rankImage->SetActive(!badge.empty());
    rank->SetActive(badge.empty());
    if (!badge.empty()) {
        rankImage->SetSprite(AC_UI::GetAssetFromUI<Sprite>(std::string(badge)));
        rankImage->SetNativeSize();
    }
    const Ref<wire::PlayerData> profile = Profile();
    // The lord cannot worship himself. Without a profile no row counts as his own, and canUse
    // alone decides.
    const bool mine = profile && profile->id == info.id;
    const bool usable = data.canUse && !mine;
    mobaiBtn->SetStatus(!usable, !usable);
}

void WorshipListItem::OnClick_MoBai() {
    if (data.info) {
        Manager<PvpManager>().OpenMoBaiMail(data);
    }
}

void WorshipWindow::DoEnable() {
    WindowBase::DoEnable();
    // The mail part starts hidden each time, even if it was open when the window was last
    // disabled.
    mailWindow->SetActive(false);
}

void WorshipWindow::InitWindow(Ref<wire::SC_GetMobaiPanel> shown) {
    data = std::move(shown);
    UpdateShowList();
}

void WorshipWindow::UpdateShowList() {
    // A null panel empties the list rather than leaving the old rows.
    showList->UpdateList(data ? WorshipRows(*data) : List<WorshipRow>{});
}

void WorshipWindow::OpenMailWindow() {
    // The count is the one in the kept panel; no panel at all is treated like no worships left.
    if (!data || data->canMobaiNum < 1) {
        UIUtils::SimpleTips(Localized(Texts::WorshipNoneLeft));
        return;
    }
    const Ref<wire::PlayerData> profile = Profile();
    inputTitle->SetText(Localized(Texts::WorshipMailTitle));
    inputContent->SetText((profile ? profile->name : std::string()) +
                          Localized(Texts::WorshipMailWords));
    mailWindow->SetActive(true);
}

void WorshipWindow::CloseMailWindow() { mailWindow->SetActive(false); }

Task<> WorshipWindow::OnClick_SendMoBaiMail() {
    co_await Manager<PvpManager>().Send_MoBai(inputTitle->Text(), inputContent->Text());
}

}  // namespace r47
