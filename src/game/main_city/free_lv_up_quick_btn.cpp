/*
 * Keeps a list of the building upgrade queues and derives from it whether the button shows and
 * which number it carries. A queue event, a building speed-up and a poll in Update each lead to
 * AnalysisQueue; the poll is needed because the time left shrinks without any event. A click
 * rebuilds the list and asks the server to finish the first qualifying queue, and on success the
 * camera moves to that building and the button is worked out again.
 */
#include "game/main_city/free_lv_up_quick_btn.h"

#include "app/scene_director.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "net/wire/city.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(FreeLvUpQuickBtn, Component, Fields(btn, count), Methods(FreeSpeedUpClick));

void FreeLvUpQuickBtn::OnEnable() {
    if (const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>()) {
        Listen(queues->functionQueueEvent, &FreeLvUpQuickBtn::OnQueueChange);
    }
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>()) {
        buildings->OnBuildSpeedUp.Add(WhileEnabled(), [this] { AnalysisQueue(); });
    }
    // Covers changes made while the button was disabled, when its listeners did not run.
    AnalysisQueue();
}

void FreeLvUpQuickBtn::Update() {
    const auto now = static_cast<float>(Time::Now());
    if (now - currentTime > duration) {
        currentTime = now;
        AnalysisQueue();
    }
}

void FreeLvUpQuickBtn::SetBuildLvUpFunctionList() {
    const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
    buildLvUpFunctions = queues ? queues->GetQueuesByType(1) : List<Ref<FunctionQueue>>();
}

List<Ref<FunctionQueue>> FreeLvUpQuickBtn::GetFreeFunctionsInQueue() const {
    return buildLvUpFunctions.Where(
        [](const Ref<FunctionQueue>& queue) { return IsFunctionEnableFreeLvUp(queue); });
}

std::int64_t FreeLvUpQuickBtn::GetBuildLvUpEndMilliSecondTime(const Ref<FunctionQueue>& queue) {
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    const Ref<CityBuilding> building =
        buildings ? buildings->GetBuildingDataByLandId(queue->data->typeId) : nullptr;
    // Despite the method's name this reads needTime, which the caller compares with the clock, so
    // it is a moment in milliseconds and not a duration.
    return building ? building->buildingData->needTime : 0;
}

std::int64_t FreeLvUpQuickBtn::GetServerMilliSecondTime() {
    return UIUtils::ClientTimeMillisecond();
}

float FreeLvUpQuickBtn::GetFreeSecondTime() {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    return buffs ? static_cast<float>(
                       buffs->GetBuffPairByType(AdditiveTypeDefine::BuildFreeTime).Value)
                 : 0;
}

bool FreeLvUpQuickBtn::IsFunctionEnableFreeLvUp(const Ref<FunctionQueue>& queue) {
    // The queue and its data are checked before the state, which is read through both.
    if (!queue || !queue->data || queue->data->state != wire::QueueState::QsUpgrade) {
        return false;
    }
    // Free time is in seconds, the rest in milliseconds. With 300 free seconds, an upgrade with
    // 300000 ms left still qualifies and one with 300001 does not.
    return static_cast<double>(GetFreeSecondTime()) * 1000 >=
           static_cast<double>(GetBuildLvUpEndMilliSecondTime(queue) - GetServerMilliSecondTime());
}

void FreeLvUpQuickBtn::SetFreeCountText(int n) { count->SetText(Format("{0}", n)); }

void FreeLvUpQuickBtn::AnalysisQueue() {
    SetBuildLvUpFunctionList();
    // With no queue the button is hidden and the count text is left as it was.
    if (!IsBuildLvUpFunctionInQueue()) {
        HideOrShowQuickBtn(false);
        return;
    }
    const int n = CountFreeFunctionInQueue();
    HideOrShowQuickBtn(n > 0);
    SetFreeCountText(n);
}

void FreeLvUpQuickBtn::FreeSpeedUpClick() {
    // The list is built again because the one from the last analysis may be older than the click.
    SetBuildLvUpFunctionList();
    const List<Ref<FunctionQueue>> free = GetFreeFunctionsInQueue();
    if (!free.IsEmpty()) {
        QuestToServerFromFunction(free[0]);
    }
}

Task<> FreeLvUpQuickBtn::QuestToServerFromFunction(Ref<FunctionQueue> queue) {
    // Taken before the wait, so that the camera move does not depend on what the queue holds once
    // the answer is in.
    const int buildPos = queue->data->typeId;
    if (co_await BuildingManager::FreeSpeedUp(buildPos, this)) {
        MoveCameraToBuild(buildPos);
        AnalysisQueue();
    }
}

void FreeLvUpQuickBtn::MoveCameraToBuild(int buildPos) {
    if (!SceneDirector::Instance().IsInCityScene()) {
        return;
    }
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    const Handle<CityBuildBase> view = scene ? scene->GetCityBuildBaseByLandId(buildPos) : nullptr;
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance(); ui && view) {
        ui->MoveToBuild(view);
    }
}

}  // namespace r47
