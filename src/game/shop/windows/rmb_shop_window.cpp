#include "game/shop/windows/rmb_shop_window.h"

#include "catalog/ac_ui.h"
#include "core/await_patch_extension.h"
#include "engine/widgets/scroll_view.h"
#include "game/shop/windows/rmb_shop_items.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(RmbShopWindow, WindowBase,
              Fields(MyToggleGroup, ScrollRect, ItemParent, GoldItemParent, Type2Label),
              Methods(ShowGiftPackage));

namespace {

constexpr int GiftPageToggleIndex = 1;

}  // namespace

void RmbShopWindow::OnAwake() {
    WindowBase::OnAwake();
    CurType = RmbShopManager::TypeGold;
    MyToggleGroup->OnSelect.Add(this, &RmbShopWindow::ToggleMyGroup);
}

void RmbShopWindow::DoEnable() {
    WindowBase::DoEnable();
    Open();
}

Task<> RmbShopWindow::Open() {
    co_await AwaitPatchExtension::WaitForUpdate(this);
    MyToggleGroup->Select(RmbShopManager::TypeGoldToggleIndex);
    Listen(Manager<RmbShopManager>().OnSC_GetRmbShopInfo, &RmbShopWindow::Refresh);
}

void RmbShopWindow::ToggleMyGroup(std::string value) { ShowType(TryParseInt(value).value_or(0)); }

void RmbShopWindow::Refresh() {
    const bool countLimited = Manager<RmbShopManager>().HasTypeTypeCountLimitedItem();
    Type2Label->SetActive(countLimited);
    if (!countLimited && CurType == RmbShopManager::TypeCountLimited) {
        CurType = RmbShopManager::TypeGold;
        MyToggleGroup->SelectWithoutCallback(RmbShopManager::TypeGoldToggleIndex);
    }
    ShowType(CurType);
}

void RmbShopWindow::ResetAllItems() {
    for (const Handle<Node>& parent : {ItemParent, GoldItemParent}) {
        while (parent->ChildCount() > 0) {
            AC_UI::Container()->ReleaseToSceneObjectPool(parent->Child(0));
        }
    }
}

void RmbShopWindow::ShowType(int type) {
    CurType = type;
    ResetAllItems();
    const Handle<Node> parent = CurType == RmbShopManager::TypeGold ? GoldItemParent : ItemParent;
    for (const RmbShopDisplayRow& row :
         Manager<RmbShopManager>().GetDisplayDataByType(type, CurType1Label)) {
        const Handle<Node> copy = AC_UI::Container()->GetAsset<Node>(row.templateName, parent);
        const Handle<IRmbShopItem> cell = copy ? copy->GetComponent<IRmbShopItem>() : nullptr;
        if (!cell) {
            Log::Error("The gold shop has no cell in the template {0}", row.templateName);
            break;
        }
        cell->SetData(row);
        cell->SetScrollRect(ScrollRect->node());
    }
    ScrollRect->SetHorizontalPosition(0);
}

void RmbShopWindow::ShowGiftPackage() { MyToggleGroup->Select(GiftPageToggleIndex); }

}  // namespace r47
