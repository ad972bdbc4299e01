/*
 * Shows the guild's help requests in two lists, the player's own and the others', above a bar of
 * the honor earned by helping. The window is already open when DynamicCall starts OpenByName,
 * which then fills it, closes it, or changes to the join window for a player without a guild.
 * ShowData copies the manager's info and hands each list its part, and the lists pass single
 * requests to their rows as these are bound. Help is sent through GangManager, and a dirty notice
 * from it makes the window ask for the info again.
 */
#include "game/guild/windows/gang_help_window.h"

#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_join_window.h"
#include "texts/guild.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

// A row's layout may leave out name and helpBtn, so OnEnable and ShowData test them; the other
// three are used untested.
R47_COMPONENT(GangHelpListItemOther, ListRow, Fields(content, progress, slider),
              Optional(name, helpBtn));
R47_COMPONENT(GangHelpListViewOther, RecyclingList);
R47_COMPONENT(GangHelpWindow, WindowBase,
              Fields(slider, progress, selfListView, otherListView, selfNoObj, otherNoObj),
              Methods(CloseBtn, OneKeyBtn));

// A maximum of 0 gives 0 instead of a division by zero. The share is not capped: 3 of 5 gives 0.6,
// and 6 of 5 gives 1.2.
float HelpShare(int current, int maximum) {
    return maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0F;
}

void GangHelpListItemOther::OnEnable() {
    ListRow::OnEnable();
    if (helpBtn) {
        helpBtn->onClick.Add(WhileEnabled(), [this] { OnBtnClick(); });
    }
}

// Rows are reused, so each call replaces the request that the button acts on. A null one leaves
// the old texts but makes the button do nothing.
void GangHelpListItemOther::SetData(const Ref<wire::GangHelpBeInfo>& data, int) {
    helpInfo = data;
    ShowData();
}

void GangHelpListItemOther::ShowData() {
    if (!helpInfo) {
        return;
    }
    if (name) {
        name->SetRichText(false);
        name->SetText(helpInfo->playerName);
    }
    content->SetText(Localized(Texts::GangHelpContent, helpInfo->level, helpInfo->name));
    progress->SetText(Format("{0}/{1}", helpInfo->currNum, helpInfo->maxNum));
    slider->SetFillAmount(HelpShare(helpInfo->currNum, helpInfo->maxNum));
}

Task<> GangHelpListItemOther::OnBtnClick() {
    // The local reference keeps this request alive during the wait, even if the row is given
    // another one meanwhile.
    if (const Ref<wire::GangHelpBeInfo> help = helpInfo) {
        co_await Manager<GangManager>().GangHelp(3, help->playerId, help->type, help->id);
    }
}

void GangHelpListViewOther::ShowData(List<Ref<wire::GangHelpBeInfo>> shown) {
    // The list has to be in place before SetCount, because SetItemData reads it by index when rows
    // are filled.
    helpInfos = std::move(shown);
    SetCount(helpInfos.Count(), true);
}

void GangHelpListViewOther::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangHelpListItemOther> item =
            row->node()->GetComponentInChildren<GangHelpListItemOther>()) {
        // An index past the end gives the row a null request instead of failing.
        item->SetData(helpInfos.GetOr(index), index);
    }
}

void GangHelpWindow::DoEnable() {
    WindowBase::DoEnable();
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnGangHelpInfoChange, &GangHelpWindow::UpdateData);
        gang->OnGangHelpInfoDirtyChange.Add(WhileEnabled(), [this] { OnGangHelpDirty(); });
    }
}

void GangHelpWindow::ShowData() {
    helpInfo = Manager<GangManager>().helpInfo;
    // Without info an empty record stands in, so both lists are emptied and both empty notes show.
    const wire::SC_GangHelpInfo shown = helpInfo ? *helpInfo : wire::SC_GangHelpInfo{};
    // Honor can pass its maximum, so bar and text are both capped: 120 of 100 shows a full bar and
    // "100/100".
    slider->SetFillAmount(std::min(1.0F, HelpShare(shown.currHonor, shown.maxHonor)));
    progress->SetText(Format("{0}/{1}", std::min(shown.maxHonor, shown.currHonor), shown.maxHonor));
    selfNoObj->SetActive(shown.myInfo.IsEmpty());
    otherNoObj->SetActive(shown.otherInfo.IsEmpty());
    selfListView->ShowData(shown.myInfo);
    otherListView->ShowData(shown.otherInfo);
}

// Only asks for fresh info; it draws nothing itself.
Task<> GangHelpWindow::OnGangHelpDirty() { co_await Manager<GangManager>().GetHelpInfo(); }

Task<> GangHelpWindow::OneKeyBtn() { co_await Manager<GangManager>().GangHelp(2, 0, 0, 0); }

void GangHelpWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    OpenByName();
}

// Needs the window open already, and decides from the player's guild whether it stays.
Task<> GangHelpWindow::OpenByName() {
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    if (!profile || profile->gangId < 1) {
        // Without the join list the window stays as it is, open and unfilled.
        if (co_await Manager<GangManager>().GetGangLists(true, 2, 0, 0, 0, 0, "")) {
            // Past this point nothing of this window is used; keep it so, since it has been
            // finished.
            FinishWindow();
            if (const auto window = UIManager::Instance().OpenWindow<GangJoinWindow>()) {
                window->ShowJoin();
            }
        }
        co_return;
    }
    if (co_await Manager<GangManager>().GetHelpInfo()) {
        ShowData();
    } else {
        // Without an answer there is nothing to show, so the window closes.
        FinishWindow();
    }
}

}  // namespace r47
