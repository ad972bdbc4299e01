/*
 * Shows the city's work queues in tabs, one for each kind, and lets the player act on them.
 * QueueContent filters FuncQueueManager's slots by the current tab, sorts them and gives each to a
 * pooled QueueOptionItem, whose Set chooses the locked, idle or working look. A working row counts
 * down in Update through GetTime, and its buttons start tasks that go to the city or the world map
 * before they open a window or menu there. Slot changes arrive through functionQueueEvent and
 * rebuild the rows; currTabIndex and isOut hold the chosen tab and whether the panel is folded.
 */
#include "game/main_city/windows/queue_content.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "bundles/scene_object_pool.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/scroller.h"
#include "engine/widgets/slider.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_speed_up_menu.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army.h"
#include "game/common/faces/city/city_build_base.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/player.h"
#include "game/common/faces/world.h"
#include "game/common/jumps.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/main_city/windows/speed_up_window.h"
#include "net/wire/worldmap.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/armies.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(QueueOptionItem, Component,
              Fields(btn_zhaohui, btn_find, btn_speedUp, go_lockBtn, go_lock, go_idle, go_work,
                     funcImg, mSlider, timeTxt, lockTxt, idleTxt, workTxt, speedUpText, idleJumpBtn,
                     commonShowObj, tempShowObj, tempFlagObj, activityTime),
              Methods(SpeedUpClick, OpentionClick, LockBtnClick, IdleJumpBtnClick,
                      OnClick_ActivityTemp));
R47_COMPONENT(QueueContent, Component,
              Fields(tabBtns, tabEffects, buidlingCountTxt, kejiCountTxt, xingjunTxt, zhenchaTxt,
                     queueItemTemplate, queuePoolParent),
              Optional(currTabIndex, openBtn, autoToolBaner, scrollRect), Methods(TabBtnClick));

namespace {

using wire::QueueState;
using wire::QueueType;

constexpr int ResearchLand = 106;

Task<> EnterCity() {
    co_await SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, true);
}

Handle<CityBuildBase> ViewOnLand(int landId) {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    // Gives null when there is no city scene manager, so callers test the view even after
    // EnterCity.
    return scene ? scene->GetCityBuildBaseByLandId(landId) : nullptr;
}

// The id before the colon of a "building:level" or "science:level" column.
std::optional<int> IdOfPair(const std::string& text) {
    // "12:3" gives 12; the level is dropped. Text that does not start with a number gives no value
    // and does not throw.
    const List<std::string> parts = Split(text, ':');
    return parts.IsEmpty() ? std::nullopt : TryParseInt(parts[0]);
}

// Holding data is enough here, whatever its state. GetTypeCount is stricter and looks at the state
// too.
bool IsWorking(const Ref<FunctionQueue>& queue) { return queue && queue->data; }

}  // namespace

void QueueOptionItem::Set(const Ref<FunctionQueue>& queue) {
    node()->name = Format("{0}", queue->id());
    node()->SetActive(true);
    // The slot and its kind have to be stored before Refresh, which reads both by way of SetIdle,
    // SetWork and GetTime. A slot without a config row gets QtNull, for which GetTime returns 0
    // and the idle jump button stays hidden.
    data = queue;
    const Ref<QueueConfigDefine> config = queue->configData();
    upgradQueueType = config ? static_cast<QueueType>(config->kind) : QueueType::QtNull;
    Refresh();
}

void QueueOptionItem::Refresh() {
    const Ref<QueueConfigDefine> config = data->configData();
    if (const Ref<Sprite> sprite = data->FunImg()) {
        funcImg->SetSprite(sprite);
    }
    const bool temporary = config && config->isTime == 1;
    tempFlagObj->SetActive(temporary);
    // A state below 1 is an open slot. The idle look goes on first and the working look replaces
    // it when there is work; in the other order SetIdle would hide the work and stop the
    // count-down.
    if (data->staticData->state < 1) {
        SetIdle();
        if (IsWorking(data)) {
            SetWork();
        }
    } else {
        SetLock();
    }
    if (temporary) {
        // A temporary slot shows its common face while it may be used and the activation face
        // otherwise. The two are switched as a pair, so exactly one is visible.
        const bool active = GetActivityStatus();
        commonShowObj->SetActive(active);
        tempShowObj->SetActive(!active);
        ShowTemporaryCountDown(true);
        // When the count-down ends the status is asked for again and not taken as over, because
        // work begun in time keeps the slot in use beyond overtime.
        UIUtils::SetCountDownTimeWithEnd(activityTime, data->staticData->overtime,
                                         {this, [this] {
                                              const bool still = GetActivityStatus();
                                              commonShowObj->SetActive(still);
                                              tempShowObj->SetActive(!still);
                                              ShowTemporaryCountDown(false);
                                          }});
    } else {
        // Rows are reused, so an ordinary slot has to undo what a temporary one may have left
        // behind.
        commonShowObj->SetActive(true);
        tempShowObj->SetActive(false);
        ShowTemporaryCountDown(false);
    }
}

void QueueOptionItem::ShowTemporaryCountDown(bool shown) {
    activityTime->node()->SetActive(shown);
    // The count-down has the bottom of the row to itself, where it would lie over the second line
    // of a slot's words.
    const float strip = shown ? activityTime->node()->SizeDelta().y : 0;
    // Both faces get the same bottom edge, so switching between them does not shift the layout; a
    // strip of 0 gives them the full height back.
    for (const Handle<Node>& content : {commonShowObj, tempShowObj}) {
        content->SetOffsetMin({content->OffsetMin().x, strip});
    }
}

bool QueueOptionItem::IsEqualId(int type, int id) const {
    if (!IsWorking(data)) {
        return false;
    }
    // For an upgrade the work's typeId is a land, while the caller's id is a building type, so the
    // land's building is looked up first. This branch returns by itself, and the rule below that
    // id 0 matches any work does not reach it.
    if (type == 1 && data->data->type == QueueType::QtUpgrade) {
        const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
        const Ref<CityBuilding> building =
            buildings ? buildings->GetBuildingDataByLandId(data->data->typeId) : nullptr;
        return building && building->buildingData->buildingType == id;
    }
    if (static_cast<int>(data->data->type) != type) {
        return false;
    }
    return id == 0 || id == data->data->typeId;
}

// Gives the seconds left and, as a side effect, moves the slider, so a call from GetActivityStatus
// moves it too. It returns 0 and leaves the slider alone when there is no work, when the building,
// research or camp is not found, or when the kind has no case below.
float QueueOptionItem::GetTime() {
    if (!IsWorking(data)) {
        return 0;
    }
    const Ref<wire::Queue> work = data->data;
    float t = 0;
    float total = static_cast<float>(work->totalTime);
    switch (upgradQueueType) {
    case QueueType::QtUpgrade: {
        const Ref<CityBuilding> building =
            Manager<BuildingManager>().GetBuildingDataByLandId(work->typeId);
        if (!building) {
            return 0;
        }
        t = static_cast<float>(building->UpgradeTime());
        // Both figures of an upgrade come from the building, replacing the queue's own total, so
        // that the ratio below is taken from one source.
        total = static_cast<float>(building->buildingData->totalTime);
        break;
    }
    case QueueType::QtScience: {
        const Handle<ScienceManager> science = FindManager<ScienceManager>();
        const Ref<ScienceBlockData> node = science ? science->GetDataById(work->typeId) : nullptr;
        if (!node) {
            return 0;
        }
        t = node->needTime();
        break;
    }
    case QueueType::QtArmy:
        // The end is in milliseconds and is compared with the client's clock: 12,500 ms ahead
        // gives 12 seconds. An end already past gives 0 and not a negative time.
        t = static_cast<float>(
            std::max<std::int64_t>(0, (work->time - UIUtils::ClientTimeMillisecond()) / 1000));
        break;
    case QueueType::QtTrain: {
        const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
        const Ref<SoldierCamp> camp = camps ? camps->GetSoldierCamp(work->typeId) : nullptr;
        if (!camp) {
            return 0;
        }
        t = static_cast<float>(camp->TrainingTime());
        break;
    }
    default:
        return 0;
    }
    // The slider shows the share done: 30 seconds left of 120 give 0.75. A total of 0 counts as
    // finished, which also avoids dividing by zero.
    mSlider->SetValue(total > 0 ? 1 - t / total : 1);
    return t;
}

bool QueueOptionItem::GetActivityStatus() {
    if (!data) {
        return false;
    }
    // The slot lasts until overtime or until its work is done, whichever is later. The clock is
    // tested first, so GetTime, which moves the slider, runs only once overtime has passed.
    return UIUtils::ClientTimeMillisecond() < data->staticData->overtime || GetTime() > 0;
}

void QueueOptionItem::SetLock() {
    go_lock->SetActive(true);
    go_idle->SetActive(false);
    go_work->SetActive(false);
    go_lockBtn->SetActive(data->staticData->state > 0);
    const Ref<QueueConfigDefine> config = data->configData();
    lockTxt->SetText(config ? LanguageManager::ToLanguage(config->unlockMsgId) : "");
    showCountDown = false;
}

void QueueOptionItem::SetIdle() {
    go_lock->SetActive(false);
    go_idle->SetActive(true);
    go_work->SetActive(false);
    // The kinds left without a button here have no case in IdleJump either.
    idleJumpBtn->SetActive(upgradQueueType != QueueType::QtNull &&
                           upgradQueueType != QueueType::QtArmy &&
                           upgradQueueType != QueueType::QtArmydef);
    const Ref<QueueConfigDefine> config = data->configData();
    idleTxt->SetText(config ? LanguageManager::ToLanguage(config->idleMsgId) : "");
    showCountDown = false;
}

void QueueOptionItem::SetWork() {
    go_lock->SetActive(false);
    go_idle->SetActive(false);
    go_work->SetActive(true);
    // Kept in the field because ArmyAction later chooses its action by the same buttonState, which
    // keeps the visible button and its effect in step. A state without a row counts as 0 and hides
    // the three buttons.
    define =
        TabtoyLoaderExtension::ToQueueItemConfigDefine.Find(static_cast<int>(data->data->state));
    const int buttonState = define ? define->buttonState : 0;
    btn_zhaohui->SetActive(buttonState == 1);
    btn_find->SetActive(buttonState == 2 || buttonState == 4);
    btn_speedUp->SetActive(buttonState == 3);
    workTxt->SetText(
        define && define->contentId != 0 ? LanguageManager::ToLanguage(define->contentId) : "");
    // Written again at each SetWork, because Update may have changed the caption to the free one
    // for earlier work.
    speedUpText->SetText(Localized(Texts::QueueSpeedUp));
    showCountDown = true;
}

void QueueOptionItem::Update() {
    if (!showCountDown) {
        return;
    }
    try {
        // If GetTime throws, currTime keeps its last value and the rest of this update works with
        // that.
        currTime = static_cast<int>(GetTime());
    } catch (...) {
        Log::Error("<color=#ffaaaa>{0}</color>", "the queue's time could not be read");
    }
    if (upgradQueueType == QueueType::QtUpgrade) {
        const Handle<BuffManager> buffs = FindManager<BuffManager>();
        const Ref<wire::Additive> free =
            buffs ? buffs->GetBuffByType(AdditiveTypeDefine::BuildFreeTime) : nullptr;
        // The buff's value is a limit in seconds: with 300, the caption changes at 299 and not at
        // 300. Without the buff the limit is 0.
        if (currTime < (free ? free->value : 0)) {
            speedUpText->SetText(Localized(Texts::QueueFree));
        }
    }
    timeTxt->SetText(UIUtils::ToTimespanFormatStrInShort(currTime));
    // Tested after the text is written, so the label shows the final time before the updates stop.
    // A later SetWork starts them again.
    if (currTime < 1) {
        showCountDown = false;
    }
}

// The buttons.

void QueueOptionItem::SpeedUpClick() { SpeedUp(); }

Task<> QueueOptionItem::SpeedUp() {
    if (!IsWorking(data)) {
        co_return;
    }
    // Copied before the first co_await: while the scene loads, this row may be given another slot
    // or its work may end, and the click was meant for this one.
    const int typeId = data->data->typeId;
    switch (upgradQueueType) {
    case QueueType::QtUpgrade:
        co_await EnterCity();
        // Looked up after EnterCity, as the view is found through the city scene's manager.
        if (const Handle<CityBuildBase> view = ViewOnLand(typeId)) {
            view->FunctionBtnClick_2();
        }
        break;
    case QueueType::QtScience:
        co_await EnterCity();
        UIUtils::OpenScienceSpeedUp(typeId);
        break;
    case QueueType::QtTrain:
        co_await EnterCity();
        OpenSpeedUpWindow(New<SoldierCampSpeedUpMenu>(typeId));
        break;
    case QueueType::QtArmy:
        co_await ArmyAction();
        break;
    default:
        break;
    }
}

Task<> QueueOptionItem::ArmyAction() {
    const Ref<wire::ArmyQueueData> army = data->data->armyQueueData;
    // The cases follow the button that SetWork showed: 1 recalls the army, 2 goes to it and asks
    // for the player's info, 3 goes to it and offers a speed-up, and 4 opens the window of the
    // mass it belongs to.
    switch (define ? define->buttonState : 0) {
    case 1:
        if (army) {
            UIUtils::SendArmyRecall(wire::CS_ArmyRecall{.armyId = army->armyId});
        }
        break;
    case 2:
        // The info is asked for only if the march was found and the map has been entered. The army
        // data was taken before the wait, so a change of slot meanwhile does not alter whose info
        // is requested.
        if (co_await Send_GotoWorldArmy(static_cast<int>(data->data->state)) && army) {
            UIUtils::SendCheckPlayerInfo(army->id, army->type);
        }
        break;
    case 3:
        if (const Ref<wire::SC_GotoWorldArmy> reply =
                co_await Send_GotoWorldArmy(static_cast<int>(data->data->state))) {
            UIUtils::ShowArmySpeedUpMenu(reply);
        }
        break;
    case 4:
        if (army) {
            Jumps::Open("OpenMassInfoWindow",
                        {.texts = {std::to_string(army->massPlayerId),
                                   std::to_string(army->massArmy), std::to_string(army->massId)}});
        }
        break;
    default:
        break;
    }
}

Task<Ref<wire::SC_GotoWorldArmy>> QueueOptionItem::Send_GotoWorldArmy(int /*type*/) {
    const Ref<wire::SC_GotoWorldArmy> army = co_await UIUtils::GetGotoArmy(data->data->typeId);
    // No answer means no move. The reply is passed back so that callers can tell whether to go on:
    // a null one ends their action quietly.
    if (army) {
        co_await UIUtils::EnterWorldMapAt(army->posX, army->posY, false);
    }
    co_return army;
}

void QueueOptionItem::OpentionClick() { Opention(); }

Task<> QueueOptionItem::Opention() {
    if (!IsWorking(data)) {
        co_return;
    }
    if (upgradQueueType == QueueType::QtArmy) {
        // To the march's place on the world map.
        const Ref<wire::SC_GotoWorldArmy> army = co_await UIUtils::GetGotoArmy(data->data->typeId);
        if (army) {
            co_await UIUtils::EnterWorldMapAt(army->posX, army->posY, true);
        }
        co_return;
    }
    co_await EnterCity();
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    // An upgrade carries its own land in typeId, whereas research and training are each sent to
    // one fixed land from the global config. Without a view on that land the camera stays where it
    // is.
    int land = 0;
    if (upgradQueueType == QueueType::QtUpgrade) {
        land = data->data->typeId;
    } else if (upgradQueueType == QueueType::QtScience) {
        land = global->schoolCityBaseId;
    } else if (upgradQueueType == QueueType::QtTrain) {
        land = global->trainCityBaseId;
    }
    const Handle<CityBuildBase> view = ViewOnLand(land);
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance(); ui && view) {
        ui->MoveToBuild(view);
    }
}

void QueueOptionItem::LockBtnClick() { Unlock(); }

// Leads the player to what the slot requires and does not unlock it here. The VIP level is checked
// first; after that the first requirement set in the config is followed, in the order building,
// science, guanzhi, and later ones are ignored.
Task<> QueueOptionItem::Unlock() {
    const Ref<QueueConfigDefine> config = data ? data->configData() : nullptr;
    if (!config) {
        co_return;
    }
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> lord = player ? player->mPlayerData() : nullptr;
    // The level in VipInfo is preferred and vipLv of the player data stands in for it. With
    // neither, the level is 0, which passes only when the config asks for no more than that.
    const int vip = player && player->VipInfo && player->VipInfo->vipInfo
                        ? player->VipInfo->vipInfo->level
                        : (lord ? lord->vipLv : 0);
    if (vip < config->vip) {
        UIUtils::OpenPlayerVipWindow(OpenFlags{});
        co_return;
    }
    co_await EnterCity();
    if (!config->build.empty()) {
        const std::optional<int> type = IdOfPair(config->build);
        const Handle<CitySceneManager> scene = CitySceneManager::Instance();
        if (const Handle<CityBuildBase> view =
                type && scene ? scene->GetCityBuildBaseById(*type) : nullptr) {
            view->FunctionBtnClick_2();
        }
    } else if (!config->science.empty()) {
        const Handle<CityBuildBase> academy = ViewOnLand(ResearchLand);
        // The building has to exist before its state is asked. A missing academy and a locked one
        // get different tips, and only an open one leads to the research window, at the required
        // science.
        if (!academy || !academy->cityBuilding) {
            UIUtils::SimpleTips(Texts::NoAcademy);
        } else if (academy->state == CityBuildBaseState::Lock) {
            const Ref<BuildingConfigDefine> row = academy->cityBuilding->StaticData();
            UIUtils::SimpleTips((row ? LanguageManager::ToLanguage(row->nameId) : "") +
                                Localized(Texts::StillLocked));
        } else if (const std::optional<int> scienceId = IdOfPair(config->science)) {
            UIUtils::OpenScienceWindowAt(*scienceId);
        }
    } else if (config->guanzhi > 0) {
        Jumps::Open("OpenOfficalWindow", {.texts = {std::to_string(config->guanzhi)}});
    }
}

void QueueOptionItem::IdleJumpBtnClick() { IdleJump(); }

Task<> QueueOptionItem::IdleJump() {
    co_await EnterCity();
    switch (upgradQueueType) {
    case QueueType::QtUpgrade: {
        const Ref<CityBuilding> lowest =
            Manager<BuildingManager>().GetMinOrMaxLevelLandData(true, true);
        const Handle<CityBuildBase> view = lowest ? ViewOnLand(lowest->buildingData->id) : nullptr;
        // Covers both no building to offer and one without a view in the scene; the player gets
        // the same tip for either.
        if (!view) {
            UIUtils::SimpleTips(Texts::NothingToUpgrade);
            co_return;
        }
        // Moving the camera is optional: without the city's UI the building's function is still
        // opened below.
        if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
            ui->MoveToBuild(view);
        }
        view->FunctionBtnClick_2();
        break;
    }
    case QueueType::QtScience:
        UIUtils::OpenScienceWindow();
        break;
    case QueueType::QtTrain:
        ToSoldierCampWindow();
        break;
    default:
        break;
    }
}

void QueueOptionItem::ToSoldierCampWindow() {
    const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
    const Ref<SoldierCamp> camp = camps ? camps->IdleAndMaxLvCamp() : nullptr;
    // Without a suitable camp the player gets a tip, as the window needs the camp's land, from
    // which the soldier type is worked out too.
    if (!camp) {
        UIUtils::SimpleTips(Texts::NoCamp);
        return;
    }
    const int land = camp->LandId();
    UIUtils::OpenSoldierCampWindow(land, UIUtils::GetSoldierTypeByLandId(land), true, -1, nullptr,
                                   0);
}

void QueueOptionItem::OnClick_ActivityTemp() { ActivateTemp(); }

Task<> QueueOptionItem::ActivateTemp() {
    const Ref<QueueConfigDefine> config = data ? data->configData() : nullptr;
    if (!config) {
        co_return;
    }
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    // The question is put only once the guide has ended; while it runs, or with no guide manager,
    // the queue is activated at once. The order of the tests matters, since the last one opens the
    // window and waits for the answer.
    if (guide && guide->IsGuideEnd() &&
        !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::AskActivateQueue))) {
        co_return;
    }
    co_await Manager<FuncQueueManager>().ActivityTempQueue(config->id);
}

// The bar.

// The panel.

void QueueContent::Awake() {
    // The pool has to exist before the first Refresh, which takes its rows from it.
    pool = SceneObjectPool::CreateSetScalePool(poolName, nullptr, true);
    for (const Handle<Node>& marker : tabBtns) {
        marker->SetActive(false);
    }
    SetEffectOn();
    Refresh();
    AutoShowQueue();
}

void QueueContent::OnEnable() {
    if (const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>()) {
        Listen(queues->functionQueueEvent, &QueueContent::DataListener);
    }
    // Refreshes at once, so the panel shows the present slots without waiting for the next event.
    QueueRefresh();
}

void QueueContent::OnDestroy() {
    if (pool) {
        // The pool was created by this panel in Awake, so its node is destroyed along with it.
        Destroy(pool->node());
    }
}

List<Ref<FunctionQueue>> QueueContent::Slots() const {
    const Handle<FuncQueueManager> manager = FindManager<FuncQueueManager>();
    // Without a manager the list is empty, so the callers that filter or count need no check of
    // their own.
    return manager ? manager->functionQueueList : List<Ref<FunctionQueue>>();
}

void QueueContent::DataListener(const List<Ref<FunctionQueue>>&) { QueueRefresh(); }

void QueueContent::AutoShowQueue() {
    const Handle<FuncQueueManager> manager = FindManager<FuncQueueManager>();
    if (!manager) {
        return;
    }
    // In place: from now on the slots are read in the order of their ids.
    List<Ref<FunctionQueue>>& queues = manager->functionQueueList;
    queues.Sort(
        [](const Ref<FunctionQueue>& a, const Ref<FunctionQueue>& b) { return a->id() < b->id(); });
    // After the sort this is the busy slot with the lowest id, and its kind decides which tab
    // opens first.
    const Ref<FunctionQueue> busy = queues.Find([](const Ref<FunctionQueue>& queue) {
        return queue->data && queue->data->state != wire::QueueState::QsIdel;
    });
    const Ref<QueueConfigDefine> config = busy ? busy->configData() : nullptr;
    // Kinds start at 1 and tabs at 0, so kind 3 opens tab 2. A kind without a tab leaves the
    // current one as it is.
    if (config && config->kind >= 1 && config->kind <= TabCount) {
        TabBtnClick(config->kind - 1);
    }
    SetEffectOn();
}

void QueueContent::TabBtnClick(int index) {
    // A negative index folds or unfolds the panel and keeps the tab; any other index chooses a tab
    // and unfolds the panel.
    if (index < 0) {
        isOut = !isOut;
    } else {
        currTabIndex = index;
        isOut = false;
    }
    QueueRefresh();
}

void QueueContent::HideQueueContent() {
    // TabBtnClick(-1) is a toggle, so calling it on a folded panel would open it.
    if (!isOut) {
        TabBtnClick(-1);
    }
}

void QueueContent::QueueRefresh() {
    // The markers have to be set before SetEffectOn at the end, which reads the chosen tab from
    // their active state.
    for (int i = 0; i < tabBtns.Count(); ++i) {
        tabBtns[i]->SetActive(!isOut && i == currTabIndex);
    }
    if (autoToolBaner) {
        autoToolBaner->SetActive(!isOut && currTabIndex == 0);
    }
    if (openBtn) {
        openBtn->SetLocalRotation(FromEuler({0, 0, isOut ? 180.0F : 0.0F}));
    }
    Refresh();
    queuePoolParent->SetActive(!isOut);
    if (scrollRect) {
        scrollRect->SetVerticalPosition(1);
    }
    SetEffectOn();
}

List<Ref<FunctionQueue>> QueueContent::SortedSlots(List<Ref<FunctionQueue>> slots) {
    const auto key = [](const Ref<FunctionQueue>& slot) {
        const Ref<QueueConfigDefine> config = slot->configData();
        // Tuples compare part by part, with false before true: ordinary slots come before
        // temporary ones, lower states before higher, and slots in use before idle ones. A busy
        // slot 7 thus precedes an idle slot 3 of the same sort and state. The id comes last and
        // settles ties, so rows do not swap places between refreshes.
        return std::tuple(config && config->isTime == 1, slot->staticData->state, slot->IsIdle(),
                          slot->id());
    };
    slots.Sort(
        [&](const Ref<FunctionQueue>& a, const Ref<FunctionQueue>& b) { return key(a) < key(b); });
    return slots;
}

void QueueContent::Refresh() {
    const List<Ref<FunctionQueue>> slots =
        SortedSlots(Slots().Where([this](const Ref<FunctionQueue>& slot) {
            const Ref<QueueConfigDefine> config = slot->configData();
            return config && config->kind == currTabIndex + 1;
        }));
    // The pool fits the number of rows to the number of slots and fills them through the callback.
    // That callback holds slots by reference, so it has to run before Refresh returns.
    queueOptionItemsList = pool->ConstrainAndGetList<QueueOptionItem>(
        queueItemTemplate->node(), queuePoolParent, slots.Count(),
        {this, [&](Handle<QueueOptionItem> row, int i) { row->Set(slots[i]); }});
    // The order is that of the kinds from 1 up, as the loop reads label kind - 1; a further tab
    // needs a label here as well.
    const Handle<Label> counts[] = {buidlingCountTxt, kejiCountTxt, xingjunTxt, zhenchaTxt};
    for (int kind = 1; kind <= TabCount; ++kind) {
        int busy = 0;
        int sum = 0;
        GetTypeCount(kind, busy, sum);
        counts[kind - 1]->SetText(Format("{0}/{1}", busy, sum));
    }
}

void QueueContent::GetTypeCount(int type, int& currNum, int& sum) const {
    currNum = 0;
    sum = 0;
    for (const Ref<FunctionQueue>& slot : Slots()) {
        const Ref<QueueConfigDefine> config = slot->configData();
        if (!config || config->kind != type) {
            continue;
        }
        // Locked slots count in the sum too, so three slots of which one works and one is locked
        // show "1/3".
        ++sum;
        if (slot->data && slot->data->state != wire::QueueState::QsIdel &&
            slot->data->state != wire::QueueState::QsNull) {
            ++currNum;
        }
    }
}

bool QueueContent::GetTypeUseCount(int type) const {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    return Slots().Exists([&](const Ref<FunctionQueue>& slot) {
        const Ref<QueueConfigDefine> config = slot->configData();
        // A slot is ready when it is of this kind, holds no data and has state 0; a temporary one
        // must also still be within its time. A single such slot is enough.
        if (!config || config->kind != type || slot->data || slot->staticData->state != 0) {
            return false;
        }
        return config->isTime != 1 || slot->staticData->overtime > now;
    });
}

bool QueueContent::GetEffectActive(int index) const {
    return index >= 0 && index < TabCount && GetTypeUseCount(index + 1);
}

void QueueContent::SetEffectOn() {
    for (int i = 0; i < tabEffects.Count(); ++i) {
        // The chosen tab gets no effect, as its free slots are already in view. While the panel is
        // folded no marker is active, so the current tab can light up as well.
        const bool chosen = i < tabBtns.Count() && tabBtns[i]->ActiveSelf();
        tabEffects[i]->SetActive(GetEffectActive(i) && !chosen);
    }
}

Handle<QueueOptionItem> QueueContent::GetQueueItem(int type, int id) const {
    // Searches the rows of the last Refresh, which belong to the current tab; work of another kind
    // gives null until its tab is chosen.
    for (const Handle<QueueOptionItem>& row : queueOptionItemsList) {
        if (row->IsEqualId(type, id)) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace r47
