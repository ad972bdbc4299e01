/*
 * Shows the rob hall from a single server message that the window keeps in data. InitWindow stores
 * it and redraws the rob count, the resource slots and the convoy list, while the robbing records
 * are drawn from the same message only when their panel is opened. List cells take their entry in
 * SetData and draw it in UpdateInfo. Going to a convoy and refreshing the hall are both handed to
 * EscortManager.
 */
#include "game/escort/windows/rob_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/escort/escort_manager.h"
#include "texts/escort.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(RobCarListItem, BaseListViewItem, Fields(carName, power, count, ratio, time, type),
              Methods(OnClick_GotoRob));
R47_COMPONENT(RobInfoListItem, BaseListViewItem, Fields(content, time));
R47_COMPONENT(ResourcesShow, Component, Fields(value, icon));
R47_COMPONENT(RobWindow, WindowBase,
              Fields(robCount, robShow, carList, hintObj, robInfoList, robInfo),
              Methods(OnClick_Close, OnClick_OpenRobInfo, OnClick_CloseRobInfo,
                      OnClick_RefreshEscortCar));

using namespace TabtoyLoaderExtension;

namespace {

// An item without a row shows no icon.
Ref<Sprite> IconOfItem(int itemId) {
    const Ref<ItemDefine> row = ToItemDefine.FromServer("a convoy's resource", itemId);
    return row ? AC_UI::GetAssetFromUI<Sprite>(row->iconName) : nullptr;
}

}  // namespace

// Type 1 means the lord did the robbing, and any other type means he was robbed. The name is put
// in by plain replacement after the text is looked up, so it is never itself read as a format.
std::string RobRecordText(const wire::RobRecord& record) {
    const std::string text =
        Localized(record.type == 1 ? Texts::RobRecordRobbed : Texts::RobRecordWasRobbed);
    return Replace(text, "{0}", record.name);
}

void RobCarListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, std::move(listView));
    // An entry of another type becomes null instead of being cast wrongly, and UpdateInfo then
    // draws nothing for it.
    data =
        value.Is<Ref<wire::RobHallShowData>>() ? value.As<Ref<wire::RobHallShowData>>() : nullptr;
    UpdateInfo();
}

void RobCarListItem::UpdateInfo() {
    if (!data) {
        return;
    }
    // Must come before the text, so that markup in the convoy's name is shown as typed.
    carName->SetRichText(false);
    carName->SetText(data->name);
    power->SetText(UIUtils::CountText(data->power));
    count->SetText(UIUtils::CountText(data->resValue));
    // The value is already in percent and is not scaled: 30 shows as 30%.
    ratio->SetText(Format("{0}%", data->robPer));
    // A convoy whose time is up stays listed until the hall is asked for again.
    UIUtils::SetCountDownTimeWithEnd(time, data->endTime);
    type->SetSprite(IconOfItem(data->resType));
}

void RobCarListItem::OnClick_GotoRob() {
    if (data) {
        Manager<EscortManager>().Send_GotoRob(data->carPlayer);
    }
}

void RobInfoListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, std::move(listView));
    data = value.Is<Ref<wire::RobRecord>>() ? value.As<Ref<wire::RobRecord>>() : nullptr;
    UpdateInfo();
}

void RobInfoListItem::UpdateInfo() {
    if (!data) {
        return;
    }
    content->SetRichText(false);
    content->SetText(RobRecordText(*data));
    time->SetText(DateTimeUtils::ToMilliDateTimeStrFormat(data->time, "yy/MM/dd HH:mm:ss"));
}

// No value hides the slot but leaves the old resData in place. That does no harm to a later
// showing, since Init stores the new pair before it draws.
void ResourcesShow::Init(std::optional<IntPair> data) {
    if (!data) {
        OnHide();
        return;
    }
    // The slots are used again for each hall, so one hidden by an earlier hall has to be switched
    // back on.
    OnShow();
    resData = data;
    UpdateShow();
}

void ResourcesShow::OnShow() { node()->SetActive(true); }

void ResourcesShow::OnHide() { node()->SetActive(false); }

void ResourcesShow::UpdateShow() {
    if (!resData) {
        return;
    }
    // The pair is filled by RobWindow::UpdateShowInfo: x is the item and y its amount.
    value->SetText(UIUtils::CountText(resData->y));
    icon->SetSprite(IconOfItem(resData->x));
}

// The hall is stored first because both updates read it from data. With a null hall the count and
// slots keep what they showed, while the convoy list empties and its hint appears.
void RobWindow::InitWindow(const Ref<wire::SC_GetRobHall>& hall) {
    data = hall;
    UpdateShowInfo();
    UpdateCarList();
}

void RobWindow::UpdateShowInfo() {
    if (!data) {
        return;
    }
    robCount->SetText(Format("{0}/{1}", UIUtils::CountText(data->robtime),
                             UIUtils::CountText(data->totalRobtime)));
    // Walks the window's slots and not the server's entries. With 4 slots and 2 entries, slots 0
    // and 1 are filled and slots 2 and 3 get no value and hide; entries beyond the last slot are
    // not shown.
    for (int i = 0; i < robShow.Count(); ++i) {
        const Ref<wire::RobResValueShow> shown = data->valueShow.GetOr(i);
        robShow[i]->Init(shown ? std::optional<IntPair>(IntPair{shown->resType, shown->resValue})
                               : std::nullopt);
    }
}

void RobWindow::UpdateCarList() {
    const List<Ref<wire::RobHallShowData>> shown =
        data ? data->show.Where([](const auto& entry) { return entry; })
             : List<Ref<wire::RobHallShowData>>();
    carList->UpdateList(shown);
    // Judged after null entries are dropped, so a hall holding nothing but nulls also shows the
    // hint.
    hintObj->SetActive(shown.IsEmpty());
}

void RobWindow::OpenRobInfo() {
    robInfo->SetActive(true);
    // This is where the records are filled in, as InitWindow leaves them alone. Without a hall the
    // list is cleared, so no records of an earlier one remain.
    robInfoList->UpdateList(data ? data->record.Where([](const auto& entry) { return entry; })
                                 : List<Ref<wire::RobRecord>>());
}

void RobWindow::CloseRobInfo() { robInfo->SetActive(false); }

// Only asks for the hall; the convoys on screen change when InitWindow is given the answer.
void RobWindow::OnClick_RefreshEscortCar() { Manager<EscortManager>().RefreshLobby(); }

}  // namespace r47
