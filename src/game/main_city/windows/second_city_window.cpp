/*
 * Opening the window stores the city's id and asks SoldierManager for its state. When the
 * manager's action names that id, Refresh takes the stored report and hands it to the camps
 * through their link back to the window. From then on the camps count down from the report's end
 * times, and the resource buttons show only while a collection is due, both by the client's clock.
 * A collection notes how much of each resource the player holds, waits for the reply, and shows
 * the differences as gains.
 */
#include "game/main_city/windows/second_city_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/widgets/slider.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/faces/army.h"
#include "game/common/faces/items.h"
#include "game/common/faces/main_city.h"
#include "net/server_connector.h"
#include "net/wire/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/armies.h"
#include "ui/utils/items.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(SecondCitySoldierCamp, Component, Fields(type, campName), Optional(win),
              Methods(OnClick));
R47_COMPONENT(SecondCityRes, Component, Fields(resId, resImg));
R47_COMPONENT(SecondCityWindow, WindowBase, Fields(CityName, camps, resButtons),
              Optional(headIcon, powerTxt, vip, level, playerName, expSlider),
              Methods(OnResGot, AskSecondCampData));

namespace {

// The resources of a county city, in the order of the report of a collection.
constexpr int CityResources[] = {12, 13, 14, 15, 16};

// Refresh sets the link; until then the search up the node tree finds the window, so a camp can
// also be shown or clicked without it.
Handle<SecondCityWindow> WindowOf(const Handle<SecondCitySoldierCamp>& camp) {
    return camp->win ? camp->win : camp->node()->GetComponentInParent<SecondCityWindow>();
}

}  // namespace

// A camp.

Ref<wire::CitySimulateCamp> SecondCitySoldierCamp::GetCampData(
    int pos, const Ref<wire::SC_CitySimulate>& data) {
    // A missing report and a camp with soldId 0 end the same way, in a new record that holds the
    // land's position, so the result is not null.
    if (data) {
        if (const Ref<wire::CitySimulateCamp> camp =
                data->camps.Find([&](const Ref<wire::CitySimulateCamp>& c) {
                    return c->pos == pos && c->soldId != 0;
                })) {
            return camp;
        }
    }
    return Share(wire::CitySimulateCamp{.pos = pos});
}

void SecondCitySoldierCamp::Show() {
    const Ref<BuildingConfigDefine> building =
        TabtoyLoaderExtension::ToBuildingConfigDefine.Find(UIUtils::GetBuildTypeByArmType(type));
    campNameStr = building ? LanguageManager::ToLanguage(building->nameId) : "";
    pos = UIUtils::GetLandIdBySoldierType(type);
    const Handle<SecondCityWindow> window = WindowOf(this);
    mesData = GetCampData(pos, window ? window->mes : nullptr);
    // Refresh runs Show again for each report. The property is made once, so the handler is added
    // once and not again with each refresh.
    if (!trainTime_) {
        trainTime_.emplace();
        trainTime_->OnValueChanged.Add(this, [this](int, int seconds) { ShowName(seconds); });
    }
    Update();
    // The label is written here directly as well, so the text is right even when the value stayed
    // the same and only the name is new.
    ShowName(trainTime_->Value());
}

void SecondCitySoldierCamp::ShowName(int seconds) {
    // Anything below 1 shows the name, which covers both the -1 of an idle camp and a training
    // whose end time has passed.
    campName->SetText(seconds < 1 ? campNameStr
                                  : UIUtils::ToTimespanFormatStrInShort(seconds, true));
}

void SecondCitySoldierCamp::Update() {
    if (!trainTime_) {
        return;
    }
    if (!mesData || mesData->soldId == 0) {
        trainTime_->SetValue(-1);
        return;
    }
    // The division drops the fraction: 1999 ms left gives 1, and 999 ms gives 0, at which ShowName
    // goes back to the name.
    trainTime_->SetValue(
        static_cast<int>((mesData->endTime - UIUtils::ClientTimeMillisecond()) / 1000));
}

void SecondCitySoldierCamp::OnClick() {
    const Handle<SecondCityWindow> window = WindowOf(this);
    if (!window) {
        return;
    }
    const Ref<MapCityDefine> city = TabtoyLoaderExtension::ToMapCityDefine.Find(window->cityId);
    // A city without a table row counts as level 1.
    UIUtils::OpenSoldierCampWindow(pos, type, false, city ? city->cityLv : 1, mesData,
                                   window->cityId);
}

// A resource button.

void SecondCityRes::Start() {
    if (const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(resId)) {
        resImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
    }
}

// The window.

bool SecondCityWindow::CanCollect(std::int64_t startTime, std::int64_t now, int waitSeconds) {
    // The times are in milliseconds and the wait in whole seconds. With a wait of 60, 59999 ms
    // gives 59 and is too early, while 60000 ms gives 60 and is enough.
    return (now - startTime) / 1000 >= waitSeconds;
}

Task<> SecondCityWindow::Show(int id) {
    // The id is set before the wait, because OnMes compares against it and may be called while the
    // ask is still running.
    cityId = id;
    const bool answered = co_await Manager<SoldierManager>().AskSecondCity(id);
    if (answered) {
        const Ref<MapCityDefine> city = TabtoyLoaderExtension::ToMapCityDefine.Find(id);
        CityName->SetText(city ? LanguageManager::ToLanguage(city->nameId) : "");
    }
}

void SecondCityWindow::DoEnable() {
    Listen(Manager<SoldierManager>().OnSC_CitySimulateAction, &SecondCityWindow::OnMes);
}

void SecondCityWindow::OnMes(int id) {
    // The action serves more than one city, so reports about others are passed over.
    if (id == cityId) {
        Refresh();
    }
}

void SecondCityWindow::Refresh() {
    mes = Manager<SoldierManager>().GetSecondCityMesById(cityId);
    for (const Handle<SecondCitySoldierCamp>& camp : camps) {
        // The link comes before Show, which reads the window's report through it.
        camp->win = this;
        camp->Show();
    }
    // This sets the buttons at once for the new start time, without waiting for the next frame.
    Update();
}

void SecondCityWindow::Update() {
    if (!mes) {
        return;
    }
    const bool ready = CanCollect(mes->startTime, UIUtils::ClientTimeMillisecond(),
                                  TabtoyLoader::GlobalConfig()->handResWaitTime);
    for (const Handle<SecondCityRes>& button : resButtons) {
        // The parent of the image's node is switched, and not the component's own node.
        button->resImg->node()->Parent()->SetActive(ready);
    }
}

void SecondCityWindow::AskSecondCampData() {
    const double now = Time::Now();
    // lastAskTime starts at -3, so an ask at time 0 gives a difference of 3 and goes through. The
    // ask made by Show does not count towards the interval.
    if (now - lastAskTime < AskInterval) {
        return;
    }
    lastAskTime = now;
    Manager<SoldierManager>().AskSecondCity(cityId);
}

Task<> SecondCityWindow::CollectResources() {
    // The amounts must be noted before the wait, since ResMes later subtracts them from what the
    // player holds then.
    beforGetResNum.Clear();
    for (const int id : CityResources) {
        beforGetResNum.Add({id, UIUtils::GetItemNumByConfigId(id)});
    }
    const Ref<wire::SC_CitySimulate> reply =
        co_await SoldierManager::CollectSecondCity(cityId, this);
    if (reply) {
        Refresh();
    }
    // This runs without a reply too, so that the notes are cleared either way.
    ResMes();
}

void SecondCityWindow::ResMes() {
    List<IntPair> gains;
    for (const IntPair& before : beforGetResNum) {
        // With 100 before and 150 now the gain is 50. A resource that stayed level or fell is left
        // out, and with no gains at all no window opens.
        const int gain = UIUtils::GetItemNumByConfigId(before.x) - before.y;
        if (gain > 0) {
            gains.Add({before.x, gain});
        }
    }
    beforGetResNum.Clear();
    if (!gains.IsEmpty()) {
        UIUtils::ShowItemGotWindow(gains, false);
    }
}

MaterialPool& SecondCityWindow::GetMaterialPool() {
    // The pool is made at first use and belongs to the window, so the reference must not outlive
    // it.
    if (!materialPool) {
        materialPool = std::make_unique<MaterialPool>();
    }
    return *materialPool;
}

void UIUtils::OpenSmallCity(int cityId) {
    if (const auto window = UIManager::Instance().OpenWindow<SecondCityWindow>(PopUp)) {
        window->Show(cityId);
    }
}

}  // namespace r47
