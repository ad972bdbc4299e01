/*
 * Shows the wall's durability, attack, defense and fly value, and lets the player repair it or buy
 * more fly. The jump hands over the wall's state, and Init looks up the table rows of the current
 * and the highest level first, because the gauges and the durability text are scaled by them.
 * Later durability data arrives through WallManager's OnRepaired and goes to UpdateDefValue. The
 * two actions judge by different records: Repair by the data that UpdateDefValue kept, BuyFly by
 * the state given to Init.
 */
#include "game/main_city/windows/wall_def_window.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/wall_manager.h"
#include "game/common/jumps.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/main_city.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/sliders.h"

namespace r47 {

R47_COMPONENT(WallDefWindow, WindowBase,
              Fields(supportValue, supportSlider, supportEffect, fastBtnCountdown, fastBtnEffect,
                     fastBtnCountdownObj, HpShilder, attck, defense, hpCount, helpContent,
                     helpContent1, flyAddCostNum, flyAddNum),
              Methods(OnClick_Repair, OnAddClick));

namespace {

// With no row the maximum is 0, so any hp from 0 up counts as full and Repair stops at its tip.
int MaxDurability(const Ref<BuildingWallDefine>& row) { return row ? row->defenseNum : 0; }

}  // namespace

// The wall's state is the record.
R47_JUMP("OpenWallDefWindow", [](const JumpArgs& args) {
    const Ref<wire::SC_WallDefenseInfo> info = args.record.AsOr<Ref<wire::SC_WallDefenseInfo>>();
    if (!info) {
        Log::Warning("The wall window was asked for with no state of the wall");
        return;
    }
    if (const Handle<WallDefWindow> window = UIManager::Instance().OpenWindow<WallDefWindow>()) {
        window->Init(info);
    }
});

void WallDefWindow::Init(const Ref<wire::SC_WallDefenseInfo>& info) {
    _data = info;
    // Init may run again on the same window; the flag keeps the handler from being added twice.
    if (!hearsRepairs_) {
        hearsRepairs_ = true;
        Manager<WallManager>().OnRepaired.Add(this, &WallDefWindow::UpdateDefValue);
    }
    BuildingManager& buildings = Manager<BuildingManager>();
    const Ref<CityBuilding> wall = buildings.GetBuildingDataById(BuildingType::Wall);
    wallDefine =
        wall ? TabtoyLoaderExtension::ToWallDefine.Find(wall->buildingData->level) : nullptr;
    const Ref<BuildingConfigDefine> config =
        TabtoyLoaderExtension::ToBuildingConfigDefine.Find(BuildingType::Wall);
    // The row of the highest level is the end of the attack and defense gauges. Durability is
    // measured against the current level's row instead.
    maxWallDefine = config ? TabtoyLoaderExtension::ToWallDefine.Find(config->maxlevel) : nullptr;
    const int hp = info->data ? info->data->hp : 0;
    HpShilder->Init(static_cast<float>(hp), 0, static_cast<float>(MaxDurability(wallDefine)));
    InitHelp();
    InitUI(static_cast<float>(info->currFly));
    // UpdateDefValue reads its argument without a check, so a state without durability data must
    // not reach it.
    if (info->data) {
        UpdateDefValue(info->data);
    }
}

void WallDefWindow::InitHelp() {
    helpContent->SetText(Localized(Texts::WallHelp));
    helpContent1->SetText(Localized(Texts::WallHelpMore));
}

void WallDefWindow::InitUI(float fly) {
    supportValue->SetText(Format("{0}", fly));
    // A missing row or a fly of 0 would mean dividing by zero, so the capacity is then 1.
    const float capacity =
        wallDefine && wallDefine->fly != 0 ? static_cast<float>(wallDefine->fly) : 1;
    // One share drives both the fill and the needle: 50 of 200 gives 0.25.
    const float share = fly / capacity;
    supportSlider->SetFillAmount(MeterFill(share));
    supportEffect->SetLocalRotation(FromEuler({0, 0, NeedleAngle(share)}));
    attck->Init(static_cast<float>(wallDefine ? wallDefine->att : 0), 0,
                static_cast<float>(maxWallDefine ? maxWallDefine->att : 0));
    defense->Init(static_cast<float>(wallDefine ? wallDefine->def : 0), 0,
                  static_cast<float>(maxWallDefine ? maxWallDefine->def : 0));
    const List<IntPair> pairs =
        ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->buyWallFly);
    // Only the first pair counts: x is the price of one purchase and y the fly that it adds.
    flyAddCost = pairs.IsEmpty() ? IntPair{} : pairs[0];
    flyAddCostNum->SetText(UIUtils::ResourceFormatByInt(flyAddCost.x));
    flyAddNum->SetText(Localized(Texts::WallFlyStep, flyAddCost.y));
}

void WallDefWindow::UpdateDefValue(const Ref<wire::WallDefenseData>& d) {
    const int max = MaxDurability(wallDefine);
    // The countdown shows only while the wall is damaged and normalFreeTime still lies ahead. In
    // all other cases it is hidden.
    if (d->hp < max && UIUtils::ClientTimeMillisecond() < d->normalFreeTime) {
        fastBtnCountdownObj->SetActive(true);
        // The extra 500 ms let the request for new data go out after normalFreeTime has passed and
        // not right on it.
        UIUtils::SetCountDownTimeWithEnd(fastBtnCountdown, d->normalFreeTime + 500,
                                         {this, [this] {
                                              Manager<WallManager>().Send_RequestData();
                                              fastBtnCountdownObj->SetActive(false);
                                          }});
    } else {
        fastBtnCountdownObj->SetActive(false);
    }
    // Repair reads this copy, so it judges by the newest durability that came in.
    data = d;
    const bool full = d->hp >= max;
    fastBtnEffect->SetStatus(full, full);
    HpShilder->SetValue(d->hp, true);
    hpCount->SetText(Format("{0}/{1}", d->hp, max));
}

void WallDefWindow::OnClick_Repair(int type) { Repair(type); }

Task<> WallDefWindow::Repair(int type) {
    // Having no data yet is answered like a full wall, with the tip and no request.
    if (!data || data->hp >= MaxDurability(wallDefine)) {
        UIUtils::SimpleTips(Texts::WallAtFull);
        co_return;
    }
    // Nothing is sent unless the player agrees.
    if (co_await UIUtils::MsgWindowAskAwait(Localized(Texts::AskRepairWall))) {
        co_await Manager<WallManager>().Send_Repair(type);
    }
}

void WallDefWindow::OnAddClick() { BuyFly(); }

Task<> WallDefWindow::BuyFly() {
    const int current = _data ? _data->currFly : 0;
    if (current >= MaxFly) {
        UIUtils::SimpleTips(Texts::WallFlyFull);
        co_return;
    }
    // The question comes only when the purchase would end at least 1 past MaxFly. If MaxFly were
    // 100 and the step 10, going from 90 to 100 would not ask, but from 91 to 101 would. A refusal
    // leaves without buying.
    if (current + flyAddCost.y >= MaxFly + 1 &&
        !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::AskFlyPastFull))) {
        co_return;
    }
    if (co_await WallManager::BuyFly(this)) {
        UIUtils::SimpleTips(Texts::WallFlyBought);
    }
    // The state is requested again whether the purchase succeeded or not; only the tip depends on
    // success.
    co_await Manager<WallManager>().Send_RequestData();
}

}  // namespace r47
