/*
 * Shows the goods that star stones buy and carries out the exchange. ShowUI stores the list and
 * starts or resets the recycling list, which asks OnGetItemByIndex for rows; each row joins its
 * entry with the table for the good and the price. A click goes to the server, and success either
 * closes the window or marks the entry as exchanged, then informs the listeners of the manager.
 * The entries are shared between the window's list and the rows, so a state changed by a row is
 * seen by both.
 */
#include "game/activity/windows/rw_exchange_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/activity.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"

namespace r47 {

using RWExchangeWindowUI = RWExchangeWindow::UI;
R47_RECORD(RWExchangeWindowUI, Fields(text_current, img_icon, text_num, listView));
R47_COMPONENT(RWExchangeItem, Component,
              Fields(text_name, text_num, img_icon, obj_slodout, img_costicon, text_costnum,
                     btneff),
              Methods(OnItemClick));
R47_COMPONENT(RWExchangeWindow, WindowBase, Fields(ui));

namespace {

constexpr int StarStone = static_cast<int>(wire::ItemResType::Xingchengshi);
// The states of an entry. The server's list supplies them, and a row itself only ever sets
// Exchanged, after a successful reply.
constexpr int Locked = 0;
constexpr int Exchangeable = 1;
constexpr int Exchanged = 2;

const Color Short = Color::FromBytes(255, 0, 0, 255);
const Color Enough = Color::FromBytes(75, 46, 0, 255);
const Color Idle = Color::FromBytes(170, 170, 170, 255);

int StarStones() {
    return UIUtils::GetItemNumByConfigId(static_cast<int>(wire::ItemResType::Xingchengshi));
}

}  // namespace

void RWExchangeItem::SetItemData(const Ref<wire::RewardFivePanel>& entry, bool nextunlock) {
    data = entry;
    nextUnlock = nextunlock;
    // Neither id nor num is enough alone; the pair identifies the table row.
    const Ref<PlayerFiveDefine> row =
        TabtoyLoader::Config().PlayerFive.Find([&entry](const Ref<PlayerFiveDefine>& five) {
            return five->id == entry->id && five->num == entry->num;
        });
    // A good that the table lacks shows nothing of another's.
    node()->Child(0)->SetActive(row != nullptr);
    if (!row) {
        return;
    }
    // The reward is a single pair: x is the item's id, y the amount.
    if (const Ref<IntPair> good = ParseExcelStringTool::ToVec2(row->reward)) {
        fivereward = *good;
        const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(good->x);
        text_name->SetText(
            item ? ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade)
                 : "");
        text_num->SetText("x" + ToString(good->y));
        img_icon->SetSprite(UIUtils::GetItemIconByConfigID(good->x));
    }
    img_costicon->SetSprite(UIUtils::GetItemIconByConfigID(StarStone));
    text_costnum->SetText("x" + ToString(row->consume));
    if (entry->state == Exchangeable) {
        obj_slodout->SetActive(false);
        btneff->SetStatus(false, false);
        UISpecialEffectExtension::SetSaturation(img_costicon, 1);
        // Holding exactly the price is enough: at a price of 50, 49 stones give red and 50 the
        // normal colour.
        text_costnum->SetColor(StarStones() < row->consume ? Short : Enough);
    } else if (entry->state == Locked || entry->state == Exchanged) {
        // Locked and exchanged goods are both greyed out; only the sold-out mark tells them apart.
        obj_slodout->SetActive(entry->state == Exchanged);
        btneff->SetStatus(true, true);
        UISpecialEffectExtension::SetSaturation(img_costicon, 0);
        text_costnum->SetColor(Idle);
    }
}

Task<> RWExchangeItem::OnItemClick() {
    // Held locally, because the list may give this row another entry while the reply is awaited.
    const Ref<wire::RewardFivePanel> entry = data;
    if (!entry) {
        co_return;
    }
    const Ref<wire::SC_RewardWeekFiveReward> reply =
        co_await Manager<RewardWeekManager>().Send_CS_RewardWeekFiveReward(entry->id, entry->num);
    if (!reply || reply->result != 1) {
        co_return;
    }
    // The flag means that nothing in the list had been exchanged yet. That first exchange closes
    // the window, so rows holding the old flag are not used further. Later ones mark the shared
    // entry and redraw the row with the flag off, as the list now contains an exchanged good.
    if (nextUnlock) {
        UIManager::Instance().FinishWindow<RWExchangeWindow>();
    } else {
        entry->state = Exchanged;
        SetItemData(entry, false);
    }
    Manager<RewardWeekManager>().action_UpdateType1.Invoke();
}

void RWExchangeWindow::DoEnable() {
    WindowBase::DoEnable();
    Listen(Manager<PlayerManager>().resourceEvent, &RWExchangeWindow::OnResEvent);
}

// Also called by ShowUI, so the count is right before the first resource event.
void RWExchangeWindow::OnResEvent() { ui.text_num->SetText("x" + ToString(StarStones())); }

void RWExchangeWindow::ShowUI(const List<Ref<wire::RewardFivePanel>>& list) {
    currentList = list;
    const Ref<ItemDefine> stone = TabtoyLoaderExtension::ToItemDefine.Find(StarStone);
    ui.text_current->SetText(Localized(Texts::ExchangeCurrency,
                                       stone ? LanguageManager::ToLanguage(stone->nameId) : ""));
    ui.img_icon->SetSprite(UIUtils::GetItemIconByConfigID(StarStone));
    OnResEvent();
    // Show binds the row callback and runs only once. Later lists go through a count of 0, so that
    // the step to the new count is a change even when both lists are equally long.
    if (isInit) {
        ui.listView->SetCount(0, true);
        ui.listView->SetCount(currentList.Count(), true);
        return;
    }
    ui.listView->Show(currentList.Count(), {this, &RWExchangeWindow::OnGetItemByIndex});
    isInit = true;
}

Handle<ListRow> RWExchangeWindow::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    if (!currentList.HasIndex(index)) {
        return nullptr;
    }
    // Worked out from the whole list for each row: states 1, 1, 0 give true, while 2, 1, 0 give
    // false.
    const bool nextunlock = !currentList.Exists(
        [](const Ref<wire::RewardFivePanel>& entry) { return entry->state == Exchanged; });
    const Handle<ListRow> row = list->TakeRow("Item");
    row->node()->GetComponentInChildren<RWExchangeItem>()->SetItemData(currentList[index],
                                                                       nextunlock);
    return row;
}

}  // namespace r47
