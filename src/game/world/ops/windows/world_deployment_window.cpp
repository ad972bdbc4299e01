/*
 * Fetches the system army of a city, shows it and sends recruitment orders for it. OpenForCity
 * waits for the server's answer before it opens the window, and Init then keeps the answer and its
 * first army, from which the rest of the class draws. DoEnable also ties Init to the manager's
 * OnRecruited, so news of a recruitment redraws the window by the same path. RefreshUI and
 * RefreshButtonState use armyData without testing it and may run only after an Init that
 * succeeded.
 */
#include "game/world/ops/windows/world_deployment_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/common/heroes/hero_show.h"
#include "game/world/world_managers.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {}  // namespace

R47_RECORD(DeploymentArmyItem::UI, Fields(heroShow, soldierName, soldierCount));
R47_COMPONENT(DeploymentArmyItem, UIGridItemBase, Fields(ui));
R47_RECORD(WorldDeploymentWindow::UI,
           Fields(powerValue, woodValue, foodValue, ironValue, stoneValue, cost, needTime, armyList,
                  goldBtn, normalBtn));
R47_COMPONENT(WorldDeploymentWindow, WindowBase, Fields(ui),
              Methods(OnClick_Recruit, OnClick_Close));

// A slot.

void DeploymentArmyItem::ShowData(const Any& value) {
    SetData(value.AsOr<Ref<wire::SysArmyGroupInfo>>());
}

void DeploymentArmyItem::SetData(const Ref<wire::SysArmyGroupInfo>& slot) {
    data = slot;
    // An empty slot returns before any widget is touched.
    if (!data) {
        return;
    }
    ui.heroShow->SetHeroDefine(TabtoyLoaderExtension::ToHeroDefine.Find(data->heroId), data->level);
    // A soldId of 0 marks a hero without soldiers: the name label says so and the count is
    // blanked, so no count from an earlier slot remains.
    if (data->soldId == 0) {
        ui.soldierName->SetText(Localized(Texts::OpsNoSoldiers));
        ui.soldierCount->SetText("");
        return;
    }
    const Ref<SoldierDefine> soldier = TabtoyLoaderExtension::ToSoldierDefine.Find(data->soldId);
    // A soldier missing from the table gets a blank name, but the count still shows, as in
    // "300/500".
    ui.soldierName->SetText(soldier ? Localized(soldier->nameId) : "");
    ui.soldierCount->SetText(Format("{0}/{1}", data->soldNum, data->soldNumMax));
}

// The window.

Task<> WorldDeploymentWindow::OpenForCity(int cityId) {
    const Handle<WorldDeploymentManager> deployments = FindManager<WorldDeploymentManager>();
    if (!deployments) {
        co_return;
    }
    const Ref<wire::SC_SysArmyDef> answer = co_await deployments->Send_RequestDeployment(cityId);
    // No answer means no window, so the lord never sees an unfilled one from here.
    if (!answer) {
        co_return;
    }
    if (const Handle<WorldDeploymentWindow> window =
            UIManager::Instance().OpenWindow<WorldDeploymentWindow>()) {
        window->Init(answer);
    }
}

void WorldDeploymentWindow::DoEnable() {
    if (const Handle<WorldDeploymentManager> deployments = FindManager<WorldDeploymentManager>()) {
        Listen(deployments->OnRecruited, &WorldDeploymentWindow::Init);
    }
}

void WorldDeploymentWindow::Init(const Ref<wire::SC_SysArmyDef>& answer) {
    // A bad answer is logged and dropped before any field changes, so a window that was already
    // filled keeps its last good army.
    if (!answer || answer->armyRobot.IsEmpty() || !answer->armyRobot[0]) {
        Log::Error("收到的ArmyRobot消息错误，刷新界面失败");
        return;
    }
    // Both fields are set together; RefreshUI and Recruit rely on this, taking the city from data
    // and the army from armyData.
    data = answer;
    armyData = answer->armyRobot[0];
    RefreshUI();
}

int WorldDeploymentWindow::CostAt(int index) const {
    // A list that is too short or an entry that is null costs 0. Only the upper end is tested, so
    // the index must not be negative.
    if (!armyData || index >= armyData->xiaohao.Count() || !armyData->xiaohao[index]) {
        return 0;
    }
    return armyData->xiaohao[index]->itemNum;
}

void WorldDeploymentWindow::RefreshUI() {
    ui.powerValue->SetText(Format("{0}", armyData->power));
    // The place in xiaohao decides the label: iron, food, wood, stone. A list of two entries
    // therefore shows 0 for wood and stone.
    ui.ironValue->SetText(Format("{0}", CostAt(0)));
    ui.foodValue->SetText(Format("{0}", CostAt(1)));
    ui.woodValue->SetText(Format("{0}", CostAt(2)));
    ui.stoneValue->SetText(Format("{0}", CostAt(3)));
    ui.armyList->SetCount(armyData->sold.Where(
        [](const Ref<wire::SysArmyGroupInfo>& slot) { return slot != nullptr; }));
    // The gold price comes from the city table and not from the answer, and is 0 for a city the
    // table lacks.
    const Ref<MapCityDefine> city = TabtoyLoaderExtension::ToMapCityDefine.Find(data->cityid);
    ui.cost->SetText(Format("{0}", city ? city->sysArmySoldGold : 0));
    // An end time of 0 stands for no recruitment, and hides the countdown label.
    const bool recruiting = armyData->soldEndTime > 0;
    ui.needTime->node()->SetActive(recruiting);
    if (recruiting) {
        UIUtils::SetCountDownTimeWithEnd(ui.needTime, armyData->soldEndTime,
                                         {this, [this] { ui.needTime->node()->SetActive(false); }});
    }
    RefreshButtonState();
}

void WorldDeploymentWindow::RefreshButtonState() {
    const bool noCost = armyData->xiaohao.IsEmpty();
    // The end time is compared in milliseconds: with an end of 5000, a client time of 4999 still
    // counts as recruiting and 5000 no longer does.
    const bool recruiting = UIUtils::ClientTimeMillisecond() < armyData->soldEndTime;
    ui.goldBtn->SetStatus(noCost, noCost);
    // A running recruitment changes the status of this button alone; a missing cost list changes
    // both.
    ui.normalBtn->SetStatus(noCost || recruiting, noCost || recruiting);
}

bool WorldDeploymentWindow::CheckResouce() const {
    if (!armyData) {
        return false;
    }
    for (const Ref<wire::Xiaohao>& cost : armyData->xiaohao) {
        // Holding exactly the cost is enough: for 200, a stock of 200 passes and 199 fails. Null
        // entries are skipped, and an empty list passes.
        if (cost && UIUtils::GetItemNumByConfigId(cost->itemId) < cost->itemNum) {
            return false;
        }
    }
    return true;
}

void WorldDeploymentWindow::OnClick_Recruit(int type) {
    if (!armyData || !data) {
        return;
    }
    if (!CheckResouce()) {
        UIUtils::MsgWindowConfirm(Localized(Texts::OpsShortOfResources));
        return;
    }
    // Gold is asked about first and the order is sent from the callback; resources are ordered at
    // once, and a type other than 0 or 1 sends nothing.
    if (type == 1) {
        UIUtils::MsgWindowAsk(Localized(Texts::OpsGoldRecruitAsk), {this, [this] { Recruit(1); }});
    } else if (type == 0) {
        Recruit(0);
    }
}

void WorldDeploymentWindow::Recruit(int type) {
    if (const Handle<WorldDeploymentManager> deployments = FindManager<WorldDeploymentManager>()) {
        // The army and city are read when the order goes out, so the caller must have tested both
        // fields. Nothing is redrawn here; that waits for OnRecruited.
        deployments->Send_RequestRecruit(armyData->armyId, data->cityid, type);
    }
}

}  // namespace r47
