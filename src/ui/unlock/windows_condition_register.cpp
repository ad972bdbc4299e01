/*
 * Gives the window manager a condition for each window that the table or the build guards. Table
 * rows are answered through UIBtnUnlockUtils, windows on the lock list with a flat refusal.
 */
#include "ui/unlock/windows_condition_register.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "config/tables/ui.h"
#include "config/tabtoy_loader.h"
#include "texts/ui_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr float TipDuration = 0.6F;
constexpr float TipFadeOut = 1.2F;

}  // namespace

void WindowsConditionRegister::Init() {
    SetUnlockWindow();
    SetLockWindow();
}

void WindowsConditionRegister::SetUnlockWindow() {
    const List<std::string>& locked = AppSettings::Value().LockWindow;
    for (const Ref<CityBtnUnlockDefine>& row : TabtoyLoader::Config().CityBtnUnlock) {
        // Locked windows are left to SetLockWindow, so a row's condition can't stand in for its
        // refusal.
        if (IsBlank(row->winName) || locked.Contains(row->winName)) {
            continue;
        }
        // The condition keeps its own reference to the row and works out its answer whenever it is
        // asked.
        UIManager::Instance().RegisterWindowsOpenCondition(
            row->winName, Unowned([row] { return GetBtnUnlock(row); }));
    }
}

void WindowsConditionRegister::SetLockWindow() {
    for (const std::string& name : AppSettings::Value().LockWindow) {
        UIManager::Instance().RegisterWindowsOpenCondition(name, [] {
            UIUtils::SimpleTips(Localized(Texts::WindowLockedInBuild), TipDuration, TipFadeOut);
            return false;
        });
    }
}

bool WindowsConditionRegister::GetBtnUnlock(const Ref<CityBtnUnlockDefine>& define) {
    if (UIBtnUnlockUtils::IsUnlock(define)) {
        return true;
    }
    const std::string desc = UIBtnUnlockUtils::GetDesc(define);
    // Some conditions have no text, such as the mandatory guide; then the refusal is silent.
    if (!IsBlank(desc)) {
        UIUtils::SimpleTips(desc, TipDuration, TipFadeOut);
    }
    return false;
}

}  // namespace r47
