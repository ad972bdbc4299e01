/*
 * Draws the invasion event from one server panel. ForeignWindow fetches the panel, turns its stage
 * into a mask that selects a page, and hands the panel to that page's virtual Show. A page stores
 * the panel in foreignData before it draws, and the helpers for rewards, reports, score and times
 * read it from there. A page that is enabled also subscribes to the manager's panel changes and
 * redraws through the same Show. Amounts picked in the donation and item panels come back through
 * OnChange as a preview on texts and bars. The NPC jump at the end enters the same window with a
 * panel it fetched itself.
 */
#include "game/invasion/windows/foreign_window.h"

#include <charconv>

#include "app/language_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/army.h"
#include "game/common/faces/world.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/enemy_map_window.h"
#include "game/invasion/windows/foreign_panels.h"
#include "game/invasion/windows/foreign_score_reward_window.h"
#include "game/invasion/windows/foreign_wall.h"
#include "texts/invasion.h"
#include "ui/effects/ui_effects.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(ForeignLeftPanel, Component, Fields(nameTxt, iconImg, titleTxt, descTxt));
// rewardGrid is optional because the donation and the loop pages never fill it; SetReward returns
// at once where a page has none.
R47_COMPONENT(ForeignBaseStage, Component, Fields(leftPanel), Optional(rewardGrid),
              Methods(GoWorld));
R47_COMPONENT(ForeignFirstStage, ForeignBaseStage,
              Fields(wallSlider, heroPanel, soldierPanel, resPanel, HonorTxt, honorAddTxt,
                     donateSelect, donateStage));
R47_COMPONENT(ForeignSecondStage, ForeignBaseStage,
              Fields(wallSlider, recordGrid, timeTxt, scoreTxt), Methods(ShowScore));
R47_COMPONENT(ForeignThirdStage, ForeignBaseStage, Fields(contentTxt, wallSlider, recordGrid));
R47_COMPONENT(ForeignFourthStage, ForeignBaseStage,
              Fields(itemPanel, sliderImg, sliderAddImg, actionNum, actionAdd, reattackBtn, title),
              Methods(ReAttack));
R47_COMPONENT(ForeignWindow, WindowBase, Fields(partSelect), Methods(OnClose));

using namespace TabtoyLoaderExtension;

namespace {

// These stand in for a sub-record the panel lacks. They need static storage, since Defence,
// Invasion and CounterAttack return references to them.
const wire::StageDataDY NoDefence;
const wire::StageDataRQ NoInvasion;
const wire::StageDataFG NoCounterAttack;

// A countdown on a text, made where the text has none.
Handle<UITextTime> ClockOf(const Handle<Label>& text) {
    // The same component comes back for the same text, so a Stop reaches the countdown that an
    // earlier panel started there.
    return text->node()->GetOrAddComponent<UITextTime>();
}

// Whole seconds, rounded down: 61999 ms is shown as 61 seconds, and the last 999 ms as 0.
std::string Span(std::int64_t milliseconds) {
    return UIUtils::ToTimespanFormatStrInShort(static_cast<int>(milliseconds / 1000));
}

}  // namespace

// --- the left panel ---

void ForeignLeftPanel::Show(const Ref<wire::SC_WKMainPanel>& panel) {
    // A null panel or an id without a row blanks the name. The picture is replaced only when the
    // row names one; otherwise the sprite already there stays.
    const Ref<WokouDefine> row = panel ? ToWokouDefine.Find(panel->waidiId) : nullptr;
    nameTxt->SetText(row ? Localized(row->nameId) : std::string());
    iconImg->SetActive(true);
    if (row && !row->bigPicture.empty()) {
        iconImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->bigPicture));
    }
    SetStage(panel);
}

std::string ForeignLeftPanel::GetStageName(int stage) {
    switch (stage) {
    case 0:
        return Localized(Texts::ForeignStage0);
    case 1:
        return Localized(Texts::ForeignStage1);
    case 2:
        return Localized(Texts::ForeignStage2);
    case 3:
        return Localized(Texts::ForeignStage3);
    case 4:
        return Localized(Texts::ForeignStage4);
    default:
        return Localized(Texts::ForeignStageOther);
    }
}

std::string ForeignLeftPanel::GetStageDesc(int stage) {
    // The description rows follow one another from Stage1, so stage 2 gives 30200 + 2 = 30202. A
    // stage outside 0 to 4 falls back to the row of stage 0, 30200.
    return UIUtils::GetTipsById(stage >= 0 && stage <= 4 ? Stage1 + stage : Stage1);
}

// Accepts a null panel, which counts as stage 0 with an end time of 0 and therefore shows as
// ended.
void ForeignLeftPanel::SetStage(const Ref<wire::SC_WKMainPanel>& panel) {
    const int stage = panel ? panel->stage : 0;
    descTxt->SetText(GetStageDesc(stage));
    const std::string name = ColorUtils::withColor(GetStageName(stage), ColorUtils::WHITE);
    const std::int64_t end = panel ? panel->stageEndTime : 0;
    const Handle<UITextTime> clock = ClockOf(titleTxt);
    if (UIUtils::ClientTimeMillisecond() >= end) {
        // The clock is stopped before the text is set, because a countdown left from an earlier
        // panel would go on writing over it.
        clock->Stop();
        titleTxt->SetText(Localized(Texts::ForeignStageEnded, name));
        return;
    }
    clock->SetTimeWithTarMilliTimestamp(
        end, {this, [this, name](std::int64_t left) {
                  // The name is captured by value, as this runs long after SetStage has returned.
                  // Below 1 ms the text changes to the ended form by itself, without waiting for a
                  // new panel.
                  titleTxt->SetText(left < 1
                                        ? Localized(Texts::ForeignStageEnded, name)
                                        : Localized(Texts::ForeignStageTime, name, Span(left)));
              }});
}

// --- what every page does ---

Ref<WokouDefine> ForeignBaseStage::Define() const {
    return foreignData ? ToWokouDefine.Find(foreignData->waidiId) : nullptr;
}

const wire::StageDataDY& ForeignBaseStage::Defence() const {
    // The reference points into the current panel, so use it before foreignData is replaced and do
    // not keep it in a callback.
    return foreignData && foreignData->stageDY ? *foreignData->stageDY : NoDefence;
}

const wire::StageDataRQ& ForeignBaseStage::Invasion() const {
    return foreignData && foreignData->stageRQ ? *foreignData->stageRQ : NoInvasion;
}

const wire::StageDataFG& ForeignBaseStage::CounterAttack() const {
    return foreignData && foreignData->stageFG ? *foreignData->stageFG : NoCounterAttack;
}

void ForeignBaseStage::Show(const Ref<wire::SC_WKMainPanel>& panel) { foreignData = panel; }

void ForeignBaseStage::AddListener() {
    if (const Handle<ForeignMnager> manager = FindManager<ForeignMnager>()) {
        // Show is virtual, so a change of the panel runs the page's own override and redraws the
        // whole page, not just the stored reference.
        Listen(manager->OnPanelChange, &ForeignBaseStage::Show);
    }
}

// Reads the wall's position from the event's row as "x:y": "120:45" enters the map at x 120, y 45.
// With no row, fewer than two parts or a blank first part, it shows a tip and stays.
void ForeignBaseStage::GoWorld() {
    const Ref<WokouDefine> row = Define();
    const List<std::string> parts = row ? Split(row->greatWallPos, ':') : List<std::string>{};
    int x = 0;
    int y = 0;
    if (parts.Count() < 2 || Trim(parts[0]).empty()) {
        UIUtils::SimpleTips(Localized(Texts::ForeignNoWall));
        return;
    }
    const std::string first = Trim(parts[0]);
    const std::string second = Trim(parts[1]);
    // from_chars leaves its target alone when it finds no number, so such a part counts as the 0
    // set above.
    std::from_chars(first.data(), first.data() + first.size(), x);
    std::from_chars(second.data(), second.data() + second.size(), y);
    UIUtils::EnterWorldMapAt(x, y, true);
}

void ForeignBaseStage::SetReward() {
    if (!rewardGrid) {
        return;
    }
    const Ref<WokouDefine> row = Define();
    // No row means group 0, which is never looked up and gives an empty list. The last defence has
    // a reward group of its own. Reading foreignData->stageDY is possible here because a row is
    // found only when foreignData is set.
    const int group = !row                                            ? 0
                      : Defence().isLast == 1 && foreignData->stageDY ? row->succAwardIdLast
                                                                      : row->succAwardId;
    const Handle<DropManager> drops = FindManager<DropManager>();
    const DropGroupData* data = drops && group != 0 ? drops->GetGroupDataById(group) : nullptr;
    const List<IntPair> items = data ? data->fixItems : List<IntPair>{};
    RewardRow::Fill(*rewardGrid, items, 0.78F);
}

void ForeignBaseStage::SetRecord(const Handle<UIGridCount>& grid,
                                 const List<Ref<wire::WokouPaper>>& papers) {
    grid->SetCount(papers.Count());
    int shown = 0;
    for (int i = 0; i < papers.Count(); ++i) {
        const Handle<Node> cell = grid->ItemUsed[i];
        const Handle<ForeignRecordItem> entry = cell->GetComponent<ForeignRecordItem>();
        cell->SetActive(entry != nullptr);
        if (entry) {
            // The place counts only cells that carry an entry, so a hidden cell does not upset the
            // alternating backgrounds. The paper is still taken by the cell's own index.
            entry->ShowData(papers[i], shown++);
        }
    }
}

// --- the donation ---

void ForeignFirstStage::Show(const Ref<wire::SC_WKMainPanel>& panel) {
    // The panel must not be null. It is stored first because SetDonate and GetCurrentHonor below
    // read foreignData.
    ForeignBaseStage::Show(panel);
    // A new page starts on type 1. After that the chosen type is kept, so a panel change redraws
    // the same kind of donation.
    currentType = std::max(1, currentType);
    wallSlider->Show(panel->waidiId, panel->defense);
    SetDonate(std::to_string(currentType));
    leftPanel->Show(panel);
    SetHonor(GetCurrentHonor(), 0);
}

void ForeignFirstStage::AddListener() {
    ForeignBaseStage::AddListener();
    Listen(donateSelect->OnSelect, &ForeignFirstStage::SetDonate);
}

// Takes the tab's value as text, and the whole text must be a number. "2" shows the soldiers and
// the mask 1 << 1 = 2; "3" shows the heroes and the mask 4. Text such as "2a" becomes type 0,
// which shows the hero panel with an empty mask.
void ForeignFirstStage::SetDonate(const std::string& value) {
    int type = 0;
    const std::string text = Trim(value);
    if (const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), type);
        error != std::errc() || at != text.data() + text.size()) {
        type = 0;
    }
    currentType = type;
    const ForeignBasePanel::Preview preview{this, &ForeignFirstStage::OnChange};
    if (type == 2) {
        soldierPanel->Show(foreignData, preview);
    } else if (type == 1) {
        resPanel->Show(foreignData, preview);
    } else {
        heroPanel->Show(foreignData, preview);
    }
    donateStage->Show(type >= 1 && type <= 31 ? static_cast<int>(1U << (type - 1)) : 0);
}

void ForeignFirstStage::SetCurrentDonateType(int type) {
    // Tabs count from 0 and types from 1, so type 3 selects tab 2. Types below 1 select the first
    // tab.
    donateSelect->Select(std::max(0, type - 1));
}

int ForeignFirstStage::GetCurrentHonor() const {
    if (!foreignData) {
        return 0;
    }
    // The honour is one entry among the panel's awards, found by its id. Null entries are skipped,
    // and a missing entry counts as 0.
    const Ref<wire::WKKeyValue> honour =
        foreignData->awards.Find([](const Ref<wire::WKKeyValue>& each) {
            return each && each->id == ForeignMnager::HonourTally;
        });
    return honour ? honour->num : 0;
}

void ForeignFirstStage::SetHonor(int honour, int added) {
    HonorTxt->SetText(std::to_string(honour));
    honorAddTxt->SetText(added >= 1 ? "+" + std::to_string(added) : std::string());
}

// Both amounts are what the present choice would add in total, not a step since the last call.
// They are laid over the panel's own figures each time, so repeated calls do not pile up.
void ForeignFirstStage::OnChange(int honour, int defence) {
    if (foreignData) {
        wallSlider->SetSliderAdd(foreignData->defense, defence);
    }
    SetHonor(GetCurrentHonor(), honour);
}

// --- the defence ---

void ForeignSecondStage::Show(const Ref<wire::SC_WKMainPanel>& panel) {
    ForeignBaseStage::Show(panel);
    leftPanel->Show(panel);
    wallSlider->Show(panel->waidiId, panel->defense);
    SetReward();
    SetTimeTxt();
    SetRecord(recordGrid, Defence().papers);
    SetScore();
}

// Three cases: an end time of 0 or less means the defence has not begun, a past one that it is
// over, and a later one starts a countdown with the number of raiders.
void ForeignSecondStage::SetTimeTxt() {
    const wire::StageDataDY& defence = Defence();
    const Handle<UITextTime> clock = ClockOf(timeTxt);
    if (defence.endTime <= 0) {
        clock->Stop();
        timeTxt->SetText(Localized(Texts::ForeignDefenceNotYet));
        return;
    }
    if (UIUtils::ClientTimeMillisecond() >= defence.endTime) {
        clock->Stop();
        timeTxt->SetText(Localized(Texts::ForeignDefenceOver));
        return;
    }
    const std::string raiders =
        ColorUtils::withColor(std::to_string(defence.monNum), ColorUtils::RED);
    clock->SetTimeWithTarMilliTimestamp(
        defence.endTime,
        {this, [this, raiders](std::int64_t left) {
             timeTxt->SetText(
                 left < 1 ? Localized(Texts::ForeignDefenceOver)
                          : Localized(Texts::ForeignDefenceTime, raiders,
                                      ColorUtils::withColor(Span(left), ColorUtils::GREEN)));
         }});
}

void ForeignSecondStage::SetScore() { scoreTxt->SetText(std::to_string(Defence().jifen)); }

void ForeignSecondStage::ShowScore() {
    if (const Handle<ForeignScoreRewardWindow> window =
            UIManager::Instance().OpenWindow<ForeignScoreRewardWindow>(PopUp)) {
        window->ShowData(foreignData);
    }
}

// --- the invasion ---

void ForeignThirdStage::Show(const Ref<wire::SC_WKMainPanel>& panel) {
    ForeignBaseStage::Show(panel);
    leftPanel->Show(panel);
    SetContent();
    wallSlider->Show(panel->waidiId, panel->defense);
    SetRecord(recordGrid, Invasion().papers);
}

void ForeignThirdStage::SetContent() {
    const std::string label = Localized(Texts::ForeignLoopLabel);
    // Without the loops' record the text is left as it was and an error is logged; Show still goes
    // on to the wall and the reports.
    if (!foreignData || !foreignData->stageRQ) {
        Log::Error("抵御消息为空，请确认是否调整了服务器时间！跳过了该阶段！");
        return;
    }
    const wire::StageDataRQ& loops = *foreignData->stageRQ;
    const std::string current =
        ColorUtils::withColor(std::to_string(loops.currLoop), ColorUtils::RED);
    const Handle<UITextTime> clock = ClockOf(contentTxt);
    if (loops.loopTime <= UIUtils::ClientTimeMillisecond()) {
        clock->Stop();
        contentTxt->SetText(Localized(Texts::ForeignLoopNow, label, current));
        return;
    }
    // The loop number is copied for the callback, so what appears when the time runs out is the
    // loop of this panel. Loop 0 is then shown as none; a newer number needs another Show.
    const int loop = loops.currLoop;
    clock->SetTimeWithTarMilliTimestamp(
        loops.loopTime,
        {this, [this, label, current, loop](std::int64_t left) {
             if (left >= 1) {
                 contentTxt->SetText(
                     Localized(Texts::ForeignLoopTime, label,
                               ColorUtils::withColor(Span(left), ColorUtils::GREEN)));
             } else if (loop != 0) {
                 contentTxt->SetText(Localized(Texts::ForeignLoopNow, label, current));
             } else {
                 contentTxt->SetText(Localized(
                     Texts::ForeignLoopNoneNow, label,
                     ColorUtils::withColor(Localized(Texts::ForeignLoopNone), ColorUtils::RED)));
             }
         }});
}

// --- the counter-attack ---

void ForeignFourthStage::Show(const Ref<wire::SC_WKMainPanel>& panel) {
    ForeignBaseStage::Show(panel);
    leftPanel->Show(panel);
    SetReward();
    itemPanel->Show(panel, {this, &ForeignFourthStage::OnChange});
    currentAction = CounterAttack().action;
    maxAction = CounterAttack().actionMax;
    // Redraws with the totals just stored and nothing added, so it has to come after both
    // assignments.
    OnChange(0, 0);
    reattackBtn->SetStatus(panel->canFG == 0, panel->canFG == 0);
    const Ref<WokouDefine> row = Define();
    title->SetText(Localized(Texts::EnemyMapTitle, row ? Localized(row->nameId) : std::string()));
}

// With 30 of 120 points and 15 chosen, the texts read "30/120" and "+15", and the bars fill to
// 0.25 and 0.375. A maximum of 0 empties both bars instead of dividing by it. The sum is made in
// double so that two large ints cannot overflow. The second amount is ignored, as this page has no
// wall bar.
void ForeignFourthStage::OnChange(int points, int) {
    actionAdd->SetText(points >= 1 ? "+" + std::to_string(points) : std::string());
    actionNum->SetText(Format("{0}/{1}", currentAction, maxAction));
    sliderImg->SetFillAmount(maxAction != 0 ? static_cast<float>(currentAction) / maxAction : 0);
    sliderAddImg->SetFillAmount(
        maxAction != 0 ? static_cast<float>(static_cast<double>(points) + currentAction) / maxAction
                       : 0);
}

// First step of the counter-attack: agreeing leads to SetArmy, the chosen team to ArmySubmit, and
// that to the request to the server.
void ForeignFourthStage::ReAttack() {
    UIUtils::MsgWindowAsk(Localized(Texts::ForeignCounterAttackAsk, CounterAttack().action),
                          {this, &ForeignFourthStage::SetArmy});
}

void ForeignFourthStage::SetArmy() {
    UIUtils::OpenArmyChooser({this, &ForeignFourthStage::ArmySubmit},
                             Localized(Texts::ForeignCounterAttackGo), false, true);
}

void ForeignFourthStage::ArmySubmit(int team) { StartCounterAttack(team); }

Task<> ForeignFourthStage::StartCounterAttack(int team) {
    // The id is copied before the wait, since a panel change may replace foreignData meanwhile.
    // The map then opens for the event that was asked for, and only if the request succeeds.
    const int id = foreignData ? foreignData->waidiId : 0;
    if (co_await Manager<ForeignMnager>().StartFG(id, team)) {
        if (const Handle<EnemyMapWindow> map = UIManager::Instance().OpenWindow<EnemyMapWindow>()) {
            map->ShowMap(id, false);
        }
    }
}

// --- the window ---

int ForeignWindow::StageMask(int stage) { return stage >= 0 && stage <= 30 ? 1 << stage : 0; }

Handle<ForeignBaseStage> ForeignWindow::CurrentPage() const {
    return partSelect->currentItem
               ? partSelect->currentItem->node()->GetComponent<ForeignBaseStage>()
               : nullptr;
}

void ForeignWindow::Show(const Ref<wire::SC_WKMainPanel>& panel) {
    // The page is selected first, because CurrentPage reads the group's current item. The panel
    // must not be null.
    partSelect->Show(StageMask(panel->stage));
    if (const Handle<ForeignBaseStage> page = CurrentPage()) {
        page->Show(panel);
    }
}

void ForeignWindow::ShowFirstStateWithType(const Ref<wire::SC_WKMainPanel>& panel, int type) {
    Show(panel);
    // Donation tabs exist only on the page of stage 1; at any other stage the window simply shows
    // that stage and the type is dropped.
    if (panel->stage != 1) {
        return;
    }
    if (const Handle<ForeignFirstStage> page =
            partSelect->currentItem
                ? partSelect->currentItem->node()->GetComponent<ForeignFirstStage>()
                : nullptr) {
        page->SetCurrentDonateType(type);
    }
}

void ForeignWindow::DynamicCall(const List<std::string>&) { GetServerData(); }

void ForeignWindow::DoReactive() { GetServerData(); }

Task<> ForeignWindow::GetServerData() {
    const Ref<wire::SC_WKMainPanel> panel = co_await Manager<ForeignMnager>().GetPanel();
    // No panel, or an event id of 0 or less, means there is nothing to show, so the window closes
    // itself.
    if (!panel || panel->waidiId <= 0) {
        FinishWindow();
        co_return;
    }
    Show(panel);
}

}  // namespace r47

namespace r47 {
namespace {

// The event's quartermasters on the world map: three open the donation on their kind, the fourth
// the event as it stands; any other opens nothing.
Task<> OpenFromNpc(int npcId) {
    const Ref<WokouNpcDefine> npc = ToWokouNpcDefine.FromServer("an NPC of the invasion", npcId);
    const int function = npc ? npc->funcType : 0;
    if (function < 1 || function > 4) {
        co_return;
    }
    // The panel is fetched before the window opens, so without a running event no window appears
    // at all.
    const Ref<wire::SC_WKMainPanel> panel = co_await Manager<ForeignMnager>().GetPanel();
    if (!panel || panel->waidiId <= 0) {
        co_return;
    }
    if (const Handle<ForeignWindow> window = UIManager::Instance().OpenWindow<ForeignWindow>()) {
        if (function == 4) {
            window->Show(panel);
        } else {
            window->ShowFirstStateWithType(panel, function);
        }
    }
}

// A missing or unreadable argument is passed on as NPC id 0.
R47_JUMP("NpcEvent", [](const JumpArgs& args) { OpenFromNpc(args.Int(0).value_or(0)); });

}  // namespace
}  // namespace r47
