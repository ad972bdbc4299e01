/*
 * Shows one item with the count held, the ways to obtain it and, on request, rows to buy it for
 * gold. One method rebuilds everything: it parses the item's getPath into rows, appends the
 * purchase rows and shows Empty if neither step produced a row. Both kinds of row come from the
 * same pool, between its Begin and End.
 */
#include "game/items/windows/item_detail_window.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/formula/void_lisp.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_show_view.h"
#include "net/server_connector.h"
#include "net/wire/equipment.h"
#include "net/wire/items.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"

namespace r47 {

R47_COMPONENT(ItemDetailWindow, WindowBase, Fields(ItemShowView, Mod, Empty), Optional(itemDesc),
              Methods(OnClose));

namespace {

constexpr int GoldRowSizes[] = {1, 10};

}  // namespace

void ItemDetailWindow::showItemByConfigID(int configID, bool showGoldList) {
    itemId = configID;
    ItemShowView->SetConfigId(configID, UIUtils::GetItemNumByConfigId(configID), false);
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(configID);
    if (itemDesc) {
        itemDesc->SetText(item ? LanguageManager::ToLanguage(item->descId) : "");
    }
    List<ItemPaths::Path> paths;
    // A badly configured getPath is logged and leaves the list empty, so the window still opens
    // and the gold rows can still follow.
    try {
        paths = ItemPaths::ToItemDescAndPath(item ? item->getPath : "");
    } catch (const Error&) {
        Log::Error("id 为 {0}的item的GetPath字段配置有问题", configID);
    }
    rows_.Begin(Mod);
    // Every row is tied to this window and item as it is taken, whichever kind it becomes.
    const auto take = [&] {
        const Handle<ItemDetailVIewItem> row = rows_.Take();
        row->Window = this;
        row->buyItemId = configID;
        return row;
    };
    for (const ItemPaths::Path& path : paths) {
        take()->ShowPath(path.description, path.command);
    }
    if (showGoldList && item) {
        for (const int amount : GoldRowSizes) {
            const Handle<ItemDetailVIewItem> row = take();
            row->buyNum = amount;
            row->goldObj->SetActive(true);
            row->normaObj->SetActive(false);
            // Multiplied before the cast, so fractions count towards the total: a price of 1.5
            // gives 15 for ten, not 10.
            row->goldNumTxt->SetText(ToString(static_cast<int>(item->gold * amount)));
            row->goldObjTxt->SetText(Localized(Texts::BuyCount, amount));
        }
    }
    rows_.End();
    Empty->SetActive(rows_.Rows().IsEmpty());
}

}  // namespace r47
