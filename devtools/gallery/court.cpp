#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/court/windows/captive_windows.h"
#include "game/court/windows/guo_ce_window.h"
#include "game/court/windows/official_list_window.h"
#include "game/court/windows/official_party_window.h"
#include "game/court/windows/official_window.h"
#include "game/court/windows/strategy_window.h"
#include "net/wire/officials.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The sample lord's post, from the city's button: a Chancellor ready to rise.
Handle<OfficialWindow> OpenPosts() {
    Pilot::Tap("MainCityWindow/moreBtn");
    Pilot::Tap("MainCityWindow/officialBtn");
    Pilot::Expect("OfficialWindow/conditionGrid");
    return UIManager::Instance().FindWindow<OfficialWindow>();
}

}  // namespace

R47_GALLERY_IN(City, OfficialWindow) { OpenPosts(); }

// A Grand Marshal's page: the dukes of the realm are chosen, not promoted, and the change counts
// down.
R47_GALLERY_IN(City, OfficialWindow_Dynamic) {
    OpenPosts()->ShowOfficial(10);
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, OfficialWindow_Top) { OpenPosts()->ShowOfficial(32); }

R47_GALLERY_IN(City, OfficialWindow_Privileges) {
    OpenPosts();
    Pilot::Tap("OfficialWindow/funcsTab");
}

R47_GALLERY_IN(City, OfficialWindow_Banner) {
    OpenPosts()->Test();
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, OfficialListWindow) {
    OpenPosts();
    Pilot::Tap("OfficialWindow/officialListBtn");
    Pilot::Expect("OfficialListWindow/items");
    Pilot::Wait(1);
}

}  // namespace r47

namespace r47 {

// Against a city of the map that is under the lord's punishment, the bestowal chosen.
R47_GALLERY_IN(WorldMap, StrategyWindow) {
    if (const Handle<StrategyWindow> window =
            UIManager::Instance().OpenWindow<StrategyWindow>(PopUp)) {
        window->Show(50103, "Sun Zhongmou", -1);
    }
    Pilot::Expect("StrategyWindow/itemMod");
}

// The King has bestowed copper on the lord, and the treasury kept a share.
R47_GALLERY_IN(City, ShowGiveWindow) {
    Gallery::Feed(wire::SC_ShowGivePanel{
        .giveType = 2, .itemNum = 40000, .fromGuanzhiId = 32, .fromPlayerName = "Cao Mengde"});
    Pilot::Expect("ShowGiveWindow/desTxt");
}

}  // namespace r47

namespace r47 {
namespace {

// The sample lord's court, from the city's menu: he is King, three lords sit in it.
Handle<OfficialPartyWindow> OpenCourt() {
    Pilot::Tap("MainCityWindow/moreBtn");
    Pilot::Tap("MainCityWindow/palaceBtn");
    Pilot::Expect("OfficialPartyWindow/playerNameTxt/\"Cao Mengde\"");
    return UIManager::Instance().FindWindow<OfficialPartyWindow>();
}

}  // namespace

// Some visitors have come, and a seat of the court speaks.
R47_GALLERY_IN(City, OfficialPartyWindow) {
    OpenCourt();
    Pilot::Wait(5);
}

// The King's menu at an occupied seat of honour.
R47_GALLERY_IN(City, OfficialPartyWindow_Menu) {
    OpenCourt()->OnRoleClicked(21);
    Pilot::Wait(1);
}

R47_GALLERY_IN(City, OfficialSelectPlayerWindow) {
    OpenCourt()->OnRoleClicked(23);
    Pilot::Tap("OfficialPartyWindow/cefeng");
    Pilot::Expect("OfficialSelectPlayerWindow/nameTxt");
}

R47_GALLERY_IN(City, AppointmentWindow) {
    OpenCourt()->OnRoleClicked(27);
    Pilot::Tap("OfficialPartyWindow/pogebianchi");
    Pilot::Type("AppointmentWindow/input", "Sun Zhongmou");
    Pilot::Tap("AppointmentWindow/\"Search\"");
    Pilot::Expect("AppointmentWindow/nameTxt/\"Sun Zhongmou\"");
}

R47_GALLERY_IN(City, OfficialPartyGainItemWindow) {
    OpenCourt()->OnRoleClicked(21);
    Pilot::Tap("OfficialPartyWindow/zhuhe");
    Pilot::Expect("OfficialPartyGainItemWindow/itemMod");
}

R47_GALLERY_IN(City, GuoCeWindow) {
    OpenCourt()->OnGuoCeClick();
    Pilot::Expect("GuoCeWindow/itemMod");
    UIManager::Instance().FindWindow<GuoCeWindow>()->SelectGuoce(2);
}

R47_GALLERY_IN(City, ShengZhiWindow) {
    Gallery::Feed(wire::SC_NoticeHuangGong{});
    Pilot::Expect("ShengZhiWindow/obj");
    Pilot::Wait(1);
}

}  // namespace r47

namespace r47 {
namespace {

// The sample lord's prison of four captives, the first chosen and his model brought in.
Handle<CaptiveWindow> OpenPrison() {
    const Handle<CaptiveWindow> window = UIManager::Instance().OpenWindow<CaptiveWindow>();
    Pilot::Expect("CaptiveWindow/PlayerNameText/\"Cao Mengde\"");
    Pilot::WaitUntil([&] { return !window->LoadingModel(); }, "the captive's model");
    return window;
}

void Choose(const Handle<CaptiveWindow>& window, int index) {
    window->SetSelectedHero(window->Heroes()[index]);
    Pilot::WaitUntil([&] { return !window->LoadingModel(); }, "the captive's model");
}

}  // namespace

R47_GALLERY_IN(City, CaptiveWindow) { OpenPrison(); }

// A captive whose beheading runs.
R47_GALLERY_IN(City, CaptiveWindow_Beheading) { Choose(OpenPrison(), 2); }

R47_GALLERY_IN(City, CaptiveRansonWindow) {
    OpenPrison()->OnRansom();
    Pilot::Expect("CaptiveRansonWindow/Slider");
}

R47_GALLERY_IN(City, ExecutionHeroWindow) {
    OpenPrison()->OnExcut();
    Pilot::Expect("ExecutionHeroWindow/CutButton");
}

R47_GALLERY_IN(City, ExecutionHeroWindow_Countdown) {
    const Handle<CaptiveWindow> window = OpenPrison();
    Choose(window, 2);
    window->OnCutDetail();
    Pilot::Expect("ExecutionHeroWindow/CancelCutButton");
}

}  // namespace r47
