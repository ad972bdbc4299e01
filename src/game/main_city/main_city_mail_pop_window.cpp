/*
 * Fills a pop-up with the news of a finished research or a finished training and closes it after a
 * set time. Both Show methods first look up the rows their text needs; if one is absent they close
 * the window and return false, otherwise they set title, text and mark and start the timer.
 */
#include "game/main_city/main_city_mail_pop_window.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/city.h"
#include "config/tabtoy_loader_extension.h"
#include "core/await_patch_extension.h"
#include "core/timer.h"
#include "engine/canvas/label.h"
#include "game/army/science_manager.h"
#include "net/wire/army.h"
#include "texts/main_city.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(MainCityMailPopWindow, Component, Fields(title, content, select),
              Optional(autoCloseTime), Methods(ShowDetailMailWindow));

bool MainCityMailPopWindow::ShowScience(const Ref<wire::SC_LearnScienceResult>& result) {
    const Handle<ScienceManager> science = FindManager<ScienceManager>();
    // Each link is checked before it is read, so a null manager, result or science record ends in
    // the refusal below.
    const Ref<ScienceBlockData> data = science && result && result->scienceData
                                           ? science->GetDataById(result->scienceData->scienceId)
                                           : nullptr;
    if (!data || !data->scienceDefine) {
        Close();
        return false;
    }
    title->SetText(Localized(Texts::ResearchDoneTitle));
    content->SetText(Localized(Texts::ResearchDone,
                               LanguageManager::ToLanguage(data->scienceDefine->desId),
                               result->scienceData->level));
    select->Show(ScienceMark);
    SetTimer();
    return true;
}

bool MainCityMailPopWindow::ShowSoldier(const Ref<wire::SC_TrainingResult>& result) {
    // The result names a land by its position; the land's row names its default building, and that
    // building's name goes into the text.
    const Ref<BuildingSpaceConfigDefine> land =
        result && result->trainData ? TabtoyLoaderExtension::ToBuildingSpaceConfigDefine.FromServer(
                                          "a land", result->trainData->position)
                                    : nullptr;
    const Ref<BuildingConfigDefine> building =
        land ? TabtoyLoaderExtension::ToBuildingConfigDefine.Find(land->defaultBuildID) : nullptr;
    if (!building) {
        Close();
        return false;
    }
    title->SetText(Localized(Texts::TrainingDoneTitle));
    content->SetText(Localized(Texts::TrainingDone, LanguageManager::ToLanguage(building->nameId)));
    select->Show(SoldierMark);
    SetTimer();
    return true;
}

Task<> MainCityMailPopWindow::SetTimer() {
    // Done before the wait, so that a timer left from an earlier message cannot close this one
    // early.
    TimerExtension::TryKill(time);
    co_await AwaitPatchExtension::WaitForUpdate(this);
    // A time of zero or less starts no timer, and the message stays until something else closes
    // it.
    if (autoCloseTime > 0) {
        time = Timer::DelayAction(autoCloseTime, {this, [this] { Close(); }});
    }
}

void MainCityMailPopWindow::ClosePopWindow() {
    node()->SetActive(false);
    // Without this the pending timer would still fire, and could close a message shown later.
    TimerExtension::TryKill(time);
}

}  // namespace r47
