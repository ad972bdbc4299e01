/*
 * Shows one gathering from a server record and lets the amounts run on until the time is up. Init
 * stores the record and fills the labels and the army rows from it. From then on a tween raises
 * the gathered amount and lowers the reserves by the same number, without asking the server again.
 * The tween lives in `animation_`, and it is stopped when new data comes and when the window is
 * disabled. The end of the countdown closes the window.
 */
#include "game/world/windows/gather_detail.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/common/world/map/world_map_index.h"
#include "game/common/world/map_sprites.h"
#include "game/world/world_map_control.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "texts/world.h"
#include "ui/utils/icons.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// "Speed: {0}/h".

}  // namespace

R47_RECORD(GatherDetail::UI, Fields(typeIcon, resourceIcon, miniIcon, name, position, reserves,
                                    costTime, speed, targetCount, currentCount, armyInfo));
R47_RECORD(MonsterListItem::UI, Fields(icon, name, soldierNum));
R47_COMPONENT(MonsterListItem, UIGridItemBase, Fields(ui));
R47_COMPONENT(GatherDetail, WindowBase, Fields(ui), Methods(OnClick_Recall, OnClick_Close));

void GatherDetail::Init(Ref<wire::SC_CheckGatherInfo> info) {
    // A null record changes nothing, neither the labels nor the army that a recall would name.
    if (!info) {
        return;
    }
    // Stored first, since both refresh steps below read `data`.
    data = std::move(info);
    currentArmyId = data->myArmyId;
    RefreshInfo();
    RefreshArmyInfo();
}

void GatherDetail::DoDisable() {
    // The running count stops where it is.
    TimerExtension::TryKill(animation_);
}

void GatherDetail::RefreshInfo() {
    using namespace TabtoyLoaderExtension;
    const Ref<ResourcesModelDefine> spot =
        ToResourceDefine.FromServer("a resource spot", data->modelId);
    // Without a row the pictures and the name keep what they had, while the numbers below are
    // still filled in.
    if (spot) {
        if (const Ref<Sprite> picture = GetSpriteInAtlas::Named(spot->imageName)) {
            ui.typeIcon->SetSprite(picture);
            ui.typeIcon->SetNativeSize();
        }
        const Ref<Sprite> icon = UIUtils::GetIconByString(spot->resIcon);
        ui.resourceIcon->SetSprite(icon);
        ui.miniIcon->SetSprite(icon);
        ui.name->SetText(Localized(spot->nameId));
    }
    ui.position->SetText(WorldMapIndex::ToPosString(data->x, data->y));
    ui.speed->SetText(Localized(Texts::WorldGatherSpeed, data->speed));
    ui.targetCount->SetText(std::to_string(data->tarGather));
    ui.reserves->SetText(std::to_string(data->store));
    ui.currentCount->SetText(std::to_string(data->currGather));
    UIUtils::SetCountDownTimeWithDuration(ui.costTime, data->syTime, {this, [this] { Close(); }});
    // A second gathering shown in the open window stops the count of the first.
    TimerExtension::TryKill(animation_);
    // Copied now, because the tween writes `currGather` back while it runs; reading the start from
    // the record would add the progress to itself.
    const int start = data->currGather;
    const int end = data->tarGather;
    const int store = data->store;
    // The division is between whole numbers and drops the rest: 2500 gives 2 seconds, and 900
    // gives 0, which starts no tween.
    const auto seconds = static_cast<float>(data->syTime / 1000);
    // With no time left or nothing more to gather, the labels set above already show the final
    // amounts.
    if (seconds <= 0 || start == end) {
        return;
    }
    // From 100 to 300 with a store of 1000, a share of 0.5 gives 200 gathered and 1000 + 100 - 200
    // = 900 in reserve. The two shown amounts keep the same sum throughout.
    animation_ = Timer::Tween(
        seconds, {this, [this, start, end, store](float share) {
                      // Wide enough for any two amounts that the server sends.
                      const auto value = static_cast<int>(
                          start + static_cast<std::int64_t>(
                                      static_cast<double>(std::int64_t{end} - start) * share));
                      data->currGather = value;
                      ui.currentCount->SetText(std::to_string(value));
                      ui.reserves->SetText(std::to_string(std::int64_t{store} + start - value));
                  }});
}

void GatherDetail::RefreshArmyInfo() {
    List<MonsterListItem::Data> slots;
    // Null groups are skipped, so the rows close up and an empty place leaves no gap.
    for (const Ref<wire::GroupInfo>& slot : data->sold) {
        if (slot) {
            slots.Add(
                {.heroId = slot->heroId, .soldierId = slot->soldId, .soldierNum = slot->soldNum});
        }
    }
    ui.armyInfo->SetCount(slots);
}

void MonsterListItem::SetData(Data slot) {
    data = slot;
    // A kind without a row gives an empty name, but the count is still shown.
    const Ref<SoldierDefine> soldier = TabtoyLoaderExtension::ToSoldierDefine.Find(data.soldierId);
    ui.icon->SetSprite(UIUtils::GetIconByString(soldier ? soldier->headIcon : ""));
    ui.name->SetText(soldier ? Localized(soldier->nameId) : std::string());
    ui.soldierNum->SetText(std::to_string(data.soldierNum));
}

void GatherDetail::OnClick_Recall() {
    // The recall goes first and the window closes either way, even when there was no army to call.
    Recall();
    Close();
}

void GatherDetail::Recall() {
    // 0 stands for no army of the player's own at the spot, and nothing is sent.
    if (currentArmyId != 0) {
        WorldMapControl::Instance().SendArmyRecall(wire::CS_ArmyRecall{.armyId = currentArmyId});
    }
}

}  // namespace r47
