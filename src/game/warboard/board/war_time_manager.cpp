/*
 * Keeps the time-of-day panel in step with the war info and supplies range values to the
 * selection. Each change of the info runs through SetWarInfo, which stores it, looks up the table
 * row for its time and refreshes icon, name, round and tint. The win condition is not part of that
 * path and has to be set by a separate call.
 */
#include "game/warboard/board/war_time_manager.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/warboard.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/gods_war_util.h"
#include "net/wire/warboard.h"
#include "texts/warboard_board.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(WarTimeManager, Component, Fields(group, round, timeText, winConditionText),
              Optional(rawImage));

void WarTimeManager::OnEnable() {
    if (const Handle<GodsWarManager> manager = FindManager<GodsWarManager>()) {
        Listen(manager->OnWarInfoChange, &WarTimeManager::SetWarInfo);
    }
}

void WarTimeManager::SetWarInfo(const Ref<wire::SC_GodsWarInfo>& info) {
    // Stored first, because SetRoundText reads the round from it further down. Without info the
    // time is 0, which leads to icon key 0, round 0 and the default tint.
    data = info;
    const int time = info ? info->timeType : 0;
    SetTime(time);
    SetRawImage(time);
}

void WarTimeManager::SetTime(int time) {
    currentTime = time;
    currentDefine = TabtoyLoaderExtension::ToGodsWarTimeDefine.Find(time);
    SetTimeIocn();
    SetTimeText(currentDefine);
    SetRoundText();
}

// Each time has a bit of its own: time 3 gives 1 << 2, which is 4.
int WarTimeManager::IconKey(int time) {
    return time >= GodsWarUtil::WAR_TIME_MORNING && time <= GodsWarUtil::WAR_TIME_NIGHT
               ? 1 << (time - 1)
               : 0;
}

void WarTimeManager::SetTimeIocn() { group->Show(IconKey(currentTime)); }

void WarTimeManager::SetTimeText(const Ref<GodsWarTimeDefine>& define) {
    timeText->SetText(define ? LanguageManager::ToLanguage(define->nameId) : std::string());
}

void WarTimeManager::SetRoundText() {
    round->SetText(Localized(Texts::WarRoundLine, data ? data->round : 0));
}

Color WarTimeManager::Tint(int time) {
    switch (time) {
    case GodsWarUtil::WAR_TIME_MORNING:
        return GodsWarUtil::WAR_COLOR_MORNING;
    case GodsWarUtil::WAR_TIME_EVENING:
        return GodsWarUtil::WAR_COLOR_EVENING;
    case GodsWarUtil::WAR_TIME_NIGHT:
        return GodsWarUtil::WAR_COLOR_NIGHT;
    // Also covers a time outside the known ones, such as the 0 of missing info.
    default:
        return GodsWarUtil::WAR_COLOR_MIDDLE;
    }
}

void WarTimeManager::SetRawImage(int time) {
    if (rawImage) {
        rawImage->SetColor(Tint(time));
    }
}

void WarTimeManager::SetWinConditionText() {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    const Ref<GodsWarDefine> chapter =
        manager ? TabtoyLoaderExtension::ToGodsWarDefine.Find(manager->ChapterId) : nullptr;
    winConditionText->SetText(chapter ? LanguageManager::ToLanguage(chapter->winDescId)
                                      : std::string());
}

int WarTimeManager::ViewRange() const { return currentDefine ? currentDefine->view : 0; }

// WarSelectManager adds this to a hero's moveDis, so a time without a row leaves the distance
// unchanged.
int WarTimeManager::MoveRange() const { return currentDefine ? currentDefine->move : 0; }

int WarTimeManager::AttackRange() const { return currentDefine ? currentDefine->attack : 0; }

}  // namespace r47
