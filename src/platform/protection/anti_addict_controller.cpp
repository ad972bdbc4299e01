/*
 * Takes a player through identity registration and the notice of limits before play.
 * StartAntiAddictFlow fetches the account's record, asks for a card where none is bound, fetches
 * again so that the record shows the binding, and then tells of the limits. The decisions rest on
 * record_, which Refresh fills together with its owner's id; Record() hands it out only while that
 * owner is the logged-in account.
 */
#include "platform/protection/anti_addict_controller.h"

#include "app/language_manager.h"
#include "app/sdk_settings.h"
#include "platform/channels/sdk_manager.h"
#include "platform/protection/anti_addict_window.h"
#include "texts/platform.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr int AdultAgeFlag = 4;

std::string UserId() {
    const Ref<AccountInfo> account = SDKManager::accountInfo();
    return account ? account->UserId : "";
}

}  // namespace

AntiAddictController::AntiAddictController() : Enabled(SdkSettings::Value().AntiAddict) {}

Task<bool> AntiAddictController::StartAntiAddictFlow() {
    if (!Enabled) {
        co_return true;
    }
    co_await Refresh();
    // A guest without a card skips the form and goes on to the notice. If the first fetch failed
    // and nothing is held for this account, the record is empty, so a player who is no guest is
    // asked for a card.
    if (!HasBindIdCard() && !SDKManager::SDKChannel()->IsGuestAccount()) {
        if (!co_await BindIdentity()) {
            co_return false;
        }
        co_await Refresh();
    }
    co_await TellOfLimits();
    co_return true;
}

Task<> AntiAddictController::Refresh() {
    if (!Enabled) {
        co_return;
    }
    const std::string userId = UserId();
    const auto answer = co_await PlatformInterface::GetAntiInfo(userId);
    if (!PlatformInterface::IsSuccess(answer)) {
        Log::Error("AntiAddictRefreshFailed!");
        co_return;
    }
    // The id was taken before the wait, so the record is filed under the account it was asked for,
    // even when another has logged in meanwhile.
    recordOwner_ = userId;
    record_ = answer.antiInfo;
    if (record_.antiUnderageInfo && record_.antiUnderageInfo->underageEnable == 0) {
        Enabled = false;
        Log::Info("StartAntiAddictFlow:Enabled = false, from remote setting!");
    }
}

bool AntiAddictController::HasBindIdCard() const {
    const auto underage = Record().antiUnderageInfo;
    return underage && underage->isBindIdCard == 1;
}

bool AntiAddictController::HasUnderageEffect() const {
    const auto pay = Record().antiPayInfo;
    // Missing pay info counts as limited; while Enabled is set, only a payAgeFlag of 4 lifts the
    // effect.
    return Enabled && (!pay || pay->payAgeFlag != AdultAgeFlag);
}

// The window stays open after a refusal, so that a slip can be corrected.
Task<bool> AntiAddictController::BindIdentity() {
    const auto window = UIManager::Instance().OpenWindow<AntiAddictWindow>();
    while (window && window->IsOnStack()) {
        Log::Info("StartAntiAddictFlow:StartBindIdCard");
        const BindIdCardResult input = co_await window->StartBindIdCard();
        if (input.CancelBind) {
            break;
        }
        const auto answer =
            co_await PlatformInterface::AntiBindIdCard(UserId(), input.IdCard, input.RealName);
        if (!PlatformInterface::IsSuccess(answer)) {
            UIUtils::SimpleTips(answer.RetDesc());
            continue;
        }
        if (window && window->IsOnStack()) {
            window->FinishWindow();
        }
        UIUtils::SimpleTips(Texts::IdentityAccepted);
        co_return true;
    }
    co_return false;
}

Task<> AntiAddictController::TellOfLimits() {
    // The card is tested first: an account without one gets the guest's notice even if its pay
    // flag is an adult's.
    if (!HasBindIdCard()) {
        Log::Info("StartAntiAddictFlow:身份为游客");
        co_await UIUtils::MsgWindowConfirmAwait(Localized(Texts::GuestLimits));
    } else if (HasUnderageEffect()) {
        Log::Info("StartAntiAddictFlow:身份为未成年");
        co_await UIUtils::MsgWindowConfirmAwait(Localized(Texts::MinorLimits));
    } else {
        Log::Info("StartAntiAddictFlow:身份为成年人");
    }
}

PlatformApi::GetAntiInfo::AntiInfo AntiAddictController::Record() const {
    return recordOwner_ == UserId() ? record_ : PlatformApi::GetAntiInfo::AntiInfo();
}

}  // namespace r47
