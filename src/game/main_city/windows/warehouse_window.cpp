/*
 * Fills two blocks of resource rows from the player's resource entries, pairing the rows found
 * under each parent with one fixed order of resources. Both kinds of row look up their entry first
 * and share the icon and net production code. An upper row then refreshes the held amount every
 * frame, while a lower row is written once for each Show.
 */
#include "game/main_city/windows/warehouse_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/resource_info_item.h"
#include "game/main_city/windows/overview_res.h"
#include "texts/army.h"

namespace r47 {

R47_COMPONENT(WareHouseResItem, Component,
              Fields(image, iconName, currRes, protectRes, produceHour));
R47_COMPONENT(WareHouseResInfoItem, WareHouseResItem);
R47_COMPONENT(WarehouseWindow, WindowBase, Fields(itemParent, infoItemsParent));

namespace {

using enum wire::ItemResType;

// The order of the rows.
constexpr wire::ItemResType Rows[] = {Food, Wood, Stone, Iron, Copper};

std::string PerHour(int amount) { return ToString(amount) + Localized(Texts::PerHour); }

std::string ItemName(wire::ItemResType type) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(static_cast<int>(type));
    return item ? LanguageManager::ToLanguage(item->nameId) : "";
}

}  // namespace

// The entry is stored only after every check has passed, so a failed lookup leaves the row with
// its earlier entry and the callers stop before touching a label.
bool WareHouseResItem::FindData(wire::ItemResType type) {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<ResourceInfoItem> entry = player ? player->ResourceDataDic.GetOr(type) : nullptr;
    if (!entry || !entry->data) {
        return false;
    }
    data = entry;
    return true;
}

// The template's icon stays clear until a resource gives it a picture.
void WareHouseResItem::ShowIcon(const Ref<Sprite>& sprite) {
    image->SetSprite(sprite);
    image->SetColor(Color{1, 1, 1, 1});
}

void WareHouseResItem::ShowProduce(wire::ItemResType type) {
    // Needs a successful FindData, as data is used unchecked. The amount becomes an int before
    // both text and colour, so they agree: 0 or less is red, 1 or more is white.
    const int produce =
        static_cast<int>(OverviewResItem::GetResProduce(type, data->data->baseProduce));
    produceHour->SetText(PerHour(produce));
    produceHour->SetColor(produce < 1 ? ColorUtils::RED : ColorUtils::WHITE);
}

void WareHouseResItem::Show(wire::ItemResType type, int /*safeNum*/) {
    if (!FindData(type)) {
        return;
    }
    if (data->itemDefine) {
        if (const Ref<ItemDefine> item =
                TabtoyLoaderExtension::ToItemDefine.Find(static_cast<int>(type))) {
            ShowIcon(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
        }
    }
    iconName->SetText(ItemName(type));
    const int capacity = data->data->capacity;
    // A capacity below 1 shows as an empty text, not as 0. The held amount is not written here;
    // Update does that.
    protectRes->SetText(capacity < 1 ? "" : ToString(capacity));
    ShowProduce(type);
}

void WareHouseResItem::Update() {
    if (data) {
        currRes->SetText(ToString(data->Num()));
    }
}

void WareHouseResInfoItem::Show(wire::ItemResType type) {
    if (!FindData(type)) {
        return;
    }
    if (data->itemDefine) {
        ShowIcon(AC_UI::GetAssetFromUI<Sprite>(data->itemDefine->iconName));
    }
    iconName->SetText(ItemName(type));
    // In this row currRes holds the base production. That is why the class overrides Update with
    // an empty one: the inherited Update would overwrite this text with the held amount.
    currRes->SetText(PerHour(data->data->baseProduce));
    protectRes->SetText(PerHour(data->data->consume));
    ShowProduce(type);
}

void WarehouseWindow::OnAwake() {
    wareHouseResItems = itemParent->GetComponentsInChildren<WareHouseResItem>(Search::All);
    wareHouseResInfoItems =
        infoItemsParent->GetComponentsInChildren<WareHouseResInfoItem>(Search::All);
}

void WarehouseWindow::Init() {
    for (int i = 0; i < static_cast<int>(std::size(Rows)); ++i) {
        // The template decides how many rows exist. With four rows the last resource, Copper, is
        // left out; rows beyond the fifth are not touched.
        if (i < wareHouseResItems.Count()) {
            wareHouseResItems[i]->Show(Rows[i], 0);
        }
        if (i < wareHouseResInfoItems.Count()) {
            wareHouseResInfoItems[i]->Show(Rows[i]);
        }
    }
}

}  // namespace r47
