/*
 * Runs the main city window and the separate top bar, which both draw the lord's portrait, power,
 * levels and resources through a MainCityPlayerBlock bound to their own widgets. Enable subscribes
 * to the managers, draws the current state, waits for the unlock pass and only then fills the
 * queue of entry pop-ups. Update works through that queue one step at a time and hides the lock
 * tiles that the queue panel covers. News of mail, research and training goes to a single banner,
 * where each piece waits for the one before it to close.
 */
#include "game/main_city/windows/main_city_window.h"

#include <algorithm>

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "engine/widgets/grid_layout.h"
#include "engine/widgets/scroller.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/city/btn_unlock_controller.h"
#include "game/common/city/main_city_btn_unlock.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/main_city.h"
#include "game/common/facts.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/player/player_manager.h"
#include "game/main_city/windows/hospital_window.h"
#include "game/main_city/windows/main_city_btn_fold.h"
#include "game/main_city/windows/main_city_mail_pop_window.h"
#include "game/main_city/windows/main_city_pop_window.h"
#include "game/main_city/windows/queue_content.h"
#include "game/main_city/windows/warning_tower_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/player.h"
#include "texts/main_city.h"
#include "ui/badges/red_point_manager.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_effects.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(MainCityTopBar, Component,
              Fields(headIcon, powerTxt, vip, level, playerName, expSlider, ResView),
              Optional(enterWroldBtn));
// The optional parts are tested before each use here; popWindow, LeftObg and the bars are mostly
// used directly and have to be set.
R47_COMPONENT(MainCityWindow, WindowBase,
              Fields(headIcon, powerTxt, vip, level, playerName, expSlider, enterWroldBtn, ResView,
                     queueContent, LeftObg, longScreenPostX, normalScreenPostX, TopUpdate,
                     DownUpdate, popWindow, shezhiBtn),
              Optional(EventMaskObj, mailPopWindow, unlockManager),
              Methods(OpenHospital, OpenWarningTower, OpenCamp, OpenTip, OnShezhi));

namespace {

UIManager& Windows() { return UIManager::Instance(); }

// The badges of the window's buttons, asked in one go.
constexpr int ButtonBadges[] = {2007, 2009, 2011, 2010, 2006, 1,    2,
                                2008, 2001, 2002, 2005, 3001, 3002, 105};

// The windows that the city offers once as it comes up, one after another: one line each, which
// its feature registers with R47_HUB_POPUP.
// clang-format off
constexpr std::string_view PopUpOrder[] = {
    "ScenarioResume",
    "FirstRecharge",
    "DayDream",
    "Lottery",
};
// clang-format on

}  // namespace

// The lord's block.

std::string MainCityPlayerBlock::FormatPower(int power) {
    // Digits are written in full up to 9,999,999; from 10,000,000 on the shortened resource format
    // takes over.
    return power < 10'000'000 ? ToString(power) : UIUtils::ResourceFormatByInt(power);
}

void MainCityPlayerBlock::RoleInfo(bool showPowerAnimation) {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> data = player ? player->mPlayerData() : nullptr;
    if (!data) {
        return;
    }
    // A level without a row, or one whose row asks for 0 experience, leaves the bar as it was,
    // which also avoids dividing by zero. With 250 of 1000 experience the bar is filled to 0.25.
    if (const Ref<PlayerLevelDefine> row =
            TabtoyLoaderExtension::ToPlayerLevelDefine.Find(data->playerLevel);
        row && row->exp != 0) {
        expSlider->SetFillAmount(static_cast<float>(data->experience) /
                                 static_cast<float>(row->exp));
    }
    // FormatPower is handed over with the number, so the label writes it by the same rule whether
    // or not the change is animated.
    powerTxt->SetNum(data->power, showPowerAnimation, {powerTxt, &FormatPower});
    // The level from the VIP message wins; the one in the player data serves until such a message
    // is there.
    vip->SetText(ToString(player->VipInfo && player->VipInfo->vipInfo
                              ? player->VipInfo->vipInfo->level
                              : data->vipLv));
    level->SetText(ToString(data->playerLevel));
    playerName->SetText(data->name);
    // An avatar for which no icon is found leaves the portrait already shown.
    if (const Ref<Sprite> portrait = UIUtils::GetIconByString(data->avatar)) {
        headIcon->SetSprite(portrait);
    }
}

void MainCityPlayerBlock::OnVipInfo(const Ref<wire::SC_VipInfo>& info) {
    if (info && info->vipInfo) {
        vip->SetText(ToString(info->vipInfo->level));
    }
}

void MainCityPlayerBlock::InitNaturalResources() {
    // The pool is made once, with ResView as its template and the template's parent as the place
    // for the views.
    if (!_resViewPool) {
        _resViewPool.emplace(ResView->node(), ResView->node()->Parent(), 0);
    }
    // The views that show the same resources are shown afresh where they stand: taken from the
    // pool again, they would have the window list what it draws anew.
    const bool same =
        inUse_.Count() == static_cast<int>(std::size(ShowResId)) &&
        std::ranges::equal(inUse_, ShowResId, [](const Handle<MyCityResView>& view, int id) {
            return view && view->ResId == id;
        });
    // The ids must match in order as well as in number, so the same resources in another order are
    // rebuilt, and so is a set in which a view is missing.
    if (same) {
        for (const Handle<MyCityResView>& view : inUse_) {
            view->Init(view->ResId);
        }
        return;
    }
    for (const Handle<MyCityResView>& view : inUse_) {
        _resViewPool->RecycleItem(view);
    }
    _resViewPool->ClearTmpRecycledItem();
    inUse_.Clear();
    _resViewDic.Clear();
    for (const int id : ShowResId) {
        const Handle<MyCityResView> view = _resViewPool->GetItem();
        // Moved to the end one after another, the views stand in the order of ShowResId, whichever
        // order the pool hands them out in.
        view->node()->SetAsLastSibling();
        view->Init(id);
        inUse_.Add(view);
        _resViewDic.Set(id, view);
    }
}

// The top bar.

void MainCityTopBar::Bind() { block_.Bind(*this); }

void MainCityTopBar::OnEnable() {
    // The block draws into the bound widgets, so binding comes before the listeners and the first
    // refresh.
    Bind();
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->playerDataEvent.Add(
            WhileEnabled(), [this](const Ref<wire::PlayerData>&) { block_.RoleInfo(true); });
        player->OnVipInfoRefresh.Add(
            WhileEnabled(), [this](const Ref<wire::SC_VipInfo>& info) { block_.OnVipInfo(info); });
    }
    Refresh();
}

void MainCityTopBar::Refresh() {
    block_.InitNaturalResources();
    block_.RoleInfo(false);
}

// The window.

void MainCityWindow::OnAwake() {
    MainCityOpenQueue.Clear();
    BindBlock();
    // Lets other code ask for a resource's view through the shared fact, without knowing this
    // window.
    facts::mainCityResView.Answer(
        {this, [](int resId) { return UIUtils::MainCityResView(resId); }});
}

void MainCityWindow::BindBlock() { block_.Bind(*this); }

Ref<wire::PlayerData> MainCityWindow::playerData() const {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->mPlayerData() : nullptr;
}

// The task is not awaited: DoEnable does not wait for the unlock pass or for the pop-up queue.
void MainCityWindow::DoEnable() { Enable(); }

Task<> MainCityWindow::Enable() {
    Hubs().cityShown.Invoke();
    // Update keeps stepping the queue while this method waits further down, so steps left from an
    // earlier showing are dropped first.
    MainCityOpenQueue.Clear();
    if (const Handle<WarningTowerManager> tower = FindManager<WarningTowerManager>()) {
        Listen(tower->FirstWarningAction, &MainCityWindow::FirstWarning);
    }
    // The lord's block and the buttons stay current while a box dims the window, drawn under it.
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->playerDataEvent.Add(
            WhileShown(), [this](const Ref<wire::PlayerData>& data) { PlayerDataEvent(data); });
        player->OnVipInfoRefresh.Add(
            WhileShown(), [this](const Ref<wire::SC_VipInfo>& info) { block_.OnVipInfo(info); });
    }
    if (const Handle<MailManager> mails = FindManager<MailManager>()) {
        Listen(mails->OnMailChange, &MainCityWindow::OnBannerNews);
        Listen(mails->OnMailRecieveOrRead, &MainCityWindow::OnMailRecieveOrChange);
    }
    if (const Handle<ScienceManager> science = FindManager<ScienceManager>()) {
        Listen(science->LearnComplete, &MainCityWindow::OnBannerNews);
    }
    if (const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>()) {
        Listen(camps->OnTrainingResult, &MainCityWindow::OnBannerNews);
    }
    Refresh();
    for (const Handle<HubEntry>& entry : HubEntry::Under(node())) {
        // Entries are told twice: here, with the lifetime of this showing for their listeners, and
        // by OnHubReady after the unlock pass.
        entry->OnHubEnable(WhileShown());
    }
    if (const Handle<CitySceneManager> scene = CitySceneManager::Instance()) {
        scene->ShowCity(true);
    }
    OnCitySceneIn();
    Layout();
    // The call above lays out the present size; this one follows later changes, such as a rotated
    // or resized screen.
    Screen::OnResized().Add(WhileEnabled(), [this] { Layout(); });
    ShowEventMask(facts::guideLeads());
    OnRedpointUpdate();
    ShowMailPopWindow();
    popWindow->ShowOpenBtn();
    co_await Wait::NextFrame(this);
    co_await BtnUnlockController::Instance()->OnBtnUnlock();
    for (const Handle<HubEntry>& entry : HubEntry::Under(node())) {
        entry->OnHubReady();
    }
    // Filled last, so the queue that Update steps stays empty, and no pop-up comes up, until the
    // unlock pass is over.
    SetOpenQueue();
}

void MainCityWindow::DoDisable() {
    // Under a box it is only dimmed, and the city stays in sight with it until it leaves sight.
    if (!node()->ActiveInHierarchy()) {
        DoDimmedSight(false);
    }
    // Closed in both cases, whether the window has left sight or is only dimmed.
    popWindow->Close();
}

void MainCityWindow::DoDimmedSight(bool inSight) {
    if (const Handle<CitySceneManager> scene = CitySceneManager::Instance()) {
        scene->ShowCity(inSight);
    }
}

void MainCityWindow::DoReactive() { Reactive(); }

Task<> MainCityWindow::Reactive() {
    // Awaited first, because ShowOpenBtn below reads the unlock state of the buttons. Unlike
    // Enable, this path neither subscribes again nor refills the pop-up queue.
    co_await BtnUnlockController::Instance()->OnBtnUnlock();
    ShowEventMask(facts::guideLeads());
    OnRedpointUpdate();
    popWindow->ShowOpenBtn();
    ShowMailPopWindow();
}

void MainCityWindow::OnRedpointUpdate() {
    if (const Handle<RedPointManager> badges = FindManager<RedPointManager>()) {
        badges->AskFor(List<int>(std::span<const int>(ButtonBadges)));
    }
    // The entries are told even when there is no badge manager, and otherwise after the request
    // has been made.
    for (const Handle<HubEntry>& entry : HubEntry::Under(node())) {
        entry->OnHubBadges();
    }
}

void MainCityWindow::Refresh() {
    block_.InitNaturalResources();
    FirstWarning();
    block_.RoleInfo(false);
}

// The data that comes with the event is not read; RoleInfo takes the current data from
// PlayerManager. Here the power change is animated, unlike in Refresh.
void MainCityWindow::PlayerDataEvent(const Ref<wire::PlayerData>&) { block_.RoleInfo(true); }

// Serves both as the listener for the tower's first warning and as a part of Refresh, so a warning
// that began before the window opened is shown too.
void MainCityWindow::FirstWarning() {
    const Handle<WarningTowerManager> tower = FindManager<WarningTowerManager>();
    const Handle<WarningTowerMsg> banner = WarningTowerMsg::Instance();
    if (!tower || !banner) {
        return;
    }
    if (tower->IsFirstWarning()) {
        banner->Show(5, nullptr);
    } else {
        banner->Hide();
    }
}

// By the scene that is loaded: the window opens while the director still names the scene it
// leaves.
void MainCityWindow::OnCitySceneIn() {
    const Handle<Scene> active = Scenes::Active();
    const bool inCity =
        active && active->name == AC_Scenes::ToStringQuick(AC_Scenes::Items::MyCity);
    for (const Handle<HubEntry>& entry : HubEntry::Under(node())) {
        // Other entries keep the state they have. With no active scene the marked ones are hidden.
        if (entry->inCityOnly) {
            entry->SetActive(inCity);
        }
    }
}

bool MainCityWindow::IsLongScreen(int width, int height) {
    // Width over height: 2400 by 1080 gives about 2.22. A ratio equal to LongScreenRatio still
    // counts as normal.
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return static_cast<double>(ratio) > LongScreenRatio;
}

void MainCityWindow::Layout() {
    const Vector2Int size = Screen::Size();
    Vector2 place = LeftObg->AnchoredPosition();
    // Only the horizontal place depends on the screen; the vertical one is kept as read.
    place.x = IsLongScreen(size.x, size.y) ? longScreenPostX : normalScreenPostX;
    LeftObg->SetAnchoredPosition(place);
    const Handle<Node> strip = unlockManager ? unlockManager->btnLockParent : Handle<Node>();
    const Handle<GridLayout> tiles = strip ? strip->GetComponent<GridLayout>() : nullptr;
    if (!tiles) {
        return;
    }
    // The strip's original place is kept before the first move. Read again on a later layout, it
    // could be a place that this method had set, and wide screens could not return to the
    // original.
    if (!lockStripPlace_) {
        lockStripPlace_ = strip->AnchoredPosition();
    }
    // Two abreast take half the height: they start higher, under the queues.
    const double ratio = static_cast<double>(size.x) / std::max(size.y, 1);
    // Narrow is tested first, so tall means from NarrowScreenRatio up to, but not including,
    // TallScreenRatio. A screen of 1536 by 2048, for example, has a ratio of 0.75.
    const bool narrow = ratio < NarrowScreenRatio;
    const bool tall = !narrow && ratio < TallScreenRatio;
    tiles->SetColumns(narrow || tall ? 2 : 1);
    // Narrow changes only the height of the strip and keeps its original left; tall sets both; any
    // wider screen gets the original place back.
    strip->SetAnchoredPosition(narrow ? Vector2{lockStripPlace_->x, NarrowLockStripTop}
                               : tall ? Vector2{TallLockStripLeft, TallLockStripTop}
                                      : *lockStripPlace_);
}

void MainCityWindow::InitButtonState(bool enterWorld) { enterWroldBtn->SetActive(enterWorld); }

void MainCityWindow::ShowEventMask(bool show) {
    if (EventMaskObj) {
        EventMaskObj->SetActive(show);
    }
}

void MainCityWindow::OpenTopBar() {
    TopUpdate->SetActive(true);
    DownUpdate->SetActive(true);
}

void MainCityWindow::CloseTopBar() {
    TopUpdate->SetActive(false);
    DownUpdate->SetActive(false);
}

Task<> MainCityWindow::OpenPopWindow(Handle<Node> btn) {
    const bool wasClosed = !DownUpdate->ActiveSelf();
    DownUpdate->SetActive(true);
    // A bar that was just switched on gets a tenth of a second before the panel is placed by its
    // opener; one already up costs no wait.
    if (wasClosed) {
        co_await Wait::Seconds(0.1F, this);
    }
    co_await popWindow->OpenByButton(btn);
}

std::string MainCityWindow::PackageResourcesString(int totalVal) {
    const std::string text =
        (totalVal >= 0 ? "+" : "") + UIUtils::ResourceFormatByInt(totalVal) + "/h";
    // Zero counts as a gain: it gets the plus sign and the green colour. For a negative total no
    // sign is added here.
    return ColorUtils::withColor(text, totalVal >= 0 ? ColorUtils::GREEN : ColorUtils::RED);
}

// The banner.

// One piece of news at a time: a finished research waits for the banner to close before a finished
// training shows.
Task<> MainCityWindow::ShowMailPopWindow() {
    if (!mailPopWindow) {
        co_return;
    }
    if (const Handle<MailManager> mails = FindManager<MailManager>()) {
        if (const Ref<wire::MailInfo> mail = mails->GetCurrentPopMailInfo()) {
            mailPopWindow->ShowMail(mail);
            ShowPopMailWindowAnimation();
            // Holds back the news below until the banner is hidden, by its own timer, by a tap or
            // by OnMailRecieveOrChange.
            co_await WaitForPopMailWindowClose();
        }
    }
    if (const Handle<ScienceManager> science = FindManager<ScienceManager>();
        science && science->needShow) {
        // Cleared before the wait, so another run of this method, started by fresh news in the
        // meantime, does not show the same research again.
        science->needShow = false;
        // On false the banner has closed itself, so there is nothing to animate or wait for and
        // the training gets its turn at once.
        if (mailPopWindow->ShowScience(science->currentResearchData)) {
            ShowPopMailWindowAnimation();
            co_await WaitForPopMailWindowClose();
        }
    }
    if (const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
        camps && camps->needShow && mailPopWindow) {
        // The banner was tested again in the condition above, since it may have gone during the
        // waits. Training comes last, so nothing needs to wait for it to close.
        camps->needShow = false;
        if (mailPopWindow->ShowSoldier(camps->currentTrainingData)) {
            ShowPopMailWindowAnimation();
        }
    }
}

void MainCityWindow::ShowPopMailWindowAnimation() {
    const Handle<Node> banner = mailPopWindow->node();
    // The banner has to be active before WaitForPopMailWindowClose is called, which takes an
    // inactive banner for a closed one.
    banner->SetActive(true);
    banner->SetLocalScale(0);
    Tweens::Scale(banner, 1, 0.3F)->SetEase(Ease::OutBack);
}

Task<> MainCityWindow::WaitForPopMailWindowClose() {
    // Checked once a frame; it also ends when the banner itself is gone.
    while (mailPopWindow && mailPopWindow->node()->ActiveSelf()) {
        co_await Wait::NextFrame(this);
    }
}

// The entry pop-ups.

void MainCityWindow::SetOpenQueue() {
    MainCityOpenQueue.Clear();
    for (const HubPopUp& popUp : HubPopUps::InOrder(PopUpOrder)) {
        // Asked once, while the queue is built, and not again when the step's turn comes. A pop-up
        // without this condition is always queued.
        if (popUp.offered && !popUp.offered()) {
            continue;
        }
        const Ref<IMainCityOpenQueueElem> step = New<IMainCityOpenQueueElem>();
        // The step is the queue's: what it leaves behind knows it only while the queue keeps it.
        step->run = {this, [show = popUp.show, step = Handle<IMainCityOpenQueueElem>(step)] {
                         show(Unowned([step] {
                             if (step) {
                                 step->isCompleted = true;
                             }
                         }));
                     }};
        MainCityOpenQueue.Add(step);
    }
}

void MainCityWindow::Update() {
    // Nothing is offered while a scene switch runs: the city may be on its way out.
    if (!SceneDirector::Instance().IsLoading()) {
        StepOpenQueue(MainCityOpenQueue);
    }
    // Runs during a scene switch too, so the tiles keep following the queue panel.
    HideTheTilesUnderTheQueue();
}

void MainCityWindow::HideTheTilesUnderTheQueue() {
    const Handle<Node> strip = unlockManager ? unlockManager->btnLockParent : Handle<Node>();
    if (!strip || !queueContent) {
        return;
    }
    const auto show = [](const Handle<Node>& tile, bool shown) {
        const Handle<CanvasGroup> group = tile->GetOrAddComponent<CanvasGroup>();
        // The tile is made invisible and lets clicks through, but its node stays active, so its
        // rectangle can still be compared with the panel on the next frame.
        group->SetAlpha(shown ? 1 : 0);
        group->blocksRaycasts = shown;
    };
    if (queueContent->IsOut()) {
        // Folded, it gives back what it hid, wherever the tile has gone since.
        for (const Handle<Node>& tile : tilesUnderQueue_) {
            if (tile) {
                show(tile, true);
            }
        }
        tilesUnderQueue_.Clear();
        return;
    }
    List<Rect> open;
    const Handle<Node> rows = queueContent->scrollRect ? queueContent->scrollRect->node() : nullptr;
    // Only parts in sight can cover a tile. If neither is shown, the list stays empty and the
    // tiles hidden before are given back.
    for (const Handle<Node>& part : {queueContent->autoToolBaner, rows}) {
        if (part && part->ActiveInHierarchy()) {
            open.Add(Canvases::ScreenRect(part));
        }
    }
    for (const Ref<Node>& tile : strip->Children()) {
        const Rect box = Canvases::ScreenRect(tile);
        const bool under = open.Exists([&](const Rect& part) { return part.Overlaps(box); });
        // tilesUnderQueue_ records what is hidden, so a tile is touched only on a change: covered
        // and not listed, it is hidden and added; uncovered but listed, it is shown and removed.
        if (under != tilesUnderQueue_.Contains(tile)) {
            show(tile, !under);
            if (under) {
                tilesUnderQueue_.Add(tile);
            } else {
                tilesUnderQueue_.Remove(tile);
            }
        }
    }
}

void MainCityWindow::StepOpenQueue(List<Ref<IMainCityOpenQueueElem>>& queue) {
    if (queue.IsEmpty()) {
        return;
    }
    // A reference of its own keeps the step alive even if its action clears the queue.
    const Ref<IMainCityOpenQueueElem> first = queue[0];
    if (!first->GetRuned()) {
        first->RunAction();
    }
    // The action may have emptied or refilled the queue, so the step is removed only if it still
    // stands first. With A and B queued, A runs first; once it is completed it is removed, and B
    // starts on the next call.
    if (first->isCompleted && !queue.IsEmpty() && queue[0] == first) {
        queue.RemoveAt(0);
    }
}

bool MainCityWindow::FoldOpenPanel() {
    bool folded = false;
    if (popWindow && popWindow->node()->ActiveSelf()) {
        // Not awaited: the answer is given while the panel may still be shrinking.
        popWindow->Close();
        folded = true;
    }
    for (const Handle<MainCityBtnFold>& fold : node()->GetComponentsInChildren<MainCityBtnFold>()) {
        if (fold->IsOpen()) {
            fold->Fold();
            folded = true;
        }
    }
    // True if anything was open, so the caller can tell whether the call had an effect.
    return folded;
}

// The buttons.

void MainCityWindow::OnMailRecieveOrChange(List<Ref<wire::MailInfo>> mails) {
    const Handle<MailManager> manager = FindManager<MailManager>();
    const Ref<wire::MailInfo> shown = manager ? manager->currentPopMailInfo : nullptr;
    // Mails are compared by eid, as the list may hold another object for the same mail. Closing
    // the banner also ends the wait in ShowMailPopWindow, which then goes on to research and
    // training.
    if (shown && mailPopWindow &&
        mails.Exists([&](const Ref<wire::MailInfo>& mail) { return mail->eid == shown->eid; })) {
        mailPopWindow->Close();
    }
}

void MainCityWindow::OpenHospital() { Windows().OpenWindow<HospitalWindow>(); }

void MainCityWindow::OpenWarningTower() {
    // The data is shown only if the window did open.
    if (const Handle<WarningTowerWindow> window = Windows().OpenWindow<WarningTowerWindow>()) {
        window->ShowData();
    }
}

void MainCityWindow::OpenCamp() {
    // With no arm given, the window chooses the camp, as the data-driven openers do.
    Windows().OpenWindowByStrAndParam("SoldierCampWindow");
}

void MainCityWindow::OpenTip() { UIUtils::SimpleTips(Texts::FeatureComingSoon); }

// Open toggles, so a second press on the same button closes the panel.
Task<> MainCityWindow::OnShezhi() { co_await popWindow->Open(shezhiBtn); }

}  // namespace r47
