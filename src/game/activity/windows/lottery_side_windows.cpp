/*
 * Fills the lottery's side windows from the lists handed to their ShowUI. Earlier results and the
 * lord's tickets go through recycling lists, which ask for their rows by index and read them from
 * `currentList`, so that list must be in place before the rows are asked for. Tickets just bought
 * fill a fixed set of cells instead. The date beside a ticket is the manager's current draw time,
 * not something the ticket carries.
 */
#include "game/activity/windows/lottery_side_windows.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/activity/lottery_manager.h"
#include "texts/activity.h"

namespace r47 {

R47_COMPONENT(LotteryBeforeItem, Component, Fields(text_qishu, text_num, text_name, text_state));
R47_COMPONENT(LotteryBeforeWindow, WindowBase, Fields(listview));
R47_COMPONENT(LotteryItem, Component, Fields(text_num, text_time));
R47_COMPONENT(LotteryBag_Line, Component, Fields(mItemList));
R47_COMPONENT(LotteryBag, WindowBase, Fields(listView));
R47_COMPONENT(LotteryGet, WindowBase, Fields(img_title, text_time, itemList));

namespace {

// The states of a result for the lord, from -1 on.
constexpr int StateTexts[] = {17758, 17759, 17743, 17744, 17745, 17760, 17761, 17762};

// Sets the list up the first time, and brings it back to its start with new rows later.
void ShowCount(const Handle<RecyclingList>& list, bool& isInit, int count,
               RecyclingList::Provider provider) {
    // Only the first call hands the provider over. It stays good later because it reads the
    // window's `currentList`, which ShowUI has replaced by then.
    if (isInit) {
        list->SetCount(0, true);
        list->SetCount(count, true);
        return;
    }
    list->Show(count, std::move(provider));
    isInit = true;
}

}  // namespace

std::string LotteryDrawDate() {
    return DateTimeUtils::ToMilliDataTime(Manager<LotteryManager>().openTime())
        .ToString("yyyy.MM.dd");
}

std::string LotteryStateText(int myInfo) {
    // The table starts at -1, hence the shift by one: -1 takes entry 0 and 6 takes entry 7, the
    // last.
    if (myInfo >= -1 && myInfo <= 6) {
        return Localized(StateTexts[myInfo + 1]);
    }
    // A state outside the table is shown as its number, followed by the first prize's text without
    // its first character.
    return ToString(myInfo) + Substring(Localized(Texts::LotteryFirstPrize), 1);
}

void LotteryBeforeItem::SetItemData(const Ref<wire::LotteryHistory>& line) {
    info = line;
    text_qishu->SetText(ToString(line->idx));
    text_num->SetText(line->number);
    text_name->SetText(line->name);
    text_state->SetText(LotteryStateText(line->myInfo));
    node()->SetActive(true);
}

void LotteryBeforeWindow::ShowUI(List<Ref<wire::LotteryHistory>> lines) {
    // Both keys fall. Results given as period and `lv` (7, 1), (8, 1), (7, 3) come out as (8, 1),
    // (7, 3), (7, 1).
    lines.Sort([](const Ref<wire::LotteryHistory>& a, const Ref<wire::LotteryHistory>& b) {
        return a->idx != b->idx ? a->idx > b->idx : a->lv > b->lv;
    });
    currentList = lines;
    ShowCount(listview, isInit, currentList.Count(),
              {this, &LotteryBeforeWindow::OnGetItemByIndex});
}

Handle<ListRow> LotteryBeforeWindow::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    // A null row tells the list that nothing stands at this index.
    if (!currentList.HasIndex(index)) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("Item");
    row->node()->GetComponentInChildren<LotteryBeforeItem>()->SetItemData(currentList[index]);
    return row;
}

void LotteryItem::SetItemData(const std::string& number) {
    text_num->SetText(number);
    text_time->SetText(LotteryDrawDate());
}

void LotteryBag::ShowUI(List<std::string> numbers) {
    currentList = std::move(numbers);
    // Rounds up to whole lines: 8 tickets need 2, 9 need 3, and none need 0.
    const int lines = (currentList.Count() + PerLine - 1) / PerLine;
    ShowCount(listView, isInit, lines, {this, &LotteryBag::OnGetItemByIndex});
}

Handle<ListRow> LotteryBag::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    if (index < 0 || index * PerLine >= currentList.Count()) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("ItemLine");
    const Handle<LotteryBag_Line> line = row->node()->GetComponentInChildren<LotteryBag_Line>();
    for (int c = 0; c < line->mItemList.Count(); ++c) {
        const int k = index * PerLine + c;
        const Handle<LotteryItem>& cell = line->mItemList[c];
        if (currentList.HasIndex(k)) {
            cell->SetItemData(currentList[k]);
        }
        cell->node()->SetActive(currentList.HasIndex(k));
    }
    return row;
}

void LotteryGet::OnStart() {
    WindowBase::OnStart();
    // Swaps in the title of the player's language where the catalogue has one, and otherwise keeps
    // the picture set in the layout.
    if (img_title->sprite()) {
        const std::string name = LanguageManager::ToLanguageAssetName(img_title->sprite()->name);
        if (AC_UI::IsIn_AC_UI(name)) {
            img_title->SetOverrideSprite(AC_UI::GetAssetFromUI<Sprite>(name));
        }
    }
}

void LotteryGet::ShowUI(const List<std::string>& numbers) {
    // The cells are fixed in number: spare ones are hidden, and tickets beyond them are not drawn.
    for (int i = 0; i < itemList.Count(); ++i) {
        if (numbers.HasIndex(i)) {
            itemList[i]->SetItemData(numbers[i]);
        }
        itemList[i]->node()->SetActive(numbers.HasIndex(i));
    }
    text_time->SetText(LotteryDrawDate());
}

}  // namespace r47
