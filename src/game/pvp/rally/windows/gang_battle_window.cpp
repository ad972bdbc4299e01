/*
 * Runs the war hall's two tabs, rallies and calls for help, with a small state machine for their
 * reloads. A tab choice sends the tab's request and then shows the list that its manager holds.
 * Update moves WaitStart to CountDown and from there into UpdateLists, while Updating stops the
 * count as long as a request is out. Lists pass through ShowRows to the list view, which filters
 * and sorts its own copy and hands each record to an item; an item that runs out comes back to the
 * window through RowEnded.
 */
#include "game/pvp/rally/windows/gang_battle_window.h"

#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/pvp/rally/windows/mass_info_window.h"
#include "texts/pvp_rally.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(GangBattleListItem, ListRow,
              Fields(self, target, infoBtn, captain, time, slider, buttonTxt, attackSelect, lbl));
R47_COMPONENT(GangBattleListView, RecyclingList);
R47_COMPONENT(GangBattleWindow, WindowBase, Fields(toggleGroup, listView, noObj),
              Optional(closeBtn), Methods(CloseBtn));

namespace {

// The part of the time that has passed, for the bar: with 60000 ms in all and 15000 left it is
// 45000 / 60000 = 0.75. A span under 1 ms counts as full, which also keeps zero out of the
// division.
float Share(std::int64_t allTime, std::int64_t remaining) {
    return allTime >= 1 ? static_cast<float>(allTime - remaining) / static_cast<float>(allTime)
                        : 1.0F;
}

}  // namespace

// A rally to join that ends at 9000 stands before one only to watch that ends at 5000; the end
// decides only between rows of the same kind. Equal rows compare false both ways, as a sort
// requires. Both records must be non-null, which ShowMass ensures before it sorts.
bool HallOrder(const Ref<wire::MassUnitHall>& a, const Ref<wire::MassUnitHall>& b) {
    const bool aJoins = a->isCanJion != 0;
    const bool bJoins = b->isCanJion != 0;
    if (aJoins != bJoins) {
        return aJoins;
    }
    return a->endTime < b->endTime;
}

void GangBattleListItem::OnEnable() {
    ListRow::OnEnable();
    infoBtn->onClick.Add(WhileEnabled(), [this] { InfoBtn(); });
}

void GangBattleListItem::SetMass(const Ref<wire::MassUnitHall>& record, int) {
    massData = record;
    isMass = true;
    Show();
}

void GangBattleListItem::SetHelp(const Ref<wire::MassUnitHall>& record, int) {
    massData = record;
    isMass = false;
    Show();
}

void GangBattleListItem::Show() {
    const wire::MassUnitHall& row = *massData;
    // A side that the record lacks is shown from an empty info, so the head is still refilled and
    // keeps nothing from an earlier record.
    const wire::MassUnitHallInfo attacker = row.attInfo ? *row.attInfo : wire::MassUnitHallInfo{};
    const wire::MassUnitHallInfo defender = row.defInfo ? *row.defInfo : wire::MassUnitHallInfo{};
    // `self` is always the guild's side: the rally's leader, or the member under attack.
    const Handle<UIHeadItem> attackerHead = isMass ? self : target;
    const Handle<UIHeadItem> defenderHead = isMass ? target : self;
    // In a call for help an attacker's power below 1 is left blank instead of shown as 0; a
    // rally's power is shown whatever it is.
    const std::string attackerPower =
        isMass || attacker.power >= 1 ? UIUtils::CountText(attacker.power) : "";
    attackerHead->SetData(attacker.head, attacker.name, attacker.gangName, attackerPower);
    attackerHead->SetCord(attacker.posx, attacker.posy, true);
    defenderHead->SetData(defender.head, defender.name, defender.gangName,
                          UIUtils::CountText(defender.power));
    defenderHead->SetCord(defender.posx, defender.posy, true);
    attackSelect->Show(isMass ? 1 : 2);
    captain->SetActive(isMass);
    buttonTxt->SetText(Localized(row.isCanJion != 0 ? Texts::RallyJoin : Texts::RallyWatch));
    lbl->SetText(Localized(isMass ? Texts::RallyGathering : Texts::OpsMarching));
    // Only a row that the lord sees run out asks for a reload: one already ended when it came
    // would ask again with every list that still holds it.
    const bool running = row.endTime > UIUtils::ClientTimeMillisecond();
    // The timer component is reused if the node has one, so filling the item again sets a new
    // target time instead of adding a second timer. The value of `running` is fixed at this fill
    // and not taken anew at each report.
    time->node()->GetOrAddComponent<UITextTime>()->SetTimeWithTarMilliTimestamp(
        row.endTime, {this, [this, running](std::int64_t remaining) {
                          OnTick(remaining);
                          if (running && remaining < 1) {
                              ReloadSoon();
                          }
                      }});
}

void GangBattleListItem::OnTick(std::int64_t remaining) {
    time->SetText(UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(remaining)));
    slider->SetFillAmount(Share(massData->endTime - massData->startTime, remaining));
}

// Waits a second of real time after the row's end before it asks for the reload. The row may be
// gone by then, hence the handle taken before the wait; the hall is looked up only afterwards and
// may be closed, in which case nothing is asked.
Task<> GangBattleListItem::ReloadSoon() {
    const Handle<GangBattleListItem> row = this;
    co_await Wait::RealSeconds(1, node());
    if (!row) {
        co_return;
    }
    if (const Handle<GangBattleWindow> hall =
            UIManager::Instance().FindWindow<GangBattleWindow>()) {
        hall->RowEnded();
    }
}

Task<> GangBattleListItem::InfoBtn() {
    // The record is held locally because the item may be given another one while the request runs.
    // After either wait nothing of the item is read, so the answer can still open its window when
    // the row is gone.
    const Ref<wire::MassUnitHall> row = massData;
    if (!row) {
        co_return;
    }
    if (isMass) {
        const Ref<wire::SC_MassInfo> info =
            co_await Manager<MassManager>().GetMassInfo(row->playerId, row->armyId, row->massId);
        if (!info) {
            UIUtils::SimpleTips(Localized(Texts::RallyEnded));
            co_return;
        }
        if (const auto window = UIManager::Instance().OpenWindow<MassInfoWindow>(PopUp)) {
            window->ShowMassData(info);
        }
        co_return;
    }
    const Ref<wire::SC_WarnHelpInfoMore> help =
        co_await Manager<WarningTowerManager>().GetHelpInfo(row->playerId, row->armyId);
    // Unlike a rally that has ended, a call for help without an answer ends here with no tip.
    if (!help) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<MassInfoWindow>(PopUp)) {
        window->ShowHelpInfo(help);
    }
}

void GangBattleListView::ShowMass(const List<Ref<wire::MassUnitHall>>& list, bool mass) {
    isMass = mass;
    // The time is read once, so that all rows are measured against the same moment. At now = 10000
    // a rally that ends at 10000 is dropped and one that ends at 10001 stays; calls for help stay
    // even past their end.
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    massDatas = list.Where([mass, now](const Ref<wire::MassUnitHall>& row) {
        return row && (!mass || row->endTime > now);
    });
    massDatas.Sort(HallOrder);
    // SetItemData reads massDatas and isMass, so both have to be final before the count is set.
    SetCount(massDatas.Count(), true);
}

void GangBattleListView::SetItemData(Handle<ListRow> row, int index) {
    const Handle<GangBattleListItem> item =
        row->node()->GetComponentInChildren<GangBattleListItem>();
    // An index outside the list gives null, and the row is then left as it is.
    const Ref<wire::MassUnitHall> record = massDatas.GetOr(index);
    if (!item || !record) {
        return;
    }
    if (isMass) {
        item->SetMass(record, index);
    } else {
        item->SetHelp(record, index);
    }
}

void GangBattleWindow::DoEnable() {
    WindowBase::DoEnable();
    // None holds the countdown until the first tab choice has had its answer.
    updateState = UpdateState::None;
    // closeBtn is the one field registered as optional, so it alone is tested before use.
    if (closeBtn) {
        closeBtn->onClick.Add(WhileEnabled(), [this] { CloseBtn(); });
    }
    toggleGroup->OnSelect.Add(WhileEnabled(),
                              [this](const std::string& value) { ToggleGroup(value); });
    if (const Handle<MassManager> mass = FindManager<MassManager>()) {
        Listen(mass->OnMassListChange, &GangBattleWindow::UpdateMassList);
    }
}

void GangBattleWindow::DoDisable() {
    WindowBase::DoDisable();
    updateState = UpdateState::WaitStart;
}

// No request is made here: loading hangs on the OnSelect listener that DoEnable adds, so the
// window has to be enabled before this call.
void GangBattleWindow::ShowData() { toggleGroup->Select(0); }

Task<> GangBattleWindow::ToggleGroup(std::string value) {
    // "0", "1" and text that is no number all lead to tab 1, the rallies; "2" leads to the calls
    // for help.
    const int type = TryParseInt(value).value_or(0);
    currentType = type == 0 ? 1 : type;
    // With a request already out, the new tab shows what its manager holds and sends none of its
    // own. The running request ends in ShowList too, which goes by the tab chosen at that time.
    if (updateState == UpdateState::Updating) {
        ShowList();
        co_return;
    }
    updateState = UpdateState::Updating;
    const Handle<GangBattleWindow> self = this;
    co_await RequestCurrent();
    if (!self) {
        co_return;
    }
    updateState = UpdateState::WaitStart;
    // Shown whether or not the request succeeded, so a failed one still gives the rows the manager
    // holds, or the notice if there are none. UpdateLists differs: on failure it leaves the shown
    // rows alone.
    ShowList();
}

// The tab is read when the request is sent; a change of tab during the wait does not alter what
// was asked.
Task<bool> GangBattleWindow::RequestCurrent() {
    if (currentType == 2) {
        return Manager<WarningTowerManager>().GetHelpList();
    }
    return Manager<MassManager>().GetMassLists();
}

Task<> GangBattleWindow::UpdateLists() {
    updateState = UpdateState::Updating;
    const Handle<GangBattleWindow> self = this;
    const bool loaded = co_await RequestCurrent();
    if (!self) {
        co_return;
    }
    // Only the state set above is ended here. If DoDisable or DoEnable changed it during the wait,
    // their WaitStart or None stands.
    if (updateState == UpdateState::Updating) {
        updateState = UpdateState::WaitStart;
    }
    if (loaded) {
        UpdateData();
    }
}

void GangBattleWindow::RowEnded() {
    if (updateState != UpdateState::Updating) {
        UpdateLists();
    }
}

// Without its manager a tab has an empty list, which brings up the notice.
List<Ref<wire::MassUnitHall>> GangBattleWindow::CurrentList() const {
    if (currentType == 2) {
        const Handle<WarningTowerManager> tower = FindManager<WarningTowerManager>();
        return tower ? tower->helpLists : List<Ref<wire::MassUnitHall>>();
    }
    const Handle<MassManager> mass = FindManager<MassManager>();
    return mass ? mass->massLists : List<Ref<wire::MassUnitHall>>();
}

void GangBattleWindow::ShowList() { ShowRows(CurrentList()); }

void GangBattleWindow::ShowRows(const List<Ref<wire::MassUnitHall>>& list) {
    listView->ShowMass(list, currentType == 1);
    // The notice follows the rows shown: a list of rallies that have all ended shows none.
    noObj->SetActive(listView->massDatas.IsEmpty());
}

void GangBattleWindow::UpdateData() { ShowList(); }

void GangBattleWindow::UpdateMassList() {
    // A change of the rallies must not replace the calls for help while those are shown.
    if (currentType == 1) {
        ShowRows(Manager<MassManager>().massLists);
    }
}

void GangBattleWindow::Update() {
    switch (updateState) {
    case UpdateState::WaitStart:
        // WaitStart lasts one frame: it clears the count, and adding begins with the next frame.
        // Each finished reload thus starts a full wait.
        currentTime = 0;
        updateState = UpdateState::CountDown;
        break;
    case UpdateState::CountDown:
        // Unscaled time keeps the interval in real seconds whatever the game's time scale.
        // UpdateLists sets Updating before it waits, so the next frame does not start a second
        // request.
        currentTime += Time::UnscaledDeltaTime();
        if (currentTime > UpdateTime) {
            currentTime = 0;
            UpdateLists();
        }
        break;
    case UpdateState::None:
    case UpdateState::Updating:
        break;
    }
}

}  // namespace r47
