/*
 * Lists the items that suit one beauty for a set of attributes and hands the picked one to a
 * callback. Show stores the beauty, the attributes and the callback before it calls Refresh, which
 * builds the list from them. Refresh runs again on each bag change and each pick, which keeps the
 * counts, the order and the selection mark current. A cell only reports its item to the window;
 * the callback runs when OnClick confirms the pick.
 */
#include "game/harem/windows/harem_give_gift_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_manager.h"
#include "net/wire/items.h"
#include "texts/harem.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HaremGiveGiftItem, UIGridItemBase, Fields(selectedObj, itemShow, itemName),
              Methods(OnSelected));
R47_COMPONENT(HaremGiveGiftWindow, WindowBase,
              Fields(mainTransfor, leftPos, rightPos, leftAimStartPos, rightAimStartPos, emptyObj,
                     notEmptyObj, itemGrid),
              Methods(OnClick, OnClose));

using namespace TabtoyLoaderExtension;

namespace {

// The column holds pairs; only the first number of each, the item id, matters here.
List<int> ItemsOf(std::string_view column) {
    return ParseExcelStringTool::GetIntVec2(column).Select(
        [](const IntPair& pair) { return pair.x; });
}

// Turns the item table round, from items with their attributes to attributes with their items. An
// item whose data holds the pairs (1, 20) and (2, 5) is filed under both 1 and 2; the second
// numbers are not used.
Dict<int, List<int>> MakePropItems() {
    Dict<int, List<int>> map;
    for (const Ref<ItemDefine>& item : TabtoyLoader::Config().Item) {
        if (item && item->kind == static_cast<int>(wire::ItemType::ItemHaremProp)) {
            for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(item->data)) {
                map.GetOrAdd(pair.x).Add(item->id);
            }
        }
    }
    return map;
}

const TableDigest<Dict<int, List<int>>> PropItems(&MakePropItems);

}  // namespace

const Dict<int, List<int>>& HaremGiveGiftWindow::ProperIdMapItemId() { return PropItems(); }

List<int> HaremGiveGiftWindow::GetBeautysGiftItemByPropId(const Ref<HaremBeautyDefine>& beauty,
                                                          int propId) {
    List<int> ids;
    if (beauty && propId == HaremManager::Mood) {
        ids = ItemsOf(beauty->moodItems);
    } else if (beauty && propId == HaremManager::Friendliness) {
        ids = ItemsOf(beauty->friendlyItems);
    }
    // Attributes other than mood and friendliness have no column of her own, and an unknown beauty
    // has none at all, yet both still get the shared items. An id can occur twice in the result;
    // Refresh filters that.
    if (const List<int>* everyone = ProperIdMapItemId().Find(propId)) {
        ids.AddRange(*everyone);
    }
    return ids;
}

void HaremGiveGiftWindow::ShowGiftWindow(int beautyId, Action<> before, Action<> after) {
    // The panel stays open after a confirm, so this callback can run many times, each time with
    // the item picked then.
    ShowWindow(beautyId, {HaremManager::Friendliness, HaremManager::Mood},
               Unowned([beautyId, before, after](int itemId) {
                   before();
                   GiveGift(beautyId, itemId);
                   after();
               }),
               false);
}

void HaremGiveGiftWindow::ShowWindow(int beautyId, List<int> addProptyId, Action<int> onConfirm,
                                     bool isLeft) {
    if (const Handle<HaremGiveGiftWindow> window =
            UIManager::Instance().OpenWindow<HaremGiveGiftWindow>(Unmasked)) {
        window->Show(beautyId, std::move(addProptyId), std::move(onConfirm), isLeft);
    }
}

void HaremGiveGiftWindow::GiveGift(int beautyId, int itemId) {
    HaremFunction::GiveGift(beautyId, itemId, HaremManager::Friendliness);
}

Task<> HaremGiveGiftWindow::Show(int beauty, List<int> props, Action<int> confirm, bool isLeft) {
    beautyId = beauty;
    addProptyId = std::move(props);
    onConfirm = std::move(confirm);
    Refresh();
    const Handle<HaremGiveGiftWindow> self = this;
    // The panel is parked at x = -300 until the frame ends. Only then are the anchors read, and it
    // slides from its side's start anchor to the resting one in aniTime seconds.
    mainTransfor->SetPosition(Vector3(-300, 0, 0));
    co_await Wait::EndOfFrame(node());
    if (!self) {
        co_return;
    }
    mainTransfor->SetPosition((isLeft ? leftAimStartPos : rightAimStartPos)->Position());
    Tweens::Move(mainTransfor, (isLeft ? leftPos : rightPos)->Position(), aniTime);
}

void HaremGiveGiftWindow::DoEnable() {
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &HaremGiveGiftWindow::Refresh);
    }
}

void HaremGiveGiftWindow::Refresh() {
    const Ref<HaremBeautyDefine> beauty = ToHaremBeautyDefine.Find(beautyId);
    // Drops repeated ids but keeps the first place of each, so the order of the attributes holds.
    // The set also tells below whether the current pick is still on offer.
    HashSet<int> seen;
    List<int> all;
    for (const int prop : addProptyId) {
        for (const int id : GetBeautysGiftItemByPropId(beauty, prop)) {
            if (seen.Add(id)) {
                all.Add(id);
            }
        }
    }
    // Two filters keep that order within each half, which a plain sort by count would not. With 0,
    // 3, 0 and 1 held of A, B, C and D, the list reads B, D, A, C.
    List<int> shown = all.Where([](int id) { return facts::bagCount(id) > 0; });
    shown.AddRange(all.Where([](int id) { return facts::bagCount(id) <= 0; }));
    // A pick that is still listed is kept even when none of it is left in the bag; otherwise the
    // first item shown takes its place.
    if (!shown.IsEmpty() && !seen.Contains(selectedItemId)) {
        selectedItemId = shown.First();
    }
    const Handle<HaremGiveGiftWindow> self = this;
    itemGrid->SetCount(
        shown.Count(), Unowned([self, shown](const Handle<UIGridItemBase>& cell, int index) {
            if (const Handle<HaremGiveGiftItem> item = cell.As<HaremGiveGiftItem>()) {
                item->Show(shown[index], self);
            }
        }));
    emptyObj->SetActive(shown.IsEmpty());
    notEmptyObj->SetActive(!shown.IsEmpty());
}

void HaremGiveGiftWindow::OnSelected(int itemId) {
    selectedItemId = itemId;
    // Filling the grid again moves the mark, since each cell compares its own item with
    // selectedItemId.
    Refresh();
}

// Nothing is given before an item is picked: an empty list leaves none to pick.
void HaremGiveGiftWindow::OnClick() {
    if (selectedItemId < 0) {
        UIUtils::SimpleTips(Localized(Texts::HaremGiftPickFirst));
        return;
    }
    if (onConfirm) {
        onConfirm(selectedItemId);
    }
}

void HaremGiveGiftItem::Show(int item, const Handle<HaremGiveGiftWindow>& owner) {
    itemId = item;
    window = owner;
    const int held = facts::bagCount(item);
    itemShow->SetConfigId(item, held, true);
    // Comes after SetConfigId, so that this formatted count is the text that remains.
    if (itemShow->vNum) {
        itemShow->vNum->SetText(UIUtils::ResourceFormatByInt(held));
    }
    itemName->SetText(ItemNameWithColor(ToItemDefine.Find(item)));
    selectedObj->SetActive(owner && owner->selectedItemId == item);
}

void HaremGiveGiftItem::OnSelected() {
    if (window) {
        window->OnSelected(itemId);
    }
}

}  // namespace r47
