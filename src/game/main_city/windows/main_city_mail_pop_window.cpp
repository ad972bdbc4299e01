/*
 * Shows a short banner for a new battle report, finished research or finished training. Each Show
 * method fills the title and text, picks the matching mark and calls SetTimer, which makes the
 * banner visible and starts its closing countdown. The countdown is shared through `time`, so a
 * newer banner replaces that of the one before. For research or training whose data cannot be
 * found, the banner closes instead.
 */
#include "game/main_city/windows/main_city_mail_pop_window.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/city.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "core/timer.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/army/science_manager.h"
#include "game/common/mail/mail_utils.h"
#include "game/common/player/player_manager.h"
#include "net/wire/army.h"
#include "net/wire/player.h"
#include "texts/mail.h"
#include "texts/main_city.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(MainCityMailPopWindow, Component, Fields(title, content, select),
              Optional(autoCloseTime), Methods(ShowDetailMailWindow));

void MainCityMailPopWindow::ShowMail(const Ref<wire::MailInfo>& mail) {
    SetContent(mail, MailUtils::GetSpecialMail(*mail));
    SetTimer();
}

// Fills in the banner without showing it, which is left to SetTimer. Mail without a special part
// is logged and leaves the title as it was.
void MainCityMailPopWindow::SetContent(const Ref<wire::MailInfo>& mail,
                                       const Ref<wire::SpecialMail>& special) {
    content->SetActive(special != nullptr);
    if (!special) {
        Log::Error("mail {0} {1} has no special mail!", mail->title,
                   DateTimeUtils::ToMilliDateTimeStrFormat(mail->time, "yy/MM/dd HH:mm:ss"));
        return;
    }
    specialMailData = MailUtils::GetFightRecord(*special);
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const std::string me =
        player && player->mPlayerData() ? player->mPlayerData()->name : std::string();
    const List<Ref<wire::FightObjectInfo>> sides =
        specialMailData ? specialMailData->infos : List<Ref<wire::FightObjectInfo>>();
    Ref<wire::FightObjectInfo> own;
    Ref<wire::FightObjectInfo> other;
    // The side that bears the player's name is their own, and another goes to `other`; the last
    // match of each kind stays.
    for (const Ref<wire::FightObjectInfo>& side : sides) {
        (side && side->name == me ? own : other) = side;
    }
    // If the names do not give one of each, the order in the report decides: first side own,
    // second the opponent.
    if (!own || !other) {
        own = sides.GetOr(0);
        other = sides.GetOr(1);
    }
    // A report of fewer than two sides names no one it does not have.
    const bool won = own && own->win;
    const std::string result =
        won ? ColorUtils::withColor(Localized(Texts::MailWin), ColorUtils::GREEN)
            : ColorUtils::withColor(Localized(Texts::MailLose), ColorUtils::RED);
    title->SetText(Localized(Texts::MailBannerTitle, mail->title, result));
    const std::string place = !other || other->x < 0 || other->y < 0
                                  ? std::string("(?\?\?,?\?\?)")
                                  : Format("({0},{1})", other->x, other->y);
    content->SetText(Localized(Texts::MailBannerContent, other ? other->name : "???", place));
    select->Show(ReportMark);
}

// True when the banner was filled; false tells the caller that it was closed because the result or
// its table row is missing.
bool MainCityMailPopWindow::ShowScience(const Ref<wire::SC_LearnScienceResult>& result) {
    const Handle<ScienceManager> science = FindManager<ScienceManager>();
    // A gap anywhere on the way from the result to the science's data gives null, so the one check
    // below covers them all.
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

// The result names only a land, so the text comes from the building that stands there by default:
// position to land, land to defaultBuildID, and that to the building's name. A break in this chain
// closes the banner and returns false.
bool MainCityMailPopWindow::ShowSoldier(const Ref<wire::SC_TrainingResult>& result) {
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
    // Without this, the countdown of an earlier banner would close the new one too soon.
    TimerExtension::TryKill(time);
    // The banner shows from here on, so its frame's wait runs on it; the city plays its entrance.
    node()->SetActive(true);
    co_await Wait::NextFrame(this);
    // At 0 or below no countdown starts, and the banner stays until something else closes it.
    if (autoCloseTime > 0) {
        time = Timer::DelayAction(autoCloseTime, {this, [this] { Close(); }});
    }
}

// Also stops the countdown, so that it cannot go off later on a banner opened in the meantime.
void MainCityMailPopWindow::ClosePopWindow() {
    node()->SetActive(false);
    TimerExtension::TryKill(time);
}

}  // namespace r47
