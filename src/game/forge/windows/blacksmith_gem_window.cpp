/*
 * Lets the player put a gem into one opened socket of a piece of equipment, swap it or take it
 * out. Show reads the socket, collects the fitting gems from the bag and selects the gem already
 * set; a click on a GemListViewItem goes back to the window through SetSelectedGem, which
 * refreshes the details and the list. Both buttons end in Gem, which sends the request and closes
 * the window on success. While the window is enabled, a change of items runs Show again with the
 * stored arguments.
 */
#include "game/forge/windows/blacksmith_gem_window.h"

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/audio_manager_extension.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/blacksmith_manager.h"
#include "texts/forge.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GemListViewItem, BaseListViewItem, Fields(ItemShow), Optional(GemWindow),
              Methods(OnSelected));
R47_COMPONENT(BlackSmithGemWindow, WindowBase,
              Fields(InSelectedGemShow, ListView, GemAtrrName, GemAttrNum, GemName, DeloyButton,
                     EmptyObj),
              Methods(OnGemButtonClicked, OnDeloyButtonClicked, OnClose));

namespace {

using namespace TabtoyLoaderExtension;
using Sound = AC_Audio::Items;

constexpr int GemKind = static_cast<int>(wire::ItemType::ItemGem);

// The canvas root or its message queue may be absent, in which case nothing happens.
void PauseTips(bool pause) {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance(); root && root->tipsItemMsg) {
        if (pause) {
            root->tipsItemMsg->Pause(true);
        } else {
            root->tipsItemMsg->Resume();
        }
    }
}

}  // namespace

void GemListViewItem::SetData(const Any& data, Handle<r47::ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    _itemCtr = data.As<Ref<ItemShowControler>>();
    if (!GemWindow) {
        GemWindow = node()->GetComponentInParent<BlackSmithGemWindow>();
    }
    // The mark is worked out from the window's selection whenever the row gets its data, so a row
    // holds no selection state of its own.
    _itemCtr->SetSelected(GemWindow && _itemCtr->ConfigID() == GemWindow->SelectedGem());
    // A click on the row picks the gem, so the item's own detail display is turned off.
    ItemShow->clickShowDetail = false;
    _itemCtr->ShowItemToView(*ItemShow);
}

void GemListViewItem::OnSelected() {
    if (GemWindow && _itemCtr) {
        GemWindow->SetSelectedGem(_itemCtr->ConfigID());
    }
}

void BlackSmithGemWindow::DoEnable() {
    Listen(Manager<ItemManager>().OnItemChangeAction, &BlackSmithGemWindow::OnItemChange);
}

// Undoes the pause made in Show, also when Show returned early.
void BlackSmithGemWindow::DoDisable() { PauseTips(false); }

// Passes a copy of the stored callback, since Show overwrites that member. The selection returns
// to the gem in the socket.
void BlackSmithGemWindow::OnItemChange() { Show(_equipItemId, _pos, onSucAction); }

void BlackSmithGemWindow::Show(std::int64_t itemId, int holePos, Action<> onSuc) {
    onSucAction = std::move(onSuc);
    PauseTips(true);
    _equipItemId = itemId;
    _pos = holePos;
    ItemManager& items = Manager<ItemManager>();
    const Ref<ItemBase> piece = items.GetItemBaseByID(itemId);
    if (!piece) {
        Log::Error("物品 尝试对不在背包中的道具进行镶嵌宝石 操作");
        return;
    }
    const Ref<wire::EquipCellBean> bean = BlackSmithManager::GetGemBean(piece, holePos);
    if (!bean) {
        Log::Error("镶嵌 尝试去镶嵌未开孔的位置");
        return;
    }
    // 0 stands for an empty socket, where there is nothing to take out, so the button is hidden.
    InHoleGemId = bean->valId;
    DeloyButton->SetActive(InHoleGemId != 0);
    const int position = piece->ItemDefine()->position;
    List<std::pair<int, Ref<ItemShowControler>>> gems;
    for (const Ref<ItemBase>& stack : items.GetItemsInBag()) {
        const Ref<ItemDefine> row = stack->ItemDefine();
        if (stack->ItemNumer() < 1 || !row || row->kind != GemKind) {
            continue;
        }
        // A gem whose data does not read is left out, not the whole list.
        const std::optional<GemDefineEntity> entity = BlackSmithManager::GetGemEntity(row);
        if (!entity) {
            continue;
        }
        // An empty position list means that the gem fits every position.
        if (entity->PosList.IsEmpty() || entity->PosList.Contains(position)) {
            gems.Add({row->order, ItemShowControler::Make()->SetItemUUID(stack->id)});
        }
    }
    gems.SortBy([](const auto& entry) { return entry.first; });
    _itemDataList = gems.Select([](const auto& entry) { return entry.second; });
    EmptyObj->SetActive(_itemDataList.IsEmpty());
    // Must follow the filling of _itemDataList, because SetSelectedGem passes that list to the
    // view.
    SetSelectedGem(bean->valId);
}

// 0 or an id missing from the item table hides the preview and blanks the texts. The list is
// updated either way, so the rows can redraw their marks.
void BlackSmithGemWindow::SetSelectedGem(int gemId) {
    _selectedGem = gemId;
    const Ref<ItemDefine> gem = gemId != 0 ? ToItemDefine.Find(gemId) : nullptr;
    InSelectedGemShow->SetActive(static_cast<bool>(gem));
    if (gem) {
        InSelectedGemShow->clickShowDetail = false;
        InSelectedGemShow->SetConfigId(gem->id, 0, false);
        GemName->SetText(LanguageManager::ToLanguage(gem->nameId));
        if (const auto attr = BlackSmithManager::GetAttrNameAndNumberOfGem(
                BlackSmithManager::GetGemEntity(gem))) {
            GemAtrrName->SetText(attr->first);
            GemAttrNum->SetText(std::to_string(attr->second));
        }
    } else {
        GemName->SetText("");
        GemAtrrName->SetText("");
        GemAttrNum->SetText("");
    }
    ListView->UpdateList(_itemDataList);
}

Task<> BlackSmithGemWindow::OnGemButtonClicked() {
    // The selection starts as the gem in the socket, which need not be in the bag. With no spare
    // of it there, nothing is found and the player is asked to pick; with a spare, the next check
    // reports that it is already set.
    const Ref<ItemShowControler> chosen = _itemDataList.Find(
        [&](const Ref<ItemShowControler>& gem) { return gem->ConfigID() == _selectedGem; });
    if (!chosen) {
        UIUtils::SimpleTips(Texts::GemPickFirst);
        co_return;
    }
    if (chosen->ConfigID() == InHoleGemId) {
        UIUtils::SimpleTips(Texts::GemAlreadySet);
        co_return;
    }
    // The choice is compared by config id, but the request names the actual stack by its uuid.
    co_await Gem(chosen->Uuid());
}

// Gem id 0 asks for the socket to be emptied.
Task<> BlackSmithGemWindow::OnDeloyButtonClicked() { co_await Gem(0); }

Task<> BlackSmithGemWindow::Gem(std::int64_t gemId) {
    // Copied before the wait, because an item change during the request can run Show and assign
    // the member anew.
    const Action<> onSuc = onSucAction;
    // On failure the window stays open and the callback is not run.
    if (!co_await Manager<ItemManager>().EquipGem(_equipItemId, _pos, gemId)) {
        co_return;
    }
    AudioManagerExtension::PlaySound(Sound::xiangqian);
    // Taking a gem out plays the sound and closes the window too, but does not call onSuc.
    if (onSuc && gemId != 0) {
        onSuc();
    }
    FinishWindow();
}

}  // namespace r47
