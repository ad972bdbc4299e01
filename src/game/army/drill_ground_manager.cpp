#include "game/army/drill_ground_manager.h"

#include "app/language_manager.h"
#include "net/wire/army.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr int LevelUpDoneText = 10447;
constexpr int LevelUpFailedText = 10448;
constexpr int DismissDoneText = 10449;
constexpr int DismissFailedText = 10450;

}  // namespace

Task<> DrillGroundManager::Send_SoldierLevelUp(wire::CS_SoldUpLevel message, Action<> callback) {
    const bool done = co_await UIUtils::NormalRequest(message);
    UIUtils::SimpleTips(LanguageManager::ToLanguage(done ? LevelUpDoneText : LevelUpFailedText));
    if (done && callback) {
        callback();
    }
}

Task<> DrillGroundManager::Send_SoldierDismiss(wire::CS_SoldCastOff message, Action<> callback) {
    const bool done = co_await UIUtils::NormalRequest(message);
    UIUtils::SimpleTips(LanguageManager::ToLanguage(done ? DismissDoneText : DismissFailedText));
    if (done && callback) {
        callback();
    }
}

}  // namespace r47
