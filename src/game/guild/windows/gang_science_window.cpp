/*
 * Shows the guild's sciences by stage and lets a player donate to one or start its research. The
 * toggle group reports a stage, ToggleGroup hands that stage's definitions to the list, and the
 * list binds them to reused rows. A row joins its definition with the progress held by GangManager
 * and picks one of four looks from the two. Donations and research go out through GangManager, and
 * its OnScienceChange makes the window redraw. The progress must be fetched before ShowData, as
 * OpenByName does.
 */
#include "game/guild/windows/gang_science_window.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_join_window.h"
#include "texts/drill_ground.h"
#include "texts/guild.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GangScienceListItem, ListRow,
              Fields(icon, name, lv, curDec, con, nextDec, time_, nextObj, select_, normalBtn,
                     goldBtn),
              Methods(NormalDonateBtn, GoldDonateBtn, WaitingResearch));
R47_COMPONENT(GangScienceListView, RecyclingList);
R47_COMPONENT(GangScienceWindow, WindowBase,
              Fields(donateCount, toggleGroup, view, toggles, lockObjs),
              Methods(CloseBtn, LockTip));

namespace {

using namespace TabtoyLoaderExtension;

// The four looks of a row; InitData passes exactly one of them to select_ per call.
constexpr int Donating = 1;
constexpr int Ready = 2;
constexpr int Researching = 4;
constexpr int Highest = 8;
constexpr int NormalDonation = 1;
constexpr int GoldDonation = 2;

// Gives an empty text when the level or its additive row is missing, so a label can be set without
// a further check.
std::string BonusText(const Ref<GangScienceLvDefine>& level) {
    const Ref<AdditiveDefine> bonus = level ? ToAdditiveDefine.Find(level->additiveId) : nullptr;
    return bonus ? Localized(bonus->descId) : std::string();
}

std::string ItemName(int item) {
    const Ref<ItemDefine> row = ToItemDefine.Find(item);
    return row ? Localized(row->nameId) : std::string();
}

}  // namespace

// A science.

void GangScienceListItem::SetData(const Ref<GangScienceDefine>& define, int, bool isLock) {
    isLock_ = isLock;
    scienceDef = define;
    if (!define) {
        return;
    }
    // A science without a record counts as level 0. With a maxLevel of 5, level 0 has no curLv and
    // takes the row of level 1 as nextLv, while level 5 has a curLv and no nextLv.
    const Ref<wire::GangScience>* record = Manager<GangManager>().gangScienceList.Find(define->id);
    scienceData = record ? *record : nullptr;
    const int level = scienceData ? scienceData->lv : 0;
    curLv = scienceData && level >= 1 ? ToGangScienceLvDefine.Find(define->id, level) : nullptr;
    nextLv = level < define->maxLevel ? ToGangScienceLvDefine.Find(define->id, level + 1) : nullptr;
    // Rows are reused, so a countdown left from the row's previous science stops here; InitData
    // starts it again if this science is under research.
    updateTime = false;
    InitData();
}

void GangScienceListItem::UpdateData() { SetData(scienceDef, Index(), isLock_); }

// Milliseconds left by the client's clock: 0 when no end time is set, and negative once the end
// has passed, so callers test or clamp the result.
int GangScienceListItem::Remaining() const {
    if (!scienceData || scienceData->endTime == 0) {
        return 0;
    }
    return static_cast<int>(scienceData->endTime - UIUtils::ClientTimeMillisecond());
}

// Needs scienceDef, which SetData checks first. The order of the tests matters: no next level,
// research running, points short, and whatever is left is ready. Testing the points before the
// running research could offer donations while the research runs.
void GangScienceListItem::InitData() {
    const GangScienceDefine& define = *scienceDef;
    if (const Ref<Sprite> sprite = AC_UI::GetAssetFromUI<Sprite>(define.icon)) {
        icon->SetSprite(sprite);
    }
    name->SetText(Localized(define.nameId));
    lv->SetText(Format("{0}/{1}", scienceData ? scienceData->lv : 0, define.maxLevel));
    curDec->SetText(curLv ? BonusText(curLv) : Localized(Texts::NoneYet));
    const int points = scienceData ? scienceData->currJifen : 0;
    if (!nextLv) {
        nextObj->SetActive(false);
        select_->Show(Highest);
        return;
    }
    nextObj->SetActive(true);
    nextDec->SetText(BonusText(nextLv));
    // Points beyond the need are capped for display: 130 points with a need of 100 read 100/100.
    con->SetText(Format("{0}/{1}", std::min(points, nextLv->needJifen), nextLv->needJifen));
    // With 90500 ms left the label starts at 90 seconds and Update carries on from there.
    if (const int remaining = Remaining(); remaining > 0) {
        select_->Show(Researching);
        updateTime = true;
        currentInterval = 0;
        time_->SetText(UIUtils::ToTimespanFormatStrInShort(std::max(0, remaining / 1000), false));
        return;
    }
    if (points < nextLv->needJifen) {
        select_->Show(Donating);
        const GangManager& gang = Manager<GangManager>();
        // The donation count belongs to the manager, not to one science, so reaching the maximum
        // switches the buttons of all rows that still take donations.
        const int buttons = gang.scienceDonateCur < gang.scienceDonateMax ? 1 : 2;
        normalBtn->Show(buttons);
        goldBtn->Show(buttons);
        return;
    }
    select_->Show(Ready);
}

void GangScienceListItem::Update() {
    if (!updateTime) {
        return;
    }
    // Frame times add up until interval is reached, so the label isn't rewritten every frame. The
    // seconds come from the clock, so the fraction lost in the reset doesn't build up.
    currentInterval += static_cast<float>(Time::DeltaTime());
    if (currentInterval < interval) {
        return;
    }
    currentInterval = 0;
    const int seconds = std::max(0, Remaining() / 1000);
    time_->SetText(UIUtils::ToTimespanFormatStrInShort(seconds, false));
    // Division cuts the fraction, so 999 ms left already counts as 0. The flag is cleared before
    // the manager is told, which keeps the call to one per countdown.
    if (seconds == 0) {
        updateTime = false;
        Manager<GangManager>().SetScienceData(scienceDef->id);
    }
}

void GangScienceListItem::NormalDonateBtn() { AskDonation(NormalDonation); }

void GangScienceListItem::GoldDonateBtn() { AskDonation(GoldDonation); }

// In the parsed pairs x is the item and y the amount. The question names the first cost pair and
// the first two award pairs.
void GangScienceListItem::AskDonation(int type) {
    if (!scienceDef) {
        return;
    }
    const bool gold = type == GoldDonation;
    const List<IntPair> cost =
        ParseExcelStringTool::GetIntVec2(gold ? scienceDef->donate2 : scienceDef->donate);
    const List<IntPair> rewards =
        ParseExcelStringTool::GetIntVec2(gold ? scienceDef->award2 : scienceDef->award);
    const IntPair spent = cost.GetOr(0);
    const IntPair first = rewards.GetOr(0);
    const IntPair second = rewards.GetOr(1);
    const std::string question =
        Localized(gold ? Texts::GangScienceAskGold : Texts::GangScienceAskDonate, spent.y,
                  ItemName(spent.x), ItemName(first.x), first.y, ItemName(second.x), second.y);
    // The id is captured at the time of asking, so the answer goes to the science named in the
    // question even if the row has since been given another.
    Ask(question, Localized(Texts::GangScienceDonateButton),
        {this, [this, id = scienceDef->id, type] { Donate(id, type); }});
}

// confirm is taken by value because it is used after the wait, when the caller's string may be
// gone.
Task<> GangScienceListItem::Ask(std::string question, std::string confirm, Action<> answer) {
    const Handle<MsgWindow> window = co_await UIUtils::MsgWindowAsk(question, answer);
    if (window) {
        window->SetConfirmButtonLabel(confirm);
    }
}

// sending_ is set before the wait and shared with Learn, so a row has one request under way at a
// time and a second tap is dropped. The window redraws through OnScienceChange, not from here.
Task<> GangScienceListItem::Donate(int id, int type) {
    if (sending_) {
        co_return;
    }
    sending_ = true;
    co_await Manager<GangManager>().Donate(id, type);
    sending_ = false;
}

// Starting research needs the upLevel right, the same one that shows the guild's level-up button
// in GangMainView. Without main data duty 0 is looked up.
void GangScienceListItem::WaitingResearch() {
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    const Ref<GangDutyDefine> duty = GangManager::DutyRights(main ? main->duty : 0);
    if (!duty || duty->upLevel != 1) {
        UIUtils::SimpleTips(Localized(Texts::GangScienceNoRight), 0.6F, 1.2F);
        return;
    }
    if (!scienceDef) {
        return;
    }
    Ask(Localized(Texts::GangScienceAskLearn, Localized(scienceDef->nameId)),
        Localized(Texts::GangScienceLearnButton), {this, [this] { Learn(); }});
}

Task<> GangScienceListItem::Learn() {
    if (sending_ || !scienceDef) {
        co_return;
    }
    sending_ = true;
    co_await Manager<GangManager>().Learn(scienceDef->id);
    sending_ = false;
}

// datas must be set before SetCount, because SetItemData reads it by index when rows are bound.
void GangScienceListView::ShowData(List<Ref<GangScienceDefine>> shown, bool isLock) {
    datas = std::move(shown);
    isLock_ = isLock;
    SetCount(datas.Count(), false);
}

void GangScienceListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangScienceListItem> item =
            row->node()->GetComponentInChildren<GangScienceListItem>()) {
        item->SetData(datas.GetOr(index), index, isLock_);
    }
}

// The window.

void GangScienceWindow::DoOnEnable() {
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnScienceChange, &GangScienceWindow::UpdateData);
    }
    // DoOnEnable runs at each enabling, so the subscription is bound to WhileEnabled rather than
    // left to pile up.
    toggleGroup->OnSelect.Add(WhileEnabled(),
                              [this](const std::string& value) { ToggleGroup(value); });
}

// Selects the last stage that is open, or the first if none is. With stages 1 to 3 and stage 3
// locked, index ends at 1, which is stage 2.
void GangScienceWindow::ShowData() {
    InitBtns();
    const GangManager& gang = Manager<GangManager>();
    int index = 0;
    int position = 0;
    for (const auto& [stage, sciences] : gang.scienceDefs) {
        if (!gang.IsLock(stage)) {
            index = position;
        }
        ++position;
    }
    toggleGroup->Select(index);
}

void GangScienceWindow::InitBtns() {
    const GangManager& gang = Manager<GangManager>();
    // Stage 1 has no lock marker, so lockObjs[0] stands for stage 2. The toggles below do start at
    // stage 1, hence their different offset.
    for (int i = 0; i < lockObjs.Count(); ++i) {
        lockObjs[i]->SetActive(gang.IsLock(i + 2));
    }
    for (int k = 1; k <= toggles.Count(); ++k) {
        toggles[k - 1]->SetActive(gang.scienceDefs.ContainsKey(k));
    }
    donateCount->SetText(Format("{0}/{1}",
                                std::max(0, gang.scienceDonateMax - gang.scienceDonateCur),
                                gang.scienceDonateMax));
}

// Unlike ShowData, this keeps the stage the player was on instead of moving to the last open one.
void GangScienceWindow::UpdateData() {
    InitBtns();
    toggleGroup->Select(selectIndex);
}

void GangScienceWindow::ToggleGroup(const std::string& value) {
    const int stage = TryParseInt(value).value_or(1);
    const GangManager& gang = Manager<GangManager>();
    // Returning before selectIndex changes means that a later UpdateData goes back to the last
    // open stage, not to the locked one. It is also why the list is given false for isLock.
    if (gang.IsLock(stage)) {
        return;
    }
    selectIndex = stage - 1;
    const Dict<int, Ref<GangScienceDefine>>* sciences = gang.scienceDefs.Find(stage);
    view->ShowData(sciences ? sciences->Values() : List<Ref<GangScienceDefine>>(), false);
}

void GangScienceWindow::LockTip() {
    UIUtils::SimpleTips(Localized(Texts::GangScienceLocked), 0.6F, 1.2F);
}

void GangScienceWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    OpenByName();
}

// For an opening by name, where nobody has fetched the list yet. A player without a guild is sent
// to the join window; otherwise ShowData waits for the fetch, and a failed fetch closes the
// window.
Task<> GangScienceWindow::OpenByName() {
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    if (!profile || profile->gangId < 1) {
        FinishWindow();
        if (const auto window = UIManager::Instance().OpenWindow<GangJoinWindow>()) {
            window->ShowJoin();
        }
        co_return;
    }
    if (co_await Manager<GangManager>().GetGangScienceList()) {
        ShowData();
    } else {
        FinishWindow();
    }
}

}  // namespace r47
