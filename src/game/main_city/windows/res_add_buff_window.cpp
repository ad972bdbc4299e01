/*
 * Lists the boost items of one resource, a row for each, and uses them from the row. The window
 * turns the resource id into item ids and hands each to a pooled row, which finds the item's buff
 * and whether it runs. A change to the buffs or to the items held calls the window's Show again
 * with the id it keeps, so the rows are filled anew rather than patched. A row needs its own Show
 * before its button or UpdateTime, which work from the item, count and buff stored there.
 */
#include "game/main_city/windows/res_add_buff_window.h"

#include <algorithm>

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "texts/main_city.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ResAddBuffItem, Component, Fields(item, slider, numInput, timeTxt, itemNumTxt),
              Optional(InBuffItems), Methods(OnUseBtnClick));
R47_COMPONENT(ResAddBuffWindow, WindowBase, Fields(Tittle, ResAddBuffItemMod));

namespace {

// A buff that running shows its bar full.
constexpr float RunningBar = 2;
// Several items of a buff of this rule may be used at once.
constexpr int SeveralAtOnce = 0;

}  // namespace

// A piece that is no number empties the whole list, while a number that names no item is only left
// out. With items 5 and 6 known, "5,99,6" gives 5 and 6, but "5,x,6" gives nothing and logs the
// resource.
List<int> ResAddBuffWindow::BoostItems(int resId) {
    const Ref<ResBuffItemDefine> row = TabtoyLoader::Config().ResBuffItem.Find(
        [&](const Ref<ResBuffItemDefine>& each) { return each->resId == resId; });
    if (!row) {
        return {};
    }
    List<int> ids;
    for (const std::string& piece : Split(row->addBuffItems, ',')) {
        const std::optional<int> id = TryParseInt(piece);
        if (!id) {
            Log::Error("ResBuffItem.xls中resId为{0}的数据配置有问题", resId);
            return {};
        }
        if (TabtoyLoaderExtension::ToItemDefine.Find(*id)) {
            ids.Add(*id);
        }
    }
    return ids;
}

void ResAddBuffWindow::DoEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->OnCommonBuffDataChange.Add(WhileEnabled(), [this] { OnBuffDataChange(); });
    }
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        items->OnItemChangeAction.Add(WhileEnabled(), [this] { OnBuffDataChange(); });
    }
    // Back from under another window, it catches up with what changed meanwhile.
    if (_resId != 0) {
        Show(_resId);
    }
}

void ResAddBuffWindow::Show(int resId) {
    _resId = resId;
    const Ref<ItemDefine> resource = TabtoyLoaderExtension::ToItemDefine.Find(resId);
    Tittle->SetText(resource ? LanguageManager::ToLanguage(resource->nameId) : "");
    const List<int> ids = BoostItems(resId);
    if (!_pool) {
        _pool.emplace(ResAddBuffItemMod->node(), ResAddBuffItemMod->node()->Parent(), 0);
    }
    // Each row comes back to the same item, with the count typed in it.
    _pool->RecycleItems(_rows);
    _rows.Clear();
    for (const int id : ids) {
        const Handle<ResAddBuffItem> row = _pool->GetItem();
        // Moving each row to the end in turn makes the order on screen follow the table's,
        // whatever order the pooled rows stood in.
        row->node()->SetAsLastSibling();
        _rows.Add(row);
        row->Show(id);
    }
    _pool->ClearTmpRecycledItem();
}

void ResAddBuffItem::Show(int addItemId) {
    // Dropped before the lookups, so that after the early return below UpdateTime finds no buff
    // and does not count for the row's former item.
    _bufdata = nullptr;
    _itemId = addItemId;
    _itemNum = UIUtils::GetItemNumByConfigId(addItemId);
    itemNumTxt->SetText(UIUtils::ResourceFormatByInt(_itemNum));
    item->SetConfigId(addItemId, _itemNum, true);

    const Ref<ItemDefine> define = TabtoyLoaderExtension::ToItemDefine.Find(addItemId);
    // The item's data text holds the id of its buff. An unknown item or a text that is no number
    // both end as a null buff.
    const std::optional<int> buffId = define ? TryParseInt(define->data) : std::nullopt;
    _commonBuff = buffId ? TabtoyLoaderExtension::ToCommonBuffDefines.Find(*buffId) : nullptr;
    if (!_commonBuff) {
        Log::Error(LogText(Texts::ResBuffItemNoBuff, addItemId));
        return;
    }
    // With the field hidden, OnUseBtnClick uses a single item and never reads the text.
    numInput->node()->SetActive(_commonBuff->addrule == SeveralAtOnce);

    const Ref<wire::SC_CommonBuffList> buffs = Manager<PlayerManager>().CommonBuffListMes;
    _bufdata = buffs ? buffs->buffData.Find([&](const Ref<wire::CommonBuffData>& each) {
        return each->buffId == _commonBuff->id;
    })
                     : nullptr;
    for (const Handle<Node>& mark : InBuffItems) {
        mark->SetActive(_bufdata != nullptr);
    }
    if (_bufdata) {
        // Show runs again on the same row at each refresh, so a fresh property stands in for the
        // old one and its handler; otherwise handlers would pile up.
        _time = BindableProperty<int>();
        _time.OnValueChanged.Add(this, [this](int, int value) {
            timeTxt->SetText(UIUtils::ToTimespanFormatStr(std::max(value, 0), false));
            slider->SetValue(RunningBar);
        });
        UpdateTime();
        // Fills in the text and the bar even if UpdateTime set the value the property already had.
        _time.invokeThisValue();
    } else {
        timeTxt->SetText("");
        slider->SetValue(0);
    }

    // Taken off before they are added again, or each refresh would have one edit handled once
    // more. The kept count is put back in between, without a notification, so it does not pass for
    // typing.
    numInput->onValueChanged.RemoveAll(this);
    numInput->onEndEdit.RemoveAll(this);
    numInput->SetTextWithoutNotify(numInputS);
    numInput->onValueChanged.Add(this, &ResAddBuffItem::OnNumEdited);
    numInput->onEndEdit.Add(this, &ResAddBuffItem::OnNumEndEdit);
}

// Setting the property is what redraws the row, through the handler added in Show.
void ResAddBuffItem::UpdateTime() {
    if (!_bufdata) {
        return;
    }
    // The list's times are what was left when it came; the device's clock counts from there.
    const PlayerManager::BuffTime left = Manager<PlayerManager>().GetBuffLastTime(_bufdata->buffId);
    _time.SetValue(static_cast<int>(left.secondsLeft));
}

std::string ResAddBuffItem::CorrectedCount(std::string_view text, int held) {
    const int typed = TryParseInt(text).value_or(0);
    // With 5 held, "9" becomes 5 and both "0" and "abc" become 1. With none held the upper bound
    // is raised to 1, since clamp needs it no lower than the lower one.
    return ToString(std::clamp(typed, 1, std::max(held, 1)));
}

// The rules are applied together, once: applied one after another to their own corrections they
// would never end for an item that is not held. A field emptied to type a new count stays empty
// until the typing ends.
void ResAddBuffItem::OnNumEdited(const std::string& text) {
    numInputS = text.empty() ? text : CorrectedCount(text, _itemNum);
    if (numInputS != text) {
        numInput->SetTextWithoutNotify(numInputS);
    }
}

void ResAddBuffItem::OnNumEndEdit(const std::string& text) {
    if (text.empty()) {
        OnNumEdited(CorrectedCount(text, _itemNum));
        // Needed although OnNumEdited ran: it was given the corrected "1", found nothing to
        // correct and so left the field empty.
        numInput->SetTextWithoutNotify(numInputS);
    }
}

void ResAddBuffItem::OnUseBtnClick() {
    if (_itemNum <= 0) {
        UIUtils::OpenItemDetailWindow(_itemId, false);
        return;
    }
    // Stays 1 for a buff that takes one item at a time, and for an item whose buff was not found.
    int count = 1;
    if (_commonBuff && _commonBuff->addrule == SeveralAtOnce) {
        const std::optional<int> typed = TryParseInt(numInput->Text());
        if (!typed) {
            UIUtils::SimpleTips(Localized(Texts::UseCountNotANumber));
            return;
        }
        if (*typed > _itemNum) {
            UIUtils::SimpleTips(Localized(Texts::UseCountAboveHeld));
            return;
        }
        if (*typed == 0) {
            return;
        }
        count = *typed;
    }
    ItemManager& items = Manager<ItemManager>();
    // The server's entry for the item is looked up at the moment of use; without one, nothing is
    // used.
    if (const Ref<ItemBase> entry = items.GetItemBaseByModelID(_itemId)) {
        items.UseItem(entry, count);
    }
}

}  // namespace r47
