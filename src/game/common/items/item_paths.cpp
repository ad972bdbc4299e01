/*
 * Turns an item's ways to get it into rows that the player can tap. A path text is parsed as
 * nested lists into description and command pairs; a row shows one pair, and a tap hands its
 * command to Jumps. The same row can stand for a gold purchase, which runs as a coroutine and
 * closes the window only on success. ItemGotoView fills a block of such rows from a list already
 * parsed.
 */
#include "game/common/items/item_paths.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/formula/void_lisp.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "net/wire/items.h"

namespace r47 {

R47_COMPONENT(ItemDetailVIewItem, Component,
              Fields(Des, PathButton, normaObj, goldObj, goldObjTxt, goldNumTxt),
              Methods(OnButtonClicked, OnGoldBuy));
R47_COMPONENT(ItemGotoView, Component, Fields(itemName, _gotoMod));

namespace {

constexpr std::string_view NoJump = "_";

}  // namespace

// Blank text gives an empty list, while an unclosed list or a pair of fewer than two elements
// throws. For example, "((12 _))" gives one path: the text of id 12 as description and "_" as
// command, for which ShowPath hides the button.
List<ItemPaths::Path> ItemPaths::ToItemDescAndPath(std::string_view getPath) {
    List<Path> paths;
    if (Trim(getPath).empty()) {
        return paths;
    }
    const Ref<Met> tree = New<VoidLisp>()->GetTree(getPath);
    if (!tree) {
        throw FormatError("an unclosed list");
    }
    for (const Ref<Met>& pair : tree->Mets()) {
        if (pair->Mets().Count() < 2) {
            throw FormatError("a path without its command");
        }
        paths.Add({LanguageManager::ToLanguage(ParseInt(pair->Mets()[0]->MetContent)),
                   pair->Mets()[1]->MetContent});
    }
    return paths;
}

void ItemPaths::Go(std::string_view command) {
    Jumps::Open("QuestsQuickOpen", {.texts = Split(command, ',')});
}

void ItemDetailVIewItem::ShowPath(std::string description, std::string command) {
    Des->SetText(std::move(description));
    cmd = std::move(command);
    PathButton->SetActive(cmd != NoJump);
    // Both looks are set each time, so a row last shown as a purchase turns back into a plain one.
    normaObj->SetActive(true);
    goldObj->SetActive(false);
}

void ItemDetailVIewItem::OnButtonClicked() {
    if (Window) {
        Window->FinishWindow();
    }
    ItemPaths::Go(cmd);
}

void ItemDetailVIewItem::OnGoldBuy() {
    if (Window) {
        Buy(this, Window, buyItemId, buyNum);
    }
}

// Static, with handles for arguments, because the row and the window may both be gone when the
// reply arrives; hence the second test of the window after the await.
Task<void> ItemDetailVIewItem::Buy(Handle<ItemDetailVIewItem> row, Handle<WindowBase> window,
                                   int itemId, int count) {
    if (co_await ItemManager::FastBuyById(itemId, count, row) && window) {
        window->FinishWindow();
    }
}

// Element 0 is the item's id, the rest are pairs. Unlike ToItemDescAndPath, the text is shown as
// written instead of being looked up by id, and a short pair is skipped instead of throwing.
void ItemGotoView::Show(const Ref<Met>& met) {
    rows_.Begin(_gotoMod);
    const List<Ref<Met>>& elements = met->Mets();
    if (!elements.IsEmpty()) {
        itemName->SetText(TabtoyLoaderExtension::ItemNameWithColor(
            TabtoyLoaderExtension::ToItemDefine(static_cast<int>(elements[0]->Num))));
    }
    for (int index = 1; index < elements.Count(); ++index) {
        const List<Ref<Met>>& pair = elements[index]->Mets();
        if (pair.Count() >= 2) {
            const Handle<ItemDetailVIewItem> row = rows_.Take();
            row->Window = nullptr;
            row->ShowPath(pair[0]->MetContent, pair[1]->MetContent);
        }
    }
    rows_.End();
}

}  // namespace r47
