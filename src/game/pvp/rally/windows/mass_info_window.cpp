/*
 * Shows one rally or one call for help in the same window and carries out its action button.
 * ShowMassData and ShowHelpInfo set isMass, keep the record, fill target, units and bar, and look
 * for the player's own unit, which decides what the button offers. A chosen army passes through
 * SetArmy and ArmySubmit to MassBtn or HelpBtn, which on success fetch the record again and fill
 * the window anew. Changes to the shown rally also arrive through MassManager's event.
 */
#include "game/pvp/rally/windows/mass_info_window.h"

#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/world.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "net/wire/army.h"
#include "texts/city.h"
#include "texts/pvp_rally.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(MassInfoListItem, ListRow, Fields(self, infoBtn, captain, captainTxt, select, time));
R47_COMPONENT(MassInfoListView, RecyclingList);
R47_COMPONENT(MassInfoWindow, WindowBase,
              Fields(listView, actionBtn, timeText, slider, tarName, tarPos, count, btnObj, btnTxt,
                     titleText),
              Methods(ActionBtn, GoMap, CloseBtn));

namespace {

// Gives 0 while there is no player manager or no profile, so callers compare ids without a null
// check of their own.
std::int64_t PlayerId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    return profile ? profile->id : 0;
}

void Tip(int text) { UIUtils::SimpleTips(Localized(text), 0.6F, 1.2F); }

// The target of a rally or of a call for help: its name, how many have come of the most, and its
// place.
template <class Info>
void ShowTarget(const MassInfoWindow& window, const Info& info) {
    window.tarName->SetText(info.nameTar);
    window.count->SetText(
        Format("{0}/{1}", UIUtils::CountText(info.currNum), UIUtils::CountText(info.maxNum)));
    window.tarPos->SetText(Format("({0},{1})", info.posx, info.posy));
}

}  // namespace

// All three ids must agree: an equal massId under another player or army counts as a different
// rally.
bool SameRally(const wire::SC_MassInfo& a, const wire::SC_MassInfo& b) {
    return a.playerId == b.playerId && a.armyId == b.armyId && a.massId == b.massId;
}

void MassInfoListItem::OnEnable() {
    ListRow::OnEnable();
    infoBtn->onClick.Add(WhileEnabled(), [this] { InfoBtn(); });
}

void MassInfoListItem::ShowData(const Ref<wire::MassUnitInfo>& data, int, bool mass) {
    // Both fields are stored before the fill, since SetMassData and a later click on the info
    // button read them from the item.
    massData = data;
    isMass = mass;
    SetMassData();
}

void MassInfoListItem::SetMassData() {
    const wire::MassUnitInfo& unit = *massData;
    self->SetData(unit.head, unit.name, "", UIUtils::CountText(unit.power), false);
    // The mark follows the unit's lead flag in both kinds of list; only its text differs, leader
    // for a rally and defender for a call for help.
    captain->SetActive(unit.lead == 1);
    captainTxt->SetText(Localized(isMass ? Texts::RallyLeader : Texts::RallyDefender));
    // The first report comes at once; the army shows as arrived from the moment its march ends,
    // not only when the window is filled again.
    time->node()->GetOrAddComponent<UITextTime>()->SetTimeWithTarMilliTimestamp(
        unit.goEndTime,
        {this, [this](std::int64_t remaining) {
             // With 1 ms left the march still shows as state 1; at 0 or below it turns to 2,
             // arrived. A unit whose goEndTime has already passed gets 2 on the first report.
             select->Show(remaining < 1 ? 2 : 1);
             SetTimeText(UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(remaining)));
         }});
}

void MassInfoListItem::SetTimeText(const std::string& text) { time->SetText(text); }

void MassInfoListItem::InfoBtn() {
    // A unit may come without its formation; then the click only writes to the log and opens
    // nothing.
    if (!massData || !massData->armyInfo) {
        Log::Warning(LogText(Texts::RallyNoFormation));
        return;
    }
    Manager<DrillGroundManager>().ShowOtherArmy(
        Share(wire::OtherArmyInfo{.playerId = massData->playerId,
                                  .name = massData->name,
                                  .head = massData->head,
                                  .armyInfoOne = massData->armyInfo,
                                  .power = massData->power}),
        true, false, false);
}

void MassInfoListView::ShowData(List<Ref<wire::MassUnitInfo>> datas, bool mass) {
    // Null units are dropped before counting, so the row count and the indexes that SetItemData
    // receives fit the list that is kept.
    massDatas = datas.Where([](const Ref<wire::MassUnitInfo>& unit) { return unit != nullptr; });
    isMass = mass;
    SetCount(massDatas.Count(), true);
}

void MassInfoListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<MassInfoListItem> item =
            row->node()->GetComponentInChildren<MassInfoListItem>()) {
        if (const Ref<wire::MassUnitInfo> unit = massDatas.GetOr(index)) {
            item->ShowData(unit, index, isMass);
        }
    }
}

void MassInfoWindow::DoEnable() {
    WindowBase::DoEnable();
    // Only rallies are listened for. A shown call for help is filled again after the player's own
    // help was sent, not by an event.
    if (const Handle<MassManager> mass = FindManager<MassManager>()) {
        Listen(mass->OnMassInfoChange, &MassInfoWindow::UpdateInfo);
    }
}

void MassInfoWindow::FindSelf(const List<Ref<wire::MassUnitInfo>>& units) {
    const std::int64_t me = PlayerId();
    // Cleared first, so that a player who is no longer among the units does not keep his unit from
    // the previous fill.
    selfInfo = nullptr;
    for (const Ref<wire::MassUnitInfo>& unit : units) {
        if (unit && unit->playerId == me) {
            selfInfo = unit;
            break;
        }
    }
}

// The button depends on the player's part in the rally. If he is not in it, he sees Join; if he
// leads it and its type is 0, he sees Cancel; as a member who does not lead, or as leader of
// another type, he sees no button. A null record leaves the window as it was.
void MassInfoWindow::ShowMassData(const Ref<wire::SC_MassInfo>& info) {
    if (!info) {
        return;
    }
    isMass = true;
    massData = info;
    ShowTarget(*this, *info);
    listView->ShowData(info->units, true);
    // Has to come before the button is set, because selfInfo decides both whether it shows and
    // what it says.
    FindSelf(info->units);
    const bool leads = selfInfo && selfInfo->lead == 1;
    btnObj->SetActive(!selfInfo || (leads && info->type == 0));
    btnTxt->SetText(Localized(leads ? Texts::RallyCancel : Texts::RallyJoin));
    titleText->SetText(Localized(Texts::RallyTitle));
    SetTimeText(info->startTime, info->jijieEndTime);
}

void MassInfoWindow::ShowHelpInfo(const Ref<wire::SC_WarnHelpInfoMore>& info) {
    if (!info) {
        return;
    }
    isMass = false;
    helpData = info;
    ShowTarget(*this, *info);
    listView->ShowData(info->units, false);
    FindSelf(info->units);
    // The member under attack cannot help himself.
    btnObj->SetActive(info->defPlayerId != PlayerId());
    // A player who already helps keeps the button with the text that says so, but ActionBtn does
    // nothing for him, as cancelling is for rallies only.
    btnTxt->SetText(Localized(selfInfo ? Texts::RallyHelping : Texts::RallyJoin));
    titleText->SetText(Localized(Texts::RallyHelpTitle));
    SetTimeText(info->startTime, info->jijieEndTime);
}

void MassInfoWindow::UpdateInfo(const Ref<wire::SC_MassInfo>& info) {
    // The event may report another rally, or come while a call for help is shown; either would
    // overwrite the window with the wrong record.
    if (isMass && info && massData && SameRally(*info, *massData)) {
        ShowMassData(info);
    }
}

void MassInfoWindow::SetTimeText(std::int64_t startTime, std::int64_t endTime) {
    // The whole span is fixed at this call and captured by the report: from 10000 to 70000 it is
    // 60000, and with 15000 left the bar stands at 0.75. A span of 0 or less shows a full bar
    // instead of dividing by it.
    const std::int64_t allTime = endTime - startTime;
    timeText->node()->GetOrAddComponent<UITextTime>()->SetTimeWithTarMilliTimestamp(
        endTime, {this, [this, allTime](std::int64_t remaining) {
                      timeText->SetText(
                          UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(remaining)));
                      slider->SetFillAmount(allTime >= 1 ? static_cast<float>(allTime - remaining) /
                                                               static_cast<float>(allTime)
                                                         : 1.0F);
                      // A record whose end has already passed closes the window on the first
                      // report. Both fills call SetTimeText as their last step, so no part of a
                      // fill follows the closing.
                      if (remaining < 1) {
                          FinishWindow();
                          Tip(Texts::RallyGatheringOver);
                      }
                  }});
}

void MassInfoWindow::ActionBtn() {
    // No unit of his own means the player may send an army. Otherwise only the leader of a rally
    // has an action left, and the remaining cases do nothing.
    if (!selfInfo) {
        SetArmy();
    } else if (selfInfo->lead == 1 && isMass) {
        QuitMass();
    }
}

void MassInfoWindow::SetArmy() {
    // The army comes back later through the callback, and ArmySubmit reads isMass only then, so
    // the choice goes to the kind shown at that moment.
    UIUtils::OpenArmyChooser({this, [this](int army) { ArmySubmit(army); }},
                             Localized(Texts::RallyMarch), true, true);
}

void MassInfoWindow::ArmySubmit(int army) {
    if (isMass) {
        MassBtn(army);
    } else {
        HelpBtn(army);
    }
}

Task<> MassInfoWindow::MassBtn(int army) {
    // Held locally because an event may replace massData during the waits; the join and the fetch
    // after it must name the same rally.
    const Ref<wire::SC_MassInfo> rally = massData;
    if (!rally) {
        co_return;
    }
    if (!co_await Manager<MassManager>().ApplyJoinMass(army, rally->playerId, rally->armyId,
                                                       rally->massId)) {
        Tip(Texts::RallyJoinRefused);
        co_return;
    }
    Tip(Texts::RallyJoined);
    const Handle<MassInfoWindow> self = this;
    const Ref<wire::SC_MassInfo> answer =
        co_await Manager<MassManager>().GetMassInfo(rally->playerId, rally->armyId, rally->massId);
    // The window may have closed while the answer was on its way, and a missing answer leaves the
    // earlier record on show.
    if (self && answer) {
        self->ShowMassData(answer);
    }
}

Task<> MassInfoWindow::HelpBtn(int army) {
    const Ref<wire::SC_WarnHelpInfoMore> help = helpData;
    // A player whose unit is already among the helpers sends no second army from here.
    if (selfInfo || !help) {
        co_return;
    }
    // A call for help is addressed by the attacker and his army, not by the member under attack;
    // the fetch below uses the same pair.
    if (!co_await Manager<WarningTowerManager>().Help(help->attPlayerId, help->attArmyId, army)) {
        Tip(Texts::HelpNotSent);
        co_return;
    }
    Tip(Texts::HelpSent);
    const Handle<MassInfoWindow> self = this;
    const Ref<wire::SC_WarnHelpInfoMore> answer =
        co_await Manager<WarningTowerManager>().GetHelpInfo(help->attPlayerId, help->attArmyId);
    if (self && answer) {
        self->ShowHelpInfo(answer);
    }
}

Task<> MassInfoWindow::QuitMass() {
    const Ref<wire::SC_MassInfo> rally = massData;
    if (!rally) {
        co_return;
    }
    // Taken before the wait, because the window can close while the server answers. The tip is
    // shown either way, but only a window that still exists is closed.
    const Handle<MassInfoWindow> self = this;
    if (co_await Manager<MassManager>().CancelMass(rally->armyId, rally->massId)) {
        Tip(Texts::RallyCancelled);
        if (self) {
            self->FinishWindow();
        }
    } else {
        // A refused cancel leaves the window open, so the leader still sees the rally.
        Tip(Texts::RallyCancelRefused);
    }
}

void MassInfoWindow::GoMap() {
    int x = 0;
    int y = 0;
    // isMass has to choose the record: ShowHelpInfo does not clear massData, nor ShowMassData
    // helpData, so a record of the other kind may still be held.
    if (isMass && massData) {
        x = massData->posx;
        y = massData->posy;
    } else if (!isMass && helpData) {
        x = helpData->posx;
        y = helpData->posy;
    }
    UIUtils::EnterWorldMapAt(x, y, true);
}

}  // namespace r47
