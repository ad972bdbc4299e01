/*
 * Mirrors the manager's btnData onto a city button: enabling draws the current value and then
 * follows OnCityBtnChange, and ShowData hands what arrives to the title and red-point steps.
 * btnData is the shared state, and those two steps read it without a null test, so they have to
 * run after ShowData has stored a non-null value. A tap takes a separate asynchronous path that
 * fetches the panel and also ends the first-open red point.
 */
#include "game/hero_visit/windows/tigger_hero_city_btn.h"

#include "app/language_manager.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/city/btn_unlock_controller.h"
#include "game/common/faces/main_city.h"
#include "game/common/facts.h"
#include "game/common/hero_visit/tigger_hero_manager.h"
#include "game/hero_visit/windows/tigger_hero_window.h"
#include "texts/ui_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(TiggerHeroCityBtn, Component, Fields(nameTxt, countDown, btn, redPoint),
              Methods(OpenPanel));

namespace {

constexpr int Shown = 0;
constexpr int WithRedPoint = 1;
constexpr int Hidden = 2;

}  // namespace

void TiggerHeroCityBtn::OnEnable() {
    // The button stands apart from this component, which stays enabled while it is hidden.
    if (const Handle<Button> button = btn->GetComponent<Button>()) {
        button->onClick.Add(WhileEnabled(), [this] { OpenPanel(); });
    }
    if (const Handle<TiggerHeroManager> visits = FindManager<TiggerHeroManager>()) {
        Listen(visits->OnCityBtnChange, &TiggerHeroCityBtn::ShowData);
        // The event reports later changes only, so the value already held is drawn at once.
        ShowData(visits->btnData);
    } else {
        ShowData(nullptr);
    }
}

void TiggerHeroCityBtn::ShowData(const Ref<wire::SC_TiggerHeroBtn>& data) {
    btnData = data;
    countDown->SetActive(false);
    if (!btnData) {
        btn->SetActive(false);
        return;
    }
    SetTitle();
    SetRedPoint();
    btn->SetActive(btnData->state != Hidden);
}

void TiggerHeroCityBtn::SetTitle() {
    const Ref<TiggerHeroDefine> row = TabtoyLoaderExtension::ToTiggerHeroDefine(btnData->id);
    nameTxt->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
}

void TiggerHeroCityBtn::SetRedPoint() {
    // Before the first open, states 0 and 1 both light the point; once pointEnable is false, state
    // 1 alone lights it.
    redPoint->SetActive(pointEnable && btnData->state == Shown ? true
                                                               : btnData->state == WithRedPoint);
}

Task<> TiggerHeroCityBtn::Open() {
    const Handle<TiggerHeroCityBtn> self = this;
    const Ref<wire::SC_TiggerHeroPanel> panel = co_await TiggerHeroManager::GetPanel();
    // The component can be gone after the await, so self is tested before a member is touched. A
    // failed fetch leaves pointEnable as it was.
    if (!panel || !self) {
        co_return;
    }
    pointEnable = false;
    if (const Handle<TiggerHeroWindow> window =
            UIManager::Instance().OpenWindow<TiggerHeroWindow>()) {
        window->ShowData(panel);
    }
}

void TiggerHeroCityBtn::SetCountDownTime() {
    if (!btnData) {
        return;
    }
    if (UIUtils::ClientTimeMillisecond() < btnData->endTime) {
        countDown->SetActive(true);
        UIUtils::SetCountDownTimeWithEnd(countDown, btnData->endTime,
                                         {this, [this] {
                                              countDown->SetText(Localized(Texts::EventEnded));
                                              ShowData(btnData);
                                          }});
        return;
    }
    if (btnData->state != WithRedPoint) {
        btn->SetActive(false);
    } else {
        countDown->SetText(Localized(Texts::EventEnded));
    }
}

void TiggerHeroCityBtn::SetBtnState() {
    if (!btnData) {
        return;
    }
    // State 1 keeps the button past endTime, while state 0 needs the client clock, in
    // milliseconds, strictly below it: at endTime exactly, state 0 hides and state 1 stays.
    btn->SetActive(
        btnData->state == WithRedPoint ||
        (UIUtils::ClientTimeMillisecond() < btnData->endTime && btnData->state != Hidden));
    StartUnlockAnimation();
}

void TiggerHeroCityBtn::StartUnlockAnimation() {
    if (!UIUtils::IsMainCityWindowOpen()) {
        return;
    }
    // With either reconnect flag set the call does nothing, and it is not repeated from here.
    if (facts::invasionNeedsReconnect() || facts::warBoardNeedsReconnect()) {
        return;
    }
    BtnUnlockController::Instance()->StartBtnUnlock();
}

}  // namespace r47
