/*
 * Shows how much of a resource the player holds and lists the packs that add to it. Both windows
 * use the same rows, which RowsOf builds from the resource's SupplyMap. GameResourceSupllyWindow
 * measures the holdings against AimNumber and can close the gap with packs or gold; resource and
 * item events run its SetResource again, so its figures follow each change.
 * GameResourceSuplly2Window has no aim and shows the warehouse capacity instead.
 */
#include "game/items/windows/game_resource_suplly_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ResourceSupplyListViewItem, BaseListViewItem,
              Fields(viewTopLine, viewItemEffctNember, viewItemEffectResName, viewItemEffctNember_2,
                     viewItemNumber, viewItemEmpty, viewItemNotEmpty, ViewGoldNum, itemSho),
              Methods(OnUseItemClicked, OnBuyAddUse));
R47_COMPONENT(GameResourceSupllyWindow, WindowBase,
              Fields(viewResImage, viewResName, viewResHaveNumber, viewAimNumber, listview,
                     Aim0Show),
              Methods(OnBuyToEnoughButtonClicked, OnClose));
R47_COMPONENT(GameResourceSuplly2Window, WindowBase,
              Fields(viewResImage, viewResName, viewResHaveNumber, viewResMaxText, listview),
              Optional(viewFillTimeMaxText), Methods(OnClose));
R47_COMPONENT(ResSupllyButton, Component, Fields(resType));

namespace {

// The enum value also serves as the item id under which the value of gold is looked up.
constexpr int GoldId = static_cast<int>(wire::ItemResType::Gold);

int HeldOfResource(wire::ItemResType type) { return PlayerResourceNum(type); }

std::string NameOf(int itemId) {
    const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(itemId);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

// Counts only the one stack the manager returns for this id, and gives 0 when there is none.
int FirstStackCount(int packId) {
    const Ref<ItemBase> stack = Manager<ItemManager>().GetItemBaseByModelID(packId);
    return stack ? stack->ItemNumer() : 0;
}

// The window may be null, and the rows then skip the check for having enough. The effect is kept
// twice, as text for display and as a number for sorting.
List<GameResourceListViewItemData> RowsOf(const Ref<GameResource>& res,
                                          const Handle<GameResourceSupllyWindow>& window) {
    List<GameResourceListViewItemData> rows;
    for (const auto& [packId, effect] : res->SupplyMap) {
        // The index is taken before the row is added, so the rows count from 0.
        rows.Add({.ItemConfigID = packId,
                  .index = rows.Count(),
                  .res = res,
                  .itemEffectNumber = UIUtils::ResourceFormat(effect),
                  .item = TabtoyLoaderExtension::ToItemDefine(packId),
                  .ItemNumberHave = FirstStackCount(packId),
                  .resName = NameOf(res->id),
                  .resWindow = window,
                  .effectNumber = effect});
    }
    return rows;
}

// The price is for one pack: 3 packs at 20 ask about 60. The chooser closes only after a yes, so a
// no leads back to it.
Task<void> AskToBuyPacks(int packId, int count, float price) {
    const float total = price * static_cast<float>(count);
    if (co_await UIUtils::MsgWindowAskAwait(Localized(Texts::AskBuyPacks, total))) {
        Jumps::Open("CloseBuyAndUseChooser");
        Manager<ItemManager>().BuyAddUseResItem(packId, count);
    }
}

}  // namespace

void ResourceSupplyListViewItem::SetData(const Any& data, Handle<ListView> listView) {
    // Data of another type is ignored, and the row keeps what it showed before.
    if (!data.Is<GameResourceListViewItemData>()) {
        return;
    }
    BaseListViewItem::SetData(data, listView);
    data_ = data.As<GameResourceListViewItemData>();
    SetActive(true);
    viewTopLine->SetActive(data_.index == 0);
    itemSho->SetConfigId(data_.ItemConfigID, 0, true);
    viewItemNumber->SetText(ToString(data_.ItemNumberHave));
    viewItemEffctNember->SetText(data_.itemEffectNumber);
    viewItemEffectResName->SetText(data_.resName);
    viewItemEffctNember_2->SetText(Localized(Texts::PackGives) + data_.itemEffectNumber + " " +
                                   data_.resName);
    viewItemEmpty->SetActive(data_.ItemNumberHave == 0);
    viewItemNotEmpty->SetActive(data_.ItemNumberHave != 0);
    ViewGoldNum->SetText(ToString(CeilToInt(data_.item ? data_.item->gold : 0)));
}

// Shows the tip itself, so callers only have to return. Rows without a window get false and are
// not held back.
bool ResourceSupplyListViewItem::WindowHasEnough() const {
    if (data_.resWindow && data_.resWindow->isEnougth) {
        UIUtils::SimpleTips(Texts::ResourceEnough);
        return true;
    }
    return false;
}

void ResourceSupplyListViewItem::OnUseItemClicked() {
    if (WindowHasEnough()) {
        return;
    }
    ItemManager& items = Manager<ItemManager>();
    // Looked up again because the stack may have gone since the row was drawn.
    const Ref<ItemBase> stack = items.GetItemBaseByModelID(data_.ItemConfigID);
    if (!stack) {
        return;
    }
    // A single pack is used at once; otherwise the dialog asks how many.
    if (data_.ItemNumberHave == 1) {
        items.UseItem(stack, 1);
        return;
    }
    UIUtils::OpenItemUseDialogByConfigID(
        data_.ItemConfigID, data_.ItemNumberHave,
        {this, [stack](int count) { Manager<ItemManager>().UseItem(stack, count); }},
        {this, [] { Log::Info("camceld"); }});
}

void ResourceSupplyListViewItem::OnBuyAddUse() {
    // Without a table row there is no price to offer.
    if (WindowHasEnough() || !data_.item) {
        return;
    }
    const int packId = data_.ItemConfigID;
    const int price = static_cast<int>(data_.item->gold);
    // Travels to the chooser as its record and is called with the number picked there. The id and
    // price are copied, so a later change of the row does not alter the purchase.
    const Action<int> buy = {this, [packId, price](int count) {
                                 AskToBuyPacks(packId, count, static_cast<float>(price));
                             }};
    Jumps::Open("OpenBuyAndUseChooser",
                {.texts = {ToString(packId), ToString(GoldId), ToString(price)}, .record = buy});
}

void GameResourceSupllyWindow::DoEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->resourceEvent, &GameResourceSupllyWindow::OnResourceChange);
    }
    Listen(Manager<ItemManager>().OnItemChangeAction, &GameResourceSupllyWindow::OnItemChanged);
}

// The changed amounts in the event are not read; everything is worked out afresh for the resource
// already shown.
void GameResourceSupllyWindow::OnResourceChange(
    const Dict<wire::ItemResType, Ref<ResourceInfoItem>>&) {
    Log::Info("reload");
    SetResource(res);
}

void GameResourceSupllyWindow::OnItemChanged() {
    Log::Info("reload");
    SetResource(res);
}

// AimNumber must be set before this call, as the need, the gold price and the colour all come from
// it. An aim of 0 hides the aim display.
void GameResourceSupllyWindow::SetResource(Ref<GameResource> res) {
    hasItemToUse = false;
    Aim0Show->SetActive(AimNumber != 0);
    this->res = res;
    viewResImage->SetSprite(UIUtils::GetItemIconByConfigID(res->id));
    viewResName->SetText(NameOf(res->id) + Localized(Texts::ResourceHeld));
    const int held = HeldOfResource(res->resType);
    viewResHaveNumber->SetText(UIUtils::ResourceFormat(held));
    // Turns negative when more is held than wanted; isEnougth guards the uses of it.
    resNeed = AimNumber - held;
    const float gold = UIUtils::GetValueByID(GoldId);
    // Converts the gap into gold by the two unit values, rounded up so that it is fully paid for.
    // With 1000 wanted, 400 held, a value of 2 and gold at 50, this is 600 * 2 / 50 = 24. A gold
    // value of 0 would divide by zero, hence the test.
    goldNeedOfAddAtOnece =
        gold > 0 ? static_cast<int>(std::ceil(resNeed * UIUtils::GetValueByID(res->id) / gold)) : 0;
    isEnougth = held >= AimNumber;
    viewResHaveNumber->SetColor(isEnougth ? Color{0, 1, 0} : Color{1, 0, 0});
    viewAimNumber->SetText(Localized(Texts::ResourceWanted) + UIUtils::ResourceFormat(AimNumber));
    itemList = RowsOf(res, this);
    hasItemToUse = itemList.Exists(
        [](const GameResourceListViewItemData& row) { return row.ItemNumberHave >= 1; });
    listview->UpdateList(itemList);
}

// Packs come before gold: gold is offered only when no listed pack is held.
void GameResourceSupllyWindow::OnBuyToEnoughButtonClicked() {
    if (isEnougth) {
        UIUtils::SimpleTips(Texts::ResourceEnough);
        return;
    }
    if (hasItemToUse) {
        UseItem();
        return;
    }
    // Copied so that a yes buys the amount the question was about, even if an event recalculates
    // resNeed in the meantime.
    const wire::ItemResType type = res->resType;
    const int amount = static_cast<int>(resNeed);
    UIUtils::MsgWindowAsk(
        Localized(Texts::AskBuyShortfall, goldNeedOfAddAtOnece),
        {this, [type, amount] { Manager<ItemManager>().BuyResByGold(type, amount); }});
}

Task<void> GameResourceSupllyWindow::UseItem() {
    itemList.SortBy([](const GameResourceListViewItemData& row) { return row.effectNumber; });
    // The plan is made once, before the question, so the packs the player agrees to are the ones
    // used.
    const ResourceUtils::GameResourceNeed need =
        ResourceUtils::ToUseItems(res->resType, static_cast<std::int64_t>(resNeed));
    const Ref<ItemDefine> resource = TabtoyLoaderExtension::ToItemDefine(res->id);
    const std::string gain =
        ColorUtils::withColor(UIUtils::ResourceFormat(static_cast<double>(need.itemAdd)),
                              ColorUtils::GREEN) +
        " " + ColorUtils::withColor(NameOf(res->id), resource ? resource->grade : 0);
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::AskUsePacks, ResourceUtils::ToItemsStr(need.itemUse), gain))) {
        co_return;
    }
    // Only a tip is needed here, since the item and resource events bring the figures up to date.
    if (co_await Manager<ItemManager>().UseItemByIDMany(need.itemUse)) {
        UIUtils::SimpleTips(Texts::PacksUsed);
    }
}

void GameResourceSupllyWindow::OnClose(bool isSend) {
    // The caller's action runs before the window finishes and is told isSend.
    if (CloseAction) {
        CloseAction(isSend);
    }
    FinishWindow();
}

void GameResourceSuplly2Window::DoEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->resourceEvent, &GameResourceSuplly2Window::OnResourceChange);
    }
    Listen(Manager<ItemManager>().OnItemChangeAction, &GameResourceSuplly2Window::OnItemChanged);
}

// The number serves both as the item id for icon and name and as the resource type.
void GameResourceSuplly2Window::SetResource(int resource) {
    res = static_cast<wire::ItemResType>(resource);
    viewResImage->SetSprite(UIUtils::GetItemIconByConfigID(resource));
    viewResName->SetText(NameOf(resource));
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<ResourceInfoItem> entry = player ? player->ResourceDataDic.GetOr(res) : nullptr;
    // No entry shows as empty text, which sets it apart from an amount of 0.
    viewResHaveNumber->SetText(entry ? ToString(entry->Num()) : "");
    if (const Handle<BuildingManager> city = FindManager<BuildingManager>()) {
        // The first warehouse found decides the capacity and ends the search. If its level has no
        // table row, the text stays as it was.
        for (const auto& [land, building] : city->CityBuildingDic) {
            if (building->buildingData->buildingType != ResHouseBuildingId) {
                continue;
            }
            if (const Ref<BuildingWareHouseDefine> warehouse =
                    TabtoyLoaderExtension::ToBuildingWareHouseDefine(
                        building->buildingData->level)) {
                viewResMaxText->SetText(UIUtils::ResourceFormatByInt(warehouse->totalCapcity));
            }
            break;
        }
    }
    if (const Ref<GameResource> supply = GameResourceContainer::Instance().GetResourceByType(res)) {
        // Passing no window lets these rows use and buy packs without the check against an aim.
        listview->UpdateList(RowsOf(supply, nullptr));
    }
}

void GameResourceSuplly2Window::OnClose(bool isSend) {
    if (CloseAction) {
        CloseAction(isSend);
    }
    FinishWindow();
}

void ResSupllyButton::Start() {
    if (const Handle<Button> button = node()->GetComponent<Button>()) {
        button->onClick.Add(this, [] {});
    }
}

}  // namespace r47
