/*
 * Mirrors the server's quest pushes in memory and answers questions about them for the badges and
 * the rest of the game. Pushes fill dics, dailys, finishQuests and the chapter fields, then raise
 * events that make the badges count again. The queries join those held quests with the config
 * tables, and some change nothing while the guide lookup also shortens chapterQuestIds. Requests
 * mostly send and report yes or no; the new state comes with later pushes, except that a claimed
 * daily chest is marked here at once.
 */
#include "game/common/quests/quests_manager.h"

#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/facts.h"
#include "game/common/signals.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/utils/edition.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(QuestsManager);

using namespace TabtoyLoaderExtension;

namespace {

// A claim passes over this many pushes of other quests before it gives up.
constexpr int MaxForeignQuests = 16;

bool IsState(const QuestsData& quest, QuestsState state) { return quest.state == state; }

// The sort key of AnalysisQuests, where lower comes first: quests to claim lead, claimed ones go
// last, and the rest stand between.
int Rank(QuestsState state) {
    switch (state) {
    case QuestsState::Finished:
        return 0;
    case QuestsState::Delivered:
        return 2;
    default:
        return 1;
    }
}

}  // namespace

// One quest.

QuestsData::QuestsData(const wire::SC_QuestsOne& info)
    : id(info.questsId), questsDefine(ToQuestsDefine.FromServer("a quest", info.questsId)) {
    // Must run after id is set, since Copy looks up the level row by it.
    Copy(info);
}

void QuestsData::Refresh(const wire::SC_QuestsOne& info) { Copy(info); }

void QuestsData::Copy(const wire::SC_QuestsOne& info) {
    level = info.level;
    // Level rows are sought from 1 up, so a quest pushed with level 0 uses the row of level 1,
    // while level itself keeps the 0.
    const int wanted = std::max(1, level);
    questsLvDefine = TabtoyLoader::Config().QuestsLv.Find([&](const Ref<QuestsLvDefine>& row) {
        return row->questsId == id && row->level == wanted;
    });
    // The number is cast without a range check; one that matches no named state gets the middle
    // place in Rank.
    state = static_cast<QuestsState>(info.state);
    maxValue = info.maxVal;
    currentValue = info.currVal;
}

int QuestsData::DescId() const {
    // A random quest without a level row gives 0 and does not fall back to the quest's own row.
    // RewardId follows the same rule.
    if (IsRandom()) {
        return questsLvDefine ? questsLvDefine->dataexplainId : 0;
    }
    return questsDefine ? questsDefine->descId : 0;
}

int QuestsData::RewardId() const {
    if (IsRandom()) {
        return questsLvDefine ? questsLvDefine->reward : 0;
    }
    return questsDefine ? questsDefine->reward : 0;
}

// The manager.

QuestsManager::QuestsManager() = default;

// Registers this manager as the one that answers these badge counts and quest facts, so that
// callers can ask without knowing the class.
void QuestsManager::OnGameDocInit() {
    badges::newMainQuestCount.Answer({this, [this] { return NewMainCount(); }});
    badges::newQuestCount.Answer({this, [this](int type) { return NewCount(type); }});
    badges::newGuildQuestCount.Answer({this, [this] { return NewGangCount(); }});
    facts::isChapterQuestComplete.Answer(
        {this, [this](int questId) { return IsChapterQuestsComplete(questId); }});
    facts::isChapterQuestInState.Answer(
        {this, [this](int questId, int state) { return IsChapterQuestsInState(questId, state); }});
    facts::chapterOfQuest.Answer(
        {this, [this](int questId) { return GetChapterIdByQuestsId(questId); }});
    facts::currentChapter.Answer({this, [this] { return chapterId; }});
    facts::questState.Answer({this, &QuestsManager::StateOf});
    facts::questValue.Answer({this, &QuestsManager::ValueOf});
    facts::isQuestDelivered.Answer(
        {this, [this](int questId) { return finishQuests.Contains(questId); }});
    facts::chapterGuideQuickOpen.Answer(
        {this, [this](const std::string& guideType, const std::string& place) {
             // This question has a side effect: the lookup drops finished quests from
             // chapterQuestIds. With no fitting quest the answer is an empty list.
             const Ref<QuestsDefine> quest = GetCurrentChapterByGuideInfo(guideType, place);
             return quest ? quest->quickOpen : List<std::string>{};
         }});
    facts::gangHeroHelp.Answer(
        {this, [this](int questId, int heroId) { return GangHeroHelp(questId, heroId); }});
    // These badges follow both events, because new daily points can make a chest claimable without
    // any quest having changed.
    const List<int> questBadges = {RedPointTypeUtils::QuestMainBtn, RedPointTypeUtils::QuestMain,
                                   RedPointTypeUtils::QuestRandom,  RedPointTypeUtils::QuestDaily,
                                   RedPointTypeUtils::QuestTeam,    RedPointTypeUtils::QuestCity,
                                   RedPointTypeUtils::QuestGang};
    RedPointItem::Follow(this, OnChange, questBadges);
    RedPointItem::Follow(this, OnDailyValueChange, questBadges);
}

void QuestsManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_QuestsList.Add(this, &QuestsManager::OnSC_QuestsList);
    dispatcher.onSC_QuestsDel.Add(this, &QuestsManager::OnSC_QuestsDel);
    dispatcher.onSC_QuestsOne.Add(this, &QuestsManager::OnSC_QuestsOne);
    dispatcher.onSC_QuestsDaily.Add(this, &QuestsManager::OnSC_QuestsDaily);
    dispatcher.onSC_QuestsSuiji.Add(this, &QuestsManager::OnSC_QuestsSuiji);
    dispatcher.onSC_QuestMainFinish.Add(this, &QuestsManager::OnSC_QuestsFinish);
    dispatcher.onSC_QuestMainFinishOne.Add(this, &QuestsManager::OnSC_QuestsFinishOne);
    dispatcher.onSC_QuestChapterInfo.Add(this, &QuestsManager::OnChapterId);
}

void QuestsManager::SetCurrentDailyValue(int value) {
    // An unchanged value raises no event, which spares the badges a needless recount.
    if (value == _currentDailyValue) {
        return;
    }
    _currentDailyValue = value;
    OnDailyValueChange.Invoke();
}

float QuestsManager::progress() const {
    // Until a chest has set maxDailyValue it is 0, and the division below must not run.
    if (maxDailyValue <= 0) {
        return 0;
    }
    // The result is not capped at 1: 60 points of 100 give 0.6, and 120 give 1.2.
    return static_cast<float>(_currentDailyValue) / static_cast<float>(maxDailyValue);
}

// Pushes.

void QuestsManager::AddToDics(const Ref<wire::SC_QuestsOne>& info) {
    if (!info) {
        return;
    }
    // A held quest is refreshed in place and not replaced, so a view that keeps the Ref sees the
    // new values.
    if (const Ref<QuestsData> held = dics.GetOr(info->questsId)) {
        held->Refresh(*info);
        return;
    }
    dics.Add(info->questsId, New<QuestsData>(*info));
}

void QuestsManager::OnSC_QuestsList(const Ref<wire::SC_QuestsList>& message) {
    // The list is merged into dics: quests it does not name stay until SC_QuestsDel removes them.
    // One event follows the whole list, not one for each quest.
    for (const Ref<wire::SC_QuestsOne>& quest : message->questsAll) {
        AddToDics(quest);
    }
    OnChange.Invoke();
}

void QuestsManager::OnSC_QuestsOne(const Ref<wire::SC_QuestsOne>& message) {
    AddToDics(message);
    OnChange.Invoke();
}

void QuestsManager::OnSC_QuestsDel(const Ref<wire::SC_QuestsDel>& message) {
    for (const int id : message->ids) {
        RemoveFromDics(id);
    }
}

void QuestsManager::OnSC_QuestsSuiji(const Ref<wire::SC_QuestsSuiji>& message) {
    completeCount = message->finishNum;
    refreshCount = message->refNum;
    refreshGold = message->refGold;
    OnRandomChange.Invoke();
}

void QuestsManager::OnSC_QuestsDaily(const Ref<wire::SC_QuestsDaily>& message) {
    SetCurrentDailyValue(message->fenshu);
    dailyRefreshTime = message->refTime;
    for (const Ref<wire::QuestsDaily>& chest : message->gear) {
        if (chest) {
            // Keyed by score, which is also how QuestDailyAward finds the chest again; a later
            // chest of the same score replaces the earlier one.
            dailys.Set(chest->score, chest);
            // The highest score becomes the full length of the points bar: chests at 20, 60 and
            // 100 make it 100. It starts from the value already held, so a push can only raise it.
            maxDailyValue = std::max(maxDailyValue, chest->score);
        }
    }
}

void QuestsManager::OnSC_QuestsFinish(const Ref<wire::SC_QuestMainFinish>& message) {
    for (const int id : message->mainIds) {
        // Keeps each id once, since the same finished quest may be told again by either finish
        // message.
        if (!finishQuests.Contains(id)) {
            finishQuests.Add(id);
        }
    }
    OnChange.Invoke();
}

void QuestsManager::OnSC_QuestsFinishOne(const Ref<wire::SC_QuestMainFinishOne>& message) {
    if (!finishQuests.Contains(message->mainId)) {
        finishQuests.Add(message->mainId);
    }
    OnChange.Invoke();
}

void QuestsManager::OnChapterId(const Ref<wire::SC_QuestChapterInfo>& message) {
    // The order matters: SetChapterQuestIds reads chapterId, and both must be new before the
    // listeners below are told.
    chapterId = message->chapterId;
    SetChapterQuestIds();
    if (chapterId == NinthMissionChapter) {
        UIUtils::GameEvent("mission_9th");
    }
    OnChapterChange.Invoke();
    signals::questChapterChanged.Raise();
}

List<int> QuestsManager::ChapterQuestIds(const QuestsChapterDefine& chapter) {
    List<int> ids;
    for (const std::string& piece : Split(chapter.questsIds, ',')) {
        // Spaces around an id are allowed and bad pieces are skipped: "101, 102,x" gives 101 and
        // 102.
        if (const std::optional<int> id = TryParseInt(Trim(piece))) {
            ids.Add(*id);
        }
    }
    return ids;
}

void QuestsManager::SetChapterQuestIds() {
    // Zero means no chapter yet and a negative value means the chapters are over. Neither has a
    // row, so the list stays as it was.
    if (chapterId < 1) {
        return;
    }
    const Ref<QuestsChapterDefine> chapter =
        ToQuestsChapterDefine.FromServer("a chapter", chapterId);
    chapterQuestIds = chapter ? ChapterQuestIds(*chapter) : List<int>();
}

// Queries.

List<Ref<QuestsData>> QuestsManager::GetListsByType(int type) const {
    // Quests without a config row are left out, which is what lets AnalysisQuests read
    // questsDefine without a null check.
    return dics.Values().Where([&](const Ref<QuestsData>& quest) {
        return quest->questsDefine && quest->questsDefine->type == type;
    });
}

List<Ref<QuestsData>> QuestsManager::AnalysisQuests(int type) const {
    List<Ref<QuestsData>> quests = GetListsByType(type);
    // Daily and guild quests stay listed after their claim, at the end by Rank; for other types a
    // claimed quest disappears.
    const bool keepsClaimed = type == static_cast<int>(QuestsType::Daily) ||
                              type == static_cast<int>(QuestsType::GangTeam) ||
                              type == static_cast<int>(QuestsType::GangCity);
    if (!keepsClaimed) {
        quests.RemoveAll(
            [](const Ref<QuestsData>& quest) { return IsState(*quest, QuestsState::Delivered); });
    }
    const bool random = type == static_cast<int>(QuestsType::Random);
    quests.Sort([&](const Ref<QuestsData>& a, const Ref<QuestsData>& b) {
        if (a->state != b->state) {
            return Rank(a->state) < Rank(b->state);
        }
        // Random quests of equal rank go by quality, highest first, and never reach the
        // comparisons of ad and id.
        if (random) {
            return a->questsDefine->quality > b->questsDefine->quality;
        }
        if (a->questsDefine->ad != b->questsDefine->ad) {
            return a->questsDefine->ad < b->questsDefine->ad;
        }
        // Ids are unique in dics, so this settles ties of ad and the list does not shuffle between
        // calls.
        return a->id < b->id;
    });
    return quests;
}

Ref<QuestsData> QuestsManager::GetFirstMainData() const {
    // Claimed main quests are already removed, so this is the claimable one if there is one, and
    // null when nothing is left.
    return AnalysisQuests(static_cast<int>(QuestsType::Main)).GetOr(0);
}

int QuestsManager::CountFinished(FunctionRef<bool(int type)> counts) const {
    int count = 0;
    for (const auto& [id, quest] : dics) {
        // The order of the tests matters: counts is asked only about finished quests, and only
        // once a row is known to give the type.
        count += quest->questsDefine && IsState(*quest, QuestsState::Finished) &&
                         counts(quest->questsDefine->type)
                     ? 1
                     : 0;
    }
    return count;
}

bool QuestsManager::IsChestClaimable(const wire::QuestsDaily& chest) const {
    // State 0 is a chest not yet claimed; QuestDailyAward sets it to 1. Reaching the score exactly
    // is enough: 60 points open the chest at 60.
    return chest.state == 0 && chest.score <= _currentDailyValue;
}

int QuestsManager::ClaimableChests() const {
    int count = 0;
    for (const auto& [score, chest] : dailys) {
        count += IsChestClaimable(*chest) ? 1 : 0;
    }
    return count;
}

int QuestsManager::NewMainCount() const {
    // Finished random quests count only once chapter 7 is behind the lord, so from chapterId 8 on
    // or when the chapters are over. Guild quests are left to NewGangCount.
    const bool random = IsChapterComplete(RandomQuestsChapter);
    return CountFinished([&](int type) {
               return type == static_cast<int>(QuestsType::Main) ||
                      type == static_cast<int>(QuestsType::Daily) ||
                      (random && type == static_cast<int>(QuestsType::Random));
           }) +
           ClaimableChests();
}

int QuestsManager::NewCount(int type) const {
    const int quests = CountFinished([&](int held) { return held == type; });
    // Chests belong to the daily points, so only the daily count includes them.
    return type == static_cast<int>(QuestsType::Daily) ? quests + ClaimableChests() : quests;
}

int QuestsManager::NewGangCount() const {
    return CountFinished([](int type) {
        return type == static_cast<int>(QuestsType::GangTeam) ||
               type == static_cast<int>(QuestsType::GangCity);
    });
}

std::optional<int> QuestsManager::StateOf(int questId) const {
    const Ref<QuestsData> quest = dics.GetOr(questId);
    // Empty and not a number for a quest not held, so the caller cannot mistake it for a real
    // state.
    return quest ? std::optional<int>(static_cast<int>(quest->state)) : std::nullopt;
}

int QuestsManager::ValueOf(int questId) const {
    const Ref<QuestsData> quest = dics.GetOr(questId);
    return quest ? quest->currentValue : 0;
}

bool QuestsManager::IsChapterQuestsInState(int questId, int state) const {
    const Ref<QuestsData> quest = dics.GetOr(questId);
    return quest && static_cast<int>(quest->state) == state;
}

bool QuestsManager::IsChapterQuestsComplete(int questId) const {
    // The held quest's own state decides first. Only a quest no longer held is judged by its
    // chapter: with chapterId 5, one from chapter 3 is complete and one from chapter 5 is not.
    if (const Ref<QuestsData> quest = dics.GetOr(questId)) {
        return quest->IsDone();
    }
    if (IsChapterEnd()) {
        return true;
    }
    const int chapter = GetChapterIdByQuestsId(questId);
    // Chapter 0 means that no chapter lists the quest. Without this test it would pass as earlier
    // than any running chapter.
    return chapter != 0 && chapter < chapterId;
}

int QuestsManager::GetChapterIdByQuestsId(int id) const {
    // Walks the table and parses each row's ids on every call, so avoid it in tight loops. The
    // first chapter that lists the id wins.
    for (const Ref<QuestsChapterDefine>& chapter : TabtoyLoader::Config().QuestsChapter) {
        if (ChapterQuestIds(*chapter).Contains(id)) {
            return chapter->id;
        }
    }
    return 0;
}

Ref<QuestsData> QuestsManager::GetCurrentGuideQuest() const {
    if (chapterId < 1) {
        return nullptr;
    }
    const Ref<QuestsChapterDefine> chapter = ToQuestsChapterDefine.Find(chapterId);
    if (!chapter) {
        return nullptr;
    }
    List<Ref<QuestsData>> quests;
    // Reads the ids from the row and not from chapterQuestIds, which loses its finished quests as
    // guides are looked up.
    for (const int id : ChapterQuestIds(*chapter)) {
        if (const Ref<QuestsData> quest = dics.GetOr(id)) {
            quests.Add(quest);
        }
    }
    // Prefers a quest to claim, then one in progress, then a claimed one. Quests in other states,
    // such as Going, are passed over.
    for (const QuestsState state :
         {QuestsState::Finished, QuestsState::Unfinished, QuestsState::Delivered}) {
        if (const Ref<QuestsData> quest =
                quests.Find([&](const Ref<QuestsData>& held) { return IsState(*held, state); })) {
            return quest;
        }
    }
    return nullptr;
}

IntPair QuestsManager::GetCompleteGuideQuest(int chapter) const {
    const Ref<QuestsChapterDefine> row = ToQuestsChapterDefine.Find(chapter);
    if (!row) {
        return {};
    }
    const List<int> ids = ChapterQuestIds(*row);
    const int done = ids.Count([&](int id) {
        // A quest not held counts as not done but still counts in the total: of five ids with
        // three held and two of those done, the result is (2, 5).
        const Ref<QuestsData> quest = dics.GetOr(id);
        return quest && quest->IsDone();
    });
    return {done, ids.Count()};
}

bool QuestsManager::IsChapterGuideEnable(const QuestsDefine& define, std::string_view type,
                                         std::string_view data) {
    for (const std::string& entry : define.quickOpen) {
        const List<std::string> parts = Split(entry, ':');
        // Entries read as "type:data". Only the first entry of the wanted type is judged; later
        // ones of that type are not tried.
        if (parts.IsEmpty() || parts[0] != type) {
            continue;
        }
        // The data matches as a part of the text: for "build:12", a search for "1" fits too, and
        // an empty one fits anything.
        return parts.Count() >= 2 && parts[1].find(data) != std::string::npos;
    }
    return false;
}

Ref<QuestsDefine> QuestsManager::GetCurrentChapterByGuideInfo(std::string_view type,
                                                              std::string_view data) {
    if (chapterQuestIds.IsEmpty()) {
        return nullptr;
    }
    List<int> done;
    Ref<QuestsDefine> found;
    for (const int id : chapterQuestIds) {
        const Ref<QuestsData> quest = dics.GetOr(id);
        // A quest not held keeps its place in the list, as a later push may still bring it.
        if (!quest) {
            continue;
        }
        // Going is treated like done here: such a quest needs no guide any more and leaves the
        // list.
        if (quest->IsDone() || IsState(*quest, QuestsState::Going)) {
            done.Add(id);
            continue;
        }
        // A quest with a single quickOpen entry is passed over, even if that entry would fit.
        if (IsState(*quest, QuestsState::Unfinished) && quest->questsDefine &&
            quest->questsDefine->quickOpen.Count() >= 2 &&
            IsChapterGuideEnable(*quest->questsDefine, type, data)) {
            found = quest->questsDefine;
            break;
        }
    }
    // Removal waits until the loop is over, because changing the list while walking it would break
    // the iteration. Done quests behind the one found were not reached and stay for a later call.
    chapterQuestIds.RemoveAll([&](int id) { return done.Contains(id); });
    return found;
}

// Requests.

Task<bool> QuestsManager::NormalRequest(AnyMessage message) {
    return UIUtils::NormalRequest(std::move(message));
}

Task<bool> QuestsManager::QuestsAward(int id) { return QuestsAward(List<int>{id}); }

// Progress comes as pushes of the same message as the answer, and one of another quest may come
// first: only one that names a quest claimed is the answer, and it tells whether the claim was
// taken.
Task<bool> QuestsManager::QuestsAward(List<int> ids) {
    ServerConnector::SendToGameSvr(wire::CS_QuestsAward{.ids = ids});
    for (int pushes = 0; pushes < MaxForeignQuests; ++pushes) {
        const MessageAwaitRequest<wire::SC_QuestsOne> answer =
            co_await ServerConnector::GameSvrMsgSender().WithAwaiter<wire::SC_QuestsOne>(true);
        if (!answer.Result) {
            co_return false;
        }
        // With several ids, the first push that names one of them decides for the whole claim.
        // After a claim of 101 and 102, a push of 300 is passed over, and one of 102 as Delivered
        // gives true.
        if (ids.Contains(answer.Result->questsId)) {
            co_return answer.Result->state == static_cast<int>(QuestsState::Delivered);
        }
    }
    co_return false;
}

Task<bool> QuestsManager::QuestRandomRefresh() { return NormalRequest(wire::CS_QuestsSuijiRef{}); }

Task<bool> QuestsManager::QuestDailyAward(int score) {
    if (!co_await NormalRequest(wire::CS_QuestsDaily{.score = score})) {
        co_return false;
    }
    // Looked up anew after the wait, so the rest does not depend on the object that started the
    // request.
    QuestsManager& self = Manager<QuestsManager>();
    if (const Ref<wire::QuestsDaily> chest = self.dailys.GetOr(score)) {
        // The Ref is shared with dailys, so this marks the held chest itself. IsChestClaimable
        // turns false for it, and the event below lets the badges drop it.
        chest->state = 1;
        self.OnDailyValueChange.Invoke();
    }
    co_return true;
}

Task<bool> QuestsManager::GangDonateRecource(int questId) {
    return NormalRequest(wire::CS_GangWzjx{.questId = questId});
}

Task<bool> QuestsManager::GangHeroHelp(int questId, int HeroId) {
    return NormalRequest(wire::CS_GangJlxz{.questId = questId, .heroId = HeroId});
}

Task<bool> QuestsManager::GetChapterReward(int chapter) {
    // Only reports the answer; chapterId moves when SC_QuestChapterInfo arrives.
    return NormalRequest(wire::CS_QuestChapterAward{.chapterId = chapter});
}

}  // namespace r47
