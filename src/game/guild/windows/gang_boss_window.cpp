/*
 * Shows the guild's bosses, lets a boss be called or fought, and lists the rewards by damage rank.
 * GangBossWindow receives a boss list from ShowData or from the manager's called event, and
 * InitData hands it to the carousel, GangBossModelView. The carousel settles on a position and
 * reports that boss through its Select callback, on which OnSelectBoss shows either the call panel
 * or the fight panel. Each panel keeps the boss it was last given and reads it again when a button
 * is pressed. Guild level, castle and fund are read from GangManager, so its data is requested
 * before the first boss is selected.
 */
#include "game/guild/windows/gang_boss_window.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "core/color_utils.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/faces/items.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_package_window.h"
#include "texts/guild.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(GangBossModelItem, Component, Fields(rendererTool, rawImage, killImage));
R47_COMPONENT(GangBossModelView, Component, Fields(modelItems, nameImage),
              Optional(rendererParent, leftBtn, rightBtn));
using GangBossSelectPanelData = GangBossSelectPanel::TransformData;
R47_RECORD(GangBossSelectPanelData, Fields(noBossObj, btnCostObj, BtnObj, btnIcon, btnNum, lvText,
                                           bossName, bossDesc, callBtn, condition));
R47_COMPONENT(GangBossSelectPanel, Component, Fields(data, recordList, recordPanel, maskObj),
              Methods(Submit, ShowRecordWindow, HideRecords));
using GangBossListItemData = GangBossListItem::TransformData;
R47_RECORD(GangBossListItemData, Fields(group, rank, name, hurtNum));
R47_COMPONENT(GangBossListItem, ListRow, Fields(data));
R47_COMPONENT(GangBossListView, RecyclingList);
R47_COMPONENT(GangBossBuffItem, UIGridItemBase, Fields(name, Num));
using GangBossPanelData = GangBossPanel::TransformData;
// The hit point bar and its text are listed as optional, and ShowData fills them only when both
// are there.
R47_RECORD(GangBossPanelData,
           Fields(noRankObj, rankView, buffCount, btnIcon, btnNum, lvText, bossCostItem),
           Optional(hpSlider, hpText));
R47_COMPONENT(GangBossPanel, Component, Fields(data), Methods(Submit, ShowRewardWindow));
using GangBossItemData = GangBossItem::TransformData;
R47_RECORD(GangBossItemData, Fields(icon, slider, name, sliderNum, toggle), Optional(killObj));
R47_COMPONENT(GangBossItem, Component, Fields(data));
R47_COMPONENT(GangBossWindow, WindowBase, Fields(bossView, bossPanel, selectPanel, mask),
              Methods(OnGetConsumClicked, CloseBtn));
R47_COMPONENT(GangBossScoreRankItem, UIGridItemBase, Fields(grid, select, rankText));
R47_COMPONENT(GangBossScoreRankWindow, WindowBase, Fields(grid), Methods(CloseBtn));

namespace {

using namespace TabtoyLoaderExtension;

// GuildFund counts this item in the guild house, and the call panel takes the icon of the cost and
// the name in its question from the same id.
constexpr int FundId = 21;
const Color Green(0.40392157F, 0.8509804F, 0.2509804F, 1);
// Marks a cost that the fund does not cover, and also colours the boss's name in the question
// before a call.
const Color Red(0.7647059F, 0.21176471F, 0.18431373F, 1);
const Color BossAlive(1, 1, 1, 1);
const Color BossDead(0.49803922F, 0.49803922F, 0.49803922F, 1);

void Tip(const std::string& text) { UIUtils::SimpleTips(text, 0.6F, 1.2F); }

// The share of hit points left; none of a maximum of 0.
float HpShare(const wire::GangBossInfoMsg& boss) {
    // Divided as doubles before narrowing to float, so the fraction is kept: 250 of 1000 gives
    // 0.25, which Percent turns into 25 percent.
    return boss.hpMax > 0 ? static_cast<float>(static_cast<double>(boss.hpCurr) /
                                               static_cast<double>(boss.hpMax))
                          : 0.0F;
}

std::string Percent(float share) { return Format("{0:F}%", share * 100); }

int GuildFund() {
    // Without house data, or without an entry for the fund, the guild counts as having 0, so any
    // cost above 0 shows in red.
    const Ref<wire::SC_GangHouse>& house = Manager<GangManager>().gangHouseData;
    const Ref<wire::GangRes> fund =
        house ? house->stone.Find([](const auto& res) { return res && res->itemId == FundId; })
              : nullptr;
    return fund ? fund->itemNum : 0;
}

}  // namespace

// A part that is not a number counts as 0 and parts after the third are ignored, so "1.5,x,2,9"
// gives (1.5, 0, 2).
Vector3 GangBossModelPlace(std::string_view text) {
    const List<std::string> parts = Split(text, ',');
    if (parts.Count() < 3) {
        return Vector3(0);
    }
    const auto number = [](const std::string& part) { return TryParseFloat(part).value_or(0); };
    return {number(parts[0]), number(parts[1]), number(parts[2])};
}

// The next row's start closes this row's range: rank 4 with the next row at 11 gives "4-10", while
// rank 3 with the next at 4 gives just "3". The last row has no next one, so afterRank is not read
// for it.
std::string GangBossRankTitle(int rank, int afterRank, bool isLast) {
    if (isLast) {
        return Localized(Texts::GangBossRankBeyond, rank);
    }
    return afterRank - rank < 2 ? ToString(rank) : Format("{0}-{1}", rank, afterRank - 1);
}

// A model.

void GangBossModelItem::Init(const Handle<Node>&, int index) {
    // Each slot films its own stand, which stands in the slot's own place on the canvas, so that
    // the models never meet.
    rawImage->node()->SetActive(false);
    SetDied(false);
    // Slot 1 is the middle of the carousel and shows the current boss at full size and opacity;
    // its neighbours are halved in both.
    const bool centre = index == 1;
    rawImage->node()->SetLocalScale(centre ? 1.0F : 0.5F);
    rawImage->SetColor(Color(1, 1, 1, centre ? 1.0F : 0.5F));
}

// Loads the boss's model into this slot, or empties the slot for a null boss. Each call takes a
// new run number, so a load that finishes after a later call, or after the slot was disabled,
// finds the number changed and stops before it touches the model or the death mark.
Task<> GangBossModelItem::ShowData(Ref<wire::GangBossInfoMsg> bossData, bool current) {
    const int run = ++run_;
    if (!bossData) {
        SetDied(false);
        rawImage->node()->SetActive(false);
        co_return;
    }
    rawImage->node()->SetActive(true);
    const Ref<GangBossDefine> row = ToGangBossDefine.Find(bossData->modelId);
    if (!row) {
        co_return;
    }
    const Handle<Node> model =
        co_await rendererTool->SetModelAsync(row->imageName, 1, false, false);
    if (!model || run != run_) {
        co_return;
    }
    model->SetLocalPosition(GangBossModelPlace(row->vec2));
    // Fewer than 1 hit point counts as dead, the same limit that GangBossPanel::Submit and
    // GangBossItem use.
    SetDied(bossData->hpCurr < 1);
    if (const Handle<Animator> animator = model->GetComponentInChildren<Animator>()) {
        // The current boss attacks once, and BackToIdle, which is not awaited here, returns it to
        // idle after the length of the clip; a missing clip counts as 0 seconds. The neighbours
        // start out idle.
        animator->Play(current ? "Attack" : "Idle");
        if (current) {
            const Ref<AnimationClip> attack = animator->FindClip("Attack");
            BackToIdle(model, attack ? attack->length : 0, run);
        }
    }
}

// Carries the run number of the ShowData that started the attack, so a slot that has been given
// another boss in the meantime is left alone. The model is checked as well, because it may be gone
// once the wait is over.
Task<> GangBossModelItem::BackToIdle(Handle<Node> model, float seconds, int run) {
    co_await Wait::Seconds(seconds, node());
    if (run != run_ || !model) {
        co_return;
    }
    if (const Handle<Animator> animator = model->GetComponentInChildren<Animator>()) {
        animator->Play("Idle");
    }
}

void GangBossModelItem::SetDied(bool died) { killImage->SetActive(died); }

void GangBossModelItem::OnDisable() {
    Component::OnDisable();
    // Makes pending work stale: a load or a return to idle that resumes later sees another number
    // and stops.
    ++run_;
}

// The carousel.

void GangBossModelView::Awake() {
    Component::Awake();
    if (leftBtn) {
        leftBtn->onClick.Add(this, [this] { LeftSelect(); });
    }
    if (rightBtn) {
        rightBtn->onClick.Add(this, [this] { RightSelect(); });
    }
}

// Starts the carousel afresh on a boss list, which must not be null. The callback is stored before
// ShowSelect, because ShowSelect calls it at once for the opening boss. With an empty list nothing
// is reported and the pictures stay hidden, as Init left them.
void GangBossModelView::ShowData(const Ref<wire::SC_GangBossInfo>& data,
                                 Action<Ref<wire::GangBossInfoMsg>> select) {
    bossAll = data;
    Select = std::move(select);
    for (int i = 0; i < modelItems.Count(); ++i) {
        modelItems[i]->Init(rendererParent, i);
    }
    const List<Ref<wire::GangBossInfoMsg>>& bosses = data->info;
    // Opens on the first boss whose canCall is 0, a kind that OnSelectBoss gives to the fight
    // panel. ShowSelect clamps the position, so a negative index from a search without a match
    // becomes the first boss.
    currentIndex = bosses.FindIndex([](const auto& boss) { return boss && boss->canCall == 0; });
    // currentIndex already holds the position found, so without the update flag ShowSelect would
    // take this for no change and return.
    ShowSelect(currentIndex, true);
}

void GangBossModelView::ShowSelect(int position, bool update) {
    const List<Ref<wire::GangBossInfoMsg>>& bosses = bossAll->info;
    if (bosses.IsEmpty()) {
        return;
    }
    // A step past either end is clamped back to the current position, and the check below then
    // returns without loading the models again.
    position = std::clamp(position, 0, bosses.Count() - 1);
    if (position == currentIndex && !update) {
        return;
    }
    currentIndex = position;
    bossOne = bosses[position];
    if (Select) {
        Select(bossOne);
    }
    // The arrows disappear at the ends: with 3 bosses, position 0 has only the right one, position
    // 1 has both and position 2 only the left one.
    const bool several = bosses.Count() > 1;
    if (leftBtn) {
        leftBtn->node()->SetActive(several && currentIndex >= 1);
    }
    if (rightBtn) {
        rightBtn->node()->SetActive(several && currentIndex < bosses.Count() - 1);
    }
    const Ref<GangBossDefine> row = bossOne ? ToGangBossDefine.Find(bossOne->modelId) : nullptr;
    nameImage->SetSprite(
        row ? AC_UI::GetAssetFromUI<Sprite>(LanguageManager::ToLanguageAssetName(row->nameImage))
            : nullptr);
    for (int i = 0; i < modelItems.Count() && i < ModelCount; ++i) {
        // The slots hold the current boss and its neighbours: at position 0 of 4 they ask for -1,
        // 0 and 1, so the left slot finds no boss and empties itself. The current boss thus falls
        // in slot 1, the one that Init makes the centre.
        const int shown = currentIndex - 1 + i;
        modelItems[i]->ShowData(bosses.GetOr(shown), shown == currentIndex);
    }
}

void GangBossModelView::LeftSelect() { ShowSelect(currentIndex - 1, false); }

void GangBossModelView::RightSelect() { ShowSelect(currentIndex + 1, false); }

// The call.

void GangBossSelectPanel::ShowData(const Ref<wire::GangBossInfoMsg>& boss) {
    bossOneData = boss;
    // Without a config row the name and description stay blank, level and cost show as 0, and
    // Submit does nothing.
    bossDefine = boss ? ToGangBossDefine.Find(boss->modelId) : nullptr;
    // Takes away the mask that CallBoss puts up after a successful call, since the panel is now
    // being filled anew.
    maskObj->SetActive(false);
    data.lvText->SetText(Localized(Texts::GangBossLevel, bossDefine ? bossDefine->lv : 0));
    data.bossName->SetText(bossDefine ? Localized(bossDefine->nameId) : std::string());
    data.bossDesc->SetText(bossDefine ? Localized(bossDefine->descId) : std::string());
    data.btnCostObj->SetActive(true);
    data.BtnObj->SetActive(true);
    data.noBossObj->SetActive(false);
    const int fund = GuildFund();
    const int cost = bossDefine ? bossDefine->costFund : 0;
    data.btnIcon->SetSprite(UIUtils::GetItemIconByConfigID(FundId));
    // The cost comes first and the fund second: a cost of 500 against a fund of 300 puts the cost
    // in red. The colour does not affect the button, which depends on castle and level alone.
    data.btnNum->SetText(
        " " + ColorUtils::withColor(UIUtils::ResourceFormat(cost), fund >= cost ? Green : Red) +
        "/" + UIUtils::ResourceFormat(fund));
    const GangManager& gang = Manager<GangManager>();
    // Data that is not there counts as level 0, so the castle check below fails, and so does the
    // level check for a boss that asks for level 1 or more.
    GangLv = gang.mainData && gang.mainData->gang ? gang.mainData->gang->level : 0;
    GangCastle = gang.gangFlagData && gang.gangFlagData->base ? gang.gangFlagData->base->level : 0;
    conditionStr.clear();
    if (GangCastle < 1) {
        conditionStr = Localized(Texts::GangBossNeedsCastle);
    }
    // The level condition goes in front of the castle one with a semicolon between them, so a
    // guild that lacks both reads both in one label.
    if (bossDefine && GangLv < bossDefine->gangLv) {
        conditionStr =
            Localized(Texts::GangBossNeedsLevel, bossDefine->gangLv) + ";" + conditionStr;
    }
    // The collected text decides the state of the panel: while it is blank the button works and
    // the cost shows, otherwise the conditions take the place of the cost.
    const bool open = IsBlank(conditionStr);
    data.callBtn->SetInteractable(open);
    data.btnCostObj->SetActive(open);
    data.condition->node()->SetActive(!open);
    data.condition->SetText(conditionStr);
}

// Asks first; CallBoss sends the request once the player has confirmed. The question gives the
// cost, the fund's name in the colour of its grade and the boss's name.
void GangBossSelectPanel::Submit() {
    if (!bossDefine) {
        return;
    }
    const Ref<ItemDefine> fund = ToItemDefine.Find(FundId);
    UIUtils::MsgWindowAsk(
        Localized(
            Texts::GangBossAskCall, bossDefine->costFund,
            fund ? ColorUtils::withColor(Localized(fund->nameId), fund->grade) : std::string(),
            ColorUtils::withColor(Localized(bossDefine->nameId), Red)),
        {this, [this] { CallBoss(); }});
}

Task<> GangBossSelectPanel::CallBoss() {
    const Ref<wire::GangBossInfoMsg> boss = bossOneData;
    // calling_ is set while a request is pending, so a second confirmation in that time sends
    // nothing.
    if (calling_ || !boss) {
        co_return;
    }
    calling_ = true;
    const bool called = co_await Manager<GangManager>().CallBoss(boss->modelId);
    calling_ = false;
    if (called) {
        // Stays up until ShowData next fills the panel. After a failed call it is not raised, and
        // the player can try again.
        maskObj->SetActive(true);
    }
}

Task<> GangBossSelectPanel::ShowRecordWindow() {
    // Emptied before the request, so that no records from an earlier opening remain in the shared
    // list. If the request fails, the record panel is not opened.
    Manager<GangManager>().BossRecordList.Clear();
    if (!co_await Manager<GangManager>().GetBossRecord(0)) {
        co_return;
    }
    recordPanel->SetActive(true);
    recordList->ShowData(Manager<GangManager>().BossRecordList);
}

void GangBossSelectPanel::HideRecords() { recordPanel->SetActive(false); }

// The damage ranking.

void GangBossListItem::ShowData(int bossId, const Ref<wire::GangRankInfo>& shown, int) {
    // Rows are used again for other entries, so one that was hidden for a missing entry has to be
    // switched back on here.
    node()->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    id = bossId;
    topData = shown;
    // The group is chosen by a bit: ranks 1, 2 and 3 give 1, 2 and 4, and any other rank,
    // including one below 1, gives 8.
    data.group->Show(shown->rank >= 4 || shown->rank < 1 ? 8 : 1 << (shown->rank - 1));
    data.rank->SetText(ToString(shown->rank));
    // With rich text off, markup typed into a player's name shows as plain characters instead of
    // changing the row's look.
    data.name->SetRichText(false);
    data.name->SetText(shown->name);
    data.hurtNum->SetText(ToString(shown->hurt));
}

void GangBossListView::ShowData(const Ref<wire::GangBossInfoMsg>& boss) {
    // Stored before the count is set, because SetItemData takes its entries from bossData when the
    // list asks for rows.
    bossData = boss;
    SetCount(boss ? boss->ranks.Count() : 0, true);
}

void GangBossListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangBossListItem> item =
            row->node()->GetComponentInChildren<GangBossListItem>()) {
        item->ShowData(bossData ? bossData->modelId : 0,
                       bossData ? bossData->ranks.GetOr(index) : nullptr, index);
    }
}

void GangBossBuffItem::ShowData(int itemId, int count) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    // An id without an item row hides the cell, and a cell used again for a known item comes back
    // on.
    node()->SetActive(item != nullptr);
    if (!item) {
        return;
    }
    name->SetText(Localized(item->nameId));
    Num->SetText(ToString(count));
}

// The fight.

void GangBossPanel::OnEnable() {
    Component::OnEnable();
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        // The button shows how much of the cost item the player holds, so it is rebuilt when the
        // player's data changes. The event can come before ShowData has given a boss, which
        // InitBtn allows for.
        player->playerDataEvent.Add(WhileEnabled(), [this](const auto&) { InitBtn(); });
    }
    data.bossCostItem->node()->SetActive(true);
}

void GangBossPanel::OnDisable() {
    Component::OnDisable();
    // The cost item is switched by hand along with the panel: on in OnEnable and InitBtn, off
    // here.
    data.bossCostItem->node()->SetActive(false);
}

void GangBossPanel::ShowData(const Ref<wire::GangBossInfoMsg>& boss) {
    bossOneData = boss;
    if (!boss) {
        return;
    }
    const Ref<GangBossDefine> row = ToGangBossDefine.Find(boss->modelId);
    if (data.hpSlider && data.hpText) {
        const float share = HpShare(*boss);
        data.hpSlider->SetFillAmount(share);
        data.hpText->SetText(Percent(share));
    }
    data.lvText->SetText(Localized(Texts::GangBossLevel, row ? row->lv : 0));
    data.noRankObj->SetActive(boss->ranks.IsEmpty());
    data.rankView->ShowData(boss);
    // The pairs hold an item id in x and a count in y; without a config row the list is empty and
    // the grid gets 0 cells.
    const List<IntPair> rewards =
        row ? ParseExcelStringTool::GetIntVec2(row->awardsGang) : List<IntPair>();
    // The callback holds its own copy of the rewards, so filling a cell does not depend on this
    // call's local list.
    data.buffCount->SetCount(rewards.Count(), {this, [rewards](Handle<UIGridItemBase> cell, int i) {
                                                   if (const Handle<GangBossBuffItem> reward =
                                                           cell.As<GangBossBuffItem>()) {
                                                       reward->ShowData(rewards[i].x, rewards[i].y);
                                                   } else {
                                                       cell->node()->SetActive(false);
                                                   }
                                               }});
    InitBtn();
}

void GangBossPanel::InitBtn() {
    const Ref<GangBossDefine> row =
        bossOneData ? ToGangBossDefine.Find(bossOneData->modelId) : nullptr;
    // The cost is one pair split at a colon: "5:10" would mean item 5 in an amount of 10. Without
    // a row or a readable pair both numbers are 0.
    const Ref<IntPair> consume = row ? ParseExcelStringTool::ToVec2(row->consume, ':') : nullptr;
    const IntPair cost = consume ? *consume : IntPair{};
    data.btnIcon->SetSprite(UIUtils::GetItemIconByConfigID(cost.x));
    // The amount held comes before the slash and the amount needed after it, the reverse of the
    // order on the call panel.
    data.btnNum->SetText(
        " " + UIUtils::GetItemNumStringByConfigId(cost.x, UIUtils::GetItemNumByConfigId(cost.x)) +
        "/" + UIUtils::GetItemNumNeedString(cost.y, cost.x, false));
    data.bossCostItem->node()->SetActive(true);
    data.bossCostItem->Init(cost.x);
}

void GangBossPanel::Submit() {
    if (!bossOneData) {
        return;
    }
    // A dead boss gives a tip instead of the trip; for a living one the world map opens at the
    // boss's coordinates.
    if (bossOneData->hpCurr < 1) {
        Tip(Localized(Texts::GangBossKilled));
        return;
    }
    UIUtils::EnterWorldMap(bossOneData->x, bossOneData->y, true);
}

void GangBossPanel::ShowRewardWindow() {
    if (!bossOneData) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangBossScoreRankWindow>(Unmasked)) {
        window->ShowData(bossOneData->modelId);
    }
}

// A boss cell.

void GangBossItem::OnEnable() {
    Component::OnEnable();
    data.toggle->onValueChanged.Add(WhileEnabled(), [this](bool on) {
        // Switching off is not reported, so moving from one cell to another gives one callback,
        // for the boss newly chosen.
        if (on && OnToggle) {
            OnToggle(bossData);
        }
    });
}

void GangBossItem::OnDisable() {
    Component::OnDisable();
    data.toggle->onValueChanged.RemoveAll(WhileEnabled());
}

void GangBossItem::ShowData(const Ref<wire::GangBossInfoMsg>& boss) {
    bossData = boss;
    if (!boss) {
        return;
    }
    const Ref<GangBossDefine> row = ToGangBossDefine.Find(boss->modelId);
    data.icon->SetSprite(row ? AC_UI::GetAssetFromUI<Sprite>(row->headIcon) : nullptr);
    data.icon->SetColor(boss->hpCurr >= 1 ? BossAlive : BossDead);
    // The name comes from the monster table, looked up by the same modelId as the boss row, and
    // stays blank when that table has no entry.
    const Ref<MonsterModelDefine> monster = ToMonsterDefine.Find(boss->modelId);
    data.name->SetText(monster ? Localized(monster->nameId) : std::string());
    const float share = HpShare(*boss);
    data.slider->SetFillAmount(share);
    data.sliderNum->SetText(Percent(share));
    if (data.killObj) {
        data.killObj->SetActive(boss->hpCurr < 1);
    }
}

// The window.

void GangBossWindow::DoOnEnable() {
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        // The event brings a whole boss list, from which OnBossCalled restarts the carousel.
        Listen(gang->OnGangBossCalled, &GangBossWindow::OnBossCalled);
    }
}

// Waits for the guild's main data and its flag panel before filling anything, because InitData
// selects a boss at once and the call panel then reads guild level and castle from the manager.
// InitData reads the bossData member, so a list that OnBossCalled stored during the waits is the
// one shown.
Task<> GangBossWindow::ShowData(Ref<wire::SC_GangBossInfo> shown) {
    bossData = shown;
    co_await Manager<GangManager>().GangMain();
    co_await Manager<GangManager>().GetGangFlagPanel(0);
    UIUtils::StopTips();
    InitData();
}

void GangBossWindow::InitData() {
    if (!bossData) {
        return;
    }
    bossView->ShowData(bossData,
                       {this, [this](Ref<wire::GangBossInfoMsg> boss) { OnSelectBoss(boss); }});
    // Taken away last: bossView has by now reported its opening boss, so the matching panel is
    // already filled.
    mask->SetActive(false);
}

void GangBossWindow::OnBossCalled(const Ref<wire::SC_GangBossInfo>& shown) {
    bossData = shown;
    InitData();
}

void GangBossWindow::OnSelectBoss(const Ref<wire::GangBossInfoMsg>& boss) {
    bossOneData = boss;
    // Only a canCall of 1 leads to the call panel; any other value, or a null boss, leads to the
    // fight panel.
    isBossSelect = boss && boss->canCall == 1;
    // The panels are switched before one is filled, so the fight panel's OnEnable has run by the
    // time its ShowData does, if the window itself is active.
    selectPanel->node()->SetActive(isBossSelect);
    bossPanel->node()->SetActive(!isBossSelect);
    if (isBossSelect) {
        selectPanel->ShowData(boss);
    } else {
        bossPanel->ShowData(boss);
    }
}

void GangBossWindow::OnGetConsumClicked() { UIUtils::OpenEnergyShopWindow(); }

void GangBossWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    OpenByName();
}

// Opens the window when the caller has no boss list to pass. Guild membership is checked first, so
// a player without a guild causes no request. Each failed step shows its own tip and closes the
// window; otherwise the reply goes the usual way through ShowData.
Task<> GangBossWindow::OpenByName() {
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    if (!profile || profile->gangId < 1) {
        Tip(Localized(Texts::GangBossNoGuild));
        FinishWindow();
        co_return;
    }
    const Ref<wire::SC_GangBossInfo> reply = co_await Manager<GangManager>().GetGangBoss();
    if (!reply) {
        Tip(Localized(Texts::GangNoBoss));
        FinishWindow();
        co_return;
    }
    if (reply->info.IsEmpty()) {
        Tip(Localized(Texts::GangBossNone));
        FinishWindow();
        co_return;
    }
    co_await ShowData(reply);
}

// The rank rewards.

void GangBossScoreRankItem::ShowData(int afterRank, const RankReward& rankData, int index,
                                     bool isLast) {
    // Chosen by the row's position, not by its rank: rows 0, 1 and 2 give 1, 2 and 4, and later
    // rows all give 8.
    select->Show(1 << std::min(3, index));
    rankText->SetText(GangBossRankTitle(rankData.rank, afterRank, isLast));
    // Copies are sorted, as rankData is const. Sorting the two lists apart and joining them
    // afterwards keeps the fixed rewards ahead of the random ones.
    List<IntPair> fixed = rankData.fixRewards;
    List<IntPair> random = rankData.randomRewards;
    UIUtils::SortReward(fixed);
    UIUtils::SortReward(random);
    List<IntPair> items = fixed;
    items.AddRange(random);
    grid->SetCount(items.Count(),
                   {this, [items](Handle<UIGridItemBase> cell, int i) {
                        if (const Handle<GangResCell> reward = cell.As<GangResCell>()) {
                            reward->Show(items[i].x, items[i].y);
                        }
                    }});
}

void GangBossScoreRankWindow::ShowData(int id) {
    const Ref<RankRewards> rewards = Manager<GangManager>().GetGangBossRewards(id);
    // Without rewards for this id the grid gets 0 cells.
    const List<RankReward> rows = rewards ? rewards->rewards : List<RankReward>();
    grid->SetCount(rows.Count(), {this, [rows](Handle<UIGridItemBase> cell, int i) {
                                      const Handle<GangBossScoreRankItem> row =
                                          cell.As<GangBossScoreRankItem>();
                                      if (!row) {
                                          cell->node()->SetActive(false);
                                          return;
                                      }
                                      const bool last = i == rows.Count() - 1;
                                      // A row learns where its range ends from the start of the
                                      // next one, so the rows have to be in rising order of rank.
                                      // The last row passes 0, which GangBossRankTitle does not
                                      // read.
                                      row->ShowData(last ? 0 : rows[i + 1].rank, rows[i], i, last);
                                  }});
}

}  // namespace r47
