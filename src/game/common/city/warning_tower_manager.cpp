/*
 * Keeps the warnings that the server pushes, by id, and turns the chosen one into the team rows
 * that a window shows. A push first changes the stored warnings and then raises the events, so a
 * listener that reads them back finds the new state. The team rows are rebuilt on choosing an
 * enemy, not on a push. Requests for help pass straight through to the server, and just the list
 * of those asking is kept. The banner is a separate component with its own timer, reached through
 * the instance that registered last.
 */
#include "game/common/city/warning_tower_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/numbers.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/time.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "texts/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(WarningTowerManager);

R47_COMPONENT(WarningTowerMsg, Component, Fields(warningEffect), Optional(totalTime));

namespace {

constexpr std::string_view WatchtowerWindow = "WarningTowerWindow";
constexpr std::string_view Unrevealed = "???";
// A warning names the attacking march by one player's army, and an army's team takes at most five
// heroes: the unrevealed teams stop there, whatever count the server gives.
constexpr int MostHeroesOfAMarch = 5;

// The player is looking at the list of warnings.
bool IsListOnScreen() {
    // A window can be found and still be inactive, so both are tested, and the handle before its
    // node is read.
    const Handle<WindowBase> window = UIManager::Instance().FindWindow(WatchtowerWindow);
    return window && window->node()->ActiveInHierarchy();
}

std::string KindName(const Ref<wire::WarningInfo>& info) {
    return LanguageManager::ToLanguage(info->type == 0 ? Texts::WarningOfAttack
                                                       : Texts::WarningOfOtherKind);
}

// The enemy's heroes and soldiers that are revealed; 0 stands for one that is not.
void ReportUnknown(const Ref<wire::WarningInfo>& info) {
    // Hero and soldier are tested apart, since a group may reveal one without the other. The
    // lookups' results are dropped and the warning itself is left as it came.
    for (const Ref<wire::WarningGroupInfo>& group : info->groupInfo) {
        if (group->heroInfoOne && group->heroInfoOne->heroId > 0) {
            TabtoyLoaderExtension::ToHeroDefine.FromServer("a hero", group->heroInfoOne->heroId);
        }
        if (group->groupInfo && group->groupInfo->soldId > 0) {
            TabtoyLoaderExtension::ToSoldierDefine.FromServer("a soldier",
                                                              group->groupInfo->soldId);
        }
    }
}

}  // namespace

// Also run by the constructor. It raises no event and leaves the listeners attached; -1 means that
// no enemy is chosen.
void WarningTowerManager::InitManager() {
    datas.Clear();
    teamDatas.Clear();
    helpLists.Clear();
    currentEnemyID = -1;
}

void WarningTowerManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_WarningInfo.Add(this, &WarningTowerManager::SC_WaringInfoListener);
    dispatcher.onSC_TowerInfo.Add(this, &WarningTowerManager::SC_TowerInfoListener);
    dispatcher.onSC_WarningRelease.Add(this, &WarningTowerManager::SC_WarningRelease);
}

void WarningTowerManager::SC_WaringInfoListener(const Ref<wire::SC_WarningInfo>& message) {
    if (!message->warningInfo) {
        return;
    }
    ReportUnknown(message->warningInfo);
    // A fresh record replaces the one held under the same id, so needHelp starts again at false:
    // this message brings no such flag.
    const Ref<WarningTowerData> warning = New<WarningTowerData>(message->warningInfo);
    // With the list on screen the player sees the warning arrive, so it is stored as old and
    // IsFirstWarning does not count it.
    warning->isFirstWarning = !IsListOnScreen();
    Log::Info("【add】 【{0}】 {1}", message->warningInfo->id, KindName(message->warningInfo));
    datas.Set(message->warningInfo->id, warning);
    updateData.Invoke();
    needWarningAction.Invoke();
    FirstWarning();
}

// Merges the towers' warnings into those held: a warning that the message does not mention stays.
// needHelp comes from the tower, and each stored entry starts as new. The events are raised once
// after the loop, even when no tower carried a warning.
void WarningTowerManager::SC_TowerInfoListener(const Ref<wire::SC_TowerInfo>& message) {
    for (const Ref<wire::TowerInfo>& tower : message->towerInfo) {
        if (tower->warningInfo) {
            ReportUnknown(tower->warningInfo);
            datas.Set(tower->warningInfo->id, New<WarningTowerData>(tower));
        }
    }
    needWarningAction.Invoke();
    updateData.Invoke();
    FirstWarning();
}

// An id that is not held is ignored without any event. The chosen enemy and its team rows are left
// as they are, even when it is the released one.
void WarningTowerManager::SC_WarningRelease(const Ref<wire::SC_WarningRelease>& message) {
    const Ref<WarningTowerData> held = datas.GetOr(message->id);
    if (!held) {
        return;
    }
    Log::Info("【Remove】 【{0}】 {1}", message->id, KindName(held->warningInfo));
    datas.Remove(message->id);
    updateData.Invoke();
    needWarningAction.Invoke();
    FirstWarning();
}

// A release raises this too, so the event alone does not mean a new warning; IsFirstWarning tells
// that.
void WarningTowerManager::FirstWarning() {
    if (!IsListOnScreen()) {
        FirstWarningAction.Invoke();
    }
}

bool WarningTowerManager::IsFirstWarning() {
    bool any = false;
    // The loop does not stop at the first new warning, because each flag has to be cleared. With
    // two new ones, the first call gives true and the next false.
    for (const auto& [id, warning] : datas) {
        any = any || warning->isFirstWarning;
        warning->isFirstWarning = false;
    }
    return any;
}

// The id is kept even when no warning has it; the team rows are then empty.
void WarningTowerManager::SetCurrentEnemyID(std::int64_t id) {
    currentEnemyID = id;
    AnalysisTeamDatas();
}

void WarningTowerManager::AnalysisTeamDatas() {
    teamDatas.Clear();
    const Ref<WarningTowerData> warning = datas.GetOr(currentEnemyID);
    if (!warning) {
        return;
    }
    const Ref<wire::WarningInfo>& info = warning->warningInfo;
    // Without groups just the number of heroes is known, so each gets a blank row: a heroNum of 3
    // gives three rows, 7 gives five, and a negative one gives none.
    if (info->groupInfo.IsEmpty()) {
        const int heroes = Clamp(info->heroNum, 0, MostHeroesOfAMarch);
        for (int i = 0; i < heroes; ++i) {
            teamDatas.Add(New<WarningTowerEnemyInfoTeamData>(0, New<wire::HeroInfoOne>(),
                                                             New<wire::GroupInfo>()));
        }
        return;
    }
    // A hero or group record that is null here is passed on as null, so a reader of the rows has
    // to test for it.
    for (const Ref<wire::WarningGroupInfo>& group : info->groupInfo) {
        teamDatas.Add(New<WarningTowerEnemyInfoTeamData>(group->uncertain, group->heroInfoOne,
                                                         group->groupInfo));
    }
}

// One positive figure is enough to count as revealed: a group with soldNum 300 and no hero is not
// empty. The uncertain field plays no part.
bool WarningTowerManager::IsNullOrEmpty(const Ref<wire::WarningGroupInfo>& group) {
    if (!group) {
        return true;
    }
    const Ref<wire::GroupInfo>& team = group->groupInfo;
    if (team && (team->heroId > 0 || team->soldId > 0 || team->soldNum > 0)) {
        return false;
    }
    const Ref<wire::HeroInfoOne>& hero = group->heroInfoOne;
    return !(hero && (hero->heroId > 0 || hero->level > 0 || hero->star > 0));
}

std::string WarningTowerManager::GetString(const std::string& text) {
    return text.empty() ? std::string(Unrevealed) : text;
}

// Zero and negative values count as unrevealed: 0 gives the placeholder, 1 gives "1".
std::string WarningTowerManager::GetInt(std::int64_t value) {
    return value < 1 ? std::string(Unrevealed) : std::to_string(value);
}

std::string WarningTowerManager::AskForHelpLabel() {
    return LanguageManager::ToLanguage(Texts::AskGuildForHelp);
}

std::string WarningTowerManager::AskedForHelpLabel() {
    return LanguageManager::ToLanguage(Texts::GuildHelpAsked);
}

Task<Ref<wire::SC_WarnHelp>> WarningTowerManager::AskForHelp(std::int64_t id) {
    return Request<wire::SC_WarnHelp>(wire::CS_WarnHelp{.generateId = id}, OnFailure::GiveNull);
}

Task<bool> WarningTowerManager::GetHelpList() {
    const auto reply =
        co_await Request<wire::SC_WarnHelpInfo>(wire::CS_WarnHelpInfo{}, OnFailure::GiveNull);
    // On failure the list from the last successful request stays in place.
    if (!reply) {
        co_return false;
    }
    helpLists = reply->att;
    co_return true;
}

Task<Ref<wire::SC_WarnHelpInfoMore>> WarningTowerManager::GetHelpInfo(std::int64_t playerId,
                                                                      int armyId) {
    return Request<wire::SC_WarnHelpInfoMore>(
        wire::CS_WarnHelpInfoMore{.playerId = playerId, .armyId = armyId}, OnFailure::GiveNull);
}

Task<bool> WarningTowerManager::Help(std::int64_t playerId, int armyId, int myArmyId) {
    // Both army ids are plain ints and the parameters stand in another order than the message's
    // fields, so the compiler would not notice a swap.
    return UIUtils::NormalRequest(
        wire::CS_WarnHelpApply{.myArmyId = myArmyId, .tarPlayerId = playerId, .tarArmyId = armyId});
}

Handle<WarningTowerMsg> WarningTowerMsg::Instance() { return AppState<Handle<WarningTowerMsg>>(); }

void WarningTowerMsg::Awake() {
    AppState<Handle<WarningTowerMsg>>() = this;
    isStart = false;
}

void WarningTowerMsg::OnDestroy() {
    // Another banner may have registered itself since; clearing without this test would drop the
    // newer one.
    if (AppState<Handle<WarningTowerMsg>>().Get() == this) {
        AppState<Handle<WarningTowerMsg>>() = nullptr;
    }
}

// Calling it during a showing starts the time again and replaces the callback, so the earlier one
// is not run.
void WarningTowerMsg::Show(float time, const Action<>& onComplete) {
    isStart = true;
    currentTime = 0;
    totalTime = time;
    complete = onComplete;
    warningEffect->SetActive(true);
}

// Ends the showing early without running the callback. The effect is tested because its node may
// already be gone.
void WarningTowerMsg::Hide() {
    isStart = false;
    if (warningEffect) {
        warningEffect->SetActive(false);
    }
}

void WarningTowerMsg::Update() {
    if (!isStart) {
        return;
    }
    currentTime += Time::DeltaTime();
    // Show(2) with frames of 0.5 seconds ends on the fourth update; a time of 0 ends on the first.
    if (totalTime <= currentTime) {
        currentTime = 0;
        // The state is reset before the callback runs, so that a Show made inside it is not undone
        // by these lines.
        isStart = false;
        warningEffect->SetActive(false);
        if (complete) {
            complete();
        }
    }
}

}  // namespace r47
