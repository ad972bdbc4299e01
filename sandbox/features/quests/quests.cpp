// The quests. The sample lord stands in the eighth chapter, two of whose quests wait to be
// claimed, with a main quest done, 45 daily points (the chest at 40 waiting) and a free refresh of
// his random quests; a new lord starts the first chapter. A claim pays the quest's reward, a
// chapter's reward also those of its quests still unclaimed, and opens the next chapter. A quest
// about the palace, the heroes, the power, the guild, soldiers or research reads its progress off
// the lord's own state, recounted after each request; the others keep the server's figures.
#include "config/tables/quests.h"

#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/quests.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/progress.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

constexpr int Unfinished = static_cast<int>(wire::QuestsState::Unfinished);
constexpr int Finished = static_cast<int>(wire::QuestsState::Finished);
constexpr int Delivered = static_cast<int>(wire::QuestsState::Delivered);
constexpr int MainType = 1;
constexpr int RandomType = 3;
// The gold that a refresh costs once the free ones are used.
constexpr int RefreshGold = 20;
constexpr int GoldId = 10;

struct Quest {
    int id = 0;
    int state = Unfinished;
    int current = 0;
    int target = 1;
    int level = 0;

    wire::SC_QuestsOne Record() const {
        return {
            .questsId = id, .state = state, .level = level, .currVal = current, .maxVal = target};
    }
};

// Each quest as "id state progress target level", the quests between commas.
constexpr std::string_view DemoQuests =
    "60022 3 1 1 0, 60023 2 5 5 0, 60024 2 1000 1000 0, 61001 2 6 6 0, 61002 1 320 500 0, "
    "61003 1 1 2 0, 61004 1 0 1 0, 61005 1 7 10 0, 61006 1 0 1 0, 62001 3 2 2 0, 62002 2 1 1 0, "
    "62003 1 2 5 0, 62004 1 0 1 0, 62005 3 1 1 0, 63001 1 1 2 2, 63002 2 2 2 1, 63003 1 0 5 3, "
    "63004 1 8000 20000 1, 64001 1 0 1 0, 64002 1 0 1 0, 64003 2 10 10 0, 64004 3 5 5 0";
constexpr std::string_view NewQuests =
    "61001 1 1 6 0, 61006 1 0 1 0, 62001 1 0 2 0, 62002 1 0 1 0, 62003 1 0 5 0, 62004 1 0 1 0, "
    "62005 2 1 1 0";

// The quests that the lord's state measures, with the targets that their texts name; the first
// chapter's count the city gate (1007), the granary (1005) and the bandits (12003) slain.
const Dict<int, Measure>& Measured() {
    static const Dict<int, Measure> measured{{60001, {Counter::BuildingLevel, 2, 1007}},
                                             {60002, {Counter::BuildingLevel, 2, 1005}},
                                             {60003, {Counter::MonsterLevelSlain, 1, 12003}},
                                             {60010, {Counter::HeroesRecruited, 1}},
                                             {60011, {Counter::HeroLevel, 5}},
                                             {60016, {Counter::InGuild, 1}},
                                             {60022, {Counter::HallLevel, 8}},
                                             {60023, {Counter::Power, 50'000}},
                                             {60025, {Counter::HallLevel, 10}},
                                             {60027, {Counter::Power, 100'000}},
                                             {61001, {Counter::HallLevel, 6}},
                                             {61002, {Counter::SoldiersTrained, 500}},
                                             {61003, {Counter::ResearchesFinished, 2}},
                                             {61005, {Counter::HeroLevel, 10}},
                                             {60026, {Counter::WarChaptersWon, 1}},
                                             {61006, {Counter::WarChaptersWon, 1}}};
    return measured;
}

struct Quests {
    explicit Quests(const Account& account) {
        const bool demo = account.IsDemo();
        chapter = demo ? 8 : 1;
        for (const std::string& entry : Split(demo ? DemoQuests : NewQuests, ',')) {
            const List<int> values = ParseExcelStringTool::ToIntList(Trim(entry), ' ');
            held.Set(values[0], {values[0], values[1], values[2], values[3], values[4]});
        }
        if (!demo) {
            OpenChapter(chapter);
        }
        points = demo ? 45 : 0;
        finishedRandom = demo ? 3 : 0;
        freeRefreshes = demo ? 1 : 3;
        for (int score = 20; score <= 100; score += 20) {
            chests.Add(
                {.score = score, .dropId = 220800 + score / 20, .state = demo && score <= 20});
        }
    }

    int chapter = 1;
    // Whether the quests have been pushed since the login, after which changes follow them.
    bool told = false;
    Dict<int, Quest> held;
    List<wire::QuestsDaily> chests;
    int points = 0;
    int finishedRandom = 0;
    int freeRefreshes = 0;

    static List<int> ChapterQuests(int id) {
        const Ref<QuestsChapterDefine> row = ToQuestsChapterDefine.Find(id);
        return row ? ParseExcelStringTool::ToIntList(row->questsIds) : List<int>();
    }

    // The quests of a chapter, each under way.
    void OpenChapter(int id) {
        for (const int quest : ChapterQuests(id)) {
            held.Set(quest, {quest, Unfinished, 0, quest % 2 == 0 ? 3 : 1});
        }
    }

    wire::SC_QuestsList List_() const {
        wire::SC_QuestsList list;
        for (const auto& [id, quest] : held) {
            list.questsAll.Add(Share(quest.Record()));
        }
        return list;
    }

    wire::SC_QuestsDaily Daily() const {
        wire::SC_QuestsDaily daily{.fenshu = points, .refTime = NextMidnight()};
        for (const wire::QuestsDaily& chest : chests) {
            daily.gear.Add(Share(chest));
        }
        return daily;
    }

    wire::SC_QuestsSuiji Random() const {
        return {.finishNum = finishedRandom,
                .refNum = freeRefreshes,
                .refGold = freeRefreshes > 0 ? 0 : RefreshGold};
    }

    static std::int64_t NextMidnight() {
        constexpr std::int64_t Day = 86'400'000;
        return (NowMilliseconds() / Day + 1) * Day;
    }
};

Quests& QuestsOf(Session& session) { return session.State<Quests>(); }

// Brings the unclaimed measured quests to what the lord's state counts; gives those changed.
wire::SC_QuestsList Recount(Session& session) {
    wire::SC_QuestsList changed;
    for (auto& [id, quest] : QuestsOf(session).held) {
        const Measure* measure = Measured().Find(id);
        if (!measure || quest.state == Delivered) {
            continue;
        }
        const int current = Count(session, measure->counter, measure->of);
        const int state = current >= measure->target ? Finished : Unfinished;
        if (current != quest.current || measure->target != quest.target || state != quest.state) {
            quest.current = current;
            quest.target = measure->target;
            quest.state = state;
            changed.questsAll.Add(Share(quest.Record()));
        }
    }
    return changed;
}

bool IsMain(int questId) {
    const Ref<QuestsDefine> row = ToQuestsDefine.Find(questId);
    return row && row->type == MainType;
}

int RewardOf(const Quest& quest) {
    const Ref<QuestsDefine> row = ToQuestsDefine.Find(quest.id);
    if (!row) {
        return 0;
    }
    if (row->type != RandomType) {
        return row->reward;
    }
    const Ref<QuestsLvDefine> level =
        TabtoyLoader::Config().QuestsLv.Find([&](const Ref<QuestsLvDefine>& lv) {
            return lv->questsId == quest.id && lv->level == std::max(1, quest.level);
        });
    return level ? level->reward : 0;
}

void PushChapter(Session& session) {
    session.Push(wire::SC_QuestChapterInfo{.chapterId = QuestsOf(session).chapter});
}

}  // namespace

R47_SANDBOX_ON_ENTER(80) {
    Quests& quests = QuestsOf(session);
    Recount(session);
    quests.told = true;
    session.Push(quests.List_());
    session.Push(quests.Daily());
    session.Push(quests.Random());
    wire::SC_QuestMainFinish finished;
    for (const auto& [id, quest] : quests.held) {
        if (quest.state == Delivered && IsMain(id)) {
            finished.mainIds.Add(id);
        }
    }
    session.Push(finished);
    PushChapter(session);
}

// Pushes the measured quests whose progress has changed since they were told.
void PushRecounted(Session& session) {
    if (const wire::SC_QuestsList changed = Recount(session); !changed.questsAll.IsEmpty()) {
        session.Push(changed);
    }
}

R47_SANDBOX_AFTER_ANSWER {
    // Only a lord whose quests have been told has any to recount: asking for them would make them,
    // which needs the tables, before every answer of a server that has none.
    if (const Quests* quests = session.account ? session.account->Find<Quests>() : nullptr;
        quests && quests->told) {
        PushRecounted(session);
    }
}

// The answer is the quest as it stands then: claimed, or as it was when it could not be.
R47_SANDBOX_ANSWER(CS_QuestsAward) {
    Quests& quests = QuestsOf(session);
    PushRecounted(session);
    for (const int id : request.ids) {
        Quest* quest = quests.held.Find(id);
        if (!quest) {
            continue;
        }
        if (quest->state == Finished) {
            quest->state = Delivered;
            Grant(session, DropItems(RewardOf(*quest)));
            if (const Ref<QuestsDefine> row = ToQuestsDefine.Find(id);
                row && row->type == RandomType) {
                ++quests.finishedRandom;
                session.Push(quests.Random());
            }
            // The main quests done are told, for the tutorial's conditions.
            if (IsMain(id)) {
                session.Push(wire::SC_QuestMainFinishOne{.mainId = id});
            }
        }
        session.Push(quest->Record());
    }
}

R47_SANDBOX_ANSWER(CS_QuestsDaily) {
    Quests& quests = QuestsOf(session);
    const int at = quests.chests.FindIndex(
        [&](const wire::QuestsDaily& chest) { return chest.score == request.score; });
    if (at < 0 || quests.chests[at].state == 1 || quests.points < request.score) {
        session.ReplyState(Refused);
        return;
    }
    quests.chests[at].state = 1;
    Grant(session, DropItems(quests.chests[at].dropId));
    session.ReplyState();
}

// A refresh draws every random quest not yet claimed anew, at the next level.
R47_SANDBOX_ANSWER(CS_QuestsSuijiRef) {
    Quests& quests = QuestsOf(session);
    if (quests.freeRefreshes > 0) {
        --quests.freeRefreshes;
    } else if (!Spend(session, {{GoldId, RefreshGold}})) {
        session.ReplyState(Refused);
        return;
    }
    wire::SC_QuestsList drawn;
    for (auto& [id, quest] : quests.held) {
        const Ref<QuestsDefine> row = ToQuestsDefine.Find(id);
        if (!row || row->type != RandomType || quest.state == Delivered) {
            continue;
        }
        quest.level = quest.level % 3 + 1;
        quest.state = Unfinished;
        quest.current = 0;
        quest.target = quest.level * 2;
        drawn.questsAll.Add(Share(quest.Record()));
    }
    session.Push(drawn);
    session.Push(quests.Random());
    session.ReplyState();
}

// A guild quest that the lord's hand-in or general finishes.
void FinishGuildQuest(Session& session, int questId, const Goods& cost) {
    Quest* quest = QuestsOf(session).held.Find(questId);
    if (!quest || quest->state != Unfinished || !Spend(session, cost)) {
        session.ReplyState(Refused);
        return;
    }
    quest->state = Finished;
    quest->current = quest->target;
    session.Push(quest->Record());
    session.ReplyState();
}

// What a resource quest asks for: "prefix_item:count,...".
R47_SANDBOX_ANSWER(CS_GangWzjx) {
    Goods cost;
    if (const Ref<QuestsDefine> row = ToQuestsDefine.Find(request.questId)) {
        for (const std::string& part : Split(row->data, ',')) {
            const List<std::string> pieces = Split(part, ':');
            const List<std::string> key = Split(pieces.GetOr(0), '_');
            cost.Add(
                {TryParseInt(key.GetOr(1)).value_or(0), TryParseInt(pieces.GetOr(1)).value_or(0)});
        }
    }
    FinishGuildQuest(session, request.questId, cost);
}

R47_SANDBOX_ANSWER(CS_GangJlxz) { FinishGuildQuest(session, request.questId, {}); }

R47_SANDBOX_ANSWER(CS_QuestChapterAward) {
    Quests& quests = QuestsOf(session);
    const Ref<QuestsChapterDefine> row = ToQuestsChapterDefine.Find(request.chapterId);
    const List<int> ids = quests.ChapterQuests(request.chapterId);
    const bool allDone = ids.All([&](int id) {
        const Quest* quest = quests.held.Find(id);
        return quest && (quest->state == Finished || quest->state == Delivered);
    });
    if (!row || request.chapterId != quests.chapter || !allDone) {
        session.ReplyState(Refused);
        return;
    }
    Goods paid = DropItems(row->awards);
    wire::SC_QuestsList claimed;
    for (const int id : ids) {
        Quest& quest = quests.held[id];
        if (quest.state == Finished) {
            quest.state = Delivered;
            paid.AddRange(DropItems(RewardOf(quest)));
            claimed.questsAll.Add(Share(quest.Record()));
        }
    }
    Grant(session, paid);
    if (!claimed.questsAll.IsEmpty()) {
        session.Push(claimed);
    }
    quests.chapter = row->nextId > 0 ? row->nextId : -1;
    if (quests.chapter > 0) {
        quests.OpenChapter(quests.chapter);
        Recount(session);
        session.Push(quests.List_());
    }
    PushChapter(session);
    session.ReplyState();
}

}  // namespace r47::sandbox
