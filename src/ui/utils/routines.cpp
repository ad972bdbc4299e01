#include "ui/utils/routines.h"

#include "engine/host/settings.h"
#include "engine/scene/wait.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

constexpr int SecondsPerDay = 24 * 60 * 60;

}  // namespace

void UIUtils::SaveCurrentDay(std::string_view saveKey) {
    StoredSettings::SetInt(saveKey, ClientTime());
}

bool UIUtils::IsCurrentDay(std::string_view saveKey) {
    return StoredSettings::GetInt(saveKey) / SecondsPerDay != ClientTime() / SecondsPerDay;
}

std::string UIUtils::firstChargeSaveKey() {
    return Format("1LastAutoShowFirstChargeWindowTime_{0}", Facts().playerId());
}

void UIUtils::SaveFirstChargeTime() { SaveCurrentDay(firstChargeSaveKey()); }

bool UIUtils::IsCityWindow() {
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    return top && top->WinName() == "MainCityWindow";
}

Task<> UIUtils::BackMaincityWindow() {
    return Wait::Until([] { return !Facts().isGuiding() && IsCityWindow(); });
}

Task<> UIUtils::WaitCityWindow() { return IsCityWindow() ? Wait::NextFrame() : Tasks::Completed(); }

void UIUtils::OpenNoticeBoad(const std::string& text) {
    UIManager::Instance().OpenWindowByStrAndParam("NoticeBoardWindow", {text}, PopUp);
}

}  // namespace r47
