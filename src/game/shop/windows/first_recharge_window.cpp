/*
 * Runs the first-recharge window and the caption of its city button. OpenFirstRechargeWindow
 * fetches the panel first and hands it to ShowData, which picks the tier and the state and then
 * fills the button, rewards, figure and picture from them. Charge acts on that state: it opens the
 * shop or starts Claim, and a successful claim ends in AfterClaim, which closes the window or
 * reloads it through Reopen. FinishWindow also releases the city's pop-up queue, guarded by
 * closing_, which ShowData clears each time the window is filled.
 */
#include "game/shop/windows/first_recharge_window.h"

#include <algorithm>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/scrollbar.h"
#include "game/common/city/main_city_btn_unlock.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/shop/windows/rmb_shop_window.h"
#include "texts/activity.h"
#include "texts/items.h"
#include "texts/shop.h"
#include "ui/effects/ui_effects.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/routines.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(FirstRechargeWindow::TransformData,
           Fields(textImg, iconImage, figureParent, gridCount, charge, chargeName, scroll));
R47_COMPONENT(FirstRechargeWindow, WindowBase, Fields(data), Methods(Charge, CloseWindow));
R47_COMPONENT(FirstRechargeBtn, Component, Fields(btnName), Methods(OnRewardChange));

using namespace TabtoyLoaderExtension;

namespace {

constexpr int ScrollingCells = 4;

RmbShopManager& Shop() { return Manager<RmbShopManager>(); }

bool IsGuideEnd() {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    // Without a guide manager the tutorial counts as over, so AfterClaim closes the window.
    return !guide || guide->IsGuideEnd();
}

// Goes by the highest id, not by the order of the table; null if the table is empty.
Ref<PayRewardDefine> LastTier() {
    Ref<PayRewardDefine> last;
    for (const Ref<PayRewardDefine>& row : TabtoyLoader::Config().PayReward) {
        if (!last || row->id > last->id) {
            last = row;
        }
    }
    return last;
}

// Lights the cell's grade glow, the child of "Effects" at the grade's place.
void ShowGrade(const Handle<Node>& cell, int grade) {
    const Handle<Node> effects = cell->Find("Effects");
    if (!effects) {
        return;
    }
    for (int i = 0; i < effects->ChildCount(); ++i) {
        // A grade outside the range of children turns them all off. Going through every child also
        // clears the glow left on a reused cell.
        effects->Child(i)->SetActive(i == grade);
    }
}

}  // namespace

Task<bool> OpenFirstRechargeWindow(OpenFlags flags) {
    // The window is opened only once there is an answer, so a failed request never leaves an empty
    // window on the screen.
    const Ref<wire::SC_OpenFirstPayPannel> panel = co_await Shop().GetFirstPayPanel();
    if (!panel) {
        co_return false;
    }
    if (const Handle<FirstRechargeWindow> window =
            UIManager::Instance().OpenWindow<FirstRechargeWindow>(flags)) {
        window->ShowData(panel);
        co_return true;
    }
    co_return false;
}

void FirstRechargeWindow::ShowData(Ref<wire::SC_OpenFirstPayPannel> payData) {
    this->payData = std::move(payData);
    // Null when rewardIndex matches no tier. The state must be worked out from it before
    // InitItems, which puts the last tier in place of a null.
    define = ToPayRewardDefine.Find(this->payData->rewardIndex);
    // Reaching the amount exactly is enough: for a tier of 6, a total of 6 can be claimed and 5
    // still asks for a recharge.
    state = !define ? StateDone : define->rmb <= this->payData->rmb ? StateClaim : StateRecharge;
    closing_ = false;
    SetBtnState(state);
    // Comes before the figure and the picture, because it may replace define and both of them draw
    // from it.
    InitItems();
    SetHeroFigure();
    SetTextImg();
}

void FirstRechargeWindow::SetBtnState(int newState) {
    switch (newState) {
    case StateRecharge:
        data.chargeName->SetText(Localized(Texts::FirstRechargeGo));
        data.charge->SetStatus(false, false);
        break;
    case StateClaim:
        data.chargeName->SetText(Localized(Texts::RewardReceive));
        data.charge->SetStatus(false, false);
        break;
    case StateDone:
        data.chargeName->SetText(Localized(Texts::VisitRewardTaken));
        data.charge->SetStatus(true, true);
        break;
    default:
        // An unknown value changes neither the button nor the stored state.
        return;
    }
    state = newState;
}

void FirstRechargeWindow::InitItems() {
    if (!define) {
        // With no tier left the window still shows the last one's rewards and picture, while the
        // state stays StateDone, so Charge does nothing.
        define = LastTier();
    }
    if (!define) {
        data.gridCount->SetCount(0);
        return;
    }
    List<IntPair> rewards = ParseExcelStringTool::GetIntVec2(define->rewardId, ',', ':');
    const auto grade = [](int itemId) {
        const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
        return item ? item->grade : 0;
    };
    // The highest grade comes first. An item without a config row counts as grade 0.
    rewards.Sort([&](const IntPair& a, const IntPair& b) { return grade(a.x) > grade(b.x); });
    const Ref<HeroDefine> hero = define->heroId > 0 ? ToHeroDefine.Find(define->heroId) : nullptr;
    // The hero takes a cell of its own: three rewards and a hero make 4 cells, which fit without
    // scrolling, and a fourth reward makes 5 and turns scrolling on.
    const int count = rewards.Count() + (hero ? 1 : 0);
    const bool scrolls = count > ScrollingCells;
    data.scroll->SetEnabled(scrolls);
    // A scroll area at rest no longer shows or hides its bars by itself.
    if (!scrolls) {
        for (const Handle<Scrollbar>& bar :
             {data.scroll->verticalBar, data.scroll->horizontalBar}) {
            if (bar) {
                bar->SetActive(false);
            }
        }
    }
    data.gridCount->SetCount(count);
    for (int i = 0; i < data.gridCount->ItemUsed.Count(); ++i) {
        const Handle<Node> cell = data.gridCount->ItemUsed[i];
        const Handle<ItemShowView> view = cell->GetComponent<ItemShowView>();
        if (!view) {
            cell->SetActive(false);
            continue;
        }
        if (hero && i == 0) {
            UIUtils::ShowHeroToItemShow(hero, *view, -1);
            ShowGrade(cell, hero->grade);
            continue;
        }
        // The hero holds cell 0 and shifts the rewards by one, so cell 1 shows rewards[0]; without
        // a hero cell 0 does. The index is valid only while the grid has no more used cells than
        // count.
        const IntPair& reward = rewards[hero ? i - 1 : i];
        RewardRow::Show(*view, reward);
        ShowGrade(cell, grade(reward.x));
    }
    if (count > ScrollingCells) {
        data.scroll->SetHorizontalPosition(0);
        data.scroll->SetVerticalPosition(0);
    }
}

void FirstRechargeWindow::SetHeroFigure() {
    // ShowData can run again on an open window, as Reopen does after a claim. The old figure must
    // go back to the pool first, or it would stay beside the new one and its handle would be lost.
    if (currentFigure) {
        AC_UI::Container()->ReleaseToSceneObjectPool(currentFigure);
        currentFigure = nullptr;
    }
    // A tier shows either its flat image or its figure. With no tier at all the choice falls on
    // the image, whose sprite is then left as it was.
    const bool blank = !define || IsBlank(define->figureName);
    data.iconImage->SetActive(blank);
    data.figureParent->SetActive(!blank);
    if (!define) {
        return;
    }
    if (blank) {
        data.iconImage->SetSprite(AC_UI::GetAssetFromUI<Sprite>(define->img));
    } else {
        currentFigure = AC_UI::Container()->GetAsset<Node>(define->figureName, data.figureParent);
    }
}

void FirstRechargeWindow::SetTextImg() {
    if (define) {
        data.textImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(
            LanguageManager::ToLanguageAssetName(define->descImg, false)));
    }
}

// StateDone matches neither branch, so a press after the claim does nothing.
void FirstRechargeWindow::Charge() {
    if (state == StateRecharge) {
        if (const Handle<RmbShopWindow> shop = UIManager::Instance().OpenWindow<RmbShopWindow>(
                {.loadMaskLayer = true, .oldTop = OldTop::Hide})) {
            shop->ShowGiftPackage();
        }
        return;
    }
    if (state == StateClaim) {
        Claim();
    }
}

Task<> FirstRechargeWindow::Claim() {
    // An empty hold means that the guard refused the claim, and the call ends before a second
    // request is sent.
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    if (!hold) {
        co_return;
    }
    const Handle<FirstRechargeWindow> self = this;
    const Ref<wire::SC_GetFirstPayReward> reply = co_await Shop().GetFirstPayReward();
    // The guard covers the request alone. After a refusal the state is still StateClaim, so the
    // player can press again; after a success SetBtnState(StateDone) takes over, with no wait in
    // between.
    hold.reset();
    if (!self) {
        co_return;
    }
    if (!reply || !reply->success) {
        co_return;
    }
    const List<IntPair> extra =
        ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->firstPayReward, ',', ':');
    UIUtils::PauseItemTips(false);
    SetBtnState(StateDone);
    // Both branches must resume the item tips and reach AfterClaim. With a hero, that happens in
    // the callback given to the gain window, so this window stays until then.
    if (!define || define->heroId < 1) {
        UIUtils::ResumeItemTips();
        AfterClaim();
        co_return;
    }
    UIUtils::OpenHeroGainWindow(define->heroId, {this, [this, extra] {
                                                     UIUtils::ResumeItemTips();
                                                     UIUtils::SimpleItemTipsResList(extra);
                                                     AfterClaim();
                                                 }});
}

void FirstRechargeWindow::AfterClaim() {
    if (IsGuideEnd()) {
        CloseWindow();
    } else {
        DoReactive();
    }
}

void FirstRechargeWindow::DoReactive() {
    WindowBase::DoReactive();
    Reopen();
}

Task<> FirstRechargeWindow::Reopen() {
    // Asks for the panel afresh, so that ShowData gets the tier that follows the claim and not the
    // one in payData.
    co_await OpenFirstRechargeWindow({.loadMaskLayer = true, .oldTop = OldTop::Hide});
}

void FirstRechargeWindow::CloseWindow() { FinishWindow(); }

// However the window goes, by its cross, the back key or after a claim, the city's queue of
// pop-ups goes on, once.
void FirstRechargeWindow::FinishWindow() {
    // The exchange sets the flag before the callback runs, so a FinishWindow called from inside it
    // does not release the queue again.
    if (!std::exchange(closing_, true)) {
        UIUtils::FirstCharge& firstCharge = UIUtils::FirstChargeState();
        firstCharge.firstRechargeInOpenning = false;
        firstCharge.onFirstChargeOpenComplet();
    }
    WindowBase::FinishWindow();
}

void FirstRechargeWindow::DoDisable() {
    WindowBase::DoDisable();
    // The figure came from the pool and must return to it. Clearing the handle keeps SetHeroFigure
    // from releasing it twice if the window is shown again.
    if (currentFigure) {
        AC_UI::Container()->ReleaseToSceneObjectPool(currentFigure);
        currentFigure = nullptr;
    }
}

void FirstRechargeBtn::OnEnable() {
    // Sets the caption at once, since the event reports only later changes.
    OnRewardChange();
    if (const Handle<RmbShopManager> shop = FindManager<RmbShopManager>()) {
        Listen(shop->OnRewardIdChange, &FirstRechargeBtn::OnRewardChange);
    }
}

void FirstRechargeBtn::OnRewardChange() {
    const Handle<RmbShopManager> shop = FindManager<RmbShopManager>();
    // A missing manager and an index without a tier are treated alike: both lead to hiding the
    // button below.
    const Ref<PayRewardDefine> row = shop ? ToPayRewardDefine.Find(shop->currentIndex()) : nullptr;
    if (row) {
        btnName->SetText(LanguageManager::ToLanguage(row->btnName));
        return;
    }
    const Handle<Node> button = node()->Parent();
    SetActive(false);
    if (button) {
        button->SetActive(false);
        if (const Handle<MainCityBtnState> state = button->GetComponent<MainCityBtnState>()) {
            state->id = 0;
            state->SetEnabled(false);
            // Keeps the hidden button from being given a place in the row's layout.
            button->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
            return;
        }
    }
    if (const Ref<PayRewardDefine> last = LastTier()) {
        btnName->SetText(LanguageManager::ToLanguage(last->btnName));
    }
}

}  // namespace r47
