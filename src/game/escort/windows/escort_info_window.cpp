/*
 * Shows the server's answer about one convoy and counts its journey down. Open passes the answer
 * to Init, which turns either form, personal or guild, into a base record and a list of resource
 * and amount pairs. Fill writes these into the labels and slots and starts a timer of one second.
 * Tick lowers the time on each beat and closes the window once nothing is left.
 */
#include "game/escort/windows/escort_info_window.h"

#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "net/wire/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(EscortInfoWindow, WindowBase,
              Fields(icon, name, gangName, targetPos, time, num, resImage, resValue),
              Methods(OnClick_Close));

namespace {

constexpr int IdOf(wire::ItemResType resource) { return static_cast<int>(resource); }

}  // namespace

void EscortInfoWindow::Open(const Ref<wire::SC_SeeCar>& data) {
    if (const auto window = UIManager::Instance().OpenWindow<EscortInfoWindow>()) {
        window->Init(data);
    }
}

void EscortInfoWindow::Init(const Ref<wire::SC_SeeCar>& data) {
    if (!data) {
        return;
    }
    if (data->car) {
        // A missing base is replaced by a default one, so Fill can read its fields without a
        // check. A personal convoy carries one resource, so only the first slot stays visible.
        Fill(data->car->base ? *data->car->base : wire::CarBaseInfo{},
             {{data->car->resType, data->car->resValue}});
    } else if (data->gangCar) {
        const wire::GangOutCar& car = *data->gangCar;
        Fill(car.base ? *car.base : wire::CarBaseInfo{},
             {{IdOf(wire::ItemResType::Food), car.food},
              {IdOf(wire::ItemResType::Wood), car.wood},
              {IdOf(wire::ItemResType::Stone), car.stone},
              {IdOf(wire::ItemResType::Iron), car.iron}});
    }
}

void EscortInfoWindow::Fill(const wire::CarBaseInfo& base, const List<IntPair>& load) {
    icon->SetSprite(UIUtils::GetIconByString(base.head));
    // With rich text off, markup inside a name is shown as typed instead of being applied.
    name->SetRichText(false);
    name->SetText(base.name);
    gangName->SetRichText(false);
    gangName->SetText(base.gangName);
    targetPos->SetText(Format(" ( {0},{1} ) ", base.x, base.y));
    time->SetText(UIUtils::ToTimespanFormatStr(std::max(0, base.time), true));
    num->SetText(UIUtils::CountText(base.fightTime));
    for (int i = 0; i < resImage.Count(); ++i) {
        const Handle<Node> slot = resImage[i]->node()->Parent();
        if (!load.HasIndex(i)) {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);
        resImage[i]->SetSprite(UIUtils::GetItemIconByConfigID(load[i].x));
        if (resValue.HasIndex(i)) {
            resValue[i]->SetText(UIUtils::ResourceFormatByInt(load[i].y));
        }
    }
    // Keeps the raw time, while the label above is held at zero or more. From 3 the ticks show 2,
    // 1 and 0, and the fourth closes the window.
    remaining = base.time;
    // Init can run again on an open window; a second timer beside the first would count two
    // seconds for every one.
    TimerExtension::TryKill(timer_);
    timer_ = Timer::EndlessRepeat(1, {this, [this] { Tick(); }});
}

void EscortInfoWindow::Tick() {
    // A time that the server gave below zero has run out as well.
    if (remaining <= 0) {
        TimerExtension::TryKill(timer_);
        FinishWindow();
        return;
    }
    --remaining;
    time->SetText(UIUtils::ToTimespanFormatStr(remaining, true));
}

void EscortInfoWindow::DoDisable() {
    TimerExtension::TryKill(timer_);
    WindowBase::DoDisable();
}

}  // namespace r47
