/*
 * Tab choices, new shop states and expired offers all end in ShowType, which empties the page and
 * builds it again from the manager's display rows. CurType and CurType1Label carry the chosen page
 * from one rebuild to the next. OnAwake hooks up both toggle groups before it makes the label
 * tabs, and each opening waits a frame before it picks a page and starts to listen for changes.
 */
#include "game/shop/windows/rmb_shop_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/shop.h"
#include "game/common/jumps.h"
#include "game/shop/windows/rmb_shop_items.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(RmbShopWindow, WindowBase,
              Fields(MyToggleGroup, Type1PageToggle, ScrollRect, ItemParent, GoldItemParent,
                     Type2Label),
              Methods(ShowGiftPackage));

void UIUtils::OpenRmbShopWindow() { UIManager::Instance().OpenWindow<RmbShopWindow>(PopUp); }

R47_JUMP("OpenRmbShopWindow", [](const JumpArgs&) { UIUtils::OpenRmbShopWindow(); });

namespace {

constexpr int GiftPageToggleIndex = 1;

}  // namespace

void RmbShopWindow::OnAwake() {
    WindowBase::OnAwake();
    CurType = RmbShopManager::TypeGold;
    MyToggleGroup->OnSelect.Add(this, &RmbShopWindow::ToggleMyGroup);
    Type1PageToggle->OnSelect.Add(this, &RmbShopWindow::ToggleType1PageGroup);
    InitType1PageLabel();
}

void RmbShopWindow::InitType1PageLabel() {
    for (const Ref<RmbShopType1LabelDefine>& label : TabtoyLoader::Config().RmbShopType1Label) {
        const Handle<Node> copy =
            AC_UI::GetAsset<Node>(AC_UI::Items::RmbType1PageItem, Type1PageToggle->node());
        const Handle<UIToggleItem> tab = copy ? copy->GetComponent<UIToggleItem>() : nullptr;
        if (!tab) {
            Log::Error("The gold shop's label tab has no toggle");
            return;
        }
        for (const Handle<Label>& caption : copy->GetComponentsInChildren<Label>(Search::All)) {
            caption->SetText(LanguageManager::ToLanguage(label->labelName));
        }
        // The id travels as text: ToggleType1PageGroup parses it back into CurType1Label.
        tab->value = ToString(label->id);
        Type1PageToggle->AddItem(tab);
        tab->Prepare();
        // CurType1Label starts at 1, so the row with id 1 begins switched on.
        tab->toggle->SetOn(label->id == CurType1Label);
    }
    Type1PageToggle->ResetItems();
}

void RmbShopWindow::DoEnable() {
    WindowBase::DoEnable();
    pageChosen_ = false;
    Open();
}

Task<> RmbShopWindow::Open() {
    // The frame's wait lets an opener call ShowGiftPackage first; pageChosen_ then keeps the gold
    // tab from being selected over that choice.
    co_await Wait::NextFrame(this);
    if (!pageChosen_) {
        MyToggleGroup->Select(RmbShopManager::TypeGoldToggleIndex);
    }
    Type1PageToggle->ResetItems();
    Listen(Manager<RmbShopManager>().OnSC_GetRmbShopInfo, &RmbShopWindow::Refresh);
    Listen(TimeLimitedRmbShopItem::OnOneItemExpired(), &RmbShopWindow::RefreshWhenTypeTimeLimited);
}

void RmbShopWindow::ToggleMyGroup(std::string value) { ShowType(TryParseInt(value).value_or(0)); }

void RmbShopWindow::ToggleType1PageGroup(std::string value) {
    CurType1Label = TryParseInt(value).value_or(0);
    ShowType(CurType);
}

void RmbShopWindow::RefreshWhenTypeTimeLimited() {
    if (CurType == RmbShopManager::TypeTimeLimited) {
        Refresh();
    }
}

void RmbShopWindow::Refresh() {
    const bool countLimited = Manager<RmbShopManager>().HasTypeTypeCountLimitedItem();
    Type2Label->SetActive(countLimited);
    if (!countLimited && CurType == RmbShopManager::TypeCountLimited) {
        CurType = RmbShopManager::TypeGold;
        // Only the tab's mark is moved here. With the callback, ToggleMyGroup would build the gold
        // page and the ShowType below would build it a second time.
        MyToggleGroup->SelectWithoutCallback(RmbShopManager::TypeGoldToggleIndex);
    }
    ShowType(CurType);
}

void RmbShopWindow::ResetAllItems() {
    for (const Handle<Node>& parent : {ItemParent, GoldItemParent}) {
        // The loop relies on each release taking the first child out of its parent; it would not
        // end if the child stayed.
        while (parent->ChildCount() > 0) {
            AC_UI::Container()->ReleaseToSceneObjectPool(parent->Child(0));
        }
    }
}

void RmbShopWindow::ShowType(int type) {
    CurType = type;
    // Both parents are emptied, since the page being left may have used the other one.
    ResetAllItems();
    Type1PageToggle->SetActive(CurType == RmbShopManager::TypeTimeLimited);
    const Handle<Node> parent = CurType == RmbShopManager::TypeGold ? GoldItemParent : ItemParent;
    for (const RmbShopDisplayRow& row :
         Manager<RmbShopManager>().GetDisplayDataByType(type, CurType1Label)) {
        const Handle<Node> copy = AC_UI::Container()->GetAsset<Node>(row.templateName, parent);
        const Handle<IRmbShopItem> cell = copy ? copy->GetComponent<IRmbShopItem>() : nullptr;
        if (!cell) {
            Log::Error("The gold shop has no cell in the template {0}", row.templateName);
            // A row without a usable cell ends the page there: the cells before it stay, and the
            // rows after it are not made.
            break;
        }
        cell->SetData(row);
        cell->SetScrollRect(ScrollRect->node());
    }
    // A refresh of the same page also returns the view to its start.
    ScrollRect->SetHorizontalPosition(0);
}

void RmbShopWindow::ShowGiftPackage() {
    // Set before the selection, and it holds until the next DoEnable clears it.
    pageChosen_ = true;
    MyToggleGroup->Select(GiftPageToggleIndex);
}

}  // namespace r47
