/*
 * Runs the dialog for bidding on a city, the log of bids and the score ranking. The dialog takes
 * its limits from the server's message and keeps the slider, the two step buttons and the label in
 * agreement on one number, count, which Submit checks against those limits before Bid sends it
 * through CityBetManager. The log and the ranking share another path: the window passes the
 * message's records to its list view, Indexed pairs each with its place, and each cell unpacks its
 * pair and writes its texts.
 */
#include "game/world/contest/city_bet_side_windows.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/common/world/city_bet_manager.h"
#include "net/wire/map_operations.h"
#include "texts/world_contest.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr int BidHelpTip = 20031;

std::string Gold(const std::string& text) { return "<color=#DDC089>" + text + "</color>"; }

// The rows of a list, each with its place.
template <class Record>
List<Ref<IndexedRecord<Record>>> Indexed(const List<Ref<Record>>& records) {
    // Places count from 0 in the order the records came; nothing is sorted here. The cells ask for
    // exactly this wrapped type, so a change to it has to be made in their SetData as well.
    List<Ref<IndexedRecord<Record>>> rows;
    for (int index = 0; index < records.Count(); ++index) {
        rows.Add(Share(IndexedRecord<Record>{.index = index, .data = records[index]}));
    }
    return rows;
}

}  // namespace

R47_RECORD(CityBetViewWindow::TransformData,
           Fields(icon, name, lastValue, min, max, current, add, reduce, slider, desc));
// Submit is registered by name here, while DoEnable hooks up only the slider and the two step
// buttons.
R47_COMPONENT(CityBetViewWindow, WindowBase, Fields(data), Methods(Submit));
R47_RECORD(CityBetRecordListItem::TransformData, Fields(title, time, count));
R47_COMPONENT(CityBetRecordListItem, BaseListViewItem, Fields(ui));
R47_RECORD(CityBetScoreListItem::TransformData, Fields(group, rank, title, gangName, count));
R47_COMPONENT(CityBetScoreListItem, BaseListViewItem, Fields(ui));
R47_COMPONENT(CityBetRecordListView, UGUIListView);
R47_COMPONENT(CityBetScoreListView, UGUIListView);
R47_RECORD(CityBetRecordViewWindow::TransformData, Fields(listView));
R47_COMPONENT(CityBetRecordViewWindow, WindowBase, Fields(data));
R47_RECORD(CityBetScoreViewWindow::TransformData, Fields(listView, myRank));
R47_COMPONENT(CityBetScoreViewWindow, WindowBase, Fields(data));

// The bid dialog.

void CityBetViewWindow::DoEnable() {
    data.slider->onValueChanged.Add(WhileEnabled(), [this](float value) { SetValue(value); });
    data.add->onClick.Add(WhileEnabled(), [this] { AddValue(); });
    data.reduce->onClick.Add(WhileEnabled(), [this] { ReduceValue(); });
    // A bid still waiting when the window was last disabled may have left this set, and Submit
    // would then ignore every tap.
    bidding_ = false;
}

// Moves the slider without letting its change handler act. The handler works count out again from
// the fraction, and rounding could make it one less than the number just chosen, so setValue is
// down for the length of the move.
void CityBetViewWindow::MoveSlider(float fraction) {
    setValue = false;
    data.slider->SetValue(fraction);
    setValue = true;
}

void CityBetViewWindow::ShowData(const Ref<wire::SC_CityVieReady>& limits) {
    if (!limits) {
        return;
    }
    cityData = limits;
    const Ref<MapCityDefine> city = TabtoyLoaderExtension::ToMapCityDefine.Find(limits->cityId);
    data.icon->SetSprite(city ? AC_UI::GetAssetFromUI<Sprite>(city->icon) : nullptr);
    data.name->SetText(city ? Localized(city->nameId) : "");
    data.lastValue->SetText(Format("{0}", limits->lastVie));
    data.min->SetText("0");
    data.max->SetText(Format("{0}", limits->haveVie));
    // Starts at the least bid, or at all the player has when that is less. With minVie 100 and
    // haveVie 400 the slider stands at 0.25; with haveVie 40 the start is 40 and the slider is
    // full.
    const int start = std::min(limits->minVie, limits->haveVie);
    // With nothing to bid the division would be by zero, so the slider is put at its end; it is
    // also locked below.
    MoveSlider(limits->haveVie == 0 ? 1.0F
                                    : std::min(1.0F, static_cast<float>(start) /
                                                         static_cast<float>(limits->haveVie)));
    count = start;
    data.current->SetText(Format("{0}", count));
    data.desc->SetText(UIUtils::GetTipsById(BidHelpTip));
    data.slider->SetInteractable(limits->haveVie > 0);
}

void CityBetViewWindow::SetValue(float value) {
    if (!setValue || !cityData) {
        return;
    }
    const int most = cityData->haveVie;
    // The fraction is cut down to a whole number: 0.25 of 250 is 62.5 and gives 62. The upper
    // bound matters for large sums, since a float cannot hold every integer above 16,777,216:
    // 16,777,219 becomes 16,777,220.
    count = std::min(most, static_cast<int>(static_cast<float>(most) * value));
    data.current->SetText(Format("{0}", count));
}

void CityBetViewWindow::AddValue() {
    if (!cityData) {
        return;
    }
    const int most = cityData->haveVie;
    // Steps count itself and then moves the slider to match, so the buttons reach exact numbers
    // that dragging may jump over. At haveVie the count stays put.
    count = std::min(count + 1, most);
    MoveSlider(most == 0 ? 1.0F : std::min(1.0F, static_cast<float>(count) / most));
    data.current->SetText(Format("{0}", count));
}

void CityBetViewWindow::ReduceValue() {
    if (!cityData) {
        return;
    }
    const int most = cityData->haveVie;
    // Stops at 0, which may be shown but not sent: Submit asks for at least 1.
    count = std::max(count - 1, 0);
    MoveSlider(most == 0 ? 1.0F : std::max(0.0F, static_cast<float>(count) / most));
    data.current->SetText(Format("{0}", count));
}

// The order of the checks matters. Zero is turned away first; minVie counts only while there is no
// earlier bid; after that a bid must exceed lastVie. With lastVie 0 and minVie 100, 50 is refused
// and 100 goes out. With lastVie 300, 300 is refused and 301 goes out, whatever minVie is. The
// last branch is therefore reached only when lastVie is at least count.
void CityBetViewWindow::Submit() {
    if (!cityData || bidding_) {
        return;
    }
    if (count < 1) {
        UIUtils::SimpleTips(Gold(Localized(Texts::ContestBidAtLeastOne)));
    } else if (cityData->lastVie < 1 && count < cityData->minVie) {
        UIUtils::SimpleTips(
            Localized(Texts::ContestFirstBidMinimum, Gold(Format("{0}", cityData->minVie))));
    } else if (count > cityData->lastVie) {
        Bid(cityData->cityId, count);
    } else {
        UIUtils::SimpleTips(Localized(Texts::ContestBidTooLow, Gold(Format("{0}", count)),
                                      Gold(Format("{0}", cityData->lastVie))));
    }
}

Task<> CityBetViewWindow::Bid(int cityId, int gold) {
    const Handle<CityBetManager> bets = FindManager<CityBetManager>();
    if (!bets) {
        co_return;
    }
    // One bid at a time: a second tap would make the first one's wait fail.
    bidding_ = true;
    const bool accepted = co_await bets->CityView(cityId, gold);
    // Cleared whatever the answer, so after a refusal the dialog stays open and another bid can be
    // sent.
    bidding_ = false;
    if (accepted) {
        FinishWindow();
    }
}

// The bid log.

void CityBetRecordListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, listView);
    const auto entry = value.AsOr<Ref<IndexedRecord<wire::CityVieJL>>>();
    // A value that does not hold this list's kind of entry leaves the cell's texts untouched.
    if (entry) {
        SetData(entry->data, entry->index);
    }
}

void CityBetRecordListItem::SetData(const Ref<wire::CityVieJL>& record, int /*index*/) {
    data = record;
    if (!data) {
        return;
    }
    ui.title->SetText(data->gangName);
    ui.time->SetText(DateTimeUtils::ToMilliDateTimeStrFormat(data->time, "MM-dd HH:mm:ss"));
    ui.count->SetText(Format("{0}", data->gold));
}

void CityBetRecordListView::ShowData(const List<Ref<wire::CityVieJL>>& list) {
    datas = list;
    UpdateList(Indexed(datas));
    // Set after the new rows are in, so a list shown again does not keep the scroll position of
    // the former one.
    SetScrollPercent(0);
}

void CityBetRecordViewWindow::ShowData(const Ref<wire::SC_CityVieJL>& records) {
    // Without a message the list is given no rows, which clears those of an earlier showing.
    data.listView->ShowData(records ? records->jilu : List<Ref<wire::CityVieJL>>());
}

// The score ranking.

void CityBetScoreListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, listView);
    const auto entry = value.AsOr<Ref<IndexedRecord<wire::CityScoreJL>>>();
    if (entry) {
        SetData(entry->data, entry->index);
    }
}

// The place counts from 0 and the rank shown from 1, so the first record reads 1. A null record
// still gets its mark and rank, with empty names and a score of 0.
void CityBetScoreListItem::SetData(const Ref<wire::CityScoreJL>& record, int place) {
    data = record;
    index = place;
    ui.group->Show(MarkOf(index));
    ui.rank->SetText(Format("{0}", index + 1));
    ui.title->SetText(data ? data->name : "");
    ui.gangName->SetText(data ? data->gangName : "");
    ui.count->SetText(Format("{0}", data ? data->score : 0));
}

void CityBetScoreListView::ShowData(const List<Ref<wire::CityScoreJL>>& list) {
    datas = list;
    UpdateList(Indexed(datas));
    SetScrollPercent(0);
}

void CityBetScoreViewWindow::ShowData(const Ref<wire::SC_CityScoreJL>& scores) {
    data.listView->ShowData(scores ? scores->jilu : List<Ref<wire::CityScoreJL>>());
    // Without a message the player's own score and rank both read 0, beside an empty list.
    data.myRank->SetText(Localized(Texts::ContestMyScore, scores ? scores->myScore : 0,
                                   scores ? scores->mySort : 0));
}

}  // namespace r47
