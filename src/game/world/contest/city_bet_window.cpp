/*
 * Shows one contest city and sends the lord's actions for it to CityBetManager. A city id comes in
 * by SetDataById, from the opening parameter, a tab or a refresh, or by OnSelectCity from the
 * selection panel. SelectCity notes it in `id` and asks the manager, and ShowData draws the answer
 * from the manager's OnCityInfoChange. `id` is the city chosen, while `cityData` and `define`
 * belong to the last answer drawn, and ShowData turns away answers for other cities. The actions
 * copy the city, and where needed the guild, before they wait, then ask for the city again to draw
 * what changed.
 */
#include "game/world/contest/city_bet_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/army.h"
#include "game/common/guild/force_flag.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "game/world/contest/city_bet_side_windows.h"
#include "net/wire/map_operations.h"
#include "net/wire/player.h"
#include "texts/activity.h"
#include "texts/world_contest.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/motion.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// The city type whose score ranks take cityScoreRankAward; other types take capitalScoreRankAward.
constexpr int PrefectureSeat = 11002;

// The gangId of an entry in the guild list that is titled as the garrison and not as a guild.
constexpr std::int64_t NotAGuild = -1;

Handle<CityBetManager> Bets() { return FindManager<CityBetManager>(); }

// What `ask` asks of the bets, shown in a window of its own over this one, the answer missing too.
template <class Window, class Ask>
Task<> ShowAnswerOver(Ask ask) {
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    // The window opens after the wait, so nothing is shown while the answer is on its way. The
    // coroutine keeps `ask` by value, so the city id captured in it outlasts the caller.
    const auto answer = co_await ask(*bets);
    if (const Handle<Window> window = UIManager::Instance().OpenWindow<Window>(Unmasked)) {
        window->ShowData(answer);
    }
}

// Gives 0 without a player manager or player data. ShowData takes the result as the first choice
// of a guild to support.
std::int64_t LordGangId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->gangId : 0;
}

std::string Gold(const std::string& text) { return "<color=#DDC089>" + text + "</color>"; }

}  // namespace

R47_RECORD(CityBetGangItem::TransformData, Fields(flag, gangName, title, num, toggle, surportImg));
R47_COMPONENT(CityBetGangItem, UIGridItemBase, Fields(data));
R47_RECORD(CityBetInfoItem::TransformData, Fields(title, num));
R47_COMPONENT(CityBetInfoItem, UIGridItemBase, Fields(data));
R47_RECORD(CityBetListItem::TransformData, Fields(rank, grid));
R47_COMPONENT(CityBetListItem, UIGridItemBase, Fields(data));
R47_RECORD(CityBetSelectItem::TransformData, Fields(title, btn, window, select));
R47_COMPONENT(CityBetSelectItem, UIGridItemBase, Fields(data));
R47_RECORD(CityBetWindow::TransformData,
           Fields(menuGroup, cityTitle, cityMiddleTitle, title, gangGrid, toggleGroup, buffGrid,
                  rankGrid, citySelect, gridCount, btnGroup, massBtn, joinBtn, supportBtn, timeObj,
                  timeTxt, bottomInfoSelect, countDownTime, myScore, myRank));
R47_COMPONENT(CityBetWindow, WindowBase, Fields(data),
              Methods(ShowBetWindow, ShowRecordWindow, ShowScoreWindow, SupportGang, MassBattle,
                      SetArmy, ArmyCancel, ShowCitySelect, HideCitySelect, ShowPPTWindow,
                      OnClick_Close));

// A guild's row.

void CityBetGangItem::OnEnable() {
    data.toggle->onValueChanged.Add(WhileEnabled(), [this](bool on) { Select(on); });
}

void CityBetGangItem::ShowData(const Ref<wire::FlagData>& flag, const std::string& gang,
                               const std::string& title, const std::string& num, std::int64_t id,
                               Action<std::int64_t> callback) {
    // An entry that is no guild has no flag to show.
    data.flag->node()->SetActive(flag != nullptr);
    data.flag->ShowFlag(flag);
    data.gangName->SetText(gang);
    data.title->SetText(title);
    data.num->SetText(num);
    // The id and the callback are stored as a pair, since Select passes the one to the other.
    // SetGangInfo must therefore fill a row before it turns the row's toggle on.
    gangId = id;
    OnSelect = std::move(callback);
}

void CityBetGangItem::EnableToggle(bool toggle) {
    // A cell can be filled again for another guild, so the mark of its last use is cleared,
    // without a call to the listeners. SetGangInfo turns the right row on afterwards.
    data.toggle->SetOnWithoutNotify(false);
    // A toggle that cannot be chosen is not shown at all.
    data.toggle->node()->SetActive(toggle);
    data.toggle->SetInteractable(toggle);
}

// Uses the setter that notifies, unlike EnableToggle, so turning a row on also reports its guild
// to the window through Select.
void CityBetGangItem::Toggle(bool b) { data.toggle->SetOn(b); }

void CityBetGangItem::Surport(bool b) { data.surportImg->SetActive(b); }

void CityBetGangItem::Select(bool b) {
    // Turning off is ignored. When the choice moves from one row to another, the newly chosen row
    // alone reports, and the window's suportGangId is replaced but not cleared.
    if (b && OnSelect) {
        OnSelect(gangId);
    }
}

// A property.

void CityBetInfoItem::ShowData(const std::string& content, const std::string& num) {
    data.num->SetText(num);
    data.title->SetText(content);
}

// A band of ranks.

std::string CityBetListItem::BandLabel(int afterRank, int firstRank, bool isLast) {
    // Tested first, because the last band has no next one and SetRank passes 0 as its afterRank.
    // The subtraction below would otherwise make it a single rank.
    if (isLast) {
        return Localized(Texts::ContestLastBand, firstRank);
    }
    // A band ends just before the next begins. With firstRank 3 and afterRank 4 the difference is
    // 1 and the band is rank 3 alone; with 4 and 11 it is 7 and the label reads 4 to 10.
    if (afterRank - firstRank < 2) {
        return Localized(Texts::ContestOneRank, firstRank);
    }
    return Localized(Texts::ContestRankRange, firstRank, afterRank - 1);
}

void CityBetListItem::Show(int afterRank, const RankReward& band, bool isLast) {
    data.rank->SetText(BandLabel(afterRank, band.rank, isLast));
    const List<IntPair> rewards = band.rewards;
    RewardRow::Fill(*data.grid, rewards);
}

// A city of the selection panel.

void CityBetSelectItem::OnEnable() {
    data.btn->onClick.Add(WhileEnabled(), [this] { OnClick(); });
}

int CityBetSelectItem::StateOf(const wire::CityVieAllInfo& cityData) {
    // isVie is tested before the rank, so a city with isVie 0 gives 7 even if its rank is 3. For
    // the other values of isVie, a rank of 0 or of 6 and more gives 6.
    if (cityData.isVie == 2) {
        return 8;
    }
    if (cityData.isVie == 0) {
        return 7;
    }
    return cityData.rank >= 1 && cityData.rank <= 5 ? cityData.rank : 6;
}

void CityBetSelectItem::ShowData(const Any& value) {
    ShowData(value.AsOr<Ref<wire::CityVieAllInfo>>());
}

void CityBetSelectItem::ShowData(const Ref<wire::CityVieAllInfo>& cityData) {
    if (!cityData) {
        return;
    }
    id = cityData->cityId;
    const Ref<MapCityDefine> row = ToMapCityDefine.Find(id);
    // Kept beside the id because OnClick hands both to the window, which shows this text as the
    // city's name at once. A city without a row has an empty name.
    title = row ? Localized(row->nameId) : std::string();
    data.title->SetText(title);
    SetRank(StateOf(*cityData));
}

void CityBetSelectItem::SetRank(int state) {
    // Turns the state into a single bit for the select group: state 1 gives 1, state 3 gives 4,
    // state 8 gives 128. A state of 0 or less is treated as 1.
    data.select->Show(std::max(1, 1 << std::max(0, state - 1)));
}

void CityBetSelectItem::OnClick() {
    if (data.window) {
        data.window->OnSelectCity(id, title);
    }
}

// The window.

std::string CityBetWindow::GoldText(int gold) {
    // A negative amount gives an empty text, so such an entry shows no number at all, while a bid
    // of 0 is written out.
    if (gold > 0) {
        return UIUtils::ResourceFormat(gold);
    }
    return gold == 0 ? "0" : "";
}

std::string CityBetWindow::EffectValue(int value, int format) {
    // The division is between integers and drops the remainder: 250 with format 100 gives "2%". A
    // format of 0 leaves the value undivided, which also avoids a division by zero.
    return Format("{0}%", format != 0 ? value / format : value);
}

void CityBetWindow::DoEnable() {
    if (const Handle<CityBetManager> bets = Bets()) {
        // This is the way by which answers reach the screen: SelectCity sends the request, but the
        // drawing is done by ShowData.
        Listen(bets->OnCityInfoChange, &CityBetWindow::ShowData);
    }
    Listen(data.menuGroup->OnSelect, &CityBetWindow::OnMenuSelet);
}

void CityBetWindow::SetDataById(int cityId) {
    const Ref<MapCityDefine> row = ToMapCityDefine.FromServer("a contest city", cityId);
    // An id without a row in the city table closes the window before any request is sent.
    if (!row) {
        FinishWindow();
        return;
    }
    OnSelectCity(row->id, Localized(row->nameId));
    // Picks the reward table without drawing it; SetRank draws it as part of ShowData.
    SetRewardDefine(row->type);
}

void CityBetWindow::DynamicCall(const List<std::string>& params) {
    WindowBase::DynamicCall(params);
    if (params.IsEmpty()) {
        return;
    }
    // The first parameter names the activity, and the window starts on the first of its cities.
    // The list found here serves until SetTabs replaces it with the cities of the answer.
    citys = UIUtils::GetCurrentActivityCity(params[0]);
    if (citys.IsEmpty()) {
        Log::Warning("Warning： 城市活动没有城市ID");
        FinishWindow();
        return;
    }
    SetDataById(citys[0]->id);
}

void CityBetWindow::OnSelectCity(int cityId, std::string cityName) {
    SelectCity(cityId, std::move(cityName));
}

Task<> CityBetWindow::SelectCity(int cityId, std::string cityName) {
    // Set before the request, because ShowData compares each answer with it. The titles change at
    // once too, ahead of the rest of the window.
    id = cityId;
    data.cityTitle->SetText(cityName);
    data.cityMiddleTitle->SetText(cityName);
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    // The answer is drawn by ShowData before the wait ends.
    const Ref<wire::SC_CityVieInfo> answer = co_await bets->CityViewInfo(cityId);
    if (id != cityId) {
        // Another city was chosen meanwhile; its own answer decides.
        co_return;
    }
    // A missing answer, or one with openState 0, closes the window even if ShowData has just drawn
    // it.
    if (!answer || answer->openState == 0) {
        FinishWindow();
        co_return;
    }
    // The tabs follow the order of cityIds, so the index is also the tab's position. The tab is
    // marked without its callback, since OnMenuSelet would start another request for the same
    // city. A city that has no tab leaves the marking as it is.
    const int position = answer->cityIds.IndexOf(cityId);
    if (position >= 0) {
        data.menuGroup->SelectWithoutCallback(position);
    }
}

void CityBetWindow::SetRewardDefine(int cityType) {
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    // emplace replaces the rewards held for the city shown before.
    rankRewards.emplace(cityType == PrefectureSeat ? global->cityScoreRankAward
                                                   : global->capitalScoreRankAward);
}

void CityBetWindow::ShowData(const Ref<wire::SC_CityVieInfo>& info) {
    // The server's news of another contest city is not this window's: what it shows, and what its
    // buttons send, stay with the city chosen.
    if (!info || (id != 0 && info->cityId != id)) {
        // While `id` is still 0 no city has been chosen, and news of any city is drawn.
        return;
    }
    // Stored before the steps below, which take no argument and read cityData.
    cityData = info;
    define = ToMapCityDefine.Find(info->cityId);
    // Must come before SetGangInfo. Turning a row on there replaces this default through
    // OnSelectGang, and a later assignment would undo the choice that the row shows.
    suportGangId = LordGangId();
    if (define) {
        // The rank rewards are those of the city shown, however it was chosen.
        SetRewardDefine(define->type);
    }
    SetTabs();
    data.title->SetText(
        Localized(info->type != 0 ? Texts::ContestFightingGuilds : Texts::ContestBiddingGuilds));
    SetGangInfo();
    SetInfos();
    SetRank();
    SetBottonInfo();
    ShowCitys();
    data.btnGroup->Show(info->type != 0 ? 2 : 1);
    InitScoreBtns();
}

void CityBetWindow::SetTabs() {
    citys.Clear();
    List<std::string> names;
    for (const int cityId : cityData->cityIds) {
        // A city without a row still gets an entry: null in citys and its bare id as the tab's
        // name. The tabs thus keep the positions of cityIds, which OnMenuSelet and SelectCity rely
        // on.
        const Ref<MapCityDefine> row = ToMapCityDefine.FromServer("a contest city", cityId);
        citys.Add(row);
        names.Add(row ? Localized(row->nameId) : Format("{0}", cityId));
    }
    data.menuGroup->SetList(names);
}

void CityBetWindow::OnMenuSelet(std::string value) {
    // Text that is not a number counts as the first tab. The position is then checked against the
    // answer now held, since SetDataById needs one of its ids.
    const int position = TryParseInt(value).value_or(0);
    if (cityData && position >= 0 && position < cityData->cityIds.Count()) {
        SetDataById(cityData->cityIds[position]);
    }
}

void CityBetWindow::SetGangInfo() {
    const int phase = cityData->type;
    const std::int64_t side = cityData->gangId;
    const std::string rowTitle =
        Localized(phase != 0 ? Texts::ContestRowFighting : Texts::ContestRowBid);
    // All rows may be off while they are being filled. The last line of this method sets the rule
    // for the phase: in the fight one row has to stay on, in the bidding none needs to.
    data.toggleGroup->allowSwitchOff = true;
    // Missing entries are dropped before the rows are counted, so that index 0, the default choice
    // below, is a real entry.
    const List<Ref<wire::GangVieInfo>> gangs =
        cityData->gangs.Where([](const Ref<wire::GangVieInfo>& gang) { return gang != nullptr; });
    data.gangGrid->SetCount(
        gangs.Count(),
        {this, [&](const Handle<UIGridItemBase>& cell, int index) {
             const Handle<CityBetGangItem> row = cell.As<CityBetGangItem>();
             if (!row) {
                 return;
             }
             const wire::GangVieInfo& gang = *gangs[index];
             // Nothing can be chosen during the bidding. In the fight a lord without a side may
             // choose among all rows; with side 42, the row of guild 42 alone keeps its toggle.
             row->EnableToggle(phase != 0 && (side < 1 || gang.gangId == side));
             row->ShowData(gang.flag, gang.gangName,
                           gang.gangId == NotAGuild ? Localized(Texts::ContestGarrison) : rowTitle,
                           GoldText(gang.gold), gang.gangId,
                           {this, [this](std::int64_t gangId) { OnSelectGang(gangId); }});
             // Marks the lord's side or, without one, the first row. With side 0 the toggle of row
             // 0 goes on and its guild becomes suportGangId, so the support button has a guild to
             // ask about straight away.
             const bool on = phase != 0 && ((index == 0 && side < 1) || gang.gangId == side);
             if (on) {
                 row->Toggle(true);
             }
             row->Surport(gang.gangId == side);
         }});
    data.toggleGroup->allowSwitchOff = phase == 0;
}

void CityBetWindow::SetInfos() {
    List<std::pair<std::string, std::string>> rows;
    for (const std::string& line : UIUtils::GetFixPro(cityData->cityId)) {
        // The fixed properties come as whole lines, so their value column stays empty. Effects are
        // split into description and value, and an effect without a row is left out.
        rows.Add({line, ""});
    }
    for (const int effect : cityData->effects) {
        if (const Ref<AdditiveDefine> row = ToAdditiveDefine.Find(effect)) {
            rows.Add({Localized(row->descId), EffectValue(row->value, row->format)});
        }
    }
    data.buffGrid->SetCount(
        rows.Count(), {this, [rows](const Handle<UIGridItemBase>& cell, int index) {
                           if (const Handle<CityBetInfoItem> item = cell.As<CityBetInfoItem>()) {
                               item->ShowData(rows[index].first, rows[index].second);
                           }
                       }});
}

void CityBetWindow::SetRank() {
    // Without rewards chosen the grid gets no rows.
    const List<RankReward> bands = rankRewards ? rankRewards->rewards : List<RankReward>();
    data.rankGrid->SetCount(
        bands.Count(), {this, [bands](const Handle<UIGridItemBase>& cell, int index) {
                            if (const Handle<CityBetListItem> item = cell.As<CityBetListItem>()) {
                                const bool last = index == bands.Count() - 1;
                                // Each band needs the start of the next one. Bands that start at
                                // 1, 2 and 4 become rank 1, ranks 2 to 3, and an open band from 4,
                                // for which the 0 is a mere filler.
                                item->Show(last ? 0 : bands[index + 1].rank, bands[index], last);
                            }
                        }});
}

void CityBetWindow::SetBottonInfo() {
    const bool battle = cityData->type != 0;
    data.bottomInfoSelect->Show(battle ? 2 : 1);
    if (battle) {
        data.myScore->SetText(Format("{0}", cityData->myScore));
        // The score decides, not the rank: below 1 the lord is shown as unranked whatever myRank
        // holds.
        data.myRank->SetText(cityData->myScore < 1 ? Localized(Texts::Unranked)
                                                   : Format("{0}", cityData->myRank));
        return;
    }
    // The timer is added on first need and found again on later redraws, so that one timer alone
    // writes to this label.
    Handle<UITextTime> countDown = data.countDownTime->node()->GetComponent<UITextTime>();
    if (!countDown) {
        countDown = data.countDownTime->node()->AddComponent<UITextTime>();
    }
    if (UIUtils::ClientTimeMillisecond() < cityData->endTime) {
        countDown->SetTimeWithTarMilliTimestamp(
            cityData->endTime,
            {this, [this](std::int64_t left) {
                 data.countDownTime->SetText(Localized(Texts::ContestBiddingEnds,
                                                       Gold(UIUtils::ToTimespanFormatStrInShort(
                                                           UIUtils::SecondsToShow(left), false))));
                 // When the time runs out the city is asked for again, which brings in the phase
                 // that follows the bidding.
                 if (left <= 0) {
                     UpdateData();
                 }
             }});
    } else {
        // A timer still running from an earlier answer would write its own time over the zeros set
        // here. No new one is started, so no refresh follows from this branch.
        countDown->Stop();
        data.countDownTime->SetText(Localized(Texts::ContestBiddingEnds, Gold("00:00:00")));
    }
}

void CityBetWindow::ShowCitys() {
    data.gridCount->SetCount(
        cityData->infos.Where([](const auto& info) { return info != nullptr; }));
    // Each answer drawn closes the selection panel, so choosing a city in it closes it once the
    // answer arrives.
    data.citySelect->SetActive(false);
}

void CityBetWindow::InitScoreBtns() {
    // The buttons set below belong to the fight; during the bidding btnGroup shows its other state
    // and they are left as they were.
    if (cityData->type == 0) {
        return;
    }
    const std::int64_t side = cityData->gangId;
    // A call to arms needs a side and the server's leave in callBattle. Joining and supporting
    // exclude each other: a lord with a side can join, one without can support.
    const bool canCall = side != 0 && cityData->callBattle == 1;
    data.massBtn->SetActive(canCall);
    data.joinBtn->SetActive(side != 0);
    data.supportBtn->SetActive(side == 0);
    const bool cooling = canCall && cityData->callInsTime > 0;
    data.timeObj->SetActive(cooling);
    if (!cooling) {
        return;
    }
    Handle<UITextTime> countDown = data.timeTxt->node()->GetComponent<UITextTime>();
    if (!countDown) {
        countDown = data.timeTxt->node()->AddComponent<UITextTime>();
    }
    // callInsTime is the time still left, whereas the bidding's endTime is a moment on the clock,
    // hence the different setter. At 0 the callback hides the timer by itself, without another
    // request.
    countDown->SetTimeWithRemainMillisecond(
        cityData->callInsTime, {this, [this](std::int64_t left) {
                                    data.timeObj->SetActive(left > 0);
                                    data.timeTxt->SetText(UIUtils::ToTimespanFormatStrInShort(
                                        UIUtils::SecondsToShow(left), false));
                                }});
}

void CityBetWindow::UpdateData() { RefreshLater(); }

// Asks again one second later for the city that was chosen when the wait began.
Task<> CityBetWindow::RefreshLater() {
    const int cityId = id;
    co_await Wait::Seconds(1, this);
    SetDataById(cityId);
}

// The buttons. Each takes the city, and the guild, that the window shows when it is pressed.

void CityBetWindow::ShowBetWindow() {
    // The bidding is refused here once the fight has begun. Before any answer is held the request
    // still goes out, and the limits that come back decide.
    if (cityData && cityData->type != 0) {
        UIUtils::SimpleTips(Localized(Texts::ContestBiddingOver));
        return;
    }
    OpenBet(id);
}

Task<> CityBetWindow::OpenBet(int cityId) {
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    const Ref<wire::SC_CityVieReady> limits = co_await bets->GetCityViewReady(cityId);
    // The dialog needs limits to work with, so no answer, or a least bid of 0 or below, opens
    // nothing.
    if (!limits || limits->minVie <= 0) {
        co_return;
    }
    if (const Handle<CityBetViewWindow> dialog =
            UIManager::Instance().OpenWindow<CityBetViewWindow>(Unmasked)) {
        dialog->ShowData(limits);
    }
}

void CityBetWindow::ShowRecordWindow() { OpenRecord(id); }

Task<> CityBetWindow::OpenRecord(int cityId) {
    return ShowAnswerOver<CityBetRecordViewWindow>(
        [cityId](CityBetManager& bets) { return bets.CityViewRecord(cityId); });
}

void CityBetWindow::ShowScoreWindow() { OpenScore(id); }

Task<> CityBetWindow::OpenScore(int cityId) {
    return ShowAnswerOver<CityBetScoreViewWindow>(
        [cityId](CityBetManager& bets) { return bets.CityScoreRecord(cityId); });
}

void CityBetWindow::SupportGang() {
    if (!cityData) {
        return;
    }
    // The chosen guild is looked up for its name and to make sure that it takes part. The default
    // from ShowData is the lord's own guild, which may not be in the list; then no question is
    // asked.
    const Ref<wire::GangVieInfo> gang = cityData->gangs.Find(
        [&](const Ref<wire::GangVieInfo>& each) { return each && each->gangId == suportGangId; });
    if (!gang) {
        return;
    }
    // Copied before the question is shown, so that a yes supports the guild named in it, even if
    // another row or city has been chosen meanwhile.
    const int cityId = id;
    const std::int64_t gangId = suportGangId;
    UIUtils::MsgWindowAsk(Localized(Texts::ContestSupportAsk, Gold(gang->gangName)),
                          {this, [this, cityId, gangId] { Support(cityId, gangId); }});
}

Task<> CityBetWindow::Support(int cityId, std::int64_t gangId) {
    const Handle<CityBetManager> bets = Bets();
    // The city is asked for again after a success, so that the answer's gangId marks the side and
    // swaps the support button for the join button.
    if (bets && co_await bets->SupportGang(cityId, gangId)) {
        SetDataById(cityId);
    }
}

void CityBetWindow::MassBattle() {
    if (const Handle<CityBetManager> bets = Bets()) {
        bets->MassBattle(id);
    }
    SetDataById(id);
}

void CityBetWindow::SetArmy() {
    // Before the first answer there is no city to send a team to.
    if (!define) {
        return;
    }
    // The team goes to the city shown when the chooser opened.
    const int sceneType = define->type;
    const int cityId = define->id;
    UIUtils::OpenArmyChooser(
        {this, [this, sceneType, cityId](int army) { ArmySubmit(sceneType, cityId, army); }},
        Localized(Texts::ContestJoinLabel), true, true);
}

void CityBetWindow::ArmyCancel() { UIUtils::CloseArmyChooser(); }

Task<> CityBetWindow::ArmySubmit(int sceneType, int cityId, int army) {
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    // A refusal leaves the window as it is and shows a tip; a success also fetches the city again.
    if (co_await bets->JoinCityBattle(sceneType, cityId, army)) {
        SetDataById(cityId);
        UIUtils::SimpleTips(Localized(Texts::ContestJoined));
    } else {
        UIUtils::SimpleTips(Localized(Texts::ContestJoinFailed));
    }
}

void CityBetWindow::ShowCitySelect() {
    // Made visible before the motion starts on it. ShowCitys has already filled the panel from the
    // last answer.
    data.citySelect->SetActive(true);
    UIUtils::OutBounce(data.citySelect);
}

void CityBetWindow::HideCitySelect() { data.citySelect->SetActive(false); }

void CityBetWindow::ShowPPTWindow() {
    // The contest's picture-slide help.
    Jumps::Open("ShowPPTTutorial", {.texts = {"3"}});
}

}  // namespace r47
