/*
 * Shows a chain of packs in three cells and sells them one after another. Opening sends a request
 * for the chain, and the drawing hangs on the manager's receive event: it leads to SetUIData,
 * which gives the cells a pack or null. A buy tap runs a coroutine that asks the player, sends the
 * request and shows the goods. What is unlocked or bought is read from the manager's data; the
 * cells change none of it themselves.
 */
#include "game/shop/windows/link_pack_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/items.h"
#include "game/common/items/drop_manager.h"
#include "texts/activity.h"
#include "texts/shop.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(LinkPackItemBase, Component,
              Fields(img_Icon, text_Parent, text_Show, img_delline, btn_Buy, text_Buy, text_lock,
                     text_Zhekou),
              Methods(OnIconClick, OnBuy));
R47_COMPONENT(LinkPackItem, LinkPackItemBase, Fields(text_Title, img_Mask, text_Yigoumai));
R47_COMPONENT(LinkPackItemLast, LinkPackItemBase, Fields(img_Lock));
R47_RECORD(LinkPackWindow::TransformData, Fields(itemFirst, itemSecond, itemLast, img_Jiantou));
R47_COMPONENT(LinkPackWindow, WindowBase, Fields(tData));

namespace {

// Local places of the arrow: left of its parent's origin while the last pack is locked, right of
// it once that pack is unlocked. The height stays the same.
constexpr Vector3 ArrowWhileLocked{-152, 13, 0};
// The title of the pack's goods.
constexpr Vector3 ArrowOnceOpen{120, 13, 0};

LinkPackManager& Packs() { return Manager<LinkPackManager>(); }

// A null pack gives an empty name, so a lock line can still be formatted when the pack it refers
// to is not found.
std::string NameOf(const Ref<LinkPackClientData>& data) {
    return data ? LanguageManager::ToLanguage(data->Define->nameid) : "";
}

List<IntPair> GoodsOf(const LinkPackDefine& define) {
    const Handle<DropManager> drops = FindManager<DropManager>();
    return drops ? drops->GetFixedtems(define.reward) : List<IntPair>{};
}

}  // namespace

void LinkPackItemBase::ShowPrices(const LinkPackDefine& define, bool unlocked) {
    text_Zhekou->SetText(Format("{0}%", define.discount));
    img_Icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(define.icon));
    // The former price appears only on an unlocked pack whose two prices differ: 300 against 200
    // shows 300 with its line beside 200, while 200 against 200 shows 200 alone.
    const bool former = define.showGold != define.buyGold && unlocked;
    text_Parent->SetActive(former);
    text_Show->SetText(former ? ToString(define.showGold) : "");
    img_delline->SetActive(former);
    text_Buy->SetText(ToString(define.buyGold));
}

void LinkPackItemBase::OnIconClick() {
    if (!currentdata || !currentdata->Unlock || currentdata->IsBuy) {
        return;
    }
    UIUtils::OpenRewardView(GoodsOf(*currentdata->Define), nullptr, false, true,
                            Localized(Texts::PrizeHeader));
}

void LinkPackItemBase::OnBuy() {
    if (currentdata) {
        Buy();
    }
}

Task<> LinkPackItemBase::Buy() {
    // The pack is held locally because SetData may put another one in this cell while the player
    // decides or the request is out. The request and the tip must stay with the pack that was
    // asked about.
    const Ref<LinkPackClientData> data = currentdata;
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::LinkPackAskBuy, data->Define->buyGold, NameOf(data)))) {
        co_return;
    }
    if (!co_await Packs().Send_CS_LinkPackReward(data->Id)) {
        UIUtils::SimpleTips(Localized(Texts::ShopPurchaseFailed), 0.6F, 1.2F);
        co_return;
    }
    UIUtils::SimpleItemTipsResList(GoodsOf(*data->Define));
    // Reached only after a granted purchase. An ordinary cell does nothing here, while the last
    // cell closes the window.
    OnBought();
}

void LinkPackItem::SetData(Ref<LinkPackClientData> data) {
    currentdata = std::move(data);
    // A null pack hides the cell, and the next real pack has to switch it on again.
    if (!currentdata) {
        SetActive(false);
        return;
    }
    SetActive(true);
    const LinkPackDefine& define = *currentdata->Define;
    ShowPrices(define, currentdata->Unlock);
    text_Title->SetText(LanguageManager::ToLanguage(define.nameid));
    text_Yigoumai->SetText(currentdata->IsBuy ? Format("-{0}-", Localized(Texts::LinkPackBought))
                                              : "");
    btn_Buy->SetActive(currentdata->Unlock && !currentdata->IsBuy);
    img_Mask->SetActive(!currentdata->Unlock);
    if (!currentdata->Unlock) {
        // The lock line names the pack whose id is one lower, so pack 4 names pack 3. This relies
        // on the ids of the chain being consecutive.
        text_lock->SetText(
            Localized(Texts::LinkPackLocked, NameOf(Packs().GetDataById(currentdata->Id - 1))));
    }
}

void LinkPackItemLast::SetData(Ref<LinkPackClientData> data) {
    currentdata = std::move(data);
    if (!currentdata) {
        SetActive(false);
        return;
    }
    SetActive(true);
    ShowPrices(*currentdata->Define, currentdata->Unlock);
    btn_Buy->SetActive(currentdata->Unlock);
    img_Lock->SetActive(!currentdata->Unlock);
    if (!currentdata->Unlock) {
        // Unlike the ordinary cell, this one takes the pack before it by its place from the end,
        // not by its id.
        text_lock->SetText(Localized(Texts::LinkPackLocked, NameOf(Packs().GetLastIndex(2))));
    }
    // Once the final pack is bought the chain has nothing left to sell, so fresh data that says so
    // closes the window as well.
    if (currentdata->IsBuy) {
        UIManager::Instance().FinishWindow<LinkPackWindow>();
    }
}

void LinkPackItemLast::OnBought() { UIManager::Instance().FinishWindow<LinkPackWindow>(); }

void LinkPackWindow::DoEnable() {
    WindowBase::DoEnable();
    // The listener has to be in place before ShowUI sends its request, because the reply is drawn
    // through this event.
    Listen(Packs().OnDataReceive, &LinkPackWindow::SetUIData);
}

void LinkPackWindow::ShowUI() { Open(); }

Task<> LinkPackWindow::Open() {
    if (!co_await Packs().Send_CS_LinkPackPanel()) {
        UIUtils::SimpleTips(Localized(Texts::ShopPurchaseFailed), 0.6F, 1.2F);
        FinishWindow();
    }
}

void LinkPackWindow::SetUIData() {
    const LinkPackManager& packs = Packs();
    const Ref<LinkPackClientData> last = packs.lastData();
    tData.itemLast->SetData(last);
    const Ref<LinkPackClientData> second = packs.GetLastIndex(2);
    tData.img_Jiantou->SetLocalPosition(last && last->Unlock ? ArrowOnceOpen : ArrowWhileLocked);
    const Ref<LinkPackClientData> next = packs.nextData();
    // While the last two packs are both locked, the cells follow the player: with six packs and
    // the second one current, they show 2 and 3 beside 6. Once the next pack is the one before the
    // last, they stay on 4 and 5. The null tests come first because a short chain may lack these
    // packs.
    if (last && second && !last->Unlock && !second->Unlock && next && next->Id != second->Id) {
        tData.itemSecond->SetData(next);
        tData.itemFirst->SetData(packs.currentData());
    } else {
        tData.itemSecond->SetData(second);
        tData.itemFirst->SetData(packs.GetLastIndex(3));
    }
}

}  // namespace r47
