/*
 * Runs the lottery's main window from one server panel. ShowUI keeps that panel in `data`, looks
 * up the period's table row, and draws the prices, the countdown, the prizes and the award track
 * from the two. The panel can come from the city's once-a-day step, from the manager's update
 * event, or from `data` itself when the window is enabled again. A purchase is checked against the
 * draw time and the lord's gold, confirmed, and then sent by a task that does not touch the
 * window. The countdown ends in FinishWindow, which also lets the city's queue go on.
 */
#include "game/activity/windows/lottery_main_window.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/activity/lottery_manager.h"
#include "game/activity/windows/lottery_side_windows.h"
#include "game/common/faces/items.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "texts/activity.h"
#include "texts/forge.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using LotteryMainWindowUI = LotteryMainWindow::UI;
R47_RECORD(LotteryMainWindowUI,
           Fields(img_title, text_piaoshu, text_qishu, btn_one, btn_two, btn_three, text_awardtime,
                  btn_onegold, text_onegold, btn_tengold, text_tengold, text_buyaward,
                  img_boxprogress, awardLayoutRect, award));
R47_COMPONENT(LotteryAward, Component, Fields(text_num, obj_unComplete, obj_received, obj_canget),
              Methods(OnBtnClick));
R47_COMPONENT(LotteryMainWindow, WindowBase, Fields(ui),
              Methods(GetLottery_One, GetLottery_Ten, OnBeforeAwards, OnMyBag, OnClose));

namespace {

// The preview of the draw's prizes, and of a cumulative award.

// The title's sprite in the player's language, where there is one.
void ShowTitleInLanguage(const Handle<Image>& title) {
    // The sprite's own name is the key to its translation, so a title without a sprite is left
    // alone. A translated name that the catalogue lacks keeps the picture already set.
    if (!title || !title->sprite()) {
        return;
    }
    const std::string name = LanguageManager::ToLanguageAssetName(title->sprite()->name);
    if (AC_UI::IsIn_AC_UI(name)) {
        title->SetOverrideSprite(AC_UI::GetAssetFromUI<Sprite>(name));
    }
}

// A null `recieve` goes with a hidden button for a plain preview, as in ShowPrize. A marker passes
// its claim and leaves `canGot` to say whether it may be used.
void ShowAwardView(const List<IntPair>& pairs, Action<List<IntPair>> recieve, bool canGot,
                   bool hideBtn, int title) {
    UIUtils::OpenRewardView(pairs, std::move(recieve), canGot, hideBtn, Localized(title));
}

// The confirmed purchase; it holds nothing of the window, which the result window hides.
Task<> BuyTickets(int type) {
    const Ref<wire::SC_LotteryBuy> reply =
        co_await Manager<LotteryManager>().Send_CS_LotteryBuy(type);
    // A reply without tickets counts as no purchase, so no empty result window opens.
    if (!reply || reply->infos.IsEmpty()) {
        co_return;
    }
    if (const auto get = UIManager::Instance().OpenWindow<LotteryGet>()) {
        get->ShowUI(reply->infos);
    }
}

}  // namespace

// "10_1001:5,1002:3" gives num 10 and two pairs. An entry without '_' has a count and no awards. A
// count that is no number is logged and stays 0, while the pairs are still read; a pair for which
// ToVec2 returns null is dropped.
LotteryAwardInfo LotteryAwardInfo::Parse(std::string_view entry) {
    LotteryAwardInfo info;
    const List<std::string> pieces = Split(entry, '_');
    if (const std::optional<int> num = TryParseInt(pieces[0])) {
        info.num = *num;
    } else {
        Log::Error("奖励配置错误 {0}", entry);
    }
    if (pieces.Count() > 1) {
        for (const std::string& pair : SplitNonEmpty(pieces[1], ',')) {
            if (const Ref<IntPair> item = ParseExcelStringTool::ToVec2(pair)) {
                info.awards.Add(*item);
            }
        }
    }
    return info;
}

// An unknown period comes back with a null `define` and empty lists, so callers test `define`
// first. The order of the entries is kept: ShowPrize picks a prize by its index, and the track
// places its markers in column order.
LotteryConfigData LotteryConfigData::Of(int period) {
    LotteryConfigData config;
    config.define = TabtoyLoader::Config().Lottery.Find(
        [period](const Ref<LotteryDefine>& row) { return row->id == period; });
    if (!config.define) {
        Log::Error("Lottery配置表里没有找到当前期数:{0}", period);
        return config;
    }
    for (const std::string& entry : SplitNonEmpty(config.define->award, '=')) {
        config.awards.Add(LotteryAwardInfo::Parse(entry));
    }
    for (const std::string& entry : SplitNonEmpty(config.define->ljAward, '=')) {
        config.boxawards.Add(LotteryAwardInfo::Parse(entry));
    }
    return config;
}

// The counts must ascend, since the first marker not yet reached decides the fill. With counts 10,
// 50 and 100, 30 tickets give (1 + 0.5) / 3 = 0.5, 50 tickets give 2 / 3, and 120 tickets pass
// every marker and give 1. An empty list gives 1 too.
float LotteryTrackFill(const List<LotteryAwardInfo>& boxawards, int myCount) {
    const int n = boxawards.Count();
    for (int i = 0; i < n; ++i) {
        if (boxawards[i].num == myCount) {
            return static_cast<float>(i + 1) / static_cast<float>(n);
        }
        if (myCount < boxawards[i].num) {
            return i == 0 ? 1.0F / static_cast<float>(n)
                          : (static_cast<float>(i) + 0.5F) / static_cast<float>(n);
        }
    }
    return 1;
}

// The markers.

void LotteryAward::SetData(const LotteryAwardInfo& info, Vector2 position) {
    // UpdateState reads the count from `awardinfo`, so the entry is stored before it is called.
    awardinfo = info;
    text_num->SetText(ToString(info.num) + Localized(Texts::LotteryTickets));
    UpdateState();
    node()->SetAnchoredPosition(position);
}

void LotteryAward::UpdateState() {
    // The manager knows a cumulative award by its ticket count, not by its place on the track.
    // State 0 shows the locked look, 1 the claimable and 2 the claimed; any other value would hide
    // all three.
    currentState = Manager<LotteryManager>().getBoxState(awardinfo.num);
    obj_unComplete->SetActive(currentState == 0);
    obj_canget->SetActive(currentState == 1);
    obj_received->SetActive(currentState == 2);
}

// The awards can be looked at in every state, but only state 1 lets them be claimed. The callback
// is bound to this marker, whose Recieve sends the request.
void LotteryAward::OnBtnClick() {
    ShowAwardView(awardinfo.awards, {this, [this](List<IntPair> pairs) { Recieve(pairs); }},
                  currentState == 1, false, Texts::HandbookRewardTitle);
}

// Nothing changes until the server has agreed. The new state is then read back from the manager
// instead of being set here. `pairs` is taken by value because it must outlive the wait for the
// answer.
Task<> LotteryAward::Recieve(List<IntPair> pairs) {
    if (!co_await Manager<LotteryManager>().Send_CS_LotteryGetAwardLJ(awardinfo.num)) {
        co_return;
    }
    UpdateState();
    UIUtils::ShowItemGotWindow(pairs);
}

// The window.

std::string LotteryMainWindow::firstOpenKey() {
    // The player's id is part of the key, so lords who share a device each have their own daily
    // opening.
    return "LotteryMainWindow" + ToString(facts::playerId());
}

Task<> LotteryMainWindow::FirstOpen(Action<> onComplete) {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    // IsCurrentDay has to answer true for the step to go on; SaveCurrentDay is what uses the day
    // up. A tutorial still running also skips the step, without using the day up.
    if (!UIUtils::IsCurrentDay(firstOpenKey()) || !guide || !guide->IsGuideEnd()) {
        onComplete();
        co_return;
    }
    if (!SceneDirector::Instance().IsInCityScene()) {
        onComplete();
    }
    const Ref<wire::SC_LotteryMainPanel> reply =
        co_await Manager<LotteryManager>().Send_CS_LotteryMainPanel();
    if (!reply) {
        // Asked for again as the city next comes up.
        onComplete();
        co_return;
    }
    // A draw already held is not offered again today. One to come waits until the city is on top
    // again, should the lord have opened another window or left it while it was asked, and the day
    // counts only once it has been shown.
    if (reply->openTime <= UIUtils::ClientTimeMillisecond()) {
        // The day is tested again after the wait, because another run of this step may have saved
        // it meanwhile.
        UIUtils::SaveCurrentDay(firstOpenKey());
    } else if (co_await UIUtils::WaitUntilCityOnTop() && UIUtils::IsCurrentDay(firstOpenKey())) {
        if (const auto window = UIManager::Instance().OpenWindow<LotteryMainWindow>(PopUp)) {
            UIUtils::SaveCurrentDay(firstOpenKey());
            // From here the window holds `onComplete` and FinishWindow runs it, so this path
            // returns before the call below.
            window->OnCloseAction = onComplete;
            window->ShowUI(reply);
            co_return;
        }
    }
    onComplete();
}

void LotteryMainWindow::OnStart() {
    WindowBase::OnStart();
    ShowTitleInLanguage(ui.img_title);
    // The marker from the layout is only a template. It stays hidden and outside `awardInsList`,
    // and GetAwardIns clones it.
    ui.award->node()->SetActive(false);
    Manager<LotteryManager>().Action_UpdateMainPanel.Add(this, &LotteryMainWindow::OnUpdatePanel);
}

void LotteryMainWindow::DoEnable() {
    WindowBase::DoEnable();
    ui.btn_one->onClick.Add(WhileEnabled(), [this] { OnClick_One(); });
    ui.btn_two->onClick.Add(WhileEnabled(), [this] { OnClick_Two(); });
    ui.btn_three->onClick.Add(WhileEnabled(), [this] { OnClick_Three(); });
    // A window that comes back draws its last panel again, which also restarts the countdown that
    // DoDisable stopped. Before the first ShowUI there is nothing to draw.
    if (data) {
        ShowUI(data);
    }
}

void LotteryMainWindow::DoDisable() {
    WindowBase::DoDisable();
    // A countdown left running would let Tick close the window while it is disabled.
    TimerExtension::TryKill(timer);
}

void LotteryMainWindow::OnUpdatePanel(const Ref<wire::SC_LotteryMainPanel>& panel) {
    ShowUI(panel);
}

// `panel` must not be null. It is stored first, because the award track and the buttons read
// `data` later.
void LotteryMainWindow::ShowUI(const Ref<wire::SC_LotteryMainPanel>& panel) {
    data = panel;
    configData = LotteryConfigData::Of(panel->idx);
    ui.text_qishu->SetText(Localized(Texts::LotteryPeriod, panel->idx));
    ui.text_piaoshu->SetText(ToString(panel->ljCount));
    ui.text_onegold->SetText(ToString(panel->oneGold));
    ui.text_tengold->SetText(ToString(panel->tenGold));
    ui.text_buyaward->SetText(ToString(panel->myCount));
    // Each new panel replaces the countdown; without this, two timers would tick after an update.
    TimerExtension::TryKill(timer);
    // At or past the draw GetTimeStr writes the draw's text itself and returns an empty string, so
    // no timer starts and the window stays open.
    if (const std::string left = GetTimeStr(panel->openTime); !left.empty()) {
        ui.text_awardtime->SetText(Localized(Texts::LotteryDrawIn, left));
        timer = Timer::EndlessRepeat(1, {this, &LotteryMainWindow::Tick});
    }
    // ShowAward reads the row's icons, so a period without a row must stop here. The texts above
    // need only the panel.
    if (!configData.define) {
        return;
    }
    ShowAward();
    ShowBoxAward();
}

void LotteryMainWindow::Tick() {
    // Without a panel the time is taken as 0, which lies in the past and so ends the countdown.
    const std::string left = GetTimeStr(data ? data->openTime : 0);
    if (left.empty()) {
        TimerExtension::TryKill(timer);
        FinishWindow();
        return;
    }
    ui.text_awardtime->SetText(Localized(Texts::LotteryDrawIn, left));
}

// Only whole seconds count: 1500 ms left give 1, and 999 ms give 0, which is already treated as
// the draw.
std::string LotteryMainWindow::GetTimeStr(std::int64_t time) {
    // A period's time from a hostile server can lie ages away: keep the seconds within an int.
    const std::int64_t seconds = std::clamp<std::int64_t>(
        (time - UIUtils::ClientTimeMillisecond()) / 1000, 0, std::numeric_limits<int>::max());
    if (seconds > 0) {
        return UIUtils::ToTimespanFormatStrInShort(static_cast<int>(seconds), true);
    }
    ui.text_awardtime->SetText(Localized(Texts::LotteryDrawBeingMade));
    return "";
}

void LotteryMainWindow::ShowAward() {
    // The names belong to the three prize buttons in order. Any other number of them is logged and
    // leaves the pictures as they are.
    const List<std::string> names = Split(configData.define->awardIcon, ',');
    if (names.Count() != 3) {
        Log::Error("图标配置错误，数量解析出来不是3 : {0}", configData.define->awardIcon);
        return;
    }
    const Handle<Button> buttons[] = {ui.btn_one, ui.btn_two, ui.btn_three};
    for (int i = 0; i < 3; ++i) {
        // Each picture is caught on its own, so one that fails to load does not cost the other
        // buttons theirs.
        try {
            buttons[i]->node()->GetComponent<Image>()->SetSprite(
                AC_UI::GetAssetFromUI<Sprite>(names[i]));
        } catch (...) {
            Log::Exception("ShowAward", std::current_exception());
        }
    }
}

void LotteryMainWindow::ShowPrize(int index) {
    // A period may have no row or fewer prizes than buttons. The log then gives the period's id,
    // or 0 without a row.
    if (configData.awards.HasIndex(index)) {
        ShowAwardView(configData.awards[index].awards, nullptr, false, true, Texts::PrizeHeader);
    } else {
        Log::Error("奖励配置错误 {0}", configData.define ? configData.define->id : 0);
    }
}

// An inactive marker is a free one, so this returns all of them to the pool. ShowBoxAward calls it
// before it takes any.
void LotteryMainWindow::ResetBoxAward() {
    for (const Handle<LotteryAward>& marker : awardInsList) {
        marker->node()->SetActive(false);
    }
}

Handle<LotteryAward> LotteryMainWindow::GetAwardIns() {
    // The active flag alone tells whether a marker is in use. A clone is made only when none is
    // free, and the marker is switched on before it is returned, or the next call would hand out
    // the same one.
    Handle<LotteryAward> marker = awardInsList.Find(
        [](const Handle<LotteryAward>& pooled) { return !pooled->node()->ActiveSelf(); });
    if (!marker) {
        marker = Instantiate(ui.award, ui.award->node()->Parent());
        marker->node()->SetLocalScale(1);
        marker->node()->SetLocalPosition({0, 0, 0});
        awardInsList.Add(marker);
    }
    marker->node()->SetActive(true);
    return marker;
}

void LotteryMainWindow::ShowBoxAward() {
    ResetBoxAward();
    const List<LotteryAwardInfo>& awards = configData.boxawards;
    const float width = ui.awardLayoutRect->Size().x;
    for (int i = 0; i < awards.Count(); ++i) {
        // Places run from the centre of the track, with the last award at its right end. On a
        // width of 600, three awards stand at -100, 100 and 300. The share (i + 1) / n is the one
        // LotteryTrackFill uses, so the bar's end meets the marker it has reached.
        const float t = static_cast<float>(i + 1) / static_cast<float>(awards.Count());
        GetAwardIns()->SetData(awards[i], {-width / 2 + width * t, 0});
    }
    ui.img_boxprogress->SetFillAmount(LotteryTrackFill(awards, data->myCount));
}

Task<> LotteryMainWindow::GetLottery_One() { return Buy(0, data ? data->oneGold : 0); }

Task<> LotteryMainWindow::GetLottery_Ten() { return Buy(1, data ? data->tenGold : 0); }

Task<> LotteryMainWindow::Buy(int type, int price) {
    // The draw time is checked at each press, since the window can still be open when it arrives.
    // This test also covers the price of 0 that is passed without a panel.
    if (!data || UIUtils::ClientTimeMillisecond() >= data->openTime) {
        co_return;
    }
    if (PlayerResourceNum(wire::ItemResType::Gold) < price) {
        UIUtils::SimpleTips(Localized(Texts::SmithGoldShort));
        co_return;
    }
    // The price serves only the gold check and this question; the request carries the type alone,
    // 0 for one ticket and 1 for ten.
    co_await UIUtils::MsgWindowAsk(Localized(Texts::AskBuyPacks, price),
                                   Unowned([type] { BuyTickets(type); }));
}

Task<> LotteryMainWindow::OnBeforeAwards() {
    const Ref<wire::SC_LotteryHistory> reply =
        co_await Manager<LotteryManager>().Send_CS_LotteryHistory();
    if (!reply) {
        co_return;
    }
    // The window gets a list of its own, which it sorts.
    if (const auto window = UIManager::Instance().OpenWindow<LotteryBeforeWindow>()) {
        window->ShowUI(List<Ref<wire::LotteryHistory>>(reply->his));
    }
}

Task<> LotteryMainWindow::OnMyBag() {
    const Ref<wire::SC_LotteryMyBuy> reply =
        co_await Manager<LotteryManager>().Send_CS_LotteryMyBuy();
    // Only a missing reply stops here; a lord without tickets still sees the bag, empty.
    if (!reply) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<LotteryBag>()) {
        window->ShowUI(reply->infos);
    }
}

void LotteryMainWindow::FinishWindow() {
    // The action is taken out before it runs, so a second call, even one made from inside it,
    // finds nothing to run.
    if (const Action<> done = std::exchange(OnCloseAction, nullptr)) {
        done();
    }
    WindowBase::FinishWindow();
}

}  // namespace r47
