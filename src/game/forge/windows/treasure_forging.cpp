/*
 * Shows one treasure at one grade with its materials, attributes and forging costs, and sends the
 * requests that start, finish, speed up or cancel a forge. The pair mId and mGrade picks the table
 * row, and ShowUI, which sets both, redraws the window from it. ShowTreasureInfo then chooses
 * between a count-down, when a forge is running, and the state reported by TreasureManager.
 * Successful requests and an ended count-down come back through ShowUI; it hides the finishing
 * effect, so ShowEff has to be called after it.
 */
#include "game/forge/windows/treasure_forging.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/faces/items.h"
#include "game/common/player/player_manager.h"
#include "game/forge/windows/treasure_bag.h"
#include "texts/forge.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(TF_GradeItem, Component, Fields(img_pingzhi, img_select), Methods(OnItemClick));
R47_COMPONENT(TF_GradeMono, Component, Fields(item));
R47_COMPONENT(TF_Item, Component, Fields(obj_active, img_iconback, img_icon, text_tip, obj_lock),
              Methods(OnItemClick));
R47_RECORD(TreasureForging::TreasureAdd, Fields(obj_, text_title, text_value));
R47_RECORD(TreasureForging::UI,
           Fields(GradeMono, items, specItem, lastItem, img_currentIconBack, img_currentIcon,
                  obj_eff, eff, text_name, text_lv, addArray, obj_gold, text_gold, obj_tongqian,
                  text_tongqian, obj_tongqian1, text_tongqian1, obj_time, text_time, btn_finish,
                  btn_duanzao, text_duanzao, obj_notic, text_notic, obj_progress, text_progress,
                  text_progresstime, img_progress));
R47_COMPONENT(TreasureForging, WindowBase, Fields(ui),
              Methods(OnClick_Bag, OnClick_Forging, OnClick_Finish, OnClick_AddSpeed,
                      OnClick_Cancel));

namespace {

using namespace TabtoyLoaderExtension;

constexpr int Copper = 12;

TreasureManager& Treasures() { return Manager<TreasureManager>(); }

// A treasure can have a row for each grade, so both keys are needed; a pair without a row gives
// null.
Ref<PlayerTreasureDefine> RowOf(int id, int grade) {
    return TabtoyLoader::Config().PlayerTreasure.Find(
        [&](const Ref<PlayerTreasureDefine>& row) { return row->id == id && row->grade == grade; });
}

std::string Coloured(int grade, int nameId) {
    const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(grade);
    return Format("<color=#{0}>{1}</color>", quality ? quality->code : "ffffff",
                  LanguageManager::ToLanguage(nameId));
}

// Gives 0 while there is no player data, so a wear level above 0 then shows in the colour of an
// unmet one.
int LordLevel() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->playerLevel : 0;
}

std::optional<IntPair> FirstPair(std::string_view text) {
    const List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(text);
    return pairs.IsEmpty() ? std::nullopt : std::optional(pairs.First());
}

// The row whose time a forge in progress is measured against.
Ref<PlayerTreasureDefine> ForgingRow(const TreasureClientData& forging) { return forging.define; }

}  // namespace

// --- the grade bar and the slots --------------------------------------------------------------

void TF_GradeItem::SetGrade(const Ref<ItemQuatityDefine>& row, int mGrade, Action<int> call) {
    define = row;
    clickcall = std::move(call);
    img_pingzhi->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->poinIcon));
    img_select->SetActive(mGrade == row->level);
}

void TF_GradeItem::OnItemClick() {
    if (define && clickcall) {
        clickcall(define->level);
    }
}

void TF_GradeMono::ShowGradeItems(int mGrade, Action<int> clickcall) {
    if (!gradePool) {
        gradePool.emplace(item->node(), item->node()->Parent(), 0);
    }
    gradePool->RecycleItems(shown_);
    shown_.Clear();
    const List<Ref<ItemQuatityDefine>>& ladder = TabtoyLoader::Config().ItemQuatity;
    // Starts at 1, so the lowest rung gets no cell: a ladder of 5 rows gives 4 cells.
    for (int i = 1; i < ladder.Count(); ++i) {
        const Handle<TF_GradeItem> cell = gradePool->GetItem();
        cell->node()->name = Format("grade{0}", ladder[i]->level);
        cell->SetGrade(ladder[i], mGrade, clickcall);
        shown_.Add(cell);
    }
    gradePool->ClearTmpRecycledItem();
}

// An empty need means the recipe does not use this slot, which then shows its lock. data follows
// it, so that a click on such a slot opens nothing.
void TF_Item::SetData(const std::optional<IntPair>& need) {
    data = need;
    obj_active->SetActive(static_cast<bool>(need));
    obj_lock->SetActive(!need);
    if (!need) {
        return;
    }
    if (const Ref<ItemDefine> row = ToItemDefine.Find(need->x)) {
        img_iconback->SetSprite(UIUtils::GetItemIconBgByQuatity(row->grade, ItemIconType::Item));
    }
    img_icon->SetSprite(UIUtils::GetItemIconByConfigID(need->x));
    // Held 3 of 5 reads 3/5 with the 3 in red; from 5 on it is green.
    const int held = UIUtils::GetItemNumByConfigId(need->x);
    text_tip->SetText(Format("{0}{1}</color>/{2}",
                             held < need->y ? "<color=#e43b37>" : "<color=#67d940>", held,
                             need->y));
}

void TF_Item::SetData_Treasure(const Ref<PlayerTreasureDefine>& define) {
    // The slot stands for a treasure, not an item, so an item id left from SetData must not answer
    // a click.
    data.reset();
    obj_active->SetActive(static_cast<bool>(define));
    obj_lock->SetActive(!define);
    if (!define) {
        return;
    }
    img_iconback->SetSprite(UIUtils::GetItemIconBgByQuatity(define->grade, ItemIconType::Item));
    img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(define->icon));
    // One piece of the lower grade is enough, hence the fixed 1 after the slash.
    const int n = Treasures().GetTreasureNumById(define->id, define->grade);
    text_tip->SetText(Format("{0}{1}</color>/1", n < 1 ? "<color=#e43b37>" : "<color=#67d940>", n));
}

void TF_Item::OnItemClick() {
    if (data) {
        UIUtils::OpenItemDetailWindow(data->x, false);
    }
}

// --- the window -------------------------------------------------------------------------------

int TreasureForging::GoldFor(int seconds) {
    const float worth = UIUtils::GetValueByID(static_cast<int>(wire::ItemResType::Gold));
    // Guards the division below; written this way it turns away a NaN as well as 0 and negative
    // worths.
    if (!(worth > 0)) {
        return 0;
    }
    // Rounds up, so a part of a gold piece costs a whole one: timeToWorth 2, 100 seconds and worth
    // 30 make 6.67, which becomes 7.
    return static_cast<int>(
        std::ceil(TabtoyLoader::GlobalConfig()->timeToWorth * static_cast<float>(seconds) / worth));
}

Ref<PlayerTreasureDefine> TreasureForging::Row() const { return RowOf(mId, mGrade); }

void TreasureForging::DoDisable() { StopTimer(); }

void TreasureForging::StopTimer() {
    TimerExtension::TryKill(timer);
    timer = nullptr;
}

void TreasureForging::ShowUI(int id, int grade) {
    mId = id;
    mGrade = grade;
    ui.obj_eff->SetActive(false);
    ui.GradeMono->ShowGradeItems(mGrade, {this, [this](int chosen) { ChangeGrade(chosen); }});
    ShowItems();
    ShowTreasureInfo();
}

void TreasureForging::ChangeGrade(int grade) {
    if (grade == mGrade) {
        return;
    }
    ShowUI(mId, grade);
}

void TreasureForging::ShowItems() {
    const Ref<PlayerTreasureDefine> row = Row();
    const List<IntPair> materials =
        row ? ParseExcelStringTool::GetIntVec2(row->consume1) : List<IntPair>();
    for (int i = 0; i < ui.items.Count(); ++i) {
        ui.items[i]->SetData(materials.HasIndex(i) ? std::optional(materials[i]) : std::nullopt);
    }
    ui.specItem->SetData(row ? FirstPair(row->consume2) : std::nullopt);
    const List<Ref<ItemQuatityDefine>>& ladder = TabtoyLoader::Config().ItemQuatity;
    Ref<PlayerTreasureDefine> below;
    // Finds the grade below by the ladder's order, not by subtracting 1, so levels need not be
    // consecutive. A ladder with levels 1, 2, 4 and mGrade 4 looks for the treasure at 2. A grade
    // not found leaves below null and the slot locked.
    for (int i = 1; i < ladder.Count(); ++i) {
        if (ladder[i]->level == mGrade) {
            below = RowOf(mId, ladder[i - 1]->level);
            break;
        }
    }
    ui.lastItem->SetData_Treasure(below);
    if (row) {
        ui.img_currentIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->icon));
    }
    ui.img_currentIconBack->SetSprite(UIUtils::GetItemIconBgByQuatity(mGrade, ItemIconType::Item));
}

void TreasureForging::ShowTreasureInfo() {
    const Ref<PlayerTreasureDefine> row = Row();
    if (!row) {
        return;
    }
    ui.text_name->SetText(Coloured(row->grade, row->nameId));
    ui.text_lv->SetText(Format(LordLevel() < row->dressLv ? "<color=#de4646>{0} Lv.{1}</color>"
                                                          : "<color=#7795bc>{0} Lv.{1}</color>",
                               Localized(Texts::TreasureWearLevel), row->dressLv));
    const List<int> adds = ParseExcelStringTool::ToIntList(row->add);
    for (int i = 0; i < ui.addArray.Count(); ++i) {
        const TreasureAdd& line = ui.addArray[i];
        // Line i belongs to the i-th id; a line without an id, or with an unknown one, is hidden.
        const Ref<AdditiveDefine> add = adds.HasIndex(i) ? ToAdditiveDefine.Find(adds[i]) : nullptr;
        line.obj_->SetActive(static_cast<bool>(add));
        if (!add) {
            continue;
        }
        line.text_title->SetText(Localized(add->descId));
        // With fixOrPre and format both set, 250 over 100 becomes 2.5; otherwise the raw integer
        // is used, which also keeps a format of 0 from dividing.
        const std::string value =
            add->fixOrPre != 0 && add->format != 0
                ? Format("{0:N}", static_cast<float>(add->value) / static_cast<float>(add->format))
                : std::to_string(add->value);
        line.text_value->SetText(
            "+" + Format(add->valueFormat.empty() ? "{0}" : add->valueFormat, value));
    }
    // Any forge in progress is shown, whichever treasure the window is for.
    if (const Ref<TreasureClientData> forging = Treasures().GetForgingData()) {
        SetForgingState(1);
        StartCountdown(forging);
        return;
    }
    // No forge runs: a count-down of one that was cancelled or sped up ends here.
    StopTimer();
    const int state = Treasures().GetForgingState(mId, mGrade);
    SetForgingState(state);
    switch (state) {
    case 0:
    case 5: {
        ui.text_gold->SetText(std::to_string(GoldFor(row->makeTime)));
        const std::optional<IntPair> copper = FirstPair(row->consume3);
        const int need = copper ? copper->y : 0;
        // State 5 alone does not colour the amount; the copper held must also be below the need.
        const bool short_ = state == 5 && UIUtils::GetItemNumByConfigId(Copper) < need;
        const std::string text =
            short_ ? "<color=#de4646>" + std::to_string(need) + "</color>" : std::to_string(need);
        ui.text_tongqian->SetText(text);
        ui.text_tongqian1->SetText(text);
        ui.text_time->SetText(UIUtils::ToTimespanFormatStrInShort(row->makeTime, true));
        break;
    }
    case 2:
        ui.text_notic->SetText(Localized(Texts::TreasureAtGrade));
        break;
    case 3:
        ui.text_notic->SetText(Localized(Texts::TreasureNotYet));
        break;
    case 4:
        ui.text_notic->SetText(Localized(Texts::TreasureBelowGrade));
        break;
    default:
        // State 1 lands here too: it belongs to a running forge, and none was found above.
        Log::Error("超出预期的状态返回值:{0}", state);
        break;
    }
}

void TreasureForging::StartCountdown(const Ref<TreasureClientData>& forging) {
    const Ref<PlayerTreasureDefine> row = ForgingRow(*forging);
    // At least 1, because the bar divides by it; a missing row also counts as 1.
    const int makeTime = row && row->makeTime > 0 ? row->makeTime : 1;
    const int nextGrade = forging->NextGrade;
    ui.text_progress->SetText((row ? Coloured(nextGrade, row->nameId) : "") +
                              Localized(Texts::TreasureBeingForged));
    // The bar empties as time passes: 90 seconds left of 360 fill a quarter.
    const auto show = [this, makeTime](int seconds) {
        ui.text_progresstime->SetText(UIUtils::ToTimespanFormatStrInShort(seconds, true));
        ui.img_progress->SetFillAmount(static_cast<float>(seconds) / static_cast<float>(makeTime));
    };
    // The end time and id mark this very forge. They are kept as values so that each tick can
    // compare them with what the manager holds by then.
    const std::int64_t end = forging->treasure.time;
    const int id = forging->treasure.id;
    const int nameId = row ? row->nameId : 0;
    show(std::max(UIUtils::EndSeconds(end), 0));
    // One timer at a time: ShowUI can lead here again while a count-down runs.
    StopTimer();
    timer = Timer::EndlessRepeat(
        1,
        {WhileEnabled(), [this, show, end, id, nameId] {
             const int seconds = UIUtils::EndSeconds(end);
             const Ref<TreasureClientData> now = Treasures().GetForgingData();
             // The end time is compared as well as the id, so a new forge of the same treasure
             // does not pass for the old one.
             const bool running = now && now->treasure.id == id && now->treasure.time == end;
             if (running) {
                 // Past the end the server's word is awaited at 0.
                 show(std::max(seconds, 0));
                 return;
             }
             // The forge is over, or was called off or hurried
             // elsewhere: only one that ran out is celebrated.
             StopTimer();
             // Comes after StopTimer, because it may start a count-down for another forge, which a
             // later stop would kill.
             ShowUI(mId, mGrade);
             // With 40 seconds left nothing more is shown; at -1 the end has passed and the effect
             // or the tip follows.
             if (seconds >= 0) {
                 return;
             }
             if (id == mId) {
                 ShowEff();
             } else {
                 UIUtils::SimpleTips(Localized(Texts::TreasureForgedElsewhere, Localized(nameId)));
             }
         }});
}

// States 0 and 5 show the costs and the forge button, 1 the progress bar, and the rest the notice
// line.
void TreasureForging::SetForgingState(int state) {
    const bool costs = state == 0 || state == 5;
    for (const Handle<Node>& part :
         {ui.obj_gold, ui.obj_tongqian, ui.obj_tongqian1, ui.obj_time, ui.btn_finish->node()}) {
        part->SetActive(costs);
    }
    ui.btn_duanzao->SetActive(costs);
    ui.obj_notic->SetActive(!costs && state != 1);
    ui.obj_progress->SetActive(state == 1);
    if (costs) {
        if (const Handle<ButtonEffect> effect =
                ui.btn_duanzao->node()->GetComponent<ButtonEffect>()) {
            effect->SetStatus(state == 5, state == 5);
        }
        ui.text_duanzao->SetColor(state == 5 ? Color::FromBytes(85, 85, 85)
                                             : Color::FromBytes(131, 72, 14));
    }
}

// Callers start it without waiting, so their own work goes on during the second it plays.
Task<> TreasureForging::ShowEff() {
    ui.obj_eff->SetActive(true);
    ui.eff->Play();
    co_await Wait::Seconds(1, this);
    ui.eff->Stop();
    ui.obj_eff->SetActive(false);
}

void TreasureForging::OnClick_Bag() {
    if (const auto window = UIManager::Instance().OpenWindow<TreasureBag>(PopUp)) {
        window->ShowUI(3);
    }
}

Task<> TreasureForging::OnClick_Forging() {
    const int id = mId;
    // The 0 asks for a forge without paying gold; OnClick_Cancel sends the same 0 for a forge in
    // progress, and 1 is the paid way in OnClick_Finish and OnClick_AddSpeed.
    if (co_await Treasures().Send_CS_PlayerTreasureUp(id, 0)) {
        ShowUI(mId, mGrade);
    }
}

Task<> TreasureForging::OnClick_Finish() {
    // The row's full makeTime sets the price here, as nothing has been forged yet;
    // OnClick_AddSpeed prices just the seconds left.
    const Ref<PlayerTreasureDefine> row = Row();
    if (!row || !co_await UIUtils::MsgWindowAskAwait(
                    Localized(Texts::TreasureForgeNowAsk, GoldFor(row->makeTime)))) {
        co_return;
    }
    if (co_await Treasures().Send_CS_PlayerTreasureUp(mId, 1)) {
        ShowUI(mId, mGrade);
        ShowEff();
    }
}

Task<> TreasureForging::OnClick_Cancel() {
    // The forge in progress may be of another treasure than the window's, so its own id and name
    // are used and not mId.
    const Ref<TreasureClientData> forging = Treasures().GetForgingData();
    if (!forging) {
        Log::Error("这里获取打造中数据不应该是空");
        co_return;
    }
    const int nameId = forging->define ? forging->define->nameId : 0;
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::TreasureCancelAsk, Localized(nameId)))) {
        co_return;
    }
    if (co_await Treasures().Send_CS_PlayerTreasureUp(forging->treasure.id, 0)) {
        ShowUI(mId, mGrade);
    }
}

Task<> TreasureForging::OnClick_AddSpeed() {
    const Ref<TreasureClientData> forging = Treasures().GetForgingData();
    if (!forging) {
        Log::Error("这里获取打造中数据不应该是空");
        co_return;
    }
    // Taken before the question, as the forge may end and its data change while the player
    // decides.
    const int id = forging->treasure.id;
    const int nameId = forging->define ? forging->define->nameId : 0;
    // Worked out once, for the question: with timeToWorth 2 and worth 30, 40 seconds left give
    // 2.67, so 3 is asked.
    const int gold = GoldFor(UIUtils::EndSeconds(forging->treasure.time));
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::TreasureSpeedUpAsk, gold))) {
        co_return;
    }
    if (!co_await Treasures().Send_CS_PlayerTreasureUp(id, 1)) {
        co_return;
    }
    ShowUI(mId, mGrade);
    // The effect belongs to the treasure on show; one finished for another treasure is told by a
    // tip.
    if (id == mId) {
        ShowEff();
    } else {
        UIUtils::SimpleTips(Localized(Texts::TreasureForgedElsewhere, Localized(nameId)));
    }
}

}  // namespace r47
