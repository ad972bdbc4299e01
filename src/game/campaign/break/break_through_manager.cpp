/*
 * Holds what the break-through needs between windows and battles, and sends its requests. Server
 * pushes fill ChallengeProgress, from which the answer to whether a stage is complete is worked
 * out. Load has to run before Challenge or Save, since both take Army as it stands. A granted
 * Challenge raises shouldOpen, and OnSceneIn uses it up after the battle unless a link taken at
 * the battle's end has cleared it first.
 */
#include "game/campaign/break/break_through_manager.h"

#include "app/manager_registry.h"
#include "app/scene_steps.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/host/json.h"
#include "engine/host/settings.h"
#include "engine/scene/wait.h"
#include "game/campaign/break/windows/break_through_window.h"
#include "game/common/facts.h"
#include "game/common/signals.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/edition.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(BreakThroughManager);

namespace {

// These names are the keys of the stored JSON, in the order of the values that ArmyToJson lists.
// ArmyFromJson reads the same keys by literal text, so a changed name has to change there too and
// no longer matches armies already stored.
constexpr std::string_view GroupFields[] = {"pos", "heroId", "soldId", "soldNum", "power", "level"};

// The formation grid has 10 rows and 6 columns, and a group takes a block of two by two.
bool OnTheGrid(int pos) { return pos >= 0 && pos % 1000 <= 8 && pos / 1000 <= 4; }

std::string PlayerId() { return std::to_string(facts::playerId()); }

}  // namespace

void BreakThroughManager::OnGameDocInit() {
    facts::isChallengeComplete.Answer({this, &BreakThroughManager::IsChallengeComplete});
    signals::battleEndLinkTaken.Listen({this, [this] { shouldOpen = false; }});
    facts::challengeEndWindow.Answer({this, [] { return std::string("BreakGameEndWindow"); }});
}

void BreakThroughManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ChallengeProgress.Add(this, &BreakThroughManager::OnChallengeProgress);
    // The push goes straight on to the listeners of OnStageData; the manager keeps no copy, so a
    // window that isn't listening when it arrives has to ask again.
    dispatcher.onSC_RefreshChallengeInfo.Add(
        this, [this](const Ref<wire::SC_RefreshChallengeInfo>& info) { OnStageData.Invoke(info); });
}

// Progress

void BreakThroughManager::OnChallengeProgress(const Ref<wire::SC_ChallengeProgress>& data) {
    for (const Ref<wire::ChallengeProgress>& entry : data->progress) {
        AddToChallengeProgress(entry);
    }
    // The total runs over the whole dictionary and not just the entries pushed, because a push may
    // name only some difficulties. With difficulty 0 at 10, a push of level 5 for difficulty 1
    // gives 15.
    int total = 0;
    for (const auto& [nandu, level] : ChallengeProgress) {
        total += level;
    }
    UIUtils::UnlockLeaderboard(UIUtils::ChallengeLeaderboard, total);
}

void BreakThroughManager::AddToChallengeProgress(const Ref<wire::ChallengeProgress>& data) {
    if (data) {
        ChallengeProgress.Set(data->nandu, data->level);
    }
}

int BreakThroughManager::GetChallengeProgress(int nandu) const {
    return ChallengeProgress.GetOr(nandu, 0);
}

bool BreakThroughManager::IsChallengeComplete(int id) const {
    // Stage 2005 is number 5 of difficulty 2, so it is complete once the progress of difficulty 2
    // is 5 or more. A difficulty without an entry counts as 0, which leaves its stages from number
    // 1 on incomplete.
    return GetChallengeProgress(StageDifficulty(id)) >= StageNumber(id);
}

// The stored army

std::string BreakThroughManager::GetBreakThroughSaveKey() { return "BreakThrough_" + PlayerId(); }

// The spelling is part of the stored key; a change would leave the lists already saved out of
// reach.
std::string BreakThroughManager::GetDialogPassedSaveKey() {
    return "BreackThrough_passDialog_" + PlayerId();
}

std::string BreakThroughManager::ArmyToJson(const wire::ArmyInfoOne& army) {
    Json groups = Json::Array();
    for (const Ref<wire::GroupInfo>& group : army.armyInfo) {
        if (!group) {
            continue;
        }
        // The order has to match GroupFields, as the loop below pairs the two by index. A new
        // field needs an entry in both arrays, a higher loop bound and a read in ArmyFromJson.
        const int values[] = {group->pos,     group->heroId, group->soldId,
                              group->soldNum, group->power,  group->level};
        Json entry = Json::Object();
        for (int i = 0; i < 6; ++i) {
            entry.Set(GroupFields[i], values[i]);
        }
        groups.Add(std::move(entry));
    }
    return Json::Object({{"armyInfo", std::move(groups)}}).ToString();
}

Ref<wire::ArmyInfoOne> BreakThroughManager::ArmyFromJson(std::string_view text) {
    try {
        const Json document = Json::Parse(text);
        const Json& groups = document["armyInfo"];
        // JSON that parses but holds no army list counts as no army, the same as text that fails
        // to parse.
        if (!groups.IsArray()) {
            return nullptr;
        }
        Ref<wire::ArmyInfoOne> army = Share(wire::ArmyInfoOne{});
        for (const Json& entry : groups.Items()) {
            army->armyInfo.Add(Share(wire::GroupInfo{.pos = entry["pos"].AsInt(),
                                                     .heroId = entry["heroId"].AsInt(),
                                                     .soldId = entry["soldId"].AsInt(),
                                                     .soldNum = entry["soldNum"].AsInt(),
                                                     .power = entry["power"].AsInt(),
                                                     .level = entry["level"].AsInt()}));
        }
        return army;
    } catch (const Error& error) {
        Log::Warning("The stored break-through army is not one: {0}", error.what());
        return nullptr;
    }
}

void BreakThroughManager::Load() {
    using namespace TabtoyLoaderExtension;
    const std::string text = StoredSettings::GetString(GetBreakThroughSaveKey());
    // Blank text means that nothing was stored, so it skips the parser and the warning that a
    // failed parse logs.
    Ref<wire::ArmyInfoOne> stored =
        CommonUtils::IsNullOrAllSpace(text) ? nullptr : ArmyFromJson(text);
    if (stored) {
        Log::Info("have new");
    } else {
        Log::Info("not have new");
        // No build kept the army anywhere else before, so an older player starts empty too.
        Log::Info(GetChallengeProgress(0) != 0 ? "not new player" : "is new player");
        stored = Share(wire::ArmyInfoOne{});
    }
    // Army is built anew from the groups that pass the checks below. The stored text keeps the
    // dropped ones until the next Save overwrites it.
    Army = Share(wire::ArmyInfoOne{});
    for (const Ref<wire::GroupInfo>& group : stored->armyInfo) {
        // The place is that of a block's first cell, so the last row and column can't hold one:
        // 4008 passes, while 4009 and 5000 are dropped. The null test has to come first, as the
        // others read the group.
        if (group && OnTheGrid(group->pos) && ToHeroDefine(group->heroId) &&
            ToSoldierDefine(group->soldId)) {
            Army->armyInfo.Add(group);
        }
    }
}

void BreakThroughManager::Save() const {
    // A null Army is written as an empty list and replaces whatever was stored, so Load has to
    // come before the first Save.
    const std::string text = ArmyToJson(Army ? *Army : wire::ArmyInfoOne{});
    StoredSettings::SetString(GetBreakThroughSaveKey(), text);
    Log::Info("saved");
    Log::Info(text);
}

List<int>& BreakThroughManager::DialogPassed() {
    // An empty optional means not read yet, while an empty list means read with nothing found, so
    // the settings are read only once. Callers get the live list and have to call SaveDialogPassed
    // for a change to last.
    if (!dialogPassed_) {
        dialogPassed_.emplace();
        const std::string text = StoredSettings::GetString(GetDialogPassedSaveKey());
        if (!CommonUtils::IsNullOrAllSpace(text)) {
            for (const std::string& piece : Split(text, ',')) {
                // Pieces that are no number and repeated ids are left out: "3,x,3,7" gives 3 and
                // 7.
                if (const std::optional<int> id = TryParseInt(piece);
                    id && !dialogPassed_->Contains(*id)) {
                    dialogPassed_->Add(*id);
                }
            }
        }
    }
    return *dialogPassed_;
}

void BreakThroughManager::SaveDialogPassed() const {
    // A list that was never read must not be written, or an empty one would replace the stored
    // ids.
    if (dialogPassed_) {
        StoredSettings::SetString(
            GetDialogPassedSaveKey(),
            Join(",", dialogPassed_->Select([](int id) { return std::to_string(id); })));
    }
}

// The way back from a battle

Task<> BreakThroughManager::OnSceneIn(bool clearOpenState) {
    if (clearOpenState || !shouldOpen) {
        shouldOpen = false;
        co_return;
    }
    // Cleared before the first wait, so one granted challenge reopens the window once, even if
    // this is called again meanwhile.
    shouldOpen = false;
    co_await Wait::EndOfFrame();
    const Handle<BreakThroughWindow> window =
        UIManager::Instance().OpenWindow<BreakThroughWindow>({.oldTop = OldTop::Keep});
    if (!window) {
        co_return;
    }
    window->HideView();
    window->SetLoading(true);
    co_await Wait::NextFrame();
    // The window may have been closed during the wait, so the handle is tested again before use.
    if (window) {
        window->Show(-1);
    }
    co_await Wait::NextFrame();
}

namespace {

// The stages' window, when a challenge started the battle; it comes before the arena's.
R47_BACK_FROM_BATTLE(10) {
    if (const Handle<BreakThroughManager> stages = FindManager<BreakThroughManager>()) {
        co_await stages->OnSceneIn(false);
    }
}

}  // namespace

// Requests

Task<Ref<wire::SC_GetAllChallengeInfo>> BreakThroughManager::GetAllChallengeInfo(int difficult) {
    return Request<wire::SC_GetAllChallengeInfo>(
        wire::CS_GetAllChallengeInfo{.difficult = difficult}, OnFailure::GiveNull);
}

Task<bool> BreakThroughManager::GetChallengeInfo(int id) {
    return UIUtils::NormalRequest(wire::CS_GetChallengeInfo{.id = id});
}

Task<bool> BreakThroughManager::Challenge(int id) {
    if (challengeSent_) {
        co_return false;
    }
    wire::CS_Challenge request{.id = id};
    if (Army) {
        // Groups are read here without a null test. Load keeps null ones out of Army, and other
        // code that fills it has to do the same. Power and level stay on the device; the request
        // carries only hero, soldiers, their number and the place.
        for (const Ref<wire::GroupInfo>& group : Army->armyInfo) {
            request.army.Add(Share(wire::ChallengeArmy{.heroId = group->heroId,
                                                       .soldId = group->soldId,
                                                       .soldNum = group->soldNum,
                                                       .pos = group->pos}));
        }
    }
    challengeSent_ = true;
    // The manager may be gone by the time the answer comes, so no member is touched until this
    // handle has been tested.
    const Handle<BreakThroughManager> self = this;
    const bool granted = co_await UIUtils::NormalRequest(std::move(request));
    if (!self) {
        co_return false;
    }
    // Lowered after a refusal as well, so that the player can try again.
    challengeSent_ = false;
    if (granted) {
        shouldOpen = true;
        lastStartChallengeStage = id;
    }
    co_return granted;
}

// The id travels in the message's `level` field, here and in Inspire.
Task<bool> BreakThroughManager::BuyChallengeTime(int id) {
    return UIUtils::NormalRequest(wire::CS_BuyChallengeTime{.level = id});
}

Task<bool> BreakThroughManager::Inspire(int id) {
    return UIUtils::NormalRequest(wire::CS_ChallengeInspire{.level = id});
}

Task<bool> BreakThroughManager::BuyJinNang(int id) {
    return UIUtils::NormalRequest(wire::CS_BuyJinNang{.id = id});
}

Task<bool> BreakThroughManager::OpenChallengeBox(int boxId) {
    return UIUtils::NormalRequest(wire::CS_OpenChallengeBox{.boxId = boxId});
}

Task<Ref<wire::SC_QuickChallenge>> BreakThroughManager::QuickChallenge(int id, bool all) {
    // Sweeps have a flag of their own, so a waiting sweep doesn't hold back a challenge, nor the
    // other way round.
    if (sweepSent_) {
        co_return nullptr;
    }
    sweepSent_ = true;
    const Handle<BreakThroughManager> self = this;
    const Ref<wire::SC_QuickChallenge> reply = co_await Request<wire::SC_QuickChallenge>(
        wire::CS_QuickChallenge{.id = id, .time = all ? 1 : 0}, OnFailure::GiveNull);
    if (!self) {
        co_return nullptr;
    }
    sweepSent_ = false;
    // Only a result of 1 passes the reply on, so callers can take any reply that isn't null as a
    // sweep that went through.
    co_return reply && reply->result == 1 ? reply : nullptr;
}

}  // namespace r47
