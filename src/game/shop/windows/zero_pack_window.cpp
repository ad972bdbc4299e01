/*
 * Shows one pack for each tab, with three reward slots: the first lists items, the other two show
 * a share of the pack's gold and, once it is bought, a countdown. ShowUI requests the packs and
 * writes the tab prices, while the slots are drawn from OnDataReceive or a tab change, both
 * through OnToggleValueChange and ShowData. Each slot keeps the record it was last given, and its
 * claim and countdown read from that record.
 */
#include "game/shop/windows/zero_pack_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "core/timer.h"
#include "engine/canvas/label.h"
#include "engine/widgets/toggle.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/activity.h"
#include "texts/common.h"
#include "texts/shop.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ZeroPackItemBase, Component, Fields(text_State, btn_Award), Methods(OnAward));
R47_COMPONENT(ZeroPackItemNow, ZeroPackItemBase, Fields(itemParent));
R47_COMPONENT(ZeroPackItemAfter, ZeroPackItemBase, Fields(text_Title, text_Shouyi));
R47_RECORD(ZeroPackWindow::TransformData,
           Fields(toggles, text_Toggles, item0, item1, item2, btn_Buy, game_Buy));
R47_COMPONENT(ZeroPackWindow, WindowBase, Fields(tData), Methods(OnButtonBuy));

namespace {

// Values of a slot's state; the claim button shows for Claimable alone.
constexpr int Waiting = 0;
constexpr int Claimable = 1;
constexpr int Claimed = 2;
// Highest slot position; positions count from 1.
constexpr int Slots = 3;

ZeroPackManager& Packs() { return Manager<ZeroPackManager>(); }

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), 0.6F, 1.2F); }

std::string Grey(const std::string& text) { return Format("<color=#B0B0B0>{0}</color>", text); }

}  // namespace

// Reads currentData, so SetData must store the record first. The waiting text is used in the
// Waiting state alone, and an unknown state keeps the old text but hides the button.
void ZeroPackItemBase::ShowState(const std::string& waiting) {
    switch (currentData->state) {
    case Claimed:
        text_State->SetText(
            Format("<color=#00FF00>-{0}-</color>", Localized(Texts::VisitRewardTaken)));
        break;
    case Claimable:
        text_State->SetText("");
        break;
    case Waiting:
        text_State->SetText(waiting);
        break;
    default:
        break;
    }
    btn_Award->SetActive(currentData->state == Claimable);
}

void ZeroPackItemBase::OnAward() {
    if (currentData) {
        Claim();
    }
}

Task<> ZeroPackItemBase::Claim() {
    // The cell may be gone by the time the answer comes, so the handle is tested before OnClaimed.
    // The failure tip needs nothing from the cell and is shown either way.
    const Handle<ZeroPackItemBase> self = this;
    const bool claimed = co_await Packs().Send_CS_ZeroPackReward(currentId, currentData->pos);
    if (!claimed) {
        Tip(Localized(Texts::ShopClaimFailed));
    } else if (self) {
        self->OnClaimed();
    }
}

void ZeroPackItemNow::SetData(int id, const IntPair& pair, Ref<wire::ZeroPackRewardData> slot) {
    currentData = std::move(slot);
    currentId = id;
    const Handle<DropManager> drops = FindManager<DropManager>();
    // Kept in a member because OnClaimed shows the same list after the claim; without a
    // DropManager it is empty.
    rewardlist = drops ? drops->GetFixedtems(pair.x) : List<IntPair>{};
    RewardRow::Fill(*itemParent, rewardlist);
    ShowState(Grey(Format("-{0}-", Localized(Texts::NotReached))));
}

void ZeroPackItemNow::OnClaimed() { UIUtils::SimpleItemTipsResList(rewardlist); }

// Position 2 gets 30 percent and any other position 70, each rounded to the nearest whole number.
// For 198 gold that is 59.4 to 59 and 138.6 to 139, which add up to 198 again; cutting the
// fractions would give 197.
int ZeroPackItemAfter::GoldOf(int buyGold, int pos) {
    const float share = pos == 2 ? 0.3F : 0.7F;
    return static_cast<int>(std::nearbyint(static_cast<float>(buyGold) * share));
}

void ZeroPackItemAfter::SetData(int id, const IntPair& pair, Ref<wire::ZeroPackRewardData> slot,
                                bool isbuy) {
    // The cell is reused as tabs change, so the old countdown has to stop first. Otherwise it
    // would go on writing over the new pack's text, or run beside a second timer.
    TimerExtension::TryKill(timer);
    timer = nullptr;
    currentData = std::move(slot);
    currentId = id;
    text_Title->SetText(Localized(Texts::ZeroPackSlotTitle, pair.y));
    const Ref<ZeroPackDefine> row = ZeroPackManager::GetZeroDefine(id);
    text_Shouyi->SetText(ToString(GoldOf(row ? row->buyGold : 0, currentData->pos)));
    // Only a bought pack counts down; a waiting slot of an unbought one gets the plain text at the
    // end.
    if (currentData->state == Waiting && isbuy) {
        // Writes the time at once, so the text does not depend on the timer's first tick.
        ShowState(Grey(GetTimestr()));
        timer =
            Timer::EndlessRepeat(1, {this, [this] { text_State->SetText(Grey(GetTimestr())); }});
        return;
    }
    ShowState(Grey(Format("-{0}-", Localized(Texts::NotReached))));
}

// The slot's time is in milliseconds, like the client clock. With 90400 ms left the difference is
// 90.4 seconds, shown as 90; 89600 ms left also rounds to 90.
std::string ZeroPackItemAfter::GetTimestr() const {
    const double seconds =
        static_cast<double>(currentData->time - UIUtils::ClientTimeMillisecond()) / 1000;
    return UIUtils::ToTimespanFormatStrInShort(static_cast<int>(std::nearbyint(seconds)), true);
}

void ZeroPackItemAfter::OnClaimed() { Tip(Localized(Texts::ZeroPackClaimed)); }

// A hidden cell stops ticking, and its countdown starts again only with the next SetData.
void ZeroPackItemAfter::OnDisable() {
    TimerExtension::TryKill(timer);
    timer = nullptr;
}

// A tab's price is dark on the chosen tab's gold and light on the others, as the theme's tabs are.
void ZeroPackWindow::ShowTabChosen(int tab, bool on) {
    constexpr Color Chosen = Color::FromBytes(28, 20, 17);
    constexpr Color Other = Color::FromBytes(246, 236, 210);
    if (tab < tData.text_Toggles.Count() && tData.text_Toggles[tab]) {
        tData.text_Toggles[tab]->SetColor(on ? Chosen : Other);
    }
}

void ZeroPackWindow::OnAwake() {
    WindowBase::OnAwake();
    for (int i = 0; i < tData.toggles.Count(); ++i) {
        // The callback below reports changes only, so the starting colours are set here.
        ShowTabChosen(i, tData.toggles[i]->IsOn());
        tData.toggles[i]->onValueChanged.Add(this, [this, i](bool on) {
            // Runs for the tab switched off as well, which gives it back its light colour; only
            // the tab switched on loads a pack.
            ShowTabChosen(i, on);
            if (on) {
                OnToggleValueChange(i);
            }
        });
    }
}

void ZeroPackWindow::DoEnable() {
    WindowBase::DoEnable();
    Listen(Packs().OnDataReceive, &ZeroPackWindow::OnDataReceive);
}

void ZeroPackWindow::ShowUI() { Open(); }

Task<> ZeroPackWindow::Open() {
    // The window may be closed and destroyed during the request, so tData is touched only after
    // the handle has been tested.
    const Handle<ZeroPackWindow> self = this;
    if (!co_await Packs().Send_CS_ZeroPackPanel()) {
        Log::Error("获取0元礼包面板数据失败");
        co_return;
    }
    if (!self) {
        co_return;
    }
    for (int i = 0; i < tData.text_Toggles.Count(); ++i) {
        if (const Ref<ZeroPackDefine> row = Packs().GetZeroDefineByIn(i)) {
            tData.text_Toggles[i]->SetText(Localized(Texts::ZeroPackTab, row->buyGold));
        }
    }
}

void ZeroPackWindow::OnDataReceive(bool setToggle) {
    if (tData.toggles.IsEmpty()) {
        return;
    }
    if (setToggle) {
        // Switching on a toggle that is already on brings no change to react to, so the first tab
        // is then drawn directly. Otherwise SetOn reaches OnToggleValueChange through the callback
        // added in OnAwake.
        if (tData.toggles[0]->IsOn()) {
            OnToggleValueChange(0);
        } else {
            tData.toggles[0]->SetOn(true);
        }
        return;
    }
    const int on =
        tData.toggles.FindIndex([](const Handle<Toggle>& toggle) { return toggle->IsOn(); });
    // Without setToggle the player stays on the chosen tab, which is redrawn with the new data;
    // with no tab on, nothing is drawn.
    if (on >= 0) {
        OnToggleValueChange(on);
    }
}

void ZeroPackWindow::OnToggleValueChange(int tab) {
    const List<Ref<wire::ZeroPackData>>& packs = Packs().zeroPackDatas;
    // The tab's index is also the pack's index in the list. A tab beyond the list leaves the last
    // pack shown and current.
    if (tab < 0 || tab >= packs.Count()) {
        return;
    }
    currentData = packs[tab];
    ShowData();
}

void ZeroPackWindow::ShowData() {
    const Ref<ZeroPackDefine> row = ZeroPackManager::GetZeroDefine(currentData->id);
    const List<IntPair> pairs =
        row ? ParseExcelStringTool::GetIntVec2(row->reward, ',', ':') : List<IntPair>{};
    for (const Ref<wire::ZeroPackRewardData>& slot : currentData->rd) {
        // A slot that its row does not describe is left as it stood.
        if (slot->pos < 1 || slot->pos > Slots || slot->pos > pairs.Count()) {
            continue;
        }
        // Positions start at 1 and the list at 0: position 2 reads pairs[1]. With only two pairs
        // in the row, position 3 has already been skipped, and without a row every slot is.
        const IntPair& pair = pairs[slot->pos - 1];
        switch (slot->pos) {
        case 1:
            tData.item0->SetData(currentData->id, pair, slot);
            break;
        case 2:
            tData.item1->SetData(currentData->id, pair, slot, currentData->buy == 1);
            break;
        default:
            tData.item2->SetData(currentData->id, pair, slot, currentData->buy == 1);
            break;
        }
    }
    tData.btn_Buy->SetActive(currentData->buy == 0);
    tData.game_Buy->SetActive(false);
}

void ZeroPackWindow::OnButtonBuy() {
    if (currentData) {
        Buy();
    }
}

Task<> ZeroPackWindow::Buy() {
    // The pack is held across the question, because a tab change or new data may replace
    // currentData meanwhile. The purchase is then for the pack whose price was asked about.
    const Ref<wire::ZeroPackData> pack = currentData;
    const Ref<ZeroPackDefine> row = ZeroPackManager::GetZeroDefine(pack->id);
    if (co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::ZeroPackAskBuy, row ? row->buyGold : 0))) {
        Packs().Send_CS_ZeroPackBuy(pack->id);
    }
}

}  // namespace r47
